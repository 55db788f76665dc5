/*
 * The plot window: it shows a chart's picture on a full-window canvas with a panel of axis-range
 * boxes and commands on top, and it answers clicks on marks (pop-up pages, the matrix raise
 * dialog), design-point capture for the design chart, printing, copying and saving. A chart screen
 * hands the chart over (handOver, then showChart, open, execute, readChart) and the window keeps
 * its own copy of the shared axis settings in m_handed, writing accepted limits back to both. Mark
 * positions, and a handed-over point set, are written lazily by recordMarks: after the picture is
 * painted, before any lookup of a point by its label, and on close.
 */
#include "plot_window.h"

#include "band_evaluation_dialog.h"
#include "chart_store.h"
#include "form_helpers.h"
#include "message_seam.h"
#include "modal_seam.h"
#include "plot_popup.h"
#include "plot_print.h"
#include "plot_statistics.h"
#include "qt_message_seam.h"
#include "result_window.h"
#include "screen_kit.h"
#include "settings_store.h"
#include "state.h"
#include "utilities.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The single plot window; QPointer makes it read null once that window is deleted.
QPointer<TNX1100> gPlotWindow;

// Panel width in pixels; boxes are kPanelWidth - 4 - 17 - 2 = 49 wide, leaving room for the
// 16-pixel arrow buttons and the spacing beside them.
constexpr int kPanelWidth = 72;
// Captured design points are stored at design indices 1..6 by btnImportClick.
constexpr int kMaxCaptured = 6;

const QString kMsgNoDispNo = QStringLiteral("描画番号 を、入力して下さい。");
const QString kMsgDispNoRange = QStringLiteral("描画番号 は、１～５ を入力して下さい。");
const QString kMsgSixPoints = QStringLiteral("６点以上は、プロットできません。");
const QString kMsgTooFewPoints = QStringLiteral("取込む点を２～６箇所をポイントして下さい。");
const QString kMsgNoPointToDelete = QStringLiteral("消去する点はありません。");
const QString kMsgPrintFailed = QStringLiteral("印刷できませんでした。");
const QString kMsgSaveFailed = QStringLiteral("画像を保存できませんでした。");

// The gap goes right after the upper limit; outOfRange(1, 5, " ") puts a blank between 5 and の.
QString outOfRange(int low, int high, const char *gap = "") {
    return QStringLiteral("入力範囲外です。%1 ～ %2%3の値を入力して下さい。")
        .arg(low)
        .arg(high)
        .arg(QString::fromUtf8(gap));
}

// A whole number as typed (blanks around it allowed); nothing otherwise.
std::optional<int> integerOf(const QString &text) {
    // Trimmed first, so " 12 " gives 12; "", "1.5" or "abc" give nothing.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A range box's up-down control: two small arrow buttons, up first.
QWidget *upDown(QWidget *parent, const char *name, std::function<void(int)> step) {
    // Each arrow reports +1 (up) or -1 (down); NoFocus leaves the keyboard focus in the box while
    // the arrows are clicked.
    auto *box = new QWidget(parent);
    box->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto *b = new QToolButton(box);
        b->setArrowType(arrow);
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, box,
                         [step, arrow] { step(arrow == Qt::UpArrow ? 1 : -1); });
        layout->addWidget(b);
    }
    return box;
}

} // namespace

