// The raise matrix of one matrix id.

#include "band_loaders.h"
#include "combo_utils.h"
#include "matrix_input.h"
#include "screen_kit.h"
#include "test_program.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

namespace {

// The dialog's texts are checked word for word: shown() and the recorded entries are compared with
// these constants, so any change of wording in the dialog must also be made here.
const QString kMsgNoValidNumber = QStringLiteral("有効な数字を入力して下さい。");
const QString kMsgBadMatrix = QStringLiteral("マトリクスIDが不正です。");
const QString kMsgBadZones = QStringLiteral("指定されたマトリクスIDはゾーン数が不正です。");
const QString kAskLeave =
    QStringLiteral("入力データは更新されていません。\r\nこのまま終了しますか？");
// It is appended to every query so the tests read and change only the rows with KCO 1 and NENDO
// 2018. The leading space lets it follow a table name directly.
const QString kProject = QStringLiteral(" where KCO = 1 and NENDO = 2018");

QTableWidget *gridOf(TfrmMatInput &dlg) {
    // The grid is looked up by its object name, so renaming the widget in the dialog breaks every
    // test that uses it.
    return find<QTableWidget>(dlg, "StringGrid1");
}

// Prepares the screen and shows it.
void open(TfrmMatInput &dlg) {
    // prepare() runs before showActive(). The focus checks in the tests only hold while the dialog
    // is the active window.
    dlg.prepare();
    showActive(dlg);
}

void choose(TfrmMatInput &dlg, int matrixId) {
    auto *combo = find<QComboBox>(dlg, "cmbMatrixID");
    // SelectComboCode gives a negative index when no item carries the code. A failing QVERIFY2
    // only returns from this helper, but the calling test is still marked failed.
    const int index = SelectComboCode(combo, QString::number(matrixId));
    QVERIFY2(index >= 0, qPrintable(QString::number(matrixId)));
    // Setting the index fires the combo's change signals, as a user's choice would. The tests rely
    // on this to load or refuse a matrix.
    combo->setCurrentIndex(index);
}

// The role evaluations of the project are only those up to `last`.
void keepEvaluations(int last) {
    // For example, keepEvaluations(2) leaves HCO 1 and 2, so the grid gets 2 + 2 rows. It must run
    // before the dialog is opened, because the dialog reads the evaluations when a matrix is
    // chosen.
    exec(DM().ACN2, "delete from YHYOUKA" + kProject + QStringLiteral(" and HCO > %1").arg(last));
    // The table is reloaded after the delete, as addEvaluation does after its insert, so the
    // loaded evaluations match the database.
    LoadYHyoukaTbl();
}

void addEvaluation(int code, const QString &symbol) {
    exec(DM().ACN2, QStringLiteral("insert into YHYOUKA (KCO, NENDO, HCO, HKIGOU) values "
                                   "(1, 2018, %1, '%2')")
                        .arg(code)
                        .arg(symbol));
    LoadYHyoukaTbl();
}

// zones is pasted into the SQL as written. For example, addMatrix(9, "2") stores ZONESU 2 with an
// empty TEIGI and the id inside the name.
void addMatrix(int id, const QString &zones) {
    exec(DM().ACN2, QStringLiteral("insert into MATRIXID (KCO, NENDO, MATRIXID, NAME, TEIGI, "
                                   "ZONESU) values (1, 2018, %1, '試験%1', '', %2)")
                        .arg(id)
                        .arg(zones));
}

// "evaluation|UP1|..|UP5" of every stored row of a matrix, in stored order.
QStringList storedRows(int matrixId) {
    // SqlRows joins each row's columns with '|', e.g. "2|4|3.46|-1|0|0". Ordering by rowid also
    // checks the order in which the save wrote the rows.
    return SqlRows(DM().ACN2,
                   "select YHYOUKA, UP1, UP2, UP3, UP4, UP5 from MATRIXCELL" + kProject +
                       QStringLiteral(" and MATRIXID = %1 order by rowid").arg(matrixId));
}

QString text(QTableWidget *grid, int row, int column) {
    const QTableWidgetItem *cell = grid->item(row, column);
    return cell ? cell->text() : QStringLiteral("<none>");
}

// The texts of a row from column `from` on.
QStringList rowTexts(QTableWidget *grid, int row, int from = 2) {
    QStringList out;
    // With the default start at column 2, the caption and symbol columns are skipped, so a 3-zone
    // matrix yields exactly 3 rate texts.
    for (int c = from; c < grid->columnCount(); ++c)
        out << text(grid, row, c);
    return out;
}

// The cell whose editor is open, (-1, -1) for none.
QPoint editedCell(QTableWidget *grid) {
    // The cells are scanned row by row and the first one with an index widget is returned. The
    // point is (column, row), the same order the editorKeys data uses.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->indexWidget(grid->model()->index(r, c))) return QPoint(c, r);
    return QPoint(-1, -1);
}

QLineEdit *editorOf(QTableWidget *grid) {
    const QPoint cell = editedCell(grid);
    // With no editor the index (-1, -1) is invalid, so indexWidget and the cast give null. Callers
    // check for that with QVERIFY.
    return qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(cell.y(), cell.x())));
}

