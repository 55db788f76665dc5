/*
 * Drives the raise input screen TNX3010 through a subclass that records the modal screens it opens
 * instead of running them, and checks what the screen shows and writes against the sample
 * database. Every test slot creates a TestProgram, loads the sample with openSample and opens the
 * screen through open(); many first adjust employee rows in MSYAIN1 and MSYAIN2 through small SQL
 * helpers. The tests act on widgets found by object name, then compare shown texts, comma-stripped
 * amounts, messages and whole table contents. The data-driven slots pair a _data method with its
 * test. The rollover tests call RollOverCompanyYear after a save to follow the saved amounts into
 * the NENDO 2019 rows.
 */
#include "loaders.h"
#include "modal_recorder.h"
#include "raise_input.h"
#include "state.h"
#include "tdm.h"
#include "test_program.h"
#include "utilities.h"
#include "year_rollover.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

// Starts with a space so it can be appended straight after "WHERE" or "AND". For example, "...
// FROM MSYAIN1 WHERE" + kProjectKey reads "WHERE KCO = 1 AND NENDO = 2018". Queries that append it
// stay within the sample project.
const QString kProjectKey = QStringLiteral(" KCO = 1 AND NENDO = 2018");
// The expected messages are compared verbatim with what the screen shows. fieldRefusals_data pairs
// each of them with the input that must raise it; this one goes with a code of 0.
const QString kMsgZeroCode = QStringLiteral("０　は、入力できません。");
const QString kMsgNoEmployee = QStringLiteral("社員マスターにデータが存在しません。");
const QString kMsgGradeRange = QStringLiteral("入力範囲外です。1 ～ 9 の値を入力して下さい。");
// Differs from kMsgGradeRange only in the spacing before the range sign. The new-grade rows expect
// this one and the current-grade rows the other, so the exact comparison also shows which of the
// two checks refused the value.
const QString kMsgNewGradeRange = QStringLiteral("入力範囲外です。1  ～ 9 の値を入力して下さい。");
const QString kMsgNotInMaster = QStringLiteral("マスターにデータが存在しません。");
// The shared start of the unsaved-changes question. Each test appends the tail naming where the
// user was going: first, previous, next or last data, the chosen employee, closing, or the
// original data. One constant therefore serves navigation, the grade filter, employee choice and
// closing.
const QString kAskChanged =
    QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:");

// The screen with the screens it opens recorded instead of shown.
class TestedRaiseInput : public TNX3010 {
public:
    // Holds the objectName of each dialog the screen runs modally, in order. Tests compare it with
    // an exact list, so an extra or missing dialog fails them.
    QStringList opened;
    // Runs while an opened screen would be up (what the user does there).
    std::function<void()> whileOpen;

protected:
    // The lambda stands in for running the dialog. It records the dialog's name, then runs
    // whileOpen so a test can change the database as if the user had worked in that dialog. It
    // then returns Rejected as the dialog's result.
    ModalRecorder m_modal{this, [this](QDialog &modalDialog) -> int {
                              QDialog *dialog = &modalDialog;
                              opened << dialog->objectName();
                              if (whileOpen) whileOpen();
                              return QDialog::Rejected;
                          }};
};

// For example, where(5) gives " WHERE SCO = 5 AND KCO = 1 AND NENDO = 2018", which limits a
// statement to one employee of the sample project.
QString where(int sco) {
    return QStringLiteral(" WHERE SCO = %1 AND").arg(sco) + kProjectKey;
}

// Returns one column of one employee as text. The table and column names are pasted into the SQL
// unquoted, so callers pass fixed names such as "MSYAIN1" and "SNA".
QString employeeValue(const QString &table, const QString &column, int sco) {
    return SqlValue(DM().ACN2, QStringLiteral("SELECT %1 FROM %2").arg(column, table) + where(sco));
}

// Every row of both employee tables, to compare before and after an operation.
QStringList employeeRows() {
    // Reads both tables whole, across all projects, one string per row. The order by NENDO, KCO,
    // SCO keeps row positions stable, so saveWritesBothTables can compare before and after index
    // by index and count the changed rows.
    return SqlRows(DM().ACN2, QStringLiteral("SELECT * FROM MSYAIN1 ORDER BY NENDO, KCO, SCO")) +
           SqlRows(DM().ACN2, QStringLiteral("SELECT * FROM MSYAIN2 ORDER BY NENDO, KCO, SCO"));
}

// The employee code of list position n (from 1) of the whole project.
int codeAt(int n) {
    // Orders by SCO and skips n - 1 rows, so codeAt(1) uses OFFSET 0 and codeAt(3) skips two
    // codes. The unfiltered, unsorted list on the screen follows the same order, which
    // opensOnTheFirstEmployee and navigation rely on when comparing positions.
    return SqlValue(DM().ACN2, QStringLiteral("SELECT SCO FROM MSYAIN1 WHERE") + kProjectKey +
                                   QStringLiteral(" ORDER BY SCO LIMIT 1 OFFSET %1").arg(n - 1))
        .toInt();
}

void setEmployee(int sco, const QString &set1, const QString &set2 = QString()) {
    // An empty set string skips that table. This lets totals change MSYAIN1 alone, while
    // linkToExampleBand changes both tables.
    if (!set1.isEmpty()) exec(DM().ACN2, QStringLiteral("UPDATE MSYAIN1 SET ") + set1 + where(sco));
    if (!set2.isEmpty()) exec(DM().ACN2, QStringLiteral("UPDATE MSYAIN2 SET ") + set2 + where(sco));
}

qint64 num(QWidget &dlg, const QString &name) {
    // The screen groups amounts with commas. Removing them lets toLongLong parse the text:
    // "-5,000" gives -5000 and "309,000" gives 309000. A text that still does not parse yields 0.
    QString t = find<QLineEdit>(dlg, name)->text();
    return t.remove(QLatin1Char(',')).toLongLong();
}

QString text(QWidget &dlg, const QString &name) {
    return find<QLineEdit>(dlg, name)->text();
}

void showPage(QWidget &dlg, int page) {
    // Page 0 holds the code, grade, band and evaluation boxes; page 1 holds the amounts
    // (txtBKihon, txtUKihon, txtATeate and the others). The tests switch to page 1 before typing
    // any txt amount.
    find<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(page);
}

// Prepares the screen with the project's wage table, shows it and, when a code is given,
// types it into the code box as the user does.
void open(TestedRaiseInput &dlg, int sco = 0) {
    // The screen gets the loaded wage table through prepare before it is shown; showActive then
    // shows it.
    dlg.prepare(LoadWageTable());
    showActive(dlg);
    // With no code given, the screen stays on what it shows first, which opensOnTheFirstEmployee
    // expects to be codeAt(1).
    if (sco == 0) return;
    // Leaving the code box for cmbNewBAND commits the typed code. The QCOMPARE below stops the
    // test early if the screen did not take it.
    typeInto(find<QComboBox>(dlg, "cmbWorkerCode"), QString::number(sco));
    leaveTo(find<QComboBox>(dlg, "cmbNewBAND"));
    QCOMPARE(dlg.currentCode(), sco);
}

// Band 1 with the zones 240,000-280,000-320,000-360,000 and, for role evaluation 1, the rates
// 5, 3 and 1 %, amounts rounded to tens; employee `sco` has base pay 2 linked to it (300,000),
// base pay 1 fed by the wage table, and band 1 / evaluation 1 now and after the raise.
void linkToExampleBand(int sco) {
    exec(DM().ACN2, QStringLiteral("UPDATE BANDM SET MARUME = 0 WHERE") + kProjectKey);
    // Worked example: the 300,000 linked below lies in 280,000-320,000, which is zone 2. Zone 2
    // takes UP2 = 3 %, so the amount after the raise is 309,000 and the raise is 9,000, as
    // linkedItemIsRaisedByTheMatrix expects. Zones 4 and 5 are set to 0 here.
    exec(DM().ACN2, QStringLiteral("UPDATE BANDM SET 下限額1 = 240000, 上限額1 = 280000, "
                                   "下限額2 = 280000, 上限額2 = 320000, 下限額3 = 320000, "
                                   "上限額3 = 360000, 下限額4 = 0, 上限額4 = 0, 下限額5 = 0, "
                                   "上限額5 = 0 WHERE BANDID = 1 AND") +
                        kProjectKey);
    // Only the evaluation-1 row of matrix 1 is changed. The other evaluations keep the sample's
    // rates, and newBandOrEvaluationRecomputesAtOnce relies on evaluation 3 giving 2 % in zone 2.
    exec(DM().ACN2, QStringLiteral("UPDATE MATRIXCELL SET UP1 = 5, UP2 = 3, UP3 = 1 WHERE "
                                   "MATRIXID = 1 AND YHYOUKA = 1 AND") +
                        kProjectKey);
    // MLINK = 2 links base pay 2 (txtBKihon2/txtAKihon2) to the matrix, and the screen then
    // reports Frstkyum 2. The band and evaluation after the raise equal the current ones, so both
    // sides of the screen show the same zone.
    setEmployee(sco,
                QStringLiteral("MLINK = 2, JISEKI = 1, BANDID = 1, YHYOUKA = 1, NEWBANDID = 1, "
                               "NEWYHYOUKA = 1"),
                QStringLiteral("KKYU2 = 300000"));
}

