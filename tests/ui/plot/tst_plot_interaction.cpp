// What the user does on the plot window: the axis range boxes, the menus of the window and of a
// point's mark, the employee's pop-up pages with their open flags in the point set, the band
// and role-evaluation dialog, and on the design chart the capture of design points with the
// mouse and their storing as a design.

#include "band_evaluation_dialog.h"
#include "band_loaders.h"
#include "chart_store.h"
#include "matrix_raise.h"
#include "modal_recorder.h"
#include "plot_popup.h"
#include "plot_window.h"
#include "result_window.h"
#include "screen_test.h"
#include "state.h"
#include "test_program.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

// WHERE clause that limits every query to company 1 and year 2018. The leading space lets it
// follow a table name directly, and callers add further conditions with " AND ...".
const QString kProject = QStringLiteral(" WHERE KCO = 1 AND NENDO = 2018");

// Records the dialogs the window would show modally and lets the test act on them meanwhile.
class RecordingPlot : public TNX1100 {
public:
    // Object names of the dialogs handed to the recorder, in the order they came, so a test can
    // check which dialog the window asked for, e.g. {"frm1105"}.
    QStringList shownDialogs;
    // Empty by default, in which case a dialog is only recorded. When set, it runs on each dialog
    // before that dialog's result is read.
    std::function<void(QDialog *)> whileShown;

protected:
    // For each dialog the recorder receives, the lambda notes its name, lets whileShown act on it,
    // and returns dialog->result(). Whatever the callback left in the dialog therefore becomes the
    // answer the window sees; an Escape that rejects the dialog, for instance, yields
    // QDialog::Rejected.
    ModalRecorder m_modal{this, [this](QDialog &modalDialog) -> int {
                              QDialog *dialog = &modalDialog;
                              shownDialogs << dialog->objectName();
                              if (whileShown) whileShown(dialog);
                              return dialog->result();
                          }};
};

// Chart settings with the chosen Fx, Fy and Cgraph, a fixed title and Fchk set to 1. Every test
// passes Fx 0; the wage and design plots pair it with Fy 2.
TMCHART defaults(int fx, int fy, int cgraph = 0) {
    TMCHART r;
    r.Fx = fx;
    r.Fy = fy;
    r.Cgraph = cgraph;
    r.Title = QStringLiteral("年齢別基本給");
    r.Fchk = 1;
    return r;
}

// Writes the axis range into the shared project state, together with the midpoints the window
// reads. The X midpoint uses integer division, so (20 + 60) / 2 gives 40, while the Y midpoint
// keeps a fraction: (10 + 51) / 2.0 gives 30.5.
void setAxes(int xMin, int xMax, int yMin, int yMax) {
    ProjectState &g = G();
    g.gAxisXMin = xMin;
    g.gAxisXMax = xMax;
    g.gAxisYMin = yMin;
    g.gAxisYMax = yMax;
    g.gXAverage = (xMin + xMax) / 2;
    g.gYAverage = (yMin + yMax) / 2.0;
}

// The first `n` employees of the sample project as points spread over age 25.. and 20.. (10,000
// yen), all in mark group 1.
QList<qint64> writeSamplePoints(int n) {
    // SqlRows yields each row as one '|'-joined string. ORDER BY SCO with LIMIT takes the lowest
    // codes, and a project with fewer employees gives a shorter list.
    const QStringList rows = SqlRows(DM().ACN2, "SELECT SCO, SNA FROM MSYAIN1" + kProject +
                                                    " ORDER BY SCO LIMIT " + QString::number(n));
    std::vector<TDCHART> points;
    QList<qint64> codes;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList f = rows[i].split('|');
        TDCHART p;
        p.Sco = f[0].toLongLong();
        p.Sna = f[1];
        // The employee code as text is the mark's label.
        p.Markl = f[0];
        // Point i lies at X = 25 + 10i, Y = 20 + 8i, so three points sit at (25, 20), (35, 28) and
        // (45, 36). The tests click exactly these values to reach the first and second employee's
        // marks.
        p.X = 25 + 10 * i;
        p.Y = 20 + 8 * i;
        p.Mkco = 1;
        points.push_back(p);
        codes << p.Sco;
    }
    // Stores the points as the chart's point set. flags() later reads the open-page columns of
    // these same rows from DCHART by code.
    WriteChartPoints(points);
    return codes;
}

// Looked up by object name. Clicks and pixel positions are relative to this widget, not to the
// window.
QWidget *canvasOf(TNX1100 &plot) {
    return plot.findChild<QWidget *>(QStringLiteral("PlotCanvas"));
}

// Converts data values to canvas pixels with the geometry the window itself uses for its chart
// size and chart. A click therefore follows the axis range and the window size set before
// handOver.
QPoint pixelOf(const TNX1100 &plot, double x, double y) {
    return PlotGeometryFor(plot.chartSize(), plot.chart()).map(x, y);
}

void clickAt(TNX1100 &plot, QPoint pixel, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(canvasOf(plot), button, Qt::NoModifier, pixel);
}

QMenu *menu(TNX1100 &plot, const char *name) {
    return plot.findChild<QMenu *>(QLatin1String(name));
}

// Hides the menu before triggering the action, as a chosen item closes a menu, so later visibility
// checks of the menus start from a closed menu.
void choose(TNX1100 &plot, const char *menuName, const char *item) {
    QMenu *m = menu(plot, menuName);
    QAction *a = m->findChild<QAction *>(QLatin1String(item));
    QVERIFY2(a, item);
    m->hide();
    a->trigger();
}

// One row per DCHART row of the employee, written as "F1|F2|F3|F4". In these tests F1 is set while
// page 1 (the profile) is open and F4 while page 4 (the wages) is open, e.g. "1|0|0|1" with both
// open.
QStringList flags(qint64 sco) {
    return SqlRows(DM().ACN2,
                   QStringLiteral("SELECT F1, F2, F3, F4 FROM DCHART WHERE SCO = %1").arg(sco));
}

