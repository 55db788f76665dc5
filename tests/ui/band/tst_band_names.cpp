// The band names: id, name, definition and matrix of every band of the project, with the list
// of stored bands and the moves through it.

#include "band_names.h"
#include "screen_kit.h"
#include "state.h"
#include "test_program.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

namespace {

// Shown once for every refused id, whether the box is left or Add or Delete is clicked; refusedIds
// compares the shown messages with exactly this text.
const QString kMsgBadId = QStringLiteral("バンドIDの入力エラーです。");
const QString kMsgNoMatrix = QStringLiteral("マトリクスを選択して下さい。");
// The delete question is compared whole, with its carriage returns as they stand; deleteUnknownId
// and failedDeleteKeepsInputs expect it among the shown messages as well.
const QString kAskDelete =
    QStringLiteral("ﾃﾞｰﾀを削除しますか？\r【はい】:削除します。\r【いいえ】:戻ります。");
const QString kMsgSqlFailed = QStringLiteral("ＳＱＬ処理で不明なエラーが発生しました。");
// Appended to every query in this file so that only the sample project's rows are read, compared
// or deleted; it starts with a blank, and each further condition is joined to it with " and".
const QString kProject = QStringLiteral(" where KCO = 1 and NENDO = 2018");

// The amounts of a band as stored: everything band creation computes.
const QString kAmounts = QStringLiteral(
    "基準賃金, 下限率, 上限率, スプレッド, レンジ, 下限額1, 上限額1, 下限額2, 上限額2, "
    "下限額3, 上限額3, 下限額4, 上限額4, 下限額5, 上限額5");

// "BANDID|BANDNAME|TEIGI|MATRIXID|TITLE|MARUME" of one stored band, empty when there is none.
QString storedBand(int id) {
    // The columns are joined with '|' in SQL, so one string holds the whole row and a test
    // compares id, name, definition, matrix, title and rounding in a single check.
    return SqlValue(DM().ACN2, "select BANDID || '|' || BANDNAME || '|' || TEIGI || '|' || "
                               "MATRIXID || '|' || TITLE || '|' || MARUME from BANDM" +
                                   kProject + QStringLiteral(" and BANDID = %1").arg(id));
}

// Returns the fifteen amount columns of one band; the tests expect one row whose values are joined
// by '|', so a freshly made band reads as fifteen "0" joined by '|'.
QStringList storedAmounts(int id) {
    return SqlRows(DM().ACN2, "select " + kAmounts + " from BANDM" + kProject +
                                  QStringLiteral(" and BANDID = %1").arg(id));
}

// Every stored band of the project, whole rows in id order.
QStringList allBands() {
    // Used as a snapshot before and after an action: equal lists prove that nothing in the
    // project's bands was written, and the size counts the stored bands.
    return SqlRows(DM().ACN2, "select * from BANDM" + kProject + " order by BANDID");
}

// Only the bands up to `last` stay stored.
void keepBands(int last) {
    // keepBands(0) removes every band of the project, which gives the screen an empty list;
    // keepBands(1) leaves band 1 only.
    exec(DM().ACN2, "delete from BANDM" + kProject + QStringLiteral(" and BANDID > %1").arg(last));
}

// Owns the dialog and keeps pointers to its child widgets, looked up by object name; the pointers
// are valid only while dlg lives, so a Screen must not be copied or outlive its use.
struct Screen {
    TfrmBandName dlg;
    QComboBox *id = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *teigi = nullptr;
    QComboBox *matrix = nullptr;
    QTableWidget *grid = nullptr;
    QLineEdit *currentNo = nullptr;
    QLineEdit *lastNo = nullptr;

    // Prepares the screen and shows it, as the main window does.
    Screen() {
        // prepare runs before the dialog is shown, and the lookups below come after both, so they
        // find the widgets the dialog has built by then.
        dlg.prepare();
        showActive(dlg);
        id = find<QComboBox>(dlg, "cmbBandID");
        name = find<QLineEdit>(dlg, "txtBandName");
        teigi = find<QLineEdit>(dlg, "txtTeigi");
        matrix = find<QComboBox>(dlg, "cmbMatrix");
        // The object names must match the dialog's exactly, odd spellings included; find is given
        // them as they stand.
        grid = find<QTableWidget>(dlg, "StringGrid1");
        currentNo = find<QLineEdit>(dlg, "txtCureentNo");
        lastNo = find<QLineEdit>(dlg, "txtLastNo");
    }

    // Types an id and leaves the box for the name.
    void enterId(const QString &text) {
        // The tests check the band lookup only after focus has left the id box, so enterId always
        // moves on to the name box.
        typeInto(id, text);
        leaveTo(name);
    }

    // Matches on the "n : " prefix, so the matrix name does not matter and 2 does not match "12 :
    // ..."; if nothing matches, the current index stays as it was, for example -1.
    void chooseMatrix(int matrixId) {
        for (int i = 0; i < matrix->count(); ++i)
            if (matrix->itemText(i).startsWith(QString::number(matrixId) + " : "))
                matrix->setCurrentIndex(i);
    }