void clickHeading(QTableView *grid, int column) {
    QHeaderView *header = grid->horizontalHeader();
    // Clicks 10 pixels past the left edge of the column's section, 5 pixels down, inside the
    // header viewport. processEvents lets the sort the click starts finish before any cell is
    // read.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, 5));
    QCoreApplication::processEvents();
}

QStringList columnShown(QTableView *grid, int column) {
    QStringList cells;
    // Reads rows 0 to rowCount - 1 of the grid's model. The sort tests take this as the order
    // shown to the user.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        cells << grid->model()->index(r, column).data().toString();
    return cells;
}

} // namespace

// Each _data slot fills the table that QFETCH reads in the slot of the same name, and QTest runs
// that slot once per row.
class Tst_raise_input : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheFirstEmployee();
    void gradesOfferedFollowTheGradeCount();
    void linkedItemIsRaisedByTheMatrix();
    void noMatrixRaiseWithoutLink();
    void wageTableItem_data();
    void wageTableItem();
    void newBandOrEvaluationRecomputesAtOnce_data();
    void newBandOrEvaluationRecomputesAtOnce();
    void leavingBasePayBeforeRaisesAgain();
    void totals();
    void amountsAfterTheRaiseStartAtTheCurrentOnes();
    void saveWritesBothTables();
    void savedRaiseReachesTheNextYear();
    void failedSaveLeavesBothTables_data();
    void failedSaveLeavesBothTables();
    void saveRefusals_data();
    void saveRefusals();
    void fieldRefusals_data();
    void fieldRefusals();
    void acceptedGradesAndEvaluation();
    void gradeMovesTheWageItem_data();
    void gradeMovesTheWageItem();
    void promotionOffFollowsTheGradeNow();
    void gradeFilter();
    void gradeFilterAsksAboutChanges();
    void navigation();
    void navigationAsksAboutChanges_data();
    void navigationAsksAboutChanges();
    void choosingAnotherEmployeeAsksAboutChanges_data();
    void choosingAnotherEmployeeAsksAboutChanges();
    void cancelEmptiesTheForm();
    void closeWithChangesAsks();
    void evaluationConversionReloadsTheList();
    void matrixCheck_data();
    void matrixCheck();
    void bandList();
    void fitsTheScreenBudget();
    void headingSortsTheListAndTheMovesFollowIt();
    void typingFindsAnEmployeeByNameOrNumber_data();
    void typingFindsAnEmployeeByNameOrNumber();
};

void Tst_raise_input::opensOnTheFirstEmployee() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg);
    const int count =
        SqlValue(DM().ACN2, QStringLiteral("SELECT COUNT(*) FROM MSYAIN1 WHERE") + kProjectKey)
            .toInt();
    // Later tests use list positions up to 12, so the sample must list enough employees; more than
    // 50 leaves room.
    QVERIFY(count > 50);
    QCOMPARE(dlg.listedCount(), count);
    QCOMPARE(text(dlg, "txtLastNo"), QString::number(count));
    QCOMPARE(text(dlg, "txtCureentNo"), QStringLiteral("1"));
    const int first = codeAt(1);
    QCOMPARE(dlg.currentCode(), first);
    QCOMPARE(find<QComboBox>(dlg, "cmbWorkerCode")->currentText(), QString::number(first));
    QCOMPARE(find<QComboBox>(dlg, "cmbWorkerCode")->count(), count);
    QCOMPARE(text(dlg, "txtWorkerName"), employeeValue("MSYAIN1", "SNA", first));
    QCOMPARE(text(dlg, "txtWorkerCode"), employeeValue("MSYAIN1", "SCOT", first));
    QCOMPARE(find<QTabWidget>(dlg, "PageControl1")->currentIndex(), 0);
    // The list: twelve columns, the plot mark by name.
    const QAbstractItemModel *list = find<QTableView>(dlg, "StringGrid1")->model();
    // Columns used across the tests: 0 holds the row number, 1 the code (SCO), 2 the employee
    // number (SCOT) and 3 the name. Column 7 holds the current grade, 8 the grade after the raise
    // (NTOUKYU), 9 the step and 10 NGOUHOU.
    QCOMPARE(list->columnCount(), 12);
    QCOMPARE(list->headerData(11, Qt::Horizontal).toString(), QStringLiteral("プロット"));
    QCOMPARE(list->index(0, 8).data().toString(), employeeValue("MSYAIN2", "NTOUKYU", first));
    QCOMPARE(list->index(0, 10).data().toString(), employeeValue("MSYAIN2", "NGOUHOU", first));
    QVERIFY(!list->index(0, 11).data().toString().isEmpty());
    // Grades offered: the company's named grades.
    QCOMPARE(find<QComboBox>(dlg, "cmbSikaku")->itemText(0), QStringLiteral("1 : 一般職１級"));
    QCOMPARE(find<QComboBox>(dlg, "cmbNewToukyu")->count(), 9);
    // Loading an employee is not a change. gDataChanged goes to 1 only after an edit and back to 0
    // after a save, a cancel or a dropped change, as the later tests check.
    QCOMPARE(G().gDataChanged, 0);
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_raise_input::gradesOfferedFollowTheGradeCount() {
    TestProgram p;
    openSample();
    // Four grades, of which grade 3 has no name: grades 1, 2 and 4 are offered.
    exec(DM().ACN2, QStringLiteral("INSERT INTO MCHINGIN (KCO, NENDO, CGCO, TKSU) VALUES "
                                   "(1, 2018, 1, 4)"));
    G().gMkigyou2.Tk[3].clear();
    TestedRaiseInput dlg;
    open(dlg);
    for (const char *name : {"cmbSikaku", "cmbNewToukyu"}) {
        auto *grades = find<QComboBox>(dlg, name);
        QCOMPARE(grades->count(), 3);
        QCOMPARE(grades->itemText(2), QStringLiteral("4 : 中堅職１級"));
    }
}

