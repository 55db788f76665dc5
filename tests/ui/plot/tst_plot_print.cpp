// The plot's printed page and its copies: the commentary cut into lines, the selected grades
// and the reference date texts, the page layout per chart, drawing scaled to the device's
// resolution, the picture file sequence, printing to a PDF file (its texts read back with
// pdftotext), a cancelled or failed print, the clipboard picture and "画像保存".

#include "chart_store.h"
#include "plot_print.h"
#include "plot_window.h"
#include "screen_test.h"
#include "state.h"
#include "test_program.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kProject = QStringLiteral(" WHERE KCO = 1 AND NENDO = 2018");

// Builds one settings row with the given X and Y items, title and commentary, and with Fchk,
// Toukyu and Cgraph set to 1; showChart hands it to PrepareChart.
TMCHART defaults(int fx, int fy, const QString &title, const QString &commentary) {
    TMCHART r;
    r.Fx = fx;
    r.Fy = fy;
    r.Fchk = 1;
    r.Toukyu = 1;
    r.Cgraph = 1;
    r.Title = title;
    r.Kaisetsu = commentary;
    return r;
}

// Reads up to eight employees of the sample, each row as "SCO|SNA", and makes one point per
// employee; it then sets the axes and averages in the shared project state, which the window reads
// when it is handed the chart.
void writeSamplePoints() {
    const QStringList rows =
        SqlRows(DM().ACN2, "SELECT SCO, SNA FROM MSYAIN1" + kProject + " ORDER BY SCO LIMIT 8");
    std::vector<TDCHART> points;
    for (int i = 0; i < rows.size(); ++i) {
        TDCHART p;
        p.Sco = rows[i].section('|', 0, 0).toLongLong();
        p.Sna = rows[i].section('|', 1, 1);
        p.Markl = QString::number(p.Sco);
        // X starts at 22 and steps by 4, Y at 18 and steps by 3.5: the eighth point (i = 7) lands
        // at X 50, Y 42.5, inside the 20..60 and 10..50 axes set below.
        p.X = 22 + 4 * i;
        p.Y = 18 + 3.5 * i;
        // The groups alternate 1, 2, so eight rows give four points to each of the first two
        // groups; pdfOfEachChart expects exactly these counts in the legend.
        p.Mkco = 1 + i % 2;
        points.push_back(p);
    }
    // Inside a void helper a failed QVERIFY marks the test as failed and returns from this helper
    // only; the calling test goes on.
    QVERIFY(WriteChartPoints(points));
    ProjectState &g = G();
    g.gAxisXMin = 20;
    g.gAxisXMax = 60;
    g.gAxisYMin = 10;
    g.gAxisYMax = 50;
    g.gXAverage = 36;
    g.gYAverage = 30.3;
}

// The chart `chart` of the sample drawn on `plot`.
void showChart(TNX1100 &plot, int chart, const QString &title, const QString &commentary) {
    // The exchange variables get the same X item 0 and Y item 2 as the settings row, and they are
    // set before PrepareChart runs.
    G().gChartFx = 0;
    G().gChartFy = 2;
    PrepareChart(chart, defaults(0, 2, title, commentary));
    writeSamplePoints();
    // Gives the window the 1000 by 736 chart size that pageImage and PlotPictureArea assume in the
    // page tests.
    plot.resize(1000, 736);
    plot.handOver(nullptr, title);
}

// Runs pdftotext with "-layout" and "-", so the text goes to standard output, and waits up to a
// minute. On a timeout or a nonzero exit it returns a marker that none of the expected texts
// contain, so the caller's checks fail and show it.
QString pdfText(const QString &pdf) {
    QProcess run;
    run.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    // As extracted, unchanged: searching and copying find what is printed.
    return QString::fromUtf8(run.readAllStandardOutput());
}

// A high-resolution printer writes a PDF file to `path`. The result of printTo is returned so
// tests can check both a print that works and one that fails.
bool printToPdf(TNX1100 &plot, const QString &path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return plot.printTo(printer);
}