// The wage plot of the sample's first employees on a window of fixed size.
QList<qint64> openWagePlot(RecordingPlot &plot, int points = 3) {
    PrepareChart(1010, defaults(0, 2));
    const QList<qint64> codes = writeSamplePoints(points);
    // The range 20..60 by 10..50 holds all three sample points (25..45, 20..36), so each of them
    // has a mark on the canvas.
    setAxes(20, 60, 10, 50);
    // A fixed size keeps the pixel mapping of pixelOf the same from run to run.
    plot.resize(1000, 736);
    plot.handOver(nullptr, QStringLiteral("年齢別基本給"));
    // The window is shown and made active so that focus changes and key clicks reach its boxes.
    showActive(plot);
    return codes;
}

} // namespace

// Each slot ending in _data fills the rows for the slot of the same name without the suffix, which
// QtTest then runs once per row.
class TstPlotInteraction : public QObject {
    Q_OBJECT
private slots:
    void axisRangeBoxes_data();
    void axisRangeBoxes();
    void upDownStepsWithinTheLimits();
    void computedRangeIsAccepted_data();
    void computedRangeIsAccepted();
    void windowAndMarkMenus();
    void popupPagesOnePerEmployeeAndPage();
    void popupPageTexts_data();
    void popupPageTexts();
    void salaryPageKeepsTheCompanysWageItem();
    void bandDialogStoresOnlyAChange();
    void bandDialogFromTheMarkMenu();
    void designPointValue_data();
    void designPointValue();
    void designPointCapture();
    void capturedPointsStoredAsADesign();
    void escapeClosesOnlyTheWindowItIsIn();
};

// Two kinds of refusal leave different texts. A non-number or empty box goes back to the value it
// held (20 for X min, 50 for Y max). A value out of range leaves the lower end of the allowed
// range in the box, even when the box is the upper one (X max shows 15, Y max shows 0). Refused
// rows leave the axes unchanged.
void TstPlotInteraction::axisRangeBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QList<int>>("axes"); // gAxisXMin, XMax, YMin, YMax after leaving
    const QString notNumber = QStringLiteral("数値を入力してください。");
    QTest::newRow("not a number") << "txtXMin"
                                  << "2a" << notNumber << "20" << QList<int>{20, 60, 10, 50};
    QTest::newRow("empty") << "txtYMax"
                           << "" << notNumber << "50" << QList<int>{20, 60, 10, 50};
    QTest::newRow("age below 15") << "txtXMin"
                                  << "10"
                                  << QStringLiteral(
                                         "入力範囲外です。15 ～ 75の値を入力して下さい。")
                                  << "15" << QList<int>{20, 60, 10, 50};
    QTest::newRow("age above 75") << "txtXMax"
                                  << "80"
                                  << QStringLiteral(
                                         "入力範囲外です。15 ～ 75の値を入力して下さい。")
                                  << "15" << QList<int>{20, 60, 10, 50};
    QTest::newRow("basic wage above 100")
        << "txtYMax"
        << "101" << QStringLiteral("入力範囲外です。0 ～ 100の値を入力して下さい。") << "0"
        << QList<int>{20, 60, 10, 50};
    QTest::newRow("in range") << "txtXMin"
                              << "25" << QString() << "25" << QList<int>{25, 60, 10, 50};
    // The ends of the ranges are inclusive: 0 for the Y minimum and 75 for the X maximum are taken
    // without a message.
    QTest::newRow("limits count") << "txtYMin"
                                  << "0" << QString() << "0" << QList<int>{20, 60, 0, 50};
    QTest::newRow("upper limit") << "txtXMax"
                                 << "75" << QString() << "75" << QList<int>{20, 75, 10, 50};
}

void TstPlotInteraction::axisRangeBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, textAfter);
    QFETCH(QList<int>, axes);
    TestProgram p;
    openSample();
    RecordingPlot plot;
    openWagePlot(plot);
    auto *edit = find<QLineEdit>(plot, box);
    typeInto(edit, typed);
    // Focus must move to a different box for the check on leaving to run. Y max leaves to X min;
    // every other box leaves to Y max.
    leaveTo(find<QLineEdit>(plot, box == "txtYMax" ? "txtXMin" : "txtYMax"));
    QCOMPARE(shown(p.messages), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(edit->text(), textAfter);
    // After a refusal, focus goes back to the refused box so the user can correct it.
    if (!message.isEmpty()) QCOMPARE(QApplication::focusWidget(), edit);
    const ProjectState &g = G();
    QCOMPARE((QList<int>{g.gAxisXMin, g.gAxisXMax, g.gAxisYMin, g.gAxisYMax}), axes);
    // The plot takes the new range with "実　行".
    if (message.isEmpty()) {
        // Values accepted in the boxes only reach the chart's own limits after btnExec. Once it
        // runs, both match the expected axes.
        click(plot, "btnExec");
        QCOMPARE((QList<int>{plot.chart().xMin, plot.chart().xMax, plot.chart().yMin,
                             plot.chart().yMax}),
                 axes);
    }
}

void TstPlotInteraction::upDownStepsWithinTheLimits() {
    TestProgram p;
    openSample();
    RecordingPlot plot;
    openWagePlot(plot);
    // The spin control's buttons in child order: index 0 steps up and index 1 steps down.
    const auto arrows = [&](const char *spin) {
        return find<QWidget>(plot, spin)->findChildren<QAbstractButton *>();
    };
    // Up from 20 gives 21 in the box and also in the shared state, with no further command needed.
    arrows("spnXMin")[0]->click(); // up
    QCOMPARE(find<QLineEdit>(plot, "txtXMin")->text(), QStringLiteral("21"));
    QCOMPARE(G().gAxisXMin, 21);
    // The box and the state are both set to 0, the lower limit for this Y axis, so that the down
    // step below starts from the limit.
    G().gAxisYMin = 0;
    find<QLineEdit>(plot, "txtYMin")->setText("0");
    // A step below the limit keeps 0 and shows no refusal message.
    arrows("spnYMin")[1]->click(); // down stops at the lower limit
    QCOMPARE(find<QLineEdit>(plot, "txtYMin")->text(), QStringLiteral("0"));
    QVERIFY(shown(p.messages).isEmpty());
}