void Tst_raise_input::linkedItemIsRaisedByTheMatrix() {
    TestProgram p;
    openSample();
    const int sco = codeAt(3);
    linkToExampleBand(sco);
    TestedRaiseInput dlg;
    open(dlg, sco);
    // Zone 2 and 3.00 % follow from 300,000 in 280,000-320,000 and UP2 = 3. The new side matches
    // because the band and evaluation after the raise equal the current ones.
    QCOMPARE(text(dlg, "txtZone"), QStringLiteral("2"));
    QCOMPARE(text(dlg, "txtUPRitsu"), QStringLiteral("3.00%"));
    QCOMPARE(text(dlg, "txtNewZone"), QStringLiteral("2"));
    QCOMPARE(text(dlg, "txtNewUPRitsu"), QStringLiteral("3.00%"));
    QCOMPARE(text(dlg, "txtBKihon2"), QStringLiteral("300,000"));
    QCOMPARE(text(dlg, "txtAKihon2"), QStringLiteral("309,000"));
    QCOMPARE(text(dlg, "txtUKihon2"), QStringLiteral("9,000"));
    // The raise computed from the matrix cannot be typed over. Base pay 2 before the raise stays
    // editable, and leavingBasePayBeforeRaisesAgain types into it.
    QVERIFY(find<QLineEdit>(dlg, "txtUKihon2")->isReadOnly());
    QVERIFY(!find<QLineEdit>(dlg, "txtBKihon2")->isReadOnly());
    QVERIFY(!find<QLineEdit>(dlg, "txtUKihon3")->isReadOnly());
    QCOMPARE(G().gMkigyou2.Frstkyum, 2);
    // The raise is in the sums.
    QCOMPARE(num(dlg, "txtUKihonSum"), num(dlg, "txtAKihonSum") - num(dlg, "txtBKihonSum"));
    QCOMPARE(num(dlg, "txtATotal"), num(dlg, "txtAKihonSum") + num(dlg, "txtASumTeate"));
    QCOMPARE(G().gDataChanged, 0);
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_raise_input::noMatrixRaiseWithoutLink() {
    TestProgram p;
    openSample();
    const int sco = codeAt(3);
    linkToExampleBand(sco);
    // With MLINK 0 the zone boxes stay empty and the stored NKKYU2 is shown as it is. The raise is
    // 301,234 - 300,000 = 1,234.
    setEmployee(sco, QStringLiteral("MLINK = 0"), QStringLiteral("NKKYU2 = 301234"));
    TestedRaiseInput dlg;
    open(dlg, sco);
    for (const char *box : {"txtZone", "txtUPRitsu", "txtNewZone", "txtNewUPRitsu"})
        QVERIFY2(text(dlg, box).isEmpty(), box);
    // The stored amount after the raise stays; every raise but the wage table's is open.
    QCOMPARE(text(dlg, "txtAKihon2"), QStringLiteral("301,234"));
    QCOMPARE(text(dlg, "txtUKihon2"), QStringLiteral("1,234"));
    QVERIFY(!find<QLineEdit>(dlg, "txtUKihon2")->isReadOnly());
    QVERIFY(!find<QLineEdit>(dlg, "txtUKihon3")->isReadOnly());
    QCOMPARE(G().gMkigyou2.Frstkyum, 0);
}

void Tst_raise_input::wageTableItem_data() {
    QTest::addColumn<int>("jiseki");
    QTest::newRow("base pay 1") << 1;
    QTest::newRow("base pay 3") << 3;
    QTest::newRow("none") << 0;
}

void Tst_raise_input::wageTableItem() {
    QFETCH(int, jiseki);
    TestProgram p;
    openSample();
    const int sco = codeAt(4);
    // The stored amounts after the raise (151,000 and 21,000) differ from the wage table's NKIN.
    // That lets the test tell which source filled each item.
    setEmployee(sco, QStringLiteral("MLINK = 0, JISEKI = %1").arg(jiseki),
                QStringLiteral("KKYU1 = 150000, NKKYU1 = 151000, KKYU3 = 20000, NKKYU3 = 21000"));
    const qint64 nkin =
        SqlValue(DM().ACN2, QStringLiteral("SELECT NKIN FROM VSYAIN") + where(sco)).toLongLong();
    QVERIFY(nkin > 0);
    TestedRaiseInput dlg;
    open(dlg, sco);
    QCOMPARE(G().gMkigyou2.Frstkyu, jiseki);
    // Only indexes 1 and 3 are read. Index 0 and index 2 pad the arrays so they can be indexed by
    // item number; base pay 2 is not checked.
    const qint64 before[] = {0, 150000, 0, 20000};
    const qint64 stored[] = {0, 151000, 0, 21000};
    for (int i : {1, 3}) {
        const QString b = QStringLiteral("txtBKihon%1").arg(i);
        const QString u = QStringLiteral("txtUKihon%1").arg(i);
        // Example with jiseki 3: item 3 shows NKIN after the raise, a raise of NKIN - 20,000, and
        // both of its boxes are read-only. Item 1 shows 151,000 and a raise of 1,000, and stays
        // editable. With jiseki 0 both items show their stored values.
        const qint64 after = i == jiseki ? nkin : stored[i];
        QCOMPARE(num(dlg, QStringLiteral("txtAKihon%1").arg(i)), after);
        QCOMPARE(num(dlg, u), after - before[i]);
        QCOMPARE(find<QLineEdit>(dlg, b)->isReadOnly(), i == jiseki);
        QCOMPARE(find<QLineEdit>(dlg, u)->isReadOnly(), i == jiseki);
        // The raise box's Base colour must equal this exact colour for the wage-table item only;
        // every other item must differ from it.
        QCOMPARE(find<QLineEdit>(dlg, u)->palette().color(QPalette::Base) == QColor(0xa6caf0),
                 i == jiseki);
    }
}

void Tst_raise_input::newBandOrEvaluationRecomputesAtOnce_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("steps"); // items down the list
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<qint64>("after");
    // Evaluation 3 of matrix 1 gives 2 % in zone 2 of the sample.
    QTest::newRow("evaluation 3") << "cmbNewYHyouka" << 2 << "2"
                                  << "2.00%" << qint64(306000);
    // Band 2 ends at 86,400: the pay lies in no zone and is not raised.
    QTest::newRow("band 2") << "cmbNewBAND" << 1 << "0"
                            << "0.00%" << qint64(300000);
}

void Tst_raise_input::newBandOrEvaluationRecomputesAtOnce() {
    QFETCH(QString, combo);
    QFETCH(int, steps);
    QFETCH(QString, zone);
    QFETCH(QString, rate);
    QFETCH(qint64, after);
    TestProgram p;
    openSample();
    const int sco = codeAt(3);
    linkToExampleBand(sco);
    TestedRaiseInput dlg;
    open(dlg, sco);
    auto *box = find<QComboBox>(dlg, combo);
    box->setFocus();
    // Key presses move through the items as a user would. The results are read without leaving the
    // box, which is what "at once" in the name refers to.
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(text(dlg, "txtNewZone"), zone);
    QCOMPARE(text(dlg, "txtNewUPRitsu"), rate);
    QCOMPARE(num(dlg, "txtAKihon2"), after);
    QCOMPARE(num(dlg, "txtUKihon2"), after - 300000);
    QCOMPARE(num(dlg, "txtUTotal"), num(dlg, "txtATotal") - num(dlg, "txtBTotal"));
    // The current side stays.
    QCOMPARE(text(dlg, "txtZone"), QStringLiteral("2"));
    // A combo change alone marks the form as changed.
    QCOMPARE(G().gDataChanged, 1);
}

void Tst_raise_input::leavingBasePayBeforeRaisesAgain() {
    TestProgram p;
    openSample();
    const int sco = codeAt(3);
    linkToExampleBand(sco);
    TestedRaiseInput dlg;
    open(dlg, sco);
    showPage(dlg, 1);
    // 318,000 in zone 2: 3 % gives 327,540, which lies in zone 3.
    typeInto(find<QLineEdit>(dlg, "txtBKihon2"), QStringLiteral("318000"));
    // Leaving the field commits it. Since 318,000 x 1.03 = 327,540 is above 320,000, the zone
    // after the raise is 3. The current zone stays 2 because 318,000 is still below 320,000.
    leaveTo(find<QLineEdit>(dlg, "txtBKihon3"));
    QCOMPARE(text(dlg, "txtBKihon2"), QStringLiteral("318,000"));
    QCOMPARE(text(dlg, "txtAKihon2"), QStringLiteral("327,540"));
    QCOMPARE(text(dlg, "txtUKihon2"), QStringLiteral("9,540"));
    QCOMPARE(text(dlg, "txtNewZone"), QStringLiteral("3"));
    QCOMPARE(text(dlg, "txtZone"), QStringLiteral("2"));
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_raise_input::totals() {
    TestProgram p;
    openSample();
    const int sco = codeAt(5);
    setEmployee(sco, QStringLiteral("MLINK = 0, JISEKI = 0"));
    TestedRaiseInput dlg;
    open(dlg, sco);
    showPage(dlg, 1);
    // The arrays are indexed from 1. A negative base pay 3 and a 99,999,999 allowance push the
    // sums past eight digits: sb = 100,032,999, sa = 100,034,506, and txtUTotal = 5,500 + 1,507 =
    // 7,007.
    const qint64 b[] = {0, 200000, 30000, -5000}, u[] = {0, 4000, 0, 1500};
    const qint64 tb[] = {0, 10000, 20000, 0, 3000, 99999999};
    const qint64 ta[] = {0, 12000, 20000, 7, 2500, 99999999};
    // With MLINK 0 and JISEKI 0, no item is fed by the matrix or the wage table, so all three
    // raise boxes accept typing.
    for (int i = 1; i <= 3; ++i) {
        typeInto(find<QLineEdit>(dlg, QStringLiteral("txtBKihon%1").arg(i)), QString::number(b[i]));
        typeInto(find<QLineEdit>(dlg, QStringLiteral("txtUKihon%1").arg(i)), QString::number(u[i]));
    }
    for (int i = 1; i <= 5; ++i) {
        typeInto(find<QLineEdit>(dlg, QStringLiteral("txtBTeate%1").arg(i)),
                 QString::number(tb[i]));
        typeInto(find<QLineEdit>(dlg, QStringLiteral("txtATeate%1").arg(i)),
                 QString::number(ta[i]));
    }
    // Leaving the last field typed (txtATeate5) commits it, so all the sums below are up to date.
    leaveTo(find<QLineEdit>(dlg, "txtBKihon1"));
    QVERIFY(shown(p.messages).isEmpty());
    qint64 kb = 0, ku = 0, sb = 0, sa = 0;
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(num(dlg, QStringLiteral("txtAKihon%1").arg(i)), b[i] + u[i]);
        kb += b[i];
        ku += u[i];
    }
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(num(dlg, QStringLiteral("txtUTeate%1").arg(i)), ta[i] - tb[i]);
        sb += tb[i];
        sa += ta[i];
    }
    QCOMPARE(num(dlg, "txtBKihonSum"), kb);
    QCOMPARE(num(dlg, "txtUKihonSum"), ku);
    QCOMPARE(num(dlg, "txtAKihonSum"), kb + ku);
    QCOMPARE(num(dlg, "txtBSumTeate"), sb);
    QCOMPARE(num(dlg, "txtASumTeate"), sa);
    QCOMPARE(num(dlg, "txtUSumTeate"), sa - sb);
    QCOMPARE(num(dlg, "txtBTotal"), kb + sb);
    QCOMPARE(num(dlg, "txtATotal"), kb + ku + sa);
    QCOMPARE(num(dlg, "txtUTotal"), ku + sa - sb);
    // A negative amount keeps its sign in front of the grouped digits.
    QCOMPARE(text(dlg, "txtBKihon3"), QStringLiteral("-5,000"));
}

