/*
 * Tests for the TNX0070 settings dialog. Each test builds a TestProgram, loads the sample project
 * with openSample, constructs the dialog and calls prepare before touching any widget. It then
 * drives widgets by object name and checks four things: the dialog's change flags, fields of G(),
 * the messages recorded in p.messages, and the rows read back through the ACN1 and ACN2
 * connections. logWrites is called after prepare and before the edits, so writes() returns exactly
 * the statements the save ran, ACN1's entries first. rows, mark and SqlValue read stored values
 * back for comparison against values taken before the save.
 */
#include "basic_settings.h"
#include "colour_text.h"
#include "loaders.h"
#include "screen_kit.h"
#include "state.h"
#include "test_program.h"
#include "utilities.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Text of the message the save shows when no group has a pending change; cancelThenSave expects it
// as the only message after a cancel.
const QString kNoChange = QStringLiteral("ﾃﾞｰﾀの変更がありません。");

// Records every row written to the tables the screen saves, as "update MMARK 2", so a test
// sees exactly which statements changed the databases.
void logWrites() {
    // One watched table: its connection, its name, and an SQL key expression whose columns after
    // the first carry a NEW. prefix; the key becomes the text that follows the table name in each
    // log entry.
    struct Watched {
        TConnection *connection;
        const char *table;
        const char *key;
    };
    // Two tables are watched on each connection. The key for MMARK mark 2 of company 1 in 2018
    // evaluates to "1/2018/2", which expectedWrites reproduces.
    const Watched watched[] = {
        {&DM().ACN1, "MKIGYOU1", "KCO || '/' || NEW.NENDO"},
        {&DM().ACN1, "MSEIGYO", "CO"},
        {&DM().ACN2, "MMARK", "KCO || '/' || NEW.NENDO || '/' || NEW.MKCO"},
        {&DM().ACN2, "MGRAPH", "KCO || '/' || NEW.NENDO || '/' || NEW.GSCO"},
    };
    // writes() reads WLOG from both connections, so each one gets its log before any watch is
    // added to it.
    for (TConnection *c : {&DM().ACN1, &DM().ACN2})
        CreateWriteLog(*c);
    for (const Watched &w : watched) {
        // The table names and keys are plain ASCII literals, so Latin-1 conversion keeps them
        // unchanged.
        const QString t = QString::fromLatin1(w.table);
        const QString key = QString::fromLatin1(w.key);
        // The first key column gets its NEW. prefix from the template. Key "KCO || '/' ||
        // NEW.NENDO" becomes "'update MKIGYOU1 ' || NEW.KCO || '/' || NEW.NENDO", which logs
        // "update MKIGYOU1 1/2018".
        LogWrites(*w.connection, QStringLiteral("LOG_U_") + t, QStringLiteral("UPDATE"), t,
                  QStringLiteral("'update %1 ' || NEW.%2").arg(t, key));
        for (const char *op : {"INSERT", "DELETE"}) {
            // An inserted row is read through NEW and a deleted one through OLD, because a deleted
            // row has no NEW values.
            const QString row = QLatin1String(op) == QLatin1String("INSERT") ? "NEW" : "OLD";
            QString rowKey = key;
            // Only the prefixes already inside the key are swapped here; the template below adds
            // the prefix of the first column. For DELETE on MMARK the entry reads OLD.KCO || '/'
            // || OLD.NENDO || '/' || OLD.MKCO.
            rowKey.replace(QStringLiteral("NEW."), row + QLatin1Char('.'));
            // The arguments fill %1 with the table and %2 with the operation, giving names such as
            // LOG_INSERT_MMARK. The entry starts with the lower-case operation, for example
            // "delete MMARK 1/2018/4".
            LogWrites(*w.connection, QStringLiteral("LOG_%2_%1").arg(t, QLatin1String(op)),
                      QLatin1String(op), t,
                      QStringLiteral("'%1 %2 ' || %3.%4")
                          .arg(QString::fromLatin1(op).toLower(), t, row, rowKey));
        }
    }
}