// Each row hands over a range reaching beyond the fixed limits of axisRangeBoxes. The refusal
// message then names a range widened to that end: X min 0 gives "0 ～ 75", X max 80 gives "15 ～
// 80", and Y min 50 with Fy 5 gives "50 ～ 2000".
void TstPlotInteraction::computedRangeIsAccepted_data() {
    QTest::addColumn<int>("fx");
    QTest::addColumn<int>("fy");
    QTest::addColumn<QList<int>>("axes"); // the range handed over: X min, X max, Y min, Y max
    QTest::addColumn<QString>("box");     // where a value outside it is typed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("age from 0") << 0 << 2 << QList<int>{0, 60, 10, 50} << "txtXMin"
                                << "-5"
                                << QStringLiteral("入力範囲外です。0 ～ 75の値を入力して下さい。");
    QTest::newRow("age up to 80") << 0 << 2 << QList<int>{20, 80, 10, 50} << "txtXMax"
                                  << "85"
                                  << QStringLiteral(
                                         "入力範囲外です。15 ～ 80の値を入力して下さい。");
    QTest::newRow("monthly pay from 0")
        << 0 << 3 << QList<int>{20, 60, 0, 50} << "txtYMin"
        << "-1" << QStringLiteral("入力範囲外です。0 ～ 200の値を入力して下さい。");
    QTest::newRow("annual income from 50")
        << 0 << 5 << QList<int>{20, 60, 50, 900} << "txtYMin"
        << "40" << QStringLiteral("入力範囲外です。50 ～ 2000の値を入力して下さい。");
    QTest::newRow("pay step up to 120")
        << 3 << 2 << QList<int>{0, 120, 10, 50} << "txtXMax"
        << "130" << QStringLiteral("入力範囲外です。-10 ～ 120の値を入力して下さい。");
}

// The range the preparing screen computed from the data is what the window shows and accepts:
// leaving the boxes and clicking its commands shows nothing and keeps every point on the chart;
// a value the user types outside it is still refused.
void TstPlotInteraction::computedRangeIsAccepted() {
    QFETCH(int, fx);
    QFETCH(int, fy);
    QFETCH(QList<int>, axes);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    RecordingPlot plot;
    PrepareChart(1010, defaults(fx, fy));
    writeSamplePoints(3);
    setAxes(axes[0], axes[1], axes[2], axes[3]);
    plot.resize(1000, 736);
    plot.handOver(nullptr, QStringLiteral("範囲"));
    showActive(plot);
    const QStringList boxes{"txtXMin", "txtXMax", "txtYMin", "txtYMax"};
    // Moves focus around the four boxes in a ring, 0→1→2→3→0, so each box is left once while still
    // holding its computed value.
    for (int i = 0; i < 4; ++i) {
        find<QLineEdit>(plot, boxes[i])->setFocus();
        leaveTo(find<QLineEdit>(plot, boxes[(i + 1) % 4]));
    }
    click(plot, "btnExec");
    // A left click in the top middle of the canvas, away from the marks, added to the two
    // commands. None of the three may show a message.
    clickAt(plot, QPoint(plot.chartSize().width() / 2, 40));
    click(plot, "btnCopy");
    QCOMPARE(shown(p.messages), QStringList());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(find<QLineEdit>(plot, boxes[i])->text(), QString::number(axes[i]));
    const PlotChart &c = plot.chart();
    QCOMPARE((QList<int>{c.xMin, c.xMax, c.yMin, c.yMax}), axes);
    const ProjectState &g = G();
    QCOMPARE((QList<int>{g.gAxisXMin, g.gAxisXMax, g.gAxisYMin, g.gAxisYMax}), axes);

    // The up-down control goes back to the computed end without a refusal.
    const int index = boxes.indexOf(box);
    // X min and Y min are the lower boxes. Their end is reached by stepping down; the upper boxes
    // reach theirs by stepping up.
    const bool lower = index == 0 || index == 2;
    const auto arrows =
        find<QWidget>(plot, QString(box).replace("txt", "spn"))->findChildren<QAbstractButton *>();
    // Moves one step inward, then two steps outward. The first outward step returns to the
    // computed end and the second tries to pass it; the box must end on the computed value with no
    // message.
    arrows[lower ? 0 : 1]->click();
    arrows[lower ? 1 : 0]->click();
    arrows[lower ? 1 : 0]->click();
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(find<QLineEdit>(plot, box)->text(), QString::number(axes[index]));

    auto *edit = find<QLineEdit>(plot, box);
    // A typed value beyond the widened range is still refused: the message appears, focus returns
    // to the box and the axes keep the handed-over range.
    typeInto(edit, typed);
    leaveTo(find<QLineEdit>(plot, boxes[(index + 1) % 4]));
    QCOMPARE(shown(p.messages), QStringList{message});
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE((QList<int>{g.gAxisXMin, g.gAxisXMax, g.gAxisYMin, g.gAxisYMax}), axes);
}