void clickCell(QTableWidget *grid, int row, int column) {
    // The cell must be in view: the click goes to the centre of its visual rectangle on the
    // viewport.
    const QRect rect = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

// Types a value into the open editor and moves on with a key.
void typeRate(QTableWidget *grid, const QString &value, Qt::Key key = Qt::Key_Tab) {
    QLineEdit *editor = editorOf(grid);
    // A failed QVERIFY returns before any key is sent, so no value is committed.
    QVERIFY(editor);
    retype(editor, value);
    // The key commits the typed text and moves the editor. Tab moves one cell right and wraps at
    // the row's end.
    QTest::keyClick(editor, key);
}

} // namespace

// Each slot ending in _data supplies rows, and Qt runs the slot of the same name once per row.
class Tst_matrix_input : public QObject {
    Q_OBJECT
private slots:
    void rateTexts_data();
    void rateTexts();
    void typedRates_data();
    void typedRates();
    void listsMatricesWithNoneChosen();
    void gridLayout_data();
    void gridLayout();
    void showsStoredRates();
    void savesEveryEvaluationRow_data();
    void savesEveryEvaluationRow();
    void commitRule_data();
    void commitRule();
    void editorTakesNumberCharacters();
    void refusedValueKeepsTheEditor_data();
    void refusedValueKeepsTheEditor();
    void editorKeys_data();
    void editorKeys();
    void fixedCellClosesTheEditor();
    void newMatrixStartsEmpty();
    void evaluationAddedLater();
    void refusedMatrices_data();
    void refusedMatrices();
    void choosingAnotherMatrixDiscards();
    void closeQuestion_data();
    void closeQuestion();
    void failedInsertKeepsTheOldRows();
    void fitsTheScreen();
};

void Tst_matrix_input::rateTexts_data() {
    // MatrixRateText rounds to two decimals and appends '%'.
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 6.0 << "6.00%";
    QTest::newRow("one decimal") << 3.5 << "3.50%";
    QTest::newRow("rounded up") << 3.456 << "3.46%";
    // 1.005 must round up to 1.01 even though the double 1.005 lies just below it. A plain
    // printf-style rounding would give 1.00.
    QTest::newRow("half up") << 1.005 << "1.01%";
    QTest::newRow("negative") << -1.5 << "-1.50%";
    // A negative value that rounds to zero shows as "0.00%", never as "-0.00%".
    QTest::newRow("negative nothing") << -0.001 << "0.00%";
    QTest::newRow("zero") << 0.0 << "0.00%";
    QTest::newRow("large") << 99999.0 << "99999.00%";
}

void Tst_matrix_input::rateTexts() {
    QFETCH(double, rate);
    QFETCH(QString, text);
    QCOMPARE(MatrixRateText(rate), text);
}

void Tst_matrix_input::typedRates_data() {
    // ReadTypedRate gives no value for refused text. Empty or blank text reads as 0 and
    // surrounding blanks are trimmed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("rate");
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("blanks") << "  " << true << 0.0;
    QTest::newRow("trimmed") << " 2 " << true << 2.0;
    QTest::newRow("decimals") << "3.456" << true << 3.456;
    QTest::newRow("no whole part") << ".5" << true << 0.5;
    QTest::newRow("trailing point") << "1." << true << 1.0;
    QTest::newRow("negative") << "-2.5" << true << -2.5;
    // -999 is refused however it is spelled: "-999." is refused too, while "-2.5" passes.
    QTest::newRow("-999") << "-999" << false << 0.0;
    QTest::newRow("-999 with point") << "-999." << false << 0.0;
    // A minus sign may only lead and at most one point is allowed, so "-", ".", "1.2.3" and "1-2"
    // are refused.
    QTest::newRow("minus alone") << "-" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("inner minus") << "1-2" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
}

void Tst_matrix_input::typedRates() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, rate);
    const std::optional<double> read = ReadTypedRate(typed);
    QCOMPARE(read.has_value(), accepted);
    // The rate is compared only for accepted rows; for refused rows only the missing value is
    // checked.
    if (accepted) QCOMPARE(*read, rate);
}

