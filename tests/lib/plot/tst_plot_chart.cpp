// The chart picture: geometry and mapping, ticks and grid, the drawn marks, centre lines and
// curves checked on rendered pixels, the hit test, and the curves built from stored rows.

#include "plot_chart.h"
#include "plot_statistics.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const QSize kSize(1000, 736); // plot area L 153, R 862, T 35, B 665

// An age / basic wage chart 20..60 by 10..50 with distinct line colours and one red group.
PlotChart ageChart() {
    PlotChart c;
    c.chart = kChartWagePlot;
    c.fx = 0;
    c.fy = 2;
    c.yItemName = QStringLiteral("基本給");
    c.xMin = 20;
    c.xMax = 60;
    c.yMin = 10;
    c.yMax = 50;
    c.xAverage = 40;
    c.yAverage = 30;
    c.lines[1] = {QStringLiteral("clBlack"), 1, 1};
    c.lines[2] = {QStringLiteral("clGray"), 1, 1};
    c.lines[3] = {QStringLiteral("clSilver"), 2, 1};
    c.lines[4] = {QStringLiteral("clLime"), 1, 1};
    for (int k = 1; k <= 6; ++k)
        c.groups[k] = {QStringLiteral("●"), QStringLiteral("clBlue"), 9, QStringLiteral("g")};
    c.groups[2] = {QStringLiteral("■"), QStringLiteral("clRed"), 12, QStringLiteral("管理職")};
    c.groupInLegend[2] = true;
    return c;
}

QImage render(const PlotChart &c, QSize size = kSize) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    RenderPlot(p, size, c);
    return image;
}

// Whether a pixel of `colour` lies within `radius` of `at`.
bool colourNear(const QImage &image, QPoint at, QColor colour, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = at + QPoint(dx, dy);
            if (image.rect().contains(q) && image.pixelColor(q) == colour) return true;
        }
    return false;
}

// Whether any pixel in the rectangle is not white.
bool inked(const QImage &image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

} // namespace

class TstPlotChart : public QObject {
    Q_OBJECT
private slots:
    void geometryAndMapping();
    void zeroMinimaStartAtTheCorner();
    void zeroRangeMapsToPixelZero();
    void ticksAndGrid_data();
    void ticksAndGrid();
    void scalesByItem();
    void marksAndCentreLinesAreDrawnWhereTheyMap();
    void groupWithoutColourDrawsNothing();
    void pointsOutsideTheRangesAreNotDrawn_data();
    void pointsOutsideTheRangesAreNotDrawn();
    void designChartWithoutPointsDrawsOnlyDesigns();
    void levelCurvesAreDashedAndNamed();
    void designLabelsStayInsideThePicture_data();
    void designLabelsStayInsideThePicture();
    void pointTextsNeverOverlap();
    void livingCostCurves();
    void modelWageCurves();
    void designPoints();
};

void TstPlotChart::geometryAndMapping() {
    const PlotChart c = ageChart();
    const PlotGeometry g = PlotGeometryFor(kSize, c);
    QCOMPARE(g.left, 153);
    QCOMPARE(g.right, 862); // trunc(991 × 0.87)
    QCOMPARE(g.top, 35);    // trunc(700 × 0.05)
    QCOMPARE(g.bottom, 665);
    // Non-zero minima leave a 30-pixel gap before each axis.
    QCOMPARE(g.originX, 183);
    QCOMPARE(g.originY, 635);
    QCOMPARE(g.xSpan, 659);
    QCOMPARE(g.ySpan, 580);
    QCOMPARE(g.map(20, 10), QPoint(183, 635));
    QCOMPARE(g.map(60, 50), QPoint(g.right - 20, g.top + 20));
    QCOMPARE(g.px(40), 513);   // 20 / 40 × 659 + 183 = 512.5, half away from zero
    QCOMPARE(g.py(30), 345);   // 635 − 20 / 40 × 580
    QCOMPARE(g.value(QPoint(513, 345)).toPoint(), QPoint(40, 30));
}

