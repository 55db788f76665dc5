// The point set of the analysis charts: which employees are plotted, the X and Y value and the
// label of each point, the averages, and the axis ranges around the points and the comparison
// curves.

#include "plot_chart.h"
#include "point_set.h"

#include <QTest>

namespace {

// An employee with a birth and an entry date, so plotted on every X item.
TAnalysisEmployee employee(qint64 sco, int mco, int toukyu, int age, double basicYen) {
    // Dates are yyyymmdd numbers on 1 April, and the entry date falls at half the age: age 30
    // gives birth 19880401 and entry 20030401.
    TAnalysisEmployee e;
    e.Sco = sco;
    e.Sna = QStringLiteral("社員%1").arg(sco);
    e.Mco = mco;
    e.Toukyu = toukyu;
    e.Nenrei = age;
    e.Seihi = (2018 - age) * 10000 + 401;
    e.Nyuhi = (2018 - age / 2) * 10000 + 401;
    e.Kkyu[1] = basicYen;
    e.Hyouka = QStringLiteral("A");
    e.Zonex = 3;
    // Jiseki cycles 0, 1, 2 with the employee code, so averagesAndLastJiseki can tell which
    // employee's value was kept.
    e.Jiseki = static_cast<int>(sco % 3);
    return e;
}

// Every mark group and every grade is switched on, so callers only switch single entries off.
PointSetChoices everyone(int chart = kChartWagePlot, int fx = 0, int fy = 0) {
    PointSetChoices c;
    c.chart = chart;
    c.fx = fx;
    c.fy = fy;
    c.plot.fill(1);
    c.grade.fill(1);
    return c;
}

ValueExtent extent(double xMin, double xMax, double yMin, double yMax) {
    return {xMin, xMax, yMin, yMax};
}

} // namespace

class TstPointSet : public QObject {
    Q_OBJECT
private slots:
    void onlyChosenGroupsAndGradesArePlotted();
    void nobodyChosenGivesNoPoints();
    void employeesWithoutTheDateOfTheXItemAreLeftOut_data();
    void employeesWithoutTheDateOfTheXItemAreLeftOut();
    void valuesOfTheItems_data();
    void valuesOfTheItems();
    void markLabels();
    void averagesAndLastJiseki();
    void axisRanges_data();
    void axisRanges();
    void comparisonCurvesWidenTheRanges();
};

void TstPointSet::onlyChosenGroupsAndGradesArePlotted() {
    // Only employees 1 and 6 are kept. 2 and 3 have mark groups 0 and 7, 4 has grade 0 and 5 has
    // grade 10. 7 and 8 fall in the group and the grade that are switched off below.
    const std::vector<TAnalysisEmployee> rows = {
        employee(1, 1, 1, 30, 200000), employee(2, 0, 1, 31, 200000), // no mark group
        employee(3, 7, 1, 32, 200000), employee(4, 2, 0, 33, 200000), // group 7, grade 0
        employee(5, 2, 10, 34, 200000), employee(6, 3, 9, 35, 200000),
        employee(7, 4, 2, 36, 200000), employee(8, 6, 4, 37, 200000)};
    PointSetChoices c = everyone();
    c.plot[4] = 0;  // group 4 left out
    c.grade[4] = 0; // grade 4 left out
    const PointSet set = BuildPointSet(rows, c);
    QList<qint64> codes;
    for (const TDCHART &p : set.points)
        codes << p.Sco;
    QCOMPARE(codes, QList<qint64>({1, 6}));
    // Seqno counts the kept points from 1, so employee 6 is number 2 although it is the sixth row.
    QCOMPARE(set.points[1].Seqno, 2);
    QCOMPARE(set.points[1].Mkco, 3);
    QCOMPARE(set.points[1].Sna, QStringLiteral("社員6"));
}

void TstPointSet::nobodyChosenGivesNoPoints() {
    const std::vector<TAnalysisEmployee> rows = {employee(1, 1, 1, 30, 200000)};
    PointSetChoices c = everyone();
    c.plot.fill(0);
    // Switching off every group and passing no employees both give an empty set.
    QVERIFY(BuildPointSet(rows, c).empty());
    QVERIFY(BuildPointSet({}, everyone()).empty());
}