// The page drawn at 120 dots per inch (a dot is 5 page units).
QImage pageImage(const PlotPageLayout &page, const PlotChart &chart = PlotChart{},
                 QSize chartSize = QSize(1000, 736)) {
    // At 120 dots per inch and 5 units per dot the image covers 6000 by 8000 page units, which
    // holds the commentary box's bottom at y 6500 (dot row 1300).
    QImage image(1200, 1600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    RenderPlotPage(p, 120, page, chart, chartSize);
    return image;
}

// The smallest rectangle holding every dark dot of `image` inside `area`.
QRect inkIn(const QImage &image, const QRect &area) {
    // Each pixel whose gray value is under 160 is joined to the rectangle; joining to an empty
    // QRect yields the pixel itself. With no such pixel the result stays empty, and both edges of
    // `area` are inclusive.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160) ink |= QRect(x, y, 1, 1);
    return ink;
}

// Matches the anchor exactly in page units and returns the first such text, or null when none sits
// there.
const PageText *textAt(const PlotPageLayout &page, int x, int y) {
    for (const PageText &t : page.texts)
        if (t.at == QPoint(x, y)) return &t;
    return nullptr;
}

} // namespace

// QtTest runs each slot once per row of its "_data" function; a slot without one runs once.
class TstPlotPrint : public QObject {
    Q_OBJECT
private slots:
    void commentaryLines_data();
    void commentaryLines();
    void gradesAndReferenceDate();
    void commentaryOnThePage_data();
    void commentaryOnThePage();
    void chartTextsPerChart_data();
    void chartTextsPerChart();
    void pageIsScaledToTheDevice();
    void figureLinesStayOnThePage_data();
    void figureLinesStayOnThePage();
    void titleSitsInsideItsFrame_data();
    void titleSitsInsideItsFrame();
    void pictureKeepsItsProportions_data();
    void pictureKeepsItsProportions();
    void pictureFileSequence();
    void pdfOfEachChart_data();
    void pdfOfEachChart();
    void cancelledAndFailedPrints();
    void withoutAPrinterOffersAPdf();
    void copyAndSaveImage();
};

void TstPlotPrint::commentaryLines_data() {
    QTest::addColumn<QString>("commentary");
    QTest::addColumn<QStringList>("lines");
    // Forty characters is one full commentary line: 85 characters split 40, 40 and 5, and exactly
    // 40 make one line with no empty line after it.
    const QString a40 = QString(40, QChar(u'あ'));
    QTest::newRow("85 characters")
        << a40 + a40 + "いいいいい" << QStringList{a40, a40, "いいいいい"};
    QTest::newRow("exactly 40") << a40 << QStringList{a40};
    QTest::newRow("empty") << QString() << QStringList();
    // Latin letters come back upper case, while digits and signs are kept.
    QTest::newRow("latin upper case") << "base up 3%" << QStringList{"BASE UP 3%"};
    // Each CRLF ends a line: the empty line between two breaks is kept, and the trailing break
    // adds no line.
    QTest::newRow("line breaks start lines") << "一行目\r\n\r\n三行目\r\n"
                                             << QStringList{"一行目", "", "三行目"};
}

void TstPlotPrint::commentaryLines() {
    QFETCH(QString, commentary);
    QFETCH(QStringList, lines);
    QCOMPARE(CommentaryLines(commentary), lines);
}

void TstPlotPrint::gradesAndReferenceDate() {
    TChartRows rows{};
    rows[1].Toukyu = 1;
    rows[3].Toukyu = 1;
    rows[2].Toukyu1 = 1; // grade 8
    rows[5].Toukyu1 = 1; // rows 4..6 carry no grade 7..9
    // Grades appear in ascending order as a full-width digit, 等級 and two spaces: rows 1 and 3
    // marked by Toukyu and row 2 marked by Toukyu1 give 1, 3 and 8. With no row marked the text is
    // empty.
    QCOMPARE(SelectedGradesText(rows), QStringLiteral("１等級  ３等級  ８等級  "));
    QCOMPARE(SelectedGradesText(TChartRows{}), QString());
    const QDate today(2026, 12, 10);
    // With flag 1 the date passed in is printed. With 0 the stored number is split into year,
    // month and day, and month and day are right-aligned in two places. A stored 0 leaves all
    // three blank.
    QCOMPARE(ReferenceDateText(1, 20180401, today), QStringLiteral("2026年12月10日時点"));
    QCOMPARE(ReferenceDateText(0, 20180401, today), QStringLiteral("2018 年  4 月  1 日時点"));
    QCOMPARE(ReferenceDateText(0, 0, today), QStringLiteral(" 年   月   日時点"));
}