void TstPlotChart::zeroMinimaStartAtTheCorner() {
    PlotChart c = ageChart();
    c.xMin = 0;
    c.yMin = 0;
    const PlotGeometry g = PlotGeometryFor(kSize, c);
    QCOMPARE(QPoint(g.originX, g.originY), QPoint(g.left, g.bottom));
    QCOMPARE(g.xSpan, 862 - 20 - 153);
    QCOMPARE(g.ySpan, 665 - 35 - 20);
    // A single "0" under the corner, no minimum numbers beside the axes.
    const QImage image = render(c);
    QVERIFY(inked(image, QRect(g.left - 10, g.bottom + 5, 10, 14)));
    QVERIFY(!inked(image, QRect(g.left - 40, g.bottom - 37, 25, 12)));
    QVERIFY(!inked(image, QRect(g.left + 25, g.bottom + 5, 20, 14)));
}

void TstPlotChart::zeroRangeMapsToPixelZero() {
    PlotChart c = ageChart();
    c.xMax = c.xMin;
    PlotCurve curve;
    curve.points = {{20, 10}, {60, 50}};
    curve.colour = Qt::magenta;
    curve.width = 3;
    c.curves.push_back(curve);
    const PlotGeometry g = PlotGeometryFor(kSize, c);
    QCOMPARE(g.px(35), 0);
    QVERIFY(g.py(30) != 0);
    QVERIFY(PlotTicksFor(c).xTicks.empty());
    // The picture is drawn without the curves, which need both scales.
    const QImage image = render(c);
    QVERIFY(!colourNear(image, QPoint(500, 345), Qt::magenta, 200));
}

void TstPlotChart::ticksAndGrid_data() {
    QTest::addColumn<int>("fx");
    QTest::addColumn<int>("fy");
    QTest::addColumn<QList<int>>("range"); // xMin, xMax, yMin, yMax
    QTest::addColumn<QList<int>>("xTicks");
    QTest::addColumn<QList<int>>("xGrid");
    QTest::addColumn<int>("yStep");
    QTest::addColumn<int>("yTickCount");
    QTest::newRow("age 20..60") << 0 << 2 << QList<int>{20, 60, 10, 50}
                                << QList<int>{25, 30, 35, 40, 45, 50, 55}
                                << QList<int>{20, 30, 40, 50, 60} << 5 << 7;
    QTest::newRow("annual income 100..2000")
        << 0 << 5 << QList<int>{20, 60, 100, 2000} << QList<int>{25, 30, 35, 40, 45, 50, 55}
        << QList<int>{20, 30, 40, 50, 60} << 50 << 37;
    QTest::newRow("pay step -10..80")
        << 3 << 0 << QList<int>{-10, 80, 0, 70} << QList<int>{0, 10, 20, 30, 40, 50, 60, 70}
        << QList<int>{-10, 0, 10, 20, 30, 40, 50, 60, 70, 80} << 5 << 13;
    QTest::newRow("job points 10..500 grid on multiples of 20")
        << 5 << 3 << QList<int>{10, 90, 10, 200} << QList<int>{30, 50, 70}
        << QList<int>{} << 5 << 37;
}

