/*
 * A dialog that loads the band tables, the matrices, the stored raise budget and every employee's
 * current and new pay, computes where each employee stands in their band, and shows the budget
 * figures, the per-band table, the above- and below-limit lists and the chart. Call prepare()
 * before showing it: load() fills m_data and showFigures() draws everything from it. The chart
 * view holds a reference to m_data, so each reload is what it paints next. The budget boxes save a
 * new budget when left. The fit button finds one factor for every matrix raise rate, and apply
 * writes the scaled rates and reloads. Double-clicking a list row opens the raise input and
 * reloads afterwards.
 */
#include "raise_budget_screen.h"

#include "band_loaders.h"
#include "budget_store.h"
#include "csv_file.h"
#include "form_helpers.h"
#include "group_report.h"
#include "loaders.h"
#include "message_seam.h"
#include "modal_seam.h"
#include "print_preview.h"
#include "raise_budget_chart.h"
#include "raise_input.h"
#include "report_engine.h"
#include "report_store.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString kMsgInvalid = QStringLiteral("有効な数字を入力して下さい。");
const QString kMsgNegative = QStringLiteral("０以上の値を入力して下さい。");
const QString kCaptionApply = QStringLiteral("適用");
const QString kAskApply = QStringLiteral(
    "すべてのマトリクスの昇給率を調整後の値（小数2桁）に書き換えます。\r\nよろしいですか？");
const QString kMsgApplied = QStringLiteral("マトリクスの昇給率を書き換えました。");
const QString kMsgNoFit = QStringLiteral("先に「原資に合わせる」で係数を求めて下さい。");
const QString kMsgNoMatrix = QStringLiteral("書き換えるマトリクスがありません。");
const QString kMsgBelowReach =
    QStringLiteral("昇給率をすべて0にしても昇給予定が原資を超えます（マトリクス以外の昇給）。");
// %1 is filled with kMaxBudgetFactor when the fit reports BeyondReach.
const QString kMsgBeyondReach =
    QStringLiteral("昇給率を%1倍にしても原資に届きません（バンドの上限で止まります）。");
const QString kCaptionSave = QStringLiteral("画像の保存");
const QString kSaveFilter = QStringLiteral("PNG画像 (*.png)");
const QString kMsgSaveFailed = QStringLiteral("画像を保存できませんでした。");

// Colours of the difference figure: red when the planned raises exceed the budget, green
// otherwise, zero included.
const QColor kOverBudget(200, 30, 30);
const QColor kWithinBudget(20, 110, 50);

QString yenText(qint64 amount) {
    return FormatAmount(amount) + QStringLiteral(" 円");
}

