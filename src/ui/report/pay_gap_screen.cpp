/*
 * Runs the pay gap dialog: prepare reads the employees, work types and saved settings, then
 * compute turns them into a TPayGapResult that fills three grids and the grade chart. The result
 * is kept in m_result and the chart view holds a reference to it, so every recompute is seen by
 * the next repaint, copy or save. A private change tracker watches the conversion check box and
 * the explanation; saving stores both and clears the flag, and closing asks before discarding
 * unsaved changes. Printing lays the report out for the preview, and the CSV and workbook outputs
 * refuse when no employee was read.
 */
#include "pay_gap_screen.h"

#include "csv_file.h"
#include "form_helpers.h"
#include "group_report.h"
#include "loaders.h"
#include "message_seam.h"
#include "modal_seam.h"
#include "pay_gap_chart.h"
#include "pay_gap_report.h"
#include "pay_gap_store.h"
#include "print_preview.h"
#include "report_engine.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kCaptionSave = QStringLiteral("画像の保存");
const QString kSaveFilter = QStringLiteral("PNG画像 (*.png)");
const QString kMsgSaveFailed = QStringLiteral("画像を保存できませんでした。");

// The chart of the grades, painted by the one render function.
class PayGapChartView : public QWidget {
public:
    // The result is held by reference, not copied, so the view always paints the dialog's latest
    // result; the dialog's m_result must outlive it.
    PayGapChartView(QWidget *parent, const TPayGapResult &result)
        : QWidget(parent), m_result(result) {
        setObjectName(QStringLiteral("imgChart"));
        setMinimumSize(400, 180);
    }

protected:
    // Repaints at the widget's current size from the by-grade rows only.
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        RenderPayGapChart(painter, size(), m_result.byGrade);
    }

private:
    const TPayGapResult &m_result;
};

// The explanation is free text, but kept to what a published page can hold.
constexpr int kMaxExplanation = 2000;