// All ACN1 entries come before all ACN2 entries, each list in SEQ order. The two databases are
// therefore not interleaved by time, and expected lists must follow that order.
QStringList writes() {
    return SqlColumn(DM().ACN1, QStringLiteral("select ENTRY from WLOG order by SEQ")) +
           SqlColumn(DM().ACN2, QStringLiteral("select ENTRY from WLOG order by SEQ"));
}

// Lists one update entry per key 1 to count for company 1, year 2018, in key order.
// expectedWrites("MGRAPH", 4) gives "update MGRAPH 1/2018/1" through "update MGRAPH 1/2018/4", so
// a save must update rows in that order to match.
QStringList expectedWrites(const QString &table, int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("update %1 1/2018/%2").arg(table).arg(i);
    return out;
}

// Every row of a table in the order stored.
QStringList rows(TConnection &c, const QString &table) {
    // Each entry of the result is one whole row. Comparing two such lists by position only holds
    // while the save updates rows in place rather than re-inserting them.
    return SqlRows(c, QStringLiteral("select * from %1 order by rowid").arg(table));
}

// Reads one column of mark m of company 1, year 2018, as text. The column name is pasted unquoted
// into the statement, so only column names belong here.
QString mark(int m, const QString &column) {
    return SqlValue(DM().ACN2, QStringLiteral("select %1 from MMARK where KCO = 1 and NENDO = 2018 "
                                              "and MKCO = %2")
                                   .arg(column)
                                   .arg(m));
}

} // namespace

// Each private slot is one QtTest test function; a slot ending in _data supplies the rows for the
// slot of the same name.
class Tst_basic_settings : public QObject {
    Q_OBJECT
private slots:
    void loadsTheProject();
    void emptyStoredColourLoadsAsBlack();
    void legendOfOneMarkWritesTheSixMarks();
    void axisColourAloneWritesTheFourLines();
    void baseDateAccepted_data();
    void baseDateAccepted();
    void baseDateRefused_data();
    void baseDateRefused();
    void saveChecksAFieldNotYetLeft();
    void calendarChoiceWritesTheDateRow();
    void cancelThenSave();
    void markSize_data();
    void markSize();
    void lineTypeAndWidthSelection();
    void colourDialogCancelledChangesNothing();
    void quoteInLegendStoredIntact();
    void failedSaveKeepsDataAndFlags();
    void closePrompt_data();
    void closePrompt();
    void enterMovesToTheNextField_data();
    void enterMovesToTheNextField();
    void eraNameStoredAsTyped();
    void onlyTheGroupsSavedAreChecked_data();
    void onlyTheGroupsSavedAreChecked();
    void fitsTheScreen();
};

