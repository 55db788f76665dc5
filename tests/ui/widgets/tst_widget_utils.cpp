/*
 * Tests the widget helpers that screens use. They fill a combo box from a query, find and split
 * "code : name" items, group integer edits with thousands separators, align edit classes, limit
 * typed length in line edits and memos, and read and show years in date boxes. Each test builds
 * its own widgets, and tests that touch the database or message texts create a TestProgram first.
 * Messages are checked through p.messages or a MessageRecorder. Each _data slot adds rows that its
 * paired slot fetches by column name, so their column names and types must match.
 */
#include "combo_utils.h"
#include "date_boxes.h"
#include "edit_controls.h"
#include "screen_kit.h"
#include "screen_test.h"
#include "state.h"
#include "test_program.h"
#include "utilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

// QTest runs every private slot as a test function, and a slot ending in _data supplies rows for
// the slot of the same name without that suffix.
class Tst_widget_utils : public QObject {
    Q_OBJECT
private slots:
    void fillComboFromSql();
    void fillComboFromSqlFailure();
    void selectComboCode_data();
    void selectComboCode();
    void comboCodeAndName_data();
    void comboCodeAndName();
    void formatIntEdit_data();
    void formatIntEdit();
    void editAlignment();
    void typedLimitCountsCharacters_data();
    void typedLimitCountsCharacters();
    void programTextIsNeverCut();
    void memoLimitTakesBackTheEdit();
    void yearBoxFitsTheCalendar_data();
    void yearBoxFitsTheCalendar();
};

void Tst_widget_utils::fillComboFromSql() {
    TestProgram p;
    // The checks after filling read this same query object, so the helper must leave its own
    // result open on Query21.
    TQuery &q = DM().Query21;
    QVERIFY(RunSql(q, QStringLiteral("CREATE TABLE TCOMB (SEQ INTEGER, COMBNAME TEXT)"), 'E'));
    // Rows are inserted out of SEQ order, and with a null and an empty name, so both the ORDER BY
    // and the reading of blank values are checked.
    QVERIFY(RunSql(q,
                   QStringLiteral("INSERT INTO TCOMB VALUES (2, '2 : 正社員'), (1, '1 : 役員'), "
                                  "(3, NULL), (4, '')"),
                   'E'));

    QComboBox combo;
    // The stale item shows that filling replaces the box's contents instead of appending.
    combo.addItem(QStringLiteral("old"));
    QVERIFY(FillComboFromSql(QStringLiteral("SELECT COMBNAME FROM TCOMB ORDER BY SEQ"), &combo));
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    // Null and empty names read as "0", as every field read through FieldVarToStr.
    QCOMPARE(items, (QStringList{QStringLiteral("1 : 役員"), QStringLiteral("2 : 正社員"),
                                 QStringLiteral("0"), QStringLiteral("0")}));
    QVERIFY(q.isOpen()); // the caller may still read the result
    // The null and empty rows count too, giving four records.
    QCOMPARE(q.RecordCount(), 4);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_widget_utils::fillComboFromSqlFailure() {
    TestProgram p;
    QComboBox combo;
    combo.addItem(QStringLiteral("old"));
    // A failing query still returns true; the box is emptied and the failure shows only as the
    // kMsgSqlUnknown message.
    QVERIFY(FillComboFromSql(QStringLiteral("SELECT COMBNAME FROM NOSUCHTABLE"), &combo));
    QCOMPARE(combo.count(), 0);
    QCOMPARE(p.messages.texts(), QStringList{kMsgSqlUnknown});
}

void Tst_widget_utils::selectComboCode_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("expected");
    const QStringList ab{QStringLiteral("1 : A"), QStringLiteral("2 : B")};
    QTest::newRow("second item") << ab << "2" << false << 1;
    QTest::newRow("missing") << ab << "3" << false << -1;
    // The code before " : " is compared as text, so "01" does not match the item coded "1", and
    // "1" skips "01 : X" to reach index 1.
    QTest::newRow("text comparison") << ab << "01" << false << -1;
    QTest::newRow("leading zero item")
        << QStringList{QStringLiteral("01 : X"), QStringLiteral("1 : Y")} << "1" << false << 1;
    QTest::newRow("item without separator is all code")
        << QStringList{QStringLiteral("7"), QStringLiteral("7 : Z")} << "7" << false << 0;
    // With duplicate codes the lowest index wins.
    QTest::newRow("first of duplicates")
        << QStringList{QStringLiteral("5 : P"), QStringLiteral("5 : Q")} << "5" << false << 0;
    QTest::newRow("editable box") << ab << "2" << true << 1;
    QTest::newRow("editable box, missing") << ab << "9" << true << -1;
}

void Tst_widget_utils::selectComboCode() {
    QFETCH(QStringList, items);
    QFETCH(QString, code);
    QFETCH(bool, editable);
    QFETCH(int, expected);
    QComboBox combo;
    combo.setEditable(editable);
    combo.addItems(items);
    // Nothing is selected beforehand, so the check below shows that the helper never moves the
    // current index.
    combo.setCurrentIndex(-1);
    // For editable boxes, a match replaces the edit text with the found item, while a miss leaves
    // "typed" in place.
    if (editable) combo.setEditText(QStringLiteral("typed"));

    QCOMPARE(SelectComboCode(&combo, code), expected);
    QCOMPARE(combo.currentIndex(), -1); // selecting is left to the caller
    if (editable)
        QCOMPARE(combo.currentText(), expected >= 0 ? items.at(expected) : QStringLiteral("typed"));
}