// An employee whose amounts after the raise were never entered (0, as the register and the
// import store them) shows the current amounts after the raise; a raise round that only sets
// the band and evaluation after the raise keeps them, in this year and the next.
void Tst_raise_input::amountsAfterTheRaiseStartAtTheCurrentOnes() {
    TestProgram p;
    openSample();
    const int sco = codeAt(5);
    setEmployee(sco, QStringLiteral("MLINK = 0, JISEKI = 0"),
                QStringLiteral("KKYU1 = 210000, KKYU2 = 35000, KKYU3 = 5000, TEATE1 = 10000, "
                               "TEATE2 = 0, TEATE3 = 0, TEATE4 = 0, TEATE5 = 4000, NKKYU1 = 0, "
                               "NKKYU2 = 0, NKKYU3 = 0, NTEATE1 = 0, NTEATE2 = 0, NTEATE3 = 0, "
                               "NTEATE4 = 0, NTEATE5 = 0"));
    TestedRaiseInput dlg;
    open(dlg, sco);
    // NKKYU1 = 0 makes the screen show the current 210,000 after the raise and a raise of 0.
    QCOMPARE(num(dlg, "txtAKihon1"), qint64(210000));
    QCOMPARE(num(dlg, "txtUKihon1"), qint64(0));
    QCOMPARE(num(dlg, "txtAKihon3"), qint64(5000));
    QCOMPARE(num(dlg, "txtATeate1"), qint64(10000));
    QCOMPARE(num(dlg, "txtATeate5"), qint64(4000));
    QCOMPARE(num(dlg, "txtATotal"), num(dlg, "txtBTotal"));
    auto *newBand = find<QComboBox>(dlg, "cmbNewBAND");
    newBand->setFocus();
    // One Down press changes only the band after the raise. The save then writes the amounts
    // shown, and NSYOTEI = 210,000 + 35,000 + 5,000 + 10,000 + 4,000 = 264,000.
    QTest::keyClick(newBand, Qt::Key_Down);
    leaveTo(find<QComboBox>(dlg, "cmbNewYHyouka"));
    click(dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(SqlRows(DM().ACN2, "SELECT NKKYU1, NKKYU2, NKKYU3, NTEATE1, NTEATE5, NSYOTEI FROM "
                                "MSYAIN2" +
                                    where(sco)),
             QStringList{"210000|35000|5000|10000|4000|264000"});

    // Marks the key for KCO 1, NENDO 2018 as set. RollOverCompanyYear must report Done, after
    // which the NENDO 2019 row carries the amounts from after the raise as its KKYU, TEATE and
    // SYOTEI values.
    ProjectKey key;
    key.kco = 1;
    key.nendo = 2018;
    key.isSet = true;
    QCOMPARE(RollOverCompanyYear(key, 20181215), RolloverOutcome::Done);
    QCOMPARE(SqlRows(DM().ACN2, QStringLiteral("SELECT KKYU1, KKYU2, KKYU3, TEATE1, TEATE5, SYOTEI "
                                               "FROM MSYAIN2 WHERE SCO = %1 AND KCO = 1 AND "
                                               "NENDO = 2019")
                                    .arg(sco)),
             QStringList{"210000|35000|5000|10000|4000|264000"});
}

void Tst_raise_input::saveWritesBothTables() {
    TestProgram p;
    openSample();
    const int sco = codeAt(3);
    linkToExampleBand(sco);
    TestedRaiseInput dlg;
    open(dlg, sco);
    // The snapshot is taken after opening, so only the save's writes can differ from it.
    const QStringList before = employeeRows();
    // A new evaluation after the raise, a raise of base pay 3, an allowance after the raise,
    // a promotion to grade 4 and the overall evaluation 2.
    auto *newEval = find<QComboBox>(dlg, "cmbNewYHyouka");
    newEval->setFocus();
    QTest::keyClick(newEval, Qt::Key_Down); // evaluation 2: 3 % in zone 2 as well
    // Ticking chkUP enables cmbNewToukyu, which promotionOffFollowsTheGradeNow shows disabled once
    // the box is off, and makes promoted() true.
    click(dlg, "chkUP");
    QVERIFY(dlg.promoted());
    typeInto(find<QComboBox>(dlg, "cmbNewToukyu"), QStringLiteral("4"));
    typeInto(find<QComboBox>(dlg, "cmbHyouka"), QStringLiteral("2"));
    // Leaving to cmbNewBAND commits the typed grade and evaluation before the page is switched.
    leaveTo(find<QComboBox>(dlg, "cmbNewBAND"));
    showPage(dlg, 1);
    typeInto(find<QLineEdit>(dlg, "txtUKihon3"), QStringLiteral("1234"));
    typeInto(find<QLineEdit>(dlg, "txtATeate2"), QStringLiteral("25000"));
    leaveTo(find<QLineEdit>(dlg, "txtBTeate1"));
    QCOMPARE(G().gDataChanged, 1);
    // These amounts are read before saving and then compared with what was written.
    const qint64 aTotal = num(dlg, "txtATotal");
    const qint64 a1 = num(dlg, "txtAKihon1"), a3 = num(dlg, "txtAKihon3");
    click(dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(p.messages.notices, QStringList{"登録しました。"});

    const auto v1 = [sco](const char *c) { return employeeValue("MSYAIN1", c, sco); };
    const auto v2 = [sco](const char *c) { return employeeValue("MSYAIN2", c, sco); };
    QCOMPARE(v1("BANDID"), QStringLiteral("1"));
    QCOMPARE(v1("YHYOUKA"), QStringLiteral("1"));
    QCOMPARE(v1("NEWBANDID"), QStringLiteral("1"));
    QCOMPARE(v1("NEWYHYOUKA"), QStringLiteral("2"));
    QCOMPARE(v2("NKKYU1").toLongLong(), a1);
    // Evaluation 2 still gives 3 % in zone 2, so base pay 2 is saved as 300,000 x 1.03 = 309,000.
    QCOMPARE(v2("NKKYU2").toLongLong(), 309000);
    QCOMPARE(v2("NKKYU3").toLongLong(), a3);
    QCOMPARE(v2("NTEATE2").toLongLong(), 25000);
    QCOMPARE(v2("NSYOTEI").toLongLong(), aTotal);
    // The income after the raise: twelve months of the pay after it and both bonuses.
    QCOMPARE(v2("NNENSYU").toDouble(),
             12.0 * aTotal + v1("SYOUYO").toDouble() + v2("SYOUYO2").toDouble());
    QVERIFY(v1("SYOUYO").toDouble() + v2("SYOUYO2").toDouble() > 0);
    QCOMPARE(v2("NTOUKYU"), QStringLiteral("4"));
    QCOMPARE(v2("FSKCHK"), QStringLiteral("1"));
    QCOMPARE(v2("HCO"), QStringLiteral("2"));
    // UPK is the sum of after minus before over the three base pays; base pay 2 contributes
    // 309,000 - 300,000 = 9,000. The allowance typed into txtATeate2 is not part of it.
    QCOMPARE(v2("UPK").toLongLong(), v2("NKKYU1").toLongLong() + 309000 + a3 -
                                         v2("KKYU1").toLongLong() - 300000 -
                                         v2("KKYU3").toLongLong());
    QCOMPARE(v2("SYOTEI").toLongLong(), num(dlg, "txtBTotal"));
    // Nothing else changed: the other employees, and this one's other columns.
    const QStringList after = employeeRows();
    QCOMPARE(after.size(), before.size());
    int changedRows = 0;
    for (int i = 0; i < after.size(); ++i)
        changedRows += after[i] != before[i];
    // Exactly two rows differ, one in MSYAIN1 and one in MSYAIN2, both this employee's. The MLINK
    // and SNA checks confirm the save kept the columns the form does not edit.
    QCOMPARE(changedRows, 2);
    QCOMPARE(v1("MLINK"), QStringLiteral("2"));
    QCOMPARE(v1("SNA"), text(dlg, "txtWorkerName"));
    // The employee is shown again as stored; the list shows the new grade.
    QCOMPARE(G().gDataChanged, 0);
    QCOMPARE(dlg.currentCode(), sco);
    // currentRow counts from 1 while model rows count from 0, hence the - 1. Column 8 holds the
    // grade after the raise.
    QCOMPARE(find<QTableView>(dlg, "StringGrid1")->model()->index(dlg.currentRow() - 1, 8).data(),
             QVariant(QStringLiteral("4")));
}

// The raise saved here is the one the next year starts from: the amount under the role
// evaluation after the raise and the zone shown, not a raise computed again from the role
// evaluation held now.
void Tst_raise_input::savedRaiseReachesTheNextYear() {
    TestProgram p;
    openSample();
    const int sco = codeAt(3);
    linkToExampleBand(sco);
    // MZONE 2 with 318,000 sets up a raise that crosses into zone 3. The save writes NEWMZONE 3,
    // and the rollover turns it into MZONE 3 alongside BANDID 1 and YHYOUKA 3, giving 1|3|3.
    setEmployee(sco, QStringLiteral("MZONE = 2"), QStringLiteral("KKYU2 = 318000"));
    TestedRaiseInput dlg;
    open(dlg, sco);
    // Role evaluation 3 after the raise: 2 % in zone 2 gives 324,360, in zone 3 (evaluation 1
    // held now would give 3 %, 327,540).
    auto *newEval = find<QComboBox>(dlg, "cmbNewYHyouka");
    newEval->setFocus();
    // Two Down presses take evaluation 1 to evaluation 3; 318,000 x 1.02 = 324,360, which is above
    // 320,000.
    QTest::keyClick(newEval, Qt::Key_Down);
    QTest::keyClick(newEval, Qt::Key_Down);
    leaveTo(find<QComboBox>(dlg, "cmbNewBAND"));
    QCOMPARE(text(dlg, "txtAKihon2"), QStringLiteral("324,360"));
    QCOMPARE(text(dlg, "txtNewZone"), QStringLiteral("3"));
    click(dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(employeeValue("MSYAIN1", "NEWMZONE", sco), QStringLiteral("3"));

    ProjectKey key;
    key.kco = 1;
    key.nendo = 2018;
    key.isSet = true;
    QCOMPARE(RollOverCompanyYear(key, 20181215), RolloverOutcome::Done);
    const QString next = QStringLiteral(" WHERE SCO = %1 AND KCO = 1 AND NENDO = 2019").arg(sco);
    QCOMPARE(SqlValue(DM().ACN2, "SELECT KKYU2 FROM MSYAIN2" + next), QStringLiteral("324360"));
    QCOMPARE(SqlRows(DM().ACN2, "SELECT BANDID, YHYOUKA, MZONE FROM MSYAIN1" + next),
             QStringList{"1|3|3"});
}

void Tst_raise_input::failedSaveLeavesBothTables_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("MSYAIN1 refused") << "MSYAIN1";
    QTest::newRow("MSYAIN2 refused") << "MSYAIN2";
}

void Tst_raise_input::failedSaveLeavesBothTables() {
    QFETCH(QString, table);
    TestProgram p;
    openSample();
    const int sco = codeAt(3);
    linkToExampleBand(sco);
    // UPDATEs on the named table are refused. Running once for each table checks that a failure on
    // either side leaves both tables as they were.
    RefuseWrites(DM().ACN2, "refuse", "UPDATE", table);
    TestedRaiseInput dlg;
    open(dlg, sco);
    const QStringList before = employeeRows();
    auto *newBand = find<QComboBox>(dlg, "cmbNewBAND");
    newBand->setFocus();
    QTest::keyClick(newBand, Qt::Key_Down);
    showPage(dlg, 1);
    typeInto(find<QLineEdit>(dlg, "txtUKihon3"), QStringLiteral("4321"));
    leaveTo(find<QLineEdit>(dlg, "txtBTeate1"));
    click(dlg, "btnAdd");

    QCOMPARE(shown(p.messages), QStringList{kMsgSqlUnknown});
    QCOMPARE(employeeRows(), before);
    // The input stays on the form, to be saved again.
    QCOMPARE(text(dlg, "txtUKihon3"), QStringLiteral("4,321"));
    // The band chosen before the save (code 2) is still selected, and gDataChanged stays 1 so a
    // later save or move still sees the change.
    QCOMPARE(CodePart(newBand->currentText()), QStringLiteral("2"));
    QCOMPARE(G().gDataChanged, 1);
}

void Tst_raise_input::saveRefusals_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::newRow("no code") << "cancelled"
                             << "社員コードが入力されていません。";
    QTest::newRow("no new grade") << "no grade"
                                  << "New等級が、入力されていません。";
}

void Tst_raise_input::saveRefusals() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    const int sco = codeAt(2);
    // TOUKYU and NTOUKYU are 0, so no grade after the raise is shown. In the "cancelled" row,
    // btnCancel first empties the whole form, so the missing code is reported instead of the
    // missing grade.
    setEmployee(sco, QStringLiteral("JISEKI = 1"), QStringLiteral("TOUKYU = 0, NTOUKYU = 0"));
    TestedRaiseInput dlg;
    open(dlg, sco);
    const QStringList before = employeeRows();
    showPage(dlg, 1);
    if (situation == "cancelled") click(dlg, "btnCancel");
    QVERIFY(find<QComboBox>(dlg, "cmbNewToukyu")->currentText().isEmpty());
    click(dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList{message});
    // A refused save returns to page 0 even though page 1 was shown.
    QCOMPARE(find<QTabWidget>(dlg, "PageControl1")->currentIndex(), 0);
    QCOMPARE(employeeRows(), before);
}

