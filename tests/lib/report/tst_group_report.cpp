// The group reports: the selection and its refusals, the values per employee, the sum and
// average lines, the page breaks of the printed reports, the CSV files, the Excel workbooks,
// and golden files of the sample company's three reports (CSV files and work file dumps).

#include "band_loaders.h"
#include "group_report.h"
#include "report_engine.h"
#include "report_render.h"
#include "state.h"
#include "tdm.h"
#include "test_program.h"
#include "utilities.h"
#include "write_faults.h"
#include "xlsx_read.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// The report date passed to every print, layout and workbook call here; headings print it as
// 2018年04月01日, which pageBreaks and pdfHoldsTheJapaneseTexts look for, and the wage workbook's
// caption names it as the date of age and service.
const QDate kReportDate(2018, 4, 1);

// Returns an empty array both for a missing file and for an empty one, so callers cannot tell them
// apart; compareGolden treats either as a missing golden file.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with a golden file, or writes it when VM_UPDATE_GOLDEN is set.
void compareGolden(const QByteArray &actual, const QString &name) {
    // GOLDEN_DIR is a string literal macro joined to "/" at compile time, so every golden file
    // lies directly in that directory.
    const QString path = QStringLiteral(GOLDEN_DIR "/") + name;
    // With the variable set, the actual bytes replace the golden file and nothing is compared, so
    // the run passes; a failing open ends only this helper, as QVERIFY and QFAIL return from the
    // function they are in while the calling test goes on with the failure recorded.
    if (qEnvironmentVariableIsSet("VM_UPDATE_GOLDEN")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    const QByteArray expected = readFile(path);
    // An empty golden file counts as missing, so a report whose expected output is empty cannot be
    // held in a golden file.
    QVERIFY2(!expected.isEmpty(), qPrintable(QStringLiteral("missing golden file ") + path));
    if (actual == expected) return;
    // Name the first line that differs.
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i] : QByteArray("<end>");
        const QByteArray y = i < e.size() ? e[i] : QByteArray("<end>");
        // The first differing line fails the comparison and ends the helper; the line number it
        // reports is one-based.
        if (x != y)
            QFAIL(qPrintable(QStringLiteral("%1 line %2:\n  actual   %3\n  expected %4")
                                 .arg(name)
                                 .arg(i + 1)
                                 .arg(QString::fromLocal8Bit(x), QString::fromLocal8Bit(y))));
    }
    QFAIL(qPrintable(name + QStringLiteral(": bytes differ")));
}

// Reads the CSV of a report kind as bytes and decodes them with DecodeCp932; a missing file gives
// an empty text, so counts and contains checks on it fail rather than crash.
QString csvText(int kind) {
    QString text;
    DecodeCp932(readFile(GroupCsvPath(kind)), text);
    return text;
}

// The table name and the SET clause go into the statement as they are, so callers write quoted
// literals themselves; only the row of company 1, year 2018 and the given SCO changes.
void setEmployee(int sco, const QString &table, const QString &set) {
    exec(DM().ACN2, QStringLiteral("UPDATE %1 SET %2 WHERE KCO = 1 AND NENDO = 2018 AND SCO = %3")
                        .arg(table, set)
                        .arg(sco));
}

// The lowest SCO of company 1 in 2018; tests that alter one employee use it to pick a row the
// sample has, and call it again to find that same row.
int firstEmployee() {
    return SqlValue(DM().ACN2, QStringLiteral("SELECT MIN(SCO) FROM MSYAIN1 WHERE KCO = 1 AND "
                                              "NENDO = 2018"))
        .toInt();
}

// Loads the three tables through their loaders; tests that write or print reports from the sample
// call it after openSample.
void loadTables() {
    LoadBandTbl();
    LoadMatTbl();
    LoadYHyoukaTbl();
}

// One synthetic employee of mark `mark` for layouts.
TReportEmployee employee(int mark, int n) {
    // Index 0 of each amount array is left 0 and the items start at index 1, as figures reads
    // FiguresOf's new items from index 1; the new item 1 is 6,000 above the current one.
    TReportEmployee e;
    e.mark = mark;
    e.sco = n;
    // The code is the number padded to four digits, 7 giving "0007".
    e.scot = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    e.sna = QStringLiteral("社員%1").arg(n);
    e.kkyu = {0, 200000, 10000, 0};
    e.teate = {0, 5000, 0, 0, 0, 0};
    e.nkkyu = {0, 206000, 10000, 0};
    e.nteate = {0, 5000, 0, 0, 0, 0};
    return e;
}

// Where the texts equal to `text` lie: "page:line" for each, the line counted from the
// first line of the table.
QStringList placesOf(const QString &workFile, const QString &text, int firstTop) {
    TWorkFileReader reader;
    if (!reader.open(workFile)) return {QStringLiteral("<no work file>")};
    QStringList places;
    TReportPage page;
    // Every page is read in turn and all its text operations with exactly that text are collected,
    // so a label printed twice yields two places.
    for (int p = 1; p <= reader.pageCount(); ++p) {
        reader.readPage(p, page);
        for (const TDrawOp &op : page.ops)
            if (op.kind == TDrawOp::Text && op.text == text)
                places << QStringLiteral("%1:%2").arg(p).arg((op.rect.top() - firstTop - 150) / 508);
    }
    return places;
}

// The texts of page `page` of a work file.
QStringList textsOfPage(const QString &workFile, int page) {
    // Returns an empty list when the file cannot be opened or the page read, so every contains
    // check against it fails.
    TWorkFileReader reader;
    TReportPage content;
    if (!reader.open(workFile) || !reader.readPage(page, content)) return {};
    QStringList texts;
    for (const TDrawOp &op : content.ops)
        if (op.kind == TDrawOp::Text) texts << op.text;
    return texts;
}

// none() is a default choice, the state of a box left untouched; item() pairs a code with its
// UTF-8 caption as the boxes list it.
TRangeChoice none() {
    return {};
}
TRangeChoice item(int code, const char *name) {
    return {code, QString::fromUtf8(name)};
}

} // namespace

// Each private slot is one test; a slot with a _data twin runs once for each row that twin adds.
class TstGroupReport : public QObject {
    Q_OBJECT
private slots:
    void selection_data();
    void selection();
    void figures_data();
    void figures();
    void raiseRate_data();
    void raiseRate();
    void sumAndAverageLines();
    void pageBreaks_data();
    void pageBreaks();
    void headingNamesGroupAndSelection_data();
    void headingNamesGroupAndSelection();
    void nothingSelectedReportsEveryEmployee();
    void employeesByMarkAndCode();
    void nothingToReport();
    void goldenFiles();
    void matrixZoneOfUnlinkedEmployee();
    void csvQuotesOnlyWhatNeedsIt();
    void csvReportsTextsTheCodePageLacks();
    void csvThatCannotBeWritten();
    void csvFailureLeavesNoPartialFile_data();
    void csvFailureLeavesNoPartialFile();
    void workbookHoldsTheCsvRowsWithGroupLines_data();
    void workbookHoldsTheCsvRowsWithGroupLines();
    void workbookFailureLeavesNoPartialFile_data();
    void workbookFailureLeavesNoPartialFile();
    void brokenTemplateEndsWithoutPreview();
    void pdfHoldsTheJapaneseTexts();
};

// --- Selection ----------------------------------------------------------------------------------