void TstPlotChart::ticksAndGrid() {
    QFETCH(int, fx);
    QFETCH(int, fy);
    QFETCH(QList<int>, range);
    QFETCH(int, yStep);
    PlotChart c = ageChart();
    c.fx = fx;
    c.fy = fy;
    c.xMin = range[0];
    c.xMax = range[1];
    c.yMin = range[2];
    c.yMax = range[3];
    const PlotTicks t = PlotTicksFor(c);
    QTEST(QList<int>(t.xTicks.begin(), t.xTicks.end()), "xTicks");
    QTEST(QList<int>(t.xGrid.begin(), t.xGrid.end()), "xGrid");
    QTEST(int(t.yTicks.size()), "yTickCount");
    QCOMPARE(t.yTicks.front(), c.yMin + yStep);
    QCOMPARE(t.yGrid.back(), c.yMin + int(t.yGrid.size()) * yStep);
    // Each grid line is drawn in the grid colour where it maps.
    const QImage image = render(c);
    const PlotGeometry g = PlotGeometryFor(kSize, c);
    for (int v : t.xGrid)
        QVERIFY2(colourNear(image, QPoint(g.px(v), (g.top + g.bottom) / 2 + 1), QColor(192, 192, 192), 1) ||
                     v == c.xAverage,
                 qPrintable(QString::number(v)));
}

void TstPlotChart::scalesByItem() {
    QCOMPARE(AxisScaleFor(kChartWagePlot, 0, 2).yTick, 5);
    QCOMPARE(AxisScaleFor(kChartModelWage, 0, 2).yTick, 10);
    const AxisScale income = AxisScaleFor(kChartWagePlot, 4, 5);
    QCOMPARE(income.xTick, 20);
    QCOMPARE(income.yTick, 50);
    QCOMPARE(QList<int>({income.xLow, income.xHigh, income.yLow, income.yHigh}),
             QList<int>({20, 120, 100, 2000}));
    QCOMPARE(XUnit(4), QStringLiteral("％"));
    QCOMPARE(XAxisTitle(5), QStringLiteral("職務評価"));
    QCOMPARE(DefaultYItemNames()[5], QStringLiteral("年収入"));
}

void TstPlotChart::marksAndCentreLinesAreDrawnWhereTheyMap() {
    PlotChart c = ageChart();
    c.points = {{101, QStringLiteral("101"), 2, 30, 20}, {102, QStringLiteral("102"), 2, 50, 40}};
    const QImage image = render(c);
    const PlotGeometry g = PlotGeometryFor(kSize, c);
    for (const PlotPoint &p : c.points)
        QVERIFY(colourNear(image, g.map(p.x, p.y), Qt::red));
    // The centre lines where the averages map, in the centre line colour.
    QCOMPARE(image.pixelColor(g.left + 12, g.py(c.yAverage)), QColor(Qt::green));
    QCOMPARE(image.pixelColor(g.px(c.xAverage), g.top + 12), QColor(Qt::green));
    // The axes in the axis colour.
    QCOMPARE(image.pixelColor(g.left, (g.top + g.bottom) / 2 + 3), QColor(Qt::black));
    // Hit test: the mark under a pixel, nothing away from the marks.
    QCOMPARE(PointAt(c, kSize, g.map(50, 40) + QPoint(3, -2)), std::optional<int>(1));
    QCOMPARE(PointAt(c, kSize, g.map(40, 30)), std::nullopt);
}

void TstPlotChart::groupWithoutColourDrawsNothing() {
    PlotChart c = ageChart();
    c.groups[3].colour.clear();
    c.points = {{7, QStringLiteral("7"), 3, 33, 22}}; // away from the grid lines
    const QImage image = render(c);
    const PlotGeometry g = PlotGeometryFor(kSize, c);
    const QPoint at = g.map(33, 22);
    QVERIFY(!inked(image, QRect(at.x() - 6, at.y() - 26, 30, 20))); // no point text
    QVERIFY(!colourNear(image, at, Qt::blue, 4));
    QCOMPARE(PointAt(c, kSize, at), std::nullopt);
}

void TstPlotChart::pointsOutsideTheRangesAreNotDrawn_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("left of the X range") << 12.0 << 30.0;
    QTest::newRow("right of the X range") << 66.0 << 30.0;
    QTest::newRow("below the Y range") << 40.0 << 7.0;
    QTest::newRow("above the Y range") << 40.0 << 53.0;
    QTest::newRow("far beyond both") << -40.0 << 400.0;
}

