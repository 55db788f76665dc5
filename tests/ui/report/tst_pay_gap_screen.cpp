// The gender pay gap screen on the sample company: its three ratios with and without the work
// types of fixed-term and part-time staff marked, headcount converted by a work type's factor,
// the option and the explanation kept per project, the breakdowns, and the close prompt.

#include "csv_text.h"
#include "modal_recorder.h"
#include "pay_gap_chart.h"
#include "pay_gap_report.h"
#include "pay_gap_screen.h"
#include "report_render.h"
#include "screen_kit.h"
#include "state.h"
#include "tdm.h"
#include "test_program.h"
#include "utilities.h"
#include "work_file.h"
#include "xlsx_read.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the pay gap screen against the sample company's 2018 data and checks what it shows and
// writes. It covers the summary grid for all, regular and fixed-term or part-time staff, the grade
// and age breakdowns, the chart, the saved option and explanation, and the print, CSV and Excel
// outputs. Each test builds a TestProgram and opens the sample; where needed it fills MKOYOU
// through markPartTime before prepare, so that the figures reflect the marks. TestedPayGap turns
// modal dialogs into a record of their class names, and grids are compared as text through rows
// and rowText. kProject is the WHERE clause appended in SQL checks to pick KCO 1, NENDO 2018.
const QString kProject = QStringLiteral(" WHERE KCO = 1 AND NENDO = 2018");

// The sample's work types 2 契約社員, 3 パート and 4 嘱託 are fixed-term or part-time.
void markPartTime(const QString &partTimeFactor = QStringLiteral("1")) {
    // Inserts four MKOYOU rows for SALARYID 1 to 4. KOYOUKBN is 0 for the first and 1 for the
    // other three, and KANSAN is 1 except on SALARYID 3, which takes partTimeFactor. The factor is
    // pasted into the SQL as text, so it must be a number literal such as "0.5".
    exec(DM().ACN2, "INSERT INTO MKOYOU (KCO, NENDO, SALARYID, KOYOUKBN, KANSAN) VALUES "
                    "(1, 2018, 1, 0, 1), (1, 2018, 2, 1, 1), (1, 2018, 3, 1, " +
                        partTimeFactor + "), (1, 2018, 4, 1, 1)");
}

// Joins a row's cells with single spaces. A cell without an item gives an empty string, so it
// shows as two spaces in a row and the column positions in the compared text stay the same.
QString rowText(QTableWidget *grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells.join(QLatin1Char(' '));
}

// Collects every grid row through rowText, top to bottom, so a whole table can be compared with
// one QStringList.
QStringList rows(QTableWidget *grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << rowText(grid, r);
    return out;
}

// The screen with the modal dialogs it would show recorded instead.
class TestedPayGap : public TfrmPayGap {
public:
    // Holds the class names of the dialogs the screen tried to show, in order; after btnPrint, for
    // example, it holds "TfrmPrintPreview".
    QStringList opened;

protected:
    // Each dialog the screen would run modally is recorded by class name and answered with
    // Rejected at once. The test never blocks on it, and the screen goes on as it does after a
    // rejected dialog.
    ModalRecorder m_modal{this, [this](QDialog &dialog) -> int {
                              opened << QString::fromLatin1(dialog.metaObject()->className());
                              return QDialog::Rejected;
                          }};
};

