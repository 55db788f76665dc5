#pragma once
// TfrmPayGap, "男女の賃金の差異": the gender pay gap of the open project as employers publish
// it. The table of the three groups (全労働者, 正規雇用労働者, パート・有期労働者) with the
// number of men and women, their average annual income and women's as a percentage of men's;
// the option to count people by the headcount factor of their work type; the explanation
// published with it; and the same ratio by grade and by age band. The option and the
// explanation are kept per project. The average annual wage of men and women by grade is drawn
// as paired bars, copied or saved as a PNG file. The disclosure is printed (shown in the print
// preview) or written as a CSV file.

#include "pay_gap.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TChangeTracker;

class TfrmPayGap : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPayGap(QWidget *parent = nullptr);
    ~TfrmPayGap() override;

    // Reads the employees, work types and settings of the open project and shows the figures;
    // called before the screen is shown.
    void prepare();

    const TPayGapResult &result() const { return m_result; }
    bool changed() const;
    // The chart as the screen shows it.
    QImage chartImage() const;

public slots:
    void chkKansanClick();
    void btnAddClick();
    void btnPrintClick();
    void cdCsvClick();
    void cdExcelClick();
    void btnCopyClick();
    void btnSaveClick();
    void btnCloseClick();
    void reject() override;

protected:
    // Shows the preview of gPreviewFile modally.
    virtual void showPreview();

private:
    void compute();
    void showRows(QTableWidget *grid, const std::vector<TPayGapRow> &rows);

    std::vector<TPayGapEmployee> m_employees;
    TPayGapWorkTypes m_workTypes{};
    TPayGapResult m_result;
    TChangeTracker *m_changes = nullptr;
    QTableWidget *m_grdPayGap = nullptr;
    QTableWidget *m_grdTokyu = nullptr;
    QTableWidget *m_grdAge = nullptr;
    QCheckBox *m_chkKansan = nullptr;
    QLabel *m_labNote = nullptr;
    QPlainTextEdit *m_txtSetumei = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnPrint = nullptr;
    QPushButton *m_cdCsv = nullptr, *m_cdExcel = nullptr;
    QPushButton *m_btnCopy = nullptr;
    QPushButton *m_btnSave = nullptr;
    QWidget *m_imgChart = nullptr;
    QPushButton *m_btnClose = nullptr;
};
