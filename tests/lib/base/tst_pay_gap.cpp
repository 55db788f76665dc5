// The gender pay gap computed from small companies worked out by hand: the three groups with
// and without women or part-timers, headcount converted by the work type factors, the rounding
// half up at the second decimal, and the breakdowns by grade and age band.

#include "pay_gap.h"

#include <QTest>

Q_DECLARE_METATYPE(std::vector<TPayGapEmployee>)

namespace {

TPayGapEmployee man(int workType, qint64 wage, int grade = 1, int age = 40) {
    return {0, workType, grade, age, wage};
}
TPayGapEmployee woman(int workType, qint64 wage, int grade = 1, int age = 40) {
    return {1, workType, grade, age, wage};
}

// Work type 1 regular; 2 part-time counted as half a person; 3 part-time at three quarters;
// 4 regular.
TPayGapWorkTypes workTypes() {
    TPayGapWorkTypes w;
    w[2] = {kPartTimeCategory, 50};
    w[3] = {kPartTimeCategory, 75};
    return w;
}

QString texts(const TPayGapResult &r) {
    QStringList out;
    for (const TPayGapRow &row : r.groups)
        out << RatioText(row.ratioTenths());
    return out.join(QLatin1Char(' '));
}

} // namespace

class TstPayGap : public QObject {
    Q_OBJECT
private slots:
    void ratios_data();
    void ratios();
    void averagesAndHeadcounts();
    void breakdowns();
};

void TstPayGap::ratios_data() {
    using E = std::vector<TPayGapEmployee>;
    QTest::addColumn<E>("employees");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<QString>("ratios"); // 全労働者 正規雇用労働者 パート・有期労働者

    QTest::newRow("nobody") << E{} << false << "- - -";
    QTest::newRow("no women") << E{man(1, 5000000), man(2, 4000000)} << false << "- - -";
    QTest::newRow("no men") << E{woman(1, 5000000)} << false << "- - -";
    // Men average 4,000,000, the woman 3,000,000.
    QTest::newRow("no part-timers")
        << E{man(1, 5000000), man(4, 3000000), woman(1, 3000000)} << false << "75.0 75.0 -";
    // 2,890,000 / 4,000,000 = 72.25 exactly: up to 72.3 (a double gives 72.2499...).
    QTest::newRow("exactly .x5 rounds up")
        << E{man(1, 4000000), woman(1, 2890000)} << false << "72.3 72.3 -";
    // 1,141,000 / 2,000,000 = 57.05 and 1,140,999 / 2,000,000 = 57.04995.
    QTest::newRow("57.05 up") << E{man(1, 2000000), woman(1, 1141000)} << false << "57.1 57.1 -";
    QTest::newRow("57.04995 down")
        << E{man(1, 2000000), woman(1, 1140999)} << false << "57.0 57.0 -";
    // Only the second decimal decides: 72.249 stays at 72.2.
    QTest::newRow("72.249 down") << E{man(1, 1000000), woman(1, 722490)} << false << "72.2 72.2 -";
    // A work type outside 1..4 counts as regular.
    QTest::newRow("no work type") << E{man(0, 4000000), woman(7, 3000000)} << false
                                  << "75.0 75.0 -";

    // Men: regular 4,000,000; part-time 1,500,000 at 0.75. Women: regular 3,000,000;
    // part-time 1,000,000 at 0.5.
    const E mixed{man(1, 4000000), man(3, 1500000), woman(1, 3000000), woman(2, 1000000)};
    // Persons: all 2,750,000 / 2,000,000 = 72.72; part 1,000,000 / 1,500,000 = 66.67.
    QTest::newRow("persons") << mixed << false << "72.7 75.0 66.7";
    // Converted: men 5,500,000 / 1.75, women 4,000,000 / 1.5 = 84.85 -> 84.8;
    // part 1,500,000 / 0.75 = 2,000,000 and 1,000,000 / 0.5 = 2,000,000 -> 100.0.
    QTest::newRow("converted headcount") << mixed << true << "84.8 75.0 100.0";
    // A part-time group without a man shows "-"; all women: 4,000,000 / 1.5 persons.
    QTest::newRow("part-timers all women")
        << E{man(1, 4000000), woman(1, 3000000), woman(2, 1000000)} << true << "66.7 75.0 -";
}

void TstPayGap::ratios() {
    QFETCH(std::vector<TPayGapEmployee>, employees);
    QFETCH(bool, converted);
    QFETCH(QString, ratios);
    QCOMPARE(texts(ComputePayGap(employees, workTypes(), converted)), ratios);
}

void TstPayGap::averagesAndHeadcounts() {
    const std::vector<TPayGapEmployee> e{man(1, 4000000), man(3, 1500000), woman(1, 3000000),
                                         woman(2, 1000001)};
    const TPayGapResult plain = ComputePayGap(e, workTypes(), false);
    QCOMPARE(plain.groups[0].men.average(), 2750000);
    QCOMPARE(plain.groups[0].women.average(), 2000001); // 4,000,001 / 2 = 2,000,000.5 up
    QCOMPARE(HeadcountText(plain.groups[0].women, false), QStringLiteral("2"));
    const TPayGapResult conv = ComputePayGap(e, workTypes(), true);
    QCOMPARE(conv.groups[0].men.average(), 3142857); // 5,500,000 / 1.75 = 3,142,857.14
    QCOMPARE(conv.groups[2].women.average(), 2000002);
    QCOMPARE(HeadcountText(conv.groups[0].men, true), QStringLiteral("1.75"));
    QCOMPARE(HeadcountText(conv.groups[2].women, true), QStringLiteral("0.50"));
    QVERIFY(PayGapNote(true) != PayGapNote(false));
}

void TstPayGap::breakdowns() {
    std::array<QString, 10> names;
    names[3] = QStringLiteral("主任");
    const std::vector<TPayGapEmployee> e{
        man(1, 3000000, 3, 29),   woman(1, 2400000, 3, 29), // ～29: 80.0
        man(1, 4000000, 3, 30),   woman(1, 3000000, 5, 39), // 30～39: 75.0
        man(1, 5000000, 5, 49),                             // 40～49: no woman
        woman(1, 6000000, 0, 50),                           // 50～: no man
    };
    const TPayGapResult r = ComputePayGap(e, workTypes(), false, names);
    QStringList ages;
    for (const TPayGapRow &row : r.byAge)
        ages << row.label + QLatin1Char('=') + RatioText(row.ratioTenths());
    QCOMPARE(ages.join(QLatin1Char(' ')),
             QStringLiteral("～29歳=80.0 30～39歳=75.0 40～49歳=- 50歳～=-"));
    QStringList grades;
    for (const TPayGapRow &row : r.byGrade)
        grades << row.label + QLatin1Char('=') + RatioText(row.ratioTenths());
    // Grade 3: men 3,500,000, woman 2,400,000 = 68.57; grade 5: 3,000,000 / 5,000,000.
    QCOMPARE(grades.join(QLatin1Char(' ')), QStringLiteral("3 : 主任=68.6 5等級=60.0 なし=-"));
}

QTEST_MAIN(TstPayGap)
#include "tst_pay_gap.moc"