// The text layer of a PDF file, as pdftotext reads it.
QString pdfText(const QString &pdf) {
    // Runs pdftotext with -layout and "-" as its output, so the text comes back on standard
    // output. A missing program, a nonzero exit or a 60 second timeout gives the marker string
    // instead, and the callers' contains checks then fail with that marker in their message.
    QProcess run;
    run.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    // Qt's PDF writer names some ideographs by Kangxi radicals that look alike; compatibility
    // normalisation turns them back.
    return QString::fromUtf8(run.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace

class TstPayGapScreen : public QObject {
    Q_OBJECT
private slots:
    void sampleCompany_data();
    void sampleCompany();
    void convertedHeadcount();
    void settingsKeptPerProject();
    void breakdowns();
    void closeAsksAfterAChange();
    void printShowsThePreview();
    void csvFile();
    void workbookHoldsTheCsvLines();
    void nothingToWriteWithoutEmployees();
    void chartPairsTheBarsByGrade();
    void chartCopiedAndSaved();
};

// Holds two rows: the sample as opened, where every employee counts as regular, and the sample
// after markPartTime. All men give 366,729,200 / 67 = 5,473,570 and all women 146,403,200 / 33 =
// 4,436,461, so the ratio is 81.1 %. Regular staff give 333,715,200 / 59 = 5,656,190 against
// 126,430,400 / 25 = 5,057,216, or 89.4 %. The fixed-term group gives 4,126,750 against 2,496,600,
// or 60.5 %. An empty group shows 0 and "-".
void TstPayGapScreen::sampleCompany_data() {
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QStringList>("table");
    // Men: 59 regular (333,715,200 yen), 8 fixed-term (33,014,000); women: 25 regular
    // (126,430,400), 8 fixed-term or part-time (19,972,800).
    QTest::newRow("work types as shipped, all regular")
        << false
        << QStringList{"全労働者 67 33 5,473,570 4,436,461 81.1",
                       "正規雇用労働者 67 33 5,473,570 4,436,461 81.1",
                       "パート・有期労働者 0 0 - - -"};
    QTest::newRow("契約社員, パート and 嘱託 fixed-term or part-time")
        << true
        << QStringList{"全労働者 67 33 5,473,570 4,436,461 81.1",
                       "正規雇用労働者 59 25 5,656,190 5,057,216 89.4",
                       "パート・有期労働者 8 8 4,126,750 2,496,600 60.5"};
}

// Checks the title, the three grid rows and the note saying counts are heads without conversion;
// no message may appear while the screen prepares.
void TstPayGapScreen::sampleCompany() {
    QFETCH(bool, marked);
    QFETCH(QStringList, table);
    TestProgram p;
    openSample();
    // The work types go in before prepare, so the figures the screen computes reflect them.
    if (marked) markPartTime();
    TfrmPayGap dlg;
    dlg.prepare();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("男女の賃金の差異"));
    QCOMPARE(rows(find<QTableWidget>(dlg, "grdPayGap")), table);
    QCOMPARE(find<QLabel>(dlg, "labNote")->text(),
             QStringLiteral(
                 "賃金は当年度の年収（賞与を含む）の平均です。人員数は実人数です（換算なし）。"));
    QVERIFY(p.messages.entries.isEmpty());
}

// パート counted as half a person: the women's 8,418,000 yen of five part-timers spread over
// 2.5 persons. All: 146,403,200 / 30.5 = 4,800,105; part: 19,972,800 / 5.5 = 3,631,418.
void TstPayGapScreen::convertedHeadcount() {
    TestProgram p;
    openSample();
    markPartTime(QStringLiteral("0.5"));
    TfrmPayGap dlg;
    dlg.prepare();
    auto *grid = find<QTableWidget>(dlg, "grdPayGap");
    QCOMPARE(rowText(grid, 0), QStringLiteral("全労働者 67 33 5,473,570 4,436,461 81.1"));
    // Ticking chkKansan recomputes at once and headcounts turn to two decimals. The men's counts
    // stay 67, 59 and 8, while the women's fall by 2.5 (five part-timers at 0.5) to 30.5 overall
    // and 5.5 in the part-time row. The ratios follow: 4,800,105 / 5,473,570 = 87.7 % and
    // 3,631,418 / 4,126,750 = 88.0 %, while the regular row keeps 89.4 %.
    find<QCheckBox>(dlg, "chkKansan")->click();
    QCOMPARE(rows(grid), QStringList({"全労働者 67.00 30.50 5,473,570 4,800,105 87.7",
                                      "正規雇用労働者 59.00 25.00 5,656,190 5,057,216 89.4",
                                      "パート・有期労働者 8.00 5.50 4,126,750 3,631,418 88.0"}));
    QVERIFY(find<QLabel>(dlg, "labNote")->text().contains(QStringLiteral("換算係数")));
    // The tick alone counts as an unsaved change.
    QVERIFY(dlg.changed());
    // Unticking brings back whole heads and the unconverted 60.5 % in the part-time row.
    find<QCheckBox>(dlg, "chkKansan")->click();
    QCOMPARE(rowText(grid, 2), QStringLiteral("パート・有期労働者 8 8 4,126,750 2,496,600 60.5"));
}

// The option and the explanation are saved for the open project only and shown again.
void TstPayGapScreen::settingsKeptPerProject() {
    TestProgram p;
    openSample();
    markPartTime(QStringLiteral("0.5"));
    // The explanation holds a single quote and a line break, and both must come back unchanged
    // from the database.
    const QString text = QStringLiteral("等級構成の差が主因です。'管理職'の女性比率を\n高めます。");
    {
        TfrmPayGap dlg;
        dlg.prepare();
        find<QCheckBox>(dlg, "chkKansan")->click();
        find<QPlainTextEdit>(dlg, "txtSetumei")->setPlainText(text);
        // btnAdd stores the option and the text, reports 登録しました。 and clears the changed flag. The
        // dialog is destroyed at the end of the block, so the second screen can only get its state
        // from the database.
        click(dlg, "btnAdd");
        QCOMPARE(p.messages.notices, QStringList{"登録しました。"});
        QVERIFY(!dlg.changed());
    }
    // One MSAIGAI row exists, for this project only, with FKANSAN 1 for the ticked option.
    QCOMPARE(SqlRows(DM().ACN2, "SELECT FKANSAN FROM MSAIGAI" + kProject), QStringList{"1"});
    QCOMPARE(SqlValue(DM().ACN2, "SELECT SETUMEI FROM MSAIGAI" + kProject), text);
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM MSAIGAI"), QStringLiteral("1"));
    // A fresh screen reads the row back: the box is ticked, the text is as typed, and the first
    // row's last column shows the converted 87.7 %.
    TfrmPayGap again;
    again.prepare();
    QVERIFY(find<QCheckBox>(again, "chkKansan")->isChecked());
    QCOMPARE(find<QPlainTextEdit>(again, "txtSetumei")->toPlainText(), text);
    QCOMPARE(rowText(find<QTableWidget>(again, "grdPayGap"), 0).section(' ', -1),
             QStringLiteral("87.7"));
}

// By grade and age band the ratio is computed as for the whole: every row's counts add up to
// the company's, and a band without a man or a woman shows "-".
void TstPayGapScreen::breakdowns() {
    TestProgram p;
    openSample();
    TfrmPayGap dlg;
    dlg.prepare();
    // result() hands out the figures behind the grids, so the grids can be checked cell by cell
    // against them.
    const TPayGapResult &r = dlg.result();
    // Sums the men's and women's persons over a breakdown's rows and returns them as "men/women".
    // A result of 67/33 for both breakdowns shows no employee is dropped or counted twice across
    // grades or age bands.
    const auto counted = [](const auto &rows) {
        int men = 0, women = 0;
        for (const TPayGapRow &row : rows)
            men += row.men.persons, women += row.women.persons;
        return QStringLiteral("%1/%2").arg(men).arg(women);
    };
    QCOMPARE(counted(r.byGrade), QStringLiteral("67/33"));
    QCOMPARE(counted(r.byAge), QStringLiteral("67/33"));
    auto *grades = find<QTableWidget>(dlg, "grdTokyu");
    auto *ages = find<QTableWidget>(dlg, "grdAge");
    QCOMPARE(grades->rowCount(), static_cast<int>(r.byGrade.size()));
    // The age grid always has four bands, from ～29歳 to 50歳～, while the grade grid has one row per
    // grade in the result.
    QCOMPARE(ages->rowCount(), 4);
    QCOMPARE(ages->item(0, 0)->text(), QStringLiteral("～29歳"));
    QCOMPARE(ages->item(3, 0)->text(), QStringLiteral("50歳～"));
    for (int i = 0; i < grades->rowCount(); ++i) {
        QCOMPARE(grades->item(i, 0)->text(), r.byGrade[i].label);
        // Column 5 holds the ratio, formatted by RatioText from tenths of a percent.
        QCOMPARE(grades->item(i, 5)->text(), RatioText(r.byGrade[i].ratioTenths()));
    }
    QVERIFY(r.byGrade.front().label.startsWith(QStringLiteral("1 : ")));
}

void TstPayGapScreen::closeAsksAfterAChange() {
    TestProgram p;
    openSample();
    TfrmPayGap dlg;
    dlg.prepare();
    // The dialog is shown and the text box focused, so the typed key reaches it as a user's key
    // would.
    showActive(dlg);
    find<QPlainTextEdit>(dlg, "txtSetumei")->setFocus();
    QTest::keyClicks(find<QPlainTextEdit>(dlg, "txtSetumei"), QStringLiteral("x"));
    QVERIFY(dlg.changed());
    // A yes to the close question keeps the screen open with one message recorded. A no then
    // closes it, and nothing has been written to MSAIGAI.
    p.messages.answer(true);
    click(dlg, "btnClose");
    QVERIFY(dlg.isVisible());
    QCOMPARE(p.messages.entries.size(), 1);
    p.messages.answer(false);
    click(dlg, "btnClose");
    QVERIFY(!dlg.isVisible());
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM MSAIGAI"), QStringLiteral("0"));
}

// The printed page: title, company and year, the three groups, the note, the explanation and
// both breakdowns, as the work file the preview and the PDF are drawn from holds them.
void TstPayGapScreen::printShowsThePreview() {
    TestProgram p;
    openSample();
    markPartTime();
    // TestedPayGap records the preview instead of showing it, and the work file it was given is
    // still on disk afterwards for inspection.
    TestedPayGap dlg;
    dlg.prepare();
    find<QPlainTextEdit>(dlg, "txtSetumei")->setPlainText(QStringLiteral("一行目\n二行目"));
    click(dlg, "btnPrint");
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(dlg.opened, QStringList{"TfrmPrintPreview"});
    QVERIFY(QFile::exists(G().gPreviewFile));
    // DumpWorkFile turns the work file into text; each expected piece is looked for with contains,
    // and a miss names the piece.
    const QString dump = DumpWorkFile(G().gPreviewFile);
    for (const QString &expected :
         {QStringLiteral("男女の賃金の差異"), QStringLiteral("株式会社ロメルタ"),
          NendoText(G().gReki, 2018) + QStringLiteral(" 年度"), QStringLiteral("正規雇用労働者"),
          QStringLiteral("89.4"), QStringLiteral("60.5"), QStringLiteral("5,656,190"),
          QStringLiteral("一行目"), QStringLiteral("二行目"), QStringLiteral("■ 資格等級別"),
          QStringLiteral("50歳～"), PayGapNote(false)})
        QVERIFY2(dump.contains(expected), qPrintable(expected));
    // The same page as a PDF file, its text readable.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("paygap.pdf"));
    QString error;
    // The same work file is written as a PDF in a temporary folder and read back through pdfText;
    // only the text layer is compared.
    QCOMPARE(WriteWorkFilePdf(G().gPreviewFile, pdf, error), PagesOutcome::Done);
    const QString text = pdfText(pdf);
    for (const QString &expected :
         {QStringLiteral("男女の賃金の差異"), QStringLiteral("正規雇用労働者"),
          QStringLiteral("60.5"), QStringLiteral("二行目")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
}

void TstPayGapScreen::csvFile() {
    TestProgram p;
    openSample();
    markPartTime();
    TestedPayGap dlg;
    dlg.prepare();
    find<QPlainTextEdit>(dlg, "txtSetumei")->setPlainText(QStringLiteral("説明, \"引用\""));
    // The first click meets the question without a yes and writes nothing. After answer(true) the
    // second click writes the file, and the second message tells of it.
    click(dlg, "cdCsv");
    QVERIFY(!QFile::exists(PayGapCsvPath()));
    p.messages.clear();
    p.messages.answer(true);
    click(dlg, "cdCsv");
    QCOMPARE(shown(p.messages).value(1),
             QStringLiteral("CSVデレクトリに男女の賃金の差異が出力されました。"));
    QFile file(PayGapCsvPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text;
    // The file is read back with DecodeCp932, which must succeed before the lines are checked.
    QVERIFY(DecodeCp932(file.readAll(), text));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.mid(1, 4),
             QStringList({"区分,男性人数,女性人数,男性平均年収,女性平均年収,男女の賃金の差異(%)",
                          "全労働者,67,33,5473570,4436461,81.1",
                          "正規雇用労働者,59,25,5656190,5057216,89.4",
                          "パート・有期労働者,8,8,4126750,2496600,60.5"}));
    QCOMPARE(lines[0], QStringLiteral("男女の賃金の差異,") + NendoText(G().gReki, 2018) +
                           QStringLiteral(" 年度,株式会社ロメルタ"));
    // The explanation's comma and quotes force quoting: the cell is wrapped in quotes and each
    // inner quote is doubled.
    QVERIFY(text.contains(QStringLiteral("説明欄,\"説明, \"\"引用\"\"\"")));
    QVERIFY(text.contains(QStringLiteral("年齢階層別,男性人数")));
}

// The CSV button's question and message; the CSV file's lines in the rows, the figures as
// numbers, the explanation with its line break in one cell.
void TstPayGapScreen::workbookHoldsTheCsvLines() {
    TestProgram p;
    openSample();
    markPartTime();
    TestedPayGap dlg;
    dlg.prepare();
    find<QPlainTextEdit>(dlg, "txtSetumei")->setPlainText(QStringLiteral("一行目\n二行目"));
    QCOMPARE(find<QPushButton>(dlg, "cdExcel")->text(), "Excel出力");
    click(dlg, "cdExcel");
    // Without a yes, the Excel button only asks, naming the CSV folder under gAppPath, and writes
    // no workbook.
    QCOMPARE(shown(p.messages), QStringList{"男女の賃金の差異を" + G().gAppPath +
                                            "CSVへ出力します。\r\nよろしいですか？"});
    QVERIFY(!QFile::exists(PayGapXlsxPath()));
    p.messages.clear();
    p.messages.answer(true);
    click(dlg, "cdExcel");
    QCOMPARE(shown(p.messages).value(1), "CSVデレクトリに男女の賃金の差異が出力されました。");
    QCOMPARE(PayGapXlsxPath(), G().gAppPath + "CSV/男女の賃金の差異.xlsx");
    XlsxReadBack book;
    QVERIFY(book.load(PayGapXlsxPath()));
    QCOMPARE(book.rowValues(1), QStringList{"男女の賃金の差異"});
    QCOMPARE(book.rowValues(2), QStringList{NendoText(G().gReki, 2018) + " 年度"});
    QCOMPARE(book.rowValues(3), QStringList{"株式会社ロメルタ"});
    // Rows 1 to 3 hold the title, year and company, and the first five rows are frozen, so row 5's
    // header stays in view.
    QCOMPARE(book.frozenRows, 5);
    QCOMPARE(book.rowValues(5).join(','),
             "区分,男性人数,女性人数,男性平均年収,女性平均年収,男女の賃金の差異(%)");
    QCOMPARE(book.rowValues(6).join(','), "全労働者,67,33,5473570,4436461,81.1");
    QCOMPARE(book.rowValues(8).join(','), "パート・有期労働者,8,8,4126750,2496600,60.5");
    // Figures are stored as numbers: the cell has no type, where a string would be "s". Money uses
    // #,##0 and the ratio uses 0.0.
    QCOMPARE(book.cell(6, 3).type, "");
    QCOMPARE(book.cell(6, 3).format, "#,##0");
    QCOMPARE(book.cell(6, 5).format, "0.0");
    QCOMPARE(book.rowValues(10), (QStringList{"説明欄", "一行目\n二行目"}));
    QCOMPARE(book.cell(12, 0).value, "資格等級別");
    QVERIFY(book.cell(12, 0).bold);
    // As many rows as the CSV file has lines.
    const QStringList lines = PayGapCsvText(dlg.result(), "一行目\n二行目",
                                            NendoText(G().gReki, 2018), "株式会社ロメルタ")
                                  .split("\r\n", Qt::KeepEmptyParts);
    QCOMPARE(int(book.rows.lastKey()) - 3, lines.size() - 1);
}

void TstPayGapScreen::nothingToWriteWithoutEmployees() {
    TestProgram p;
    openSample();
    // Removes the project's employees, so every group is empty.
    exec(DM().ACN2, "DELETE FROM MSYAIN1" + kProject);
    TestedPayGap dlg;
    dlg.prepare();
    QCOMPARE(rowText(find<QTableWidget>(dlg, "grdPayGap"), 0),
             QStringLiteral("全労働者 0 0 - - -"));
    // Each output refuses with its own message: print with 印刷対象データは有りません。, CSV and Excel with
    // 対象データは有りません。. No file is written and no preview is opened.
    click(dlg, "btnPrint");
    click(dlg, "cdCsv");
    click(dlg, "cdExcel");
    QCOMPARE(shown(p.messages), QStringList({QStringLiteral("印刷対象データは有りません。"),
                                             QStringLiteral("対象データは有りません。"),
                                             QStringLiteral("対象データは有りません。")}));
    QVERIFY(!QFile::exists(PayGapXlsxPath()));
    QVERIFY(dlg.opened.isEmpty());
    QVERIFY(!QFile::exists(PayGapCsvPath()));
}

// Per grade a men's and a women's bar side by side, as tall as their averages on one axis, and
// no bar for a side without anybody.
void TstPayGapScreen::chartPairsTheBarsByGrade() {
    // The first two entries form grade row 0, with a men's bar of 4,000,000 and a women's bar of
    // 3,000,000. The third forms row 1 alone, at 6,000,000 on the men's side, so the axis top is
    // 6,000,000.
    std::vector<TPayGapEmployee> e{
        {0, 1, 1, 30, 4000000}, {1, 1, 1, 30, 3000000}, {0, 1, 2, 40, 6000000}};
    const TPayGapResult r = ComputePayGap(e, TPayGapWorkTypes{}, false);
    QCOMPARE(PayGapAxisMaximum(r.byGrade), 6000000);
    const QSize size(600, 300);
    const QRectF men = PayGapBar(size, r.byGrade, 0, false);
    const QRectF women = PayGapBar(size, r.byGrade, 0, true);
    QVERIFY(!men.isEmpty() && !women.isEmpty());
    // Heights are proportional to the averages on one shared axis: 3,000,000 / 4,000,000 = 0.75,
    // and row 1's men bar is 6,000,000 / 4,000,000 = 1.5 times row 0's.
    QCOMPARE(women.height() / men.height(), 0.75);
    QCOMPARE(men.bottom(), women.bottom());
    // The pair shares a baseline and touches, with the men's right edge on the women's left edge.
    QCOMPARE(men.right(), women.left());
    QCOMPARE(PayGapBar(size, r.byGrade, 1, false).height() / men.height(), 1.5);
    // Grade row 1 has no woman, so its women's bar is an empty rectangle.
    QVERIFY(PayGapBar(size, r.byGrade, 1, true).isEmpty());
    // Both colours are painted where the bars are.
    const QImage image = PayGapChartImage(size, r.byGrade);
    // Sampling the middle of each bar checks that the image is painted with the same geometry
    // PayGapBar returns.
    QCOMPARE(image.pixelColor(men.center().toPoint()), kPayGapMenColor);
    QCOMPARE(image.pixelColor(women.center().toPoint()), kPayGapWomenColor);
}

void TstPayGapScreen::chartCopiedAndSaved() {
    TestProgram p;
    openSample();
    TfrmPayGap dlg;
    dlg.prepare();
    showActive(dlg);
    // Tab 2 shows the chart; processEvents lets its layout settle, so chartImage comes out at the
    // widget's size.
    find<QTabWidget>(dlg, "tabBreakdown")->setCurrentIndex(2);
    QCoreApplication::processEvents();
    const QImage image = dlg.chartImage();
    QCOMPARE(image.size(), dlg.findChild<QWidget *>(QStringLiteral("imgChart"))->size());
    click(dlg, "btnCopy");
    // Both sides go through RGB32, since the clipboard and the PNG file may hand back a different
    // pixel format from the rendered image.
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             image.convertToFormat(QImage::Format_RGB32));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.png"));
    // The save question is answered with a path in a temporary folder; one entry is recorded,
    // shown() lists nothing, and the file holds the same pixels.
    p.messages.answerFile(path);
    click(dlg, "btnSave");
    QVERIFY(p.messages.entries.size() == 1 && shown(p.messages).isEmpty());
    QImage saved(path);
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             image.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TstPayGapScreen)
#include "tst_pay_gap_screen.moc"