void TstPlotInteraction::windowAndMarkMenus() {
    TestProgram p;
    openSample();
    RecordingPlot plot;
    openWagePlot(plot);
    // The right button off the marks opens the window's menu.
    clickAt(plot, QPoint(plot.chartSize().width() / 2, 40), Qt::RightButton);
    // PopupMenu2 is the window's menu; its actions are listed as objectName=text in order.
    QVERIFY(menu(plot, "PopupMenu2")->isVisible());
    QStringList items;
    for (QAction *a : menu(plot, "PopupMenu2")->actions())
        items << a->objectName() + "=" + a->text();
    QCOMPARE(items, (QStringList{"mnCopy=画面のコピー", "mnPrint=印刷する", "mnSave=画像保存",
                                 "mnAnalize=分析評価結果", "mnEnd=操作パネルに戻る"}));
    // The analysis item shows the result window with a non-empty caption.
    choose(plot, "PopupMenu2", "mnAnalize");
    QVERIFY(plot.resultWindow()->isVisible());
    QVERIFY(!find<QLabel>(*plot.resultWindow(), "Caption1")->text().isEmpty());

    // The right button on a mark does nothing; the left button opens the mark's menu.
    const QPoint mark = pixelOf(plot, 35, 28);
    clickAt(plot, mark, Qt::RightButton);
    QVERIFY(!menu(plot, "PopupMenu1")->isVisible());
    clickAt(plot, mark);
    QVERIFY(menu(plot, "PopupMenu1")->isVisible());
    items.clear();
    for (QAction *a : menu(plot, "PopupMenu1")->actions())
        items << a->text();
    QCOMPARE(items, (QStringList{"プロフィール", "人事考課", "キャリア", "賃金情報",
                                 "マトリクス昇給", "終了"}));
    // mnExit only closes the mark's menu and opens no page.
    choose(plot, "PopupMenu1", "mnExit");
    QVERIFY(plot.popups().isEmpty());

    // "操作パネルに戻る" closes the window and its result window.
    choose(plot, "PopupMenu2", "mnEnd");
    QVERIFY(!plot.isVisible());
    QVERIFY(!plot.resultWindow()->isVisible());
    QCOMPARE(G().gPlotChart, 0);
}

void TstPlotInteraction::popupPagesOnePerEmployeeAndPage() {
    TestProgram p;
    openSample();
    RecordingPlot plot;
    const QList<qint64> codes = openWagePlot(plot);
    // The name stored with the point is what the profile page's Label1 shows after the code and
    // two spaces.
    const QString name =
        SqlValue(DM().ACN2, QStringLiteral("SELECT SNA FROM DCHART WHERE SCO = %1").arg(codes[0]));

    clickAt(plot, pixelOf(plot, 25, 20));
    choose(plot, "PopupMenu1", "mnProfile");
    QCOMPARE(plot.popups().size(), 1);
    TNX1101 *profile = plot.popups()[0];
    QVERIFY(profile->isVisible());
    QCOMPARE(profile->windowTitle(), QStringLiteral("1.プロフィール"));
    QCOMPARE(find<QLabel>(*profile, "Label1")->text(), QString::number(codes[0]) + "  " + name);
    // Opening page 1 sets only F1 for this employee.
    QCOMPARE(flags(codes[0]), QStringList{"1|0|0|0"});

    // The same page of the same employee again: nothing new.
    clickAt(plot, pixelOf(plot, 25, 20));
    choose(plot, "PopupMenu1", "mnProfile");
    QCOMPARE(plot.popups().size(), 1);

    // Page 4 of the same employee opens beside page 1.
    clickAt(plot, pixelOf(plot, 25, 20));
    choose(plot, "PopupMenu1", "mnSalary");
    QCOMPARE(plot.popups().size(), 2);
    QVERIFY(plot.popups()[0]->isVisible() && plot.popups()[1]->isVisible());
    QCOMPARE(plot.popups()[1]->windowTitle(), QStringLiteral("4.賃金情報"));
    // labValue1 of the wage page carries a yen amount, so its text ends with " 円".
    QVERIFY(find<QLabel>(*plot.popups()[1], "labValue1")->text().endsWith(" 円"));
    QCOMPARE(flags(codes[0]), QStringList{"1|0|0|1"});

    // Page 1 of another employee.
    clickAt(plot, pixelOf(plot, 35, 28));
    choose(plot, "PopupMenu1", "mnProfile");
    QCOMPARE(plot.popups().size(), 3);
    QCOMPARE(flags(codes[1]), QStringList{"1|0|0|0"});

    // A click on a page closes it; then it can be opened again.
    QTest::mouseClick(profile, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!profile->isVisible());
    QCOMPARE(flags(codes[0]), QStringList{"0|0|0|1"});
    clickAt(plot, pixelOf(plot, 25, 20));
    choose(plot, "PopupMenu1", "mnProfile");
    // The list grows to four, not three, so the hidden page stays in it and the reopened page is
    // appended.
    QCOMPARE(plot.popups().size(), 4);
    QCOMPARE(flags(codes[0]), QStringList{"1|0|0|1"});

    // "後" destroys the pages; those still open are marked closed, so they open again.
    click(plot, "btnBack");
    QVERIFY(plot.popups().isEmpty());
    QCOMPARE(flags(codes[0]), QStringList{"0|0|0|0"});
    QCOMPARE(flags(codes[1]), QStringList{"0|0|0|0"});
    clickAt(plot, pixelOf(plot, 25, 20));
    choose(plot, "PopupMenu1", "mnProfile");
    QCOMPARE(plot.popups().size(), 1);

    // Closing the window destroys them too.
    plot.close();
    QVERIFY(plot.popups().isEmpty());
    QCOMPARE(flags(codes[0]), QStringList{"0|0|0|0"});
}

// Titles and values are compared at indices 1..5. The evaluation and career pages fill four lines
// and leave the fifth empty.
void TstPlotInteraction::popupPageTexts_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("profile") << 1 << "1.プロフィール"
                             << QStringList{"社員番号:", "年　　齢　:", "勤　　続　:",
                                            "学　　歴　:", "専　　攻　:"}
                             << QStringList{"A-007", "41 歳", "18 年", "大学", "経済"};
    QTest::newRow("evaluations") << 2 << "2.人事考課"
                                 << QStringList{"３年前　:", "２年前　:", "１年前　:", "本年度　:",
                                                ""}
                                 << QStringList{"C", "B", "A", "S", ""};
    QTest::newRow("career") << 3 << "3.キャリア"
                            << QStringList{"役　職　:", "等　級　:", "号　俸　:", "滞　留　:", ""}
                            << QStringList{"課長", "参事", "12 号", "4 年", ""};
    QTest::newRow("wages") << 4 << "4.賃金情報"
                           << QStringList{"基 本 給：", "諸 手 当：", "所 定 給：", "年 賞 与：",
                                          "年 収 入："}
                           << QStringList{"321,000 円", "15,500 円", "336,500 円", "1,200,000 円",
                                          "5,238,000 円"};
}