void Tst_matrix_input::listsMatricesWithNoneChosen() {
    TestProgram p;
    openSample();
    // This matrix belongs to NENDO 2017, so it must not appear in the list; it checks that the
    // combo only lists the project's matrices.
    exec(DM().ACN2, "insert into MATRIXID (KCO, NENDO, MATRIXID, NAME, ZONESU) values "
                    "(1, 2017, 7, 'X', 3)");
    TfrmMatInput dlg;
    open(dlg);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("マトリクスの入力"));
    auto *combo = find<QComboBox>(dlg, "cmbMatrixID");
    QVERIFY(!combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // Each item is "id : name", listed in id order.
    QCOMPARE(items,
             (QStringList{"1 : 一般職マトリクス", "2 : 中堅職マトリクス", "3 : 管理職マトリクス"}));
    // Nothing is chosen on opening, so the grid stays hidden until a matrix is picked.
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(gridOf(dlg)->isHidden());
    QCOMPARE(find<QPushButton>(dlg, "btnAdd")->text(), QStringLiteral("登　録"));
    QCOMPARE(find<QPushButton>(dlg, "btnClose")->text(), QStringLiteral("閉じる"));
    // Saving with no matrix chosen must show no message and must leave matrix 1's five rows in
    // place.
    click(dlg, "btnAdd"); // nothing to save
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(storedRows(1).size(), 5);
}

void Tst_matrix_input::gridLayout_data() {
    // Matrices 1, 2 and 3 of the sample have 3, 4 and 5 zones. The evaluation count is cut with
    // keepEvaluations.
    QTest::addColumn<int>("matrix");
    QTest::addColumn<int>("evaluations");
    QTest::addColumn<int>("zones");
    QTest::newRow("3 zones, 2 evaluations") << 1 << 2 << 3;
    QTest::newRow("4 zones, 5 evaluations") << 2 << 5 << 4;
    QTest::newRow("5 zones, 1 evaluation") << 3 << 1 << 5;
}

void Tst_matrix_input::gridLayout() {
    QFETCH(int, matrix);
    QFETCH(int, evaluations);
    QFETCH(int, zones);
    TestProgram p;
    openSample();
    keepEvaluations(evaluations);
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, matrix);
    QTableWidget *grid = gridOf(dlg);
    QVERIFY(grid->isVisible());
    QVERIFY(grid->horizontalHeader()->isHidden() && grid->verticalHeader()->isHidden());
    // Two fixed columns (caption, symbol) and two fixed rows (caption, zone numbers) surround the
    // rates. For example, 3 zones and 2 evaluations give 5 columns and 4 rows.
    QCOMPARE(grid->columnCount(), zones + 2);
    QCOMPARE(grid->rowCount(), evaluations + 2);
    QCOMPARE(grid->columnWidth(0), 40);
    QCOMPARE(grid->columnWidth(1), 40);
    for (int c = 2; c < grid->columnCount(); ++c)
        QCOMPARE(grid->columnWidth(c), 70);

    // The captions over the fixed cells.
    QCOMPARE(text(grid, 0, 0), QStringLiteral("昇給マトリクス"));
    // The top-left caption covers both fixed rows and both fixed columns.
    QCOMPARE(grid->rowSpan(0, 0), 2);
    QCOMPARE(grid->columnSpan(0, 0), 2);
    QCOMPARE(text(grid, 0, 2), QStringLiteral("ゾーン番号"));
    QCOMPARE(grid->rowSpan(0, 2), 1);
    // The zone caption spans every zone column of the first row.
    QCOMPARE(grid->columnSpan(0, 2), zones);
    QCOMPARE(text(grid, 2, 0), QStringLiteral("評価"));
    // In column 0 the evaluation caption spans all evaluation rows, while each symbol in column 1
    // keeps its own cell.
    QCOMPARE(grid->rowSpan(2, 0), evaluations);
    QCOMPARE(grid->columnSpan(2, 0), 1);
    QCOMPARE(grid->columnSpan(2, 1), 1);

    QStringList numbers;
    for (int z = 1; z <= zones; ++z)
        numbers << QString::number(z);
    QCOMPARE(rowTexts(grid, 1), numbers);
    // The sample's evaluations in HCO order; keepEvaluations(n) keeps the first n of them.
    const QStringList symbols{"S", "A", "B", "C", "D"};
    for (int i = 0; i < evaluations; ++i)
        QCOMPARE(text(grid, i + 2, 1), symbols[i]);

    // Every cell has an item. Only rate cells (row ≥ 2 and column ≥ 2) are editable and
    // right-aligned; fixed cells are centred on the palette's button colour.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem *cell = grid->item(r, c);
            QVERIFY(cell);
            const bool rate = r >= 2 && c >= 2;
            QCOMPARE(bool(cell->flags() & Qt::ItemIsEditable), rate);
            QCOMPARE(cell->textAlignment(),
                     rate ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignCenter));
            if (!rate) QCOMPARE(cell->background().color(), grid->palette().button().color());
        }
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_matrix_input::showsStoredRates() {
    TestProgram p;
    openSample();
    // UP2 of evaluation 2 becomes 3.456, so the grid must show it rounded as 3.46%.
    exec(DM().ACN2,
         "update MATRIXCELL set UP2 = 3.456" + kProject + " and MATRIXID = 2 and YHYOUKA = 2");
    // A row of an evaluation the project no longer has is not shown.
    exec(DM().ACN2, "insert into MATRIXCELL values (1, 2018, 2, 9, 9, 9, 9, 9, 9)");
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 2);
    QTableWidget *grid = gridOf(dlg);
    // Matrix 2 has 4 zones, so each row lists UP1 to UP4.
    QCOMPARE(rowTexts(grid, 2), (QStringList{"6.00%", "4.50%", "3.00%", "1.50%"}));
    QCOMPARE(rowTexts(grid, 3), (QStringList{"4.50%", "3.46%", "2.50%", "1.00%"}));
    QCOMPARE(rowTexts(grid, 6), (QStringList{"1.00%", "1.00%", "0.50%", "0.50%"}));
    // 5 evaluations plus 2 fixed rows. The stored row for evaluation 9 adds none.
    QCOMPARE(grid->rowCount(), 7);
    // Editing starts at the first rate, its text whole and selected.
    QCOMPARE(editedCell(grid), QPoint(2, 2));
    QLineEdit *editor = editorOf(grid);
    QCOMPARE(editor->objectName(), QStringLiteral("Edit1"));
    // The editor gets the rate without '%', selected so that typing replaces it.
    QCOMPARE(editor->text(), QStringLiteral("6.00"));
    QCOMPARE(editor->selectedText(), QStringLiteral("6.00"));
    // The limit of 5 matches the filtering shown in editorTakesNumberCharacters.
    QCOMPARE(TypedLimit(editor), 5);
    QVERIFY(editor->hasFocus());
    // Loading a matrix and opening the first editor does not count as a change.
    QVERIFY(!dlg.changed());
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_matrix_input::savesEveryEvaluationRow_data() {
    QTest::addColumn<int>("matrix");
    QTest::addColumn<int>("evaluations");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("stored");
    // The values are typed cell by cell with Tab through matrix 1's 3 zones. "" is stored as 0,
    // 3.456 as 3.46, and UP4 and UP5, beyond the zone count, as 0.
    QTest::newRow("3 zones, 2 evaluations")
        << 1 << 2 << QStringList{"7", "5.5", "", "4", "3.456", "-1"}
        << QStringList{"1|7|5.5|0|0|0", "2|4|3.46|-1|0|0"};
    QTest::newRow("5 zones, 1 evaluation")
        << 3 << 1 << QStringList{"1", "2", "3", "4", "5"} << QStringList{"1|1|2|3|4|5"};
}

