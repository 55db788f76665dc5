#pragma once
// TNX0060, the model wage register: the wage points of the company's model (age, years of
// service and experience, base pay, scheduled pay, annual bonus and annual income in thousand
// yen, and the line type the plot draws the point on), each under a wage code, with every
// point of the model listed in a grid below.

#include "reference_register.h"

class QComboBox;
class QLineEdit;
class QTableWidget;
struct TModelWage;

class TNX0060 : public TReferenceRegister {
    Q_OBJECT
public:
    explicit TNX0060(QWidget *parent = nullptr);
    ~TNX0060() override;

    // Clears the screen and lists the wage points of the company's model; called each time
    // before the register is shown.
    void prepare();

    // Whether the grid shows its current row highlighted.
    bool rowHighlight() const { return m_highlight; }

public slots:
    // Leaving the code box chooses the typed or picked wage code; false when refused.
    bool cmbSalaryIDExit();
    bool cmbSensyuExit();
    // A click on grid cell (row, column), counted as the grid shows them: row 0 is the
    // heading, column 0 the row numbers.
    void StringGrid1Click(int row, int column);
    void btnAddClick();
    void btnDltClick();
    void btnCancelClick();

private:
    void clearScreen();
    void loadCodeList();
    void fillGrid();
    void findInGrid();
    void loadWage();
    void move(Move target) override;
    QWidget *firstField() const override;
    void afterWrite();
    void setHighlight(bool on);
    int codeOfRow(int row) const;
    QLineEdit *addNumberBox(const char *name, int maxLength, int limit, bool amount);

    QLineEdit *m_txtNenrei = nullptr;
    QLineEdit *m_txtKinzoku = nullptr;
    QLineEdit *m_txtKeiken = nullptr;
    QComboBox *m_cmbSensyu = nullptr;
    QLineEdit *m_txtKihon = nullptr;
    QLineEdit *m_txtSyotei = nullptr;
    QLineEdit *m_txtBonus = nullptr;
    QLineEdit *m_txtNensyu = nullptr;
    // The wage points: m_codes holds the code of each row, m_position the current row (from 1).
    QTableWidget *m_grid = nullptr;
    bool m_highlight = false;
};