void TstPlotPrint::commentaryOnThePage_data() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<int>("heading");
    QTest::addColumn<QList<int>>("lineYs");
    QTest::addColumn<int>("boxTop");
    QTest::addColumn<int>("frameTop");
    // Charts 1010 and 1030 put the heading at 4850 and the box at 5000; chart 1050 moves both down
    // by 750. Commentary lines start 250 below the heading and sit 140 apart, and chart 1030's
    // plot frame starts 100 lower.
    QTest::newRow("wage plot") << 1010 << 4850 << QList<int>{5100, 5240, 5380} << 5000 << 1700;
    QTest::newRow("living costs") << 1030 << 4850 << QList<int>{5100, 5240, 5380} << 5000 << 1800;
    QTest::newRow("design") << 1050 << 5600 << QList<int>{5850, 5990, 6130} << 5750 << 1700;
}

void TstPlotPrint::commentaryOnThePage() {
    QFETCH(int, chart);
    QFETCH(int, heading);
    QFETCH(QList<int>, lineYs);
    QFETCH(int, boxTop);
    QFETCH(int, frameTop);
    PlotPageInput in;
    in.chart = chart;
    in.commentary = QString(85, QChar(u'解'));
    const PlotPageLayout page = LayoutPlotPage(in);
    QVERIFY(textAt(page, 450, heading) && textAt(page, 450, heading)->text == "【解説】");
    QCOMPARE(textAt(page, 450, heading)->points, 14);
    QList<int> ys;
    QList<int> lengths;
    // Commentary lines are the texts anchored at x 600, each at 12 points, taken in layout order.
    for (const PageText &t : page.texts)
        if (t.at.x() == 600) {
            ys << t.at.y();
            lengths << t.text.size();
            QCOMPARE(t.points, 12);
        }
    QCOMPARE(ys, lineYs);
    QCOMPARE(lengths, (QList<int>{40, 40, 5}));
    // Exactly two boxes use pen 5: the plot frame ending at 4750 and the commentary box ending at
    // 6500, both spanning x 450..4500.
    QList<QRect> thick;
    for (const PageBox &b : page.boxes)
        if (b.pen == 5) thick << b.rect;
    QCOMPARE(thick, (QList<QRect>{QRect(QPoint(450, frameTop), QPoint(4500, 4750)),
                                  QRect(QPoint(450, boxTop), QPoint(4500, 6500))}));
    // The picture is the plot frame inset by 20 units on every side: for 1010 that is (470, 1720)
    // to (4480, 4730).
    QCOMPARE(page.picture, QRect(QPoint(470, frameTop + 20), QPoint(4480, 4730)));
}

void TstPlotPrint::chartTextsPerChart_data() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<QStringList>("captions"); // "y:caption" at x 450
    QTest::newRow("1010") << 1010
                          << QStringList{"1000:年齢勤続", "1100:ＸＹ座標", "1200:Ｘ平均値",
                                         "1300:Ｙ平均値", "1500:等級選択"};
    QTest::newRow("1020") << 1020 << QStringList{"1000:年齢勤続", "1100:ＸＹ座標", "1200:データ数",
                                                 "1300:等級選択", "1400:平均賃金", "1500:平均昇給"};
    QTest::newRow("1030") << 1030
                          << QStringList{"1000:年齢勤続", "1100:ＸＹ座標", "1200:データ数",
                                         "1300:等級選択", "1400:比較資料"};
    QTest::newRow("1040") << 1040
                          << QStringList{"1000:年齢勤続", "1100:ＸＹ座標", "1200:データ数",
                                         "1300:等級選択", "1400:比較資料"};
    QTest::newRow("1050") << 1050
                          << QStringList{"1000:年齢勤続", "1100:ＸＹ座標", "1200:等級選択",
                                         "1300:曲線番号"};
}