// One column per heading, read-only and unselectable; column 0 is 150 px, columns 1 and 2 are 80,
// later ones 120, and the last stretches. The row count given here is replaced by showRows.
QTableWidget *makeGrid(QWidget *parent, const char *name, int rows) {
    const QStringList headings = PayGapHeadings();
    auto *grid = new QTableWidget(rows, static_cast<int>(headings.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setColumnWidth(0, 150);
    for (int c = 1; c < headings.size(); ++c)
        grid->setColumnWidth(c, c >= 3 ? 120 : 80);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

TfrmPayGap::TfrmPayGap(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPayGap"));
    setWindowTitle(kPayGapTitle);
    m_changes = new TChangeTracker(this, TChangeTracker::Scope::Private);

    m_grdPayGap = makeGrid(this, "grdPayGap", 3);
    // Header height plus three 22 px rows plus 4 px, so the three rows fit without scrolling; a 24
    // px header gives 24 + 66 + 4 = 94.
    m_grdPayGap->setFixedHeight(m_grdPayGap->horizontalHeader()->sizeHint().height() + 3 * 22 + 4);
    m_chkKansan = new QCheckBox(
        QStringLiteral("人員数を就労形態の換算係数で換算する（所定労働時間による換算）"), this);
    m_chkKansan->setObjectName(QStringLiteral("chkKansan"));
    m_changes->watch(m_chkKansan, ChangeSource::User);
    // clicked is emitted only for user clicks, not for setChecked, so loading the stored setting
    // in prepare does not recompute by itself.
    connect(m_chkKansan, &QCheckBox::clicked, this, &TfrmPayGap::chkKansanClick);
    m_labNote = new QLabel(this);
    m_labNote->setObjectName(QStringLiteral("labNote"));
    m_labNote->setWordWrap(true);
    m_txtSetumei = new QPlainTextEdit(this);
    m_txtSetumei->setObjectName(QStringLiteral("txtSetumei"));
    LimitTypedLength(m_txtSetumei, kMaxExplanation);
    m_txtSetumei->setMinimumHeight(70);
    m_changes->watch(m_txtSetumei, ChangeSource::User);
    // Starts empty because the number of grade rows is only known after compute.
    m_grdTokyu = makeGrid(this, "grdTokyu", 0);
    m_grdAge = makeGrid(this, "grdAge", 4);
    m_btnAdd = MakeButton(this, "btnAdd", QStringLiteral("登　録"));
    m_btnClose = MakeButton(this, "btnClose", QStringLiteral("閉じる"));
    m_btnPrint = MakeButton(this, "btnPrint", QStringLiteral("印　刷"));
    m_cdCsv = MakeButton(this, "cdCsv", QStringLiteral("CSV出力"));
    m_cdExcel = MakeButton(this, "cdExcel", kExcelButton);
    connect(m_btnAdd, &QPushButton::clicked, this, &TfrmPayGap::btnAddClick);
    connect(m_btnPrint, &QPushButton::clicked, this, &TfrmPayGap::btnPrintClick);
    connect(m_cdCsv, &QPushButton::clicked, this, &TfrmPayGap::cdCsvClick);
    connect(m_cdExcel, &QPushButton::clicked, this, &TfrmPayGap::cdExcelClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmPayGap::btnCloseClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grdPayGap);
    layout->addWidget(m_chkKansan);
    layout->addWidget(m_labNote);
    layout->addWidget(new QLabel(QStringLiteral("説明欄"), this));
    layout->addWidget(m_txtSetumei);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabBreakdown"));
    tabs->addTab(m_grdTokyu, QStringLiteral("資格等級別"));
    tabs->addTab(m_grdAge, QStringLiteral("年齢階層別"));
    auto *chartPage = new QWidget(tabs);
    // The view paints the default result until compute first runs.
    m_imgChart = new PayGapChartView(chartPage, m_result);
    m_btnCopy = MakeButton(chartPage, "btnCopy", QStringLiteral("コピー"));
    m_btnSave = MakeButton(chartPage, "btnSave", QStringLiteral("画像保存"));
    connect(m_btnCopy, &QPushButton::clicked, this, &TfrmPayGap::btnCopyClick);
    connect(m_btnSave, &QPushButton::clicked, this, &TfrmPayGap::btnSaveClick);
    auto *chartLayout = new QHBoxLayout(chartPage);
    chartLayout->addWidget(m_imgChart, 1);
    auto *chartButtons = new QVBoxLayout;
    chartButtons->addWidget(m_btnCopy);
    chartButtons->addWidget(m_btnSave);
    chartButtons->addStretch();
    chartLayout->addLayout(chartButtons);
    tabs->addTab(chartPage, QStringLiteral("資格等級別グラフ"));
    layout->addWidget(tabs, 1);
    layout->addLayout(ButtonRow({m_btnAdd, m_btnPrint, m_cdCsv, m_cdExcel, m_btnClose}));
    SizeToFit(this, QSize(1240, 640));
}

TfrmPayGap::~TfrmPayGap() = default;

void TfrmPayGap::prepare() {
    m_employees = ReadPayGapEmployees();
    m_workTypes = ReadPayGapWorkTypes();
    const TPayGapSettings settings = ReadPayGapSettings();
    {
        // Loading stored values is silenced and the flag cleared afterwards, so showing saved
        // settings never counts as a change.
        const auto quiet = m_changes->silence();
        m_chkKansan->setChecked(settings.converted);
        ShowStoredText(m_txtSetumei, settings.explanation);
    }
    m_changes->clear();
    // Runs after the check box is set, so the stored conversion choice decides the first result.
    compute();
}

bool TfrmPayGap::changed() const {
    return m_changes->changed();
}

void TfrmPayGap::compute() {
    // Indexed by grade from 1 to 9; index 0 stays empty.
    std::array<QString, 10> gradeNames;
    for (int g = 1; g <= 9; ++g)
        gradeNames[g] = G().gMkigyou2.Tk[g];
    m_result = ComputePayGap(m_employees, m_workTypes, m_chkKansan->isChecked(), gradeNames);
    // The groups and age bands are copied into vectors, the form showRows takes.
    showRows(m_grdPayGap, {m_result.groups.begin(), m_result.groups.end()});
    showRows(m_grdTokyu, m_result.byGrade);
    showRows(m_grdAge, {m_result.byAge.begin(), m_result.byAge.end()});
    m_labNote->setText(PayGapNote(m_result.converted));
    m_imgChart->update();
}

// Drawn at the view's current size, so a copied or saved picture matches what is on screen.
QImage TfrmPayGap::chartImage() const {
    return PayGapChartImage(m_imgChart->size(), m_result.byGrade);
}

void TfrmPayGap::btnCopyClick() {
    QApplication::clipboard()->setImage(chartImage());
}

void TfrmPayGap::btnSaveClick() {
    // The default name is the title with .png in gAppPath; an empty path means the user cancelled.
    const QString path = Seam().saveFile(
        kCaptionSave, G().gAppPath + kPayGapTitle + QStringLiteral(".png"), kSaveFilter);
    if (path.isEmpty()) return;
    if (!chartImage().save(path, "PNG")) ShowMessage(kMsgSaveFailed, QString(), MsgIcon::Warning);
}

void TfrmPayGap::showRows(QTableWidget *grid, const std::vector<TPayGapRow> &rows) {
    // Setting the row count first drops rows left over from an earlier result; each cell is
    // replaced.
    grid->setRowCount(static_cast<int>(rows.size()));
    const bool converted = m_result.converted;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TPayGapRow &row = rows[r];
        const QStringList texts = PayGapRowTexts(row, converted);
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            // The first column is left-aligned, and every other column right-aligned.
            item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
            grid->setItem(r, c, item);
        }
    }
}

void TfrmPayGap::chkKansanClick() {
    compute();
}

void TfrmPayGap::btnAddClick() {
    TPayGapSettings settings;
    settings.converted = m_chkKansan->isChecked();
    settings.explanation = m_txtSetumei->toPlainText();
    // On a failed save the changed flag stays set, so closing still asks.
    if (!SavePayGapSettings(settings)) return;
    Notify(kNoticeSaved);
    m_changes->clear();
}

void TfrmPayGap::btnPrintClick() {
    TReportNotice notice;
    {
        // The busy cursor covers only the layout, so it is gone before any message or preview.
        TBusyCursor busy;
        RefreshToday();
        const ProjectState &g = G();
        notice = LayOutForPreview(
            m_employees.empty(), [&](TReportEngine &engine, const QString &reportDir) {
                return LayOutPayGapReport(engine, reportDir, m_result, m_txtSetumei->toPlainText(),
                                          NendoText(g.gReki, g.gNendo), g.gKna, g.gToday);
            });
    }
    if (!notice.text.isEmpty()) ShowMessage(notice.text, QString(), notice.icon);
    // The preview opens only when the layout left a preview file name.
    if (!G().gPreviewFile.isEmpty()) showPreview();
}

void TfrmPayGap::showPreview() {
    // The preview is local to this call and destroyed when the modal run ends.
    TfrmPrintPreview preview(this);
    preview.prepare();
    ShowModal(this, &preview);
}

void TfrmPayGap::cdCsvClick() {
    // With no employees read, no file is written.
    if (m_employees.empty()) {
        ShowMessage(kMsgNothingToWrite);
        return;
    }
    // Declining the folder question returns without a message.
    if (!AskCsvFolderOutput(kPayGapTitle)) return;
    const ProjectState &g = G();
    const CsvNotice notice = WriteCsvFile(
        PayGapCsvPath(),
        PayGapCsvText(m_result, m_txtSetumei->toPlainText(), NendoText(g.gReki, g.gNendo), g.gKna),
        CsvFolderDone(kPayGapTitle));
    ShowMessage(notice.text, QString(), notice.icon);
}

// The same question and messages as the CSV file; the workbook lies beside it.
void TfrmPayGap::cdExcelClick() {
    if (m_employees.empty()) {
        ShowMessage(kMsgNothingToWrite);
        return;
    }
    if (!AskCsvFolderOutput(kPayGapTitle)) return;
    const ProjectState &g = G();
    const XlsxNotice notice = WriteXlsxFile(
        PayGapXlsxPath(),
        {PayGapSheet(m_result, m_txtSetumei->toPlainText(), NendoText(g.gReki, g.gNendo), g.gKna)},
        CsvFolderDone(kPayGapTitle));
    ShowMessage(notice.text, QString(), notice.icon);
}

void TfrmPayGap::btnCloseClick() {
    // Unsaved changes ask first; staying keeps the dialog open.
    if (changed() && AskStayOnChangedData()) return;
    QDialog::reject();
}

void TfrmPayGap::reject() {
    // Escape and the window's close button take the same path as the close button.
    btnCloseClick();
}