void Tst_basic_settings::loadsTheProject() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    // These values are set beforehand so that the checks below show prepare itself set gKdate from
    // the stored base date and cleared gDataChanged.
    G().gKdate = 0;
    G().gDataChanged = 1;
    dlg.prepare();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("基本設定"));
    // The stored date 20180401 is shown dotted as 2018.04.01, and gKdate holds the same value as
    // an integer.
    QCOMPARE(find<QLineEdit>(dlg, "txtKijunbi")->text(), QStringLiteral("2018.04.01"));
    QCOMPARE(G().gKdate, 20180401);
    QVERIFY(find<QRadioButton>(dlg, "optKeisan2")->isChecked());
    QVERIFY(find<QLineEdit>(dlg, "txtKijunbi")->isEnabled());
    QVERIFY(find<QRadioButton>(dlg, "optWareki")->isChecked());
    QCOMPARE(find<QLineEdit>(dlg, "txtNengou1")->text(), QStringLiteral("昭和"));
    QCOMPARE(find<QLineEdit>(dlg, "txtChgyy3")->text(), QStringLiteral("2019"));
    QCOMPARE(find<QLineEdit>(dlg, "txtChgmm3")->text(), QStringLiteral("5"));
    QVERIFY(find<QRadioButton>(dlg, "optChg3")->isChecked());
    QVERIFY(!find<QLineEdit>(dlg, "txtNengou1")->isEnabled()); // reference only
    QCOMPARE(find<QLineEdit>(dlg, "txtMark2")->text(), QStringLiteral("■"));
    QCOMPARE(find<QLineEdit>(dlg, "txtHanrei2")->text(), QStringLiteral("管理職"));
    QCOMPARE(find<QComboBox>(dlg, "cmbMSize5")->currentText(), QStringLiteral("12"));
    QCOMPARE(find<QComboBox>(dlg, "cmbSensyu5")->currentText(), QStringLiteral("3 : 一点鎖線"));
    QCOMPARE(find<QComboBox>(dlg, "cmbSenHaba1")->currentText(), QStringLiteral("2"));
    QCOMPARE(find<QComboBox>(dlg, "cmbGSensyu3")->currentText(), QStringLiteral("2 : 点線"));
    QCOMPARE(G().gDataChanged, 0);
    // Loading sets none of the four group flags: date, era, mark and graph.
    QVERIFY(!dlg.dateChanged() && !dlg.eraChanged() && !dlg.markChanged() && !dlg.graphChanged());
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_basic_settings::emptyStoredColourLoadsAsBlack() {
    TestProgram p;
    openSample();
    // One mark gets an empty colour string and one a NULL colour; both must be saved back as
    // clBlack.
    exec(DM().ACN2, QStringLiteral("update MMARK set MKCOLOR = '', KCOLOR = NULL where MKCO = 4"));
    TNX0070 dlg;
    dlg.prepare();
    // typeText appends to the loaded legend. The resulting mark change makes the save write every
    // mark, so mark 4's colours are written too.
    typeText(find<QLineEdit>(dlg, "txtHanrei1"), QStringLiteral("A"));
    click(dlg, "btnAdd");
    QCOMPARE(mark(4, "MKCOLOR"), QStringLiteral("clBlack"));
    QCOMPARE(mark(4, "KCOLOR"), QStringLiteral("clBlack"));
}

void Tst_basic_settings::legendOfOneMarkWritesTheSixMarks() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    logWrites();
    // The rows are taken after prepare, so the comparison covers only what the save writes.
    const QStringList before = rows(DM().ACN2, "MMARK");
    const QStringList graphs = rows(DM().ACN2, "MGRAPH");

    // typeText appends: the stored legend 管理職 plus （課長） becomes 管理職（課長）, which is checked after
    // the save.
    typeText(find<QLineEdit>(dlg, "txtHanrei2"), QStringLiteral("（課長）"));
    QVERIFY(dlg.markChanged());
    QCOMPARE(G().gDataChanged, 1);
    click(dlg, "btnAdd");

    // One edited legend still yields six MMARK updates and no MGRAPH writes: the mark group is
    // saved whole, and the graph group is left alone.
    QCOMPARE(writes(), expectedWrites("MMARK", 6));
    QCOMPARE(mark(2, "HANREI"), QStringLiteral("管理職（課長）"));
    QStringList after = rows(DM().ACN2, "MMARK");
    QCOMPARE(after.size(), before.size());
    int differing = 0;
    // Rows are compared by position. Exactly one of the six rows differs in content, although all
    // six were updated.
    for (int i = 0; i < after.size(); ++i)
        differing += after[i] != before[i];
    QCOMPARE(differing, 1);
    QCOMPARE(rows(DM().ACN2, "MGRAPH"), graphs);
    QCOMPARE(G().gDataChanged, 0);
    QVERIFY(!dlg.markChanged());
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_basic_settings::axisColourAloneWritesTheFourLines() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    logWrites();
    const QStringList marks = rows(DM().ACN2, "MMARK");

    p.messages.answerColor(QColor(0, 128, 255));
    click(dlg, "btnGColor1");
    QVERIFY(dlg.graphChanged());
    QVERIFY(!dlg.markChanged());
    click(dlg, "btnAdd");

    QCOMPARE(writes(), expectedWrites("MGRAPH", 4));
    // QColor(0, 128, 255) is stored as $00FF8000, blue byte first, then green, then red. The other
    // three lines keep their stored colour, type and width.
    QCOMPARE(SqlColumn(DM().ACN2, "select CCOLOR || ',' || CSYURUI || ',' || CHABA from MGRAPH "
                                  "where KCO = 1 and NENDO = 2018 order by GSCO"),
             (QStringList{"$00FF8000,1,2", "clGray,1,1", "clSilver,2,1", "clNavy,3,1"}));
    QCOMPARE(rows(DM().ACN2, "MMARK"), marks);
    // The only recorded entry is the colour request itself, and it offers the line's stored
    // colour.
    QCOMPARE(p.messages.entries.size(), 1);
    QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::Color);
    QCOMPARE(p.messages.entries[0].text, QColor(Qt::black).name()); // the stored colour offered
}