void TstPlotPrint::chartTextsPerChart() {
    QFETCH(int, chart);
    QFETCH(QStringList, captions);
    PlotPageInput in;
    in.chart = chart;
    in.xTitle = "年　齢";
    in.yTitle = "基本給";
    in.grades = "１等級  ";
    // Only design 2 is given, so chart 1050 shows one design row and the other charts ignore it.
    in.hasDesign[2] = true;
    in.designLegend[2] = "総合職";
    in.designNote[2] = "大卒モデル";
    const PlotPageLayout page = LayoutPlotPage(in);
    QStringList found;
    // The captions column is x 450 with y from 1000 up to but not including 1700, read in layout
    // order as "y:text".
    for (const PageText &t : page.texts)
        if (t.at.x() == 450 && t.at.y() >= 1000 && t.at.y() < 1700)
            found << QStringLiteral("%1:%2").arg(t.at.y()).arg(t.text);
    QCOMPARE(found, captions);
    // The axis titles line stands at (850, 1100) on every chart.
    QCOMPARE(textAt(page, 850, 1100)->text, QStringLiteral("Ｘ軸： 年　齢 、　Ｙ軸：　基本給"));
    if (chart == 1050) {
        // Design 2 has a row: its legend beside its number, its explanation below the plot.
        QCOMPARE(textAt(page, 850, 1400)->text, QStringLiteral("(2)"));
        QCOMPARE(textAt(page, 1000, 1400)->text, QStringLiteral("総合職"));
        QCOMPARE(textAt(page, 650, 5000)->text, QStringLiteral("大卒モデル"));
        QCOMPARE(textAt(page, 450, 5000)->text, QStringLiteral("(2)"));
        QVERIFY(!textAt(page, 1000, 1300)); // design 1 has none
        // Design 5's number still stands at x 2700 on the row of design 2, although design 5 was
        // not given.
        QCOMPARE(textAt(page, 2700, 1400)->text, QStringLiteral("(5)"));
    }
    if (chart == 1030) {
        // Without a source record the captions stand alone.
        QCOMPARE(textAt(page, 850, 1600)->text, QStringLiteral("調査時点："));
        QVERIFY(!textAt(page, 1300, 1400));
    }
}

void TstPlotPrint::pageIsScaledToTheDevice() {
    // At 120 dots per inch every page unit is a fifth of a dot: the commentary box's top line
    // (y 5000, 5 units wide) lies at dot row 1000, its left side (x 450) at column 90.
    PlotPageInput in;
    in.chart = 1010;
    const PlotPageLayout page = LayoutPlotPage(in);
    QImage image(1200, 1600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        RenderPlotPage(p, 120, page, PlotChart{}, QSize(1000, 736));
    }
    // The threshold of 128 is stricter than inkIn's 160. darkNear accepts a dot one step either
    // way, because a 5-unit pen is about one dot wide and rounding may move it.
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    const auto darkNear = [&](int x, int y, bool vertical) {
        for (int d = -1; d <= 1; ++d)
            if (vertical ? dark(x, y + d) : dark(x + d, y)) return true;
        return false;
    };
    QVERIFY(darkNear(400, 1000, true));
    // Ten dots off the line the paper is white, so what was found is a thin line and not a filled
    // area.
    QVERIFY(!dark(400, 990) && !dark(400, 1010));
    QVERIFY(darkNear(90, 1200, false));
    QVERIFY(!dark(80, 1200) && !dark(100, 1200));
    // 4750 units divided by 5 gives dot row 950.
    QVERIFY(darkNear(600, 950, true)); // the plot frame's bottom, y 4750
}

void TstPlotPrint::figureLinesStayOnThePage_data() {
    QTest::addColumn<int>("chart");
    QTest::newRow("wage plot: six groups' averages") << 1010;
    QTest::newRow("raise curves: six groups' figures") << 1020;
    QTest::newRow("model wages: long source texts") << 1040;
    QTest::newRow("design: long legends and notes") << 1050;
}