// The page texts are built directly from one employee, without a window or database.
void TstPlotInteraction::popupPageTexts() {
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, values);
    TPlotEmployee e;
    e.scot = "A-007";
    e.nenrei = 41;
    e.kinzoku = 18;
    e.gaku = "大学";
    e.senkou = "経済";
    // The three earlier grades are read in reverse: hna[3] "C" is three years ago, hna[2] "B" two
    // and hna[1] "A" one, while hyouka "S" is this year; index 0 is not shown.
    e.hna = {QString(), "A", "B", "C"};
    e.hyouka = "S";
    e.yaku = "課長";
    e.toukyu = 5;
    e.gouhou = 12;
    // Basic pay is the sum of kkyu[1..3]: 300,000 + 20,000 + 1,000 = 321,000 yen. Allowances sum
    // teate[1..3] to 15,500.
    e.kkyu = {0, 300000, 20000, 1000};
    e.teate = {0, 10000, 5000, 500, 0, 0};
    e.syotei = 336500;
    // The annual bonus is 700,000 + 500,000 = 1,200,000. Annual income is 12 × 336,500 + 1,200,000
    // = 5,238,000.
    e.syouyo = 700000;
    e.syouyo2 = 500000;
    std::array<QString, 10> grades;
    // Grade 5 is looked up in this table, giving "参事" on the career page. The row also expects "12
    // 号" from gouhou and "4 年", matching the last argument.
    grades[5] = "参事";
    const PopupPageTexts t = PopupPageOf(page, e, grades, 4);
    QCOMPARE(t.caption, caption);
    QCOMPARE((QStringList{t.titles[1], t.titles[2], t.titles[3], t.titles[4], t.titles[5]}),
             titles);
    QCOMPARE((QStringList{t.values[1], t.values[2], t.values[3], t.values[4], t.values[5]}),
             values);
}

namespace {
// An employee of the sample whose base pay is linked to the matrix and whose band exists.
qint64 linkedEmployee() {
    // The lowest code with MLINK 1..3 whose BANDID appears in the project's BANDM. With no such
    // row the value is empty and toLongLong yields 0, which the callers check.
    return SqlValue(DM().ACN2, "SELECT SCO FROM MSYAIN1" + kProject +
                                   " AND MLINK BETWEEN 1 AND 3 AND BANDID IN (SELECT BANDID FROM "
                                   "BANDM" +
                                   kProject + ") ORDER BY SCO LIMIT 1")
        .toLongLong();
}
} // namespace

// The wage page shows one employee; the company's wage-table item, which the employee register
// gives a new employee, stays as the company chose it.
void TstPlotInteraction::salaryPageKeepsTheCompanysWageItem() {
    TestProgram p;
    openSample();
    // The sample company's Frstkyu must be 1 before the page opens, so the comparison after
    // opening has a known value.
    const int company = G().gMkigyou2.Frstkyu;
    QCOMPARE(company, 1);
    RecordingPlot plot;
    const QList<qint64> codes = openWagePlot(plot);
    // Changes only the first employee's JISEKI row in the register before the wage page is opened
    // for that employee.
    exec(DM().ACN2, QStringLiteral("UPDATE MSYAIN1 SET JISEKI = 3 WHERE SCO = %1 AND KCO = 1 AND "
                                   "NENDO = 2018")
                        .arg(codes[0]));
    clickAt(plot, pixelOf(plot, 25, 20));
    choose(plot, "PopupMenu1", "mnSalary");
    QCOMPARE(plot.popups().size(), 1);
    // Opening the wage page must not change the company's Frstkyu.
    QCOMPARE(G().gMkigyou2.Frstkyu, company);
}