void Tst_basic_settings::baseDateAccepted_data() {
    QTest::addColumn<QString>("typed");
    // Both an eight-digit date and the dotted form are accepted and show the same result.
    QTest::newRow("digits") << "20240401";
    QTest::newRow("dotted") << "2024.04.01";
}

void Tst_basic_settings::baseDateAccepted() {
    QFETCH(QString, typed);
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    logWrites();
    auto *box = find<QLineEdit>(dlg, "txtKijunbi");
    // retype replaces the text without leaving the field. txtKijunbiExit is then called directly
    // to run the exit check, which rewrites the box in dotted form and sets gKdate before the
    // save.
    retype(box, typed);
    QVERIFY(dlg.dateChanged());
    QVERIFY(dlg.txtKijunbiExit());
    QCOMPARE(box->text(), QStringLiteral("2024.04.01"));
    QCOMPARE(G().gKdate, 20240401);
    click(dlg, "btnAdd");
    // Exactly one write, to the MKIGYOU1 row 1/2018. FNK and REKI are joined with no separator
    // into "01", the values loaded with optKeisan2 and optWareki checked.
    QCOMPARE(writes(), QStringList{"update MKIGYOU1 1/2018"});
    QCOMPARE(SqlValue(DM().ACN1, "select KDATE from MKIGYOU1 where KCO = 1 and NENDO = 2018"),
             QStringLiteral("20240401"));
    QCOMPARE(SqlValue(DM().ACN1, "select FNK || '' || REKI from MKIGYOU1 where KCO = 1 and NENDO = 2018"),
             QStringLiteral("01"));
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_basic_settings::baseDateRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // A one-digit month or day in dotted form, an impossible date, month 13, nine digits, zero and
    // a negative number are out of range. A letter O in place of a zero, or an empty box, is not a
    // number.
    QTest::newRow("one-digit month and day") << "2024.4.1" << kMsgOutOfRange;
    QTest::newRow("no such day") << "2023.02.29" << kMsgOutOfRange;
    QTest::newRow("month 13") << "20241301" << kMsgOutOfRange;
    QTest::newRow("nine digits") << "202404011" << kMsgOutOfRange;
    QTest::newRow("zero") << "0" << kMsgOutOfRange;
    QTest::newRow("negative") << "-20240401" << kMsgOutOfRange;
    QTest::newRow("letters") << "2024.O4.01" << kMsgNotNumber;
    QTest::newRow("empty") << "" << kMsgNotNumber;
}

void Tst_basic_settings::baseDateRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    // The dialog is shown and active so that leaveTo really moves focus. The exit check runs on
    // leaving, and focus is put back afterwards.
    showActive(dlg);
    auto *box = find<QLineEdit>(dlg, "txtKijunbi");
    typeInto(box, typed);
    leaveTo(find<QLineEdit>(dlg, "txtHanrei1"));
    // QTRY waits because the message and the return of focus may come from queued events rather
    // than during leaveTo.
    QTRY_COMPARE(shown(p.messages), QStringList{message});
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(box->text(), typed);
    // The refused text stays in the box for correction, and gKdate keeps the loaded date.
    QCOMPARE(G().gKdate, 20180401);
}