void TstGroupReport::selection_data() {
    // Each row gives the six boxes, the expected selection text, the expected refusal (empty when
    // accepted) and the six bounds in the same order as the boxes.
    QTest::addColumn<QList<TRangeChoice>>("choices"); // mark, mark, grade, grade, work, work
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QList<int>>("range");
    // The range an untouched or 指定なし box gives: -1 as the lower bound and 999 as the upper one for
    // each of the three pairs.
    const QList<int> all = {-1, 999, -1, 999, -1, 999};
    const TRangeChoice m1 = item(1, "●  営業"), m3 = item(3, "▲  技術");
    const TRangeChoice g1 = item(1, "一般"), g2 = item(2, "主任"), g3 = item(3, "係長");
    const TRangeChoice w1 = item(1, "正社員"), w2 = item(2, "パート");
    // Code 0 with its caption behaves as no choice at all: six such boxes give the same empty text
    // and full range as six untouched ones.
    const TRangeChoice notChosen = item(0, "指定なし");

    QTest::newRow("nothing chosen") << QList<TRangeChoice>{none(), none(), none(), none(),
                                                           none(), none()}
                                    << "" << "" << all;
    QTest::newRow("every box 指定なし")
        << QList<TRangeChoice>(6, notChosen) << "" << "" << all;
    // Equal low and high give one caption; different ones give "low～high", an open side leaves its
    // caption out around ～, and the parts of several pairs are joined by " ／ ".
    QTest::newRow("one mark") << QList<TRangeChoice>{m1, m1, none(), none(), none(), none()}
                              << "●  営業" << "" << QList<int>{1, 1, -1, 999, -1, 999};
    QTest::newRow("mark range") << QList<TRangeChoice>{m1, m3, none(), none(), none(), none()}
                                << "●  営業～▲  技術" << "" << QList<int>{1, 3, -1, 999, -1, 999};
    QTest::newRow("mark from") << QList<TRangeChoice>{m1, none(), none(), none(), none(), none()}
                               << "●  営業～" << "" << QList<int>{1, 999, -1, 999, -1, 999};
    QTest::newRow("mark to") << QList<TRangeChoice>{notChosen, m3, none(), none(), none(), none()}
                             << "～▲  技術" << "" << QList<int>{-1, 3, -1, 999, -1, 999};
    QTest::newRow("grade from, no upper")
        << QList<TRangeChoice>{none(), none(), g2, none(), none(), none()} << "主任～" << ""
        << QList<int>{-1, 999, 2, 999, -1, 999};
    QTest::newRow("same grade twice")
        << QList<TRangeChoice>{none(), none(), g2, g2, none(), none()} << "主任" << ""
        << QList<int>{-1, 999, 2, 2, -1, 999};
    QTest::newRow("grade to") << QList<TRangeChoice>{none(), none(), none(), g3, none(), none()}
                              << "～係長" << "" << QList<int>{-1, 999, -1, 3, -1, 999};
    QTest::newRow("mark, grades and work types")
        << QList<TRangeChoice>{m1, m1, g1, g3, w1, w2} << "●  営業 ／ 一般～係長 ／ 正社員～パート"
        << "" << QList<int>{1, 1, 1, 3, 1, 2};
    QTest::newRow("mark and a lower grade")
        << QList<TRangeChoice>{m1, m3, g2, none(), none(), none()} << "●  営業～▲  技術 ／ 主任～"
        << "" << QList<int>{1, 3, 2, 999, -1, 999};
    QTest::newRow("work type alone")
        << QList<TRangeChoice>{none(), none(), none(), none(), w2, w2} << "パート" << ""
        << QList<int>{-1, 999, -1, 999, 2, 2};
    // A reversed mark pair is refused at once: the text holds only the marks and the reversed
    // grades are never read, their bounds staying -1 and 999.
    QTest::newRow("mark 3 to 1, grades reversed too")
        << QList<TRangeChoice>{m3, m1, g3, g1, none(), none()} << "▲  技術～●  営業"
        << kMsgMarkRange << QList<int>{3, 1, -1, 999, -1, 999};
    // An open upper side reads as 999, so mark 3 to nothing is accepted as 3 to 999.
    QTest::newRow("mark 3 to none is no reversal")
        << QList<TRangeChoice>{m3, notChosen, none(), none(), none(), none()} << "▲  技術～" << ""
        << QList<int>{3, 999, -1, 999, -1, 999};
    // Grades are checked before work types: both pairs are reversed here, the grade message is
    // returned and the work types keep their full range.
    QTest::newRow("grades reversed") << QList<TRangeChoice>{none(), none(), g3, g1, w2, w1}
                                     << "係長～一般" << kMsgGradeRange
                                     << QList<int>{-1, 999, 3, 1, -1, 999};
    QTest::newRow("work types reversed")
        << QList<TRangeChoice>{none(), none(), none(), none(), w2, w1} << "パート～正社員"
        << kMsgWorkTypeRange << QList<int>{-1, 999, -1, 999, 2, 1};
}

void TstGroupReport::selection() {
    QFETCH(QList<TRangeChoice>, choices);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(QList<int>, range);
    // Builds the choices struct in the order the rows list them: mark low and high, grade low and
    // high, work type low and high.
    const TSelectionChoices c{choices[0], choices[1], choices[2],
                              choices[3], choices[4], choices[5]};
    TReportSelection s;
    // The refusal text is compared first; the selection is still compared after a refusal, as the
    // refused rows expect the text and bounds read up to that point.
    QCOMPARE(ReadReportSelection(c, s), refusal);
    QCOMPARE(s.text, text);
    const TReportRange &r = s.range;
    // The six bounds are compared as one list so that a failure shows all of them at once.
    QCOMPARE(QList<int>({r.markLow, r.markHigh, r.gradeLow, r.gradeHigh, r.workTypeLow,
                         r.workTypeHigh}),
             range);
}

// --- Values per employee ------------------------------------------------------------------------

namespace {
// Band 1, evaluation 1: zones 240,000-280,000-320,000-360,000 at 5 / 3 / 1 %, rounding to tens.
void bandFixture(TBANDTBL &bands, TMATTBL &matrices) {
    // Zone arrays use indexes 1 to 3 of six, matching ZoneSu = 3; the matrix cell for band 1 and
    // evaluation 1 gives 5, 3 and 1 as the rise of zones 1, 2 and 3.
    TBANDM e;
    e.BandId = QStringLiteral("1");
    e.YHyouka = QStringLiteral("1");
    e.ZoneKagen = {0, 240000, 280000, 320000, 0, 0};
    e.ZoneJyogen = {0, 280000, 320000, 360000, 0, 0};
    e.ZoneSu = 3;
    // Both tables are reset before they are filled, so nothing from an earlier fill survives into
    // the fixture.
    bands = {};
    bands.Marume = 0;
    bands.Bands = {e};
    TMATHYOUKA g;
    g.BandId = 1;
    TMATRIX cell;
    cell.YHyouka = 1;
    cell.Up = {0, 5, 3, 1, 0, 0};
    g.Cells = {cell};
    matrices = {};
    matrices.Rows = {g};
}
} // namespace