void TstPlotInteraction::bandDialogStoresOnlyAChange() {
    TestProgram p;
    openSample();
    const qint64 sco = linkedEmployee();
    QVERIFY(sco != 0);
    const QString where = kProject + QStringLiteral(" AND SCO = %1").arg(sco);
    // One row "BANDID|YHYOUKA" holding the employee's stored band and evaluation.
    const QStringList stored = SqlRows(DM().ACN2, "SELECT BANDID, YHYOUKA FROM MSYAIN1" + where);

    Tfrm1105 dialog;
    dialog.prepare(sco);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("５．マトリクス昇給"));
    auto *band = find<QComboBox>(dialog, "cmbBand");
    auto *evaluation = find<QComboBox>(dialog, "cmbYHyouka");
    QCOMPARE(find<QLineEdit>(dialog, "txtSyainID")->text(), QString::number(sco));
    QCOMPARE(find<QLineEdit>(dialog, "txtSyainNo")->text(),
             SqlValue(DM().ACN2, "SELECT SCOT FROM MSYAIN1" + where));
    // Combo items read "id : text", and section(" : ", 0, 0) takes the id to compare with the
    // stored band.
    QCOMPARE(band->currentText().section(" : ", 0, 0), stored[0].section('|', 0, 0));
    // Recomputes the zone as the dialog should: MLINK selects the pay column KKYU1..KKYU3 of
    // MSYAIN2, which is passed with the band and evaluation to CalcMatrixRaise.
    const auto zoneOf = [&](int b, int h) {
        const int link = SqlValue(DM().ACN2, "SELECT MLINK FROM MSYAIN1" + where).toInt();
        const int pay =
            SqlValue(DM().ACN2, QStringLiteral("SELECT KKYU%1 FROM MSYAIN2").arg(link) + where)
                .toInt();
        return QString::number(CalcMatrixRaise(G().gBandTbl, G().gMatTbl, b, h, pay).zone);
    };
    QCOMPARE(find<QLineEdit>(dialog, "txtZoneNo")->text(),
             zoneOf(stored[0].section('|', 0, 0).toInt(), stored[0].section('|', 1, 1).toInt()));

    // Closing without a change writes nothing, even where the stored band is in no list.
    exec(DM().ACN2, "UPDATE MSYAIN1 SET BANDID = 999" + where);
    dialog.prepare(sco);
    QCOMPARE(band->currentIndex(), -1);
    // A click on the form closes it as accepted. With nothing changed, the stored 999 remains even
    // though the combo shows no band.
    QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(SqlValue(DM().ACN2, "SELECT BANDID FROM MSYAIN1" + where), QStringLiteral("999"));

    // A change shows the new zone and is stored by the click that closes the form.
    dialog.prepare(sco);
    // The last band and the first evaluation, so that at least the band is likely to differ from
    // the stored one.
    band->setCurrentIndex(band->count() - 1);
    evaluation->setCurrentIndex(0);
    const int newBand = band->currentText().section(" : ", 0, 0).toInt();
    const int newEvaluation = evaluation->currentText().section(" : ", 0, 0).toInt();
    QCOMPARE(find<QLineEdit>(dialog, "txtZoneNo")->text(), zoneOf(newBand, newEvaluation));
    // Rejecting stores the new pair as well, so the row afterwards holds exactly
    // "newBand|newEvaluation".
    dialog.reject(); // leaving the form stores the change as the click does
    QCOMPARE(SqlRows(DM().ACN2, "SELECT BANDID, YHYOUKA FROM MSYAIN1" + where),
             QStringList{QStringLiteral("%1|%2").arg(newBand).arg(newEvaluation)});
    QVERIFY(shown(p.messages).isEmpty());
}

void TstPlotInteraction::bandDialogFromTheMarkMenu() {
    TestProgram p;
    openSample();
    const qint64 sco = linkedEmployee();
    PrepareChart(1010, defaults(0, 2));
    TDCHART point;
    point.Sco = sco;
    point.X = 40;
    point.Y = 30;
    point.Mkco = 1;
    // A single point at (40, 30) for the linked employee, so the click below can only hit this
    // mark.
    WriteChartPoints({point});
    setAxes(20, 60, 10, 50);
    RecordingPlot plot;
    QString shownFor;
    // Reads the employee number while the dialog is in the recorder, showing which employee the
    // window prepared it for.
    plot.whileShown = [&](QDialog *d) { shownFor = find<QLineEdit>(*d, "txtSyainID")->text(); };
    plot.resize(1000, 736);
    plot.handOver(nullptr, QStringLiteral("帯"));
    clickAt(plot, pixelOf(plot, 40, 30));
    choose(plot, "PopupMenu1", "mnMatrix");
    // Exactly one dialog was requested, and it was the band dialog.
    QCOMPARE(plot.shownDialogs, QStringList{"frm1105"});
    QCOMPARE(shownFor, QString::number(sco));
}

// The captured Y is read in tenths of 10,000 yen, rounded half up. For example, 1,273 pixels above
// the origin over a 5,000-pixel span gives 1273 × 100 / 5000 = 25.46, which rounds to 25.5, i.e.
// 255,000 yen. A Y minimum of 10 adds 10 before rounding, giving 355,000.
void TstPlotInteraction::designPointValue_data() {
    QTest::addColumn<int>("ySpan");
    QTest::addColumn<int>("yMin");
    QTest::addColumn<int>("py");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("x");
    QTest::addColumn<qint64>("yen");
    // Origin (100, 2000); the X span is 1000 pixels over a range of 50, the Y span ySpan pixels
    // over a range of 100.
    QTest::newRow("25.46 -> 255,000") << 5000 << 0 << 2000 - 1273 << 100 << 20 << qint64(255000);
    QTest::newRow("25.44 -> 254,000") << 5000 << 0 << 2000 - 1272 << 100 << 20 << qint64(254000);
    // 509 × 100 / 2000 = 25.45 must become 25.5, and 507 / 20 = 25.35 must become 25.4.
    QTest::newRow("25.45 rounds up") << 2000 << 0 << 2000 - 509 << 100 << 20 << qint64(255000);
    QTest::newRow("25.35 rounds up") << 2000 << 0 << 2000 - 507 << 100 << 20 << qint64(254000);
    QTest::newRow("minimum added") << 5000 << 10 << 2000 - 1273 << 100 << 20 << qint64(355000);
    // X is (px − 100) × 50 / 1000 + 20: 110 gives 20.5, which rounds to 21, and 109 gives 20.45,
    // which stays 20. A click at the origin's height gives 0 yen.
    QTest::newRow("x rounds half up") << 5000 << 0 << 2000 << 110 << 21 << qint64(0); // 20.5
    QTest::newRow("x below half") << 5000 << 0 << 2000 << 109 << 20 << qint64(0);     // 20.45
}

void TstPlotInteraction::designPointValue() {
    QFETCH(int, ySpan);
    QFETCH(int, yMin);
    QFETCH(int, py);
    QFETCH(int, px);
    QFETCH(int, x);
    QFETCH(qint64, yen);
    PlotGeometry g;
    g.originX = 100;
    g.originY = 2000;
    g.xSpan = 1000;
    g.ySpan = ySpan;
    g.xRange = 50;
    g.yRange = 100;
    g.xMin = 20;
    g.yMin = yMin;
    const DesignPointValue v = DesignPointAt(g, QPoint(px, py));
    QCOMPARE(v.x, x);
    QCOMPARE(v.yen, yen);
}