// A number typed into a budget box: digits with an optional sign, separators, decimals and a
// trailing "%" or "円"; false when it is none.
bool parseBudget(QString text, double &value) {
    text = text.trimmed();
    text.remove(QLatin1Char(','));
    text.remove(QStringLiteral("円"));
    text.remove(QLatin1Char('%'));
    text = text.trimmed();
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// Read-only grids that select one whole row at a time and have no row numbers; the column count
// comes from the headings, and callers set the rows later.
QTableWidget *makeGrid(QWidget *parent, const char *name, const QStringList &headings) {
    auto *grid = new QTableWidget(0, static_cast<int>(headings.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->setAlternatingRowColors(true);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

// Each call puts new items into the cells. Columns from firstRight on are right-aligned as figures
// and earlier ones left-aligned; the default of 1 leaves only the first column on the left, the
// lists pass 3 and the matrix grid 2.
void setRow(QTableWidget *grid, int row, const QStringList &texts, int firstRight = 1) {
    for (int c = 0; c < texts.size(); ++c) {
        auto *item = new QTableWidgetItem(texts[c]);
        item->setTextAlignment(Qt::AlignVCenter |
                               (c >= firstRight ? Qt::AlignRight : Qt::AlignLeft));
        grid->setItem(row, c, item);
    }
}

// A figure of the summary: a caption above a large value.
QLabel *makeFigure(QWidget *parent, QGridLayout *layout, int column, const char *name,
                   const QString &caption) {
    // The caption goes in row 0 and the value in row 1 of the given column; only the value label
    // is returned, and showBudget() fills it later.
    auto *title = new QLabel(caption, parent);
    title->setStyleSheet(QStringLiteral("color: #4a5a6a;"));
    auto *value = new QLabel(parent);
    value->setObjectName(QLatin1String(name));
    QFont font = value->font();
    font.setPixelSize(20);
    font.setBold(true);
    value->setFont(font);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(title, 0, column);
    layout->addWidget(value, 1, column);
    return value;
}

} // namespace

// The picture area: paints the picture of the screen's figures and names the employee under
// the mouse.
class TBudgetChartView : public QWidget {
public:
    // Mouse tracking is on so that the pointer's position is followed while no button is held.
    TBudgetChartView(QWidget *parent, const TBudgetReportData &data)
        : QWidget(parent), m_data(data) {
        setObjectName(QStringLiteral("imgPosition"));
        setMinimumSize(420, 300);
        setMouseTracking(true);
    }
    // The layout is recomputed for the current size on every call, so the hit test matches what
    // paintEvent draws. A negative index means no dot is under the point; otherwise the point's
    // indices select the employee and the band, and the text gives code, name, band, and pay
    // before and after.
    QString toolTipAt(QPoint at) const {
        const BudgetChartLayout layout = LayOutBudgetChart(size(), m_data.bands, m_data.position);
        const int n = BudgetChartPointAt(layout, at);
        if (n < 0) return {};
        const TPositionPoint &p = m_data.position.points[n];
        const TBudgetEmployee &e = m_data.employees[p.employee];
        return QStringLiteral("%1　%2\n%3　%4 → %5")
            .arg(e.code, e.name, m_data.bands[p.band].name, FormatAmount(p.pay),
                 FormatAmount(p.newPay));
    }

protected:
    // Painting is delegated entirely to the chart module, with the widget's current size.
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        RenderBudgetChart(painter, size(), m_data.bands, m_data.position);
    }
    // Tooltip events are answered here: an empty text hides any tip still showing, and returning
    // true keeps QWidget from handling the event again.
    bool event(QEvent *e) override {
        if (e->type() == QEvent::ToolTip) {
            const auto *help = static_cast<QHelpEvent *>(e);
            const QString text = toolTipAt(help->pos());
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
        return QWidget::event(e);
    }

private:
    // A reference to the dialog's data rather than a copy, so every load() is seen at the next
    // paint and tooltip without handing data over.
    const TBudgetReportData &m_data;
};

// Only widgets are built here; the data arrives with prepare().
TfrmRaiseBudget::TfrmRaiseBudget(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRaiseBudget"));
    setWindowTitle(kBudgetTitle);
    build();
}

TfrmRaiseBudget::~TfrmRaiseBudget() = default;

void TfrmRaiseBudget::build() {
    // m_exits must exist before any button or edit is made, because buildFit(), buildBudget() and
    // the buttons below all register on it.
    m_exits = new TFieldExits(this);
    m_chart = new TBudgetChartView(this, m_data);

    m_grdBands = makeGrid(this, "grdBands", BandTableHeadings());
    m_grdBands->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grdBands->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabLists"));
    // Both lists are parented to the tab widget and added as its first two tabs; the fit page
    // becomes tab 2, which showFigures() and btnFitClick() rely on.
    m_grdAbove = makeGrid(m_tabs, "grdAbove", LimitHeadings(true));
    m_grdBelow = makeGrid(m_tabs, "grdBelow", LimitHeadings(false));
    for (QTableWidget *grid : {m_grdAbove, m_grdBelow}) {
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        grid->setToolTip(QStringLiteral("ダブルクリックで昇給管理入力を開きます"));
    }
    // The double-click passes on only the row; the column does not matter.
    connect(m_grdAbove, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { grdAboveDblClick(row); });
    connect(m_grdBelow, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { grdBelowDblClick(row); });
    // The list tabs get their texts, with head counts, in showFigures().
    m_tabs->addTab(m_grdAbove, QString());
    m_tabs->addTab(m_grdBelow, QString());
    m_tabs->addTab(buildFit(), QStringLiteral("原資への調整"));

    auto *right = new QSplitter(Qt::Vertical, this);
    right->addWidget(m_grdBands);
    right->addWidget(m_tabs);
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 1);
    right->setSizes({262, 210}); // the table of a design of up to nine bands shows whole
    auto *middle = new QSplitter(Qt::Horizontal, this);
    middle->addWidget(m_chart);
    middle->addWidget(right);
    middle->setStretchFactor(0, 4);
    middle->setStretchFactor(1, 6);
    middle->setSizes({500, 740});
    middle->setChildrenCollapsible(false);

    m_btnPrint = MakeButton(this, "btnPrint", QStringLiteral("印　刷"));
    m_cdCsv = MakeButton(this, "cdCsv", QStringLiteral("CSV出力"));
    m_cdExcel = MakeButton(this, "cdExcel", kExcelButton);
    m_btnCopy = MakeButton(this, "btnCopy", QStringLiteral("コピー"));
    m_btnSave = MakeButton(this, "btnSave", QStringLiteral("画像保存"));
    m_btnClose = MakeButton(this, "btnClose", QStringLiteral("閉じる"));
    // The action buttons go through m_exits, like the budget boxes' exit checks. Close is
    // connected directly instead, and its handler makes m_exits forget what is pending before
    // rejecting.
    m_exits->onClick(m_btnPrint, [this] { btnPrintClick(); });
    m_exits->onClick(m_cdCsv, [this] { cdCsvClick(); });
    m_exits->onClick(m_cdExcel, [this] { cdExcelClick(); });
    m_exits->onClick(m_btnCopy, [this] { btnCopyClick(); });
    m_exits->onClick(m_btnSave, [this] { btnSaveClick(); });
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmRaiseBudget::btnCloseClick);
    auto *buttons =
        ButtonRow({m_btnPrint, m_cdCsv, m_cdExcel, m_btnCopy, m_btnSave, m_btnClose}, 92);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildBudget());
    layout->addWidget(middle, 1);
    layout->addLayout(buttons);
    InstallEnterMovesFocus(this);
    SizeToFit(this, kScreenBudget);
}