// jiseki and mlink choose where the new items come from, band and evaluation pick the matrix cell,
// and newItems are the expected new items 1 to 3.
void TstGroupReport::figures_data() {
    QTest::addColumn<int>("jiseki");
    QTest::addColumn<int>("mlink");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("evaluation");
    QTest::addColumn<QList<qint64>>("newItems");
    QTest::addColumn<int>("newZone");
    QTest::addColumn<QString>("symbol");
    // Current items 300,000 / 20,000 / 0; entered after the raise 305,000 / 21,000 / 0; the wage
    // table gives 250,000.
    QTest::newRow("entered amounts") << 0 << 0 << 1 << "1" << QList<qint64>{305000, 21000, 0}
                                     << 0 << "Ｓ";
    // jiseki 2 puts the wage table's 250,000 in item 2, while item 1 keeps the entered 305,000.
    QTest::newRow("wage table item 2") << 2 << 0 << 1 << "1"
                                       << QList<qint64>{305000, 250000, 0} << 0 << "Ｓ";
    // mlink 1 computes item 1 from the matrix: zone 2 and its 3 % turn the current 300,000 into
    // 309,000, with 9,000 needing no rounding.
    QTest::newRow("matrix item 1") << 0 << 1 << 1 << "1" << QList<qint64>{309000, 21000, 0} << 2
                                   << "Ｓ";
    // Both jiseki and mlink are set, and item 1 is the matrix's 309,000, not a wage table amount.
    QTest::newRow("matrix wins over the wage table")
        << 1 << 1 << 1 << "1" << QList<qint64>{309000, 21000, 0} << 2 << "Ｓ";
    // Band 7 has no entry, so item 1 keeps the current 300,000 rather than the entered 305,000,
    // and the zone is 0.
    QTest::newRow("matrix item without a band entry")
        << 0 << 1 << 7 << "1" << QList<qint64>{300000, 21000, 0} << 0 << "Ｓ";
    // Evaluation 9 has neither a cell nor a symbol: item 1 stays 300,000, the zone is 0, and the
    // symbol column shows the code as entered.
    QTest::newRow("unknown role evaluation shows its code")
        << 0 << 1 << 1 << "9" << QList<qint64>{300000, 21000, 0} << 0 << "9";
    // Without a link, band or evaluation the entered amounts stand and the symbol is empty; ""
    // converts to evaluation 0.
    QTest::newRow("no role evaluation") << 0 << 0 << 0 << "" << QList<qint64>{305000, 21000, 0}
                                        << 0 << "";
}

void TstGroupReport::figures() {
    QFETCH(int, jiseki);
    QFETCH(int, mlink);
    QFETCH(int, band);
    QFETCH(QString, evaluation);
    QFETCH(QList<qint64>, newItems);
    QFETCH(int, newZone);
    QFETCH(QString, symbol);
    TBANDTBL bands;
    TMATTBL matrices;
    bandFixture(bands, matrices);
    const MatrixRaiseTable raises(bands, matrices);
    // Only codes 1 and 2 have symbols, so code 9 in the rows above has none.
    const QHash<QString, QString> symbols =
        RoleSymbols({{QStringLiteral("1"), QStringLiteral("Ｓ")}, {QStringLiteral("2"), "Ａ"}});

    TReportEmployee e;
    e.kkyu = {0, 300000, 20000, 0};
    e.nkkyu = {0, 305000, 21000, 0};
    e.teate = {0, 1000, 2000, 0, 0, 500};
    e.nteate = {0, 1000, 2500, 0, 0, 500};
    // nkin is the wage table amount that the jiseki 2 row expects in item 2.
    e.nkin = 250000;
    e.jiseki = jiseki;
    e.mlink = mlink;
    e.newBand = band;
    e.newEvaluation = evaluation.toInt();
    e.newEvaluationText = evaluation;
    e.seihi = 19800402; // 37 on the reference date 2018-04-01 ...
    e.nyuhi = 20080401; // ... after 10 years
    // The reference date 20180401 is one day before the 1980-04-02 birthday, which is why the
    // expected age is 37 and not 38; both globals are set here so each row runs with the same
    // values.
    G().gFnk = 0;
    G().gKdate = 20180401;
    const TEmployeeFigures f = FiguresOf(e, raises, symbols);
    QCOMPARE(QList<qint64>({f.newItems[1], f.newItems[2], f.newItems[3]}), newItems);
    QCOMPARE(f.newZone, newZone);
    QCOMPARE(f.linked, mlink != 0);
    QCOMPARE(f.roleSymbol, symbol);
    QCOMPARE(f.age, 37);
    QCOMPARE(f.service, 10);
    // The current base is items 1 to 3, 300,000 + 20,000 + 0 = 320,000, and the allowances are
    // 1,000 + 2,000 + 500 = 3,500.
    QCOMPARE(f.wage.base(), 320000);
    QCOMPARE(f.wage.allowances, 3500);
    // For the matrix rows the new base is 309,000 + 21,000 + 0 = 330,000.
    QCOMPARE(f.pay.newBase, newItems[0] + newItems[1] + newItems[2]);
    // New allowances are 1,000 + 2,500 + 500 = 4,000.
    QCOMPARE(f.pay.newAllowances, 4000);
    // The raise is the new fixed pay less the current 320,000 + 3,500: for the entered amounts row
    // 326,000 + 4,000 - 323,500 = 6,500.
    QCOMPARE(f.pay.raise(), f.pay.newBase + 4000 - 323500);
}

void TstGroupReport::raiseRate_data() {
    QTest::addColumn<qint64>("raise");
    QTest::addColumn<qint64>("fixed");
    QTest::addColumn<QString>("text");
    // The rate is the raise as a percentage of fixed pay with two decimals: 9,000 of 300,000 is
    // 3.00, and 1 of 800 is 0.125, which rounds to 0.13.
    QTest::newRow("3 %") << qint64(9000) << qint64(300000) << "3.00";
    QTest::newRow("rounded half away from zero") << qint64(1) << qint64(800) << "0.13";
    QTest::newRow("a cut") << qint64(-4500) << qint64(300000) << "-1.50";
    // Fixed pay 0 gives an empty text instead of a division by zero.
    QTest::newRow("fixed pay 0 gives no rate") << qint64(250000) << qint64(0) << "";
    // Both values pass 32 bits; 3,000,000,000 of 6,000,000,000 is 50.00.
    QTest::newRow("beyond 32 bits") << qint64(3'000'000'000) << qint64(6'000'000'000) << "50.00";
}

void TstGroupReport::raiseRate() {
    QFETCH(qint64, raise);
    QFETCH(qint64, fixed);
    QFETCH(QString, text);
    QCOMPARE(RaiseRateText(raise, fixed), text);
}