void Tst_matrix_input::savesEveryEvaluationRow() {
    QFETCH(int, matrix);
    QFETCH(int, evaluations);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, stored);
    TestProgram p;
    openSample();
    keepEvaluations(evaluations);
    // Matrix 2's rows are kept to show that saving one matrix leaves another untouched.
    const QStringList otherMatrix = storedRows(2);
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, matrix);
    QTableWidget *grid = gridOf(dlg);
    for (const QString &value : typed)
        typeRate(grid, value);
    // Six Tabs over six rate cells wrap from the last cell back to the first.
    QCOMPARE(editedCell(grid), QPoint(2, 2)); // round the whole grid and back
    QVERIFY(dlg.changed());
    click(dlg, "btnAdd");
    QCOMPARE(storedRows(matrix), stored);
    QCOMPARE(storedRows(2), otherMatrix);
    // After a save the change flag is cleared, the editor is closed and focus goes back to the
    // matrix combo.
    QVERIFY(!dlg.changed());
    QCOMPARE(editedCell(grid), QPoint(-1, -1));
    QVERIFY(find<QComboBox>(dlg, "cmbMatrixID")->hasFocus());
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_matrix_input::commitRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    // Each value is typed into cell (2, 2) of matrix 1, which holds 6.00%; the shown text and the
    // stored UP1 are then checked.
    QTest::newRow("rounded to two decimals") << "3.456"
                                             << "3.46%"
                                             << "3.46";
    QTest::newRow("empty") << ""
                           << "0.00%"
                           << "0";
    QTest::newRow("blank") << " "
                           << "0.00%"
                           << "0";
    QTest::newRow("negative") << "-1.5"
                              << "-1.50%"
                              << "-1.5";
    QTest::newRow("same value") << "6"
                                << "6.00%"
                                << "6";
}