QWidget *TfrmRaiseBudget::buildBudget() {
    auto *box = new QGroupBox(QStringLiteral("昇給原資"), this);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(22);
    // The two boxes show one budget: whichever is entered, showBudget() rewrites both from the
    // stored budget.
    m_txtBudgetRate = MakeEdit(box, "txtBudgetRate", 8, Align::Right);
    m_txtBudgetAmount = MakeEdit(box, "txtBudgetAmount", 15, Align::Right);
    m_txtBudgetRate->setFixedWidth(90);
    m_txtBudgetAmount->setFixedWidth(150);
    m_txtBudgetRate->setToolTip(QStringLiteral("所定給総額（月額）に対する原資の率"));
    m_txtBudgetAmount->setToolTip(QStringLiteral("原資の金額（月額）"));
    // textEdited fires only for user edits, not for setText(), so showBudget() refilling the boxes
    // does not mark them as typed, and an exit from an untouched box does nothing.
    connect(m_txtBudgetRate, &QLineEdit::textEdited, this, [this] { m_rateTyped = true; });
    connect(m_txtBudgetAmount, &QLineEdit::textEdited, this, [this] { m_amountTyped = true; });
    // Each box's exit goes through budgetExit(), whose return value tells m_exits whether leaving
    // is allowed.
    m_exits->watch(m_txtBudgetRate, [this] { return txtBudgetRateExit(); });
    m_exits->watch(m_txtBudgetAmount, [this] { return txtBudgetAmountExit(); });
    auto *inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("率（％）"), box), 0, 0);
    inputs->addWidget(m_txtBudgetRate, 1, 0);
    inputs->addWidget(new QLabel(QStringLiteral("金額（円）"), box), 0, 1);
    inputs->addWidget(m_txtBudgetAmount, 1, 1);
    // The inputs span both rows of column 0 and the figures take columns 1 to 4. The stretch on
    // column 5 pushes the fit button in column 6 to the right, level with the values in row 1.
    grid->addLayout(inputs, 0, 0, 2, 1);
    m_labFixedTotal =
        makeFigure(box, grid, 1, "labFixedTotal", QStringLiteral("所定給総額（月額）"));
    m_labRaiseTotal = makeFigure(box, grid, 2, "labRaiseTotal", QStringLiteral("昇給予定総額"));
    m_labRaiseRate = makeFigure(box, grid, 3, "labRaiseRate", QStringLiteral("昇給予定率"));
    m_labDifference = makeFigure(box, grid, 4, "labDifference", QStringLiteral("原資との差額"));
    grid->setColumnStretch(5, 1);
    // The fit starts here, beside the figures it changes; its results have a page of their own.
    m_btnFit = MakeButton(box, "btnFit", QStringLiteral("原資に合わせる"));
    m_btnFit->setToolTip(
        QStringLiteral("すべてのマトリクスの昇給率に同じ係数を掛けて昇給予定を原資に合わせます"));
    m_exits->onClick(m_btnFit, [this] { btnFitClick(); });
    grid->addWidget(m_btnFit, 1, 6);
    return box;
}