// Every figure line, source text, legend and commentary line ends on the paper, inside the
// frames: a long one is printed smaller.
void TstPlotPrint::figureLinesStayOnThePage() {
    QFETCH(int, chart);
    PlotPageInput in;
    in.chart = chart;
    in.title = QStringLiteral("賃金プロット");
    const QString three = QStringLiteral("●:300,400円  ■:281,230円  ▲:254,370円  ");
    const QString six = QStringLiteral("◆:236,080円  ★:221,990円  ○:203,120円  ");
    in.counts.captions[1] = QStringLiteral("●:15  ■:22  ▲:31  ◆:40  ★:12  ○:9  全体:129");
    in.counts.captions[3] = QStringLiteral("●:52  ■:47  ▲:41  ◆:33  ★:28  ○:24  全体:37");
    in.counts.captions[6] = three;
    in.counts.captions[7] = six;
    in.counts.captions[8] = QStringLiteral("全体:300,400円  ");
    in.curves.captions[3] = QStringLiteral("●:12,345円  ■:11,230円  ▲:10,370円  ");
    in.curves.captions[4] = QStringLiteral("◆:9,080円  ★:8,990円  ○:7,120円  ");
    in.curves.captions[6] = three;
    in.curves.captions[7] = six;
    in.grades = QStringLiteral("１等級  ２等級  ３等級  ４等級  ５等級  ６等級  ７等級  ８等級  "
                               "９等級  ");
    in.hasSource = true;
    // Six source texts of 30 characters each, together with five designs whose legends have 25
    // characters and notes have 50, are the longest texts these charts lay out.
    for (int i = 1; i <= 6; ++i)
        in.source[i] = QString(30, QChar(u'調'));
    for (int d = 1; d <= 5; ++d) {
        in.hasDesign[d] = true;
        in.designLegend[d] = QString(25, QChar(u'職'));
        in.designNote[d] = QString(50, QChar(u'説'));
    }
    in.commentary = QString(85, QChar(u'解'));
    const QImage image = pageImage(LayoutPlotPage(in));
    // Right of the frames' side (x 4500, 5 units wide) the paper stays white.
    QVERIFY2(
        inkIn(image, QRect(QPoint(903, 0), QPoint(1199, 1599))).isEmpty(),
        qPrintable(QStringLiteral("ink at x %1")
                       .arg(inkIn(image, QRect(QPoint(903, 0), QPoint(1199, 1599))).left() * 5)));
    if (chart == 1040 || chart == 1050) {
        // A text of the left column ends before the right column's captions and texts.
        const QRect leftColumn = inkIn(image, QRect(QPoint(255, 276), QPoint(535, 339)));
        QVERIFY2(leftColumn.right() < 535, qPrintable(QString::number(leftColumn.right() * 5)));
    }
}

void TstPlotPrint::titleSitsInsideItsFrame_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("short") << QStringLiteral("賃金プロット");
    QTest::newRow("long") << QStringLiteral(
        "昇給カーブの分析　総合職と一般職の比較（平成三十年度）");
}

// The title lies inside the inner frame of its double frame (x 900..4050, y 680..900).
void TstPlotPrint::titleSitsInsideItsFrame() {
    QFETCH(QString, title);
    PlotPageInput in;
    in.chart = 1010;
    in.title = title;
    PlotPageLayout page = LayoutPlotPage(in);
    // Clearing the boxes keeps the double frame's lines from counting as ink in the title band.
    page.boxes.clear(); // only the texts
    const QRect ink = inkIn(pageImage(page), QRect(QPoint(100, 120), QPoint(1100, 195)));
    QVERIFY(!ink.isEmpty());
    // Dots 181..809 by 137..179 are units 905..4045 by 685..895, five units inside the inner frame
    // on each side.
    QVERIFY2(QRect(QPoint(181, 137), QPoint(809, 179)).contains(ink),
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(ink.left() * 5)
                            .arg(ink.top() * 5)
                            .arg(ink.right() * 5)
                            .arg(ink.bottom() * 5)));
}