// The drawing surface: shows the picture of the kept chart while painting is enabled. The
// picture is drawn once per execution, so a repaint only shows it again.
class TPlotCanvas : public QWidget {
public:
    // The opaque-paint attribute fits paintEvent, which fills every exposed rectangle itself.
    explicit TPlotCanvas(TNX1100 *window) : QWidget(window), m_window(window) {
        setObjectName(QStringLiteral("PlotCanvas"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Cleared by execute while the chart is read and set before the redraw; mouse presses are
    // ignored while it is false.
    bool painting = false;
    // Draws the picture anew (after the chart changed).
    void redraw() {
        // Renders the whole kept chart at the window's size; the result is shown by every repaint
        // until the next redraw.
        m_picture = m_window->image();
        update();
    }

protected:
    // Resting the mouse on a mark tells whose it is, also where its text is not drawn.
    bool event(QEvent *event) override {
        // Only tool-tip events are handled here; all others go to QWidget.
        if (event->type() != QEvent::ToolTip) return QWidget::event(event);
        const auto *help = static_cast<QHelpEvent *>(event);
        // No mark is looked up before the first drawing, since m_drawn is set only at the end of
        // execute.
        const std::optional<int> point =
            m_window->m_drawn ? PointAt(m_window->chart(), m_window->chartSize(), help->pos())
                              : std::nullopt;
        if (point)
            QToolTip::showText(help->globalPos(), m_window->pointCaption(*point), this);
        else
            QToolTip::hideText();
        // Returning true marks the event as handled, so no default tool tip follows.
        return true;
    }
    void mousePressEvent(QMouseEvent *event) override {
        event->accept();
        // The canvas covers the whole window (layOut), so this position is also the chart's pixel
        // position.
        m_window->mouseDownAt(event->button(), event->position().toPoint());
    }
    void paintEvent(QPaintEvent *event) override {
        QPainter p(this);
        // White first, so the canvas is blank before any picture exists or while painting is off.
        p.fillRect(event->rect(), Qt::white);
        if (!painting || m_picture.isNull()) return;
        // The picture is the window's size, so the exposed rectangle serves as both target and
        // source.
        p.drawImage(event->rect().topLeft(), m_picture, event->rect());
        // The marks' positions are written once the picture is on the screen.
        if (m_window->writesPending()) QTimer::singleShot(0, m_window, &TNX1100::recordMarks);
    }

private:
    TNX1100 *m_window;
    QImage m_picture;
};

// Sets the shared chart code, clears the plot chart and the mark count, makes sure the chart's
// rows exist with the defaults before reading them, and clears the changed flag.
TChartRows PrepareChart(int chart, const TMCHART &defaults) {
    ProjectState &g = G();
    g.gChartCode = chart;
    g.gPlotChart = 0;
    g.gMarkLabelCount = 0;
    EnsureChartRows(chart, defaults);
    g.gDataChanged = 0;
    return ReadChartRows(chart);
}

// The plot chart is cleared in any case; the window is closed, and the mark count cleared, only
// when it shows the chart whose screen closed.
void ChartScreenClosed(int chart) {
    ProjectState &g = G();
    g.gPlotChart = 0;
    TNX1100 *plot = PlotWindow();
    if (!plot || plot->shownChart() != chart) return; // another chart's window stays
    g.gMarkLabelCount = 0;
    plot->close();
}

TNX1100 *PlotWindow() {
    return gPlotWindow;
}

// The constructor registers every new window here.
void SetPlotWindow(TNX1100 *window) {
    gPlotWindow = window;
}

TNX1100::TNX1100(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("NX1100"));
    setWindowTitle(QStringLiteral("プロット"));
    m_canvas = new TPlotCanvas(this);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setAutoFillBackground(true);
    auto *panel = new QGridLayout(m_panel);
    panel->setContentsMargins(2, 6, 2, 6);
    panel->setHorizontalSpacing(0);
    m_exits = new TFieldExits(this);
    int row = 0;
    // Each box takes two grid rows (its caption, then the box with its arrows); `row` is shared by
    // reference so the boxes and buttons follow each other.
    const auto rangeBox = [&](const char *caption, const char *name, const char *spin, int length,
                              int axis) {
        panel->addWidget(new QLabel(QString::fromUtf8(caption), m_panel), row++, 0, 1, 2);
        // The box and its up-down control side by side, within the panel's width.
        auto *line = new QWidget(m_panel);
        auto *beside = new QHBoxLayout(line);
        beside->setContentsMargins(0, 0, 0, 0);
        beside->setSpacing(1);
        QLineEdit *edit = MakeEdit(line, name, length, Align::Right);
        edit->setFixedWidth(kPanelWidth - 4 - 17 - 2);
        beside->addWidget(edit);
        beside->addWidget(
            upDown(line, spin, [this, edit, axis](int step) { stepAxis(edit, axis, step); }));
        beside->addStretch();
        panel->addWidget(line, row++, 0, 1, 2);
        // Leaving the box runs axisExit for its axis, which can refuse the value.
        m_exits->watch(edit, [this, edit, axis] { return axisExit(edit, axis); });
        return edit;
    };
    m_txtXMin = rangeBox("X軸下限", "txtXMin", "spnXMin", 3, 0);
    m_txtXMax = rangeBox("X軸上限", "txtXMax", "spnXMax", 3, 1);
    m_txtYMin = rangeBox("Y軸下限", "txtYMin", "spnYMin", 3, 2);
    m_txtYMax = rangeBox("Y軸上限", "txtYMax", "spnYMax", 4, 3);
    const auto button = [&](const char *name, const char *caption) {
        QPushButton *b = MakeButton(m_panel, name, QString::fromUtf8(caption));
        b->setMinimumWidth(0);
        b->setFixedWidth(kPanelWidth - 4);
        panel->addWidget(b, row++, 0, 1, 2);
        return b;
    };
    // Eight-pixel spacer rows separate the groups of commands.
    panel->setRowMinimumHeight(row++, 8);
    m_exits->onClick(button("btnExec", "実　行"), [this] { btnExecClick(); });
    m_exits->onClick(button("btnPrint", "印　刷"), [this] { btnPrintClick(); });
    connect(button("btnCopy", "コピー"), &QPushButton::clicked, this, &TNX1100::btnCopyClick);
    connect(button("btnBack", "後"), &QPushButton::clicked, this, &TNX1100::btnBackClick);
    panel->setRowMinimumHeight(row++, 8);
    auto *dispNoCaption = new QLabel(QStringLiteral("描画番号"), m_panel);
    panel->addWidget(dispNoCaption, row++, 0, 1, 2);
    m_txtDispNo = MakeEdit(m_panel, "txtDispNo", 2, Align::Right);
    m_txtDispNo->setFixedWidth(kPanelWidth - 4 - 17 - 2);
    // 0 means no drawing number chosen; designNumber treats it as missing.
    m_txtDispNo->setText(QStringLiteral("0"));
    m_exits->watch(m_txtDispNo, [this] { return txtDispNoExit(); });
    panel->addWidget(m_txtDispNo, row++, 0, 1, 2);
    QPushButton *import = button("btnImport", "取込");
    QPushButton *deleteOne = button("btn1Dlt", "１点消去");
    m_exits->onClick(import, [this] { btnImportClick(); });
    m_exits->onClick(deleteOne, [this] { btn1DltClick(); });
    // Shown only for the design chart; open() sets their visibility.
    m_designControls = {dispNoCaption, m_txtDispNo, import, deleteOne};
    // The stretch on the last row keeps the controls at the top of the panel.
    panel->setRowStretch(row, 1);
    InstallEnterMovesFocus(this);

    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [](QMenu *menu, const char *name, const char *caption) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(item(m_popupMenu1, "mnProfile", "プロフィール"), &QAction::triggered, this,
            [this] { openPopupPage(1); });
    connect(item(m_popupMenu1, "mnJinji", "人事考課"), &QAction::triggered, this,
            [this] { openPopupPage(2); });
    connect(item(m_popupMenu1, "mnCarya", "キャリア"), &QAction::triggered, this,
            [this] { openPopupPage(3); });
    connect(item(m_popupMenu1, "mnSalary", "賃金情報"), &QAction::triggered, this,
            [this] { openPopupPage(4); });
    connect(item(m_popupMenu1, "mnMatrix", "マトリクス昇給"), &QAction::triggered, this,
            &TNX1100::mnMatrixClick);
    item(m_popupMenu1, "mnExit", "終了");

    m_popupMenu2 = new QMenu(this);
    m_popupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    connect(item(m_popupMenu2, "mnCopy", "画面のコピー"), &QAction::triggered, this,
            &TNX1100::btnCopyClick);
    connect(item(m_popupMenu2, "mnPrint", "印刷する"), &QAction::triggered, this,
            &TNX1100::btnPrintClick);
    connect(item(m_popupMenu2, "mnSave", "画像保存"), &QAction::triggered, this,
            &TNX1100::saveImageClick);
    connect(item(m_popupMenu2, "mnAnalize", "分析評価結果"), &QAction::triggered, this,
            &TNX1100::showAnalysisResult);
    connect(item(m_popupMenu2, "mnEnd", "操作パネルに戻る"), &QAction::triggered, this,
            &TNX1100::backToMenu);

    // One analysis result window, reused by each showAnalysisResult.
    m_result = new TNX1102(this);
    SetPlotWindow(this);
}

TNX1100::~TNX1100() = default;

// Without a point set, readChart reads the points from the database; the stored flag is true, so
// recordMarks writes only mark positions.
void TNX1100::handOver(QDialog *screen, const QString &title) {
    m_pointsHeld = false;
    m_pointSetToWrite.clear();
    m_pointSetPending = false;
    m_pointSetStored = true;
    showChart(screen, title);
}

// The points are held for drawing and also kept to be written, with the marks merged in, at the
// next recordMarks.
void TNX1100::handOver(QDialog *screen, const QString &title, std::vector<TDCHART> points) {
    holdPoints(points);
    m_pointSetToWrite = std::move(points);
    m_pointSetPending = true;
    showChart(screen, title);
}

// Copies the shared chart settings into m_handed; the given* limits keep the handed values, so
// axisLimits can still widen to them after the boxes change. The calling screen is remembered per
// chart for btnBackClick and hidden once the chart is drawn.
void TNX1100::showChart(QDialog *screen, const QString &title) {
    m_drawn = false;
    ProjectState &g = G();
    g.gPlotChart = g.gChartCode;
    g.gChartTitle = title;
    g.gYItemNames = DefaultYItemNames();
    m_handed.chart = g.gChartCode;
    m_handed.fx = g.gChartFx;
    m_handed.fy = g.gChartFy;
    m_handed.yItemNames = g.gYItemNames;
    m_handed.xMin = g.gAxisXMin;
    m_handed.xMax = g.gAxisXMax;
    m_handed.yMin = g.gAxisYMin;
    m_handed.yMax = g.gAxisYMax;
    m_handed.givenXMin = m_handed.xMin;
    m_handed.givenXMax = m_handed.xMax;
    m_handed.givenYMin = m_handed.yMin;
    m_handed.givenYMax = m_handed.yMax;
    m_handed.xAverage = g.gXAverage;
    m_handed.yAverage = g.gYAverage;
    if (screen) m_screens[m_handed.chart] = screen;
    setWindowTitle(QStringLiteral("プロット　 【　") + title + QStringLiteral("　】"));
    if (!isVisible()) {
        // Unless a size was given, the normal size is the whole work area as well, so the
        // window is usable where maximising is not honoured (no window manager) and after
        // the user restores it.
        const QScreen *screen = QGuiApplication::primaryScreen();
        // WA_Resized is set once a size has been given explicitly, and that size is then kept.
        if (screen && !testAttribute(Qt::WA_Resized)) setGeometry(screen->availableGeometry());
        showMaximized();
    }
    raise();
    open();
    if (screen) screen->hide();
}

// Clears what belongs to the previous chart (captured points, pop-up count, clicked label), fills
// the boxes from m_handed, takes line styles 1..4 from the graph line settings, then draws.
void TNX1100::open() {
    const TBusyCursor busy;
    m_canvas->painting = false;
    m_exits->forgetPending();
    m_chart.captured.clear();
    m_captured.clear();
    m_popupCount = 0;
    m_clickedLabel.clear();
    const bool design = m_handed.chart == kChartDesign;
    for (QWidget *w : m_designControls)
        w->setVisible(design);
    layOut();
    m_txtXMin->setText(QString::number(m_handed.xMin));
    m_txtXMax->setText(QString::number(m_handed.xMax));
    m_txtYMin->setText(QString::number(m_handed.yMin));
    m_txtYMax->setText(QString::number(m_handed.yMax));
    const GraphLines lines = ReadGraphLines();
    for (int n = 1; n <= 4; ++n)
        m_chart.lines[n] = {lines[n].Color, lines[n].Syurui, lines[n].Haba};
    execute();
}

QString TNX1100::pointCaption(int index) const {
    if (index < 0 || index >= int(m_chart.points.size())) return {};
    const PlotPoint &p = m_chart.points[size_t(index)];
    const QString name = size_t(index) < m_names.size() ? m_names[size_t(index)] : QString();
    return QString::number(p.sco) + QStringLiteral("　") + name;
}

// m_size is the size the chart is drawn, mapped and hit-tested at; the panel lies over the
// canvas's top left, 36 pixels short of the window's height unless its contents need more.
void TNX1100::layOut() {
    m_size = size();
    m_canvas->setGeometry(rect());
    // The commands stay usable however small the window is.
    m_panel->setGeometry(0, 0, kPanelWidth,
                         qMax(m_panel->minimumSizeHint().height(), m_size.height() - 36));
}

// Redraws only while maximised, after a first drawing, and when the size differs from the one
// drawn; the marks are placed again before the picture so their recorded positions fit it.
void TNX1100::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (!isMaximized() || !m_drawn || size() == m_size) return;
    // The kept chart drawn again for the window's size; the marks' places move with it.
    layOut();
    if (m_chart.showsPoints()) placeMarks();
    m_canvas->redraw();
}

// Painting is off while the chart is read and on again before the redraw, so the new picture is
// shown; m_drawn then enables tool tips and resize redraws.
void TNX1100::execute() {
    const TBusyCursor busy;
    m_canvas->painting = false;
    readChart();
    m_canvas->painting = true;
    m_canvas->redraw();
    m_drawn = true;
}

// Reads everything the picture is drawn from: the chart's settings, its points with the mark
// groups, and the curves of its kind.
void TNX1100::readChart() {
    // Row 1 holds the chart-wide settings and rows 1..6 the legend flags of groups 1..6. The axis
    // limits come from m_handed, the boxes' last accepted values, not from the rows. Captured
    // design points are left untouched, so they survive a re-execution.
    ProjectState &g = G();
    PlotChart &c = m_chart;
    c.chart = m_handed.chart;
    const TChartRows rows = ReadChartRows(c.chart);
    c.fx = rows[1].Fx;
    c.fy = rows[1].Fy;
    c.markr = rows[1].Markr;
    c.cgraph = rows[1].Cgraph;
    c.title = rows[1].Title;
    c.commentary = rows[1].Kaisetsu;
    c.rows = rows;
    g.gChartTitle = c.title;
    // Only fy 0..5 names a Y item; other values leave the name empty.
    c.yItemName = c.fy >= 0 && c.fy <= 5 ? m_handed.yItemNames[c.fy] : QString();
    c.designFx = m_handed.fx;
    c.designFy = m_handed.fy;
    c.xMin = m_handed.xMin;
    c.xMax = m_handed.xMax;
    c.yMin = m_handed.yMin;
    c.yMax = m_handed.yMax;
    c.xAverage = m_handed.xAverage;
    c.yAverage = m_handed.yAverage;
    for (int k = 1; k <= 6; ++k) {
        const TMMARK &m = g.gMarks[k];
        c.groups[k] = {m.Mark, m.Mkcolor, m.Mksize, m.Hanrei};
        c.groupInLegend[k] = rows[k].Fchk == 1;
    }
    c.points.clear();
    c.curves.clear();
    c.designs.clear();
    // Reset here and set again by placeMarks when the chart shows points.
    g.gMarkLabelCount = 0;
    if (c.showsPoints()) {
        // Points are read once and then held, so later executions reuse them until the window
        // closes.
        if (!m_pointsHeld) holdPoints(ReadChartPoints());
        c.points = m_heldPoints;
        placeMarks();
    }
    if (c.chart == kChartRaiseCurve) {
        // Fitted once here; painting draws the kept curves.
        c.curves = RegressionCurves(c.points, rows, g.gMarks, c.yMin);
    } else if (c.chart == kChartLivingCost) {
        // The living-cost curve runs to the largest X among the points; with no points this is 0.
        double largestX = 0.0;
        for (const PlotPoint &p : c.points)
            largestX = std::max(largestX, p.x);
        c.curves = LivingCostCurves(ReadLivingCostCurve(g.gMkigyou2.Skco), largestX);
    } else if (c.chart == kChartModelWage) {
        std::array<std::vector<TModelWageRow>, 4> rowsByType;
        // Index 0 of rowsByType stays empty; types 1..3 are read.
        for (int s = 1; s <= 3; ++s)
            rowsByType[s] = ReadModelWageCurve(g.gMkigyou2.Mdco, s);
        c.curves = ModelWageCurves(rowsByType, c.fx, c.fy);
    } else if (c.chart == kChartDesign) {
        for (int d = 1; d <= 5; ++d) {
            const std::optional<TDSPDRAW> design = ReadDesign(d, c.designFx, c.designFy);
            if (!design) continue;
            // Design 1's commentary, when it exists, replaces the chart's own commentary.
            if (d == 1) c.commentary = design->Kaisetsu;
            if (design->Fchks == 1) c.designs.push_back(DesignOf(*design));
        }
    }
}

// Points and names are parallel vectors, so pointCaption finds a point's name by the same index.
void TNX1100::holdPoints(const std::vector<TDCHART> &rows) {
    m_heldPoints.clear();
    m_heldPoints.reserve(rows.size());
    m_names.clear();
    m_names.reserve(rows.size());
    for (const TDCHART &r : rows) {
        m_heldPoints.push_back({r.Sco, r.Markl, r.Mkco, r.X, r.Y});
        m_names.push_back(r.Sna);
    }
    m_pointsHeld = true;
}

// Places every drawn mark ("Label001", ... by position in the point set) to be recorded with
// its point, so the point of a mark can be found from the point set alone.
void TNX1100::placeMarks() {
    // Groups outside 1..6 fall back to group 1. A group with no colour gets no mark, but labels
    // keep the position number, so "Label%03d" of i + 1 still matches the index PointAt returns. A
    // point mapped to (200, 300) gets Gleft 195 and Gtop 295. The mark count can therefore be
    // lower than the point count.
    const PlotGeometry geometry = PlotGeometryFor(m_size, m_chart);
    std::vector<TDCHART> marks;
    marks.reserve(m_chart.points.size());
    for (size_t i = 0; i < m_chart.points.size(); ++i) {
        const PlotPoint &p = m_chart.points[i];
        const int group = p.group >= 1 && p.group <= 6 ? p.group : 1;
        if (m_chart.groups[group].colour.isEmpty()) continue;
        const QPoint at = geometry.map(p.x, p.y);
        TDCHART mark;
        mark.Sco = p.sco;
        mark.Labeln = QStringLiteral("Label%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        mark.Gtop = at.y() - 5;
        mark.Gleft = at.x() - 5;
        marks.push_back(std::move(mark));
    }
    G().gMarkLabelCount = static_cast<int>(marks.size());
    m_marksToRecord = std::move(marks);
    m_marksPending = true;
}

// With nothing pending, only reports whether the point set is stored. The flags are cleared before
// writing, so a second paint or timer does not write again. When storing the point set fails,
// later calls write no marks and return false, and the callers that look up a point by label stop.
bool TNX1100::recordMarks() {
    if (!writesPending()) return m_pointSetStored;
    const TBusyCursor busy;
    const bool pointSet = m_pointSetPending;
    m_pointSetPending = false;
    m_marksPending = false;
    std::vector<TDCHART> marks = std::move(m_marksToRecord);
    m_marksToRecord.clear();
    if (pointSet) {
        std::vector<TDCHART> rows = std::move(m_pointSetToWrite);
        m_pointSetToWrite.clear();
        PlaceMarksOn(rows, marks);
        m_pointSetStored = WriteChartPoints(rows);
    } else if (m_pointSetStored) {
        // Marks placed again (another size, another execution) on the point set stored.
        WriteMarkPositions(marks);
    }
    return m_pointSetStored;
}

QImage TNX1100::image() const {
    // An empty size gives a 1x1 picture, so the result is never null.
    QImage picture(m_size.isEmpty() ? QSize(1, 1) : m_size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    RenderPlot(p, m_size, m_chart);
    return picture;
}

void TNX1100::btnExecClick() {
    execute();
}

void TNX1100::btnCopyClick() {
    QApplication::clipboard()->setImage(PlotCopyPicture(m_chart, m_size));
}

void TNX1100::btnPrintClick() {
    // Without a printer the page can still go to a PDF file.
    if (!Seam().printerAvailable()) {
        // Answering yes saves the page, with PDF offered first.
        if (AskYesNo(kAskNoPrinter)) saveImage(true);
        return;
    }
    if (!Seam().printerSetup()) return;
    printTo(ProgramPrinter());
}

// The picture file of the current sequence number is written before printing; its save result is
// not checked. The number advances only after a successful print, so a failed print's number is
// used again, and 11 is followed by 1.
bool TNX1100::printTo(QPrinter &printer) {
    ProjectState &g = G();
    bool ok = false;
    {
        const TBusyCursor busy;
        const PlotPageLayout layout = LayoutPlotPage(PlotPageInputFor(m_chart));
        // The picture file of this print; the page itself is drawn from the chart.
        PlotPicture(m_chart, m_size).save(PlotPictureFile(g.gPlotPrintSeq), "BMP");
        ok = PrintPlotPage(printer, layout, m_chart, m_size);
    }
    if (!ok) {
        ShowMessage(kMsgPrintFailed, QString(), MsgIcon::Error);
        return false;
    }
    g.gPlotPrintSeq = NextPlotPrintSeq(g.gPlotPrintSeq);
    return true;
}

void TNX1100::saveImageClick() {
    saveImage(false);
}

// Saves the picture as a PNG file, or the printed page as a PDF file, offered first when `pdf`.
void TNX1100::saveImage(bool pdf) {
    // The suggested name is gAppPath plus the chart's caption, and the requested type's filter
    // comes first. A name typed without a suffix gets the offered one. Only a "pdf" suffix, in any
    // case, makes a PDF; any other suffix is written as PNG data.
    const QString suffix = pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
    const QString suggested = G().gAppPath + ChartCaption(m_chart.chart) + suffix;
    const QString png = QStringLiteral("PNG画像 (*.png)"), pdfFiles = QStringLiteral("PDF (*.pdf)");
    QString path = Seam().saveFile(QStringLiteral("画像の保存"), suggested,
                                   pdf ? pdfFiles + QStringLiteral(";;") + png
                                       : png + QStringLiteral(";;") + pdfFiles);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += suffix;
    bool ok = false;
    {
        const TBusyCursor busy;
        if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            ok = PrintPlotPage(printer, LayoutPlotPage(PlotPageInputFor(m_chart)), m_chart, m_size);
        } else {
            ok = image().save(path, "PNG");
        }
    }
    if (!ok) ShowMessage(kMsgSaveFailed, QString(), MsgIcon::Warning);
}

void TNX1100::showAnalysisResult() {
    m_result->prepare(m_chart);
    // Placed 40 pixels in from the window's top right, never left of its left edge.
    m_result->move(mapToGlobal(QPoint(qMax(0, width() - m_result->width() - 40), 40)));
    m_result->show();
    m_result->raise();
}

// Pop-ups and the result window go; the chart's screen is shown modally again, while this window
// stays open.
void TNX1100::btnBackClick() {
    destroyPopups();
    m_result->close();
    QDialog *screen = m_screens.value(m_handed.chart);
    if (screen) ShowModal(this, screen);
}

void TNX1100::backToMenu() {
    ProjectState &g = G();
    if (QDialog *screen = m_screens.value(m_handed.chart)) screen->close();
    g.gMarkLabelCount = 0;
    g.gPlotChart = 0;
    close();
}

void TNX1100::keyPressEvent(QKeyEvent *event) {
    // Escape with a modifier is passed on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Pending writes are done before anything is dropped; clearing the held points makes the next
// chart read its points afresh.
void TNX1100::closeEvent(QCloseEvent *event) {
    recordMarks();
    m_heldPoints.clear();
    m_pointsHeld = false;
    G().gPlotChart = 0;
    m_handed.chart = 0;
    m_exits->forgetPending();
    destroyPopups();
    m_result->close();
    QWidget::closeEvent(event);
}

// --- Interaction ------------------------------------------------------------------------------

DesignPointValue DesignPointAt(const PlotGeometry &g, QPoint pixel) {
    // Pixel to chart values; a zero span gives an offset of 0. With originX 100, xSpan 400, xRange
    // 40 and xMin 20, pixel x 300 gives 200 / 400 * 40 + 20 = 40 before rounding. The Y value is
    // multiplied by 10, rounded, then multiplied by 1000.
    DesignPointValue v;
    const double x = g.xSpan == 0 ? 0.0 : double(pixel.x() - g.originX) / g.xSpan * g.xRange;
    const double y = g.ySpan == 0 ? 0.0 : double(g.originY - pixel.y()) / g.ySpan * g.yRange;
    v.x = static_cast<int>(RoundHalfUp(1, x + g.xMin));
    v.yen = static_cast<qint64>(RoundHalfUp(1, (y + g.yMin) * 10)) * 1000;
    return v;
}

// Canvas pixels to screen coordinates, for placing pop-ups at a mark's recorded position.
QPoint TNX1100::windowPoint(int left, int top) const {
    return m_canvas->mapToGlobal(QPoint(left, top));
}

// The limits of the item's axis (both boxes of an axis share them), widened to the range the
// screen computed: a chart whose points lie beyond the limits keeps them all in view.
std::pair<int, int> TNX1100::axisLimits(int axis) const {
    // With a scale of 18..65 and given X limits 15 and 60, both X boxes accept 15..65.
    const AxisScale s = AxisScaleFor(m_chart.chart, m_chart.fx, m_chart.fy);
    const HandedChart &h = m_handed;
    if (axis < 2)
        return {std::min({s.xLow, h.givenXMin, h.givenXMax}),
                std::max({s.xHigh, h.givenXMin, h.givenXMax})};
    return {std::min({s.yLow, h.givenYMin, h.givenYMax}),
            std::max({s.yHigh, h.givenYMin, h.givenYMax})};
}

// Axis 0..3: X minimum, X maximum, Y minimum, Y maximum.
bool TNX1100::axisExit(QLineEdit *edit, int axis) {
    // Text that is not a number brings back the last accepted value; a value out of range puts the
    // lower limit in the box. An accepted value goes to m_handed and the shared settings alike and
    // is drawn at the next execute.
    ProjectState &g = G();
    int *values[] = {&m_handed.xMin, &m_handed.xMax, &m_handed.yMin, &m_handed.yMax};
    int *shared[] = {&g.gAxisXMin, &g.gAxisXMax, &g.gAxisYMin, &g.gAxisYMax};
    const std::optional<int> value = integerOf(edit->text());
    if (!value) {
        edit->setText(QString::number(*values[axis]));
        return RefuseField(edit, kMsgNotNumber);
    }
    const auto [low, high] = axisLimits(axis);
    if (*value < low || *value > high) {
        edit->setText(QString::number(low));
        return RefuseField(edit, outOfRange(low, high));
    }
    *values[axis] = *shared[axis] = *value;
    return true;
}

// The up-down control moves the value one step within the box's limits and takes it as leaving
// the box would.
void TNX1100::stepAxis(QLineEdit *edit, int axis, int step) {
    // Steps only a valid value within the limits, and clamps it, so 65 at an upper limit of 65
    // stays 65 on up; axisExit then checks the text in every case.
    if (const std::optional<int> value = integerOf(edit->text())) {
        const auto [low, high] = axisLimits(axis);
        if (*value >= low && *value <= high)
            edit->setText(QString::number(std::clamp(*value + step, low, high)));
    }
    axisExit(edit, axis);
}

// 0..5 is accepted here, 0 meaning none chosen, though the message names 1..5.
bool TNX1100::txtDispNoExit() {
    const std::optional<int> value = integerOf(m_txtDispNo->text());
    if (!value) {
        m_txtDispNo->setText(QString::number(m_dispNo));
        return RefuseField(m_txtDispNo, kMsgNotNumber);
    }
    if (*value < 0 || *value > 5) {
        m_txtDispNo->setText(QString::number(m_dispNo));
        return RefuseField(m_txtDispNo, outOfRange(1, 5, " "));
    }
    m_dispNo = *value;
    return true;
}

// The drawing number in the box, 1..5; 0 (after telling the user when asked) otherwise.
int TNX1100::designNumber(bool tell) {
    const std::optional<int> value = integerOf(m_txtDispNo->text());
    if (value && *value >= 1 && *value <= 5) return *value;
    // A missing number or 0 asks for one; any other value asks for 1..5.
    if (tell) ShowMessage(!value || *value == 0 ? kMsgNoDispNo : kMsgDispNoRange);
    return 0;
}

// A click on a mark comes before the menu and capture; clicks are ignored until a picture is
// shown.
void TNX1100::mouseDownAt(Qt::MouseButton button, QPoint pixel) {
    if (!m_canvas->painting) return;
    if (const std::optional<int> mark = PointAt(m_chart, m_size, pixel)) {
        // The right button on a mark does nothing.
        if (button == Qt::LeftButton) markClicked(*mark);
        return;
    }
    if (button == Qt::RightButton)
        m_popupMenu2->popup(m_canvas->mapToGlobal(pixel));
    else if (button == Qt::LeftButton && m_chart.chart == kChartDesign)
        captureDesignPoint(pixel);
}

void TNX1100::markClicked(int index) {
    // The same label placeMarks gives the point: index 0 gives "Label001".
    const QString label = QStringLiteral("Label%1").arg(index + 1, 3, 10, QLatin1Char('0'));
    // Pending marks are written first, so the read by label finds the point and its recorded
    // position.
    if (!recordMarks()) return;
    const std::optional<TDCHART> row = ReadPointByLabel(label);
    if (!row) return;
    m_clickedLabel = label;
    m_popupMenu1->popup(windowPoint(row->Gleft + 10, row->Gtop + 35));
}

// The point is read again by the label of the last clicked mark. F[page] == 1 marks the page as
// open; it is set open before the page is shown, and a missing employee record leaves a default
// with only the code set.
void TNX1100::openPopupPage(int page) {
    if (!recordMarks()) return;
    const std::optional<TDCHART> row = ReadPointByLabel(m_clickedLabel);
    if (!row || page < 1 || page > 4) return;
    if (row->F[page] == 1) return; // that page of the employee is open already
    const QString heading = QString::number(row->Sco) + QStringLiteral("  ") + row->Sna;
    SetPopupPageOpen(row->Sco, page, true);
    TPlotEmployee employee = ReadPlotEmployee(row->Sco).value_or(TPlotEmployee{});
    employee.sco = row->Sco;
    auto *popup = new TNX1101(this);
    popup->prepare(page, employee, heading);
    popup->move(windowPoint(row->Gleft + 10, row->Gtop + 35));
    popup->show();
    // Held by QPointer, so pages deleted elsewhere drop out of popups().
    m_popups << popup;
    ++m_popupCount;
}

QList<TNX1101 *> TNX1100::popups() const {
    QList<TNX1101 *> out;
    for (const QPointer<TNX1101> &p : m_popups)
        if (p) out << p.data();
    return out;
}

// The pop-up pages go with the chart they were opened from. A page still open is marked
// closed, so that it can be opened again while the point set lasts.
void TNX1100::destroyPopups() {
    // Every page is deleted, hidden ones too; only visible ones go through closePage first.
    for (const QPointer<TNX1101> &p : m_popups) {
        if (!p) continue;
        if (p->isVisible()) p->closePage();
        delete p.data();
    }
    m_popups.clear();
}

// The dialog is placed at the mark's recorded position, 10 pixels right, without the 35-pixel drop
// of the menus.
void TNX1100::mnMatrixClick() {
    if (!recordMarks()) return;
    const std::optional<TDCHART> row = ReadPointByLabel(m_clickedLabel);
    if (!row) return;
    Tfrm1105 dialog(this);
    dialog.prepare(row->Sco);
    dialog.move(windowPoint(row->Gleft + 10, row->Gtop));
    ShowModal(this, &dialog);
}

// A drawing number 1..5 is needed. The value stored for the design comes from DesignPointAt, and
// the one drawn from the geometry; the redraw uses the kept chart without reading it again.
void TNX1100::captureDesignPoint(QPoint pixel) {
    if (designNumber(true) == 0) return;
    if (m_captured.size() >= size_t(kMaxCaptured)) {
        ShowMessage(kMsgSixPoints);
        return;
    }
    const PlotGeometry geometry = PlotGeometryFor(m_size, m_chart);
    m_captured.push_back(DesignPointAt(geometry, pixel));
    m_chart.captured.push_back(geometry.value(pixel)); // drawn where the click was
    m_canvas->redraw();
}

// Needs at least two points. The curve style is fixed at black, type 1, width 1, kept in the
// shared settings as well; the points fill design indices 1..n and the legend comes from
// gDesignLegend[number - 1]. On success the points and the drawing number are cleared, and execute
// reads the designs again, the new one included.
void TNX1100::btnImportClick() {
    if (m_captured.size() < 2) {
        ShowMessage(kMsgTooFewPoints);
        return;
    }
    const int number = designNumber(true);
    if (number == 0) return;
    ProjectState &g = G();
    TDSPDRAW design;
    {
        const TBusyCursor busy;
        g.gCurveColor = QStringLiteral("clBlack");
        g.gCurveType = 1;
        g.gCurveWidth = 1;
        design.Sdco = number;
        design.X = m_handed.fx;
        design.Y = m_handed.fy;
        design.Fchks = 1;
        design.Fren = g.gDesignLegend[number - 1];
        for (size_t i = 0; i < m_captured.size(); ++i) {
            design.Snenrei[i + 1] = m_captured[i].x;
            design.Skin[i + 1] = m_captured[i].yen;
        }
        design.Scolor = g.gCurveColor;
        design.Ssyurui = g.gCurveType;
        design.Shaba = g.gCurveWidth;
        if (!StoreDesign(design)) return; // the failure has been shown; the points stay
        m_captured.clear();
        m_chart.captured.clear();
        m_txtDispNo->setFixedWidth(kPanelWidth - 4 - 17 - 2);
        m_txtDispNo->setText(QStringLiteral("0"));
        m_dispNo = 0;
    }
    execute();
    emit designStored();
}

// The last captured point leaves both lists; execute then reads the chart again, keeping the other
// captured points.
void TNX1100::btn1DltClick() {
    if (m_captured.empty()) {
        ShowMessage(kMsgNoPointToDelete);
        return;
    }
    m_captured.pop_back();
    m_chart.captured.pop_back();
    execute();
}