QWidget *TfrmRaiseBudget::buildFit() {
    auto *page = new QWidget(this);
    m_btnApply = MakeButton(page, "btnApply", kCaptionApply);
    m_btnApply->setMinimumWidth(92);
    m_exits->onClick(m_btnApply, [this] { btnApplyClick(); });
    m_labFactor = new QLabel(page);
    m_labFactor->setObjectName(QStringLiteral("labFactor"));
    m_labFitTotal = new QLabel(page);
    m_labFitTotal->setObjectName(QStringLiteral("labFitTotal"));
    m_labFitTotal->setWordWrap(true);
    QStringList headings{QStringLiteral("マトリクス"), QStringLiteral("評価")};
    // Ten zone columns follow the matrix and evaluation ones: columns 2 to 6 hold the current
    // rates of zones 1 to 5, and columns 7 to 11 the adjusted ones. showMatrices() reaches them as
    // 1+z and 6+z.
    for (const QString &when : {QStringLiteral("現行"), QStringLiteral("調整後")})
        for (const QString &zone : {QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ"),
                                    QStringLiteral("Ⅳ"), QStringLiteral("Ⅴ")})
            headings << when + zone;
    m_grdMatrices = makeGrid(page, "grdMatrices", headings);
    m_grdMatrices->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *top = new QHBoxLayout;
    QFont bold = m_labFactor->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    m_labFactor->setFont(bold);
    top->addWidget(m_labFactor);
    top->addStretch();
    top->addWidget(m_btnApply);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(m_labFitTotal);
    layout->addWidget(m_grdMatrices, 1);
    return page;
}

// --- Loading and showing ----------------------------------------------------------------------

void TfrmRaiseBudget::prepare() {
    // The busy cursor lasts for both the load and the drawing.
    TBusyCursor busy;
    load();
    showFigures();
}

void TfrmRaiseBudget::load() {
    // The tables the group raise reports compute with.
    LoadBandTbl();
    LoadMatTbl();
    LoadBandTbl2();
    const ProjectState &g = G();
    m_bandTable = g.gBandTbl;
    m_matrices = g.gMatTbl;
    m_data.bands = BudgetBands(g.gBandTbl2);
    m_data.budget = ReadRaiseBudget();
    m_data.employees.clear();
    // The pays come from the group report's query with a default-constructed range.
    const std::vector<TReportEmployee> employees = ReportEmployeePays(TReportRange{});
    m_data.employees.reserve(employees.size());
    for (const TReportEmployee &r : employees) {
        TBudgetEmployee e;
        e.sco = r.sco;
        e.code = r.scot;
        e.name = r.sna;
        e.pay.current = r.kkyu;
        e.pay.entered = r.nkkyu;
        e.pay.wageTableAmount = r.nkin;
        e.pay.wageItem = r.jiseki;
        e.pay.link = r.mlink;
        e.pay.newBand = r.newBand;
        e.pay.newEvaluation = r.newEvaluation;
        // Only allowance slots 1 to 5 are summed; slot 0 is never read.
        for (int j = 1; j <= 5; ++j) {
            e.allowances += r.teate[j];
            e.newAllowances += r.nteate[j];
        }
        m_data.employees.push_back(std::move(e));
    }
    // Employees by code, as the lists of the other screens show them.
    std::stable_sort(
        m_data.employees.begin(), m_data.employees.end(),
        [](const TBudgetEmployee &a, const TBudgetEmployee &b) { return a.sco < b.sco; });
    m_data.position = ComputeBudgetPosition(m_data.bands, MatrixRaiseTable(m_bandTable, m_matrices),
                                            m_data.employees);
    // Every reload drops the fit, because its factor was found for the data that was just
    // replaced.
    clearFit();
}

