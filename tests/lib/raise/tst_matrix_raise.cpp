// The matrix raise of one employee over in-memory band and matrix tables.

#include "matrix_raise.h"
#include "state.h"

#include <QTest>

namespace {
// Builds one band entry with its ids as text. The pairs become zones numbered from 1, each with
// lower limit ZoneKagen[k] and upper limit ZoneJyogen[k].
TBANDM bandEntry(int band, int evaluation, std::initializer_list<std::pair<int, int>> zones) {
    TBANDM e;
    e.BandId = QString::number(band);
    e.YHyouka = QString::number(evaluation);
    int k = 1;
    for (auto [lower, upper] : zones) {
        e.ZoneKagen[k] = lower;
        e.ZoneJyogen[k] = upper;
        ++k;
    }
    // After the loop k is one past the last zone, so ZoneSu is the number of pairs. For example,
    // three pairs leave k at 4 and ZoneSu at 3.
    e.ZoneSu = k - 1;
    return e;
}

// Builds a matrix group for a band that holds a single cell for one evaluation. Its rates go to
// Up[1], Up[2], … in zone order. Here BandId is numeric, whereas the band entry stores it as text.
TMATHYOUKA matrixGroup(int band, int evaluation, std::initializer_list<double> rates) {
    TMATHYOUKA g;
    g.BandId = band;
    TMATRIX cell;
    cell.YHyouka = evaluation;
    int k = 1;
    for (double r : rates)
        cell.Up[k++] = r;
    g.Cells.push_back(cell);
    return g;
}

// Band 1: three zones 240,000-280,000-320,000-360,000, evaluation 1 at 5 / 3 / 1 %.
// Band 2: five zones of 40,000 from 240,000 to 440,000, evaluation 1 at 5 / 4 / 3 / 2 / 1 %.
// Band 3: one wide zone 200,000-500,000 at 2.5 % for the rounding cases.
// Band 4 has an entry for evaluation 1 only; its matrix also rates evaluation 2.
void fixture(TBANDTBL &bands, TMATTBL &matrices, int marume) {
    // Assigning {} empties each table before it is filled. The fixture therefore yields the same
    // tables whatever they held before, including the global tables reached through G().
    bands = {};
    bands.Marume = marume;
    // Band 4 has an entry for evaluation 1 only.
    bands.Bands = {bandEntry(1, 1, {{240000, 280000}, {280000, 320000}, {320000, 360000}}),
                   bandEntry(2, 1,
                             {{240000, 280000},
                              {280000, 320000},
                              {320000, 360000},
                              {360000, 400000},
                              {400000, 440000}}),
                   bandEntry(3, 1, {{200000, 500000}}),
                   bandEntry(4, 1, {{200000, 300000}, {300000, 400000}})};
    matrices = {};
    // The group for band 4 rates only evaluation 2. This gives the "evaluation without matrix
    // cell" row.
    matrices.Rows = {matrixGroup(1, 1, {5, 3, 1}), matrixGroup(2, 1, {5, 4, 3, 2, 1}),
                     matrixGroup(3, 1, {2.5}), matrixGroup(4, 2, {9, 9})};
}
} // namespace

class TstMatrixRaise : public QObject {
    Q_OBJECT
private slots:
    void raise_data();
    void raise();
    void firstEntriesCount();
    void projectStateOverloadUsesTheLoadedTables();
};

// marume, band, evaluation and pay are the inputs. zone is the zone of the old pay, rate is its
// raise, and newPay and newZone are the result after the raise.
void TstMatrixRaise::raise_data() {
    QTest::addColumn<int>("marume");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("evaluation");
    QTest::addColumn<Yen>("pay");
    QTest::addColumn<int>("zone");
    QTest::addColumn<double>("rate");
    QTest::addColumn<Yen>("newPay");
    QTest::addColumn<int>("newZone");
    // 300,000 lies in zone 2 (280,000-320,000). 3 % of it is 9,000, so the new pay is 309,000,
    // still in zone 2.
    QTest::newRow("inside zone 2") << 0 << 1 << 1 << Yen(300000) << 2 << 3.0 << Yen(309000) << 2;
    // 280,000 is both the upper limit of zone 1 and the lower limit of zone 2; the expected zone
    // is 2.
    QTest::newRow("on a limit belongs to the upper zone")
        << 0 << 1 << 1 << Yen(280000) << 2 << 3.0 << Yen(288400) << 2;
    // 318,000 × 1.03 = 327,540, which lies in zone 3 (320,000-360,000). zone stays at the old
    // pay's zone 2.
    QTest::newRow("raise crosses into zone 3")
        << 0 << 1 << 1 << Yen(318000) << 2 << 3.0 << Yen(327540) << 3;
    QTest::newRow("zone 3") << 0 << 1 << 1 << Yen(355000) << 3 << 1.0 << Yen(358550) << 3;
    // 359,000 × 1.01 = 362,590 is above the band's top, so it is cut to 360,000. In a three-zone
    // band that top lies in no zone, so newZone is 0.
    QTest::newRow("cut to the top, top is in no zone")
        << 0 << 1 << 1 << Yen(359000) << 3 << 1.0 << Yen(360000) << 0;
    QTest::newRow("top of a three-zone band")
        << 0 << 1 << 1 << Yen(360000) << 0 << 0.0 << Yen(360000) << 0;
    // 230,000 is below the band's lowest limit of 240,000, so there is no zone, no rate and no
    // change.
    QTest::newRow("below the band") << 0 << 1 << 1 << Yen(230000) << 0 << 0.0 << Yen(230000) << 0;
    // Band 1 defines no zone 5, yet pay 0 is expected to match it with rate 0. The expected new
    // pay is then 240,000, in zone 1.
    QTest::newRow("pay 0 matches empty zone 5")
        << 0 << 1 << 1 << Yen(0) << 5 << 0.0 << Yen(240000) << 1;
    // In the five-zone band the top, 440,000, belongs to zone 5. 440,000 × 1.01 = 444,400 is cut
    // back to 440,000, which the expected newZone of 0 places in no zone.
    QTest::newRow("five zones: top included in zone 5")
        << 0 << 2 << 1 << Yen(440000) << 5 << 1.0 << Yen(440000) << 0;
    // 399,999 × 1.02 = 407,998.98 rounds to the nearest ten, 408,000, which lies in zone 5
    // (400,000-440,000).
    QTest::newRow("five zones: zone 4")
        << 0 << 2 << 1 << Yen(399999) << 4 << 2.0 << Yen(408000) << 5;
    // 301,234 × 1.025 = 308,764.85. Marume 0, 1 and 2 round it to the nearest ten (308,760),
    // hundred (308,800) and thousand (309,000).
    QTest::newRow("round to tens") << 0 << 3 << 1 << Yen(301234) << 1 << 2.5 << Yen(308760) << 1;
    QTest::newRow("round to hundreds")
        << 1 << 3 << 1 << Yen(301234) << 1 << 2.5 << Yen(308800) << 1;
    QTest::newRow("round to thousands")
        << 2 << 3 << 1 << Yen(301234) << 1 << 2.5 << Yen(309000) << 1;
    QTest::newRow("evaluation without band entry")
        << 0 << 1 << 2 << Yen(300000) << 0 << 0.0 << Yen(300000) << 0;
    QTest::newRow("unknown band") << 0 << 9 << 1 << Yen(300000) << 0 << 0.0 << Yen(300000) << 0;
    // Band 4 places 250,000 in zone 1, but its matrix has no cell for evaluation 1. The rate is
    // therefore 0 and the pay stays in zone 1.
    QTest::newRow("evaluation without matrix cell")
        << 0 << 4 << 1 << Yen(250000) << 1 << 0.0 << Yen(250000) << 1;
}

