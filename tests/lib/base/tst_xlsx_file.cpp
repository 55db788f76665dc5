// The writer of every Excel workbook: each kind of cell as a spreadsheet reads it (codes as
// text with their leading zeros, amounts and rates as numbers in their formats, dates as date
// cells), the bold frozen heading row, widths fitted to Japanese text, the tab names, and a
// write that replaces the file as a whole or leaves the folder as it was.

#include "write_faults.h"
#include "xlsx_file.h"
#include "xlsx_read.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// QTest::addColumn<XlsxCell> and QFETCH(XlsxCell, ...) in the cell-kind test only compile once
// XlsxCell is declared as a metatype, so that each data row can carry a whole cell.
Q_DECLARE_METATYPE(XlsxCell)

namespace {

// Every write is handed this notice text; a write that succeeds hands it back unchanged in
// XlsxNotice::text with the information icon, as the heading test checks.
const QString kDone = QStringLiteral("CSVデレクトリにテストが出力されました。");

// One named sheet with three caption rows, a three-column heading and two data rows; boldRows
// counts data rows from zero, so {1} marks the subtotal row, which the writer puts in sheet row 7
// (three captions, a blank row, the heading in row 5, data from row 6).
XlsxSheet sampleSheet() {
    XlsxSheet s;
    s.name = QStringLiteral("賃金");
    s.captions = {QStringLiteral("グループ別社員賃金レポート"),
                  QStringLiteral("平成30 年度　：　株式会社ロメルタ"), QStringLiteral("全員")};
    s.heading = {QStringLiteral("社員コード"), QStringLiteral("氏名"), QStringLiteral("基本給")};
    s.rows = {{XlsxCell::textCell("0000064"), XlsxCell::textCell("山田　太郎"),
               XlsxCell::amountCell(245000)},
              {XlsxCell(), XlsxCell::textCell("　　　　小計"), XlsxCell::amountCell(245000)}};
    s.boldRows = {1};
    return s;
}

} // namespace

// QtTest runs each private slot as one test; a slot ending in _data fills the table its namesake
// then runs once per row.
class Tst_xlsx_file : public QObject {
    Q_OBJECT
private slots:
    void cellsAreWrittenByKind_data();
    void cellsAreWrittenByKind();
    void shownTextsBecomeNumbersWhereTheyShowNumbers_data();
    void shownTextsBecomeNumbersWhereTheyShowNumbers();
    void headingRowIsBoldAndFrozenBelowTheCaptions();
    void widthsCountFullWidthCharactersTwice_data();
    void widthsCountFullWidthCharactersTwice();
    void gridWithCaptionRowsAndColumnsKeepsThemInView();
    void sheetNamesExcelAccepts();
    void replacesAnEarlierFileAndMakesTheFolder();
    void failedWriteLeavesTheFolderAsItWas_data();
    void failedWriteLeavesTheFolderAsItWas();
    void folderThatIsAFileFails();
};

// Each row gives a cell, the cell type the read-back reports ("s" for a shared-string text, empty
// for a plain number), the stored value text and the number format shown; a code stays text so
// "0000064" keeps its zeros instead of reading as 64.
void Tst_xlsx_file::cellsAreWrittenByKind_data() {
    QTest::addColumn<XlsxCell>("cell");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::newRow("code keeps its zeros") << XlsxCell::textCell("0000064") << "s"
                                          << "0000064"
                                          << "General";
    QTest::newRow("Japanese text") << XlsxCell::textCell("株式会社ロメルタ①") << "s"
                                   << "株式会社ロメルタ①"
                                   << "General";
    QTest::newRow("amount") << XlsxCell::amountCell(1234567) << ""
                            << "1234567"
                            << "#,##0";
    QTest::newRow("negative amount") << XlsxCell::amountCell(-5200) << ""
                                     << "-5200"
                                     << "#,##0";
    // Each numeric kind has its own format: a rate shows two decimals (0.00), a decimal one (0.0),
    // a whole number none (0).
    QTest::newRow("rate") << XlsxCell::rateCell(3.25) << ""
                          << "3.25"
                          << "0.00";
    QTest::newRow("one decimal") << XlsxCell::decimalCell(41.5) << ""
                                 << "41.5"
                                 << "0.0";
    QTest::newRow("whole number") << XlsxCell::integerCell(12) << ""
                                  << "12"
                                  << "0";
    // The percent kinds store the fraction, so 0.85 with format 0% shows as 85% and 0.0325 with
    // 0.00% as 3.25%.
    QTest::newRow("share") << XlsxCell{XlsxCell::Percent, {}, 0.85, {}} << ""
                           << "0.85"
                           << "0%";
    QTest::newRow("percentage") << XlsxCell{XlsxCell::Percent2, {}, 0.0325, {}} << ""
                                << "0.0325"
                                << "0.00%";
    // Days since 1899-12-30, as spreadsheets count them.
    QTest::newRow("date") << XlsxCell::dateCell(QDate(2018, 4, 1)) << ""
                          << "43191"
                          << "yyyy/mm/dd";
}