void TstGroupReport::sumAndAverageLines() {
    // Two employees: averages are truncated toward zero, item by item, and what is derived from
    // them (base pay, fixed pay, differences) is computed from the averages.
    TEmployeeFigures a, b;
    // a's items total 200,002 with allowances 3 and a bonus of 1; b's items total 200,000 with
    // neither.
    a.age = 30;
    a.service = 5;
    a.wage.items = {0, 200001, 0, 1};
    a.wage.allowances = 3;
    a.wage.bonus1 = 1;
    a.pay = {200002, 3, 200000, 0};
    b.age = 41;
    b.service = 8;
    b.wage.items = {0, 200000, 0, 0};
    b.wage.allowances = 0;
    b.pay = {200000, 0, 200003, 0};
    // Ages and service average with one decimal, (30 + 41) / 2 = 35.5 and (5 + 8) / 2 = 6.5, while
    // amounts are truncated: item 1 averages (200,001 + 200,000) / 2 = 200,000.
    TFigureSums s;
    s.add(a);
    s.add(b);

    const QString label = QStringLiteral("　　　　平均");
    // The wage line: base 200,000 from the averaged items, allowances 3 / 2 = 1, fixed pay
    // 200,001, bonus 1 / 2 = 0, and the year 200,001 × 12 = 2,400,012 built from those averages.
    QCOMPARE(AverageLine(kWageReport, label, s),
             QStringList({"", label, "35.5", "6.5", "200,000", "0", "0", "200,000", "1", "200,001",
                          "0", "0", "2,400,012"}));
    // The sum line puts the count, 2, in the age column and leaves service empty; its year is
    // 400,005 × 12 + 1 = 4,800,061 with the summed bonus.
    QCOMPARE(SumLine(kWageReport, label, s),
             QStringList({"", label, "2", "", "400,001", "0", "1", "400,002", "3", "400,005", "1",
                          "0", "4,800,061"}));
    // Raise: base 200,001 → 200,001 new; allowances 1 → 0; the difference of the averages.
    QCOMPARE(AverageLine(kRaiseReport, label, s),
             QStringList({"", label, "", "", "", "", "200,001", "0", "0", "-1", "200,001",
                          "200,002", "-1", ""}));
    // The matrix sum: new base 200,000 + 200,003 = 400,003 against 400,002, a rise of 1;
    // allowances 0 against 3, a rise of -3; new fixed pay 400,003 against 400,005, a raise of -2
    // whose rate rounds to 0.00.
    QCOMPARE(SumLine(kMatrixReport, label, s),
             QStringList({"", label, "2", "", "", "400,003", "1", "0", "-3", "400,003",
                          "400,005", "-2", "0.00"}));
    // 64-bit sums: 10,000 employees of 2,000,000,000 a year's income do not overflow.
    TFigureSums big;
    // Each of these employees' year is 150,000,000 × 12 = 1,800,000,000; over 10,000 of them the
    // year's sum is 18,000,000,000,000, well past 32 bits; entry 12 of the wage line is that year
    // column.
    TEmployeeFigures rich;
    rich.wage.items = {0, 150'000'000, 0, 0};
    for (int i = 0; i < 10000; ++i)
        big.add(rich);
    QCOMPARE(SumLine(kWageReport, label, big)[12], QStringLiteral("18,000,000,000,000"));
}

// --- Printed reports ----------------------------------------------------------------------------

void TstGroupReport::pageBreaks_data() {
    // Rows give employees per mark group, the expected "page:line" places of each group's sum and
    // average lines and of the overall total and average, and the page count.
    QTest::addColumn<QList<int>>("groups"); // employees per mark group
    QTest::addColumn<QStringList>("subtotals");
    QTest::addColumn<QStringList>("averages");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("overallAverage");
    QTest::addColumn<int>("pages");
    // A group starts on a new page; its sum and average follow one empty line unless they would
    // pass line 31; the totals follow the last average, on lines 2 and 3 of a new page when it
    // lies on line 30 or 31.
    QTest::newRow("3 employees") << QList<int>{3} << QStringList{"1:4"} << QStringList{"1:5"}
                                 << "1:6" << "1:7" << 1;
    QTest::newRow("28 employees") << QList<int>{28} << QStringList{"1:29"}
                                  << QStringList{"1:30"} << "2:1" << "2:2" << 2;
    QTest::newRow("29 employees fill the page")
        << QList<int>{29} << QStringList{"1:30"} << QStringList{"1:31"} << "2:1" << "2:2" << 2;
    QTest::newRow("30 employees") << QList<int>{30} << QStringList{"2:1"} << QStringList{"2:2"}
                                  << "2:3" << "2:4" << 2;
    QTest::newRow("31 employees: sum on the next page")
        << QList<int>{31} << QStringList{"2:1"} << QStringList{"2:2"} << "2:3" << "2:4" << 2;
    QTest::newRow("32 employees fill a page")
        << QList<int>{32} << QStringList{"2:1"} << QStringList{"2:2"} << "2:3" << "2:4" << 2;
    QTest::newRow("33 employees go on") << QList<int>{33} << QStringList{"2:2"}
                                        << QStringList{"2:3"} << "2:4" << "2:5" << 2;
    // The second group starts page 2 and, with 31 employees, pushes its sum to page 3 as in the
    // 31-employee row.
    QTest::newRow("two groups") << QList<int>{2, 31} << QStringList{"1:3", "3:1"}
                                << QStringList{"1:4", "3:2"} << "3:3" << "3:4" << 3;
}

void TstGroupReport::pageBreaks() {
    QFETCH(QList<int>, groups);
    QFETCH(QStringList, subtotals);
    QFETCH(QStringList, averages);
    QFETCH(QString, total);
    QFETCH(QString, overallAverage);
    QFETCH(int, pages);
    TestProgram p(false);
    const QString reportDir = p.dir() + QStringLiteral("/Report");
    // Templates are installed under the test program's own directory, so the layout reads the
    // shipped templates.
    QVERIFY(InstallShippedTemplates(reportDir));
    std::vector<TReportEmployee> employees;
    std::vector<TEmployeeFigures> figures;
    int n = 0;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        for (int i = 0; i < groups[g]; ++i) {
            // Group g gets mark g + 1 and codes run on across groups, so every employee is
            // distinct.
            employees.push_back(employee(int(g) + 1, ++n));
            TEmployeeFigures f;
            f.pay = {210000, 5000, 216000, 5000};
            figures.push_back(f);
        }
    }
    // The same employees laid out as each report kind must break pages in the same places.
    for (int kind : {kRaiseReport, kWageReport, kMatrixReport}) {
        TReportEngine engine;
        const QString file = LayOutGroupReport(engine, kind, reportDir, employees, figures, "",
                                               {kReportDate, 20180401, "2018", "テスト", {}});
        QCOMPARE(file, ReportWorkFilePath(reportDir, kind));
        const int top = engine.reportTemplate().fields.value("SIMEI").rect.top();
        TWorkFileReader reader;
        QVERIFY(reader.open(file));
        QCOMPARE(reader.pageCount(), pages);
        const TGroupReportKind &k = GroupReportKind(kind);
        QCOMPARE(placesOf(file, k.subtotalLabel, top), subtotals);
        QCOMPARE(placesOf(file, k.averageLabel, top), averages);
        // The overall total and average labels must each appear exactly once, at the places given.
        QCOMPARE(placesOf(file, "　合計", top), QStringList{total});
        QCOMPARE(placesOf(file, "　平均", top), QStringList{overallAverage});
        // Every page carries its number in the heading.
        QCOMPARE(placesOf(file, QStringLiteral("2018年04月01日　　P. %1").arg(pages), top).size(),
                 1);
    }
}

void TstGroupReport::headingNamesGroupAndSelection_data() {
    QTest::addColumn<bool>("groupField");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("pageOne");
    QTest::addColumn<QStringList>("pageTwo");
    // Mark 1's caption must be on page one and mark 2's on page two.
    const QString first = QStringLiteral("グループ：○  一般職");
    const QString second = QStringLiteral("グループ：●  管理職");
    QTest::newRow("nothing selected")
        << true << QString() << QStringList{"全員", first} << QStringList{"全員", second};
    // With a selection, its text stands where 全員 stands without one.
    QTest::newRow("a selection") << true << QStringLiteral("○  一般職～●  管理職")
                                 << QStringList{"○  一般職～●  管理職", first}
                                 << QStringList{"○  一般職～●  管理職", second};
    // A template made before the group had a field of its own: the group follows the selection.
    QTest::newRow("older template") << false << QString() << QStringList{"全員　　" + first}
                                    << QStringList{"全員　　" + second};
}