void Tst_basic_settings::saveChecksAFieldNotYetLeft() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    logWrites();
    // The text is replaced but the field is never left. The save itself must run the base-date
    // check, refuse, write nothing and keep the date flag set.
    retype(find<QLineEdit>(dlg, "txtKijunbi"), "2024.4.1");
    click(dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList{kMsgOutOfRange});
    QVERIFY(writes().isEmpty());
    QVERIFY(dlg.dateChanged());
}

void Tst_basic_settings::calendarChoiceWritesTheDateRow() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    logWrites();
    click(dlg, "optSeireki");
    click(dlg, "optKeisan1");
    // Choosing optKeisan1 disables the base-date box.
    QVERIFY(!find<QLineEdit>(dlg, "txtKijunbi")->isEnabled());
    QVERIFY(dlg.dateChanged());
    click(dlg, "btnAdd");
    QCOMPARE(writes(), QStringList{"update MKIGYOU1 1/2018"});
    // The saved row joins FNK 1, the unchanged KDATE 20180401 and REKI 0 from optSeireki.
    QCOMPARE(SqlValue(DM().ACN1, "select FNK || '/' || KDATE || '/' || REKI from MKIGYOU1 "
                                 "where KCO = 1 and NENDO = 2018"),
             QStringLiteral("1/20180401/0"));
    // The open project keeps its calendar until it is opened again.
    QCOMPARE(G().gReki, 1);
    QCOMPARE(G().gFnk, 0);
}

void Tst_basic_settings::cancelThenSave() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    logWrites();
    auto *legend = find<QLineEdit>(dlg, "txtHanrei3");
    retype(legend, QStringLiteral("変更後"));
    // Cancel clears gDataChanged but leaves the edited text in the box. A save that follows finds
    // no change, shows the no-change message and writes nothing.
    click(dlg, "btnCancel");
    QCOMPARE(G().gDataChanged, 0);
    click(dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList{kNoChange});
    QCOMPARE(legend->text(), QStringLiteral("変更後"));
    QVERIFY(writes().isEmpty());
}

void Tst_basic_settings::markSize_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // Sizes from 8 to 18 are accepted, including 13, which is typed and not picked from the list.
    // 7, 19 and text with a letter O are refused as out of range.
    QTest::newRow("7") << "7" << false;
    QTest::newRow("19") << "19" << false;
    QTest::newRow("not a number") << "1O" << false;
    QTest::newRow("8") << "8" << true;
    QTest::newRow("18") << "18" << true;
    QTest::newRow("13, not in the list") << "13" << true;
}

void Tst_basic_settings::markSize() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    retype(find<QComboBox>(dlg, "cmbMSize4"), typed);
    QVERIFY(dlg.markChanged());
    // cmbMSizeExit(4) runs the exit check of mark 4's size box directly and returns whether the
    // value was accepted.
    QCOMPARE(dlg.cmbMSizeExit(4), accepted);
    click(dlg, "btnAdd");
    if (accepted) {
        QVERIFY(p.messages.entries.isEmpty());
        QCOMPARE(mark(4, "MKSIZE"), typed);
    } else {
        // Refused on leaving and again on saving; nothing is written.
        QCOMPARE(shown(p.messages), (QStringList{kMsgOutOfRange, kMsgOutOfRange}));
        // 10 is mark 4's stored size, which a refused save leaves in place.
        QCOMPARE(mark(4, "MKSIZE"), QStringLiteral("10"));
    }
}