qint64 TfrmRaiseBudget::budgetAmount() const {
    // For a percent budget the amount follows the current fixed total, so it changes with each
    // reload.
    return BudgetAmount(m_data.budget, m_data.position.fixedTotal);
}

void TfrmRaiseBudget::showFigures() {
    showBudget();
    showTable();
    showList(m_grdAbove, m_data.position.above, true);
    showList(m_grdBelow, m_data.position.below, false);
    // The tab texts carry the head counts, e.g. "上限超（2名）".
    m_tabs->setTabText(0, QStringLiteral("上限超（%1名）").arg(m_data.position.above.size()));
    m_tabs->setTabText(1, QStringLiteral("下限未満（%1名）").arg(m_data.position.below.size()));
    // The list with people in it comes to the front (the fit's page stays where it is).
    if (m_tabs->currentIndex() < 2)
        m_tabs->setCurrentIndex(
            m_data.position.above.empty() && !m_data.position.below.empty() ? 1 : 0);
    showMatrices();
    m_chart->update();
}

void TfrmRaiseBudget::showBudget() {
    const TBudgetPosition &p = m_data.position;
    const TRaiseBudget &b = m_data.budget;
    // Both flags are cleared because both boxes are about to be rewritten with the stored budget.
    m_rateTyped = m_amountTyped = false;
    m_txtBudgetRate->setText(
        QString::number(RoundHalfUp(3, BudgetPercent(b, p.fixedTotal)), 'f', 2));
    m_txtBudgetAmount->setText(FormatAmount(budgetAmount()));
    m_labFixedTotal->setText(yenText(p.fixedTotal));
    m_labRaiseTotal->setText(yenText(p.raiseTotal));
    m_labRaiseRate->setText(RatePercentText(p.raisePercent()));
    // Positive means over budget. Example: planned raises of 1,050,000 against a budget of
    // 1,000,000 give 50,000, shown as "+50,000 円" in red; a difference of zero gets no sign and is
    // green.
    const qint64 difference = p.raiseTotal - budgetAmount();
    // Over budget shows the excess in red with a sign; within it the room left in green.
    m_labDifference->setText((difference > 0 ? QStringLiteral("+") : QString()) +
                             yenText(difference));
    QPalette palette = m_labDifference->palette();
    palette.setColor(QPalette::WindowText, difference > 0 ? kOverBudget : kWithinBudget);
    m_labDifference->setPalette(palette);
    m_labDifference->setToolTip(difference > 0 ? QStringLiteral("原資を超えています")
                                               : QStringLiteral("原資の範囲内です"));
}

void TfrmRaiseBudget::showTable() {
    // BandTableLines() puts one line per band first, in the order of m_data.bands, and the total
    // last; the bold and the colours below depend on that order.
    const std::vector<QStringList> lines = BandTableLines(m_data);
    m_grdBands->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < static_cast<int>(lines.size()); ++r)
        setRow(m_grdBands, r, lines[r]);
    // Only the last line, the total, is made bold.
    if (!lines.empty()) {
        QFont bold = m_grdBands->font();
        bold.setBold(true);
        for (int c = 0; c < m_grdBands->columnCount(); ++c)
            if (QTableWidgetItem *item = m_grdBands->item(m_grdBands->rowCount() - 1, c))
                item->setFont(bold);
    }
    // Employees outside the band stand out in the colours of their dots.
    for (int r = 0; r < static_cast<int>(m_data.bands.size()); ++r) {
        // Row r is band r, so position.bands[r] gives its counts; column 8 is coloured when anyone
        // is below the band and column 9 when anyone is above it.
        if (m_data.position.bands[r].below > 0)
            m_grdBands->item(r, 8)->setForeground(kChartDotBelow);
        if (m_data.position.bands[r].above > 0)
            m_grdBands->item(r, 9)->setForeground(kChartDotAbove);
    }
}