// A narrowed range leaves the points outside it undrawn: no mark and no text lands on the
// axis numbers, titles or legend, and the hit test finds nothing there. Nothing red lies
// outside the plot area.
void TstPlotChart::pointsOutsideTheRangesAreNotDrawn() {
    QFETCH(double, x);
    QFETCH(double, y);
    PlotChart c = ageChart();
    c.groupInLegend[2] = false; // the legend is drawn in the group's colour
    c.points = {{101, QStringLiteral("101"), 2, 30, 20},
                {102, QStringLiteral("8900102"), 2, x, y},
                {103, QStringLiteral("8900103"), 2, 60, 50}}; // the top right corner
    const QImage image = render(c);
    const PlotGeometry g = PlotGeometryFor(kSize, c);
    QVERIFY(colourNear(image, g.map(30, 20), Qt::red));
    QCOMPARE(PointAt(c, kSize, g.map(x, y)), std::nullopt);
    const QRect plot(QPoint(g.left, g.top), QPoint(g.right, g.bottom));
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px)
            if (!plot.contains(px, py) && image.pixelColor(px, py) == QColor(Qt::red))
                QFAIL(qPrintable(QStringLiteral("red at %1, %2").arg(px).arg(py)));
    if (plot.contains(g.map(x, y))) QVERIFY(!colourNear(image, g.map(x, y), Qt::red, 4));
}

void TstPlotChart::designChartWithoutPointsDrawsOnlyDesigns() {
    PlotChart c = ageChart();
    c.chart = kChartDesign;
    c.cgraph = 0;
    c.points = {{1, QStringLiteral("1"), 2, 30, 20}};
    PlotDesign d;
    d.number = 1;
    d.points = {{25, 15}, {55, 45}};
    d.colour = QStringLiteral("clFuchsia");
    d.width = 3;
    c.designs.push_back(d);
    const QImage image = render(c);
    const PlotGeometry g = PlotGeometryFor(kSize, c);
    QVERIFY(!colourNear(image, g.map(30, 20), Qt::red, 4));
    QVERIFY(colourNear(image, g.map(40, 30), Qt::magenta, 1));
    QCOMPARE(PointAt(c, kSize, g.map(30, 20)), std::nullopt);
    c.cgraph = 1;
    QVERIFY(colourNear(render(c), g.map(30, 20), Qt::red));
}

// A level curve (+10 %) is drawn in its group's colour but dashed, while the regression curve
// runs unbroken; the legend names the level curves beside a dashed sample.
void TstPlotChart::levelCurvesAreDashedAndNamed() {
    PlotChart c = ageChart();
    c.chart = kChartRaiseCurve;
    for (int x = 22; x <= 44; x += 2)
        c.points.push_back({x, QString(), 2, double(x), 10 + 0.5 * x});
    for (PlotPoint &p : c.points)
        p.label.clear();
    for (int k = 1; k <= 6; ++k) {
        c.rows[k].Fchk = 1;
        c.rows[k].Cgraph = 1;
    }
    c.rows[2].Sjyun = {0, 10, 0, 0, 0};
    std::array<TMMARK, 7> marks;
    for (int k = 1; k <= 6; ++k)
        marks[k] = {k, QString(), QString(), QString(), 9, QStringLiteral("clRed"), 1, 1};
    c.curves = RegressionCurves(c.points, c.rows, marks, c.yMin);
    QCOMPARE(c.curves.size(), size_t(2));
    c.groups[2].colour = QStringLiteral("clBlue"); // marks apart from the curves' red
    const QImage image = render(c);
    const PlotGeometry g = PlotGeometryFor(kSize, c);
    // Columns from x 25 to 40 where each curve has red within a pixel of its course.
    const auto redColumns = [&](double factor) {
        int red = 0, columns = 0;
        for (int px = g.px(25); px <= g.px(40); ++px, ++columns) {
            const double x = g.value(QPoint(px, 0)).x();
            const int py = g.py((10 + 0.5 * x) * factor);
            if (image.pixelColor(px, py - 1) == Qt::red || image.pixelColor(px, py) == Qt::red ||
                image.pixelColor(px, py + 1) == Qt::red)
                ++red;
        }
        return double(red) / columns;
    };
    QVERIFY2(redColumns(1.0) > 0.97, qPrintable(QString::number(redColumns(1.0))));
    QVERIFY2(redColumns(1.1) < 0.8, qPrintable(QString::number(redColumns(1.1))));
    QVERIFY2(redColumns(1.1) > 0.3, qPrintable(QString::number(redColumns(1.1))));
    // The legend: group 2 first, the level curves on the next line.
    QVERIFY(inked(image, QRect(g.right + 55, g.top + 20, 40, 14)));
    QVERIFY(inked(image, QRect(g.right + 20, g.top + 26, 30, 4)));
}