// The sheet has no captions, so the heading is sheet row 1 and the single cell lands in row 2,
// column 0, which is why cell(2, 0) is read; a plain data cell is never bold.
void Tst_xlsx_file::cellsAreWrittenByKind() {
    QFETCH(XlsxCell, cell);
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.xlsx");
    XlsxSheet s;
    s.heading = {QStringLiteral("列")};
    s.rows = {{cell}};
    QVERIFY(WriteXlsxFile(path, {s}, kDone).written);
    XlsxReadBack book;
    QVERIFY(book.load(path));
    const XlsxReadCell read = book.cell(2, 0);
    QCOMPARE(read.type, type);
    QCOMPARE(read.value, value);
    QCOMPARE(read.format, format);
    QVERIFY(!read.bold);
}

// Worked cases: "1,234,567" has groups of three after the first, so it is the amount 1234567,
// while "1,23" breaks the grouping and stays text; "85%" divides by 100 to 0.85, "-3.25%" with two
// decimals to -0.0325; "0.95" with two decimals is a rate, "41.5" with one a decimal, and "1.125"
// with three stays text; a leading zero keeps a code as text.
void Tst_xlsx_file::shownTextsBecomeNumbersWhereTheyShowNumbers_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("number");
    QTest::newRow("grouped amount") << "1,234,567" << int(XlsxCell::Amount) << 1234567.0;
    QTest::newRow("negative amount") << "-5200" << int(XlsxCell::Amount) << -5200.0;
    QTest::newRow("zero") << "0" << int(XlsxCell::Amount) << 0.0;
    QTest::newRow("count") << "12" << int(XlsxCell::Amount) << 12.0;
    QTest::newRow("rate") << "0.95" << int(XlsxCell::Rate) << 0.95;
    QTest::newRow("one decimal") << "41.5" << int(XlsxCell::Decimal) << 41.5;
    QTest::newRow("share") << "85%" << int(XlsxCell::Percent) << 0.85;
    QTest::newRow("percentage") << "-3.25%" << int(XlsxCell::Percent2) << -0.0325;
    QTest::newRow("code with zeros") << "0000064" << int(XlsxCell::Text) << 0.0;
    QTest::newRow("code with letters") << "A-01" << int(XlsxCell::Text) << 0.0;
    QTest::newRow("misplaced separator") << "1,23" << int(XlsxCell::Text) << 0.0;
    QTest::newRow("three decimals") << "1.125" << int(XlsxCell::Text) << 0.0;
    QTest::newRow("name") << "山田　太郎" << int(XlsxCell::Text) << 0.0;
    QTest::newRow("empty") << "" << int(XlsxCell::Empty) << 0.0;
}

// A text kind must give back exactly the shown string; for the number kinds only the number is
// compared, since their text plays no part.
void Tst_xlsx_file::shownTextsBecomeNumbersWhereTheyShowNumbers() {
    QFETCH(QString, shown);
    QFETCH(int, kind);
    QFETCH(double, number);
    const XlsxCell cell = XlsxCellFromShown(shown);
    QCOMPARE(int(cell.kind), kind);
    if (kind == XlsxCell::Text)
        QCOMPARE(cell.text, shown);
    else
        QCOMPARE(cell.number, number);
}