// Every page's heading names the group it lists and the selection, "全員" for no selection.
void TstGroupReport::headingNamesGroupAndSelection() {
    QFETCH(bool, groupField);
    QFETCH(QString, selection);
    QFETCH(QStringList, pageOne);
    QFETCH(QStringList, pageTwo);
    TestProgram p(false);
    const QString reportDir = p.dir() + QStringLiteral("/Report");
    QVERIFY(InstallShippedTemplates(reportDir));
    // Two employees of different marks, so each starts its own page.
    std::vector<TReportEmployee> employees{employee(1, 1), employee(2, 2)};
    std::vector<TEmployeeFigures> figures(2);
    TReportHeading heading{kReportDate, 20180401, "2018", "テスト", {}};
    heading.groupCaptions.insert(1, QStringLiteral("グループ：○  一般職"));
    heading.groupCaptions.insert(2, QStringLiteral("グループ：●  管理職"));
    for (int kind : {kWageReport, kRaiseReport, kMatrixReport}) {
        // For the older template every "field GROUP" line is removed from the template file before
        // laying out; the expected text then has the caption appended to the selection after two
        // ideographic spaces.
        if (!groupField) {
            QFile file(ReportTemplatePath(reportDir, kind));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(file.readAll());
            file.close();
            // QString::remove with a regular expression removes every match, not only the first.
            text.remove(QRegularExpression(QStringLiteral("field GROUP [^\\n]*\\n")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
        }
        TReportEngine engine;
        // The layout is built anew for each kind, against the template as it now stands.
        const QString file =
            LayOutGroupReport(engine, kind, reportDir, employees, figures, selection, heading);
        // Each expected text must appear as one whole text on its page.
        for (const QString &t : pageOne)
            QVERIFY2(textsOfPage(file, 1).contains(t), qPrintable(t));
        for (const QString &t : pageTwo)
            QVERIFY2(textsOfPage(file, 2).contains(t), qPrintable(t));
    }
}

void TstGroupReport::nothingSelectedReportsEveryEmployee() {
    TestProgram p;
    openSample();
    loadTables();
    const int employees = SqlValue(DM().ACN2, "SELECT COUNT(*) FROM MSYAIN1 WHERE KCO = 1 AND "
                                              "NENDO = 2018")
                              .toInt();
    // More than 50 employees makes the line count below compare a real file, not a near-empty
    // sample.
    QVERIFY(employees > 50);
    // Marks, grades and work types outside the boxes' items are reported too.
    setEmployee(firstEmployee(), "MSYAIN1", "MCO = 0");
    setEmployee(firstEmployee(), "MSYAIN2", "TOUKYU = 0, SM1 = 0");
    TReportSelection all;
    // An empty choices struct is accepted with no refusal and gives the full ranges.
    QVERIFY(ReadReportSelection({}, all).isEmpty());
    p.messages.answer(true);
    const TReportNotice notice = WriteGroupReportCsv(kWageReport, all);
    QCOMPARE(notice.text, "CSVデレクトリにグループ別社員賃金レポートが出力されました。");
    // The file has the heading line plus one line per employee, each ending in CRLF, so "\r\n"
    // occurs employees + 1 times.
    QCOMPARE(csvText(kWageReport).count("\r\n"), employees + 1);

    QVERIFY(PrintGroupReport(kRaiseReport, all, kReportDate).text.isEmpty());
    // Printing leaves the work file's path in G().gPreviewFile, under the application's Report
    // directory.
    QCOMPARE(G().gPreviewFile, ReportWorkFilePath(G().gAppPath + "Report", kRaiseReport));
    const QString dump = DumpWorkFile(G().gPreviewFile);
    const QStringList codes =
        SqlColumn(DM().ACN2, "SELECT SCOT FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2018");
    // Every employee code must appear in the dump as its own text with align 0 and font 0.
    for (const QString &code : codes)
        QVERIFY2(dump.contains(QStringLiteral(" align 0 font 0 \"%1\"\n").arg(code)),
                 qPrintable(code));
}

// The employees are ordered by mark and code after reading: in the order the statement's
// ORDER BY gives, on either engine. The raise budget's reader of their pays alone reads the
// same pays, by code.
void TstGroupReport::employeesByMarkAndCode() {
    TestProgram p;
    openSample();
    QStringList read;
    for (const TReportEmployee &e : ReportEmployees({}))
        read << QString::number(e.sco);
    const QString project = QStringLiteral("SELECT SCO FROM VSYAIN WHERE KCO = 1 AND NENDO = 2018");
    // ORDER BY KCO, MCO, SCO is the expected order: by mark, then by code.
    const QStringList expected = SqlColumn(DM().ACN2, project + " ORDER BY KCO,MCO,SCO");
    QCOMPARE(read, expected);
    // The sample's codes do not follow its marks, so the order is not the file's.
    const QStringList byCode = SqlColumn(DM().ACN2, project + " ORDER BY SCO");
    // If the sample's mark order matched its code order, the comparison above could not tell the
    // two apart.
    QVERIFY(expected != byCode);

    // The pays alone: the same employees by code, each with the same pay.
    QHash<qint64, TReportEmployee> whole;
    for (const TReportEmployee &e : ReportEmployees({}))
        whole.insert(e.sco, e);
    QStringList pays;
    for (const TReportEmployee &e : ReportEmployeePays({})) {
        pays << QString::number(e.sco);
        // QHash::value gives a default employee for a missing code, so an employee found only by
        // the pays reader fails the comparison.
        const TReportEmployee &w = whole.value(e.sco);
        // Tuples compare several fields in one check; the two checks split the pay fields from the
        // link and evaluation fields.
        QCOMPARE((std::tuple{e.scot, e.sna, e.kkyu, e.nkkyu, e.teate, e.nteate, e.nkin}),
                 (std::tuple{w.scot, w.sna, w.kkyu, w.nkkyu, w.teate, w.nteate, w.nkin}));
        QCOMPARE((std::tuple{e.jiseki, e.mlink, e.newBand, e.newEvaluation, e.newEvaluationText}),
                 (std::tuple{w.jiseki, w.mlink, w.newBand, w.newEvaluation, w.newEvaluationText}));
    }
    // The pays reader returns the employees in code order rather than mark order.
    QCOMPARE(pays, byCode);
}

void TstGroupReport::nothingToReport() {
    TestProgram p;
    openSample();
    loadTables();
    // A stale path shows that an empty report clears the preview file instead of leaving the old
    // one.
    G().gPreviewFile = "stale";
    TReportSelection none;
    // Marks 7 to 9 select no sample employee, so both the print and the CSV write find nothing.
    none.range.markLow = 7;
    none.range.markHigh = 9;
    const TReportNotice printed = PrintGroupReport(kWageReport, none, kReportDate);
    QCOMPARE(printed.text, kMsgNothingToPrint);
    QVERIFY(G().gPreviewFile.isEmpty());
    const TReportNotice written = WriteGroupReportCsv(kWageReport, none);
    QCOMPARE(written.text, kMsgNothingToWrite);
    // No CSV file is created when nothing is written.
    QVERIFY(!QFile::exists(GroupCsvPath(kWageReport)));
}

void TstGroupReport::goldenFiles() {
    TestProgram p;
    openSample();
    loadTables();
    // Each kind's name prefixes its two golden files, name.csv and name_workfile.txt.
    const struct {
        int kind;
        const char *name;
    } reports[] = {{kWageReport, "wage"}, {kRaiseReport, "raise"}, {kMatrixReport, "matrix"}};
    TReportSelection all;
    for (const auto &r : reports) {
        // The CSV bytes are compared undecoded, so the golden file also fixes the encoding and the
        // line endings.
        QVERIFY(WriteGroupReportCsv(r.kind, all).icon == MsgIcon::Information);
        compareGolden(readFile(GroupCsvPath(r.kind)), QLatin1String(r.name) + ".csv");
        QVERIFY(PrintGroupReport(r.kind, all, kReportDate).text.isEmpty());
        // The work file's text dump is compared as UTF-8.
        compareGolden(DumpWorkFile(G().gPreviewFile).toUtf8(),
                      QLatin1String(r.name) + "_workfile.txt");
    }
    // The CSV headings exactly.
    QVERIFY(csvText(kRaiseReport)
                .startsWith("社員コード,氏名,評価,等級,号俸,昇格号俸,New基本給,Up基本給,New諸手当,"
                            "Up諸手当,New所定給,所定給,昇給額\r\n"));
}

void TstGroupReport::matrixZoneOfUnlinkedEmployee() {
    TestProgram p;
    openSample();
    const int sco = firstEmployee();
    // MLINK = 0 with evaluation 77, a code that has no symbol, set before the tables are loaded.
    setEmployee(sco, "MSYAIN1", "MLINK = 0, NEWYHYOUKA = 77");
    loadTables();
    TReportSelection all;
    QVERIFY(WriteGroupReportCsv(kMatrixReport, all).icon == MsgIcon::Information);
    // firstEmployee gives only the SCO, so the code and the name are read back from the same row.
    const QString scot = SqlValue(DM().ACN2, QStringLiteral("SELECT SCOT FROM MSYAIN1 WHERE KCO = 1 "
                                                            "AND NENDO = 2018 AND SCO = %1")
                                                 .arg(sco));
    const QString sna = SqlValue(DM().ACN2, QStringLiteral("SELECT SNA FROM MSYAIN1 WHERE KCO = 1 "
                                                           "AND NENDO = 2018 AND SCO = %1")
                                                .arg(sco));
    // The unknown evaluation code is shown as itself; the zone field is empty.
    QVERIFY2(csvText(kMatrixReport).contains("\r\n" + scot + "," + sna + ",77,,"),
             qPrintable(csvText(kMatrixReport).left(400)));
    // The printed report shows zone 0.
    QVERIFY(PrintGroupReport(kMatrixReport, all, kReportDate).text.isEmpty());
    TWorkFileReader reader;
    QVERIFY(reader.open(G().gPreviewFile));
    TReportPage page;
    // Only page 1 is read, so the employee must be printed on it.
    QVERIFY(reader.readPage(1, page));
    TReportTemplate t;
    QString error;
    QVERIFY(LoadReportTemplate(ReportTemplatePath(G().gAppPath + "Report", kMatrixReport), t, error));
    int row = -1;
    // The row is the top of the employee's code text; if that text appears twice, the later one
    // wins.
    for (const TDrawOp &op : page.ops)
        if (op.kind == TDrawOp::Text && op.text == scot) row = op.rect.top();
    QVERIFY(row > 0);
    QStringList rowTexts;
    for (const TDrawOp &op : page.ops)
        if (op.kind == TDrawOp::Text && op.rect.top() == row) rowTexts << op.text;
    // Texts at the same top are taken in the order the page draws them; the fourth is compared
    // with itself, so only the code, the name, the symbol 77 and the fifth, the zone "0", are
    // fixed.
    QCOMPARE(rowTexts.mid(0, 5), QStringList({scot, sna, "77", rowTexts[3], "0"}));
}

void TstGroupReport::csvQuotesOnlyWhatNeedsIt() {
    TestProgram p;
    openSample();
    const int sco = firstEmployee();
    // The name holds a comma and double quotes and the code a hyphen, so only the name needs
    // quoting.
    setEmployee(sco, "MSYAIN1", "SNA = '山田, \"太郎\"', SCOT = 'A-01'");
    loadTables();
    TReportSelection all;
    QVERIFY(WriteGroupReportCsv(kWageReport, all).icon == MsgIcon::Information);
    const QStringList lines = csvText(kWageReport).split("\r\n");
    // The quoted field doubles each inner quote, and the pattern anchors the line's start at the
    // code.
    const qsizetype quoted =
        lines.indexOf(QRegularExpression("^A-01,\"山田, \"\"太郎\"\"\",\\d+,\\d+,.*"));
    QVERIFY2(quoted > 0, qPrintable(lines.filter("A-01").join("|")));
    // Every other line has its 13 values without quotes.
    for (const QString &line : lines.mid(1)) {
        if (line.isEmpty() || line.startsWith("A-01")) continue;
        // 13 values mean 12 commas; an unquoted field holding a comma would add one.
        QVERIFY2(!line.contains('"') && line.count(',') == 12, qPrintable(line));
    }
    // A line break inside a field also needs quotes; an ordinary space does not.
    QCOMPARE(CsvField("a\r\nb"), "\"a\r\nb\"");
    QCOMPARE(CsvField("山田 太郎"), "山田 太郎");
}

void TstGroupReport::csvReportsTextsTheCodePageLacks() {
    TestProgram p;
    openSample();
    const int sco = firstEmployee();
    // The name's first character lies outside Shift_JIS, so the CSV cannot hold it as it is.
    setEmployee(sco, "MSYAIN1", "SNA = '𠮷野 花子', SCOT = 'X1'");
    loadTables();
    TReportSelection all;
    const TReportNotice notice = WriteGroupReportCsv(kRaiseReport, all);
    QCOMPARE(notice.icon, MsgIcon::Warning);
    QCOMPARE(notice.text, "CSVデレクトリにグループ別社員昇給レポートが出力されました。\r\n"
                          "ただし、次の社員の項目にはShift_JISで表せない文字が有るため、その文字を"
                          "「?」で出力しました。\r\nX1　𠮷野 花子　（氏名）");
    // The unrepresentable character is written as "?" and the rest of the name is kept.
    QVERIFY(csvText(kRaiseReport).contains("\r\nX1,?野 花子,"));
}

void TstGroupReport::csvThatCannotBeWritten() {
    TestProgram p;
    openSample();
    loadTables();
    TReportSelection all;
    // An earlier file stays whole when the new one cannot be put in its place.
    const QString path = GroupCsvPath(kMatrixReport);
    // mkpath creates the CSV's own path as a directory holding another one, so no file can be
    // written at that path.
    QVERIFY(QDir().mkpath(path + "/blocked"));
    const TReportNotice notice = WriteGroupReportCsv(kMatrixReport, all);
    QCOMPARE(notice.icon, MsgIcon::Error);
    QCOMPARE(notice.text, "CSVファイルの出力でエラーが発生しました。　" + path);
    // The CSV directory must hold no files afterwards: no temporary or partial CSV is left beside
    // the blocked path.
    QCOMPARE(QDir(G().gAppPath + "CSV").entryList(QDir::Files), QStringList());
}

void TstGroupReport::csvFailureLeavesNoPartialFile_data() {
    // The fault rows come from addWriteFaultRows, the same helper that the workbook test uses.
    addWriteFaultRows();
}

void TstGroupReport::csvFailureLeavesNoPartialFile() {
    QFETCH(WriteFault, fault);
    TestProgram p;
    openSample();
    loadTables();
    const QString path = GroupCsvPath(kWageReport);
    WriteFaultSetup setup(fault, path);
    // A fault that cannot be staged here skips the row with the reason setup gives.
    if (!setup.unavailable().isEmpty()) QSKIP(qPrintable(setup.unavailable()));
    TReportNotice notice;
    // The write runs inside setup.run, under the staged fault.
    setup.run([&] { notice = WriteGroupReportCsv(kWageReport, TReportSelection{}); });
    QCOMPARE(notice.icon, MsgIcon::Error);
    QCOMPARE(notice.text,
             "CSVファイルの出力でエラーが発生しました。　" + QDir::toNativeSeparators(path));
    // An empty leftovers() means no partial or temporary file was found.
    QCOMPARE(setup.leftovers(), QString());
}

void TstGroupReport::workbookHoldsTheCsvRowsWithGroupLines_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("captions"); // after the title and the year
    // The captions are the rows between the year line and the heading row; only the wage workbook
    // adds the date of age and service.
    QTest::newRow("wage") << kWageReport << QStringList{"全員", "年齢・勤続は2018年04月01日現在"};
    QTest::newRow("raise") << kRaiseReport << QStringList{"全員"};
    QTest::newRow("matrix") << kMatrixReport << QStringList{"全員"};
}

void TstGroupReport::workbookHoldsTheCsvRowsWithGroupLines() {
    QFETCH(int, kind);
    QFETCH(QStringList, captions);
    TestProgram p;
    openSample();
    const int sco = firstEmployee();
    // A code with leading zeros shows whether the workbook keeps the code as text.
    setEmployee(sco, "MSYAIN1", "SCOT = '0000064'");
    loadTables();
    TReportSelection all;
    // The CSV is written first, as the workbook rows are compared with its lines.
    QCOMPARE(WriteGroupReportCsv(kind, all).icon, MsgIcon::Information);
    const TReportNotice notice = WriteGroupReportXlsx(kind, all, kReportDate);
    QCOMPARE(notice.icon, MsgIcon::Information);
    QCOMPARE(notice.text, "CSVデレクトリに" + GroupReportKind(kind).title + "が出力されました。");
    QCOMPARE(GroupXlsxPath(kind), G().gAppPath + "CSV/" + GroupReportKind(kind).title + ".xlsx");

    XlsxReadBack book;
    QVERIFY(book.load(GroupXlsxPath(kind)));
    QCOMPARE(book.sheetNames, QStringList{GroupReportKind(kind).title});
    QCOMPARE(book.rowValues(1), QStringList{GroupReportKind(kind).title});
    QCOMPARE(book.rowValues(2),
             QStringList{NendoText(G().gReki, G().gNendo) + " 年度　：　" + G().gKna});
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(book.rowValues(3 + i), QStringList{captions[i]});
    // Rows count from 1: the title, the year, the captions, then the heading, so the wage
    // workbook's heading is row 6 and the others' row 5.
    const int headingRow = 4 + int(captions.size());
    const QStringList csvLines = csvText(kind).split("\r\n", Qt::SkipEmptyParts);
    // The heading row's cells joined with commas must equal the CSV heading line.
    QCOMPARE(book.rowValues(headingRow).join(','), csvLines[0]);
    QVERIFY(book.cell(headingRow, 0).bold);
    QCOMPARE(book.paneState, "frozen");
    // The frozen rows end with the heading row, so the heading stays in view while scrolling.
    QCOMPARE(book.frozenRows, headingRow);

    // The employee rows are the CSV's lines, in its order; the bold rows are the group
    // captions, the sum and average lines and the totals.
    QStringList employeeRows;
    int captionRows = 0, employeesSeen = 0;
    // One running sum per CSV column, indexed by column number.
    std::vector<qint64> sums(size_t(csvLines[0].count(',') + 1));
    const auto lastRow = book.rows.lastKey();
    for (int r = headingRow + 1; r <= lastRow; ++r) {
        // A row bold in neither of its first two cells is an employee row; captions and the sum,
        // average and total lines are bold in one of them.
        if (!book.cell(r, 0).bold && !book.cell(r, 1).bold) {
            employeeRows << book.rowValues(r).join(',');
            // Only cells with an empty type, numbers, in columns past 3 are summed, so codes,
            // names and other texts are left out.
            for (const auto &[column, c] : book.rows.value(r).asKeyValueRange())
                if (c.type.isEmpty() && column > 3) sums[size_t(column)] += c.value.toLongLong();
            ++employeesSeen;
            continue;
        }
        // A bold row with a single cell is a group caption.
        if (book.rows.value(r).size() == 1) {
            QVERIFY2(book.cell(r, 0).value.startsWith("グループ："),
                     qPrintable(book.cell(r, 0).value));
            ++captionRows;
        }
    }
    // The employee rows, joined like CSV lines, must equal the CSV's lines after its heading, in
    // the same order.
    QCOMPARE(employeeRows, csvLines.mid(1));
    // The code is a text with its zeros, the amounts numbers in their format.
    bool codeSeen = false;
    for (int r = headingRow + 1; r <= lastRow; ++r)
        if (book.cell(r, 0).value == "0000064") {
            // The code "0000064" is held with type "s", a string keeping its zeros, while the last
            // column holds a number with the #,##0 format.
            QCOMPARE(book.cell(r, 0).type, "s");
            const int last = int(csvLines[0].count(','));
            QCOMPARE(book.cell(r, last).type, "");
            QCOMPARE(book.cell(r, last).format, "#,##0");
            codeSeen = true;
        }
    QVERIFY(codeSeen);
    // At least one caption shows that the groups were written.
    QVERIFY(captionRows >= 1);
    // The totals at the end: the count and the sums of the amounts over every employee, then
    // their averages.
    QCOMPARE(book.cell(lastRow - 1, 1).value, "　合計");
    // The total line's column 2 holds the count of employee rows seen.
    QCOMPARE(book.cell(lastRow - 1, 2).value, QString::number(employeesSeen));
    QCOMPARE(book.cell(lastRow, 1).value, "　平均");
    const int lastColumn = int(sums.size()) - 1;
    // The last column's total equals the sum of that column over every employee row.
    QCOMPARE(book.cell(lastRow - 1, lastColumn).value, QString::number(sums.back()));
    QCOMPARE(book.cell(lastRow - 1, lastColumn).format, "#,##0");
    QVERIFY(book.cell(lastRow - 1, lastColumn).bold);
    // The averages as the printed report's average lines show them.
    const TReportData data = ReadReportData(all.range);
    std::vector<TFigureSums> groups;
    TFigureSums everyone;
    for (size_t i = 0; i < data.employees.size(); ++i) {
        if (i == 0 || data.employees[i].mark != data.employees[i - 1].mark) groups.emplace_back();
        groups.back().add(data.figures[i]);
        everyone.add(data.figures[i]);
    }
    // Picks the last amount from a printed average line: the last entry on the wage report, the
    // second to last on the two others, whose last is the rate; thousands separators are removed
    // to match the cell values.
    const auto printedAverage = [kind](const TFigureSums &sums) {
        const QStringList line = AverageLine(kind, QString(), sums);
        // The printed line ends with the raise rate on the raise reports.
        return QString(line[line.size() - (kind == kWageReport ? 1 : 2)]).remove(',');
    };
    QCOMPARE(book.cell(lastRow, lastColumn).value, printedAverage(everyone));
    // Each group's sum and average lines under its employees, as printed: the count and the
    // sum of the last amount over the group's rows, then their average.
    const QString subtotal = GroupReportKind(kind).subtotalLabel;
    int subtotals = 0;
    qint64 groupCount = 0, groupSum = 0;
    // Walks the rows again, keeping a count and a sum per group that each caption resets.
    for (int r = headingRow + 1; r <= lastRow; ++r) {
        const XlsxReadCell first = book.cell(r, 0);
        if (first.bold) { // a group's caption
            groupCount = groupSum = 0;
        } else if (first.type == "s") {
            // Employee rows are recognised by the string type of their code; the sum and average
            // rows have no code in column 0.
            ++groupCount;
            groupSum += book.cell(r, lastColumn).value.toLongLong();
        } else if (book.cell(r, 1).value == subtotal) {
            // A sum line must hold the group's count and last-column sum, and the row after it the
            // average label and the printed average of the matching group, with groups taken in
            // order.
            QCOMPARE(book.cell(r, 2).value, QString::number(groupCount));
            QCOMPARE(book.cell(r, lastColumn).value, QString::number(groupSum));
            QCOMPARE(book.cell(r + 1, 1).value, GroupReportKind(kind).averageLabel);
            QVERIFY(size_t(subtotals) < groups.size());
            QCOMPARE(book.cell(r + 1, lastColumn).value, printedAverage(groups[size_t(subtotals)]));
            ++subtotals;
        }
    }
    // Every caption must be followed by exactly one sum line.
    QCOMPARE(subtotals, captionRows);
}

void TstGroupReport::workbookFailureLeavesNoPartialFile_data() {
    addWriteFaultRows();
}

void TstGroupReport::workbookFailureLeavesNoPartialFile() {
    QFETCH(WriteFault, fault);
    TestProgram p;
    openSample();
    loadTables();
    // The raise workbook is the one kind whose write is put under the faults here.
    const QString path = GroupXlsxPath(kRaiseReport);
    WriteFaultSetup setup(fault, path);
    if (!setup.unavailable().isEmpty()) QSKIP(qPrintable(setup.unavailable()));
    TReportNotice notice;
    setup.run(
        [&] { notice = WriteGroupReportXlsx(kRaiseReport, TReportSelection{}, kReportDate); });
    QCOMPARE(notice.icon, MsgIcon::Error);
    QCOMPARE(notice.text,
             "Excelファイルの出力でエラーが発生しました。　" + QDir::toNativeSeparators(path));
    QCOMPARE(setup.leftovers(), QString());
}

void TstGroupReport::brokenTemplateEndsWithoutPreview() {
    TestProgram p;
    openSample();
    loadTables();
    const QString reportDir = G().gAppPath + "Report";
    // Templates are installed first, then only the wage one is overwritten, so the other kinds
    // keep theirs.
    QVERIFY(InstallShippedTemplates(reportDir));
    QFile broken(ReportTemplatePath(reportDir, kWageReport));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("page A4 landscape\nfield SYAINCD 1 2 3\n");
    broken.close();
    TReportSelection all;
    const TReportNotice notice = PrintGroupReport(kWageReport, all, kReportDate);
    QCOMPARE(notice.icon, MsgIcon::Error);
    QVERIFY2(notice.text.contains("2 行目: field SYAINCD 1 2 3"), qPrintable(notice.text));
    // A template that fails leaves no preview path and no work file.
    QVERIFY(G().gPreviewFile.isEmpty());
    QVERIFY(!QFile::exists(ReportWorkFilePath(reportDir, kWageReport)));
    // A template without a field of the report.
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This field line is accepted, but the template lacks the SIMEI field, and the error names it.
    broken.write("page A4 landscape\nfield SYAINCD 1000 3000 2000 3508\n");
    broken.close();
    QVERIFY(PrintGroupReport(kWageReport, all, kReportDate).text.contains("SIMEI"));
    // A missing field also stops the print before any work file is written.
    QVERIFY(!QFile::exists(ReportWorkFilePath(reportDir, kWageReport)));
    // The other reports still print: their templates were left alone.
    QVERIFY(PrintGroupReport(kRaiseReport, all, kReportDate).text.isEmpty());
}

void TstGroupReport::pdfHoldsTheJapaneseTexts() {
    // The test is skipped when pdftotext is not on the path.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    TestProgram p;
    openSample();
    loadTables();
    TReportSelection all;
    // Every name of the sample's first group.
    const QStringList names = SqlColumn(
        DM().ACN2, "SELECT SNA FROM VSYAIN WHERE KCO = 1 AND NENDO = 2018 AND MCO = "
                   "(SELECT MIN(MCO) FROM VSYAIN WHERE KCO = 1 AND NENDO = 2018) ORDER BY SCO");
    // The sample must have names in its first group for the name checks to mean anything.
    QVERIFY(!names.isEmpty());
    for (int kind : {kWageReport, kRaiseReport, kMatrixReport}) {
        QVERIFY(PrintGroupReport(kind, all, kReportDate).text.isEmpty());
        const QString pdf = p.dir() + QStringLiteral("/report%1.pdf").arg(kind);
        QString error;
        // The work file is rendered to PDF, and Done is required before any text is extracted.
        QCOMPARE(WriteWorkFilePdf(G().gPreviewFile, pdf, error), PagesOutcome::Done);
        QProcess run;
        // -layout keeps the text's positions and "-" sends the text to standard output.
        run.start(pdftotext, {"-layout", pdf, "-"});
        // Waits at most 60,000 ms for pdftotext to finish.
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        // The text as extracted, unchanged: searching and copying find what is printed.
        const QString text = QString::fromUtf8(run.readAllStandardOutput());
        const TGroupReportKind &k = GroupReportKind(kind);
        QStringList expected{k.title,
                             QStringLiteral("株式会社ロメルタ"),
                             QStringLiteral("社員コード"),
                             k.subtotalLabel.trimmed(),
                             k.averageLabel.trimmed(),
                             QStringLiteral("合計"),
                             QStringLiteral("2018年04月01日"),
                             QStringLiteral("全員")};
        // Only the wage report prints the date of age and service.
        if (kind == kWageReport) expected << QStringLiteral("年齢・勤続は2018年04月01日現在");
        // A name's parts, as the layout spaces the blank between them.
        for (const QString &name : names)
            expected << name.split(QChar(u'　'), Qt::SkipEmptyParts);
        for (const QString &e : expected)
            QVERIFY2(text.contains(e), qPrintable(k.title + ": " + e + "\n" + text.left(600)));
        // No look-alike of a character printed: a radical, an em space, a hyphenation point.
        for (const QChar c : text)
            QVERIFY2((c.unicode() < 0x2E80 || c.unicode() > 0x2FDF) && c.unicode() != 0x2003 &&
                         c.unicode() != 0x2027,
                     qPrintable(k.title + ": " + QString(c) + " in the text"));
        TWorkFileReader reader;
        QVERIFY(reader.open(G().gPreviewFile));
        // pdftotext ends each page with a form feed, so the count of form feeds must equal the
        // work file's page count.
        QCOMPARE(text.count(QChar(u'\f')), reader.pageCount());
    }
}

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstGroupReport)
#include "tst_group_report.moc"