void Tst_basic_settings::lineTypeAndWidthSelection() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    auto *type = find<QComboBox>(dlg, "cmbSensyu6");
    QTest::keyClick(type, Qt::Key_Down); // 2 : 点線 -> 3 : 一点鎖線
    QCOMPARE(type->currentText(), QStringLiteral("3 : 一点鎖線"));
    QVERIFY(dlg.markChanged());
    QTest::keyClick(find<QComboBox>(dlg, "cmbGSenHaba4"), Qt::Key_Down);
    QVERIFY(dlg.graphChanged());
    click(dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(mark(6, "KSYURUI"), QStringLiteral("3"));
    QCOMPARE(SqlValue(DM().ACN2, "select CHABA from MGRAPH where KCO = 1 and NENDO = 2018 and "
                                 "GSCO = 4"),
             QStringLiteral("2"));
}

void Tst_basic_settings::colourDialogCancelledChangesNothing() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    // With no colour scripted, the dialog reports a cancel, and neither the mark flag nor
    // gDataChanged is set.
    click(dlg, "btnKColor2"); // no scripted colour: the dialog is cancelled
    QVERIFY(!dlg.markChanged());
    QCOMPARE(G().gDataChanged, 0);
    p.messages.answerColor(QColor(255, 0, 0));
    click(dlg, "btnMkColor2");
    p.messages.answerColor(QColor(1, 2, 3));
    click(dlg, "btnKColor2");
    QCOMPARE(p.messages.entries[1].text, QColor(Qt::blue).name()); // clBlue offered
    click(dlg, "btnAdd");
    // A chosen colour that matches a named colour is stored by that name. QColor(1, 2, 3) has no
    // name and is stored as $00030201, blue byte first.
    QCOMPARE(mark(2, "MKCOLOR"), QStringLiteral("clRed"));
    QCOMPARE(mark(2, "KCOLOR"), QStringLiteral("$00030201"));
}

void Tst_basic_settings::quoteInLegendStoredIntact() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    // Single quotes in a legend and a mark made of one quote must reach the database unchanged.
    retype(find<QLineEdit>(dlg, "txtHanrei6"), QStringLiteral("O'Neil's 'team'"));
    retype(find<QLineEdit>(dlg, "txtMark6"), QStringLiteral("'"));
    click(dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(mark(6, "HANREI"), QStringLiteral("O'Neil's 'team'"));
    QCOMPARE(mark(6, "MARK"), QStringLiteral("'"));
}

void Tst_basic_settings::failedSaveKeepsDataAndFlags() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    const QStringList marks = rows(DM().ACN2, "MMARK");
    const QStringList graphs = rows(DM().ACN2, "MGRAPH");
    // Updates of the MGRAPH row with GSCO 3 are refused, so the save fails part way through the
    // graph group after the mark changes were issued.
    RefuseWrites(DM().ACN2, "FAIL_G3", "UPDATE", "MGRAPH", "NEW.GSCO = 3");
    typeText(find<QLineEdit>(dlg, "txtHanrei1"), QStringLiteral("X"));
    p.messages.answerColor(QColor(Qt::red));
    click(dlg, "btnGColor1");
    click(dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList{kMsgSqlUnknown});
    // Neither table keeps any of the failed save's writes. The flags and gDataChanged stay set, so
    // the same edits can be saved again.
    QCOMPARE(rows(DM().ACN2, "MMARK"), marks);
    QCOMPARE(rows(DM().ACN2, "MGRAPH"), graphs);
    QVERIFY(dlg.markChanged() && dlg.graphChanged());
    QCOMPARE(G().gDataChanged, 1);

    // Once the refusal is lifted, the unchanged edits save: mark 1's legend 役員 with X appended
    // becomes 役員X, and gDataChanged is cleared.
    AllowWrites(DM().ACN2, "FAIL_G3", "MGRAPH");
    click(dlg, "btnAdd"); // the same changes can be saved again
    QCOMPARE(mark(1, "HANREI"), QStringLiteral("役員X"));
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_basic_settings::closePrompt_data() {
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("staysOpen");
    // When nothing changed the dialog closes without asking. After a change, Yes keeps it open and
    // No closes it.
    QTest::newRow("unchanged") << false << false << false;
    QTest::newRow("changed, yes goes back") << true << true << true;
    QTest::newRow("changed, no closes") << true << false << false;
}