void TstPlotPrint::pictureKeepsItsProportions_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1280x701") << QSize(1280, 701);
    QTest::newRow("1000x736") << QSize(1000, 736);
    // The tall window checks that the picture also fits when its height is the larger side.
    QTest::newRow("tall 700x1000") << QSize(700, 1000);
}

// The plot on paper has the proportions of the window's picture: what is drawn keeps the ratio
// of its width to its height.
void TstPlotPrint::pictureKeepsItsProportions() {
    QFETCH(QSize, window);
    PlotChart chart;
    chart.chart = 1010;
    chart.xMin = 20;
    chart.xMax = 60;
    chart.yMin = 10;
    chart.yMax = 50;
    chart.lines[1] = {QStringLiteral("clBlack"), 1, 1};
    PlotPageInput in;
    in.chart = 1010;
    PlotPageLayout page = LayoutPlotPage(in);
    // Without texts and boxes the only ink left on the page is the plot picture.
    page.texts.clear();
    page.boxes.clear(); // only the picture
    const QImage image = pageImage(page, chart, window);
    // The searched area is units 470..4475 by 1720..4725, inside the picture rectangle of chart
    // 1010.
    const QRect ink = inkIn(image, QRect(QPoint(94, 344), QPoint(895, 945)));
    QVERIFY(!ink.isEmpty());
    // The same chart drawn at the window's size gives the on-screen ratio of ink width to ink
    // height.
    const QImage picture = PlotPicture(chart, window);
    const QRect drawn = inkIn(picture, picture.rect());
    const double onScreen = double(drawn.width()) / drawn.height();
    const double onPaper = double(ink.width()) / ink.height();
    QVERIFY2(std::abs(onPaper / onScreen - 1) < 0.03,
             qPrintable(QStringLiteral("%1 on paper, %2 on screen").arg(onPaper).arg(onScreen)));
    // As large as the picture's place allows, in its middle.
    const QRect place(QPoint(94, 344), QPoint(896, 946));
    // The place is the picture rectangle in dots (4480/5 = 896, 4730/5 = 946). A picture fitted
    // with its ratio kept fills more than 70% of at least one side.
    QVERIFY(ink.width() > place.width() * 0.7 || ink.height() > place.height() * 0.7);
}

void TstPlotPrint::pictureFileSequence() {
    // The sequence runs 1..11 and wraps: 10 becomes 11, and 11 becomes 1.
    QCOMPARE(NextPlotPrintSeq(1), 2);
    QCOMPARE(NextPlotPrintSeq(10), 11);
    QCOMPARE(NextPlotPrintSeq(11), 1);
    TestProgram p;
    openSample();
    TNX1100 plot;
    showChart(plot, 1010, "賃金", QString());
    QCOMPARE(G().gPlotPrintSeq, 1);
    QVERIFY(printToPdf(plot, p.dir() + "/a.pdf"));
    QVERIFY(printToPdf(plot, p.dir() + "/b.pdf"));
    const QString data = p.dir() + "/DATA/";
    // Each successful print writes DATA/RUV3O<sequence>.bmp with the current number and then
    // advances it, so two prints leave files 1 and 2 and a sequence of 3.
    QVERIFY(QFile::exists(data + "RUV3O1.bmp"));
    QVERIFY(QFile::exists(data + "RUV3O2.bmp"));
    QCOMPARE(G().gPlotPrintSeq, 3);
    // The picture is the framed area less one pixel all round.
    QCOMPARE(QImage(data + "RUV3O1.bmp").size(), PlotPictureArea(plot.chartSize()).size());
    // For a 1000 by 736 window the area runs x 74..990 and y 1..699, which is 917 by 699 pixels.
    QCOMPARE(PlotPictureArea(QSize(1000, 736)), QRect(QPoint(74, 1), QPoint(990, 699)));
    // The eleventh file is followed by the first again.
    G().gPlotPrintSeq = 11;
    // With the sequence at 11 the print writes file 11 and the sequence wraps to 1.
    QVERIFY(printToPdf(plot, p.dir() + "/c.pdf"));
    QVERIFY(QFile::exists(data + "RUV3O11.bmp"));
    QCOMPARE(G().gPlotPrintSeq, 1);
    QVERIFY(shown(p.messages).isEmpty());
}

