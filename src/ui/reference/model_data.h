#pragma once
// TNX0080, the model data register: one descriptive record per published model wage table
// (name, source, region, number of establishments, survey time, industry, scale, remarks)
// under a model code shared by all companies. The model wage register keeps the wage points.

#include "reference_register.h"

class QLineEdit;
class QPlainTextEdit;
struct TModelData;

class TNX0080 : public TReferenceRegister {
    Q_OBJECT
public:
    explicit TNX0080(QWidget *parent = nullptr);
    ~TNX0080() override;

    // Clears the screen, loads the model list and shows the company's model; called each time
    // before the register is shown.
    void prepare();

public slots:
    // Leaving the code box chooses the typed or picked model; false when refused.
    bool cmbModelIDExit();
    bool txtJigyosyosuuExit();
    void btnAddClick();
    void btnDltClick();
    void btnCancelClick();

private:
    void clearScreen();
    void loadCodeList();
    void loadRecord();
    void showRecord(const TModelData &model);
    void move(Move target) override;
    QWidget *firstField() const override;
    void afterWrite();

    QLineEdit *m_txtSalaryName = nullptr;
    QLineEdit *m_txtSyussyo = nullptr;
    QLineEdit *m_txtChiiki = nullptr;
    QLineEdit *m_txtJigyosyosuu = nullptr;
    QLineEdit *m_txtCyousabi = nullptr;
    QLineEdit *m_txtGyousyu = nullptr;
    QLineEdit *m_txtKibo = nullptr;
    QPlainTextEdit *m_txtBikou = nullptr;
};

// The remarks as stored: every line followed by CR LF (nothing for an empty text).
QString RemarksToStored(const QString &shown);
// The remarks as shown: the stored lines without their line ends.
QString RemarksToShown(const QString &stored);