void Tst_matrix_input::commitRule() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    TestProgram p;
    openSample();
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 1);
    QTableWidget *grid = gridOf(dlg);
    typeRate(grid, typed);
    QCOMPARE(text(grid, 2, 2), shown);
    QCOMPARE(editedCell(grid), QPoint(3, 2));
    // A commit counts as a change only when the text differs. Typing "6" over 6.00% leaves the
    // flag clear.
    QCOMPARE(dlg.changed(), shown != QStringLiteral("6.00%"));
    click(dlg, "btnAdd");
    QCOMPARE(SqlValue(DM().ACN2, "select UP1 from MATRIXCELL" + kProject +
                                     " and MATRIXID = 1 and YHYOUKA = 1"),
             stored);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_matrix_input::editorTakesNumberCharacters() {
    TestProgram p;
    openSample();
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 1);
    QLineEdit *editor = editorOf(gridOf(dlg));
    retype(editor, QStringLiteral("a1b.2%-x3456"));
    // Letters and '%' are dropped, while digits, the point and the minus are kept in any position.
    // Input then stops at 5 characters, so of "a1b.2%-x3456" only "1.2-3" remains.
    QCOMPARE(editor->text(), QStringLiteral("1.2-3"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(editor->text(), QStringLiteral("1.2-"));
}

void Tst_matrix_input::refusedValueKeepsTheEditor_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    // Every way of leaving the cell is tried: keys, a click elsewhere and the save button.
    QTest::newRow("-999, Tab") << "-999"
                               << "Tab";
    QTest::newRow("-999, Down") << "-999"
                                << "Down";
    QTest::newRow("minus, Enter") << "-"
                                  << "Enter";
    QTest::newRow("two points, Left") << "1..2"
                                      << "Left";
    QTest::newRow("inner minus, Up") << "3-4"
                                     << "Up";
    QTest::newRow("-999, click on another cell") << "-999"
                                                 << "click";
    QTest::newRow("-999, save") << "-999"
                                << "save";
}

// The refused value stays typed on its cell, the cell keeps its rate and nothing is saved.
void Tst_matrix_input::refusedValueKeepsTheEditor() {
    QFETCH(QString, typed);
    QFETCH(QString, how);
    TestProgram p;
    openSample();
    const QStringList before = storedRows(1);
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 1);
    QTableWidget *grid = gridOf(dlg);
    // After this, cell (3, 2) holds 5.00% and the editor sits at (3, 3).
    typeRate(grid, QStringLiteral("2")); // to (3, 2): every move has somewhere to go
    typeRate(grid, QStringLiteral("5"), Qt::Key_Down);
    QCOMPARE(editedCell(grid), QPoint(3, 3));
    // Messages from the set-up are cleared, so exactly one refusal message is counted below.
    p.messages.clear();
    QLineEdit *editor = editorOf(grid);
    retype(editor, typed);
    if (how == QStringLiteral("click"))
        clickCell(grid, 5, 4);
    else if (how == QStringLiteral("save"))
        click(dlg, "btnAdd");
    else
        QTest::keyClick(editor, how == QStringLiteral("Tab")     ? Qt::Key_Tab
                                : how == QStringLiteral("Down")  ? Qt::Key_Down
                                : how == QStringLiteral("Enter") ? Qt::Key_Return
                                : how == QStringLiteral("Left")  ? Qt::Key_Left
                                                                 : Qt::Key_Up);
    // Only one message appears; even with the save button there is no second message.
    QCOMPARE(shown(p.messages), QStringList{kMsgNoValidNumber});
    QCOMPARE(editedCell(grid), QPoint(3, 3));
    QCOMPARE(editorOf(grid), editor);
    QCOMPARE(editor->text(), typed);
    QVERIFY(editor->hasFocus());
    // The refused cell keeps its earlier rate. The committed 5.00% above it and the stored rows
    // stay as they were.
    QCOMPARE(text(grid, 3, 3), QStringLiteral("3.00%"));
    QCOMPARE(text(grid, 2, 3), QStringLiteral("5.00%"));
    QCOMPARE(storedRows(1), before);
    // Put right, the value goes in.
    typeRate(grid, QStringLiteral("1.5"));
    QCOMPARE(text(grid, 3, 3), QStringLiteral("1.50%"));
    // Once a valid value is typed, Tab commits it and the editor moves on as usual.
    QCOMPARE(editedCell(grid), QPoint(4, 3));
}

