#pragma once
// TNX0050, the standard living cost register: published living cost tables, each under a
// living-cost code shared by all companies. A code holds up to six rows of household size,
// age, monthly living cost (thousand yen) and three rates, one multiplier and four texts
// naming the source. The analysis screens draw these costs beside the employees' wages.

#include "reference_register.h"

#include <array>

class QLineEdit;

class TNX0050 : public TReferenceRegister {
    Q_OBJECT
public:
    static constexpr int kSlots = 6;

    explicit TNX0050(QWidget *parent = nullptr);
    ~TNX0050() override;

    // Clears the screen, loads the code list and shows the company's living-cost code; called
    // each time before the register is shown.
    void prepare();

public slots:
    // Leaving the code box chooses the typed or picked code; false when refused.
    bool cmbSeikeiIDExit();
    void btnAddClick();
    void btnDltClick();
    void btnCanselClick();

private:
    struct Slot {
        QLineEdit *size = nullptr;
        QLineEdit *age = nullptr;
        QLineEdit *cost = nullptr;
        QLineEdit *yuraku = nullptr;
        QLineEdit *min = nullptr;
        QLineEdit *tanshin = nullptr;
        // The values of the boxes, set when a code is loaded and when a box is left.
        int sizeValue = 0;
        int ageValue = 0;
        double costValue = 0.0;
        double yurakuValue = 0.0;
        double minValue = 0.0;
        double tanshinValue = 0.0;
    };

    void clearScreen();
    void loadCodeList();
    void loadCode(int code);
    void showPosition();
    void move(Move target) override;
    QWidget *firstField() const override;
    void afterWrite();
    bool checkSlots();
    bool slotFilled(const Slot &s) const;
    QLineEdit *addNumberBox(const char *name, int maxLength, int limit, bool whole,
                            std::function<void(double)> store);

    std::array<Slot, kSlots + 1> m_slots{}; // [1..6]
    QLineEdit *m_txtKakeRitsu = nullptr;
    QLineEdit *m_txtSyussyo = nullptr;
    QLineEdit *m_txtTiiki = nullptr;
    QLineEdit *m_txtCyosaJiki = nullptr;
    QLineEdit *m_txtNyuryokuchi = nullptr;
};