// Checks the whole sheet layout, the success notice (text, icon) included, then the cells row by
// row.
void Tst_xlsx_file::headingRowIsBoldAndFrozenBelowTheCaptions() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.xlsx");
    const XlsxNotice notice = WriteXlsxFile(path, {sampleSheet()}, kDone);
    QVERIFY(notice.written);
    QCOMPARE(notice.text, kDone);
    QCOMPARE(notice.icon, MsgIcon::Information);
    XlsxReadBack book;
    QVERIFY(book.load(path));
    // Three captions, an empty row, the heading in row 5, the rows from row 6.
    QCOMPARE(book.rowValues(1), QStringList{"グループ別社員賃金レポート"});
    QVERIFY(book.cell(1, 0).bold);
    QCOMPARE(book.rowValues(2), QStringList{"平成30 年度　：　株式会社ロメルタ"});
    QCOMPARE(book.rowValues(3), QStringList{"全員"});
    // Row 4 is not written at all, rather than written with empty cells.
    QVERIFY(!book.rows.contains(4));
    QCOMPARE(book.rowValues(5), (QStringList{"社員コード", "氏名", "基本給"}));
    for (int c = 0; c < 3; ++c)
        QVERIFY(book.cell(5, c).bold);
    // The frozen pane covers rows 1 to 5, so captions and heading stay in view while the data
    // scrolls.
    QCOMPARE(book.paneState, "frozen");
    QCOMPARE(book.frozenRows, 5);
    QCOMPARE(book.rowValues(6), (QStringList{"0000064", "山田　太郎", "245000"}));
    QVERIFY(!book.cell(6, 2).bold);
    // A bold row keeps its number format.
    QVERIFY(book.cell(7, 2).bold);
    QCOMPARE(book.cell(7, 2).format, "#,##0");
    QCOMPARE(book.sheetNames, QStringList{"賃金"});
}

void Tst_xlsx_file::widthsCountFullWidthCharactersTwice_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("ASCII") << "0000064" << 7;
    QTest::newRow("kanji and kana") << "山田　たろう" << 12;
    QTest::newRow("half-width katakana") << "NXｳﾞｧﾙﾃﾝ" << 8;
    QTest::newRow("roman numeral") << "項目Ⅰ" << 6;
    QTest::newRow("outside the basic plane") << "𠮷野" << 4;
}

void Tst_xlsx_file::widthsCountFullWidthCharactersTwice() {
    QFETCH(QString, text);
    QFETCH(int, width);
    // XlsxTextWidth is checked on its own first, then through the width a written column gets.
    QCOMPARE(XlsxTextWidth(text), width);
    // The column is as wide as its widest cell, with a little room.
    QTemporaryDir dir;
    const QString path = dir.filePath("t.xlsx");
    XlsxSheet s;
    s.heading = {QStringLiteral("a")};
    // The text is tripled so the column is set by this cell, not by the one-letter heading; the
    // written width must lie between 3 and 3 plus 4 times nothing more, e.g. 21 to 25 for the
    // ASCII row.
    s.rows = {{XlsxCell::textCell(text + text + text)}};
    QVERIFY(WriteXlsxFile(path, {s}, kDone).written);
    XlsxReadBack book;
    QVERIFY(book.load(path));
    QVERIFY2(book.widths.value(0) >= 3 * width, qPrintable(QString::number(book.widths.value(0))));
    QVERIFY(book.widths.value(0) <= 3 * width + 4);
}

// A table without a heading row whose first rows and columns are its captions.
void Tst_xlsx_file::gridWithCaptionRowsAndColumnsKeepsThemInView() {
    // The caption takes row 1 and a blank row 2, so data starts at row 3; headRows = 1 makes that
    // first data row bold and frozen, giving 3 frozen rows (caption, blank, head row), and
    // frozenColumns = 1 keeps column A, with the row names, in view.
    QTemporaryDir dir;
    const QString path = dir.filePath("t.xlsx");
    XlsxSheet s;
    s.captions = {QStringLiteral("バンド明細")};
    s.rows = {{XlsxCell(), XlsxCell::textCell("バンド名称")},
              {XlsxCell::textCell("ゾーンⅠ"), XlsxCell::amountCell(180000)}};
    s.headRows = 1;
    s.frozenColumns = 1;
    QVERIFY(WriteXlsxFile(path, {s}, kDone).written);
    XlsxReadBack book;
    QVERIFY(book.load(path));
    // The empty first cell reads as an empty string in rowValues, keeping the other values in
    // their columns.
    QCOMPARE(book.rowValues(3), (QStringList{"", "バンド名称"}));
    QVERIFY(book.cell(3, 1).bold);
    QCOMPARE(book.rowValues(4), (QStringList{"ゾーンⅠ", "180000"}));
    QVERIFY(!book.cell(4, 1).bold);
    QCOMPARE(book.paneState, "frozen");
    QCOMPARE(book.frozenRows, 3);
    QCOMPARE(book.frozenColumns, 1);
}