void Tst_matrix_input::editorKeys_data() {
    QTest::addColumn<QPoint>("from"); // (column, row)
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("to");
    // Matrix 2: zone columns 2..5, evaluation rows 2..6.
    QTest::newRow("Tab") << QPoint(2, 2) << int(Qt::Key_Tab) << QPoint(3, 2);
    QTest::newRow("Return") << QPoint(3, 4) << int(Qt::Key_Return) << QPoint(4, 4);
    QTest::newRow("keypad Enter") << QPoint(4, 4) << int(Qt::Key_Enter) << QPoint(5, 4);
    QTest::newRow("Right") << QPoint(2, 3) << int(Qt::Key_Right) << QPoint(3, 3);
    QTest::newRow("Right from the last column")
        << QPoint(5, 3) << int(Qt::Key_Right) << QPoint(2, 4);
    QTest::newRow("Tab from the last cell") << QPoint(5, 6) << int(Qt::Key_Tab) << QPoint(2, 2);
    QTest::newRow("Left") << QPoint(4, 5) << int(Qt::Key_Left) << QPoint(3, 5);
    // Left and Shift+Tab from column 2 go to the previous row's last zone. Left at the first cell
    // and Up or Down at an edge stay put.
    QTest::newRow("Left from column 2") << QPoint(2, 5) << int(Qt::Key_Left) << QPoint(5, 4);
    QTest::newRow("Left from the first cell") << QPoint(2, 2) << int(Qt::Key_Left) << QPoint(2, 2);
    QTest::newRow("Shift+Tab from column 2")
        << QPoint(2, 3) << int(Qt::Key_Backtab) << QPoint(5, 2);
    QTest::newRow("Up") << QPoint(3, 4) << int(Qt::Key_Up) << QPoint(3, 3);
    QTest::newRow("Up on the first row") << QPoint(4, 2) << int(Qt::Key_Up) << QPoint(4, 2);
    QTest::newRow("Down") << QPoint(4, 5) << int(Qt::Key_Down) << QPoint(4, 6);
    QTest::newRow("Down on the last row") << QPoint(3, 6) << int(Qt::Key_Down) << QPoint(3, 6);
}

void Tst_matrix_input::editorKeys() {
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(QPoint, to);
    TestProgram p;
    openSample();
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 2);
    QTableWidget *grid = gridOf(dlg);
    // Clicking a rate cell opens the editor there, so each row can start from any cell.
    clickCell(grid, from.y(), from.x());
    QCOMPARE(editedCell(grid), from);
    QLineEdit *editor = editorOf(grid);
    retype(editor, QStringLiteral("8.5"));
    QTest::keyClick(editor, Qt::Key(key));
    QCOMPARE(editedCell(grid), to);
    QCOMPARE(grid->currentRow(), to.y());
    QCOMPARE(grid->currentColumn(), to.x());
    QVERIFY(editorOf(grid)->hasFocus());
    // A move commits "8.5". When the key cannot move, the typed text stays in the same editor
    // uncommitted.
    if (to != from) {
        // The move committed the value; the new cell's rate is ready to be typed over.
        QCOMPARE(text(grid, from.y(), from.x()), QStringLiteral("8.50%"));
        // The new cell's text, without '%', is fully selected.
        QCOMPARE(editorOf(grid)->selectedText(), text(grid, to.y(), to.x()).remove('%'));
    } else {
        QCOMPARE(editorOf(grid)->text(), QStringLiteral("8.5"));
    }
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_matrix_input::fixedCellClosesTheEditor() {
    TestProgram p;
    openSample();
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 1);
    QTableWidget *grid = gridOf(dlg);
    // 9 goes into (2, 2) and the editor moves to (3, 2). The 7 typed there is committed by the
    // click below.
    typeRate(grid, QStringLiteral("9"));
    retype(editorOf(grid), QStringLiteral("7"));
    clickCell(grid, 4, 1); // a symbol
    // Clicking a fixed cell closes the editor without a refusal.
    QCOMPARE(editedCell(grid), QPoint(-1, -1));
    QCOMPARE(rowTexts(grid, 2), (QStringList{"9.00%", "7.00%", "2.00%"}));
    // The grid's own keys lead back to a rate cell, which opens it.
    QTest::keyClick(grid, Qt::Key_Down);
    // Down lands one row under (3, 2), so the click on the symbol did not move the grid's current
    // cell.
    QCOMPARE(editedCell(grid), QPoint(3, 3));
    QVERIFY(editorOf(grid)->hasFocus());
}

