// The band design arithmetic: band range, zone width and zone limits from base wage and
// percentages; the refusals; the zone boundaries shown and read back.

#include "band_computation.h"

#include <QTest>

namespace {
using Limits = QList<Yen>; // lower1, upper1, ..., lower5, upper5

// Builds the band under test with only its id and zone count set, so every row starts from the
// same otherwise untouched band.
TBANDM2 bandOf(int zones) {
    TBANDM2 b;
    b.BandId = QStringLiteral("1");
    b.ZoneSu = zones;
    return b;
}

// Flattens zones 1 to 5 into lower/upper pairs, indexing ZoneKagen and ZoneJyogen from 1, so a
// whole design compares in one check. Zones past the zone count appear with whatever they hold,
// and the tests expect 0 there.
Limits limitsOf(const TBANDM2 &b) {
    Limits l;
    for (int z = 1; z <= 5; ++z)
        l << b.ZoneKagen[z] << b.ZoneJyogen[z];
    return l;
}
} // namespace

class TstBandComputation : public QObject {
    Q_OBJECT
private slots:
    void bandAndZones_data();
    void bandAndZones();
    void refusals_data();
    void refusals();
    void unchangedBandIsNoChange();
    void preview();
    void boundariesShown_data();
    void boundariesShown();
    void boundariesRead();
};

// Base, lower and upper are the texts as typed, and marume selects the rounding. Zone z runs from
// bandLower + width × (z − 1) to bandLower + width × z. In the width-rounding row, 10,000 / 3 =
// 3,333.3 becomes a width of 3,300 at marume 1, so the zones end at 103,300, 106,600 and 109,900.
void TstBandComputation::bandAndZones_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("zones");
    QTest::addColumn<int>("marume");
    QTest::addColumn<Yen>("bandLower");
    QTest::addColumn<Yen>("bandUpper");
    QTest::addColumn<Yen>("width");
    QTest::addColumn<Limits>("limits");

    // 300,000 × 0.8 = 240,000 and × 1.2 = 360,000. The range of 120,000 over 3 zones gives a width
    // of 40,000.
    QTest::newRow("300,000 ±20%, 3 zones, tens")
        << "300,000"
        << "-20"
        << "20" << 3 << 0 << Yen(240000) << Yen(360000) << Yen(40000)
        << Limits{240000, 280000, 280000, 320000, 320000, 360000, 0, 0, 0, 0};
    // Four zones split the same 120,000 into widths of 30,000. These are already whole thousands,
    // so marume 2 moves nothing and the top lands on 360,000.
    QTest::newRow("300,000 ±20%, 4 zones, thousands")
        << "300000"
        << "-20"
        << "20" << 4 << 2 << Yen(240000) << Yen(360000) << Yen(30000)
        << Limits{240000, 270000, 270000, 300000, 300000, 330000, 330000, 360000, 0, 0};
    // 250,000 × 0.85 = 212,500 and × 1.15 = 287,500. The range of 75,000 over 3 zones is 25,000,
    // and at marume 0 the odd hundreds stay.
    QTest::newRow("250,000 ±15%, 3 zones, tens")
        << "250,000"
        << "-15"
        << "15" << 3 << 0 << Yen(212500) << Yen(287500) << Yen(25000)
        << Limits{212500, 237500, 237500, 262500, 262500, 287500, 0, 0, 0, 0};
    // Half away from zero: 212,500 becomes 213,000 and 287,500 becomes 288,000.
    QTest::newRow("250,000 ±15%, 3 zones, thousands")
        << "250,000"
        << "-15"
        << "15" << 3 << 2 << Yen(213000) << Yen(288000) << Yen(25000)
        << Limits{213000, 238000, 238000, 263000, 263000, 288000, 0, 0, 0, 0};
    // Two zones of 60,000. Zones 3 and 4 must be 0, and so must the zone 5 limits that the test
    // method seeds.
    QTest::newRow("2 zones store zones 3..5 as 0")
        << "300,000"
        << "-20"
        << "20" << 2 << 0 << Yen(240000) << Yen(360000) << Yen(60000)
        << Limits{240000, 300000, 300000, 360000, 0, 0, 0, 0, 0, 0};
    // The top zone ends at lower + width × zones, which the width's rounding may move off the
    // band's upper amount.
    QTest::newRow("width rounding moves the top")
        << "100,000"
        << "0"
        << "10" << 3 << 1 << Yen(100000) << Yen(110000) << Yen(3300)
        << Limits{100000, 103300, 103300, 106600, 106600, 109900, 0, 0, 0, 0};
    // A lower percentage of 0 makes the base itself the band's lower amount. 200,000 to 300,000 in
    // five zones gives a width of 20,000.
    QTest::newRow("a lower percentage of 0 is accepted")
        << "200,000"
        << "0"
        << "50" << 5 << 0 << Yen(200000) << Yen(300000) << Yen(20000)
        << Limits{200000, 220000, 220000, 240000, 240000, 260000, 260000, 280000, 280000, 300000};
    // A band whose matrix is missing (zone count 0) is one zone over its whole range instead of
    // a division by zero.
    QTest::newRow("no matrix: one zone")
        << "300,000"
        << "-20"
        << "20" << 0 << 0 << Yen(240000) << Yen(360000) << Yen(120000)
        << Limits{240000, 360000, 0, 0, 0, 0, 0, 0, 0, 0};
}