// The first three columns stay left-aligned, and column 5 takes the colour of the list's chart
// dots.
void TfrmRaiseBudget::showList(QTableWidget *grid, const std::vector<TLimitRow> &rows, bool above) {
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        setRow(grid, r, LimitTexts(m_data, rows[r]), 3);
        grid->item(r, 5)->setForeground(above ? kChartDotAbove : kChartDotBelow);
    }
}

void TfrmRaiseBudget::clearFit() {
    // Without m_fitted, showMatrices() leaves the adjusted columns empty, resets the fit labels
    // and disables Apply.
    m_fitted = false;
    m_fit = TBudgetFit{};
}

void TfrmRaiseBudget::showMatrices() {
    // The cells are read from the project state on every call, not from the m_matrices snapshot.
    const std::vector<TMatrixCellRow> rows = ProjectMatrixCells();
    m_grdMatrices->setRowCount(static_cast<int>(rows.size()));
    int zones = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TMatrixCellRow &cell = rows[r];
        // A matrix's zone count is clamped to 0 to 5, and zones keeps the largest across all rows.
        // Example: matrices with 3 and 5 zones show all five column pairs, and the 3-zone row
        // leaves zones 4 and 5 blank.
        const int shown = std::clamp(cell.zones, 0, 5);
        zones = std::max(zones, shown);
        QStringList texts{QString::number(cell.matrixId) + kCodeNameSeparator + cell.matrixName,
                          cell.symbol.isEmpty() ? QString::number(cell.evaluation) : cell.symbol};
        for (int z = 1; z <= 5; ++z)
            texts << (z <= shown ? RatePercentText(cell.up[z]) : QString());
        for (int z = 1; z <= 5; ++z)
            texts << (m_fitted && z <= shown ? RatePercentText(ScaledRate(cell.up[z], m_fit.factor))
                                             : QString());
        setRow(m_grdMatrices, r, texts, 2);
        // Adjusted cells are tinted only when a fit exists, and only up to the row's own zone
        // count.
        for (int z = 1; z <= shown && m_fitted; ++z)
            if (QTableWidgetItem *item = m_grdMatrices->item(r, 6 + z))
                item->setBackground(QColor(255, 248, 225));
    }
    for (int z = 1; z <= 5; ++z) {
        m_grdMatrices->setColumnHidden(1 + z, z > zones);
        m_grdMatrices->setColumnHidden(6 + z, z > zones);
    }
    // When a fit exists, btnFitClick() writes these labels itself after this call.
    if (!m_fitted) {
        m_labFactor->setText(QStringLiteral("係数：－"));
        m_labFitTotal->setText(QStringLiteral(
            "すべてのマトリクスの昇給率に同じ係数を掛けて、昇給予定総額を原資に合わせます。"));
    }
    // Apply is offered only after a fit that reached the budget, and only when there are matrix
    // rows to write.
    m_btnApply->setEnabled(m_fitted && m_fit.result == TBudgetFit::Fitted && !rows.empty());
}

QImage TfrmRaiseBudget::chartImage() const {
    // The image is rendered at the chart's current size, so the copied or saved picture matches
    // the screen.
    return BudgetChartImage(m_chart->size(), m_data.bands, m_data.position);
}

QString TfrmRaiseBudget::chartToolTip(QPoint at) const {
    return m_chart->toolTipAt(at);
}

// --- The budget -------------------------------------------------------------------------------