void TstPointSet::employeesWithoutTheDateOfTheXItemAreLeftOut_data() {
    QTest::addColumn<int>("fx");
    QTest::addColumn<QList<qint64>>("codes");
    QTest::addColumn<int>("xAverage");
    QTest::addColumn<int>("axisXMin");
    // Employee 1 has no birth date, 2 no entry date, 3 neither (their age and service are
    // stored as 0); 4 has both.
    QTest::newRow("age") << 0 << QList<qint64>{2, 4} << 50 << 40;
    // Service uses Kinzoku, which is 10 times the code. Employees 1 and 4 give 10 and 40, which
    // average 25, and the axis starts at 10.
    QTest::newRow("service") << 1 << QList<qint64>{1, 4} << 25 << 10;
    QTest::newRow("experience") << 2 << QList<qint64>{1, 2, 3, 4} << 5 << 5;
    QTest::newRow("job points") << 5 << QList<qint64>{1, 2, 3, 4} << 300 << 300;
}

void TstPointSet::employeesWithoutTheDateOfTheXItemAreLeftOut() {
    QFETCH(int, fx);
    QFETCH(QList<qint64>, codes);
    QFETCH(int, xAverage);
    QFETCH(int, axisXMin);
    std::vector<TAnalysisEmployee> rows;
    for (int sco = 1; sco <= 4; ++sco) {
        // Ages run 30, 40, 50, 60 by code. On the age row the kept employees 2 and 4 average (40 +
        // 60) / 2 = 50.
        TAnalysisEmployee e = employee(sco, 1, 1, 30 + 10 * (sco - 1), 200000);
        e.Kinzoku = 10 * sco;
        e.Nensu = 5;
        e.Tensu = 300;
        rows.push_back(e);
    }
    // Each cleared date goes with a zero age or service, so these rows lack the date in every
    // field that holds it.
    rows[0].Seihi = rows[2].Seihi = 0;
    rows[0].Nenrei = rows[2].Nenrei = 0;
    rows[1].Nyuhi = rows[2].Nyuhi = 0;
    rows[1].Kinzoku = rows[2].Kinzoku = 0;
    const PointSet set = BuildPointSet(rows, everyone(kChartWagePlot, fx));
    QList<qint64> got;
    for (const TDCHART &p : set.points)
        got << p.Sco;
    QCOMPARE(got, codes);
    // Seqno is renumbered over the kept points only, so the last one equals their count.
    QCOMPARE(set.points.back().Seqno, int(codes.size()));
    QCOMPARE(set.xAverage, xAverage);
    QCOMPARE(set.axisXMin, axisXMin);
}

void TstPointSet::valuesOfTheItems_data() {
    QTest::addColumn<int>("fx");
    QTest::addColumn<int>("fy");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Age 41, service 12, experience 15, step 23, rate 87.9, job points 310; items I 180,004,
    // II 50,005, III 10,000, scheduled 260,000, bonuses 400,000 + 123,456.
    QTest::newRow("age, item I") << 0 << 0 << 41.0 << 18.0;
    // Y values are in 10,000 yen with two decimals, so 50,005 yen is 5.0005.
    QTest::newRow("service, item II") << 1 << 1 << 12.0 << 5.0; // 5.0005 rounds to 5.00
    // The basic wage is items I + II + III: 180,004 + 50,005 + 9,991 = 240,000 yen, which is 24.0.
    QTest::newRow("experience, basic") << 2 << 2 << 15.0 << 24.0;
    QTest::newRow("step, scheduled") << 3 << 3 << 23.0 << 26.0;
    // The rate 87.9 is plotted as 87. The bonus is the sum of both bonuses, 523,456 yen.
    QTest::newRow("rate cut, bonus") << 4 << 4 << 87.0 << 52.35; // 52.3456
    // Income is twelve scheduled wages plus both bonuses: 3,120,000 + 523,456 = 3,643,456 yen.
    QTest::newRow("job points, income") << 5 << 5 << 310.0 << 364.35; // 364.3456
}