void Tst_raise_input::fieldRefusals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const auto row = [](const char *name, const char *field, const QString &typed,
                        const QString &message) {
        // Turns the field name into a QString, so each row below reads as name, field, typed text
        // and message.
        QTest::newRow(name) << QString::fromLatin1(field) << typed << message;
    };
    row("code not a number", "cmbWorkerCode", "abc", kMsgNotNumber);
    row("code 0", "cmbWorkerCode", "0", kMsgZeroCode);
    row("code not listed", "cmbWorkerCode", "99999", kMsgNoEmployee);
    row("grade not a number", "cmbSikaku", "x", kMsgNotNumber);
    // Grades run from 1 to 9: 0 and 10 are out of range, while 1.5 and "x" are refused as not
    // numbers.
    row("grade 0", "cmbSikaku", "0", kMsgGradeRange);
    row("grade 10", "cmbSikaku", "10", kMsgGradeRange);
    row("grade 1.5", "cmbSikaku", "1.5", kMsgNotNumber);
    row("new grade 10", "cmbNewToukyu", "10", kMsgNewGradeRange);
    row("new grade -1", "cmbNewToukyu", "-1", kMsgNewGradeRange);
    row("new grade not a number", "cmbNewToukyu", "上級", kMsgNotNumber);
    row("evaluation not a number", "cmbHyouka", "S", kMsgNotNumber);
    row("evaluation not registered", "cmbHyouka", "99", kMsgNotInMaster);
    // A raise may be at most eight digits; 123,456,789 is out of range.
    row("raise of nine digits", "txtUKihon3", "123456789", QStringLiteral("入力範囲外です。"));
    row("allowance not a number", "txtATeate1", "abc", kMsgNotNumber);
    row("base pay not a number", "txtBKihon2", "1x", kMsgNotNumber);
    // An emptied allowance box is refused as not a number rather than being read as 0.
    row("allowance emptied", "txtBTeate2", "", kMsgNotNumber);
}

void Tst_raise_input::fieldRefusals() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    const int sco = codeAt(2);
    TestedRaiseInput dlg;
    open(dlg, sco);
    const QStringList before = employeeRows();
    // The new-grade box accepts typing only once chkUP is ticked.
    if (field == "cmbNewToukyu") click(dlg, "chkUP");
    const bool onRaisePage = field.startsWith(QLatin1String("txt"));
    showPage(dlg, onRaisePage ? 1 : 0);
    auto *box = find<QWidget>(dlg, field);
    typeInto(box, typed);
    // Leaving the field starts its check. The target is on the same page as the field: txtBTeate5
    // for the amounts and cmbNewBAND for the combos.
    leaveTo(onRaisePage ? static_cast<QWidget *>(find<QLineEdit>(dlg, "txtBTeate5"))
                        : find<QComboBox>(dlg, "cmbNewBAND"));
    QCOMPARE(shown(p.messages), QStringList{message});
    // Focus stays on the refused field, so the user can correct it at once.
    QVERIFY(box->hasFocus());
    if (field == "cmbWorkerCode") {
        QCOMPARE(dlg.currentCode(), sco);
        QCOMPARE(find<QTabWidget>(dlg, "PageControl1")->currentIndex(), 0);
    }
    // Saving refuses the value again and writes nothing.
    p.messages.clear();
    // The code-box rows skip the save and check instead that the shown employee stays. For the
    // other fields, btnAddClick is called directly and must refuse the same value with the same
    // message.
    if (field != "cmbWorkerCode") {
        dlg.btnAddClick();
        QCOMPARE(shown(p.messages), QStringList{message});
    }
    QCOMPARE(employeeRows(), before);
}

void Tst_raise_input::acceptedGradesAndEvaluation() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg, codeAt(2));
    auto *grade = find<QComboBox>(dlg, "cmbSikaku");
    // A whole item text is accepted and shown as its code "3". An evaluation typed as its code "2"
    // is shown as the full item.
    typeInto(grade, QStringLiteral("3 : 一般職３級"));
    auto *evaluation = find<QComboBox>(dlg, "cmbHyouka");
    typeInto(evaluation, QStringLiteral("2"));
    leaveTo(find<QComboBox>(dlg, "cmbNewBAND"));
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(grade->currentText(), QStringLiteral("3"));
    QCOMPARE(evaluation->currentText(), QStringLiteral("2 : A"));
    // Without a promotion the grade after the raise follows.
    QCOMPARE(find<QComboBox>(dlg, "cmbNewToukyu")->currentText(), QStringLiteral("3"));
    QCOMPARE(G().gDataChanged, 1);
}

