// The chart records and the plot window: the six settings rows, the point set in order, the
// hand-over from a preparing screen, the marks recorded in the point set, the curves read per
// chart, "後", and closing from either side.

#include "chart_store.h"
#include "modal_recorder.h"
#include "plot_print.h"
#include "plot_window.h"
#include "screen_test.h"
#include "state.h"
#include "tdm.h"
#include "test_program.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolTip>

namespace {

const QString kProject = QStringLiteral(" WHERE KCO = 1 AND NENDO = 2018");

class RecordingPlot : public TNX1100 {
public:
    QList<QDialog *> reopened;

protected:
    ModalRecorder m_modal{this, [this](QDialog &modalDialog) -> int {
                              QDialog *dialog = &modalDialog;
                              reopened << dialog;
                              return QDialog::Rejected;
                          }};
};

TMCHART defaults(int fx, int fy) {
    TMCHART r;
    r.Fx = fx;
    r.Fy = fy;
    return r;
}

// Three points of age and basic wage in marks 1, 2 and 7 (7 counts as 1).
void writePoints() {
    std::vector<TDCHART> points;
    for (auto [sco, x, y, group] :
         {std::tuple{11, 25.0, 20.5, 1}, {12, 40.0, 30.25, 2}, {13, 55.0, 41.0, 7}}) {
        TDCHART p;
        p.Sco = sco;
        p.Sna = QStringLiteral("社員%1").arg(sco);
        p.Markl = QString::number(sco);
        p.X = x;
        p.Y = y;
        p.Mkco = group;
        points.push_back(p);
    }
    QVERIFY(WriteChartPoints(points));
}

void setAxes(int xMin, int xMax, int yMin, int yMax) {
    ProjectState &g = G();
    g.gAxisXMin = xMin;
    g.gAxisXMax = xMax;
    g.gAxisYMin = yMin;
    g.gAxisYMax = yMax;
    g.gXAverage = (xMin + xMax) / 2;
    g.gYAverage = (yMin + yMax) / 2.0;
}

// The wage plot (age and basic wage) of the sample with the three points, axes 20-60 and 10-50.
void prepareWagePlot() {
    openSample();
    PrepareChart(1010, defaults(0, 2));
    writePoints();
    setAxes(20, 60, 10, 50);
}

// Whether a click at `pixel` of the plot opens a mark's menu (closed again after).
bool markMenuOpensAt(TNX1100 &plot, QPoint pixel) {
    QTest::mouseClick(find<QWidget>(plot, "PlotCanvas"), Qt::LeftButton, {}, pixel);
    QMenu *menu = find<QMenu>(plot, "PopupMenu1");
    const bool open = menu->isVisible();
    menu->hide();
    return open;
}

} // namespace

class TstPlotWindow : public QObject {
    Q_OBJECT
private slots:
    void settingsRowsAreCreatedOnceAndSaved();
    void pointSetKeepsItsOrder();
    void markPositionsGoToEveryPointOfTheirCode();
    void handOverDrawsAndRecordsTheMarks();
    void marksRecordedBeforeTheyAreRead_data();
    void marksRecordedBeforeTheyAreRead();
    void pointsHandedOverDrawAsReadBack();
    void handedPointSetWrittenOnceShown_data();
    void handedPointSetWrittenOnceShown();
    void maximisedWindowIsLaidOutForItsSize();
    void curvesOfEachChart();
    void backAndClose();
    void keepsTheChartHandedOver_data();
    void keepsTheChartHandedOver();
};

