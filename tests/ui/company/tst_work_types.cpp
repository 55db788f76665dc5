/*
 * Tests the dialog that edits the work types of the sample project: the SALARYNAME rows with ids 1
 * to 4 and their category and factor rows in MKOYOU, all for company 1 in 2018, the rows kProject
 * selects. Each test builds a TestProgram, opens the sample, prepares the dialog and chooses an id
 * through cmbSalaryIDExit before editing fields and pressing buttons. Results are checked three
 * ways: in the dialog's widgets, in the recorded messages, and by querying ACN2 directly. Loading,
 * saving, cancelling and deleting all meet in the dialog's changed() flag and the delete button's
 * enabled state, which the tests check after each step.
 */
#include "loaders.h"
#include "screen_kit.h"
#include "state.h"
#include "test_program.h"
#include "work_types.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Shown for an id outside 1 to 4 or not a number when the box is left, and also for an empty or
// bad id at save time.
const QString kMsgIdRange = QStringLiteral("IDは1～4で入力して下さい。");
// A tail with a leading space, appended after a select list or a verb. For example, "delete" +
// kProject gives "delete from SALARYNAME where KCO = 1 and NENDO = 2018".
const QString kProject = QStringLiteral(" from SALARYNAME where KCO = 1 and NENDO = 2018");

// Types an id into the id box and runs the check of leaving it.
bool enterId(TfrmSalaryName &dlg, const QString &id) {
    // Replaces the box text and then runs the check that leaving the box runs. A true return means
    // the id was accepted; false means it was refused.
    retype(find<QComboBox>(dlg, "cmbSalaryID"), id);
    return dlg.cmbSalaryIDExit();
}

// The combo items in order, each in the form "1 : 正社員".
QStringList items(TfrmSalaryName &dlg) {
    auto *combo = find<QComboBox>(dlg, "cmbSalaryID");
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Joins the name, TEIGI, KIHON1 to 3, TEATE1 and TEATE5 of one id with bars. Empty columns leave
// bars side by side, as in "アルバイト||||||". TEATE2 to 4 are not included.
QString row(int id) {
    return SqlValue(DM().ACN2, QStringLiteral("select SALARYNAME || '|' || TEIGI || '|' || KIHON1 "
                                              "|| '|' || KIHON2 || '|' || KIHON3 || '|' || TEATE1 "
                                              "|| '|' || TEATE5") +
                                   kProject + QStringLiteral(" and SALARYID = %1").arg(id));
}

// All ten text fields, used both for the length-limit check and for the cancel check.
QStringList fieldNames() {
    return {"txtName",   "txtTeigi",  "txtKihon1", "txtKihon2", "txtKihon3",
            "txtTeate1", "txtTeate2", "txtTeate3", "txtTeate4", "txtTeate5"};
}

// The project's MKOYOU rows as "id|category|factor", ordered by id. An empty list means no row
// exists.
QStringList categoryRows() {
    return SqlRows(DM().ACN2, "select SALARYID, KOYOUKBN, KANSAN from MKOYOU where KCO = 1 and "
                              "NENDO = 2018 order by SALARYID");
}

} // namespace

// Each slot is one test, and slots ending in _data supply rows for the slot of the same name.
class Tst_work_types : public QObject {
    Q_OBJECT
private slots:
    void listsTheProjectsWorkTypes();
    void idOutOfRange_data();
    void idOutOfRange();
    void emptyIdIsNotChecked();
    void loadsAStoredWorkType_data();
    void loadsAStoredWorkType();
    void unknownIdStartsANewOne();
    void savingTwiceLeavesOneRow();
    void quotesStoredIntact();
    void emptyCaptionsStoredEmpty();
    void saveRefusals_data();
    void saveRefusals();
    void failedSaveKeepsTheStoredRow();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void cancelClearsTheFields();
    void closePrompt_data();
    void closePrompt();
    void lastAllowanceLeadsBackToTheName();
    void changesStayOffTheProjectFlag();
    void fitsTheScreen();
    void categoryAndFactor_data();
    void categoryAndFactor();
    void factorRefusals_data();
    void factorRefusals();
    void deleteTakesTheCategory();
};