void Tst_matrix_input::newMatrixStartsEmpty() {
    TestProgram p;
    openSample();
    // Matrix 9 has 2 zones and no stored rows.
    addMatrix(9, QStringLiteral("2"));
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 9);
    QTableWidget *grid = gridOf(dlg);
    QVERIFY(grid->isVisible());
    // The five evaluation rows are blank, and unlike a stored matrix no editor opens on its own.
    for (int r = 2; r < 7; ++r)
        QCOMPARE(rowTexts(grid, r), (QStringList{"", ""}));
    QCOMPARE(editedCell(grid), QPoint(-1, -1));
    QVERIFY(!dlg.changed());
    // Opening a cell and moving on fills it with 0.00%.
    clickCell(grid, 3, 3);
    QCOMPARE(editorOf(grid)->text(), QString());
    QTest::keyClick(editorOf(grid), Qt::Key_Tab);
    QCOMPARE(text(grid, 3, 3), QStringLiteral("0.00%"));
    QVERIFY(dlg.changed());
    click(dlg, "btnAdd");
    // The save writes a row for every evaluation. Blank cells and the columns past the zone count
    // all become 0.
    QCOMPARE(storedRows(9), (QStringList{"1|0|0|0|0|0", "2|0|0|0|0|0", "3|0|0|0|0|0", "4|0|0|0|0|0",
                                         "5|0|0|0|0|0"}));
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_matrix_input::evaluationAddedLater() {
    TestProgram p;
    openSample();
    // Evaluation 6 has no row in matrix 1 yet.
    addEvaluation(6, QStringLiteral("E"));
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 1);
    QTableWidget *grid = gridOf(dlg);
    // 6 evaluations plus 2 fixed rows.
    QCOMPARE(grid->rowCount(), 8);
    QCOMPARE(text(grid, 7, 1), QStringLiteral("E"));
    QCOMPARE(rowTexts(grid, 7), (QStringList{"", "", ""}));
    QCOMPARE(rowTexts(grid, 6), (QStringList{"1.00%", "0.50%", "0.50%"}));
    clickCell(grid, 7, 2);
    for (const QString &value : QStringList{"0.5", "0.25", "0.125"})
        typeRate(grid, value);
    // 0.125 shows as 0.13%, and 0.13 is what is stored.
    QCOMPARE(rowTexts(grid, 7), (QStringList{"0.50%", "0.25%", "0.13%"}));
    click(dlg, "btnAdd");
    const QStringList rows = storedRows(1);
    QCOMPARE(rows.size(), 6);
    // The rows already stored come back unchanged, and the new evaluation's row is written last.
    QCOMPARE(rows.first(), QStringLiteral("1|6|4|2|0|0"));
    QCOMPARE(rows.last(), QStringLiteral("6|0.5|0.25|0.13|0|0"));
}

void Tst_matrix_input::refusedMatrices_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("matrix");
    QTest::addColumn<QString>("message");
    QTest::newRow("id 0") << "insert into MATRIXID values (1, 2018, 0, 'ゼロ', '', 3)" << 0
                          << kMsgBadMatrix;
    QTest::newRow("deleted since listed")
        << "delete from MATRIXID where KCO = 1 and NENDO = 2018 and MATRIXID = 2" << 2
        << kMsgBadMatrix;
    // Zone counts of 0, missing and 6 are refused; 2 to 5 load in the other tests.
    QTest::newRow("zone count 0") << "insert into MATRIXID values (1, 2018, 8, 'X', '', 0)" << 8
                                  << kMsgBadZones;
    QTest::newRow("zone count missing")
        << "insert into MATRIXID values (1, 2018, 8, 'X', '', NULL)" << 8 << kMsgBadZones;
    QTest::newRow("zone count 6") << "insert into MATRIXID values (1, 2018, 8, 'X', '', 6)" << 8
                                  << kMsgBadZones;
}

void Tst_matrix_input::refusedMatrices() {
    QFETCH(QString, setup);
    QFETCH(int, matrix);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    // The delete has to run after the dialog has listed the matrices, or id 2 would not be in the
    // combo to choose. The inserts run before, so ids 0 and 8 get listed.
    const bool afterListing = setup.startsWith(QStringLiteral("delete"));
    if (!afterListing) exec(DM().ACN2, setup);
    TfrmMatInput dlg;
    open(dlg);
    if (afterListing) exec(DM().ACN2, setup);
    // Matrix 1 is shown first, so the refusal must also hide a grid already in use.
    choose(dlg, 1); // a matrix being edited is put away
    QVERIFY(!gridOf(dlg)->isHidden());
    choose(dlg, matrix);
    QCOMPARE(shown(p.messages), QStringList{message});
    QVERIFY(gridOf(dlg)->isHidden());
    QCOMPARE(editedCell(gridOf(dlg)), QPoint(-1, -1));
    // Saving after a refusal shows no further message. Matrix 1, which was open before, is not
    // written.
    click(dlg, "btnAdd");
    QCOMPARE(shown(p.messages).size(), 1);
    QCOMPARE(storedRows(1).size(), 5);
}

void Tst_matrix_input::choosingAnotherMatrixDiscards() {
    TestProgram p;
    openSample();
    const QStringList before = storedRows(1);
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 1);
    // The commit of 9 and the uncommitted 8 must both be lost.
    typeRate(gridOf(dlg), QStringLiteral("9"));
    retype(editorOf(gridOf(dlg)), QStringLiteral("8"));
    QVERIFY(dlg.changed());
    // Choosing another matrix discards both without asking: no message is recorded. Matrix 3's 5
    // zones give 7 columns.
    choose(dlg, 3);
    QVERIFY(!dlg.changed());
    QCOMPARE(gridOf(dlg)->columnCount(), 7);
    choose(dlg, 1);
    // Matrix 1 is loaded again from the database, with its stored rates.
    QCOMPARE(rowTexts(gridOf(dlg), 2), (QStringList{"6.00%", "4.00%", "2.00%"}));
    QCOMPARE(storedRows(1), before);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_matrix_input::closeQuestion_data() {
    QTest::addColumn<QString>("change"); // none, committed or typed (the editor still open)
    QTest::addColumn<QString>("how");    // button, Escape or window
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("closes");
    QTest::newRow("unchanged, button") << "none"
                                       << "button" << false << true;
    QTest::newRow("unchanged, Escape") << "none"
                                       << "Escape" << false << true;
    QTest::newRow("changed, yes closes") << "committed"
                                         << "button" << true << true;
    QTest::newRow("changed, no stays") << "committed"
                                       << "button" << false << false;
    QTest::newRow("changed, Escape, no stays") << "committed"
                                               << "Escape" << false << false;
    QTest::newRow("changed, window, yes closes") << "committed"
                                                 << "window" << true << true;
    QTest::newRow("changed, window, no stays") << "committed"
                                               << "window" << false << false;
    QTest::newRow("typed, no stays") << "typed"
                                     << "button" << false << false;
    QTest::newRow("typed, Escape, yes closes") << "typed"
                                               << "Escape" << true << true;
}