void TstPointSet::valuesOfTheItems() {
    QFETCH(int, fx);
    QFETCH(int, fy);
    QFETCH(double, x);
    QFETCH(double, y);
    TAnalysisEmployee e = employee(1, 1, 1, 41, 180004);
    e.Kinzoku = 12;
    e.Nensu = 15;
    e.Gouhou = 23;
    e.Tritsu = 87.9;
    e.Tensu = 310;
    e.Kkyu[2] = 50005;
    e.Kkyu[3] = 9991;
    e.Syotei = 260000;
    e.Syouyo = 400000;
    e.Syouyo2 = 123456;
    QCOMPARE(XValueOf(e, fx), x);
    QCOMPARE(YValueOf(e, fy), y);
}

void TstPointSet::markLabels() {
    const TAnalysisEmployee e = employee(1234, 1, 1, 30, 0);
    // The label kind picks the employee code, Hyouka or Zonex, and kind 3 gives no label.
    QCOMPARE(MarkLabelOf(e, 0), QStringLiteral("1234"));
    QCOMPARE(MarkLabelOf(e, 1), QStringLiteral("A"));
    QCOMPARE(MarkLabelOf(e, 2), QStringLiteral("3"));
    QCOMPARE(MarkLabelOf(e, 3), QString());
}

void TstPointSet::averagesAndLastJiseki() {
    // Ages 30, 31, 32 and 10,000 yen 20.00, 20.15, 20.15: X average 31, Y average 20.1.
    const std::vector<TAnalysisEmployee> rows = {employee(4, 1, 1, 30, 200000),
                                                 employee(5, 1, 1, 31, 201500),
                                                 employee(6, 1, 1, 32, 201500),
                                                 employee(7, 2, 1, 99, 900000)};
    PointSetChoices c = everyone();
    c.plot[2] = 0;
    PointSet set = BuildPointSet(rows, c);
    QCOMPARE(set.xAverage, 31);
    // (20.00 + 20.15 + 20.15) / 3 = 20.1. Employee 7 is in the switched-off group 2 and adds
    // nothing.
    QCOMPARE(set.yAverage, 20.1);
    // Jiseki comes from the last plotted employee: 6 % 3 = 0. The unplotted employee 7 would give
    // 1.
    QCOMPARE(set.lastJiseki, 0); // employee 6, not the unplotted 7
    // The comparison charts centre on whole 10,000 yen.
    set = BuildPointSet(rows, [&] {
        PointSetChoices l = c;
        l.chart = kChartLivingCost;
        return l;
    }());
    // On the living-cost chart the same 20.1 average becomes the whole 20.
    QCOMPARE(set.yAverage, 20.0);
}

void TstPointSet::axisRanges_data() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<int>("fx");
    QTest::addColumn<double>("xLow");
    QTest::addColumn<double>("xHigh");
    QTest::addColumn<int>("xMin");
    QTest::addColumn<int>("xMax");
    // Lows go down to a multiple of 5 and highs go up to the next one; a high already on a
    // multiple moves one step further. So 23..58 gives 20..60, a low of 20 stays, 55 becomes 60
    // and 65 becomes 70.
    QTest::newRow("23..58") << kChartWagePlot << 0 << 23.0 << 58.0 << 20 << 60;
    QTest::newRow("20..55") << kChartWagePlot << 0 << 20.0 << 55.0 << 20 << 60;
    QTest::newRow("25..65") << kChartWagePlot << 0 << 25.0 << 65.0 << 25 << 70;
    QTest::newRow("60, 64") << kChartRaiseCurve << 0 << 60.0 << 64.0 << 60 << 65;
    // With job points the wage plot rounds the high in steps of 10, so 450 and 455 both give 460.
    // The raise curve uses steps of 5, so 450 gives 455 and 455 gives 460.
    QTest::newRow("job points, wage plot") << kChartWagePlot << 5 << 120.0 << 450.0 << 120 << 460;
    QTest::newRow("job points 455, wage plot") << kChartWagePlot << 5 << 120.0 << 455.0 << 120
                                               << 460;
    QTest::newRow("job points, raise curve") << kChartRaiseCurve << 5 << 120.0 << 450.0 << 120
                                             << 455;
    QTest::newRow("job points 455, raise curve") << kChartRaiseCurve << 5 << 120.0 << 455.0 << 120
                                                 << 460;
}