void TstMatrixRaise::raise() {
    QFETCH(int, marume);
    QFETCH(int, band);
    QFETCH(int, evaluation);
    QFETCH(Yen, pay);
    TBANDTBL bands;
    TMATTBL matrices;
    fixture(bands, matrices, marume);
    // A single raise scans the tables; a report's many raises look them up in the index.
    const MatrixRaiseTable table(bands, matrices);
    // The scanning function and the indexed table must give the same result for every row.
    for (const MatrixRaise &r : {CalcMatrixRaise(bands, matrices, band, evaluation, pay),
                                 table.raise(band, evaluation, pay)}) {
        QTEST(r.zone, "zone");
        QTEST(r.rate, "rate");
        QTEST(r.newPay, "newPay");
        QTEST(r.newZone, "newZone");
    }
}

void TstMatrixRaise::firstEntriesCount() {
    // Band 1 listed twice (the second with other zones), its matrix group twice and the
    // evaluation twice in the first group: the first of each is used, by both lookups.
    TBANDTBL bands;
    TMATTBL matrices;
    fixture(bands, matrices, 0);
    // If this second band 1 entry were used, 300,000 would fall in its single zone 1 instead of
    // zone 2.
    bands.Bands.push_back(bandEntry(1, 1, {{0, 1000000}}));
    TMATHYOUKA first = matrices.Rows[0];
    first.Cells.push_back(first.Cells[0]);
    // Index 0 of Up is left at 0, and zones 1 to 5 get 50 %. Used, this duplicate cell would raise
    // 300,000 to 450,000.
    first.Cells.back().Up = {0, 50, 50, 50, 50, 50};
    matrices.Rows[0] = first;
    // A second group for band 1 at 40 %. Used, it would give 420,000 instead of 309,000.
    matrices.Rows.push_back(matrixGroup(1, 1, {40, 40, 40}));
    const MatrixRaiseTable table(bands, matrices);
    for (const MatrixRaise &r :
         {CalcMatrixRaise(bands, matrices, 1, 1, 300000), table.raise(1, 1, 300000)}) {
        QCOMPARE(r.zone, 2);
        QCOMPARE(r.rate, 3.0);
        QCOMPARE(r.newPay, 309000);
    }
}

// This overload reads G().gBandTbl and G().gMatTbl. It returns the zone of the old pay and writes
// rate, newPay and newZone.
void TstMatrixRaise::projectStateOverloadUsesTheLoadedTables() {
    ResetState();
    fixture(G().gBandTbl, G().gMatTbl, 0);
    // The outputs start at -1 so that the comparisons show each one was written.
    double rate = -1;
    Yen newPay = -1;
    int newZone = -1;
    QCOMPARE(CalcMatrixRaise(1, 1, 318000, rate, newPay, newZone), 2);
    QCOMPARE(rate, 3.0);
    QCOMPARE(newPay, 327540);
    QCOMPARE(newZone, 3);
    // Non-numeric ids in the table read as 0 and never match a real band.
    G().gBandTbl.Bands[0].BandId = QStringLiteral("x");
    // The outputs are still written when nothing matches: newPay falls back to the old pay.
    QCOMPARE(CalcMatrixRaise(1, 1, 318000, rate, newPay, newZone), 0);
    QCOMPARE(newPay, 318000);
    // Resets the globals again so later tests do not see these tables.
    ResetState();
}

QTEST_MAIN(TstMatrixRaise)
#include "tst_matrix_raise.moc"