void Tst_matrix_input::closeQuestion() {
    QFETCH(QString, change);
    QFETCH(QString, how);
    QFETCH(bool, yes);
    QFETCH(bool, closes);
    TestProgram p;
    openSample();
    const QStringList before = storedRows(1);
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 1);
    QTableWidget *grid = gridOf(dlg);
    if (change == QStringLiteral("committed")) typeRate(grid, QStringLiteral("7"));
    if (change == QStringLiteral("typed")) retype(editorOf(grid), QStringLiteral("7"));
    // The answer is set before the question is asked, so the recorder can reply at once.
    p.messages.answer(yes);
    if (how == QStringLiteral("button"))
        click(dlg, "btnClose");
    else if (how == QStringLiteral("Escape"))
        QTest::keyClick(editorOf(grid), Qt::Key_Escape);
    else
        dlg.close();
    QCOMPARE(dlg.isVisible(), !closes);
    // There is one question whenever anything was entered, even an uncommitted value, whatever way
    // the dialog is closed.
    if (change == QStringLiteral("none")) {
        QVERIFY(p.messages.entries.isEmpty());
    } else {
        QCOMPARE(p.messages.entries.size(), 1);
        QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::YesNo);
        QCOMPARE(p.messages.entries[0].caption, QStringLiteral("マトリクス入力"));
        QCOMPARE(p.messages.entries[0].text, kAskLeave);
    }
    // Answering no keeps the dialog open with its changes. Answering yes closes it without saving,
    // so the stored rows never change.
    if (!closes) QVERIFY(dlg.changed());
    QCOMPARE(storedRows(1), before);
}

void Tst_matrix_input::failedInsertKeepsTheOldRows() {
    TestProgram p;
    openSample();
    // Inserts into MATRIXCELL are made to fail from here on.
    RefuseWrites(DM().ACN2, "FAIL_INS", "INSERT", "MATRIXCELL");
    // The whole table is compared, not only matrix 2, so any rows written by the save before the
    // failed insert would show.
    const QStringList before = SqlRows(DM().ACN2, "select * from MATRIXCELL order by rowid");
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 2);
    typeRate(gridOf(dlg), QStringLiteral("7"));
    click(dlg, "btnAdd");
    // The failure shows kMsgSqlUnknown once. The grid keeps 7.00% and the change flag stays set,
    // so the entry is still there to save again.
    QCOMPARE(shown(p.messages), QStringList{kMsgSqlUnknown});
    QCOMPARE(SqlRows(DM().ACN2, "select * from MATRIXCELL order by rowid"), before);
    QCOMPARE(text(gridOf(dlg), 2, 2), QStringLiteral("7.00%"));
    QVERIFY(dlg.changed());
}

void Tst_matrix_input::fitsTheScreen() {
    TestProgram p;
    openSample();
    // Matrix 3 has 5 zones, and with 7 evaluations this is the largest grid the tests build: 9
    // rows by 7 columns.
    addEvaluation(6, QStringLiteral("E"));
    addEvaluation(7, QStringLiteral("F"));
    TfrmMatInput dlg;
    open(dlg);
    choose(dlg, 3);
    QTableWidget *grid = gridOf(dlg);
    QCOMPARE(grid->rowCount(), 9);
    QCOMPARE(grid->columnCount(), 7);
    // Both the dialog's size and its minimum size hint must fit in kScreenBudget. The failure
    // message gives the size found.
    for (const QSize size : {dlg.size(), dlg.minimumSizeHint()})
        QVERIFY2(size.width() <= kScreenBudget.width() && size.height() <= kScreenBudget.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    // Every cell is in view, without scrolling.
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    QVERIFY(!grid->verticalScrollBar()->isVisible());
    // The bottom-right rate cell must lie wholly inside the viewport. clickCell relies on cells
    // being in view.
    const QRect last = grid->visualRect(grid->model()->index(8, 6));
    QVERIFY(grid->viewport()->rect().contains(last));
}

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(Tst_matrix_input)
#include "tst_matrix_input.moc"