void Tst_widget_utils::comboCodeAndName_data() {
    QTest::addColumn<QString>("item"); // null: nothing selected
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // ComboCode reads the integer before the first " : ", and ComboName reads everything after it;
    // e.g. "12 : a : b" gives 12 and "a : b".
    QTest::newRow("item") << "3 : パート" << 3 << "パート";
    QTest::newRow("nothing selected") << QString() << 0 << "";
    QTest::newRow("no separator") << "パート" << 0 << "パート";
    // A missing item, a missing separator or a non-integer code all give code 0; without a
    // separator the whole text is the name.
    QTest::newRow("code not an integer") << "x : y" << 0 << "y";
    QTest::newRow("name with separator") << "12 : a : b" << 12 << "a : b";
    // Names are cut to 500 characters, so 600 n's come back as 500.
    QTest::newRow("long name cut")
        << "1 : " + QString(600, QLatin1Char('n')) << 1 << QString(500, QLatin1Char('n'));
}

void Tst_widget_utils::comboCodeAndName() {
    QFETCH(QString, item);
    QFETCH(int, code);
    QFETCH(QString, name);
    QComboBox combo;
    // A filler at index 0 puts the row's item at index 1, and gives the "nothing selected" row an
    // item that must not be read.
    combo.addItem(QStringLiteral("0 : other"));
    if (!item.isNull()) {
        combo.addItem(item);
        combo.setCurrentIndex(1);
    } else {
        combo.setCurrentIndex(-1);
    }
    QCOMPARE(ComboCode(&combo), code);
    QCOMPARE(ComboName(&combo), name);
}

void Tst_widget_utils::formatIntEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    const QStringList invalid{kMsgInvalidNumber};
    QTest::newRow("grouped") << "1234567" << true << "1,234,567" << none;
    QTest::newRow("already grouped") << "1,234" << true << "1,234" << none;
    // Existing separators are dropped and the digits regrouped: 12345 becomes "12,345".
    QTest::newRow("misplaced separators") << "12,34,5" << true << "12,345" << none;
    QTest::newRow("negative") << "-1234567" << true << "-1,234,567" << none;
    QTest::newRow("small") << "0" << true << "0" << none;
    QTest::newRow("decimal refused") << "1.5" << false << "1.5" << invalid;
    QTest::newRow("letters refused") << "12a" << false << "12a" << invalid;
    // Empty text fails without any message and stays empty.
    QTest::newRow("empty, silently") << "" << false << "" << none;
}

void Tst_widget_utils::formatIntEdit() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, after);
    QFETCH(QStringList, messages);
    // No TestProgram is created here, so the recorder captures the message texts.
    MessageRecorder recorder;
    QLineEdit edit;
    edit.setText(text);
    QCOMPARE(FormatIntEdit(&edit), ok);
    QCOMPARE(edit.text(), after);
    QCOMPARE(recorder.texts(), messages);
}

void Tst_widget_utils::editAlignment() {
    TRightEdit right;
    TCenterEdit centre;
    // The mask drops the vertical bits so only horizontal alignment is compared.
    QCOMPARE(right.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(centre.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Screens find them by class name.
    QCOMPARE(right.metaObject()->className(), "TRightEdit");
    QCOMPARE(centre.metaObject()->className(), "TCenterEdit");
}

// What may be typed into a box with a limit is counted in characters: a character outside the
// basic plane (two UTF-16 units) counts once and is never cut in two.
void Tst_widget_utils::typedLimitCountsCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // One code point above U+FFFF, stored as two UTF-16 units.
    const QString yoshi = QString::fromUcs4(U"\U00020BB7");
    QTest::newRow("plain") << "abcdef"
                           << "abcd";
    // With a limit of 4, five such characters (10 units) keep four whole characters (8 units), not
    // 4 units.
    QTest::newRow("four-byte characters") << yoshi.repeated(5) << yoshi.repeated(4);
    QTest::newRow("a and four-byte characters")
        << "a" + yoshi.repeated(4) << "a" + yoshi.repeated(3);
    QTest::newRow("within") << "ab" + yoshi << "ab" + yoshi;
}

void Tst_widget_utils::typedLimitCountsCharacters() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TestProgram p;
    QDialog dlg;
    // The edit is limited to 4 typed characters.
    QLineEdit *box = MakeEdit(&dlg, "txtBox", 4);
    showActive(dlg);
    box->setFocus();
    // One character at a time, as an input method delivers them.
    for (const char32_t c : typed.toUcs4())
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                            Qt::NoModifier);
    QCOMPARE(box->text(), kept);
    QCOMPARE(CharacterCount(box->text()), CharacterCount(kept));
    // The limit still reads back as 4 characters after typing.
    QCOMPARE(TypedLimit(box), 4);
}