void TstPlotChart::designLabelsStayInsideThePicture_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1000x736") << kSize;
    QTest::newRow("1280x701") << QSize(1280, 701);
    QTest::newRow("narrow 640x480") << QSize(640, 480);
}

// A design ending at the right end of the X axis shows its whole number "(2)" beside its last
// point, past the plot's right side; it and a long legend end inside the picture.
void TstPlotChart::designLabelsStayInsideThePicture() {
    QFETCH(QSize, size);
    PlotChart c = ageChart();
    c.chart = kChartDesign;
    c.cgraph = 0;
    PlotDesign d;
    d.number = 2;
    d.points = {{25, 15}, {60, 20}};
    d.colour = QStringLiteral("clFuchsia");
    d.legend = QStringLiteral("大卒総合職の標準昇給カーブ（設計案その二）");
    c.designs.push_back(d);
    // Drawn onto a wider picture, to see what would pass the right edge.
    QImage image(size + QSize(300, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        RenderPlot(p, size, c);
    }
    const PlotGeometry g = PlotGeometryFor(size, c);
    const QPoint last = g.map(60, 20);
    int numberRight = -1; // the rightmost magenta dot around the number's line
    for (int y = last.y() - 12; y <= last.y() + 6; ++y)
        for (int x = g.right + 1; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y);
                c.red() > 180 && c.blue() > 180 && c.green() < 140)
                numberRight = std::max(numberRight, x);
    // "(2)" begins 15 pixels left of the plot's right side and ends beyond it.
    QVERIFY2(numberRight > g.right + 1, qPrintable(QString::number(numberRight - g.right)));
    for (int y = 0; y < image.height(); ++y)
        for (int x = size.width(); x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                QFAIL(qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
}

// Of two points whose texts would overlap, only the first one's text is drawn: the other's
// mark stays and is still found under the mouse. Texts apart are both drawn.
void TstPlotChart::pointTextsNeverOverlap() {
    PlotChart c = ageChart();
    c.groups[3] = {QStringLiteral("●"), QStringLiteral("clBlue"), 9, QStringLiteral("一般職")};
    c.points = {{1, QStringLiteral("8900001"), 2, 30, 20},
                {2, QStringLiteral("8900002"), 3, 30.5, 20.2}, // its text would cover the first
                {3, QStringLiteral("8900003"), 3, 50, 40}};
    const QImage image = render(c);
    const PlotGeometry g = PlotGeometryFor(kSize, c);
    // Red and blue ink in the texts' band above a point.
    const auto inkAbove = [&](double x, double y, QColor colour) {
        const QPoint at = g.map(x, y);
        for (int py = at.y() - 24; py <= at.y() - 10; ++py)
            for (int px = at.x() - 6; px <= at.x() + 60; ++px)
                if (image.pixelColor(px, py) == colour) return true;
        return false;
    };
    QVERIFY(inkAbove(30, 20, Qt::red));
    QVERIFY(!inkAbove(30.5, 20.2, Qt::blue));
    QVERIFY(inkAbove(50, 40, Qt::blue));
    QVERIFY(colourNear(image, g.map(30.5, 20.2), Qt::blue, 3)); // the mark stays
    QCOMPARE(PointAt(c, kSize, g.map(30.5, 20.2)), std::optional<int>(1));
}

void TstPlotChart::livingCostCurves() {
    // Living cost 200 (thousand yen) at 22, 250 at 30 and a row without age; multiplier 1.
    const std::vector<TLivingCurveRow> rows = {{22, 200, 1.25, 0.8, 1, 1},
                                              {30, 250, 1.25, 0.8, 0.7, 1},
                                              {0, 999, 1, 1, 1, 1}};
    const std::vector<PlotCurve> curves = LivingCostCurves(rows, 58);
    QCOMPARE(curves.size(), size_t(4));
    // Standard in 10,000 yen; continued flat to the largest age of the points.
    QCOMPARE(curves[0].points, (std::vector<QPointF>{{22, 20}, {30, 25}, {58, 25}}));
    QCOMPARE(curves[0].legend, QStringLiteral("標準生計費"));
    QCOMPARE(curves[0].colour, QColor(128, 64, 64));
    QCOMPARE(curves[1].points[0], QPointF(22, 25)); // comfort 200 × 1.25 / 10
    QCOMPARE(curves[2].points[1], QPointF(30, 20)); // minimum 250 × 0.8 / 10
    QCOMPARE(curves[3].points[1], QPointF(30, 18)); // single 17.5 rounds half up
    QCOMPARE(curves[3].legendOffset, 155);
    // No continuation when the table reaches the points' largest age.
    QCOMPARE(LivingCostCurves(rows, 30)[0].points.size(), size_t(2));
    // A rate without figures (0 throughout) draws no curve, only its legend.
    std::vector<TLivingCurveRow> noMinimum = rows;
    for (TLivingCurveRow &r : noMinimum)
        r.Stritsu = 0;
    const std::vector<PlotCurve> withoutMinimum = LivingCostCurves(noMinimum, 58);
    QVERIFY(withoutMinimum[2].points.empty());
    QCOMPARE(withoutMinimum[2].legend, QStringLiteral("最低率"));
}

void TstPlotChart::modelWageCurves() {
    std::array<std::vector<TModelWageRow>, 4> rows;
    rows[1] = {{22, 0, 1, 2005, 2300, 5000, 32600}, {40, 18, 19, 3504, 4100, 12000, 61200}};
    rows[2] = {{22, 0, 0, 1900, 0, 0, 0}};
    const std::vector<PlotCurve> curves = ModelWageCurves(rows, 0, 2);
    QCOMPARE(curves.size(), size_t(3));
    QCOMPARE(curves[0].points, (std::vector<QPointF>{{22, 201}, {40, 350}}));
    QCOMPARE(curves[0].width, 2);
    QCOMPARE(curves[1].type, 2);
    QCOMPARE(curves[2].points.size(), size_t(0));
    QCOMPARE(ModelWageCurves(rows, 1, 5)[0].points[1], QPointF(18, 6120));
    // A model without scheduled pay figures has no curve for it.
    QVERIFY(ModelWageCurves(rows, 0, 3)[1].points.empty());
}

void TstPlotChart::designPoints() {
    TDSPDRAW row;
    row.Sdco = 2;
    row.Snenrei = {0, 22, 30, 0, 45, 0, 0};
    row.Skin = {0, 200000, 251234, 999999, 401250, 0, 0};
    row.Scolor = QStringLiteral("clRed");
    row.Hanrei = QStringLiteral("総合職");
    const PlotDesign d = DesignOf(row);
    QCOMPARE(d.points, (std::vector<QPointF>{{22, 20}, {30, 25.12}, {45, 40.13}}));
    QCOMPARE(d.legend, QStringLiteral("総合職"));
}

QTEST_MAIN(TstPlotChart)
#include "tst_plot_chart.moc"