// The texts are passed in the order lower, base, upper. Besides the amounts, the method checks
// that the percentages and the base are also stored as integers.
void TstBandComputation::bandAndZones() {
    QFETCH(QString, base);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(int, zones);
    QFETCH(int, marume);
    TBANDM2 b = bandOf(zones);
    // Stale limits of a larger zone count are replaced.
    b.ZoneKagen[5] = 1;
    b.ZoneJyogen[5] = 2;
    bool changed = false;
    // The seeded zone 5 values make the band differ from any result, so changed must come back
    // true.
    QCOMPARE(ComputeBand(b, {lower, base, upper}, marume, changed), BandError::None);
    QVERIFY(changed);
    QTEST(b.BandKagen, "bandLower");
    QTEST(b.BandJyogen, "bandUpper");
    QTEST(b.Range, "width");
    QTEST(limitsOf(b), "limits");
    // The base is stored with its thousands separators stripped, so "300,000" and "300000" give
    // the same Kijun.
    QCOMPARE(b.Kijun, QString(base).remove(',').toInt());
    QCOMPARE(b.KagenRitsu, lower.toInt());
    QCOMPARE(b.JyogenRitsu, upper.toInt());
}

// Each row names the error code and the exact message text that BandErrorText must return for it.
void TstBandComputation::refusals_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<BandError>("error");
    QTest::addColumn<QString>("message");

    // Every message begins with a space, and the comparison is exact.
    const QString lowerMsg = QStringLiteral(" 下限%の入力エラーです。");
    const QString upperMsg = QStringLiteral(" 上限%の入力エラーです。");
    const QString baseMsg = QStringLiteral(" 基準賃金の入力エラーです。");
    // An empty base is refused the same way as 0 and negative amounts.
    QTest::newRow("base 0") << "0" << "-20" << "20" << BandError::BaseWage << baseMsg;
    QTest::newRow("base empty") << "" << "-20" << "20" << BandError::BaseWage << baseMsg;
    QTest::newRow("base negative") << "-5" << "-20" << "20" << BandError::BaseWage << baseMsg;
    QTest::newRow("lower abc") << "300,000" << "abc" << "20" << BandError::LowerPercent << lowerMsg;
    QTest::newRow("lower empty") << "300,000" << "" << "20" << BandError::LowerPercent << lowerMsg;
    // −999 is a valid number and is still refused, so the refusal is not only about parsing.
    QTest::newRow("lower -999") << "300,000" << "-999" << "20" << BandError::LowerPercent
                                << lowerMsg;
    // Unlike the base, a percentage containing a thousands separator is refused.
    QTest::newRow("upper with comma")
        << "300,000" << "-20" << "1,000" << BandError::UpperPercent << upperMsg;
    // Amounts beyond the stored integers are refused, not cut off.
    QTest::newRow("upper amount too large")
        << "99999999" << "-20" << "9999999" << BandError::UpperPercent << upperMsg;
    // 99,999,999 × (1 − 99,999.99) is about −10^13. The lower percentage is blamed, not the base.
    QTest::newRow("lower amount too small")
        << "99999999" << "-9999999" << "20" << BandError::LowerPercent << lowerMsg;
}