void Tst_xlsx_file::sheetNamesExcelAccepts() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.xlsx");
    XlsxSheet a, b;
    a.name = QStringLiteral("賃金[2018]:上期/下期?*\\");
    b.name = QString(40, u'表');
    QVERIFY(WriteXlsxFile(path, {a, b}, kDone).written);
    XlsxReadBack book;
    QVERIFY(book.load(path, 2));
    QCOMPARE(book.sheetNames, (QStringList{"賃金_2018__上期_下期___", QString(31, u'表')}));
}

// The path's CSV folder does not exist before the first write, so the write has to make it.
void Tst_xlsx_file::replacesAnEarlierFileAndMakesTheFolder() {
    QTemporaryDir dir;
    const QString path = dir.filePath("CSV/t.xlsx");
    QVERIFY(WriteXlsxFile(path, {sampleSheet()}, kDone).written);
    XlsxSheet second = sampleSheet();
    // The second workbook has one data row with code 0000099; its row 6 holds that code and row 7
    // is gone, so the second write replaces the file as a whole and does not merge with the first.
    second.rows.resize(1);
    second.rows[0][0] = XlsxCell::textCell("0000099");
    QVERIFY(WriteXlsxFile(path, {second}, kDone).written);
    XlsxReadBack book;
    QVERIFY(book.load(path));
    QCOMPARE(book.cell(6, 0).value, "0000099");
    QVERIFY(!book.rows.contains(7));
    // Nothing but the workbook is left in the folder.
    QCOMPARE(QDir(dir.filePath("CSV")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"t.xlsx"});
    // The finished workbook can be read by other users, not only by its owner.
    QVERIFY(QFileInfo(path).permissions() & QFileDevice::ReadOther);
}

// The fault rows are shared with the other file writers' tests through write_faults.h.
void Tst_xlsx_file::failedWriteLeavesTheFolderAsItWas_data() {
    addWriteFaultRows();
}

// Each fault is set up around the target path, the write runs inside it, and the folder is then
// checked for leftovers.
void Tst_xlsx_file::failedWriteLeavesTheFolderAsItWas() {
    QFETCH(WriteFault, fault);
    QTemporaryDir dir;
    const QString path = dir.filePath("CSV/t.xlsx");
    WriteFaultSetup setup(fault, path);
    // A fault that cannot be set up on this system skips its row instead of failing.
    if (!setup.unavailable().isEmpty()) QSKIP(qPrintable(setup.unavailable()));
    XlsxNotice notice;
    setup.run([&] { notice = WriteXlsxFile(path, {sampleSheet()}, kDone); });
    // A failed write reports written false, the error icon and the error text followed by the path
    // in native separators, and leaves nothing behind in the folder.
    QVERIFY(!notice.written);
    QCOMPARE(notice.icon, MsgIcon::Error);
    QCOMPARE(notice.text,
             "Excelファイルの出力でエラーが発生しました。　" + QDir::toNativeSeparators(path));
    QCOMPARE(setup.leftovers(), QString());
}

// A folder that is a file cannot be made, even by root.
void Tst_xlsx_file::folderThatIsAFileFails() {
    // A plain file named CSV stands where the folder must be made; afterwards the temporary
    // directory holds only that file, with no partial workbook or work file beside it.
    QTemporaryDir dir;
    QFile blocker(dir.filePath("CSV"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath("CSV/t.xlsx");
    const XlsxNotice notice = WriteXlsxFile(path, {sampleSheet()}, kDone);
    QVERIFY(!notice.written);
    QCOMPARE(notice.text,
             "Excelファイルの出力でエラーが発生しました。　" + QDir::toNativeSeparators(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"CSV"});
}

QTEST_GUILESS_MAIN(Tst_xlsx_file)
#include "tst_xlsx_file.moc"