void TstPointSet::axisRanges() {
    QFETCH(int, chart);
    QFETCH(int, fx);
    QFETCH(double, xLow);
    QFETCH(double, xHigh);
    QFETCH(int, xMin);
    QFETCH(int, xMax);
    // The Y axis follows the same rule on amounts with decimals.
    const AxisRanges r = AxisRangesFor(extent(xLow, xHigh, 17.35, 34.99), chart, fx);
    QCOMPARE(r.xMin, xMin);
    QCOMPARE(r.xMax, xMax);
    QCOMPARE(r.yMin, 15);
    QCOMPARE(r.yMax, 35);
    // On Y, 14.99 drops to 10 and 35.0 rises to 40, by the same rule as on X.
    QCOMPARE(AxisRangesFor(extent(0, 0, 14.99, 35.0), chart, fx).yMin, 10);
    QCOMPARE(AxisRangesFor(extent(0, 0, 14.99, 35.0), chart, fx).yMax, 40);

    // The same through the build, from employees at both ends.
    std::vector<TAnalysisEmployee> rows = {employee(1, 1, 1, 0, 173500),
                                           employee(2, 1, 1, 0, 349900)};
    // Age and job points are both set from the ends, so one row serves fx 0 and fx 5. The wages
    // 173,500 and 349,900 yen plot as 17.35 and 34.99.
    rows[0].Nenrei = rows[0].Tensu = static_cast<int>(xLow);
    rows[1].Nenrei = rows[1].Tensu = static_cast<int>(xHigh);
    const PointSet set = BuildPointSet(rows, everyone(chart, fx));
    QCOMPARE(set.axisXMin, xMin);
    QCOMPARE(set.axisXMax, xMax);
    QCOMPARE(set.axisYMin, 15);
    QCOMPARE(set.axisYMax, 35);
}

void TstPointSet::comparisonCurvesWidenTheRanges() {
    // Employees aged 30..40 earning 25..30 (10,000 yen).
    const std::vector<TAnalysisEmployee> rows = {employee(1, 1, 1, 30, 250000),
                                                 employee(2, 1, 1, 40, 300000)};
    ComparisonRows comparison;
    // Living costs at 22 and 45 (ages 0 are no rows): standard 119.11 → 12 and 258 → 26, the
    // single rate 0.5 → 6 and 13; the comfort and minimum rates are 0 throughout: no curves.
    comparison.living = {{0, 999, 9, 9, 9, 1}, {22, 119.11, 0, 0, 0.5, 1}, {45, 258, 0, 0, 0.5, 1}};
    // The living-cost ages 22 and 45 widen the employees' X range of 30..40 to 20..50. The
    // single-rate value 6 lowers the Y axis to 5.
    PointSet set = BuildPointSet(rows, everyone(kChartLivingCost, 0, 2), comparison);
    QCOMPARE(set.axisXMin, 20);
    QCOMPARE(set.axisXMax, 50);
    QCOMPARE(set.axisYMin, 5);
    QCOMPARE(set.axisYMax, 35);
    // The averages count only the employees: ages 30 and 40 give 35, and wages 25 and 30 give
    // 27.5, which is centred on the whole 28.
    QCOMPARE(set.xAverage, 35); // the averages stay those of the employees
    QCOMPARE(set.yAverage, 28.0);

    // Model wages by service (KNENSU) and annual income (NENSYU, thousand yen): 8,000 → 800.
    TModelWageRow model;
    model.Nenrei = 60;
    model.Knensu = 38;
    model.Nensyu = 8000;
    model.Kkin = 100;
    comparison = {};
    // The model row's service of 38 raises the X axis to 40, and its income of 800 raises the Y
    // axis to 805.
    comparison.model[2] = {model};
    std::vector<TAnalysisEmployee> staff = rows;
    staff[0].Kinzoku = 5;
    staff[1].Kinzoku = 12;
    set = BuildPointSet(staff, everyone(kChartModelWage, 1, 5), comparison);
    QCOMPARE(set.axisXMin, 5);
    QCOMPARE(set.axisXMax, 40);
    QCOMPARE(set.axisYMax, 805);
    // The other charts ignore the comparison rows.
    set = BuildPointSet(staff, everyone(kChartWagePlot, 1, 5), comparison);
    // Without the model row, the wage plot keeps the employees' service range of 5..12, whose high
    // becomes 15.
    QCOMPARE(set.axisXMax, 15);
}

QTEST_APPLESS_MAIN(TstPointSet)
#include "tst_point_set.moc"