void Tst_basic_settings::closePrompt() {
    QFETCH(bool, change);
    QFETCH(bool, answerYes);
    QFETCH(bool, staysOpen);
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    dlg.show();
    // typeText on a mark sets gDataChanged before the close is attempted.
    if (change) typeText(find<QLineEdit>(dlg, "txtMark1"), QStringLiteral("x"));
    p.messages.answer(answerYes);
    click(dlg, "btnClose");
    QCOMPARE(dlg.isVisible(), staysOpen);
    if (change) {
        QCOMPARE(p.messages.entries.size(), 1);
        QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::YesNo);
        QCOMPARE(p.messages.entries[0].caption, QStringLiteral("確認"));
        QCOMPARE(p.messages.entries[0].text,
                 QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r"
                                "【いいえ】:画面を閉じます。"));
    } else {
        QVERIFY(p.messages.entries.isEmpty());
    }
    // gDataChanged stays 1 while the dialog stays open and is 0 once it has closed.
    QCOMPARE(G().gDataChanged, staysOpen ? 1 : 0);
    QCOMPARE(mark(1, "MARK"), QStringLiteral("●")); // closing never saves
}

void Tst_basic_settings::enterMovesToTheNextField_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    // The base date is on tab page 0; the legend and mark-size fields are on page 1.
    QTest::newRow("base date") << 0 << "txtKijunbi";
    QTest::newRow("legend") << 1 << "txtHanrei3";
    QTest::newRow("mark size") << 1 << "cmbMSize3";
}