// The rows for company 2 in 2018 and company 1 in 2017 show that the list holds only the project's
// four work types. The box starts empty, delete starts disabled, and each of the ten fields is
// limited to 20 characters.
void Tst_work_types::listsTheProjectsWorkTypes() {
    TestProgram p;
    openSample();
    exec(DM().ACN2,
         "insert into SALARYNAME (KCO, NENDO, SALARYID, SALARYNAME) values (2, 2018, 1, 'X')");
    exec(DM().ACN2,
         "insert into SALARYNAME (KCO, NENDO, SALARYID, SALARYNAME) values (1, 2017, 4, 'Y')");
    TfrmSalaryName dlg;
    dlg.prepare();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("就労形態＆賃金構成の登録"));
    QCOMPARE(items(dlg), (QStringList{"1 : 正社員", "2 : 契約社員", "3 : パート", "4 : 嘱託"}));
    QCOMPARE(find<QComboBox>(dlg, "cmbSalaryID")->currentText(), QString());
    QVERIFY(!find<QPushButton>(dlg, "btnDlt")->isEnabled());
    for (const QString &name : fieldNames())
        QVERIFY2(TypedLimit(find<QLineEdit>(dlg, name)) == 20, qPrintable(name));
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_work_types::idOutOfRange_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("5") << "5";
    QTest::newRow("0") << "0";
    QTest::newRow("-1") << "-1";
    QTest::newRow("not a number") << "a";
}

// Each refused id shows kMsgIdRange once, loads nothing and leaves delete disabled.
void Tst_work_types::idOutOfRange() {
    QFETCH(QString, id);
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    QVERIFY(!enterId(dlg, id));
    QCOMPARE(p.messages.texts(), QStringList{kMsgIdRange});
    QCOMPARE(find<QLineEdit>(dlg, "txtName")->text(), QString());
    QVERIFY(!find<QPushButton>(dlg, "btnDlt")->isEnabled());
}

void Tst_work_types::emptyIdIsNotChecked() {
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    // Leaving the box while it is empty returns true with no message, so only a non-empty id is
    // checked.
    QVERIFY(dlg.cmbSalaryIDExit());
    QVERIFY(p.messages.entries.isEmpty());
}

// Loads id 3 either by typing "3" or by choosing zero-based item 2. A listIndex of -1 marks the
// typed path.
void Tst_work_types::loadsAStoredWorkType_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("listIndex");
    QTest::newRow("typed number") << "3" << -1;
    QTest::newRow("chosen item") << "" << 2;
}

// Both paths give the same result: the box shows the full item text even when only "3" was typed,
// the fields are filled, delete is enabled, and loading does not count as a change.
void Tst_work_types::loadsAStoredWorkType() {
    QFETCH(QString, typed);
    QFETCH(int, listIndex);
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    auto *combo = find<QComboBox>(dlg, "cmbSalaryID");
    if (listIndex >= 0) {
        combo->setCurrentIndex(listIndex);
        QVERIFY(dlg.cmbSalaryIDExit());
    } else {
        QVERIFY(enterId(dlg, typed));
    }
    QCOMPARE(combo->currentText(), QStringLiteral("3 : パート"));
    QCOMPARE(find<QLineEdit>(dlg, "txtName")->text(), QStringLiteral("パート"));
    QCOMPARE(find<QLineEdit>(dlg, "txtTeigi")->text(), QStringLiteral("時間給制（月額換算）"));
    QCOMPARE(find<QLineEdit>(dlg, "txtKihon1")->text(), QStringLiteral("基本給"));
    QCOMPARE(find<QLineEdit>(dlg, "txtKihon2")->text(), QString());
    QCOMPARE(find<QLineEdit>(dlg, "txtTeate5")->text(), QStringLiteral("通勤手当"));
    QVERIFY(find<QPushButton>(dlg, "btnDlt")->isEnabled());
    QVERIFY(!dlg.changed());
    QVERIFY(p.messages.entries.isEmpty());
}