// The rounding selector is 0 throughout, because these refusals concern the input texts.
void TstBandComputation::refusals() {
    QFETCH(QString, base);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    TBANDM2 b = bandOf(3);
    // A sentinel that no computation from these inputs would produce.
    b.ZoneKagen[1] = 111;
    bool changed = false;
    const BandError error = ComputeBand(b, {lower, base, upper}, 0, changed);
    QTEST(error, "error");
    QTEST(BandErrorText(error), "message");
    QCOMPARE(b.ZoneKagen[1], 111); // no zone is touched by a refused band
}

// A band computed once and then fed inputs that give the same stored numbers must report no
// change.
void TstBandComputation::unchangedBandIsNoChange() {
    TBANDM2 b = bandOf(3);
    bool changed = false;
    ComputeBand(b, {"-20", "300,000", "20"}, 0, changed);
    // changed is reset because only the later calls are checked.
    changed = false;
    // The same numbers without the separator count as unchanged, so the comparison is on the
    // stored values, not the texts.
    QCOMPARE(ComputeBand(b, {"-20", "300000", "20"}, 0, changed), BandError::None);
    QVERIFY(!changed);
    // 240,000, 360,000 and 40,000 are already whole thousands, so marume 2 gives the same band.
    QCOMPARE(ComputeBand(b, {"-20", "300000", "20"}, 2, changed), BandError::None);
    QVERIFY(!changed); // thousands change nothing here either
    // 300,000 × 1.21 = 363,000 alters the upper amount, so changed is set.
    QCOMPARE(ComputeBand(b, {"-20", "300000", "21"}, 0, changed), BandError::None);
    QVERIFY(changed);
}

// PreviewBand writes Kijun, Spread, BandKagen and BandJyogen into the band and returns lower,
// upper, spread and width, but it leaves Range alone. The spread is upper / lower to one decimal:
// 360,000 / 240,000 = 1.5. The width is upper − lower as a double.
void TstBandComputation::preview() {
    TBANDM2 b = bandOf(3);
    BandPreview p = PreviewBand(b, {"-20", "300,000", "20"});
    QCOMPARE(p.lower, 240000);
    QCOMPARE(p.upper, 360000);
    QCOMPARE(p.spread, 1.5);
    QCOMPARE(p.width, 120000.0);
    QCOMPARE(b.Kijun, 300000);
    QCOMPARE(b.Spread, 1.5);
    QCOMPARE(b.BandKagen, 240000);
    QCOMPARE(b.Range, 0); // the zone width comes from the band computation
    // Truncated, not rounded: 123,457 × 0.85 = 104,938.45.
    p = PreviewBand(b, {"-15", "123,457", "15"});
    QCOMPARE(p.lower, 104938);
    // 123,457 × 1.15 = 141,975.55 is likewise truncated.
    QCOMPARE(p.upper, 141975);
    QCOMPARE(p.spread, 1.4); // 1.3529... to one decimal
    // Texts that are no number read as 0; a lower amount below 1 gives spread 0.
    p = PreviewBand(b, {"abc", "300,000", "1,000"});
    QCOMPARE(b.KagenRitsu, 0);
    QCOMPARE(b.JyogenRitsu, 0);
    // With both percentages 0, lower and upper are both 300,000, so the spread is 300,000 /
    // 300,000 = 1.0.
    QCOMPARE(p.spread, 1.0);
    p = PreviewBand(b, {"-100", "300,000", "20"});
    // 300,000 × (1 − 1) = 0 gives a lower amount of 0, and the spread is 0 instead of a division
    // by zero.
    QCOMPARE(p.spread, 0.0);
    // An amount beyond 32 bits is kept whole: 99,999,999 × 22 = 2,199,999,978.
    p = PreviewBand(b, {"0", "99,999,999", "2100"});
    QCOMPARE(p.upper, Yen(2199999978));
    QCOMPARE(b.BandJyogen, Yen(2199999978));
    // 2,199,999,978 / 99,999,999 = 22.
    QCOMPARE(p.spread, 22.0);
}