    // The texts of list row `row` (from 0), columns 1..4.
    QStringList gridRow(int row) const {
        // Column 0 is the leading column with no text, so only columns 1 to 4 are returned.
        QStringList out;
        for (int c = 1; c < grid->columnCount(); ++c) {
            const QTableWidgetItem *cell = grid->item(row, c);
            out << (cell ? cell->text() : QStringLiteral("<none>"));
        }
        return out;
    }

    // What the inputs show: id, name, definition, matrix, position.
    QStringList inputs() const {
        // The order here is the order of sampleInputs and kEmptyInputs, so the lists can be
        // compared directly.
        return {id->currentText(), name->text(), teigi->text(), matrix->currentText(),
                currentNo->text()};
    }
};

// All item texts of a combo box in list order, used to check what the id and matrix boxes offer.
QStringList items(const QComboBox *combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Five empty entries, one for each value inputs() returns: the screen with no band shown.
const QStringList kEmptyInputs{"", "", "", "", ""};

// What the inputs show for sample band n at position n.
QStringList sampleInputs(int n) {
    // The seven sample bands in id order; n must be 1 to 7 because it indexes n - 1, and callers
    // guard position 0 before calling.
    static const QStringList names{"一般職Ⅰ", "一般職Ⅱ", "主任・係長", "課長代理",
                                   "課長",    "次長",    "部長"};
    static const QStringList teigi{
        "定型業務を指示に従って正確に遂行する", "担当業務を自らの判断で遂行する",
        "小集団を指導し業務を推進する",         "課長を補佐し課の業務を取りまとめる",
        "課を運営し目標の達成に責任を持つ",     "部長を補佐し複数の課を統括する",
        "部門の方針を定め成果に責任を持つ"};
    static const QStringList matrices{"1 : 一般職マトリクス", "1 : 一般職マトリクス",
                                      "2 : 中堅職マトリクス", "2 : 中堅職マトリクス",
                                      "3 : 管理職マトリクス", "3 : 管理職マトリクス",
                                      "3 : 管理職マトリクス"};
    // The position equals the id because the sample stores bands 1 to 7 in id order, so band n is
    // the n-th in the list.
    return {QString::number(n), names[n - 1], teigi[n - 1], matrices[n - 1], QString::number(n)};
}

} // namespace

// Each test builds its own TestProgram and, most of them, the sample database, so no state carries
// over from one test to the next.
class Tst_band_names : public QObject {
    Q_OBJECT
private slots:
    void idOfText_data();
    void idOfText();
    void opensWithTheStoredBands();
    void newBandHasNoAmounts_data();
    void newBandHasNoAmounts();
    void updateKeepsTheAmounts();
    void selectsBandByIdPart_data();
    void selectsBandByIdPart();
    void idTypingStopsAtThreeCharacters();
    void unknownIdKeepsTheInputs();
    void refusedIds_data();
    void refusedIds();
    void saveNeedsMatrix_data();
    void saveNeedsMatrix();
    void deleteAsks_data();
    void deleteAsks();
    void deleteUnknownId();
    void quotesRoundTrip_data();
    void quotesRoundTrip();
    void navigation_data();
    void navigation();
    void navigationWithoutBands();
    void gridClickSelectsBand();
    void currentRowIsBlue();
    void gridRows_data();
    void gridRows();
    void cancelClearsInputs();
    void closeDoesNotAsk();
    void failedSaveKeepsInputs();
    void failedDeleteKeepsInputs();
    void enterMovesOn();
    void fitsTheScreen();
};

void Tst_band_names::idOfText_data() {
    QTest::addColumn<QString>("text");
    // A refused text is expected as 0; this cannot be confused with an accepted id, because zero
    // itself is refused.
    QTest::addColumn<int>("id"); // 0: refused
    QTest::newRow("digit") << "3" << 3;
    QTest::newRow("blanks around") << " 12 " << 12;
    QTest::newRow("item text") << "3 : 主任・係長" << 3;
    QTest::newRow("item, other name") << "105 : 何か" << 105;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-2" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("digits and letters") << "3x" << 0;
    // The separator needs the blank after the colon: "3 : x" is read as 3, but "3 :x" is refused.
    QTest::newRow("no separator") << "3 :x" << 0;
    QTest::newRow("zero item") << "0 : なし" << 0;
}

void Tst_band_names::idOfText() {
    QFETCH(QString, text);
    QFETCH(int, id);
    // BandIdOfText gives no value for a refused text; value_or(0) turns that into the 0 the data
    // table uses.
    const std::optional<int> read = BandIdOfText(text);
    QCOMPARE(read.value_or(0), id);
}

void Tst_band_names::opensWithTheStoredBands() {
    TestProgram p;
    openSample();
    Screen s;
    QCOMPARE(s.dlg.windowTitle(), QStringLiteral("バンド名称　登録"));
    QVERIFY(s.id->isEditable());
    QVERIFY(!s.matrix->isEditable());
    // The name box takes at most 50 characters and the definition box at most 100.
    QCOMPARE(TypedLimit(s.name), 50);
    QCOMPARE(TypedLimit(s.teigi), 100);
    QCOMPARE(items(s.id), (QStringList{"1 : 一般職Ⅰ", "2 : 一般職Ⅱ", "3 : 主任・係長",
                                       "4 : 課長代理", "5 : 課長", "6 : 次長", "7 : 部長"}));
    QCOMPARE(items(s.matrix),
             (QStringList{"1 : 一般職マトリクス", "2 : 中堅職マトリクス", "3 : 管理職マトリクス"}));
    QCOMPARE(s.inputs(), kEmptyInputs);
    // Index -1 means no matrix is chosen; the text alone could not tell this apart from an item
    // with empty text.
    QCOMPARE(s.matrix->currentIndex(), -1);
    QCOMPARE(s.lastNo->text(), QStringLiteral("7"));
    QVERIFY(s.currentNo->isReadOnly() && s.lastNo->isReadOnly());
    // At opening the focus is on the id box, where the user starts.
    QVERIFY(s.id->hasFocus());

    QCOMPARE(s.grid->columnCount(), 5);
    QCOMPARE(s.grid->rowCount(), 7);
    // The leading column is 20 pixels wide and has an empty heading.
    const QList<int> widths{20, 40, 150, 200, 150};
    const QStringList headings{"", "バンドID", "バンド名称", "定　義", "マトリクス"};
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(s.grid->columnWidth(c), widths[c]);
        QCOMPARE(s.grid->horizontalHeaderItem(c)->text(), headings[c]);
    }
    QCOMPARE(s.gridRow(0), (QStringList{"1", "一般職Ⅰ", "定型業務を指示に従って正確に遂行する",
                                        "1 : 一般職マトリクス"}));
    QCOMPARE(s.gridRow(6), (QStringList{"7", "部長", "部門の方針を定め成果に責任を持つ",
                                        "3 : 管理職マトリクス"}));
    QCOMPARE(s.grid->item(0, 0)->text(), QString());
    // No row is current until a band is selected, so the grid shows no highlight at opening.
    QCOMPARE(s.grid->currentRow(), -1);
    QVERIFY(s.grid->editTriggers() == QAbstractItemView::NoEditTriggers);