// Id 4 is removed first. Entering 2 loads a stored type, and entering 4 afterwards must clear
// those fields: the box keeps the bare "4", the name is empty and delete stays disabled.
void Tst_work_types::unknownIdStartsANewOne() {
    TestProgram p;
    openSample();
    exec(DM().ACN2, "delete" + kProject + " and SALARYID = 4");
    TfrmSalaryName dlg;
    dlg.prepare();
    QVERIFY(enterId(dlg, "2"));
    QVERIFY(enterId(dlg, "4"));
    QCOMPARE(find<QComboBox>(dlg, "cmbSalaryID")->currentText(), QStringLiteral("4"));
    QCOMPARE(find<QLineEdit>(dlg, "txtName")->text(), QString());
    QVERIFY(!find<QPushButton>(dlg, "btnDlt")->isEnabled());
}

// Each save clears the box and the changed flag, so the id is entered again on each pass. Saving
// id 2 twice leaves one row for it and four rows in all, and the list item carries the newer name,
// so a save replaces the stored row.
void Tst_work_types::savingTwiceLeavesOneRow() {
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    for (const QString &name : {QStringLiteral("契約社員A"), QStringLiteral("契約社員B")}) {
        QVERIFY(enterId(dlg, "2"));
        retype(find<QLineEdit>(dlg, "txtName"), name);
        QVERIFY(dlg.changed());
        click(dlg, "btnAdd");
        QCOMPARE(find<QComboBox>(dlg, "cmbSalaryID")->currentText(), QString());
        QVERIFY(!dlg.changed());
    }
    QCOMPARE(SqlValue(DM().ACN2, "select count(*)" + kProject + " and SALARYID = 2"), "1");
    QCOMPARE(SqlValue(DM().ACN2, "select count(*)" + kProject), "4");
    QCOMPARE(row(2), QStringLiteral("契約社員B|月給制|職能給|役割給|調整給|家族手当|通勤手当"));
    QCOMPARE(items(dlg)[1], QStringLiteral("2 : 契約社員B"));
    QVERIFY(p.messages.entries.isEmpty());
}

// Quotes and SQL-like text must be stored and listed verbatim. The success notice goes to notices
// and not to entries, which stay empty.
void Tst_work_types::quotesStoredIntact() {
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    QVERIFY(enterId(dlg, "4"));
    retype(find<QLineEdit>(dlg, "txtName"), QStringLiteral("O'Neil's"));
    retype(find<QLineEdit>(dlg, "txtTeate5"), QStringLiteral("'); drop table X;--"));
    click(dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(p.messages.notices, QStringList{"登録しました。"});
    QCOMPARE(SqlValue(DM().ACN2, "select SALARYNAME" + kProject + " and SALARYID = 4"),
             QStringLiteral("O'Neil's"));
    QCOMPARE(SqlValue(DM().ACN2, "select TEATE5" + kProject + " and SALARYID = 4"),
             QStringLiteral("'); drop table X;--"));
    QCOMPARE(items(dlg)[3], QStringLiteral("4 : O'Neil's"));
}

// A new id 4 saved with only a name stores empty captions in every other column.
// SetSalaryLabels(4, ...) still gives labels for Kihon[1] and Teate[1], while Kihon[2] stays
// empty.
void Tst_work_types::emptyCaptionsStoredEmpty() {
    TestProgram p;
    openSample();
    exec(DM().ACN2, "delete" + kProject + " and SALARYID = 4");
    TfrmSalaryName dlg;
    dlg.prepare();
    QVERIFY(enterId(dlg, "4"));
    typeText(find<QLineEdit>(dlg, "txtName"), QStringLiteral("アルバイト"));
    click(dlg, "btnAdd");
    QCOMPARE(row(4), QStringLiteral("アルバイト||||||"));
    LoadSalaryNames();
    SalaryCaptions captions;
    SetSalaryLabels(4, captions);
    QCOMPARE(captions.Kihon[1], QStringLiteral("基本給"));
    QCOMPARE(captions.Teate[1], QStringLiteral("手当"));
    QCOMPARE(captions.Kihon[2], QString());
}

// Two spaces count as a blank name. An empty id and id 5 are both refused with kMsgIdRange.
void Tst_work_types::saveRefusals_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("no id") << ""
                           << "X" << kMsgIdRange;
    QTest::newRow("id 5") << "5"
                          << "X" << kMsgIdRange;
    QTest::newRow("blank name") << "1"
                                << "  " << QStringLiteral("就労形態を入力して下さい。");
}