namespace {
// gChartFx and gChartFy are set before PrepareChart with 1050, giving the design plot, which shows
// the drawing number box.
void openDesignPlot(RecordingPlot &plot) {
    G().gChartFx = 0;
    G().gChartFy = 2;
    PrepareChart(1050, defaults(0, 2, 0));
    writeSamplePoints(3);
    setAxes(20, 60, 10, 50);
    plot.resize(1000, 736);
    plot.handOver(nullptr, QStringLiteral("設計"));
    showActive(plot);
}
} // namespace

void TstPlotInteraction::designPointCapture() {
    TestProgram p;
    openSample();
    RecordingPlot plot;
    openDesignPlot(plot);
    auto *dispNo = find<QLineEdit>(plot, "txtDispNo");
    QVERIFY(dispNo->isVisibleTo(&plot));

    // Without a drawing number nothing is captured.
    clickAt(plot, pixelOf(plot, 30, 20));
    QCOMPARE(shown(p.messages), QStringList{"描画番号 を、入力して下さい。"});
    p.messages.clear();
    dispNo->setText("9");
    clickAt(plot, pixelOf(plot, 30, 20));
    QCOMPARE(shown(p.messages), QStringList{"描画番号 は、１～５ を入力して下さい。"});
    QVERIFY(plot.capturedPoints().empty());

    // The drawing number box: 0 and 1..5 are taken, others bring back the last one taken.
    p.messages.clear();
    typeInto(dispNo, "3");
    leaveTo(find<QLineEdit>(plot, "txtXMin"));
    // Out of range on leaving: the message appears and the box goes back to the last accepted
    // number, 3. A non-number below does the same.
    typeInto(dispNo, "7");
    leaveTo(find<QLineEdit>(plot, "txtXMin"));
    QCOMPARE(shown(p.messages), QStringList{"入力範囲外です。1 ～ 5 の値を入力して下さい。"});
    QCOMPARE(dispNo->text(), QStringLiteral("3"));
    p.messages.clear();
    typeInto(dispNo, "x");
    leaveTo(find<QLineEdit>(plot, "txtXMin"));
    QCOMPARE(shown(p.messages), QStringList{"数値を入力してください。"});
    QCOMPARE(dispNo->text(), QStringLiteral("3"));

    // "１点消去" with no point, "取込" with one.
    p.messages.clear();
    click(plot, "btn1Dlt");
    QCOMPARE(shown(p.messages), QStringList{"消去する点はありません。"});
    p.messages.clear();
    // A click with drawing number 3 set captures one point.
    clickAt(plot, pixelOf(plot, 25, 20));
    QCOMPARE(plot.capturedPoints().size(), size_t(1));
    // Storing needs two to six points, so a single point is refused and nothing is written to
    // DSPDRAW.
    click(plot, "btnImport");
    QCOMPARE(shown(p.messages), QStringList{"取込む点を２～６箇所をポイントして下さい。"});
    QCOMPARE(SqlValue(DM().ACN2, "SELECT COUNT(*) FROM DSPDRAW" + kProject), QStringLiteral("0"));

    // Six points at most; each is drawn as a circle where it was clicked.
    p.messages.clear();
    // Five more points at (30, 24), (35, 28), (40, 32), (45, 36) and (50, 40) make six. The chart
    // holds one drawn circle per point.
    for (int i = 1; i < 6; ++i)
        clickAt(plot, pixelOf(plot, 25 + 5 * i, 20 + 4 * i));
    QCOMPARE(plot.capturedPoints().size(), size_t(6));
    QCOMPARE(plot.chart().captured.size(), size_t(6));
    QVERIFY(shown(p.messages).isEmpty());
    // A seventh point is refused and the list stays at six.
    clickAt(plot, pixelOf(plot, 58, 48));
    QCOMPARE(shown(p.messages), QStringList{"６点以上は、プロットできません。"});
    QCOMPARE(plot.capturedPoints().size(), size_t(6));
    // The second point, clicked at (30, 24), reads as age 30 and 24 × 10,000 = 240,000 yen.
    QCOMPARE(plot.capturedPoints()[1].x, 30);
    QCOMPARE(plot.capturedPoints()[1].yen, qint64(240000));

    // "１点消去" drops the last one.
    click(plot, "btn1Dlt");
    QCOMPARE(plot.capturedPoints().size(), size_t(5));
    QCOMPARE(plot.chart().captured.size(), size_t(5));
    QCOMPARE(plot.capturedPoints().back().x, 45);
}