void Tst_raise_input::gradeMovesTheWageItem_data() {
    QTest::addColumn<int>("jiseki");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("newStep");
    QTest::addColumn<int>("tableStep"); // the step whose amount is expected; 0: unchanged
    // Each row gives jiseki, the current step (GOUHOU), the new step (NGOUHOU) and the step whose
    // KIN5 amount is expected. With NGOUHOU 0 the current step 10 is used. A step the table lacks
    // (999), or no wage-table item (jiseki 0), leaves the amount unchanged.
    QTest::newRow("new step") << 1 << 10 << 20 << 20;
    QTest::newRow("step now without a new step") << 2 << 10 << 0 << 10;
    QTest::newRow("step the table lacks") << 1 << 10 << 999 << 0;
    QTest::newRow("no wage-table item") << 0 << 10 << 20 << 0;
}

void Tst_raise_input::gradeMovesTheWageItem() {
    QFETCH(int, jiseki);
    QFETCH(int, step);
    QFETCH(int, newStep);
    QFETCH(int, tableStep);
    TestProgram p;
    openSample();
    const int sco = codeAt(6);
    setEmployee(sco, QStringLiteral("MLINK = 0, JISEKI = %1").arg(jiseki),
                QStringLiteral("TOUKYU = 2, NTOUKYU = 2, FSKCHK = 0, GOUHOU = %1, NGOUHOU = %2, "
                               "KKYU1 = 130000, KKYU2 = 60000, NKKYU1 = 131111, NKKYU2 = 61111")
                    .arg(step)
                    .arg(newStep));
    TestedRaiseInput dlg;
    open(dlg, sco);
    // With jiseki 0 there is no wage-table item, so base pay 1 is watched to show that nothing
    // moves.
    const int item = jiseki == 0 ? 1 : jiseki;
    const QString after = QStringLiteral("txtAKihon%1").arg(item);
    const qint64 shownBefore = num(dlg, after);
    click(dlg, "chkUP");
    typeInto(find<QComboBox>(dlg, "cmbNewToukyu"), QStringLiteral("5"));
    leaveTo(find<QComboBox>(dlg, "cmbNewBAND"));
    QCOMPARE(shown(p.messages), QStringList());
    if (tableStep == 0) {
        QCOMPARE(num(dlg, after), shownBefore);
        return;
    }
    // Grade 5 was typed, and the wage is read from KIN5. promotionOffFollowsTheGradeNow likewise
    // reads KIN2 for grade 2.
    const qint64 wage =
        SqlValue(DM().ACN2,
                 QStringLiteral("SELECT KIN5 FROM DCHINGIN2 WHERE GOUHOU = %1 AND").arg(tableStep) +
                     kProjectKey)
            .toLongLong();
    QVERIFY(wage > 0);
    QCOMPARE(num(dlg, after), wage);
    QCOMPARE(num(dlg, QStringLiteral("txtUKihon%1").arg(item)),
             wage - num(dlg, QStringLiteral("txtBKihon%1").arg(item)));
    QCOMPARE(num(dlg, "txtAKihonSum"), num(dlg, "txtBKihonSum") + num(dlg, "txtUKihonSum"));
    QCOMPARE(G().gDataChanged, 1);
}

void Tst_raise_input::promotionOffFollowsTheGradeNow() {
    TestProgram p;
    openSample();
    const int sco = codeAt(6);
    // NTOUKYU 6 with FSKCHK 1 opens the screen with the promotion ticked. Unticking it sets the
    // new grade back to the current grade 2, and base pay 1 after the raise becomes KIN2 at step
    // NGOUHOU 12.
    setEmployee(sco, QStringLiteral("MLINK = 0, JISEKI = 1"),
                QStringLiteral("TOUKYU = 2, NTOUKYU = 6, FSKCHK = 1, NGOUHOU = 12"));
    TestedRaiseInput dlg;
    open(dlg, sco);
    auto *newGrade = find<QComboBox>(dlg, "cmbNewToukyu");
    QVERIFY(dlg.promoted());
    QVERIFY(find<QCheckBox>(dlg, "chkUP")->isChecked());
    QVERIFY(newGrade->isEnabled());
    QVERIFY(newGrade->currentText().startsWith(QLatin1String("6 : ")));
    click(dlg, "chkUP");
    QVERIFY(!dlg.promoted());
    QVERIFY(!newGrade->isEnabled());
    QCOMPARE(newGrade->currentText(), find<QComboBox>(dlg, "cmbSikaku")->currentText());
    const qint64 wage =
        SqlValue(DM().ACN2,
                 QStringLiteral("SELECT KIN2 FROM DCHINGIN2 WHERE GOUHOU = 12 AND") + kProjectKey)
            .toLongLong();
    QCOMPARE(num(dlg, "txtAKihon1"), wage);
}

void Tst_raise_input::gradeFilter() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg);
    const int all = dlg.listedCount();
    // Grade 3's employees are taken from MSYAIN2.TOUKYU in code order. The filtered list must
    // match them row by row in column 1, with "3" in column 7.
    const QStringList grade3 =
        SqlColumn(DM().ACN2, QStringLiteral("SELECT SCO FROM MSYAIN2 WHERE TOUKYU = 3 AND") +
                                 kProjectKey + QStringLiteral(" ORDER BY SCO"));
    QVERIFY(!grade3.isEmpty() && grade3.size() < all);
    click(dlg, "optTokyu3");
    QCOMPARE(dlg.gradeFilter(), 3);
    QCOMPARE(dlg.listedCount(), grade3.size());
    const QAbstractItemModel *list = find<QTableView>(dlg, "StringGrid1")->model();
    for (int r = 0; r < list->rowCount(); ++r) {
        QCOMPARE(list->index(r, 7).data().toString(), QStringLiteral("3"));
        QCOMPARE(list->index(r, 1).data().toString(), grade3[r]);
    }
    QCOMPARE(QString::number(dlg.currentCode()), grade3.first());
    QCOMPARE(text(dlg, "txtLastNo"), QString::number(grade3.size()));
    // The code box still offers every employee.
    QCOMPARE(find<QComboBox>(dlg, "cmbWorkerCode")->count(), all);
    // A grade without employees lists none.
    exec(DM().ACN2,
         QStringLiteral("UPDATE MSYAIN2 SET TOUKYU = 1 WHERE TOUKYU = 8 AND") + kProjectKey);
    click(dlg, "optTokyu8");
    QCOMPARE(dlg.listedCount(), 0);
    QCOMPARE(dlg.currentCode(), 0);
    QVERIFY(text(dlg, "txtLastNo").isEmpty());
    QVERIFY(text(dlg, "txtCureentNo").isEmpty());
    // btnNext is clicked on the empty list; optTokyuAll afterwards still starts again at
    // codeAt(1).
    click(dlg, "btnNext");
    click(dlg, "optTokyuAll");
    QCOMPARE(dlg.listedCount(), all);
    QCOMPARE(dlg.currentCode(), codeAt(1));
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_raise_input::gradeFilterAsksAboutChanges() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg);
    const int all = dlg.listedCount();
    showPage(dlg, 1);
    // Typing "1" into an allowance after the raise and leaving the box counts as an unsaved
    // change.
    typeInto(find<QLineEdit>(dlg, "txtATeate1"), QStringLiteral("1"));
    leaveTo(find<QLineEdit>(dlg, "txtATeate2"));
    p.messages.answer(true); // stay
    click(dlg, "optTokyu3");
    QCOMPARE(p.messages.lastText(), kAskChanged + QStringLiteral("元のデータ　へ。"));
    QCOMPARE(p.messages.entries.last().caption, QStringLiteral("確認"));
    // Staying undoes the radio click: the filter stays at all grades, and the form returns to page
    // 0 with focus in cmbNewBAND.
    QCOMPARE(dlg.gradeFilter(), 0);
    QVERIFY(find<QRadioButton>(dlg, "optTokyuAll")->isChecked());
    QCOMPARE(dlg.listedCount(), all);
    QCOMPARE(find<QTabWidget>(dlg, "PageControl1")->currentIndex(), 0);
    QVERIFY(find<QComboBox>(dlg, "cmbNewBAND")->hasFocus());
    QCOMPARE(G().gDataChanged, 1);
    click(dlg, "optTokyu3"); // No: the filter applies and the change is dropped
    QCOMPARE(dlg.gradeFilter(), 3);
    QVERIFY(dlg.listedCount() < all);
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_raise_input::navigation() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg);
    const int count = dlg.listedCount();
    // btnBack on row 1 and btnNext on the last row leave the current employee as it is.
    click(dlg, "btnBack"); // on the first: nothing
    QCOMPARE(dlg.currentCode(), codeAt(1));
    click(dlg, "btnNext");
    QCOMPARE(dlg.currentCode(), codeAt(2));
    QCOMPARE(text(dlg, "txtCureentNo"), QStringLiteral("2"));
    QCOMPARE(find<QComboBox>(dlg, "cmbWorkerCode")->currentText(), QString::number(codeAt(2)));
    QVERIFY(find<QComboBox>(dlg, "cmbNewBAND")->hasFocus());
    showPage(dlg, 1);
    click(dlg, "btnBack");
    QCOMPARE(dlg.currentCode(), codeAt(1));
    // The focus follows the page shown: a move made while page 1 is up lands in txtUKihon1, and
    // one made from page 0 lands in cmbNewBAND.
    QVERIFY(find<QLineEdit>(dlg, "txtUKihon1")->hasFocus());
    click(dlg, "btnLast");
    QCOMPARE(dlg.currentCode(), codeAt(count));
    QCOMPARE(dlg.currentRow(), count);
    click(dlg, "btnNext"); // on the last: nothing
    QCOMPARE(dlg.currentCode(), codeAt(count));
    click(dlg, "btnFirst");
    QCOMPARE(dlg.currentCode(), codeAt(1));
    // Without an employee shown, 次 goes to the last and 前 to the first.
    click(dlg, "btnCancel");
    click(dlg, "btnNext");
    QCOMPARE(dlg.currentCode(), codeAt(count));
    click(dlg, "btnCancel");
    click(dlg, "btnBack");
    QCOMPARE(dlg.currentCode(), codeAt(1));
    // A code typed into the code box shows that employee.
    typeInto(find<QComboBox>(dlg, "cmbWorkerCode"), QString::number(codeAt(7)));
    leaveTo(find<QComboBox>(dlg, "cmbNewBAND"));
    QCOMPARE(dlg.currentCode(), codeAt(7));
    // currentRow counts from 1 and matches the codeAt position, since the unsorted list is in code
    // order.
    QCOMPARE(dlg.currentRow(), 7);
    // A click on a tab puts the user in the page's first field.
    auto *tabs = find<QTabWidget>(dlg, "PageControl1");
    // The tab bar is clicked at the tab's centre instead of calling setCurrentIndex, so the
    // screen's handling of tab clicks runs, including placing the focus.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(find<QLineEdit>(dlg, "txtUKihon1")->hasFocus());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    QVERIFY(find<QComboBox>(dlg, "cmbNewBAND")->hasFocus());
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_raise_input::navigationAsksAboutChanges_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("expectedRow"); // from row 2; 0 for the last
    QTest::newRow("first") << "btnFirst"
                           << "最初のデータ　へ。" << 1;
    QTest::newRow("previous") << "btnBack"
                              << "前のデータ　へ。" << 1;
    QTest::newRow("next") << "btnNext"
                          << "次のデータ　へ。" << 3;
    QTest::newRow("last") << "btnLast"
                          << "最後のデータ　へ。" << 0;
}