// The id is typed but the box is never left, so the save itself must check the id. The table is
// compared as SqlColumn returns it before and after, to prove nothing was written.
void Tst_work_types::saveRefusals() {
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    const QString before = SqlColumn(DM().ACN2, "select * from SALARYNAME").join(',');
    auto *combo = find<QComboBox>(dlg, "cmbSalaryID");
    typeText(combo->lineEdit(), id); // typed, the box not yet left
    retype(find<QLineEdit>(dlg, "txtName"), name);
    click(dlg, "btnAdd");
    QCOMPARE(p.messages.texts(), QStringList{message});
    QCOMPARE(SqlColumn(DM().ACN2, "select * from SALARYNAME").join(','), before);
    QCOMPARE(row(1), QStringLiteral("正社員|月給制|職能給|役割給|調整給|家族手当|通勤手当"));
}

void Tst_work_types::failedSaveKeepsTheStoredRow() {
    TestProgram p;
    openSample();
    // From here on, inserts into SALARYNAME fail, so saving id 1 fails after its stored row has
    // been replaced.
    RefuseWrites(DM().ACN2, "FAIL_INS", "INSERT", "SALARYNAME");
    TfrmSalaryName dlg;
    dlg.prepare();
    QVERIFY(enterId(dlg, "1"));
    retype(find<QLineEdit>(dlg, "txtName"), QStringLiteral("新名称"));
    click(dlg, "btnAdd");
    QCOMPARE(p.messages.texts(), QStringList{kMsgSqlUnknown});
    // The delete before the failed insert is undone; the typed values stay on the screen.
    QCOMPARE(row(1), QStringLiteral("正社員|月給制|職能給|役割給|調整給|家族手当|通勤手当"));
    QCOMPARE(find<QLineEdit>(dlg, "txtName")->text(), QStringLiteral("新名称"));
    QVERIFY(dlg.changed());
}

void Tst_work_types::deleteAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes deletes") << true;
    QTest::newRow("no keeps") << false;
}

// answer(yes) sets the reply to the next Yes/No prompt. Exactly one prompt appears. Yes removes id
// 3, leaves three rows and three items, clears the fields and disables delete. No keeps everything
// as loaded.
void Tst_work_types::deleteAsksFirst() {
    QFETCH(bool, yes);
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    QVERIFY(enterId(dlg, "3"));
    p.messages.answer(yes);
    click(dlg, "btnDlt");
    QCOMPARE(p.messages.entries.size(), 1);
    QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::YesNo);
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("確認"));
    QCOMPARE(p.messages.entries[0].text, QStringLiteral("表示ﾃﾞｰﾀを削除してもいいですか？"));
    QCOMPARE(SqlValue(DM().ACN2, "select count(*)" + kProject + " and SALARYID = 3"),
             yes ? "0" : "1");
    QCOMPARE(SqlValue(DM().ACN2, "select count(*)" + kProject), yes ? "3" : "4");
    QCOMPARE(items(dlg).size(), yes ? 3 : 4);
    QCOMPARE(find<QLineEdit>(dlg, "txtName")->text(), yes ? QString() : QStringLiteral("パート"));
    QCOMPARE(find<QPushButton>(dlg, "btnDlt")->isEnabled(), !yes);
}