void TstPlotInteraction::capturedPointsStoredAsADesign() {
    TestProgram p;
    openSample();
    // An earlier design 2 of the same items is replaced; design 2 of other items stays.
    exec(DM().ACN2,
         "INSERT INTO DSPDRAW (KCO, NENDO, SDCO, X, Y, FCHKS, SNENREI1, SKIN1, SNENREI2, "
         "SKIN2, HANREI) VALUES (1, 2018, 2, 0, 2, 0, 22, 1, 30, 2, '旧')");
    exec(DM().ACN2, "INSERT INTO DSPDRAW (KCO, NENDO, SDCO, X, Y, FCHKS, SNENREI1, SKIN1) VALUES "
                    "(1, 2018, 2, 1, 2, 1, 5, 100000)");
    // Legend and curve colour set beforehand; the stored row and the state afterwards show clBlack
    // and an empty legend text.
    G().gDesignLegend = {0, 1, 0, 0, 0};
    G().gCurveColor = "clRed";
    RecordingPlot plot;
    openDesignPlot(plot);
    // Counts designStored, which must fire once, and only for the accepted import.
    QSignalSpy stored(&plot, &TNX1100::designStored);
    find<QLineEdit>(plot, "txtDispNo")->setText("2");
    for (auto [x, y] : {std::pair{25, 20}, {40, 30}, {55, 45}})
        clickAt(plot, pixelOf(plot, x, y));
    // A drawing number cleared after the clicks stores nothing and keeps the points.
    const QStringList before = SqlRows(DM().ACN2, "SELECT * FROM DSPDRAW ORDER BY X");
    // With "0" in the box the import shows the missing-number message, writes nothing and keeps
    // the three points.
    find<QLineEdit>(plot, "txtDispNo")->setText("0");
    click(plot, "btnImport");
    QCOMPARE(shown(p.messages), QStringList{"描画番号 を、入力して下さい。"});
    QCOMPARE(SqlRows(DM().ACN2, "SELECT * FROM DSPDRAW ORDER BY X"), before);
    QCOMPARE(plot.capturedPoints().size(), size_t(3));
    // The store refuses a design number or item outside its range.
    TDSPDRAW outside;
    // StoreDesign refuses design number 6 and item Y 6, and neither attempt changes the table.
    outside.Sdco = 6;
    QVERIFY(!StoreDesign(outside));
    outside.Sdco = 2;
    outside.Y = 6;
    QVERIFY(!StoreDesign(outside));
    QCOMPARE(SqlRows(DM().ACN2, "SELECT * FROM DSPDRAW ORDER BY X"), before);
    p.messages.clear();
    find<QLineEdit>(plot, "txtDispNo")->setText("2");
    click(plot, "btnImport");
    QVERIFY(shown(p.messages).isEmpty());
    // The stored row holds the three points in click order as age/yen pairs (25/200,000,
    // 40/300,000, 55/450,000). The unused pairs hold 0, and the row keeps X 0, Y 2 and the flags
    // 1, 1.
    QCOMPARE(
        SqlRows(DM().ACN2, "SELECT SDCO, X, Y, FCHKS, FREN, SNENREI1, SKIN1, SNENREI2, SKIN2, "
                           "SNENREI3, SKIN3, SNENREI4, SKIN4, SNENREI6, SKIN6, HANREI, SCOLOR, "
                           "SSYURUI, SHABA FROM DSPDRAW" +
                               kProject + " AND X = 0"),
        (QStringList{"2|0|2|1|1|25|200000|40|300000|55|450000|0|0|0|0||clBlack|1|1"}));
    QCOMPARE(
        SqlRows(DM().ACN2, "SELECT SDCO, SNENREI1, SKIN1 FROM DSPDRAW" + kProject + " AND X = 1"),
        QStringList{"2|5|100000"});
    // After storing, the colour is clBlack, the drawing number box reads 0 and the captured points
    // are cleared.
    QCOMPARE(G().gCurveColor, QStringLiteral("clBlack"));
    QCOMPARE(find<QLineEdit>(plot, "txtDispNo")->text(), QStringLiteral("0"));
    QVERIFY(plot.capturedPoints().empty());
    QCOMPARE(stored.count(), 1);
    // The plot shows the stored design.
    QCOMPARE(plot.chart().designs.size(), size_t(1));
    QCOMPARE(plot.chart().designs[0].number, 2);
    QCOMPARE(plot.chart().designs[0].points.size(), size_t(3));
}

void TstPlotInteraction::escapeClosesOnlyTheWindowItIsIn() {
    TestProgram p;
    openSample();
    const qint64 sco = linkedEmployee();
    PrepareChart(1010, defaults(0, 2));
    TDCHART point;
    point.Sco = sco;
    point.X = 40;
    point.Y = 30;
    point.Mkco = 1;
    WriteChartPoints({point});
    setAxes(20, 60, 10, 50);
    RecordingPlot plot;
    plot.resize(1000, 736);
    plot.handOver(nullptr, QStringLiteral("帯"));
    showActive(plot);
    const QPoint mark = pixelOf(plot, 40, 30);
    clickAt(plot, mark);
    choose(plot, "PopupMenu1", "mnProfile");
    clickAt(plot, mark);
    choose(plot, "PopupMenu1", "mnSalary");
    QCOMPARE(plot.popups().size(), 2);
    // The profile page was opened first and the wage page second; this is the order of popups().
    TNX1101 *profile = plot.popups()[0];
    TNX1101 *salary = plot.popups()[1];

    // Escape in the band dialog closes it alone.
    bool dialogClosed = false;
    // Shows the dialog, waits until it is exposed, presses Escape in the band combo and records
    // whether the dialog then hid.
    plot.whileShown = [&](QDialog *d) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QTest::keyClick(find<QComboBox>(*d, "cmbBand"), Qt::Key_Escape);
        dialogClosed = !d->isVisible();
    };
    clickAt(plot, mark);
    choose(plot, "PopupMenu1", "mnMatrix");
    QVERIFY(dialogClosed);
    // Escape in the dialog leaves the window and both pages open.
    QVERIFY(plot.isVisible() && profile->isVisible() && salary->isVisible());

    // Escape in a pop-up page closes that page only, as a click on it does.
    salary->activateWindow();
    // Escape hides only the wage page and clears its F4 flag, leaving "1|0|0|0" for the open
    // profile.
    QTest::keyClick(salary, Qt::Key_Escape);
    QVERIFY(!salary->isVisible());
    QVERIFY(profile->isVisible());
    QVERIFY(plot.isVisible());
    QCOMPARE(flags(sco), QStringList{"1|0|0|0"});

    // Escape in the window, from the box that has the focus, closes it with its pages.
    showActive(plot);
    auto *box = find<QLineEdit>(plot, "txtXMin");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    // Escape from a box closes the window and destroys its pages. All flags of the employee are
    // cleared and gPlotChart returns to 0, with no message shown.
    QVERIFY(!plot.isVisible());
    QVERIFY(plot.popups().isEmpty());
    QCOMPARE(flags(sco), QStringList{"0|0|0|0"});
    QCOMPARE(G().gPlotChart, 0);
    QVERIFY(shown(p.messages).isEmpty());
}

// QtTest's main function: it creates the application that the widgets need and runs every slot
// listed in the class.
QTEST_MAIN(TstPlotInteraction)
#include "tst_plot_interaction.moc"