void Tst_raise_input::navigationAsksAboutChanges() {
    QFETCH(QString, button);
    QFETCH(QString, target);
    QFETCH(int, expectedRow);
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg, codeAt(2));
    showPage(dlg, 1);
    typeInto(find<QLineEdit>(dlg, "txtUKihon3"), QStringLiteral("777"));
    leaveTo(find<QLineEdit>(dlg, "txtBTeate1"));
    p.messages.answer(true); // Yes stays, on the first page in the new band
    click(dlg, button);
    QCOMPARE(p.messages.lastText(), kAskChanged + target);
    QCOMPARE(p.messages.entries.last().caption, QStringLiteral("確認"));
    QCOMPARE(dlg.currentCode(), codeAt(2));
    QCOMPARE(text(dlg, "txtUKihon3"), QStringLiteral("777"));
    QCOMPARE(find<QTabWidget>(dlg, "PageControl1")->currentIndex(), 0);
    QVERIFY(find<QComboBox>(dlg, "cmbNewBAND")->hasFocus());
    click(dlg, button); // No moves on and drops the change
    // expectedRow 0 stands for the last row, which is only known once the list count is read.
    const int row = expectedRow == 0 ? dlg.listedCount() : expectedRow;
    QCOMPARE(dlg.currentRow(), row);
    QCOMPARE(dlg.currentCode(), codeAt(row));
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_raise_input::choosingAnotherEmployeeAsksAboutChanges_data() {
    QTest::addColumn<bool>("fromList");
    QTest::newRow("row clicked in the list") << true;
    QTest::newRow("code typed") << false;
}

// Another employee chosen in the list or by code while a change is not saved: Yes stays with
// the change, No shows the chosen employee.
void Tst_raise_input::choosingAnotherEmployeeAsksAboutChanges() {
    QFETCH(bool, fromList);
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg, codeAt(2));
    showPage(dlg, 1);
    typeInto(find<QLineEdit>(dlg, "txtUKihon3"), QStringLiteral("777"));
    leaveTo(find<QLineEdit>(dlg, "txtBTeate1"));
    auto *list = find<QTableView>(dlg, "StringGrid1");
    const auto choose = [&] {
        if (fromList) {
            // Model row 3 is the fourth employee, codeAt(4). Column 3 is the name, which lies
            // outside the row-number column that does not choose.
            const QModelIndex cell = list->model()->index(3, 3);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(cell).center());
        } else {
            typeInto(find<QComboBox>(dlg, "cmbWorkerCode"), QString::number(codeAt(4)));
            leaveTo(find<QComboBox>(dlg, "cmbNewBAND"));
        }
    };
    p.messages.answer(true); // Yes stays with the change
    choose();
    QCOMPARE(p.messages.lastText(), kAskChanged + QStringLiteral("選択した社員　へ。"));
    QCOMPARE(dlg.currentCode(), codeAt(2));
    QCOMPARE(dlg.currentRow(), 2);
    // While the user stays, the list's current model row remains 1, the 0-based form of row 2.
    QCOMPARE(list->currentIndex().row(), 1);
    QCOMPARE(text(dlg, "txtUKihon3"), QStringLiteral("777"));
    p.messages.answer(false); // No shows the chosen employee and drops the change
    choose();
    QCOMPARE(dlg.currentCode(), codeAt(4));
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_raise_input::cancelEmptiesTheForm() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg, codeAt(3));
    showPage(dlg, 1);
    typeInto(find<QLineEdit>(dlg, "txtUKihon3"), QStringLiteral("500"));
    click(dlg, "btnCancel");
    QCOMPARE(dlg.currentCode(), 0);
    QCOMPARE(find<QTabWidget>(dlg, "PageControl1")->currentIndex(), 0);
    QVERIFY(find<QComboBox>(dlg, "cmbWorkerCode")->currentText().isEmpty());
    QVERIFY(find<QComboBox>(dlg, "cmbWorkerCode")->hasFocus());
    QVERIFY(text(dlg, "txtWorkerName").isEmpty());
    QVERIFY(find<QComboBox>(dlg, "cmbSikaku")->currentText().isEmpty());
    // After a cancel the number boxes show "0" rather than staying blank.
    QCOMPARE(text(dlg, "txtTairyuu"), QStringLiteral("0"));
    QCOMPARE(text(dlg, "txtZone"), QStringLiteral("0"));
    for (const char *box : {"txtBKihon1", "txtUKihon3", "txtATeate5", "txtATotal"})
        QCOMPARE(text(dlg, box), QStringLiteral("0"));
    QCOMPARE(G().gDataChanged, 0);
    // Row 1 is current; clicking it shows its employee, but not a click on its row number.
    auto *grid = find<QTableView>(dlg, "StringGrid1");
    QCOMPARE(grid->currentIndex().row(), 0);
    const auto clickCell = [grid](int row, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // Column 0 holds row numbers, and a click there does not choose an employee; a click in
    // columns 1 or 3 does.
    clickCell(0, 0);
    QCOMPARE(dlg.currentCode(), 0);
    clickCell(0, 3);
    QCOMPARE(dlg.currentCode(), codeAt(1));
    clickCell(4, 0);
    QCOMPARE(dlg.currentCode(), codeAt(1));
    clickCell(4, 1);
    QCOMPARE(dlg.currentCode(), codeAt(5));
    QCOMPARE(text(dlg, "txtCureentNo"), QStringLiteral("5"));
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_raise_input::closeWithChangesAsks() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg);
    showPage(dlg, 1);
    typeInto(find<QLineEdit>(dlg, "txtBTeate4"), QStringLiteral("100"));
    p.messages.answer(true); // Yes: stay
    click(dlg, "btnClose");
    QVERIFY(dlg.isVisible());
    QCOMPARE(p.messages.lastText(), kAskChanged + QStringLiteral("画面を閉じます。"));
    click(dlg, "btnClose"); // No: close
    QVERIFY(!dlg.isVisible());
}

void Tst_raise_input::evaluationConversionReloadsTheList() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg);
    auto *evaluation = find<QComboBox>(dlg, "cmbHyouka");
    const QString shownText = evaluation->currentText();
    const int items = evaluation->count();
    // While TNX3020 is recorded as open, a new evaluation 6 is inserted. The screen's reload after
    // the dialog returns must append it as the last item and keep the evaluation that was
    // selected.
    dlg.whileOpen = [] {
        exec(DM().ACN2, QStringLiteral("INSERT INTO MHYOUKA (KCO, NENDO, HCO, HKIGOU, SGOUSU) "
                                       "VALUES (1, 2018, 6, 'E', 1)"));
    };
    click(dlg, "btnHyogo");
    QCOMPARE(dlg.opened, QStringList{QStringLiteral("TNX3020")});
    QCOMPARE(evaluation->count(), items + 1);
    QCOMPARE(evaluation->itemText(items), QStringLiteral("6 : E"));
    QCOMPARE(evaluation->currentText(), shownText);
    // The new evaluation is accepted at once.
    typeInto(evaluation, QStringLiteral("6"));
    leaveTo(find<QComboBox>(dlg, "cmbNewBAND"));
    QCOMPARE(evaluation->currentText(), QStringLiteral("6 : E"));
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_raise_input::matrixCheck_data() {
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("stay"); // the answer to the question about unsaved changes
    QTest::addColumn<bool>("opens");
    // A linked employee opens frmMatCheck without a question, and MLINK 0 opens nothing and shows
    // nothing. With an unsaved change the question appears: answering No opens the check, and
    // answering Yes stays without opening it.
    QTest::newRow("linked") << 2 << false << false << true;
    QTest::newRow("not linked") << 0 << false << false << false;
    QTest::newRow("unsaved, go on") << 2 << true << false << true;
    QTest::newRow("unsaved, stay") << 2 << true << true << false;
}