// Cancel after an edit clears the box and all ten fields, resets changed, disables delete and
// writes nothing.
void Tst_work_types::cancelClearsTheFields() {
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    QVERIFY(enterId(dlg, "1"));
    retype(find<QLineEdit>(dlg, "txtTeigi"), QStringLiteral("日給制"));
    click(dlg, "btnCancel");
    QCOMPARE(find<QComboBox>(dlg, "cmbSalaryID")->currentText(), QString());
    for (const QString &name : fieldNames())
        QCOMPARE(find<QLineEdit>(dlg, name)->text(), QString());
    QVERIFY(!dlg.changed());
    QVERIFY(!find<QPushButton>(dlg, "btnDlt")->isEnabled());
    QCOMPARE(row(1), QStringLiteral("正社員|月給制|職能給|役割給|調整給|家族手当|通勤手当"));
}

void Tst_work_types::closePrompt_data() {
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("unchanged") << false << false << false;
    QTest::newRow("changed, yes goes back") << true << true << true;
    QTest::newRow("changed, no closes") << true << false << false;
}

// Closing asks only when a field was changed. Yes keeps the dialog open and No closes it. The
// stored row never changes, so closing never saves.
void Tst_work_types::closePrompt() {
    QFETCH(bool, change);
    QFETCH(bool, answerYes);
    QFETCH(bool, staysOpen);
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    // Shown so that isVisible shows whether the close went through.
    dlg.show();
    QVERIFY(enterId(dlg, "1"));
    if (change) typeText(find<QLineEdit>(dlg, "txtKihon3"), QStringLiteral("2"));
    p.messages.answer(answerYes);
    click(dlg, "btnClose");
    QCOMPARE(dlg.isVisible(), staysOpen);
    if (change)
        QCOMPARE(p.messages.texts(),
                 QStringList{QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r"
                                            "【いいえ】:画面を閉じます。")});
    else
        QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(row(1), QStringLiteral("正社員|月給制|職能給|役割給|調整給|家族手当|通勤手当"));
}

void Tst_work_types::lastAllowanceLeadsBackToTheName() {
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    showActive(dlg);
    auto *combo = find<QComboBox>(dlg, "cmbSalaryID");
    combo->setFocus();
    typeText(combo->lineEdit(), QStringLiteral("2"));
    // The load and the move of focus may land only after events are processed, hence the QTRY
    // checks.
    QTest::keyClick(combo, Qt::Key_Return); // Enter leaves the box, which loads id 2
    QTRY_COMPARE(find<QLineEdit>(dlg, "txtName")->text(), QStringLiteral("契約社員"));
    QTRY_VERIFY(find<QLineEdit>(dlg, "txtName")->hasFocus());
    auto *last = find<QLineEdit>(dlg, "txtTeate5");
    last->setFocus();
    // Tab from the last allowance field leads back to txtName instead of onward, and Return does
    // the same.
    QTest::keyClick(last, Qt::Key_Tab);
    QVERIFY(find<QLineEdit>(dlg, "txtName")->hasFocus());
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Return);
    QVERIFY(find<QLineEdit>(dlg, "txtName")->hasFocus());
    QVERIFY(p.messages.entries.isEmpty());
}

