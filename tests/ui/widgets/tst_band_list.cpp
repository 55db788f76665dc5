// The band list: every band's name, base wage and zone limits in one grid.

#include "band_list.h"
#include "band_loaders.h"
#include "screen_kit.h"
#include "state.h"
#include "test_program.h"
#include "utilities.h"
#include "xlsx_read.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Every test finds the grid by the object name "StringGrid1", so all the assertions below depend
// on that name.
QTableWidget *gridOf(TfrmBandList &dlg) {
    return find<QTableWidget>(dlg, "StringGrid1");
}

QString text(QTableWidget *grid, int row, int column) {
    const QTableWidgetItem *cell = grid->item(row, column);
    return cell ? cell->text() : QStringLiteral("<none>");
}

// Reads one column from row 0 down, so a whole column can be checked against one list.
QStringList columnTexts(QTableWidget *grid, int column) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << text(grid, r, column);
    return out;
}

// Formats the span as rows x columns; a caption merged over two rows and two columns gives "2x2".
QString span(QTableWidget *grid, int row, int column) {
    return QStringLiteral("%1x%2")
        .arg(grid->rowSpan(row, column))
        .arg(grid->columnSpan(row, column));
}

// Reads the flat list in pairs, lower then upper, into zones 1, 2 and so on. For {0, 240000,
// 240000, 280000}: ZoneKagen[1] = 0, ZoneJyogen[1] = 240000, ZoneKagen[2] = 240000, ZoneJyogen[2]
// = 280000. Index 0 of both arrays is never written.
TBANDM2 band(const QString &name, int kijun, int zones, std::initializer_list<int> limits) {
    TBANDM2 b;
    b.BandName = name;
    b.Kijun = kijun;
    b.ZoneSu = zones;
    int k = 1;
    bool lower = true;
    for (int v : limits) {
        (lower ? b.ZoneKagen : b.ZoneJyogen)[k] = v;
        // k advances only after an upper limit, so both values of a pair share one zone number.
        if (!lower) ++k;
        lower = !lower;
    }
    return b;
}

// prepare runs before the dialog is shown, and every test reads the grid only after both steps.
void open(TfrmBandList &dlg) {
    dlg.prepare();
    showActive(dlg);
}

} // namespace

class Tst_band_list : public QObject {
    Q_OBJECT
private slots:
    void sampleBands();
    void fewerZonesLeaveEmptyCells();
    void amountText_data();
    void amountText();
    void noBand();
    void leavingTheGridClearsItsSelection();
    void copyPutsTheWindowOnTheClipboard();
    void workbookHoldsTheTableAsShown();
    void workbookThatCannotBeWritten();
};