bool TfrmRaiseBudget::budgetExit(QLineEdit *edit, int kind, bool &typed) {
    // An untouched box always lets the focus go, without parsing.
    if (!typed) return true;
    double value = 0.0;
    // Invalid or negative input is refused through RefuseField(), whose result decides whether
    // leaving is allowed.
    if (!parseBudget(edit->text(), value)) return RefuseField(edit, kMsgInvalid);
    if (value < 0) return RefuseField(edit, kMsgNegative);
    // The flag is cleared once the text is accepted, so a later exit from the same box does not
    // handle it again.
    typed = false;
    TRaiseBudget budget = m_data.budget;
    budget.kind = kind;
    // The entered kind is the one kept exactly; the other figure is derived from it against the
    // current fixed total.
    if (kind == TRaiseBudget::Percent) {
        budget.percent = RoundHalfUp(3, value);
        budget.amount = BudgetAmount(budget, m_data.position.fixedTotal);
    } else {
        budget.amount = ToInt64(RoundHalfUp(1, value));
        budget.percent = BudgetPercent(budget, m_data.position.fixedTotal);
    }
    // Nothing is saved when the kind, the effective amount and the percent all match the stored
    // budget; the fit then stays, and the box is only reformatted.
    const bool same = budget.kind == m_data.budget.kind &&
                      BudgetAmount(budget, m_data.position.fixedTotal) == budgetAmount() &&
                      budget.percent == m_data.budget.percent;
    if (!same) {
        // A budget that could not be kept is not shown as if it were.
        if (!SaveRaiseBudget(budget)) {
            showBudget();
            return true;
        }
        m_data.budget = budget;
        // A changed budget drops the fit, since its factor was found for the old amount;
        // showMatrices() then empties the adjusted columns and disables Apply.
        clearFit();
        showMatrices();
    }
    // Reformats the typed text and clears both typed flags.
    showBudget();
    return true;
}

bool TfrmRaiseBudget::txtBudgetRateExit() {
    return budgetExit(m_txtBudgetRate, TRaiseBudget::Percent, m_rateTyped);
}

bool TfrmRaiseBudget::txtBudgetAmountExit() {
    return budgetExit(m_txtBudgetAmount, TRaiseBudget::Amount, m_amountTyped);
}

// --- Fit and apply ----------------------------------------------------------------------------

void TfrmRaiseBudget::btnFitClick() {
    {
        TBusyCursor busy;
        // The fit works on the snapshots of load() and the current budget amount.
        m_fit = FitToBudget(m_bandTable, m_matrices, m_data.employees, budgetAmount());
        // m_fitted is set whatever the result, so the adjusted rates show even for BelowReach or
        // BeyondReach, while Apply stays disabled for them.
        m_fitted = true;
    }
    showMatrices();
    m_labFactor->setText(QStringLiteral("係数：%1").arg(QString::number(m_fit.factor, 'f', 4)));
    const qint64 budget = budgetAmount();
    m_labFitTotal->setText(
        QStringLiteral("調整後の昇給予定総額 %1（率は小数2桁で保存）　原資 %2　差額 %3")
            .arg(yenText(m_fit.appliedTotal), yenText(budget),
                 yenText(m_fit.appliedTotal - budget)));
    // The fit's page is brought forward so its results are visible.
    m_tabs->setCurrentIndex(2);
    if (m_fit.result == TBudgetFit::BelowReach)
        ShowMessage(kMsgBelowReach, QString(), MsgIcon::Warning);
    else if (m_fit.result == TBudgetFit::BeyondReach)
        ShowMessage(kMsgBeyondReach.arg(kMaxBudgetFactor), QString(), MsgIcon::Warning);
}

void TfrmRaiseBudget::btnApplyClick() {
    // The same conditions as the button's enabled state are checked again before anything is
    // written.
    if (!m_fitted || m_fit.result != TBudgetFit::Fitted) {
        ShowMessage(kMsgNoFit);
        return;
    }
    // The rates are read fresh and all five zones of each row are scaled, not only those up to the
    // row's zone count.
    std::vector<TMatrixCellRow> rows = ProjectMatrixCells();
    if (rows.empty()) {
        ShowMessage(kMsgNoMatrix);
        return;
    }
    if (!AskYesNo(kAskApply, kCaptionApply)) return;
    for (TMatrixCellRow &row : rows)
        for (int z = 1; z <= 5; ++z)
            row.up[z] = ScaledRate(row.up[z], m_fit.factor);
    // A failed write has shown the data module's message and left every rate as it was.
    if (!SaveMatrixCellRates(rows)) return;
    {
        TBusyCursor busy;
        // load() recomputes the position and clears the fit, so the same factor cannot be applied
        // twice.
        load();
        showFigures();
    }
    ShowMessage(kMsgApplied);
}