// Editing a work type sets the dialog's own changed flag but leaves the project's gDataChanged at
// 0.
void Tst_work_types::changesStayOffTheProjectFlag() {
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    QVERIFY(enterId(dlg, "1"));
    typeText(find<QLineEdit>(dlg, "txtTeigi"), QStringLiteral("制"));
    QVERIFY(dlg.changed());
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_work_types::fitsTheScreen() {
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    dlg.show();
    // Both the shown size and the minimum size hint must fit kScreenBudget. A failure prints the
    // size as width x height.
    for (const QSize size : {dlg.size(), dlg.minimumSizeHint()})
        QVERIFY2(size.width() <= kScreenBudget.width() && size.height() <= kScreenBudget.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

// The employment category and the headcount factor are saved with the work type and shown
// again when it is loaded; a work type saved before has none and shows 正規雇用 and 1.00.
void Tst_work_types::categoryAndFactor_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The stored value is "id|category|factor". ".75" is stored as 0.75 and "1" as 1, while the
    // shown factor always has two decimals, as in 1.00.
    QTest::newRow("part-time at 0.6") << 1 << "0.6"
                                      << "3|1|0.6"
                                      << "0.60";
    QTest::newRow("part-time at .75") << 1 << ".75"
                                      << "3|1|0.75"
                                      << "0.75";
    QTest::newRow("regular at 1") << 0 << "1"
                                  << "3|0|1"
                                  << "1.00";
}

// Before any MKOYOU row exists, id 3 shows the default category and 1.00 and is not changed. After
// the save there is one MKOYOU row, the caption row is untouched, and reloading shows a combo
// index equal to the stored category.
void Tst_work_types::categoryAndFactor() {
    QFETCH(int, category);
    QFETCH(QString, typed);
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    const QString captions = row(3);
    QVERIFY(enterId(dlg, "3"));
    QCOMPARE(find<QComboBox>(dlg, "cmbKoyou")->currentText(), QStringLiteral("正規雇用"));
    QCOMPARE(find<QLineEdit>(dlg, "txtKansan")->text(), QStringLiteral("1.00"));
    QVERIFY(!dlg.changed());
    find<QComboBox>(dlg, "cmbKoyou")->setCurrentIndex(category);
    retype(find<QLineEdit>(dlg, "txtKansan"), typed);
    QVERIFY(dlg.changed());
    click(dlg, "btnAdd");
    QCOMPARE(p.messages.texts(), QStringList());
    // QTEST compares with the "stored" column of the current data row.
    QTEST(categoryRows().join(','), "stored");
    QCOMPARE(row(3), captions);
    QVERIFY(enterId(dlg, "3"));
    QCOMPARE(find<QComboBox>(dlg, "cmbKoyou")->currentIndex(), category);
    QTEST(find<QLineEdit>(dlg, "txtKansan")->text(), "shown");
}

void Tst_work_types::factorRefusals_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero") << "0";
    QTest::newRow("above one") << "1.5";
    QTest::newRow("finer than hundredths") << "0.005";
    QTest::newRow("no number") << "abc";
    QTest::newRow("empty") << "";
}

// Each refused factor shows the same range message once, and no MKOYOU row is written.
void Tst_work_types::factorRefusals() {
    QFETCH(QString, typed);
    TestProgram p;
    openSample();
    TfrmSalaryName dlg;
    dlg.prepare();
    QVERIFY(enterId(dlg, "2"));
    retype(find<QLineEdit>(dlg, "txtKansan"), typed);
    click(dlg, "btnAdd");
    QCOMPARE(p.messages.texts(),
             QStringList{QStringLiteral("換算係数は0.01～1.00で入力して下さい。")});
    QCOMPARE(categoryRows(), QStringList());
}

void Tst_work_types::deleteTakesTheCategory() {
    TestProgram p;
    openSample();
    // Category rows for ids 2 and 3. Id 3 with factor 0.5 is shown as 0.50 with category 1 text.
    exec(DM().ACN2, "insert into MKOYOU (KCO, NENDO, SALARYID, KOYOUKBN, KANSAN) values "
                    "(1, 2018, 2, 1, 1), (1, 2018, 3, 1, 0.5)");
    TfrmSalaryName dlg;
    dlg.prepare();
    QVERIFY(enterId(dlg, "3"));
    QCOMPARE(find<QComboBox>(dlg, "cmbKoyou")->currentText(), QStringLiteral("パート・有期"));
    QCOMPARE(find<QLineEdit>(dlg, "txtKansan")->text(), QStringLiteral("0.50"));
    p.messages.answer(true);
    // With the answer set to yes, deleting id 3 removes both its SALARYNAME row and its MKOYOU
    // row, while id 2's category row stays.
    click(dlg, "btnDlt");
    QCOMPARE(categoryRows(), QStringList{"2|1|1"});
    QCOMPARE(SqlValue(DM().ACN2, "select count(*)" + kProject + " and SALARYID = 3"), "0");
}

// QTEST_MAIN runs the slots, and the moc include serves the Q_OBJECT class declared in this file.
QTEST_MAIN(Tst_work_types)
#include "tst_work_types.moc"