void TstPlotWindow::settingsRowsAreCreatedOnceAndSaved() {
    TestProgram p;
    openSample();
    G().gDataChanged = 1;
    const TChartRows rows = PrepareChart(1010, defaults(0, 2));
    QCOMPARE(G().gChartCode, 1010);
    QCOMPARE(G().gPlotChart, 0);
    QCOMPARE(G().gDataChanged, 0);
    QCOMPARE(
        SqlColumn(DM().ACN2, "SELECT KNO FROM MCHART" + kProject + " AND CHCO = 1010 ORDER BY KNO"),
        (QStringList{"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(rows[6].Fy, 2);
    PrepareChart(1010, defaults(1, 3)); // the existing rows stay
    QCOMPARE(SqlValue(DM().ACN2, "SELECT COUNT(*) FROM MCHART" + kProject), QStringLiteral("6"));

    TChartRows changed = rows;
    for (int k = 1; k <= 6; ++k) {
        changed[k].Title = QStringLiteral("社員の'賃金' \"分布\"");
        changed[k].Kaisetsu = QStringLiteral("一行目\n二行目");
        changed[k].Fchk = k % 2;
        changed[k].Sjyun[1] = 5; // not written outside charts 1020 and 1050
    }
    QVERIFY(SaveChartRows(1010, changed));
    QVERIFY(p.messages.entries.isEmpty());
    const TChartRows back = ReadChartRows(1010);
    QCOMPARE(back[1].Title, changed[1].Title);
    QCOMPARE(back[4].Kaisetsu, changed[4].Kaisetsu);
    QCOMPARE(back[3].Fchk, 1);
    QCOMPARE(back[2].Fchk, 0);
    QCOMPARE(back[1].Sjyun[1], 0.0);
}

void TstPlotWindow::pointSetKeepsItsOrder() {
    TestProgram p;
    openSample();
    std::vector<TDCHART> points(3);
    points[0].Sco = 30;
    points[1].Sco = 10;
    points[2].Sco = 20;
    points[1].Sna = QStringLiteral("O'Neil");
    QVERIFY(WriteChartPoints(points));
    const std::vector<TDCHART> back = ReadChartPoints();
    QCOMPARE(back.size(), size_t(3));
    QCOMPARE(QList<qint64>({back[0].Sco, back[1].Sco, back[2].Sco}), QList<qint64>({30, 10, 20}));
    QCOMPARE(back[2].Seqno, 3);
    QCOMPARE(back[1].Sna, QStringLiteral("O'Neil"));
    // A new chart replaces the old one.
    QVERIFY(WriteChartPoints({points[0]}));
    QCOMPARE(ReadChartPoints().size(), size_t(1));
}

// Marks' positions listed in any order, a code several times (its last position holds) and
// code 0 (no employee) among them: every point of a code gets its mark's position, a point
// without a mark keeps none.
void TstPlotWindow::markPositionsGoToEveryPointOfTheirCode() {
    TestProgram p;
    openSample();
    std::vector<TDCHART> points;
    for (qint64 sco : {3, 1, 3, 7, 2, 6, 5, 4, 8}) {
        TDCHART point;
        point.Sco = sco;
        points.push_back(point);
    }
    QVERIFY(WriteChartPoints(points));
    std::vector<TDCHART> marks;
    QStringList expected(9, QString());
    for (int i = 0; i < 40; ++i) {
        TDCHART mark;
        mark.Sco = i % 8 == 7 ? 0 : (i * 5) % 7 + 1; // codes 1..7 in a scrambled order, and 0
        mark.Labeln = QStringLiteral("Label%1").arg(i);
        mark.Gtop = i;
        mark.Gleft = 100 + i;
        marks.push_back(mark);
    }
    QVERIFY(WriteMarkPositions(marks));
    const auto lastOf = [&](qint64 sco) {
        for (auto m = marks.rbegin(); m != marks.rend(); ++m)
            if (m->Sco == sco)
                return QStringLiteral("%1|%2|%3|%4")
                    .arg(sco)
                    .arg(m->Labeln)
                    .arg(m->Gtop)
                    .arg(m->Gleft);
        return QStringLiteral("%1||0|0").arg(sco);
    };
    for (size_t i = 0; i < points.size(); ++i)
        expected[static_cast<qsizetype>(i)] = lastOf(points[i].Sco);
    const auto stored = [] {
        return SqlColumn(DM().ACN2, "SELECT SCO || '|' || LABELN || '|' || GTOP || '|' || GLEFT "
                                    "FROM DCHART ORDER BY SEQNO");
    };
    QCOMPARE(stored(), expected);
    // The points given their marks before they are written hold the same.
    std::vector<TDCHART> placed = points;
    PlaceMarksOn(placed, marks);
    QVERIFY(WriteChartPoints(placed));
    QCOMPARE(stored(), expected);
    QVERIFY(p.messages.entries.isEmpty());
}

void TstPlotWindow::handOverDrawsAndRecordsTheMarks() {
    TestProgram p;
    prepareWagePlot();
    G().gMarks[2].Mkcolor = QStringLiteral("clRed");
    RecordingPlot plot;
    QDialog screen;
    screen.show();
    plot.resize(1000, 736);
    plot.handOver(&screen, QStringLiteral("年齢別基本給"));
    QVERIFY(plot.isVisible());
    QVERIFY(!screen.isVisible());
    QCOMPARE(plot.windowTitle(), QStringLiteral("プロット　 【　年齢別基本給　】"));
    QCOMPARE(G().gPlotChart, 1010);
    QCOMPARE(G().gChartTitle, QString()); // the title stored in the chart's settings
    QCOMPARE(plot.chart().yItemName, QStringLiteral("基本給"));
    QCOMPARE(plot.chart().points.size(), size_t(3));

    // Every drawn mark is recorded with its point once the picture is shown (at the size the
    // window system gives the window): name by position, top and left.
    QCOMPARE(G().gMarkLabelCount, 3);
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QTest::qWait(50);
    const PlotGeometry g = PlotGeometryFor(plot.chartSize(), plot.chart());
    const auto marks = [] {
        return SqlRows(DM().ACN2, "SELECT SCO, LABELN, GTOP, GLEFT FROM DCHART ORDER BY SEQNO");
    };
    const QPoint second = g.map(40, 30.25);
    QTRY_COMPARE(marks().value(1),
                 QStringLiteral("12|Label002|%1|%2").arg(second.y() - 5).arg(second.x() - 5));
    QVERIFY(marks()[2].startsWith("13|Label003|"));

    // The picture shows the red mark where the point maps; the clipboard gets the same.
    const QImage image = plot.image();
    bool red = false;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            red = red || image.pixelColor(second + QPoint(dx, dy)) == QColor(Qt::red);
    QVERIFY(red);
    click(plot, "btnCopy");
    QCOMPARE(QApplication::clipboard()->image().size(),
             image.size() - QSize(4, 4) + QSize(0, kCopyTitleHeight));
    QVERIFY(!find<QWidget>(plot, "btnImport")->isVisibleTo(&plot));

    // A group without colour gets no mark.
    G().gMarks[1].Mkcolor.clear();
    plot.execute();
    QCOMPARE(G().gMarkLabelCount, 1);
}

void TstPlotWindow::marksRecordedBeforeTheyAreRead_data() {
    QTest::addColumn<bool>("click");
    QTest::newRow("a mark clicked") << true;
    QTest::newRow("the window closed") << false;
}

// The marks' positions are written once the picture is shown; a mark clicked, or the window
// closed, before that finds them written.
void TstPlotWindow::marksRecordedBeforeTheyAreRead() {
    QFETCH(bool, click);
    TestProgram p;
    prepareWagePlot();
    RecordingPlot plot;
    plot.resize(1000, 736);
    plot.handOver(nullptr, QStringLiteral("年齢別基本給"));
    const QPoint second = PlotGeometryFor(plot.chartSize(), plot.chart()).map(40, 30.25);
    const QString recorded =
        QStringLiteral("12|Label002|%1|%2").arg(second.y() - 5).arg(second.x() - 5);
    if (click) {
        QVERIFY(markMenuOpensAt(plot, second));
    } else {
        plot.close();
    }
    QCOMPARE(SqlValue(DM().ACN2, "SELECT SCO || '|' || LABELN || '|' || GTOP || '|' || GLEFT "
                                 "FROM DCHART WHERE SEQNO = 2"),
             recorded);
}

// A screen hands over the point set it has just written: the window draws it as it draws the
// rows read back from the database, and a hand-over without points reads the stored ones.
void TstPlotWindow::pointsHandedOverDrawAsReadBack() {
    TestProgram p;
    openSample();
    PrepareChart(1020, defaults(0, 2));
    std::vector<TDCHART> points;
    for (int i = 0; i < 40; ++i) {
        TDCHART point;
        point.Sco = 100 + i;
        point.Sna = QStringLiteral("社員'%1").arg(i);
        point.Markl = i % 3 == 0 ? QString() : QString::number(i);
        point.X = 20.0 + i * 0.8 + 1.0 / 3.0;
        point.Y = 15.0 + (i % 7) * 4.125 + i * 0.01;
        point.Mkco = 1 + i % 6;
        points.push_back(point);
    }
    QVERIFY(WriteChartPoints(points));
    setAxes(20, 60, 10, 50);
    RecordingPlot plot;
    plot.resize(1000, 736);
    plot.handOver(nullptr, QStringLiteral("回帰"), points);
    const PlotChart handed = plot.chart();
    std::vector<QString> names;
    for (size_t i = 0; i < points.size(); ++i)
        names.push_back(plot.pointCaption(int(i)));
    const QImage picture = plot.image();

    const auto compareWithHanded = [&] {
        QCOMPARE(plot.chart().points.size(), handed.points.size());
        for (size_t i = 0; i < handed.points.size(); ++i) {
            const PlotPoint &a = handed.points[i], &b = plot.chart().points[i];
            QCOMPARE((std::tuple{a.sco, a.label, a.group, a.x, a.y}),
                     (std::tuple{b.sco, b.label, b.group, b.x, b.y}));
            QCOMPARE(plot.pointCaption(int(i)), names[i]);
        }
        QCOMPARE(plot.chart().curves.size(), handed.curves.size());
        QCOMPARE(plot.image(), picture);
    };
    // Another point set stored and handed over without its points: that one is drawn.
    QVERIFY(WriteChartPoints({points.begin(), points.begin() + 5}));
    plot.handOver(nullptr, QStringLiteral("回帰"));
    QCOMPARE(plot.chart().points.size(), size_t(5));
    // The first set stored again and read back: drawn as when it was handed over.
    QVERIFY(WriteChartPoints(points));
    plot.handOver(nullptr, QStringLiteral("回帰"));
    compareWithHanded();
}

void TstPlotWindow::handedPointSetWrittenOnceShown_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("written") << false;
    QTest::newRow("the write refused") << true;
}

// A screen hands over the point set it has built: the window writes it, with the marks'
// positions, once the chart is shown. When that write fails, it says so and the marks lead to
// no employee (the point set stored is the chart's before, marks and all).
void TstPlotWindow::handedPointSetWrittenOnceShown() {
    QFETCH(bool, refused);
    TestProgram p;
    prepareWagePlot();
    RecordingPlot plot;
    plot.resize(1000, 736);
    plot.handOver(nullptr, QStringLiteral("年齢別基本給"));
    QVERIFY(plot.recordMarks());
    const auto stored = [] {
        return SqlRows(DM().ACN2, "SELECT SCO, SNA, LABELN, GTOP, GLEFT, SEQNO, MKCO FROM DCHART "
                                  "ORDER BY SEQNO");
    };
    const QStringList before = stored();
    QVERIFY(before.value(1).startsWith("12|社員12|Label002|"));

    std::vector<TDCHART> points = ReadChartPoints();
    for (TDCHART &point : points) {
        point.Sco += 10;
        point.Sna = QStringLiteral("新%1").arg(point.Sco);
        point.Labeln.clear();
        point.Gtop = point.Gleft = 0;
    }
    if (refused) RefuseWrites(DM().ACN2, "refuse_points", "INSERT", "DCHART");
    plot.handOver(nullptr, QStringLiteral("年齢別基本給"), points);
    QVERIFY(plot.writesPending());
    QCOMPARE(stored(), before); // nothing written before the chart is on the screen
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QTRY_VERIFY(!plot.writesPending());
    const PlotGeometry g = PlotGeometryFor(plot.chartSize(), plot.chart());
    const QPoint second = g.map(40, 30.25);
    if (!refused) {
        QVERIFY(p.messages.entries.isEmpty());
        QStringList expected;
        for (size_t i = 0; i < points.size(); ++i) {
            const QPoint at = g.map(points[i].X, points[i].Y);
            expected << QStringLiteral("%1|新%1|Label%2|%3|%4|%5|%6")
                            .arg(points[i].Sco)
                            .arg(i + 1, 3, 10, QLatin1Char('0'))
                            .arg(at.y() - 5)
                            .arg(at.x() - 5)
                            .arg(i + 1)
                            .arg(points[i].Mkco);
        }
        QCOMPARE(stored(), expected);
        QVERIFY(markMenuOpensAt(plot, second));
        return;
    }
    QCOMPARE(shown(p.messages), QStringList{kMsgSqlUnknown});
    QCOMPARE(stored(), before);
    QCOMPARE(plot.chart().points.size(), points.size()); // the chart handed over stays drawn
    QVERIFY(!markMenuOpensAt(plot, second));
    plot.close();
    QCOMPARE(shown(p.messages), QStringList{kMsgSqlUnknown}); // not tried again on closing
}

// The window system gives a maximised window its size after it was shown: the chart is laid
// out for that size, its marks recorded where they are drawn. A window the user sizes keeps
// its chart's layout.
void TstPlotWindow::maximisedWindowIsLaidOutForItsSize() {
    TestProgram p;
    prepareWagePlot();
    RecordingPlot plot;
    plot.handOver(nullptr, QStringLiteral("年齢別基本給"));
    QVERIFY(plot.isMaximized());
    // The offscreen window system, as others do, sizes the window to the screen less its frame
    // once it is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QTest::qWait(50);
    QCOMPARE(plot.chartSize(), plot.size());
    QCOMPARE(plot.image().size(), plot.size());
    const PlotGeometry g = PlotGeometryFor(plot.size(), plot.chart());
    const QPoint second = g.map(40, 30.25);
    QCOMPARE(SqlValue(DM().ACN2, "SELECT GTOP || '|' || GLEFT FROM DCHART WHERE SEQNO = 2"),
             QStringLiteral("%1|%2").arg(second.y() - 5).arg(second.x() - 5));
    QCOMPARE(PointAt(plot.chart(), plot.chartSize(), second), std::optional<int>(1));
    // Resting the mouse on a mark tells whose it is.
    QWidget *canvas = find<QWidget>(plot, "PlotCanvas");
    QHelpEvent help(QEvent::ToolTip, second, canvas->mapToGlobal(second));
    QApplication::sendEvent(canvas, &help);
    QCOMPARE(QToolTip::text(), plot.pointCaption(1));
    QCOMPARE(plot.pointCaption(1),
             SqlValue(DM().ACN2, "SELECT SCO || '　' || SNA FROM DCHART WHERE SEQNO = 2"));
    // Sized by the user, the window keeps its chart's layout.
    const QSize laidOut = plot.chartSize();
    plot.showNormal();
    plot.resize(700, 500);
    QCOMPARE(plot.chartSize(), laidOut);
}

void TstPlotWindow::curvesOfEachChart() {
    TestProgram p;
    openSample();
    writePoints();
    setAxes(20, 60, 0, 100);
    RecordingPlot plot;
    plot.resize(1000, 736);

    // Living costs of the company's living-cost code.
    exec(DM().ACN2, "UPDATE MKIGYOU2 SET SKCO = 1" + kProject);
    G().gMkigyou2.Skco = 1;
    PrepareChart(1030, defaults(0, 3));
    plot.handOver(nullptr, QStringLiteral("生計費"));
    QCOMPARE(plot.chart().curves.size(), size_t(4));
    QVERIFY(plot.chart().curves[0].points.size() >= 2);
    QCOMPARE(plot.chart().curves[0].legend, QStringLiteral("標準生計費"));

    // Designs of the X and Y item: drawn when marked, design 1 gives the commentary; the
    // points are not drawn while the chart's display flag is 0.
    exec(DM().ACN2, "INSERT INTO DSPDRAW (KCO, NENDO, SDCO, X, Y, FCHKS, SNENREI1, SKIN1, "
                    "SNENREI2, SKIN2, KAISETSU, HANREI, SCOLOR, SSYURUI, SHABA) VALUES "
                    "(1, 2018, 1, 0, 2, 1, 22, 200000, 50, 400000, '設計の解説', '総合職', "
                    "'clRed', 1, 2)");
    exec(DM().ACN2, "INSERT INTO DSPDRAW (KCO, NENDO, SDCO, X, Y, FCHKS, SNENREI1, SKIN1) "
                    "VALUES (1, 2018, 2, 0, 2, 0, 22, 1)");
    G().gChartFx = 0;
    G().gChartFy = 2;
    PrepareChart(1050, defaults(0, 2));
    plot.handOver(nullptr, QStringLiteral("設計"));
    QCOMPARE(plot.chart().designs.size(), size_t(1));
    QCOMPARE(plot.chart().designs[0].points.size(), size_t(2));
    QCOMPARE(plot.chart().commentary, QStringLiteral("設計の解説"));
    QVERIFY(plot.chart().points.empty());
    QCOMPARE(G().gMarkLabelCount, 0);
    QVERIFY(find<QWidget>(plot, "btnImport")->isVisibleTo(&plot));
}

void TstPlotWindow::backAndClose() {
    TestProgram p;
    openSample();
    writePoints();
    setAxes(20, 60, 10, 50);
    RecordingPlot plot;
    QDialog screen;
    PrepareChart(1020, defaults(0, 2));
    plot.handOver(&screen, QStringLiteral("回帰"));
    click(plot, "btnBack");
    QCOMPARE(plot.reopened, QList<QDialog *>{&screen});

    // Closing another chart's screen leaves the window; closing this chart's screen closes it.
    ChartScreenClosed(1010);
    QVERIFY(plot.isVisible());
    ChartScreenClosed(1020);
    QVERIFY(!plot.isVisible());
    QCOMPARE(G().gPlotChart, 0);

    PrepareChart(1020, defaults(0, 2));
    screen.show();
    plot.handOver(&screen, QStringLiteral("回帰"));
    screen.show();
    plot.backToMenu();
    QVERIFY(!screen.isVisible());
    QVERIFY(!plot.isVisible());
    QCOMPARE(G().gPlotChart, 0);
}

void TstPlotWindow::keepsTheChartHandedOver_data() {
    QTest::addColumn<int>("chart");
    QTest::newRow("wage plot") << 1010;
    QTest::newRow("raise-curve design") << 1050;
}

// Preparing another chart's screen resets the exchange variables while the window stays open:
// the window keeps drawing, printing, storing designs and going back for the chart it was
// handed.
void TstPlotWindow::keepsTheChartHandedOver() {
    QFETCH(int, chart);
    TestProgram p;
    openSample();
    writePoints();
    setAxes(20, 60, 10, 50);
    exec(DM().ACN2, "INSERT INTO DSPDRAW (KCO, NENDO, SDCO, X, Y, FCHKS, SNENREI1, SKIN1, "
                    "SNENREI2, SKIN2, HANREI, SCOLOR, SSYURUI, SHABA) VALUES (1, 2018, 1, 1, 3, "
                    "1, 22, 200000, 50, 400000, '総合職', 'clRed', 1, 2)");
    const QString title = QStringLiteral("勤続別所定給");
    TMCHART rows = defaults(1, 3);
    rows.Fchk = 1;
    rows.Cgraph = 1;
    rows.Title = title;
    G().gChartFx = 1;
    G().gChartFy = 3;
    PrepareChart(chart, rows);
    RecordingPlot plot;
    QDialog screen;
    plot.resize(1000, 736);
    plot.handOver(&screen, title);
    showActive(plot);
    const PlotChart before = plot.chart();
    const QImage picture = plot.image();
    QCOMPARE(before.designs.size(), size_t(chart == 1050 ? 1 : 0));

    PrepareChart(1030, defaults(0, 2));
    ProjectState &g = G();
    g.gChartFx = 0;
    g.gChartFy = 2;
    g.gYItemNames = {};
    g.gChartTitle = QStringLiteral("生計費");
    setAxes(15, 75, 0, 100);

    click(plot, "btnExec");
    const PlotChart &now = plot.chart();
    QCOMPARE(now.chart, chart);
    QCOMPARE(now.fx, 1);
    QCOMPARE(now.yItemName, QStringLiteral("所定給"));
    QCOMPARE((QList<int>{now.xMin, now.xMax, now.yMin, now.yMax, now.xAverage}),
             (QList<int>{20, 60, 10, 50, 40}));
    QCOMPARE(now.yAverage, 30.0);
    QCOMPARE(now.groupInLegend, before.groupInLegend);
    QCOMPARE(now.designs.size(), before.designs.size());
    QCOMPARE(plot.image(), picture);
    const PlotPageInput page = PlotPageInputFor(now);
    QCOMPARE(page.title, title);
    QCOMPARE(page.designLegend[1], chart == 1050 ? QStringLiteral("総合職") : QString());
    QCOMPARE(find<QLineEdit>(plot, "txtXMin")->text(), QStringLiteral("20"));

    if (chart == 1050) {
        // Captured points are stored as a design of the chart's X and Y item.
        find<QLineEdit>(plot, "txtDispNo")->setText("2");
        QWidget *canvas = plot.findChild<QWidget *>(QStringLiteral("PlotCanvas"));
        const PlotGeometry geometry = PlotGeometryFor(plot.chartSize(), now);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, geometry.map(30, 45));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, geometry.map(50, 15));
        QCOMPARE(plot.capturedPoints().size(), size_t(2));
        click(plot, "btnImport");
        QCOMPARE(SqlRows(DM().ACN2, "SELECT X, Y, SNENREI1, SNENREI2 FROM DSPDRAW" + kProject +
                                        " AND SDCO = 2"),
                 QStringList{"1|3|30|50"});
        QCOMPARE(plot.chart().designs.size(), size_t(2));
    }

    click(plot, "btnBack");
    QCOMPARE(plot.reopened, QList<QDialog *>{&screen});
    // Closing the other chart's screen leaves the window; closing its own closes it.
    ChartScreenClosed(1030);
    QVERIFY(plot.isVisible());
    ChartScreenClosed(chart);
    QVERIFY(!plot.isVisible());
    QCOMPARE(G().gPlotChart, 0);
}

QTEST_MAIN(TstPlotWindow)
#include "tst_plot_window.moc"