// --- Lists ------------------------------------------------------------------------------------

void TfrmRaiseBudget::openRaiseInput(const std::vector<TLimitRow> &rows, int row) {
    // Rows outside the list are ignored.
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    // The list row holds an index into m_data.employees, which is read before load() replaces the
    // data.
    const EmployeeCode sco = m_data.employees[rows[row].employee].sco;
    TNX3010 dialog(this);
    dialog.prepare(LoadWageTable());
    dialog.showEmployee(sco);
    // The dialog runs modally; the reload below happens only after it has closed.
    ShowModal(this, &dialog);
    // The raise input may have changed the employee's raise.
    TBusyCursor busy;
    load();
    showFigures();
}

void TfrmRaiseBudget::grdAboveDblClick(int row) {
    // The list is copied, so the rows handed on are not the ones load() replaces.
    const std::vector<TLimitRow> rows = m_data.position.above;
    openRaiseInput(rows, row);
}

void TfrmRaiseBudget::grdBelowDblClick(int row) {
    const std::vector<TLimitRow> rows = m_data.position.below;
    openRaiseInput(rows, row);
}

// --- Output -----------------------------------------------------------------------------------

void TfrmRaiseBudget::btnPrintClick() {
    TReportNotice notice;
    {
        TBusyCursor busy;
        // Today's date is refreshed before the layout, so the report carries the current day.
        RefreshToday();
        const ProjectState &g = G();
        // The empty flag tells the preview helper that there are no employees; the callback lays
        // out the report with the year text, company name and date.
        notice = LayOutForPreview(
            m_data.employees.empty(), [&](TReportEngine &engine, const QString &reportDir) {
                return LayOutBudgetReport(engine, reportDir, m_data, NendoText(g.gReki, g.gNendo),
                                          g.gKna, g.gToday);
            });
    }
    // A notice is shown only when the layout produced one.
    if (!notice.text.isEmpty()) ShowMessage(notice.text, QString(), notice.icon);
    // The preview opens only when the project state names a preview file.
    if (G().gPreviewFile.isEmpty()) return;
    TfrmPrintPreview preview(this);
    preview.prepare();
    ShowModal(this, &preview);
}

void TfrmRaiseBudget::cdCsvClick() {
    // A refused folder question ends the output with nothing written.
    if (!AskCsvFolderOutput(kBudgetTitle)) return;
    const CsvNotice notice =
        WriteCsvFile(BudgetCsvPath(), BudgetCsvText(m_data), CsvFolderDone(kBudgetTitle));
    ShowMessage(notice.text, QString(), notice.icon);
}

// The same question and messages as the CSV file; the workbook lies beside it.
void TfrmRaiseBudget::cdExcelClick() {
    if (!AskCsvFolderOutput(kBudgetTitle)) return;
    const ProjectState &g = G();
    const XlsxNotice notice =
        WriteXlsxFile(BudgetXlsxPath(), {BudgetSheet(m_data, NendoText(g.gReki, g.gNendo), g.gKna)},
                      CsvFolderDone(kBudgetTitle));
    ShowMessage(notice.text, QString(), notice.icon);
}

void TfrmRaiseBudget::btnCopyClick() {
    // The clipboard receives the chart as an image, at its on-screen size.
    QApplication::clipboard()->setImage(chartImage());
}

void TfrmRaiseBudget::btnSaveClick() {
    // The suggested file is the title plus ".png" under the program's folder; an empty path means
    // the dialog was cancelled.
    const QString path = Seam().saveFile(
        kCaptionSave, G().gAppPath + kBudgetTitle + QStringLiteral(".png"), kSaveFilter);
    if (path.isEmpty()) return;
    // A failed save shows a warning; success is silent.
    if (!chartImage().save(path, "PNG")) ShowMessage(kMsgSaveFailed, QString(), MsgIcon::Warning);
}

void TfrmRaiseBudget::btnCloseClick() {
    // Whatever m_exits holds pending is dropped before the dialog is rejected.
    m_exits->forgetPending();
    reject();
}