// Loads the sample band table and checks the whole grid: captions, grouped amounts, merged caption
// cells, alignment, and that no cell can be edited.
void Tst_band_list::sampleBands() {
    TestProgram p;
    openSample();
    LoadBandTbl2();
    TfrmBandList dlg;
    open(dlg);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("バンド明細"));
    QCOMPARE(find<QPushButton>(dlg, "btnClose")->text(), QStringLiteral("閉じる"));
    QCOMPARE(find<QPushButton>(dlg, "btnCopy")->text(), QStringLiteral("コピー"));
    // The dialog must fit inside kScreenBudget in both width and height.
    QVERIFY(dlg.width() <= kScreenBudget.width() && dlg.height() <= kScreenBudget.height());

    QTableWidget *grid = gridOf(dlg);
    // Seven bands, the largest with five zones.
    QCOMPARE(grid->columnCount(), 9);
    // Three caption rows plus a lower and an upper row for each of five zones give 3 + 2 × 5 = 13
    // rows; two caption columns plus one per band give 2 + 7 = 9 columns.
    QCOMPARE(grid->rowCount(), 13);
    // The two caption columns are 70 wide; the band columns are checked at the last one, which is
    // 100 wide.
    QCOMPARE(grid->columnWidth(0), 70);
    QCOMPARE(grid->columnWidth(1), 70);
    QCOMPARE(grid->columnWidth(8), 100);
    // Column 0 names each zone once, on its lower-limit row; the row below stays empty because the
    // label cell spans both rows.
    QCOMPARE(columnTexts(grid, 0), QStringList({"", "", "ゾーン番号", "ゾーンⅠ", "", "ゾーンⅡ", "",
                                                "ゾーンⅢ", "", "ゾーンⅣ", "", "ゾーンⅤ", ""}));
    // Row 2 labels the base-wage row, and from row 3 on lower and upper rows alternate, so zone
    // n's lower limit sits at row 2n + 1.
    QCOMPARE(columnTexts(grid, 1), QStringList({"", "", "基準額", "下限", "上限", "下限", "上限",
                                                "下限", "上限", "下限", "上限", "下限", "上限"}));
    // Band 1 has three zones: the rows of zones 4 and 5 are empty.
    QCOMPARE(columnTexts(grid, 2),
             QStringList({"バンド名称", "一般職Ⅰ", "56,000", "44,800", "52,300", "52,300", "59,800",
                          "59,800", "67,300", "", "", "", ""}));
    // Row 0 of the last band column is empty because the band-name caption at (0, 2) spans columns
    // 2 to 8. Each upper limit equals the next zone's lower limit.
    QCOMPARE(columnTexts(grid, 8),
             QStringList({"", "部長", "200,000", "140,000", "164,000", "164,000", "188,000",
                          "188,000", "212,000", "212,000", "236,000", "236,000", "260,000"}));
    // Merged captions.
    QCOMPARE(span(grid, 0, 0), QStringLiteral("2x2"));
    // 1x7 covers the seven band columns, 2 through 8.
    QCOMPARE(span(grid, 0, 2), QStringLiteral("1x7"));
    // Each zone label spans its lower and upper rows: zone 1 starts at row 3 and zone 5 at row 11.
    QCOMPARE(span(grid, 3, 0), QStringLiteral("2x1"));
    QCOMPARE(span(grid, 11, 0), QStringLiteral("2x1"));
    // The lower and upper labels in column 1 are not merged.
    QCOMPARE(span(grid, 3, 1), QStringLiteral("1x1"));
    // Captions centred, amounts right aligned.
    QCOMPARE(grid->item(3, 0)->textAlignment(), int(Qt::AlignCenter));
    // Row 1 holds the band names, centred like the captions.
    QCOMPARE(grid->item(1, 2)->textAlignment(), int(Qt::AlignCenter));
    // The base-wage row is right aligned, like the limits.
    QCOMPARE(grid->item(2, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(grid->item(5, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Read only.
    QVERIFY(!(grid->item(5, 3)->flags() & Qt::ItemIsEditable));
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The close button only has to hide the dialog; the test checks visibility.
    click(dlg, "btnClose");
    QVERIFY(!dlg.isVisible());
}

// Largest zone count 3: 9 rows. A band of two zones shows nothing in the zone-3 rows; a zone
// lower limit or base wage of 0 shows nothing either.
void Tst_band_list::fewerZonesLeaveEmptyCells() {
    TestProgram p;
    G().gBandTbl2.Bands = {band("甲", 250000, 3, {0, 240000, 240000, 280000, 280000, 320000}),
                           band("乙", 0, 2, {300000, 350000, 350000, 400000})};
    TfrmBandList dlg;
    open(dlg);
    QTableWidget *grid = gridOf(dlg);
    // 3 caption rows + 2 rows × 3 zones = 9 rows; 2 caption columns + 2 bands = 4 columns.
    QCOMPARE(grid->rowCount(), 9);
    QCOMPARE(grid->columnCount(), 4);
    // Band 甲's zone-1 lower limit is 0, so row 3 is empty while its upper limit, 240,000, shows in
    // row 4.
    QCOMPARE(columnTexts(grid, 2), QStringList({"バンド名称", "甲", "250,000", "", "240,000",
                                                "240,000", "280,000", "280,000", "320,000"}));
    // Band 乙's Kijun is 0, so row 2 is empty. It has only two zones, so rows 7 and 8 (zone 3) are
    // empty too.
    QCOMPARE(columnTexts(grid, 3),
             QStringList({"", "乙", "", "300,000", "350,000", "350,000", "400,000", "", ""}));
    // The name caption spans only as many columns as there are bands.
    QCOMPARE(span(grid, 0, 2), QStringLiteral("1x2"));
    // Zone 3's label sits at row 3 + 2 × (3 − 1) = 7.
    QCOMPARE(text(grid, 7, 0), QStringLiteral("ゾーンⅢ"));
}

void Tst_band_list::amountText_data() {
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("text");
    // Zero gives an empty string, not "0", which is why zero amounts leave blank cells in the
    // grid.
    QTest::newRow("zero shows nothing") << 0 << QString();
    QTest::newRow("small") << 999 << QStringLiteral("999");
    QTest::newRow("thousands") << 1234567 << QStringLiteral("1,234,567");
    // The minus sign stays in front of the grouped digits.
    QTest::newRow("negative") << -52300 << QStringLiteral("-52,300");
}

void Tst_band_list::amountText() {
    QFETCH(int, amount);
    QFETCH(QString, text);
    QCOMPARE(BandListAmount(amount), text);
}

void Tst_band_list::noBand() {
    TestProgram p;
    // An empty band table still builds the caption-only grid: three rows, two columns and no band
    // column.
    G().gBandTbl2 = TBANDTBL2{};
    TfrmBandList dlg;
    open(dlg);
    QTableWidget *grid = gridOf(dlg);
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(text(grid, 2, 0), QStringLiteral("ゾーン番号"));
}

void Tst_band_list::leavingTheGridClearsItsSelection() {
    TestProgram p;
    openSample();
    LoadBandTbl2();
    TfrmBandList dlg;
    open(dlg);
    QTableWidget *grid = gridOf(dlg);
    // The grid takes the focus first, so moving to the close button later is a real focus change.
    grid->setFocus();
    // Clicks the centre of row 5, column 3: the second band's zone-2 lower limit, 67,200 in the
    // sample.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(5, 3)).center());
    QCOMPARE(grid->selectedItems().size(), 1);
    QCOMPARE(grid->selectedItems()[0]->text(), QStringLiteral("67,200"));
    find<QPushButton>(dlg, "btnClose")->setFocus();
    // Events are processed so the focus change has been handled before the selection is checked.
    QCoreApplication::processEvents();
    QVERIFY(grid->selectedItems().isEmpty());
}

void Tst_band_list::copyPutsTheWindowOnTheClipboard() {
    TestProgram p;
    openSample();
    LoadBandTbl2();
    TfrmBandList dlg;
    open(dlg);
    // The clipboard is cleared first, so any image found afterwards can only come from the copy
    // button.
    QGuiApplication::clipboard()->clear();
    click(dlg, "btnCopy");
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    // The image has the dialog's size, so the whole window is copied, not only the grid.
    QCOMPARE(copied.size(), dlg.size());
    QVERIFY(shown(p.messages).isEmpty());
}

// The question and messages of the CSV outputs; the grid's cells in their places, amounts as
// numbers, the caption rows and columns bold and in view; named after the window's caption.
void Tst_band_list::workbookHoldsTheTableAsShown() {
    TestProgram p;
    openSample();
    LoadBandTbl2();
    TfrmBandList dlg;
    open(dlg);
    QCOMPARE(find<QPushButton>(dlg, "btnExcel")->text(), QStringLiteral("Excel出力"));
    // The workbook goes to the CSV folder under the app path and is named after the window's
    // caption.
    const QString path = G().gAppPath + "CSV/バンド明細.xlsx";
    // The first click only asks the question; with no answer set on the recorder, no file is
    // written.
    click(dlg, "btnExcel");
    QCOMPARE(p.messages.texts(),
             QStringList{"バンド明細を" + G().gAppPath + "CSVへ出力します。\r\nよろしいですか？"});
    QVERIFY(!QFile::exists(path));
    p.messages.clear();
    // The next question is answered yes, so the second click writes the workbook.
    p.messages.answer(true);
    click(dlg, "btnExcel");
    QCOMPARE(p.messages.lastText(), QStringLiteral("CSVデレクトリにバンド明細が出力されました。"));
    XlsxReadBack book;
    QVERIFY(book.load(path));
    QCOMPARE(book.sheetNames, QStringList{"バンド明細"});
    // Row 1 holds the caption, and row 2 the year text and the name taken from the global state.
    QCOMPARE(book.rowValues(1), QStringList{"バンド明細"});
    QCOMPARE(book.rowValues(2),
             QStringList{NendoText(G().gReki, G().gNendo) + " 年度　：　" + G().gKna});
    // The grid from row 4: 13 rows, its three caption rows and two caption columns in view.
    QCOMPARE(book.rows.lastKey(), 16);
    // Sheet rows are grid rows + 4, and columns keep the grid's indices. Grid rows 0 to 12 become
    // rows 4 to 16, and freezing 6 rows keeps rows 4 to 6, the grid's caption rows, in view.
    QCOMPARE(book.frozenRows, 6);
    QCOMPARE(book.frozenColumns, 2);
    QStringList column2;
    for (int r = 4; r <= 16; ++r)
        column2 << book.cell(r, 2).value;
    // Amounts are stored without separators; the "#,##0" format checked below adds them back.
    QCOMPARE(column2, QStringList({"バンド名称", "一般職Ⅰ", "56000", "44800", "52300", "52300",
                                   "59800", "59800", "67300", "", "", "", ""}));
    // Type "s" marks a string cell; the number at row 7 has no type and carries the grouped format
    // instead.
    QCOMPARE(book.cell(4, 2).type, "s");
    QVERIFY(book.cell(4, 2).bold);
    QVERIFY(book.cell(6, 2).bold); // the base wage row is a caption row
    QCOMPARE(book.cell(7, 2).type, "");
    QCOMPARE(book.cell(7, 2).format, "#,##0");
    QVERIFY(!book.cell(7, 2).bold);
    // Grid cell (3, 0), the first zone label, lands at sheet row 7, column 0.
    QCOMPARE(book.cell(7, 0).value, "ゾーンⅠ");
}

// The CSV folder is a file: the failure with the path, nothing written.
void Tst_band_list::workbookThatCannotBeWritten() {
    TestProgram p;
    openSample();
    LoadBandTbl2();
    // Removing the folder and writing an empty file under its name leaves no folder the workbook
    // can go into.
    QDir(G().gAppPath + "CSV").removeRecursively();
    QFile blocker(G().gAppPath + "CSV");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TfrmBandList dlg;
    open(dlg);
    // The question is answered yes, so the write is attempted.
    p.messages.answer(true);
    click(dlg, "btnExcel");
    // The failure message ends with the workbook path in the platform's native separators.
    QCOMPARE(p.messages.lastText(),
             QStringLiteral("Excelファイルの出力でエラーが発生しました。　") +
                 QDir::toNativeSeparators(G().gAppPath + "CSV/バンド明細.xlsx"));
    // The blocking file is still a file, so the failed write did not replace it with a folder.
    QVERIFY(QFileInfo(G().gAppPath + "CSV").isFile());
}

QTEST_MAIN(Tst_band_list)
#include "tst_band_list.moc"