void Tst_basic_settings::enterMovesToTheNextField() {
    QFETCH(int, page);
    QFETCH(QString, field);
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    showActive(dlg);
    // The field's page is made current so that the field is visible and can take focus.
    dlg.findChild<QTabWidget *>()->setCurrentIndex(page);
    auto *w = find<QWidget>(dlg, field);
    w->setFocus();
    QVERIFY(w->hasFocus());
    // Return must move focus away from the field without closing the dialog.
    QTest::keyClick(w, Qt::Key_Return);
    QVERIFY(!w->hasFocus());
    QVERIFY(dlg.isVisible());
    QCoreApplication::processEvents(); // the check of the field left
    QVERIFY(p.messages.entries.isEmpty());
    // Leaving an unchanged field raises no message and does not set gDataChanged.
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_basic_settings::eraNameStoredAsTyped() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    logWrites();
    // Three other MSEIGYO columns are read before and after the save to show that the era save
    // leaves them alone.
    const QString others = "select SNEN1 || '/' || REKI2 || '/' || FREKI from MSEIGYO where CO = 0";
    const QString stored = SqlValue(DM().ACN1, others);
    // Placeholders and quotes in a name are text like any other.
    const QString name = QStringLiteral("明%3'治");
    find<QLineEdit>(dlg, "txtNengou1")->setText(name); // the table is filled, never typed into
    QVERIFY(dlg.eraChanged());
    click(dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    // Only the MSEIGYO row with CO 0 is written.
    QCOMPARE(writes(), QStringList{"update MSEIGYO 0"});
    QCOMPARE(SqlValue(DM().ACN1, "select REKI1 from MSEIGYO where CO = 0"), name);
    QCOMPARE(SqlValue(DM().ACN1, others), stored);
    // The saved name also replaces entry 1 of gEraNames, and a second prepare shows the stored
    // name.
    QCOMPARE(G().gEraNames[1], name);
    dlg.prepare();
    QCOMPARE(find<QLineEdit>(dlg, "txtNengou1")->text(), name);
}

void Tst_basic_settings::onlyTheGroupsSavedAreChecked_data() {
    QTest::addColumn<bool>("inControl");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("saved");
    // Size 20 is above the accepted 8 to 18. Base date 0 is likewise a stored value the checks
    // refuse.
    const QString markSize20 =
        "update MMARK set MKSIZE = 20 where KCO = 1 and NENDO = 2018 and MKCO = 3";
    // Joins colour, size and legend of marks 1 and 3 in MKCO order: with string_agg when testing
    // on the server, otherwise with group_concat over an ordered subquery.
    const QString marks =
        TestingOnServer()
            ? "select string_agg(MKCOLOR || ':' || MKSIZE || ':' || HANREI, '/' order by MKCO) "
              "from MMARK where KCO = 1 and NENDO = 2018 and MKCO in (1, 3)"
            : "select group_concat(MKCOLOR || ':' || MKSIZE || ':' || HANREI, '/') "
              "from (select * from MMARK where KCO = 1 and NENDO = 2018 and MKCO in "
              "(1, 3) order by MKCO)";
    const QString baseDate0 = "update MKIGYOU1 set KDATE = 0 where KCO = 1 and NENDO = 2018";
    const QString dateRow = "select FNK || '/' || KDATE || '/' || REKI from MKIGYOU1 where KCO = "
                            "1 and NENDO = 2018";
    // A stored value the checks refuse stops only a save of its own group; `saved` is empty
    // when the save is refused and nothing is written.
    QTest::newRow("size 20 of mark 3, colour of mark 1")
        << false << markSize20 << "btnMkColor1" << marks
        << QStringLiteral("$00FF8000:10:役員/clGreen:20:総合職");
    QTest::newRow("size 20 of mark 3, legend of mark 3")
        << false << markSize20 << "txtHanrei3" << marks << QString();
    // A calendar change saves the date row with its stored base date 0, giving 0/0/0. Choosing the
    // age basis makes the save refuse.
    QTest::newRow("base date 0, calendar")
        << true << baseDate0 << "optSeireki" << dateRow << QStringLiteral("0/0/0");
    QTest::newRow("base date 0, age basis")
        << true << baseDate0 << "optKeisan2" << dateRow << QString();
}

void Tst_basic_settings::onlyTheGroupsSavedAreChecked() {
    QFETCH(bool, inControl);
    QFETCH(QString, stored);
    QFETCH(QString, edited);
    QFETCH(QString, result);
    QFETCH(QString, saved);
    TestProgram p;
    openSample();
    // The date row lives in MKIGYOU1 on ACN1, and the marks live on ACN2.
    TConnection &c = inControl ? DM().ACN1 : DM().ACN2;
    exec(c, stored);
    TNX0070 dlg;
    dlg.prepare();
    const QString before = SqlValue(c, result);
    // A line edit gets X appended. Any other widget is clicked, and the scripted colour is used
    // only if a colour dialog opens.
    if (auto *box = qobject_cast<QLineEdit *>(find<QWidget>(dlg, edited))) {
        typeText(box, QStringLiteral("X"));
    } else {
        p.messages.answerColor(QColor(0, 128, 255));
        click(dlg, edited);
    }
    click(dlg, "btnAdd");
    // An empty expected value means the save is refused with one out-of-range message, stores
    // nothing and keeps gDataChanged set.
    if (saved.isEmpty()) {
        QCOMPARE(shown(p.messages), QStringList{kMsgOutOfRange});
        QCOMPARE(SqlValue(c, result), before);
        QCOMPARE(G().gDataChanged, 1);
    } else {
        QVERIFY2(shown(p.messages).isEmpty(), qPrintable(shown(p.messages).join('\n')));
        QCOMPARE(SqlValue(c, result), saved);
        QCOMPARE(G().gDataChanged, 0);
    }
}

void Tst_basic_settings::fitsTheScreen() {
    TestProgram p;
    openSample();
    TNX0070 dlg;
    dlg.prepare();
    dlg.show();
    // Both the current size and the minimum size hint must fit kScreenBudget; on failure the
    // message prints the size as WIDTHxHEIGHT.
    for (const QSize size : {dlg.size(), dlg.minimumSizeHint()})
        QVERIFY2(size.width() <= kScreenBudget.width() && size.height() <= kScreenBudget.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

QTEST_MAIN(Tst_basic_settings)
#include "tst_basic_settings.moc"