// A box shows whole what the program puts into it, a formatted amount longer than what may be
// typed included, and the user may edit it down but not beyond its length.
void Tst_widget_utils::programTextIsNeverCut() {
    TestProgram p;
    QDialog dlg;
    QLineEdit *box = MakeEdit(&dlg, "txtKijun1", 8, Align::Right);
    showActive(dlg);
    // Ten characters against a limit of 8 are still kept whole when the program sets them.
    box->setText(QStringLiteral("12,345,678"));
    QCOMPARE(box->text(), QStringLiteral("12,345,678"));
    // Grouping text that is already grouped leaves it unchanged.
    QVERIFY(FormatIntEdit(box));
    QCOMPARE(box->text(), QStringLiteral("12,345,678"));
    box->setFocus();
    box->end(false);
    // Backspace removes the final "8", leaving nine characters. Typing "90" then keeps "9",
    // reaching the shown length of 10, and refuses "0", which would make 11.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("90"));
    QCOMPARE(box->text(), QStringLiteral("12,345,679"));
    // Emptied, the box takes its limit again.
    box->clear();
    // Once emptied, the limit of 8 applies again, so ten typed digits keep the first eight.
    QTest::keyClicks(box, QStringLiteral("1234567890"));
    QCOMPARE(box->text(), QStringLiteral("12345678"));
}

// A memo with a limit takes back an edit that would go beyond it and keeps what was there, in
// the middle as at the end; a stored text of any length is shown whole.
void Tst_widget_utils::memoLimitTakesBackTheEdit() {
    TestProgram p;
    QDialog dlg;
    auto *memo = new QPlainTextEdit(&dlg);
    LimitTypedLength(memo, 5);
    showActive(dlg);
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("abcde"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("abcde"));
    memo->moveCursor(QTextCursor::Start);
    // Inserting at the start would make six characters, so the edit is taken back and the text is
    // unchanged.
    QTest::keyClicks(memo, QStringLiteral("X"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("abcde"));
    // Stored text beyond the limit is shown whole, and shortening it with Backspace is allowed.
    ShowStoredText(memo, QStringLiteral("a stored remark longer than five"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("a stored remark longer than five"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QCOMPARE(memo->toPlainText(), QStringLiteral("a stored remark longer than fiv"));
}

// A year box takes a whole western year and shows one (1925 is not shown as 25, which would
// read back as 2025); what does not fit the calendar is refused, never cut.
void Tst_widget_utils::yearBoxFitsTheCalendar_data() {
    QTest::addColumn<int>("reki");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("ymd");
    QTest::newRow("western, four digits") << 0 << "2026" << true << 20260401;
    QTest::newRow("western, 1925") << 0 << "1925" << true << 19250401;
    // Two western digits are read as 2026; three digits fit neither form and are refused.
    QTest::newRow("western, two digits") << 0 << "26" << true << 20260401;
    QTest::newRow("western, three digits") << 0 << "202" << false << 0;
    // In era mode, year 8 of the era starting in 2019 reads as 2019 + 8 − 1 = 2026.
    QTest::newRow("era, two digits") << 1 << "8" << true << 20260401;
    QTest::newRow("era, four digits") << 1 << "2026" << false << 0;
}

void Tst_widget_utils::yearBoxFitsTheCalendar() {
    QFETCH(int, reki);
    QFETCH(QString, year);
    QFETCH(bool, fits);
    QFETCH(int, ymd);
    TestProgram p;
    // The calendar globals are set before the boxes are built.
    G().gReki = reki;
    G().gEraNames = {QString(), QStringLiteral("昭和"), QStringLiteral("平成"),
                     QStringLiteral("令和")};
    G().gEraStartYears = {0, 1926, 1989, 2019};
    QDialog dlg;
    auto *boxes = new TDateBoxes(&dlg, "cmbEra", "txtYY", "txtMM", "txtDD", 40);
    boxes->setEras({QStringLiteral("昭和"), QStringLiteral("平成"), QStringLiteral("令和")}, 2,
                   reki != 0);
    showActive(dlg);
    // The calendar label is visible only in western mode (gReki 0).
    QCOMPARE(find<QLabel>(dlg, "txtYYCalendar")->isVisible(), reki == 0);
    typeInto(boxes->year(), year);
    // The typed year is kept as typed, even when it is refused.
    QCOMPARE(boxes->year()->text(), year);
    boxes->month()->setText(QStringLiteral("4"));
    boxes->day()->setText(QStringLiteral("1"));
    QCOMPARE(boxes->yearRefusal().isEmpty(), fits);
    int read = 0;
    // A refused year makes readYmd return false and leaves read at 0.
    QCOMPARE(boxes->readYmd(read), fits);
    QCOMPARE(read, ymd);
    if (fits && reki == 0) {
        // Shown back in western mode, the year keeps four digits, e.g. 19250401 shows "1925".
        boxes->showYmd(ymd);
        QCOMPARE(boxes->year()->text(), QString::number(ymd / 10000));
    }
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(Tst_widget_utils)
#include "tst_widget_utils.moc"