// The six boundaries are each zone's lower limit, then the top of the last zone. For n zones the
// first n + 1 are filled and enabled, and the rest show 0 and are disabled. A zone count of 0 is
// shown as one zone.
void TstBandComputation::boundariesShown_data() {
    QTest::addColumn<int>("zones");
    QTest::addColumn<QList<Yen>>("values");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::newRow("2 zones") << 2 << QList<Yen>{1, 2, 3, 0, 0, 0}
                             << QList<bool>{true, true, true, false, false, false};
    QTest::newRow("3 zones") << 3 << QList<Yen>{1, 2, 3, 4, 0, 0}
                             << QList<bool>{true, true, true, true, false, false};
    QTest::newRow("5 zones") << 5 << QList<Yen>{1, 2, 3, 4, 5, 6}
                             << QList<bool>{true, true, true, true, true, true};
    QTest::newRow("no matrix") << 0 << QList<Yen>{1, 2, 0, 0, 0, 0}
                               << QList<bool>{true, true, false, false, false, false};
}

// Consecutive limits make each boundary's value equal its index. The shown value and enabled
// arrays are read from index 1.
void TstBandComputation::boundariesShown() {
    QFETCH(int, zones);
    TBANDM2 b = bandOf(zones);
    // Zone z runs from z to z + 1 (in units of 100,000).
    for (int z = 1; z <= qMax(zones, 1); ++z) {
        b.ZoneKagen[z] = z;
        b.ZoneJyogen[z] = z + 1;
    }
    const ZoneBoundaries shown = BoundariesOf(b);
    QList<Yen> values;
    QList<bool> enabled;
    for (int k = 1; k <= 6; ++k) {
        values << shown.value[k];
        enabled << shown.enabled[k];
    }
    QTEST(values, "values");
    QTEST(enabled, "enabled");
}

void TstBandComputation::boundariesRead() {
    TBANDM2 b = bandOf(3);
    bool changed = false;
    // Slots 1 to 6 hold the boundary texts, and slot 0 is unused. A band with three zones reads
    // slots 1 to 4.
    std::array<std::optional<QString>, 7> texts{};
    texts[1] = "240,000";
    texts[2] = "280000";
    texts[3] = "";
    texts[4] = "360,000";
    // An empty third boundary fails. The return value is that boundary's index, and the valid
    // boundaries 1 and 2 are not stored either.
    QCOMPARE(ReadZoneBoundaries(b, texts, changed), 3);
    QCOMPARE(BoundaryErrorText(3), QStringLiteral(" ゾーンⅢの入力エラーです。"));
    QVERIFY(!changed);
    QCOMPARE(b.ZoneKagen[1], 0);

    // Boundaries need not ascend; disabled ones count as 0.
    texts[3] = "250,000";
    // 240,000, 280,000, 250,000 and 360,000 become three zones. Each zone's upper limit is the
    // next boundary, and the slots for zones 4 and 5 stay 0.
    QCOMPARE(ReadZoneBoundaries(b, texts, changed), 0);
    QVERIFY(changed);
    QCOMPARE(limitsOf(b), (Limits{240000, 280000, 280000, 250000, 250000, 360000, 0, 0, 0, 0}));
    changed = false;
    // The same texts again set nothing, so changed reports a difference from the stored limits,
    // not that a read took place.
    QCOMPARE(ReadZoneBoundaries(b, texts, changed), 0);
    QVERIFY(!changed);

    // BoundaryErrorText takes the same index, 1 to 6, that ReadZoneBoundaries returns on failure.
    const QStringList messages = {" 下限賃金の入力エラーです。", " ゾーンⅡの入力エラーです。",
                                  " ゾーンⅢの入力エラーです。", " ゾーンⅣの入力エラーです。",
                                  " ゾーンⅤの入力エラーです。", " 上限額の入力エラーです。"};
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(BoundaryErrorText(k), messages[k - 1]);

    // A band with five zones reads all six boundaries, the last one the top of zone 5.
    TBANDM2 five = bandOf(5);
    for (int k = 1; k <= 6; ++k)
        texts[k] = QString::number(100 * k);
    // Texts 100 to 600. Each inner boundary is both a zone's upper limit and the next zone's lower
    // limit, and boundary 6 becomes ZoneJyogen[5].
    QCOMPARE(ReadZoneBoundaries(five, texts, changed), 0);
    QCOMPARE(limitsOf(five), (Limits{100, 200, 200, 300, 300, 400, 400, 500, 500, 600}));
}

QTEST_MAIN(TstBandComputation)
#include "tst_band_computation.moc"