    const QList<QPair<const char *, QString>> buttons{
        {"btnAdd", "登　録"}, {"btnDlt", "削　除"}, {"btnCancel", "ｷｬﾝｾﾙ"}, {"btnClose", "閉じる"}};
    for (const auto &[name, caption] : buttons)
        QCOMPARE(find<QPushButton>(s.dlg, name)->text(), caption);
    for (const char *name : {"btnFirst", "btnBack", "btnNext", "btnLast"})
        QVERIFY(find<QPushButton>(s.dlg, name)->isVisible());
    QVERIFY(p.messages.entries.isEmpty());
}

// setup is SQL run before the screen opens; the new band copies TITLE and MARUME from the stored
// bands, and with none stored it gets an empty title and 0.
void Tst_band_names::newBandHasNoAmounts_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("titleAndRounding");
    QTest::addColumn<int>("bandsAfter");
    QTest::newRow("sample title") << ""
                                  << "役割給バンド|1" << 8;
    QTest::newRow("changed title")
        << "update BANDM set TITLE = '職能バンド', MARUME = 3" + kProject << "職能バンド|3" << 8;
    QTest::newRow("first band") << "delete from BANDM" + kProject << "|0" << 1;
}

void Tst_band_names::newBandHasNoAmounts() {
    QFETCH(QString, setup);
    QFETCH(QString, titleAndRounding);
    QFETCH(int, bandsAfter);
    TestProgram p;
    openSample();
    // The data row "first band" deletes every band, so band 8 becomes the only one and bandsAfter
    // is 1.
    if (!setup.isEmpty()) exec(DM().ACN2, setup);
    Screen s;
    s.enterId("8");
    // Id 8 is not stored, so no position is shown.
    QCOMPARE(s.currentNo->text(), QString());
    // The blanks around the name are typed on purpose: the stored name is trimmed.
    typeInto(s.name, QStringLiteral("  新バンド "));
    typeInto(s.teigi, QStringLiteral("新しい役割"));
    s.chooseMatrix(2);
    // Editing the inputs sets gDataChanged to 1; a successful save sets it back to 0.
    QCOMPARE(G().gDataChanged, 1);
    click(s.dlg, "btnAdd");

    QCOMPARE(storedBand(8), "8|新バンド|新しい役割|2|" + titleAndRounding);
    // A new band stores only what this screen edits; every amount that band creation computes
    // starts at 0.
    QCOMPARE(storedAmounts(8), QStringList{QStringList(15, "0").join('|')});
    // The screen starts over with the new band listed.
    QCOMPARE(s.inputs(), kEmptyInputs);
    QCOMPARE(s.lastNo->text(), QString::number(bandsAfter));
    QCOMPARE(s.grid->rowCount(), bandsAfter);
    QCOMPARE(s.gridRow(bandsAfter - 1),
             (QStringList{"8", "新バンド", "新しい役割", "2 : 中堅職マトリクス"}));
    QCOMPARE(items(s.id).last(), QStringLiteral("8 : 新バンド"));
    QVERIFY(s.id->hasFocus());
    QCOMPARE(G().gDataChanged, 0);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_band_names::updateKeepsTheAmounts() {
    TestProgram p;
    openSample();
    // Amounts and all other rows are taken before saving, to prove that an update writes only
    // name, definition and matrix of band 3.
    const QStringList amounts = storedAmounts(3);
    const QStringList others =
        SqlRows(DM().ACN2, "select * from BANDM" + kProject + " and BANDID <> 3 order by BANDID");
    Screen s;
    s.enterId("3");
    QCOMPARE(s.inputs(), sampleInputs(3));
    // The grid follows the selected band: band 3 is row 2 counted from 0.
    QCOMPARE(s.grid->currentRow(), 2);
    typeInto(s.name, QStringLiteral("主任"));
    typeInto(s.teigi, QStringLiteral("係を率いる"));
    s.chooseMatrix(3);
    click(s.dlg, "btnAdd");

    QCOMPARE(storedBand(3), QStringLiteral("3|主任|係を率いる|3|役割給バンド|1"));
    QCOMPARE(storedAmounts(3), amounts);
    QCOMPARE(
        SqlRows(DM().ACN2, "select * from BANDM" + kProject + " and BANDID <> 3 order by BANDID"),
        others);
    QCOMPARE(s.gridRow(2), (QStringList{"3", "主任", "係を率いる", "3 : 管理職マトリクス"}));
    QCOMPARE(s.lastNo->text(), QStringLiteral("7"));
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_band_names::selectsBandByIdPart_data() {
    QTest::addColumn<QString>("text");
    // Typed texts go through the box's typing limit, picked or set texts do not; in both cases
    // only the id part before " : " selects the band.
    QTest::addColumn<bool>("typed"); // typed, or picked from the list / put there whole
    QTest::newRow("typed id") << "3" << true;
    QTest::newRow("typed with blanks") << " 3 " << true;
    QTest::newRow("typed with leading zero") << "03" << true;
    QTest::newRow("item picked") << "3 : 主任・係長" << false;
    QTest::newRow("item with another name") << "3 : 別名" << false;
}

void Tst_band_names::selectsBandByIdPart() {
    QFETCH(QString, text);
    QFETCH(bool, typed);
    TestProgram p;
    openSample();
    Screen s;
    if (typed) {
        typeInto(s.id, text);
    } else {
        s.id->setFocus();
        // findText matches whole item texts only; "3 : 別名" is no item, so it is put in the box as
        // edit text, and band 3 is still found.
        const int index = s.id->findText(text);
        if (index >= 0)
            s.id->setCurrentIndex(index);
        else
            s.id->setEditText(text);
    }
    QCOMPARE(s.id->currentText(), text);
    leaveTo(s.name);
    QStringList expected = sampleInputs(3);
    // The id box keeps the form that was given, for example "03", while the other inputs show band
    // 3.
    expected[0] = text; // the box keeps what was typed or picked
    QCOMPARE(s.inputs(), expected);
    QCOMPARE(s.grid->currentRow(), 2);
    QVERIFY(p.messages.entries.isEmpty());

    // Saving writes band 3, whatever form its id was given in.
    typeInto(s.name, QStringLiteral("新名称"));
    const QStringList amounts = storedAmounts(3);
    click(s.dlg, "btnAdd");
    QCOMPARE(storedBand(3),
             QStringLiteral("3|新名称|小集団を指導し業務を推進する|2|役割給バンド|1"));
    QCOMPARE(storedAmounts(3), amounts);
    // Still seven bands: saving with "03" or an item text updates band 3 and adds no row.
    QCOMPARE(allBands().size(), 7);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_band_names::idTypingStopsAtThreeCharacters() {
    TestProgram p;
    openSample();
    Screen s;
    // Typing stops at three characters; the rest is dropped, not refused with a message.
    typeInto(s.id, QStringLiteral("12345"));
    QCOMPARE(s.id->currentText(), QStringLiteral("123"));
    // A picked item is shown whole and can be edited down, then typed again up to the limit.
    s.id->setCurrentIndex(2);
    QCOMPARE(s.id->currentText(), QStringLiteral("3 : 主任・係長"));
    QTest::keyClick(s.id->lineEdit(), Qt::Key_End);
    QTest::keyClick(s.id->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(s.id->currentText(), QStringLiteral("3 : 主任・係"));
    // Typed again, the box ends with three characters only, "456".
    typeInto(s.id, QStringLiteral("4567"));
    QCOMPARE(s.id->currentText(), QStringLiteral("456"));
}

void Tst_band_names::unknownIdKeepsTheInputs() {
    TestProgram p;
    openSample();
    const QStringList before = allBands();
    Screen s;
    s.enterId("3");
    // Id 9 is unknown: the inputs of band 3 stay so that they can be saved as a new band, and only
    // the position empties.
    s.enterId("9");
    // The inputs stay for a new band; only the position is emptied.
    QStringList expected = sampleInputs(3);
    expected[0] = QStringLiteral("9");
    expected[4] = QString();
    QCOMPARE(s.inputs(), expected);
    click(s.dlg, "btnAdd");
    QCOMPARE(storedBand(9),
             QStringLiteral("9|主任・係長|小集団を指導し業務を推進する|2|役割給バンド|1"));
    QCOMPARE(storedAmounts(9), QStringList{QStringList(15, "0").join('|')});
    // The first seven rows are unchanged; band 9 is only appended.
    QCOMPARE(allBands().mid(0, 7), before);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_band_names::refusedIds_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action"); // leave the box, or click a button
    QTest::addColumn<bool>("refused");
    // Three actions times six texts give eighteen rows.
    for (const char *action : {"leave", "btnAdd", "btnDlt"}) {
        const QString a = QString::fromLatin1(action);
        QTest::addRow("%s zero", action) << "0" << a << true;
        QTest::addRow("%s letters", action) << "abc" << a << true;
        QTest::addRow("%s negative", action) << "-1" << a << true;
        QTest::addRow("%s zero item", action) << "0 :" << a << true;
        // Leaving an empty box is no input yet; the buttons need an id.
        QTest::addRow("%s empty", action) << "" << a << (a != "leave");
        QTest::addRow("%s blanks", action) << "  " << a << (a != "leave");
    }
}

void Tst_band_names::refusedIds() {
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(bool, refused);
    TestProgram p;
    openSample();
    const QStringList before = allBands();
    Screen s;
    // Name and matrix are filled before the id so the test can check that a refusal keeps them.
    typeInto(s.name, QStringLiteral("名称"));
    s.chooseMatrix(1);
    typeInto(s.id, typed);
    // Answering yes beforehand means a refused id would show up as a deletion if the check were
    // bypassed.
    p.messages.answer(true); // were a deletion asked, it would go ahead
    if (action == "leave")
        leaveTo(s.name);
    else
        click(s.dlg, action);

    QCOMPARE(shown(p.messages), refused ? QStringList{kMsgBadId} : QStringList{});
    QCOMPARE(allBands(), before);
    // The inputs stay as they were.
    QCOMPARE(s.id->currentText(), typed);
    QCOMPARE(s.name->text(), QStringLiteral("名称"));
    QCOMPARE(s.matrix->currentText(), QStringLiteral("1 : 一般職マトリクス"));
    // The focus returns to the id box only after a refusal; leaving an empty box moves on as
    // usual.
    if (refused) QVERIFY(s.id->hasFocus());
}

void Tst_band_names::saveNeedsMatrix_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("setup");
    QTest::newRow("new band, none chosen") << "8"
                                           << "";
    // Deleting matrix 3 from the MATRIXID table leaves band 5 with a matrix the box cannot show,
    // so its index stays -1 (checked below).
    QTest::newRow("band whose matrix is gone")
        << "5"
        << "delete from MATRIXID" + kProject + " and MATRIXID = 3";
}

void Tst_band_names::saveNeedsMatrix() {
    QFETCH(QString, id);
    QFETCH(QString, setup);
    TestProgram p;
    openSample();
    if (!setup.isEmpty()) exec(DM().ACN2, setup);
    const QStringList before = allBands();
    Screen s;
    s.enterId(id);
    typeInto(s.name, QStringLiteral("名称"));
    QCOMPARE(s.matrix->currentIndex(), -1);
    click(s.dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList{kMsgNoMatrix});
    QCOMPARE(allBands(), before);
    QCOMPARE(s.id->currentText(), id);
    QCOMPARE(s.name->text(), QStringLiteral("名称"));
    // After the message the focus goes to the matrix box, where the missing choice is made.
    QVERIFY(s.matrix->hasFocus());
}

void Tst_band_names::deleteAsks_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes deletes") << true;
    QTest::newRow("no keeps") << false;
}

void Tst_band_names::deleteAsks() {
    QFETCH(bool, yes);
    TestProgram p;
    openSample();
    const QStringList before = allBands();
    Screen s;
    s.enterId("4");
    p.messages.answer(yes);
    click(s.dlg, "btnDlt");

    // Exactly one message is shown, the question itself, whatever the answer.
    QCOMPARE(p.messages.entries.size(), 1);
    const MessageRecorder::Entry &question = p.messages.entries.first();
    QCOMPARE(question.kind, MessageRecorder::Kind::YesNo);
    QCOMPARE(question.caption, QStringLiteral("削除"));
    QCOMPARE(question.text, kAskDelete);
    if (yes) {
        QStringList after = before;
        // allBands is in id order, so band 4 is entry 3; after a yes, band 5 moves up to grid row
        // 3 and the count drops to 6.
        after.removeAt(3);
        QCOMPARE(allBands(), after);
        QCOMPARE(s.inputs(), kEmptyInputs);
        QCOMPARE(s.lastNo->text(), QStringLiteral("6"));
        QCOMPARE(s.grid->rowCount(), 6);
        QCOMPARE(s.gridRow(3).first(), QStringLiteral("5"));
        QVERIFY(!items(s.id).contains(QStringLiteral("4 : 課長代理")));
        QVERIFY(s.id->hasFocus());
    } else {
        QCOMPARE(allBands(), before);
        QCOMPARE(s.inputs(), sampleInputs(4));
        QCOMPARE(s.grid->rowCount(), 7);
    }
}

void Tst_band_names::deleteUnknownId() {
    TestProgram p;
    openSample();
    const QStringList before = allBands();
    Screen s;
    s.enterId("3");
    // Id 99 is unknown: the question is still asked, nothing is deleted, the inputs are cleared
    // and the count stays at 7.
    s.enterId("99");
    p.messages.answer(true);
    click(s.dlg, "btnDlt");
    QCOMPARE(shown(p.messages), QStringList{kAskDelete});
    QCOMPARE(allBands(), before);
    QCOMPARE(s.inputs(), kEmptyInputs);
    QCOMPARE(s.lastNo->text(), QStringLiteral("7"));
}

void Tst_band_names::quotesRoundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("teigi");
    QTest::newRow("double quote") << "課長\"代理\""
                                  << "\"";
    // The single quotes must not end the SQL text: the value has to be stored as typed and the
    // table must stay, as the count of eight checks.
    QTest::newRow("single quote") << "it's"
                                  << "'; drop table BANDM; --";
    QTest::newRow("both") << "\"'\"''"
                          << "a\"b'c";
}

void Tst_band_names::quotesRoundTrip() {
    QFETCH(QString, name);
    QFETCH(QString, teigi);
    TestProgram p;
    openSample();
    {
        Screen s;
        s.enterId("8");
        typeInto(s.name, name);
        typeInto(s.teigi, teigi);
        s.chooseMatrix(1);
        click(s.dlg, "btnAdd");
        QCOMPARE(s.gridRow(7), (QStringList{"8", name, teigi, "1 : 一般職マトリクス"}));
        QCOMPARE(items(s.id).last(), "8 : " + name);
    }
    QCOMPARE(SqlValue(DM().ACN2, "select BANDNAME from BANDM" + kProject + " and BANDID = 8"),
             name);
    QCOMPARE(SqlValue(DM().ACN2, "select TEIGI from BANDM" + kProject + " and BANDID = 8"), teigi);
    // One band added, no more: the quotes did not split the statement.
    QCOMPARE(allBands().size(), 8);
    // Shown again by a new screen, and saved again unchanged.
    Screen again;
    again.enterId("8");
    QCOMPARE(again.name->text(), name);
    QCOMPARE(again.teigi->text(), teigi);
    click(again.dlg, "btnAdd");
    QCOMPARE(SqlValue(DM().ACN2, "select BANDNAME from BANDM" + kProject + " and BANDID = 8"),
             name);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_band_names::navigation_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("position"); // 0: nothing shown
    QTest::newRow("first") << QStringList{"btnFirst"} << 1;
    // With no band shown, Next goes to the first band and Back stays at nothing.
    QTest::newRow("next from nothing") << QStringList{"btnNext"} << 1;
    QTest::newRow("back from nothing") << QStringList{"btnBack"} << 0;
    QTest::newRow("first, next, next") << QStringList{"btnFirst", "btnNext", "btnNext"} << 3;
    QTest::newRow("last") << QStringList{"btnLast"} << 7;
    QTest::newRow("last, back") << QStringList{"btnLast", "btnBack"} << 6;
    // Next at the last band and Back at the first stay where they are.
    QTest::newRow("past the end") << QStringList{"btnLast", "btnNext"} << 7;
    QTest::newRow("before the start") << QStringList{"btnFirst", "btnBack"} << 1;
    // Navigation starts from the band found by id: band 5 typed, then Next shows band 6.
    QTest::newRow("from a typed id") << QStringList{"typed 5", "btnNext"} << 6;
}

void Tst_band_names::navigation() {
    QFETCH(QStringList, buttons);
    QFETCH(int, position);
    TestProgram p;
    openSample();
    Screen s;
    for (const QString &b : buttons) {
        if (b.startsWith("typed "))
            s.enterId(b.mid(6));
        else
            click(s.dlg, b);
    }
    QCOMPARE(s.inputs(), position ? sampleInputs(position) : kEmptyInputs);
    // Position 0 gives row -1, no current row, matching the state at opening.
    QCOMPARE(s.grid->currentRow(), position - 1);
    QCOMPARE(s.lastNo->text(), QStringLiteral("7"));
    QVERIFY(p.messages.entries.isEmpty());
    // Moving through the bands does not count as changing data.
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_band_names::navigationWithoutBands() {
    TestProgram p;
    openSample();
    keepBands(0);
    Screen s;
    // With no bands stored, every move button leaves the inputs empty and shows no message.
    for (const char *b : {"btnFirst", "btnNext", "btnLast", "btnBack"})
        click(s.dlg, b);
    QCOMPARE(s.inputs(), kEmptyInputs);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_band_names::gridClickSelectsBand() {
    TestProgram p;
    openSample();
    Screen s;
    const auto clickCell = [&s](int row, int column) {
        const QRect rect = s.grid->visualRect(s.grid->model()->index(row, column));
        QTest::mouseClick(s.grid->viewport(), Qt::LeftButton, {}, rect.center());
        // Events are processed so the click's selection has reached the inputs before they are
        // checked.
        QCoreApplication::processEvents();
    };
    clickCell(3, 2);
    QCOMPARE(s.inputs(), sampleInputs(4));
    QCOMPARE(s.grid->currentRow(), 3);
    // The leading column selects nothing.
    clickCell(5, 0);
    QCOMPARE(s.inputs(), sampleInputs(4));
    QCOMPARE(s.grid->currentRow(), 3);
    // A click shows the stored band again, over what was typed.
    typeInto(s.name, QStringLiteral("書きかけ"));
    // The click throws away the typed name and shows band 4 as stored.
    clickCell(3, 4);
    QCOMPARE(s.inputs(), sampleInputs(4));
    // The arrow keys move through the bands as well.
    QTest::keyClick(s.grid, Qt::Key_Down);
    QCOMPARE(s.inputs(), sampleInputs(5));
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_band_names::currentRowIsBlue() {
    TestProgram p;
    openSample();
    Screen s;
    // Two Next clicks from nothing show band 2, which is row 1.
    click(s.dlg, "btnNext");
    click(s.dlg, "btnNext");
    s.id->setFocus(); // the list shows its current row without the focus too
    QCoreApplication::processEvents();
    const QImage image = s.grid->viewport()->grab().toImage();
    const auto colourAt = [&](int row, int column) {
        const QRect rect = s.grid->visualRect(s.grid->model()->index(row, column));
        // The pixel is taken near the top right of the cell, away from the text, so it shows the
        // cell's background.
        return QColor(image.pixel(rect.right() - 3, rect.top() + 2));
    };
    QCOMPARE(colourAt(1, 3), QColor(Qt::blue));
    QCOMPARE(colourAt(0, 3), QColor(Qt::white));
    QCOMPARE(colourAt(2, 3), QColor(Qt::white));
    // The text of the current row is white, of the others black.
    const auto hasColour = [&](int row, int column, const QColor &colour) {
        const QRect rect = s.grid->visualRect(s.grid->model()->index(row, column));
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (QColor(image.pixel(x, y)) == colour) return true;
        return false;
    };
    // The current row is drawn with white text on blue, the other rows with black text.
    QVERIFY(hasColour(1, 2, Qt::white));
    QVERIFY(hasColour(0, 2, Qt::black));
}

void Tst_band_names::gridRows_data() {
    QTest::addColumn<int>("bands");
    QTest::addColumn<QString>("lastNo");
    QTest::newRow("one band") << 1 << "1";
    QTest::newRow("none") << 0 << "";
}

void Tst_band_names::gridRows() {
    QFETCH(int, bands);
    QFETCH(QString, lastNo);
    TestProgram p;
    openSample();
    keepBands(bands);
    Screen s;
    // The grid always keeps at least one row: with no band it is a row of empty cells, and the
    // position of the last band is empty.
    QCOMPARE(s.grid->rowCount(), 1);
    QCOMPARE(s.lastNo->text(), lastNo);
    const QStringList firstRow =
        bands ? QStringList{"1", "一般職Ⅰ", "定型業務を指示に従って正確に遂行する",
                            "1 : 一般職マトリクス"}
              : QStringList{"", "", "", ""};
    QCOMPARE(s.gridRow(0), firstRow);
    QCOMPARE(items(s.id).size(), bands);
    // A click on the empty row selects nothing.
    const QRect rect = s.grid->visualRect(s.grid->model()->index(0, 2));
    QTest::mouseClick(s.grid->viewport(), Qt::LeftButton, {}, rect.center());
    // With one band the click shows band 1; on the empty row it selects nothing.
    QCOMPARE(s.inputs(), bands ? sampleInputs(1) : kEmptyInputs);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_band_names::cancelClearsInputs() {
    TestProgram p;
    openSample();
    const QStringList before = allBands();
    Screen s;
    s.enterId("5");
    typeInto(s.name, QStringLiteral("書きかけ"));
    click(s.dlg, "btnCancel");
    QCOMPARE(s.id->currentText(), QString());
    QCOMPARE(s.name->text(), QString());
    QCOMPARE(s.teigi->text(), QString());
    QCOMPARE(s.matrix->currentIndex(), -1);
    // Cancel clears the inputs, but the grid's current row becomes 0, not -1 as at opening.
    QCOMPARE(s.grid->currentRow(), 0);
    QVERIFY(s.id->hasFocus());
    QCOMPARE(allBands(), before);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_band_names::closeDoesNotAsk() {
    TestProgram p;
    openSample();
    const QStringList before = allBands();
    Screen s;
    s.enterId("2");
    typeInto(s.name, QStringLiteral("書きかけ"));
    // An unsaved edit marks the data changed; closing still asks nothing, hides the dialog and
    // resets the flag to 0.
    QCOMPARE(G().gDataChanged, 1);
    click(s.dlg, "btnClose");
    QVERIFY(!s.dlg.isVisible());
    QCOMPARE(G().gDataChanged, 0);
    QCOMPARE(allBands(), before);
    QVERIFY(p.messages.entries.isEmpty());
}

// A failing write shows the database message; the stored bands, the loaded table and the
// inputs stay as they were, so the user can save again.
void Tst_band_names::failedSaveKeepsInputs() {
    TestProgram p;
    openSample();
    const QStringList before = allBands();
    // While refuse_band is in place, inserts into BANDM are refused; the loop shows that saving
    // fails both for the stored band 3 and for the new band 8.
    RefuseWrites(DM().ACN2, "refuse_band", "INSERT", "BANDM");
    Screen s;
    for (const QString &id : {QStringLiteral("3"), QStringLiteral("8")}) {
        // The recorder is cleared each pass, so each pass expects exactly one SQL message.
        p.messages.clear();
        s.enterId(id);
        typeInto(s.name, QStringLiteral("新名称"));
        s.chooseMatrix(1);
        click(s.dlg, "btnAdd");
        QCOMPARE(shown(p.messages), QStringList{kMsgSqlFailed});
        QCOMPARE(allBands(), before);
        // The loaded band table is not changed by a failed save either.
        QCOMPARE(int(G().gBandTbl2.Bands.size()), 7);
        QCOMPARE(s.id->currentText(), id);
        QCOMPARE(s.name->text(), QStringLiteral("新名称"));
        QCOMPARE(s.matrix->currentText(), QStringLiteral("1 : 一般職マトリクス"));
        QCOMPARE(s.grid->rowCount(), 7);
    }
    // Once writes are allowed again, the same inputs save without a message and without being
    // typed again.
    AllowWrites(DM().ACN2, "refuse_band", "BANDM");
    p.messages.clear();
    click(s.dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    // Band 3's definition stayed in the inputs when id 8 was typed.
    QCOMPARE(storedBand(8),
             QStringLiteral("8|新名称|小集団を指導し業務を推進する|1|役割給バンド|1"));
}

void Tst_band_names::failedDeleteKeepsInputs() {
    TestProgram p;
    openSample();
    const QStringList before = allBands();
    RefuseWrites(DM().ACN2, "refuse_delete", "DELETE", "BANDM");
    Screen s;
    s.enterId("4");
    // The question is answered yes so that the delete is tried and refused; the shown messages are
    // the question first, then the SQL message.
    p.messages.answer(true);
    click(s.dlg, "btnDlt");
    QCOMPARE(shown(p.messages), (QStringList{kAskDelete, kMsgSqlFailed}));
    QCOMPARE(allBands(), before);
    QCOMPARE(s.inputs(), sampleInputs(4));
}

void Tst_band_names::enterMovesOn() {
    TestProgram p;
    openSample();
    Screen s;
    typeInto(s.id, QStringLiteral("6"));
    // Enter in the id box looks up band 6 as leaving the box would, and moves the focus to the
    // name box.
    QTest::keyClick(s.id, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(s.name->hasFocus());
    QCOMPARE(s.inputs(), sampleInputs(6));
    QTest::keyClick(s.name, Qt::Key_Return);
    QVERIFY(s.teigi->hasFocus());
    // Enter moves from name to definition to matrix, in the dialog's order.
    QTest::keyClick(s.teigi, Qt::Key_Return);
    QVERIFY(s.matrix->hasFocus());
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_band_names::fitsTheScreen() {
    TestProgram p;
    openSample();
    Screen s;
    // Both the dialog's size and its minimum size hint must fit within kScreenBudget, so the
    // dialog cannot grow past it.
    for (const QSize size : {s.dlg.size(), s.dlg.minimumSizeHint()})
        QVERIFY2(size.width() <= kScreenBudget.width() && size.height() <= kScreenBudget.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    // Every column and the sample's bands are in view without scrolling.
    QVERIFY(!s.grid->horizontalScrollBar()->isVisible());
    // Row 6, column 4 is the last sample band's last cell; if it lies wholly in the viewport, all
    // seven bands and every column are visible.
    const QRect last = s.grid->visualRect(s.grid->model()->index(6, 4));
    QVERIFY(s.grid->viewport()->rect().contains(last));
}

// The test class is defined in this .cpp and uses Q_OBJECT, so the generated moc file must be
// included here.
QTEST_MAIN(Tst_band_names)
#include "tst_band_names.moc"