void Tst_raise_input::matrixCheck() {
    QFETCH(int, link);
    QFETCH(bool, changed);
    QFETCH(bool, stay);
    QFETCH(bool, opens);
    TestProgram p;
    openSample();
    const int sco = codeAt(3);
    // NEWBANDID 4 sets a band after the raise other than the sample's value for this check.
    setEmployee(sco, QStringLiteral("MLINK = %1, NEWBANDID = 4").arg(link));
    TestedRaiseInput dlg;
    open(dlg, sco);
    if (changed) {
        showPage(dlg, 1);
        typeInto(find<QLineEdit>(dlg, "txtATeate3"), QStringLiteral("5"));
        leaveTo(find<QLineEdit>(dlg, "txtATeate4"));
        showPage(dlg, 0);
    }
    p.messages.answer(stay);
    click(dlg, "btnMatllix");
    if (changed)
        QCOMPARE(
            shown(p.messages),
            QStringList{QStringLiteral(
                "ﾃﾞｰﾀが変更されていますが更新されていません。\rこのまま処理すると入力前の"
                "状態で処理されます。\r【はい】:戻ります。\r【いいえ】:このまま処理します。")});
    else
        QVERIFY(shown(p.messages).isEmpty());
    QCOMPARE(dlg.opened, opens ? QStringList{QStringLiteral("frmMatCheck")} : QStringList());
}

void Tst_raise_input::bandList() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg);
    click(dlg, "cdBand");
    QCOMPARE(dlg.opened, QStringList{QStringLiteral("frmBandList")});
    // The band table was loaded when the list opened. After all of the project's BANDM rows are
    // deleted, a second click opens nothing, so opened still has one entry, and no message is
    // shown.
    QVERIFY(!G().gBandTbl2.Bands.empty());
    // Without bands nothing opens.
    exec(DM().ACN2, QStringLiteral("DELETE FROM BANDM WHERE") + kProjectKey);
    click(dlg, "cdBand");
    QCOMPARE(dlg.opened.size(), 1);
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_raise_input::fitsTheScreenBudget() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg);
    // Both the shown size and the minimum size hint must fit within 1260 x 640.
    QVERIFY(dlg.width() <= 1260 && dlg.height() <= 640);
    QVERIFY(dlg.minimumSizeHint().width() <= 1260);
    QVERIFY(dlg.minimumSizeHint().height() <= 640);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("昇給管理"));
}

void Tst_raise_input::headingSortsTheListAndTheMovesFollowIt() {
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg, codeAt(4));
    auto *grid = find<QTableView>(dlg, "StringGrid1");
    showPage(dlg, 1);
    typeInto(find<QLineEdit>(dlg, "txtUKihon3"), QStringLiteral("777"));
    leaveTo(find<QLineEdit>(dlg, "txtBTeate1"));

    // 号俸 as numbers; the employee shown and what was typed stay, its position follows.
    constexpr int kStep = 9;
    // Column 9 holds the steps, and the toInt comparisons check a numeric order, where "9" comes
    // before "10". The first step must be strictly smaller than the last, so the check is not
    // passed by equal values alone.
    clickHeading(grid, kStep);
    const QStringList steps = columnShown(grid, kStep);
    for (int r = 1; r < steps.size(); ++r)
        QVERIFY2(steps[r - 1].toInt() <= steps[r].toInt(), qPrintable(steps.join(',')));
    QVERIFY(steps.first().toInt() < steps.last().toInt());
    // After the sort, column 0 is numbered again from 1 to the row count.
    QCOMPARE(columnShown(grid, 0).first(), QStringLiteral("1"));
    QCOMPARE(columnShown(grid, 0).last(), QString::number(steps.size()));
    QCOMPARE(dlg.currentCode(), codeAt(4));
    QCOMPARE(text(dlg, "txtUKihon3"), QStringLiteral("777"));
    QCOMPARE(G().gDataChanged, 1);
    const QStringList codes = columnShown(grid, 1);
    // indexOf counts from 0 and the screen's rows count from 1, hence the + 1.
    const int row = codes.indexOf(QString::number(codeAt(4))) + 1;
    QCOMPARE(dlg.currentRow(), row);
    QCOMPARE(text(dlg, "txtCureentNo"), QString::number(row));
    QCOMPARE(grid->currentIndex().row() + 1, row);
    // Cancelling drops the typed change, so the moves below go ahead without the unsaved-changes
    // question.
    click(dlg, "btnCancel");

    // The moves go by the order shown.
    click(dlg, "btnFirst");
    QCOMPARE(QString::number(dlg.currentCode()), codes.first());
    click(dlg, "btnBack"); // on the first: nothing
    QCOMPARE(QString::number(dlg.currentCode()), codes.first());
    click(dlg, "btnNext");
    QCOMPARE(QString::number(dlg.currentCode()), codes[1]);
    QCOMPARE(text(dlg, "txtCureentNo"), QStringLiteral("2"));
    click(dlg, "btnLast");
    QCOMPARE(QString::number(dlg.currentCode()), codes.last());
    click(dlg, "btnNext"); // on the last: nothing
    QCOMPARE(QString::number(dlg.currentCode()), codes.last());

    // A second click reverses; the grade filter keeps the order.
    clickHeading(grid, kStep);
    QStringList reversed = columnShown(grid, 1);
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(reversed, codes);
    QCOMPARE(dlg.currentRow(), 1);
    // The grade filter keeps the descending step order, and the first listed employee becomes
    // current.
    click(dlg, "optTokyu3");
    const QStringList grade3 = columnShown(grid, kStep);
    for (int r = 1; r < grade3.size(); ++r)
        QVERIFY(grade3[r - 1].toInt() >= grade3[r].toInt());
    QCOMPARE(QString::number(dlg.currentCode()), columnShown(grid, 1).first());
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_raise_input::typingFindsAnEmployeeByNameOrNumber_data() {
    QTest::addColumn<int>("column"); // the list column a part of which is typed
    QTest::newRow("name") << 3;
    QTest::newRow("employee number") << 2;
}

void Tst_raise_input::typingFindsAnEmployeeByNameOrNumber() {
    QFETCH(int, column);
    TestProgram p;
    openSample();
    TestedRaiseInput dlg;
    open(dlg);
    const int target = codeAt(12);
    // The part typed is the last 2 characters of the name or the last 4 of the employee number.
    // Every offer must contain it, and the one starting with the target's code and " : " is
    // wanted.
    const QString part = (column == 3 ? employeeValue("MSYAIN1", "SNA", target)
                                      : employeeValue("MSYAIN1", "SCOT", target))
                             .right(column == 3 ? 2 : 4);
    auto *box = find<QComboBox>(dlg, "cmbWorkerCode");
    typeInto(box, part);
    auto *offers = find<QListView>(dlg, "lstFind");
    QVERIFY(offers->isVisible());
    QAbstractItemModel *offered = offers->model();
    int wanted = -1;
    for (int r = 0; r < offered->rowCount(); ++r) {
        const QString item = offered->index(r, 0).data().toString();
        QVERIFY2(item.contains(part), qPrintable(item));
        if (item.startsWith(QString::number(target) + QStringLiteral(" : "))) wanted = r;
    }
    QVERIFY(wanted >= 0);
    // Chosen from the keyboard: down to it, Enter, which then moves on as from any field.
    for (int r = 0; r <= wanted; ++r)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(offers->currentIndex().row(), wanted);
    QTest::keyClick(box, Qt::Key_Return);
    // processEvents runs before the offer list's visibility and the box's focus are checked.
    QCoreApplication::processEvents();
    QVERIFY(!offers->isVisible());
    QVERIFY(!box->hasFocus());
    QCOMPARE(dlg.currentCode(), target);
    // Row 12 matches codeAt(12) because the unsorted, unfiltered list is in code order.
    QCOMPARE(dlg.currentRow(), 12);
    QCOMPARE(text(dlg, "txtWorkerName"), employeeValue("MSYAIN1", "SNA", target));
    QCOMPARE(text(dlg, "txtCureentNo"), QStringLiteral("12"));
    QVERIFY(shown(p.messages).isEmpty());
}

QTEST_MAIN(Tst_raise_input)
#include "tst_raise_input.moc"