void TstPlotPrint::pdfOfEachChart_data() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("1010") << 1010 << QStringList{"Ｘ平均値", "Ｙ平均値"};
    QTest::newRow("1020") << 1020 << QStringList{"データ数", "平均昇給"};
    QTest::newRow("1030") << 1030 << QStringList{"比較資料", "対象地域："};
    QTest::newRow("1040") << 1040 << QStringList{"比較資料", "事業所数："};
    QTest::newRow("1050") << 1050 << QStringList{"曲線番号", "(1)", "総合職"};
}

void TstPlotPrint::pdfOfEachChart() {
    QFETCH(int, chart);
    QFETCH(QStringList, texts);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestProgram p;
    openSample();
    // The design row uses X item 0 and Y item 2, the same items showChart sets, and is marked for
    // display. Chart 1050 draws it, prints its commentary, its legend and its number (1).
    exec(DM().ACN2,
         "INSERT INTO DSPDRAW (KCO, NENDO, SDCO, X, Y, FCHKS, SNENREI1, SKIN1, SNENREI2, "
         "SKIN2, KAISETSU, HANREI, SETSUMEI, SCOLOR, SSYURUI, SHABA) VALUES (1, 2018, 1, 0, "
         "2, 1, 22, 200000, 50, 400000, '設計の解説', '総合職', '大卒の標準', 'clRed', 1, 2)");
    TNX1100 plot;
    // Putting the chart code in the title gives each row's page a title no other row has.
    const QString title = QStringLiteral("印刷の見出し%1").arg(chart);
    showChart(plot, chart, title, QStringLiteral("解説の本文です"));
    const QString pdf = p.dir() + "/plot.pdf";
    QVERIFY(printToPdf(plot, pdf));
    const QString text = pdfText(pdf);
    QStringList expected{title,      "株式会社ロメルタ", "年度",     "様",
                         "年齢勤続", "ＸＹ座標",         "等級選択", "【解説】"};
    // Chart 1050 prints the commentary of design 1 rather than the chart's own commentary.
    expected << (chart == 1050 ? QStringLiteral("設計の解説") : QStringLiteral("解説の本文です"));
    expected << texts;
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + "\n" + text.left(1500)));
    // pdftotext ends each page with a form feed, so one form feed means one page.
    QCOMPARE(text.count(QChar(u'\f')), 1); // one page
    // The plot's legend gives each shown group's number of employees: four of each of the
    // first two groups, none of the others.
    if (chart != 1050)
        for (int k = 1; k <= 6; ++k) {
            // The legend text is escaped because it is matched as written. It must be followed by
            // optional spaces and the group's count in parentheses: 4 for groups 1 and 2, 0 for
            // groups 3..6.
            const QRegularExpression caption(QRegularExpression::escape(G().gMarks[k].Hanrei) +
                                             QStringLiteral("\\s*\\(%1\\)").arg(k <= 2 ? 4 : 0));
            QVERIFY2(text.contains(caption), qPrintable(caption.pattern() + "\n" + text));
        }
}

void TstPlotPrint::cancelledAndFailedPrints() {
    TestProgram p;
    openSample();
    TNX1100 plot;
    showChart(plot, 1010, "賃金", QString());
    // The print dialog cancelled: nothing printed, no picture file, the sequence stays.
    p.messages.answer(false);
    click(plot, "btnPrint");
    QCOMPARE(p.messages.entries.size(), 1);
    QVERIFY(p.messages.entries[0].kind == MessageRecorder::Kind::Printer);
    QVERIFY(!QFile::exists(p.dir() + "/DATA/RUV3O1.bmp"));
    QCOMPARE(G().gPlotPrintSeq, 1);
    // A printer that cannot start: a message, the sequence stays, the cursor is back.
    p.messages.clear();
    // No file can be created in a missing folder, so printTo fails.
    QVERIFY(!printToPdf(plot, p.dir() + "/no such folder/x.pdf"));
    QCOMPARE(shown(p.messages), QStringList{"印刷できませんでした。"});
    QCOMPARE(G().gPlotPrintSeq, 1);
    // An empty override-cursor stack shows that the wait cursor was taken back after the failure.
    QVERIFY(!QApplication::overrideCursor());
}

// Without a printer, printing says so and offers the page as a PDF file.
void TstPlotPrint::withoutAPrinterOffersAPdf() {
    TestProgram p;
    openSample();
    // The recorder reports no printers, which leads printing to ask about saving a PDF file.
    p.messages.printers = false;
    TNX1100 plot;
    showChart(plot, 1010, "賃金", QString());
    const QString ask = QStringLiteral("プリンタが見つかりません。\r\nPDFファイルに保存しますか？");
    p.messages.answer(true);
    // The path is given without an extension; the PDF file is expected at that path with ".pdf"
    // added.
    p.messages.answerFile(p.dir() + "/plot");
    click(plot, "btnPrint");
    QCOMPARE(shown(p.messages), QStringList{ask});
    // More than 1000 bytes separates a rendered page from an empty file.
    QVERIFY(QFile(p.dir() + "/plot.pdf").size() > 1000);
    QCOMPARE(pdfText(p.dir() + "/plot.pdf").count(QChar(u'\f')), 1);
}

void TstPlotPrint::copyAndSaveImage() {
    TestProgram p;
    openSample();
    TNX1100 plot;
    showChart(plot, 1010, "賃金", QString());
    // The clipboard gets the chart's title above the framed area stretched to the window's
    // size less 4.
    QAction *copy = plot.findChild<QMenu *>("PopupMenu2")->findChild<QAction *>("mnCopy");
    copy->trigger();
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    // A 1000 by 736 window less 4 gives 996 by 732, and the title band of kCopyTitleHeight rows
    // sits above it.
    QCOMPARE(copied.size(), QSize(996, 732 + kCopyTitleHeight));
    // The picture area shrunk by one more pixel per side is stretched to 996 by 732, ignoring its
    // ratio with smooth scaling, and must match the copy below the band pixel for pixel.
    const QRect area = PlotPictureArea(plot.chartSize()).adjusted(1, 1, -1, -1);
    QCOMPARE(
        copied.copy(0, kCopyTitleHeight, 996, 732),
        plot.image().copy(area).scaled(996, 732, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The title: a line of ink in the band's middle, as wide as the title is long.
    const QRect title = inkIn(copied, QRect(0, 0, 996, kCopyTitleHeight));
    QVERIFY(!title.isEmpty());
    // 498 is half of 996. The ink must also stay more than 2 rows clear of the band's edges and be
    // wider than 25 pixels.
    QVERIFY2(std::abs(title.center().x() - 498) < 10 && title.top() > 2 &&
                 title.bottom() < kCopyTitleHeight - 2 && title.width() > 25,
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(title.left())
                            .arg(title.top())
                            .arg(title.right())
                            .arg(title.bottom())));

    QAction *save = plot.findChild<QMenu *>("PopupMenu2")->findChild<QAction *>("mnSave");
    const QString png = p.dir() + "/plot.png";
    p.messages.answerFile(png);
    save->trigger();
    // A name ending in ".png" saves the window's picture at the chart's size.
    QCOMPARE(QImage(png).size(), plot.chartSize());
    const QString pdf = p.dir() + "/page.pdf";
    p.messages.answerFile(pdf);
    save->trigger();
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A name ending in ".pdf" saves a PDF file, checked here by its first five bytes.
    QVERIFY(file.read(5) == "%PDF-");
    // Saving is no print: no picture file, the sequence stays.
    QCOMPARE(G().gPlotPrintSeq, 1);
    QVERIFY(!QFile::exists(p.dir() + "/DATA/RUV3O1.bmp"));
    // A file in a missing folder cannot be written, so saving shows its failure message.
    p.messages.answerFile(p.dir() + "/no such folder/x.png");
    save->trigger();
    QCOMPARE(shown(p.messages), QStringList{"画像を保存できませんでした。"});
}

// QTEST_MAIN creates the application and runs every slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstPlotPrint)
#include "tst_plot_print.moc"
