/*
 * Drives the TNX0030 employee register through its widgets against a sample database and checks
 * the form, the recorded messages and the rows stored in MSYAIN1 and MSYAIN2. The tests build a
 * TestProgram, call openSample, then construct the dialog and call prepare, usually followed by
 * showActive before any clicks or typing. Interaction goes through the find, typeInto, leaveTo and
 * click helpers. Leaving a box runs its exit checks, so tests leave to a neighbour before saving.
 * The anonymous-namespace helpers read the database back with SQL, and kProjectKey confines each
 * query to one KCO and NENDO. Data-driven slots take their rows from the matching _data slot.
 */
#include "band_loaders.h"
#include "band_tables.h"
#include "combo_utils.h"
#include "employee_register.h"
#include "loaders.h"
#include "matrix_raise.h"
#include "screen_kit.h"
#include "state.h"
#include "tdm.h"
#include "test_program.h"
#include "utilities.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cmath>

namespace {

// Expected text when btnAdd is used on a code that is already stored. Comparisons are against the
// recorded text as a whole, so any change of wording in the dialog must be mirrored here character
// for character, including the full-width space.
const QString kMsgExists =
    QStringLiteral("データは既に存在します。更新する場合は、修正ボタン　を押下して下さい。");
// Expected text when the matrix link option picks the same item as Frstkyu.
// matrixLinkEqualToWageLinkRefused sets Frstkyu to 2 and clicks optMatrix2 to reach it.
const QString kMsgLinkClash = QStringLiteral("賃金表とマトリクスが同じ項目にリンクされています。");
// Expected text when the grade filter is changed while gDataChanged is set. The half-width
// katakana and the full-width spaces are part of the compared text.
const QString kMsgFilterLocked = QStringLiteral(
    "ﾃﾞｰﾀが変更されています。変更する場合は、登録・修正 ボタン　を、変更しない場合は、"
    "キャンセル ボタン　を押して下さい。");
// Expected text when the file chosen for the picture lies outside the Picture folder. The
// "../face.jpg" row of picture_data reaches it.
const QString kMsgFolderChanged =
    QStringLiteral("フォルダが変更されました。表示されたフォルダ内で選択して下さい。");
// Appended straight after "WHERE" or "AND" in the queries, so its leading space is what separates
// the keyword from KCO. For example, "... FROM MSYAIN1 WHERE" + kProjectKey gives "... WHERE KCO =
// 1 AND NENDO = 2018".
const QString kProjectKey = QStringLiteral(" KCO = 1 AND NENDO = 2018");
// The fixed start of the confirmation asked when a move would drop typed changes. The phrase
// naming the destination is appended to it, and the \r separators are kept because the whole
// question is compared.
const QString kAskChanged =
    QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:");

// The three-argument arg fills %1 to %3 with column, table and kProjectKey, then the second arg
// fills %4 with the code, giving "SELECT SNA FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2018 AND SCO =
// 7". Tests compare the result with QString() to assert that no row exists, so they rely on
// SqlValue returning an empty value when nothing matches.
QString employeeValue(const QString &table, const QString &column, int sco) {
    return SqlValue(DM().ACN2, QStringLiteral("SELECT %1 FROM %2 WHERE%3 AND SCO = %4")
                                   .arg(column, table, kProjectKey)
                                   .arg(sco));
}

// Counts the project's rows in one table. Tests take it before and after a save to see whether a
// row was added in each of the two employee tables.
int employeeCount(const QString &table) {
    return SqlValue(DM().ACN2,
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE").arg(table) + kProjectKey)
        .toInt();
}

// Reads an amount box as an integer after removing the thousands separators, so "1,234,567" gives
// 1234567. toLongLong yields 0 for text it cannot parse, such as "1,234.500" or an empty box.
qint64 num(QWidget &dlg, const char *name) {
    QString t = find<QLineEdit>(dlg, name)->text();
    return t.remove(QLatin1Char(',')).toLongLong();
}

// The lowest employee code of the project (the one the register opens on) and the code after
// the highest.
int firstCode() {
    return SqlValue(DM().ACN2, QStringLiteral("SELECT MIN(SCO) FROM MSYAIN1 WHERE") + kProjectKey)
        .toInt();
}

int nextFreeCode() {
    // MAX + 1 is a code not yet stored, for example 1200 gives 1201. Repeated calls before a save
    // return the same value, which tabbingThroughEmptyCodeBoxesMovesOn relies on when it compares
    // gCurSco with a second call.
    return SqlValue(DM().ACN2,
                    QStringLiteral("SELECT MAX(SCO) + 1 FROM MSYAIN1 WHERE") + kProjectKey)
        .toInt();
}

// Cancels to an empty form and starts a new employee with the code.
void startNewEmployee(QWidget &dlg, int code) {
    // Cancelling first empties the form and clears the change flag, so typing the code does not
    // meet a confirmation question. Leaving to txtWorkerNo then runs the code box's exit handling,
    // which adopts the new code as gCurSco.
    click(dlg, "btnCansel");
    typeInto(find<QComboBox>(dlg, "cmbWorker"), QString::number(code));
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
}

// The whole of the control shows: it is visible and neither a scroll area's viewport nor the
// window cuts any of it.
bool wholeShown(QWidget *w) {
    // A widget that is not visible fails at once. Otherwise its global rectangle must fit inside
    // the global rectangle of each ancestor up to and including the window.
    if (!w->isVisible()) return false;
    const QRect area(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        // Containment is checked ancestor by ancestor because a child can be clipped by a scroll
        // viewport partway up. For example, an edit reaching x = 1050 inside a 1000-pixel-wide
        // page fails here even if the window itself is wider.
        if (!QRect(p->mapToGlobal(QPoint(0, 0)), p->size()).contains(area)) return false;
        // The loop stops at the window, so the screen and the window's own frame are not compared.
        if (p->isWindow()) break;
    }
    return true;
}

// Presses Enter in the control that has the focus and lets the checks run.
void pressEnter() {
    // processEvents lets queued focus changes and exit checks finish before the caller reads
    // QApplication::focusWidget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Chooses the first item of a drop-down list from the keyboard.
void chooseFirstItem(QComboBox *combo) {
    // The focus is given first so the key reaches the combo. Down from no selection lands on index
    // 0, which newEmployeeWithTheCodeTypedLastIsStored checks with currentIndex() == 0.
    combo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(combo, Qt::Key_Down);
}

void clickHeading(QTableView *grid, int column) {
    QHeaderView *header = grid->horizontalHeader();
    // The click lands 10 pixels into the section and 5 pixels down, in the header viewport's
    // coordinates. sectionViewportPosition already allows for horizontal scrolling, so a scrolled
    // grid still hits the wanted column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, 5));
    QCoreApplication::processEvents();
}

QStringList columnShown(QTableView *grid, int column) {
    QStringList cells;
    // Reads rows in the order of the view's model. The sorting test treats this as the order shown
    // after a heading click.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        cells << grid->model()->index(r, column).data().toString();
    return cells;
}

void writePicture(const QString &path, const char *format) {
    // Two colours are used so the saved file is not a uniform image. The temporary QPainter is
    // destroyed at the end of its statement, which ends painting before save runs. The format is
    // passed explicitly rather than taken from the file extension.
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QPainter(&image).fillRect(0, 0, 20, 25, Qt::yellow);
    QVERIFY(image.save(path, format));
}

} // namespace

// QtTest runs these private slots in declaration order. Each slot ending in _data supplies the
// rows for the slot of the same name without the suffix.
class Tst_employee_register : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheFirstEmployee();
    void registerExistingCodeRefused();
    void registerStoresBothRowsWithZerosAndQuotes();
    void failedRegisterLeavesNoHalfEmployee();
    void modifyStoresQuotesInBothTables();
    void matrixLinkEqualToWageLinkRefused_data();
    void matrixLinkEqualToWageLinkRefused();
    void leavingLinkedBasePayRecomputesAndLocks();
    void backOnLowestCodeDoesNothing();
    void gradeFilterListsOneGradeAndIsLockedByChanges();
    void totals_data();
    void totals();
    void deleteRemovesBothRows();
    void closeWithChangesAsks();
    void picture_data();
    void picture();
    void exitChecks_data();
    void exitChecks();
    void tabbingThroughEmptyCodeBoxesMovesOn_data();
    void tabbingThroughEmptyCodeBoxesMovesOn();
    void saveRefusals_data();
    void saveRefusals();
    void loadingShowsStoredValues();
    void navigationAsksAboutChanges_data();
    void navigationAsksAboutChanges();
    void cancelEmptiesTheForm();
    void refusedHugeAmountLeftInItsBoxIsHeld();
    void longStoredTextsSurviveASave();
    void newEmployeeWithTheCodeTypedLastIsStored();
    void yearBoxesFollowTheCalendar_data();
    void yearBoxesFollowTheCalendar();
    void choosingAStoredCodeAsksBeforeDroppingTypedValues_data();
    void choosingAStoredCodeAsksBeforeDroppingTypedValues();
    void fieldsShowWholeAtTheScreenBudget();
    void noteWhileThereIsNoMark();
    void enterGoesThroughTheFieldsInScreenOrder();
    void downAndUpLeaveNone_data();
    void downAndUpLeaveNone();
    void headingSortsTheListAndTheMovesFollowIt();
    void typingFindsAnEmployee_data();
    void typingFindsAnEmployee();
};

void Tst_employee_register::opensOnTheFirstEmployee() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    const int count = employeeCount(QStringLiteral("MSYAIN1"));
    // The sample must hold more than 50 employees so the list is longer than one screen. The list
    // count, txtLastNo and the MSYAIN1 row count must all agree.
    QVERIFY(count > 50);
    QCOMPARE(dlg.listedCount(), count);
    QCOMPARE(find<QLineEdit>(dlg, "txtLastNo")->text(), QString::number(count));
    const int first = firstCode();
    // prepare positions the register on the lowest stored code and loads that employee's name
    // before anything is shown.
    QCOMPARE(G().gCurSco, first);
    QCOMPARE(find<QLineEdit>(dlg, "txtWorkName")->text(),
             employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SNA"), first));
    QVERIFY(dlg.rowHighlight());
    // btnAdd is disabled while a stored employee is shown, and the change flag starts at 0.
    // prepare shows no message.
    QVERIFY(!find<QPushButton>(dlg, "btnAdd")->isEnabled());
    QCOMPARE(G().gDataChanged, 0);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_employee_register::registerExistingCodeRefused() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    const int sco = G().gCurSco;
    const QString stored = employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SNA"), sco);
    // Typing a name sets gDataChanged to 1. This keeps the refusal away from the no-change message
    // that saveRefusals expects when nothing was typed.
    typeInto(find<QLineEdit>(dlg, "txtWorkName"), QStringLiteral("別人"));
    QCOMPARE(G().gDataChanged, 1);
    // btnAddClick is called directly because btnAdd is disabled for a stored employee, so a mouse
    // click would not reach the handler.
    dlg.btnAddClick();
    QCOMPARE(p.messages.lastText(), kMsgExists);
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SNA"), sco), stored);
    // After the refusal, MSYAIN2 still has exactly one row per listed employee, so no second-table
    // row was added.
    QCOMPARE(employeeCount(QStringLiteral("MSYAIN2")), dlg.listedCount());
}

void Tst_employee_register::registerStoresBothRowsWithZerosAndQuotes() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    const int before = dlg.listedCount();
    const int code = nextFreeCode();
    startNewEmployee(dlg, code);
    QVERIFY(find<QPushButton>(dlg, "btnAdd")->isEnabled());
    // Single quotes, double quotes and corner brackets go into three fields in both tables. The
    // values must come back from the database unchanged, which shows the save keeps the quotes as
    // data inside the SQL text.
    const QString name = QStringLiteral("O'Brien 「山田」");
    const QString position = QStringLiteral("課長'代理");
    const QString education = QStringLiteral("'大学' \"院\"");
    typeInto(find<QLineEdit>(dlg, "txtWorkName"), name);
    typeInto(find<QLineEdit>(dlg, "txtYakusyoku"), position);
    typeInto(find<QLineEdit>(dlg, "txtGakureki"), education);
    // Pay step, zone and job points stay empty.
    QVERIFY(find<QLineEdit>(dlg, "txtGouhou")->text().isEmpty());
    QVERIFY(find<QLineEdit>(dlg, "txtZone")->text().isEmpty());
    QVERIFY(find<QLineEdit>(dlg, "txtSyokumuTensu")->text().isEmpty());
    click(dlg, "btnAdd");

    QVERIFY2(p.messages.entries.isEmpty(), qPrintable(p.messages.texts().join(QLatin1Char('|'))));
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SNA"), code), name);
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("YAKU"), code), position);
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN2"), QStringLiteral("GAKU"), code), education);
    // Pay step, zone and job points typed as empty are stored as "0", not as an empty value.
    for (const char *column : {"GOUHOU", "ZONEX", "TENSU"})
        QCOMPARE(employeeValue(QStringLiteral("MSYAIN2"), QLatin1String(column), code),
                 QStringLiteral("0"));
    QCOMPARE(employeeCount(QStringLiteral("MSYAIN1")), before + 1);
    QCOMPARE(employeeCount(QStringLiteral("MSYAIN2")), before + 1);
    QCOMPARE(dlg.listedCount(), before + 1);
    // After the register, the new code is current and the change flag is cleared.
    QCOMPARE(G().gCurSco, code);
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_employee_register::failedRegisterLeavesNoHalfEmployee() {
    TestProgram p;
    openSample();
    // INSERT into MSYAIN2 is made to fail while MSYAIN1 still accepts writes. The checks below
    // then show that the MSYAIN1 row written for the same employee does not remain.
    RefuseWrites(DM().ACN2, "refuse", "INSERT", "MSYAIN2");
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    const int before = employeeCount(QStringLiteral("MSYAIN1"));
    const int code = nextFreeCode();
    startNewEmployee(dlg, code);
    typeInto(find<QLineEdit>(dlg, "txtWorkName"), QStringLiteral("新人"));
    click(dlg, "btnAdd");

    // kMsgSqlUnknown comes from an included header. It is the only message expected when the
    // database refuses the write.
    QCOMPARE(p.messages.lastText(), kMsgSqlUnknown);
    QCOMPARE(employeeCount(QStringLiteral("MSYAIN1")), before);
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SCO"), code), QString());
    // The typed employee is still on the form, to be saved again.
    QCOMPARE(find<QLineEdit>(dlg, "txtWorkName")->text(), QStringLiteral("新人"));
    // The flag stays at 1, so closing or moving away would still ask about the typed employee.
    QCOMPARE(G().gDataChanged, 1);
}

void Tst_employee_register::modifyStoresQuotesInBothTables() {
    TestProgram p;
    openSample();
    // The category an import keeps (SM2), which the register does not show.
    exec(DM().ACN2, QStringLiteral("UPDATE MSYAIN2 SET SM2 = '契約社員' WHERE KCO = 1 AND "
                                   "NENDO = 2018"));
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    const int sco = G().gCurSco;
    typeInto(find<QLineEdit>(dlg, "txtWorkName"), QStringLiteral("D'Arcy"));
    typeInto(find<QLineEdit>(dlg, "txtHaizoku"), QStringLiteral("'営業'"));
    typeInto(find<QLineEdit>(dlg, "txtGouhou"), QStringLiteral("12"));
    // Leaving to txtWorkerNo runs the exit check of txtGouhou before the save reads the form.
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    click(dlg, "btnMnt");
    QVERIFY2(p.messages.entries.isEmpty(), qPrintable(p.messages.texts().join(QLatin1Char('|'))));
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SNA"), sco),
             QStringLiteral("D'Arcy"));
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN2"), QStringLiteral("KEIKEN"), sco),
             QStringLiteral("'営業'"));
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN2"), QStringLiteral("GOUHOU"), sco),
             QStringLiteral("12"));
    // btnMnt must leave SM2 as set by the UPDATE above. A modify that rewrote every column of
    // MSYAIN2 from the form would lose it.
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN2"), QStringLiteral("SM2"), sco),
             QStringLiteral("契約社員"));
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_employee_register::matrixLinkEqualToWageLinkRefused_data() {
    // register starts a new code and saves with btnAdd. modify changes the current employee and
    // saves with btnMnt. Both must refuse the same clash.
    QTest::addColumn<bool>("newEmployee");
    QTest::newRow("register") << true;
    QTest::newRow("modify") << false;
}

void Tst_employee_register::matrixLinkEqualToWageLinkRefused() {
    QFETCH(bool, newEmployee);
    TestProgram p;
    openSample();
    // With Frstkyu at 2, clicking optMatrix2 links the matrix to the same item. For the new code,
    // storedName and storedLink are empty because no row exists, and they must still be empty
    // after the refusal.
    G().gMkigyou2.Frstkyu = 2;
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    const int code = newEmployee ? nextFreeCode() : G().gCurSco;
    if (newEmployee) startNewEmployee(dlg, code);
    const QString storedName =
        employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SNA"), code);
    const QString storedLink =
        employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("MLINK"), code);
    typeInto(find<QLineEdit>(dlg, "txtWorkName"), QStringLiteral("変更後"));
    click(dlg, "optMatrix2");
    click(dlg, newEmployee ? "btnAdd" : "btnMnt");

    QCOMPARE(p.messages.lastText(), kMsgLinkClash);
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SNA"), code), storedName);
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("MLINK"), code), storedLink);
}

void Tst_employee_register::leavingLinkedBasePayRecomputesAndLocks() {
    TestProgram p;
    openSample();
    // Frstkyu 3 ties item 3 to the wage table. That is why txtAFKihon3 is expected read-only
    // further on.
    G().gMkigyou2.Frstkyu = 3;
    // An employee whose band after the raise differs from the current one.
    const QStringList row = SqlColumn(
        DM().ACN2, QStringLiteral("SELECT SCO || ',' || NEWBANDID || ',' || NEWYHYOUKA FROM "
                                  "MSYAIN1 WHERE NEWBANDID > 1 AND NEWYHYOUKA > 0 AND") +
                       kProjectKey + QStringLiteral(" ORDER BY SCO LIMIT 1"));
    QCOMPARE(row.size(), 1);
    const QStringList parts = row.first().split(QLatin1Char(','));
    const int sco = parts[0].toInt(), newBand = parts[1].toInt(), newEval = parts[2].toInt();
    // BANDID is forced to 1 so the current band differs from the band after (which is above 1).
    // MLINK 0 starts the employee unlinked so that optMatrix1 makes the link. SqlValue serves only
    // to run the UPDATE.
    SqlValue(
        DM().ACN2,
        QStringLiteral("UPDATE MSYAIN1 SET BANDID = 1, MLINK = 0 WHERE SCO = %1 AND").arg(sco) +
            kProjectKey);

    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    // Typing a stored code and leaving the box loads that employee, and gCurSco follows.
    typeInto(find<QComboBox>(dlg, "cmbWorker"), QString::number(sco));
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    QCOMPARE(G().gCurSco, sco);
    QCOMPARE(find<QLineEdit>(dlg, "txtNewBand")->text(), QString::number(newBand));
    // The option sets Frstkyum to 1, so item 1 after the raise becomes the matrix result.
    click(dlg, "optMatrix1");
    QCOMPARE(G().gMkigyou2.Frstkyum, 1);

    // A pay inside zone 1 of the band after the raise.
    Yen pay = 0;
    // The loop keeps the last band entry matching both band and evaluation. It takes that entry's
    // lower limit of zone 1 plus 1230, so the pay lies inside zone 1.
    for (const TBANDM &e : G().gBandTbl.Bands)
        if (e.BandId.toInt() == newBand && e.YHyouka.toInt() == newEval)
            pay = e.ZoneKagen[1] + 1230;
    QVERIFY(pay > 0);
    double rate = 0.0;
    Yen expected = 0;
    int newZone = 0;
    // CalcMatrixRaise fills rate, expected and newZone through its reference arguments. The
    // QVERIFY2 makes sure the raised pay differs from the typed one, so a box that merely copied
    // the pay would fail.
    CalcMatrixRaise(newBand, newEval, pay, rate, expected, newZone);
    QVERIFY2(expected != pay, "the matrix gives a raise for this pay");

    QLineEdit *after = find<QLineEdit>(dlg, "txtAFKihon1");
    typeInto(find<QLineEdit>(dlg, "txtKihon1"), QString::number(pay));
    leaveTo(find<QLineEdit>(dlg, "txtKihon2"));
    // Leaving formats the pay with English grouping, so 251230 shows as "251,230".
    QCOMPARE(find<QLineEdit>(dlg, "txtKihon1")->text(), QLocale(QLocale::English).toString(pay));
    // The after box now holds the matrix result and is read-only. Item 2 stays editable, item 3 is
    // locked to the wage table, and the after sum adds the three items.
    QCOMPARE(num(dlg, "txtAFKihon1"), qint64(expected));
    QVERIFY(after->isReadOnly());
    QVERIFY(!find<QLineEdit>(dlg, "txtAFKihon2")->isReadOnly());
    QVERIFY(find<QLineEdit>(dlg, "txtAFKihon3")->isReadOnly()); // the wage-table item
    QCOMPARE(num(dlg, "txtAFKihonSum"),
             expected + num(dlg, "txtAFKihon2") + num(dlg, "txtAFKihon3"));

    // Leaving the pay step runs the matrix recomputation too.
    find<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(0);
    leaveTo(find<QLineEdit>(dlg, "txtWorkName"));
    // setText writes 1 without running any exit check. Leaving the pay step afterwards must put
    // the matrix result back, which shows that exit recomputes item 1 too.
    after->setText(QStringLiteral("1"));
    typeInto(find<QLineEdit>(dlg, "txtGouhou"), QStringLiteral("12"));
    leaveTo(find<QLineEdit>(dlg, "txtTasseiRitsu"));
    QCOMPARE(num(dlg, "txtAFKihon1"), qint64(expected));
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_employee_register::backOnLowestCodeDoesNothing() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    // gridRow is 1-based: the first employee is row 1, and txtCureentNo shows the same number.
    const int first = dlg.firstListedCode();
    QCOMPARE(G().gCurSco, first);
    // Back on row 1 changes nothing and shows no message. After Next and Back it returns to the
    // first code and stays there on a further Back.
    click(dlg, "btnBack");
    QCOMPARE(G().gCurSco, first);
    QCOMPARE(dlg.gridRow(), 1);
    QCOMPARE(find<QLineEdit>(dlg, "txtCureentNo")->text(), QStringLiteral("1"));
    click(dlg, "btnNext");
    QCOMPARE(dlg.gridRow(), 2);
    QVERIFY(G().gCurSco != first);
    click(dlg, "btnBack");
    QCOMPARE(G().gCurSco, first);
    click(dlg, "btnBack");
    QCOMPARE(G().gCurSco, first);
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_employee_register::gradeFilterListsOneGradeAndIsLockedByChanges() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    // grade3 must be above 0 and below the full count, so filtering on grade 3 really narrows the
    // list.
    const int grade3 =
        SqlValue(DM().ACN2,
                 QStringLiteral("SELECT COUNT(*) FROM MSYAIN2 WHERE TOUKYU = 3 AND") + kProjectKey)
            .toInt();
    QVERIFY(grade3 > 0 && grade3 < dlg.listedCount());
    click(dlg, "OptTokyu3");
    QCOMPARE(dlg.gradeFilter(), 3);
    QCOMPARE(dlg.listedCount(), grade3);
    const QAbstractItemModel *model = find<QTableView>(dlg, "StringGrid1")->model();
    // Column 8 of the grid holds the grade and column 1 the code. After filtering, each row shows
    // 3 and the current employee is the first filtered row.
    for (int r = 0; r < model->rowCount(); ++r)
        QCOMPARE(model->index(r, 8).data().toString(), QStringLiteral("3"));
    QCOMPARE(QString::number(G().gCurSco), model->index(0, 1).data().toString());

    // With a typed change pending, OptTokyu5 is refused with kMsgFilterLocked. The filter, both
    // radio buttons and the list stay as they were for grade 3.
    typeInto(find<QLineEdit>(dlg, "txtWorkName"), QStringLiteral("未保存"));
    click(dlg, "OptTokyu5");
    QCOMPARE(p.messages.lastText(), kMsgFilterLocked);
    QCOMPARE(dlg.gradeFilter(), 3);
    QVERIFY(find<QRadioButton>(dlg, "OptTokyu3")->isChecked());
    QVERIFY(!find<QRadioButton>(dlg, "OptTokyu5")->isChecked());
    QCOMPARE(dlg.listedCount(), grade3);
}

void Tst_employee_register::totals_data() {
    QTest::addColumn<QList<int>>("before"); // base pay 1..3, allowances 1..5
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("bonus1");
    QTest::addColumn<int>("bonus2");
    // Plain row: base pay sums to 235000 and allowances to 34500, so the monthly total is 269500
    // and the annual total is 400000 + 269500 × 12 + 500000 = 4134000. The rise in base pay is
    // 241000 − 235000 = 6000.
    QTest::newRow("plain") << QList<int>{200000, 30000, 5000, 10000, 20000, 0, 3000, 1500}
                           << QList<int>{205000, 31000, 5000, 12000, 20000, 0, 3000, 1500} << 400000
                           << 500000;
    // Eight-digit base pay with a negative item: 99999999 − 5000 = 99994999 monthly, so annual =
    // 99994999 × 12 + 1 = 1199939989. The base-pay rise is −1000 and the allowance rise is 7.
    QTest::newRow("negative adjustment") << QList<int>{99999999, 0, -5000, 0, 0, 0, 0, 0}
                                         << QList<int>{99999999, 0, -6000, 0, 0, 0, 0, 7} << 0 << 1;
}

void Tst_employee_register::totals() {
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(int, bonus1);
    QFETCH(int, bonus2);
    TestProgram p;
    openSample();
    // Frstkyu 0 and cdResetMLink remove both the wage-table item and the matrix link, so every
    // after box accepts typing.
    G().gMkigyou2.Frstkyu = 0;
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    click(dlg, "cdResetMLink");
    for (int i = 0; i < 8; ++i) {
        // Index 0 to 2 map to Kihon1 to Kihon3. Index 3 to 7 map to Teate1 to Teate5 through i −
        // 2, for example i = 7 gives txtTeate5.
        const QByteArray b =
            i < 3 ? "txtKihon" + QByteArray::number(i + 1) : "txtTeate" + QByteArray::number(i - 2);
        const QByteArray a = i < 3 ? "txtAFKihon" + QByteArray::number(i + 1)
                                   : "txtAFTeate" + QByteArray::number(i - 2);
        typeInto(find<QLineEdit>(dlg, b.constData()), QString::number(before[i]));
        typeInto(find<QLineEdit>(dlg, a.constData()), QString::number(after[i]));
    }
    typeInto(find<QLineEdit>(dlg, "txtBonus1"), QString::number(bonus1));
    typeInto(find<QLineEdit>(dlg, "txtBonus2"), QString::number(bonus2));
    // Leaving txtBonus2 runs its exit check, which brings the totals up to date before they are
    // read.
    leaveTo(find<QLineEdit>(dlg, "txtTaisyokuKin"));
    QVERIFY(p.messages.entries.isEmpty());

    // The sums are taken as qint64 so the expected annual totals are computed in 64 bits. bonus1 +
    // (k + t) × 12 is promoted the same way.
    const qint64 k = qint64(before[0]) + before[1] + before[2];
    const qint64 t = qint64(before[3]) + before[4] + before[5] + before[6] + before[7];
    const qint64 ak = qint64(after[0]) + after[1] + after[2];
    const qint64 at = qint64(after[3]) + after[4] + after[5] + after[6] + after[7];
    QCOMPARE(num(dlg, "txtKihonSum"), k);
    QCOMPARE(num(dlg, "txtAFKihonSum"), ak);
    QCOMPARE(num(dlg, "txtTeateSum"), t);
    QCOMPARE(num(dlg, "txtAFTeateSum"), at);
    QCOMPARE(num(dlg, "txtSyotei"), k + t);
    QCOMPARE(num(dlg, "txtAFSyotei"), ak + at);
    QCOMPARE(num(dlg, "txtNensyu"), bonus1 + (k + t) * 12 + bonus2);
    QCOMPARE(num(dlg, "txtAFNensyu"), bonus1 + (ak + at) * 12 + bonus2);
    QCOMPARE(num(dlg, "txtUpKihon"), ak - k);
    QCOMPARE(num(dlg, "txtTeateUP"), at - t);
}

void Tst_employee_register::deleteRemovesBothRows() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    const int sco = G().gCurSco;
    const int before = dlg.listedCount();
    // The prepared Yes answers the deletion question. Exactly one message is expected, with the
    // deletion caption, and both rows must be gone afterwards.
    p.messages.answer(true);
    click(dlg, "btnDlt");
    QCOMPARE(p.messages.entries.size(), 1);
    QCOMPARE(p.messages.entries.first().caption, QStringLiteral("削除確認"));
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SCO"), sco), QString());
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN2"), QStringLiteral("SCO"), sco), QString());
    QCOMPARE(dlg.listedCount(), before - 1);
    // After deleting, the code box is empty rather than moved to another employee.
    QVERIFY(find<QComboBox>(dlg, "cmbWorker")->currentText().isEmpty());
}

void Tst_employee_register::closeWithChangesAsks() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    typeInto(find<QLineEdit>(dlg, "txtYakusyoku"), QStringLiteral("部長"));
    p.messages.answer(true); // Yes: stay
    click(dlg, "btnClose");
    QVERIFY(dlg.isVisible());
    QCOMPARE(p.messages.entries.last().caption, QStringLiteral("確認"));
    click(dlg, "btnClose"); // No: close
    QVERIFY(!dlg.isVisible());
}

void Tst_employee_register::picture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("message");
    // shown says whether a picture appears. message is the expected text, or empty when none
    // should be shown.
    QTest::newRow("jpeg") << "face.jpg" << true << QString();
    QTest::newRow("bitmap") << "face.bmp" << true << QString();
    QTest::newRow("jpeg in a sub-folder") << "staff/face.jpg" << true << QString();
    // A truncated JPEG is accepted as a choice and its name is saved, but nothing is displayed and
    // no error message appears.
    QTest::newRow("corrupt jpeg") << "broken.jpg" << false << QString();
    // From the Picture folder, "../face.jpg" resolves to the copy written directly in p.dir(), so
    // the file exists and is refused only for its place.
    QTest::newRow("outside the folder") << "../face.jpg" << false << kMsgFolderChanged;
}

void Tst_employee_register::picture() {
    QFETCH(QString, file);
    QFETCH(bool, shown);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    // Files are written under the program directory: three inside Picture, one in a sub-folder,
    // and one next to Picture for the outside case.
    const QString folder = p.dir() + QStringLiteral("/Picture/");
    QDir().mkpath(folder + QStringLiteral("staff"));
    writePicture(folder + QStringLiteral("face.jpg"), "JPG");
    writePicture(folder + QStringLiteral("staff/face.jpg"), "JPG");
    writePicture(folder + QStringLiteral("face.bmp"), "BMP");
    writePicture(p.dir() + QStringLiteral("/face.jpg"), "JPG");
    {
        QFile good(folder + QStringLiteral("face.jpg"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        QFile broken(folder + QStringLiteral("broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(good.readAll().left(int(good.size() / 2)));
    }
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    const int sco = G().gCurSco;
    // answerFile prepares the path the open-file dialog returns. Its first recorded entry is that
    // dialog, whose text is the folder it opens in. cleanPath removes the trailing separator
    // before comparing.
    p.messages.answerFile(folder + file);
    click(dlg, "btnPicter");
    QCOMPARE(p.messages.entries.first().kind, MessageRecorder::Kind::OpenFile);
    QCOMPARE(QDir::cleanPath(p.messages.entries.first().text), QDir::cleanPath(folder));
    const auto *label = find<QLabel>(dlg, "imgPicture");
    QCOMPARE(!dlg.picture().isNull(), shown);
    QCOMPARE(!label->pixmap().isNull(), shown);
    // An outside file leaves the change flag at 0 and ends the row here.
    if (!message.isEmpty()) {
        QCOMPARE(p.messages.lastText(), message);
        QCOMPARE(G().gDataChanged, 0);
        return;
    }
    QCOMPARE(p.messages.entries.size(), 1); // the dialog only; no error for a broken picture
    // pictureName is the path relative to the Picture folder, for example "staff/face.jpg". It is
    // what btnMnt stores in SPATH.
    QCOMPARE(dlg.pictureName(), file);
    click(dlg, "btnMnt");
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN2"), QStringLiteral("SPATH"), sco), file);

    // Shown again when the employee is loaded.
    TNX0030 again;
    again.prepare();
    QCOMPARE(G().gCurSco, sco);
    QCOMPARE(!again.picture().isNull(), shown);
}

void Tst_employee_register::exitChecks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("next"); // a field on the same page to leave to
    QTest::addColumn<QString>("message");
    // holds is the start the box text must have, and the value must be empty exactly when holds
    // is. "3 : " therefore accepts "3 : " followed by any grade name, while "" accepts only an
    // empty box.
    QTest::addColumn<QString>("holds"); // how the box's text starts after an accepted exit
    const QString outOfRange = QStringLiteral("入力範囲外です。");
    const QString notNumber = QStringLiteral("数値を入力してください。");
    const QString notListed = QStringLiteral("マスターにデータが存在しません。");
    const QString gradeRange = QStringLiteral("入力範囲外です。1 ～ 9 の値を入力して下さい。");
    const QString basic = QStringLiteral("txtWorkerNo");
    const QString wage = QStringLiteral("txtBonus2");
    // The lambda lets rows omit holds, which then defaults to empty. Refused rows always leave it
    // empty.
    auto row = [](const char *name, const QString &field, const QString &text, const QString &next,
                  const QString &message, const QString &holds = {}) {
        QTest::newRow(name) << field << text << next << message << holds;
    };
    row("year -1", "txtNyuyy", "-1", basic, outOfRange);
    row("month 13", "txtSeimm", "13", basic, outOfRange);
    row("day 32", "txtToudd", "32", basic, outOfRange);
    row("day not a number", "txtNyudd", "x", basic, notNumber);
    // 80 is accepted and 81 refused, so 80 is the highest pay step the exit check takes.
    row("pay step 81", "txtGouhou", "81", basic, outOfRange);
    row("pay step 80", "txtGouhou", "80", basic, QString(), "80");
    row("achievement rate text", "txtTasseiRitsu", "abc", basic, notNumber);
    row("experience 1.5", "txtKeikenNen", "1.5", basic, notNumber);
    row("grade 10", "cmbSikaku", "10", basic, gradeRange);
    row("grade text", "cmbSikaku", "x", basic, notNumber);
    row("grade 3", "cmbSikaku", "3", basic, QString(), "3 : "); // "3 : " and the grade name
    row("mark 7", "cmbMark", "7", basic, notListed);
    row("evaluation unknown", "cmbHyouka1", "999", basic, notListed);
    // Code 0 and an empty box stand for none, as saving takes them.
    row("grade none", "cmbSikaku", "0 : なし", basic, QString(), "0 : なし");
    row("grade empty", "cmbSikaku", "", basic, QString(), "");
    row("mark none", "cmbMark", "0", basic, QString(), "0 : なし");
    row("evaluation none", "cmbHyouka1", "0 : なし", basic, QString(), "0 : なし");
    row("evaluation empty", "cmbHyouka1", "", basic, QString(), "");
    // Nine digits are refused, while seven are accepted and regrouped with commas when the box is
    // left.
    row("base pay of nine digits", "txtKihon1", "123456789", wage, outOfRange);
    row("base pay formatted", "txtKihon2", "1234567", wage, QString(), "1,234,567");
    row("bonus text", "txtBonus1", "abc", wage, notNumber);
    // The retirement box is shown with three decimals, so 1234.5 becomes "1,234.500".
    row("retirement rate", "txtTaisyokuKin", "1234.5", wage, QString(), "1,234.500");
}

void Tst_employee_register::exitChecks() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, next);
    QFETCH(QString, message);
    QFETCH(QString, holds);
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    auto *box = find<QWidget>(dlg, field);
    // Only wage rows leave to txtBonus2, and their fields are on page 1. All other rows use page
    // 0.
    find<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(next == "txtBonus2" ? 1 : 0);
    typeInto(box, text);
    leaveTo(find<QWidget>(dlg, next));
    if (message.isEmpty()) {
        QCOMPARE(shown(p.messages), QStringList());
        // An accepted exit lets focus move on. For a combo the shown text is read, otherwise the
        // edit's text.
        QVERIFY(!box->hasFocus());
        auto *combo = qobject_cast<QComboBox *>(box);
        const QString value = combo ? combo->currentText() : static_cast<QLineEdit *>(box)->text();
        QVERIFY2(value.startsWith(holds) && value.isEmpty() == holds.isEmpty(), qPrintable(value));
    } else {
        QCOMPARE(shown(p.messages), QStringList{message});
        // A refused exit shows one message and puts the focus back into the field.
        QVERIFY(box->hasFocus()); // the user is back in the field
    }
}

void Tst_employee_register::tabbingThroughEmptyCodeBoxesMovesOn_data() {
    QTest::addColumn<bool>("newEmployee");
    QTest::newRow("new employee") << true;
    QTest::newRow("employee without grade, mark and evaluation") << false;
}

void Tst_employee_register::tabbingThroughEmptyCodeBoxesMovesOn() {
    QFETCH(bool, newEmployee);
    TestProgram p;
    openSample();
    const int sco = firstCode();
    // The first employee gets no mark, grade or evaluation code stored, so the three combos load
    // without a code.
    exec(DM().ACN2,
         QStringLiteral("UPDATE MSYAIN1 SET MCO = 0 WHERE SCO = %1 AND").arg(sco) + kProjectKey);
    exec(DM().ACN2,
         QStringLiteral("UPDATE MSYAIN2 SET TOUKYU = 0, HCO = 0 WHERE SCO = %1 AND").arg(sco) +
             kProjectKey);
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    if (newEmployee) startNewEmployee(dlg, nextFreeCode());
    // nextFreeCode still returns the same code here because nothing has been saved.
    QCOMPARE(G().gCurSco, newEmployee ? nextFreeCode() : sco);
    for (const char *name : {"cmbSikaku", "cmbHyouka1", "cmbMark"}) {
        auto *combo = find<QComboBox>(dlg, name);
        combo->setFocus(Qt::TabFocusReason);
        // Tab from each empty code combo must move focus on without a refusal message.
        QTest::keyClick(combo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY2(!combo->hasFocus(), name);
    }
    QCOMPARE(shown(p.messages), QStringList());
}

void Tst_employee_register::saveRefusals_data() {
    QTest::addColumn<QString>("field"); // a field to fill before saving ("" for none)
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // "no code" types an empty text into cmbWorker, clearing the code that startNewEmployee set.
    QTest::newRow("no code") << "cmbWorker"
                             << ""
                             << "社員コードが入力されていません。";
    // With nothing typed after starting the new code, the change flag stays 0 and the save is
    // refused as unchanged.
    QTest::newRow("no change") << ""
                               << ""
                               << "ﾃﾞｰﾀの変更がありません。";
    QTest::newRow("no name") << "txtYakusyoku"
                             << "主任"
                             << "氏名は必ず入力してください。";
    QTest::newRow("no such birth day") << "txtSeidd"
                                       << "31"
                                       << "生年月日の入力エラーです。";
    QTest::newRow("no such entry day") << "txtNyudd"
                                       << "31"
                                       << "入社日の入力エラーです。";
    QTest::newRow("no such appointment day") << "txtToudd"
                                             << "31"
                                             << "登用日の入力エラーです。";
}

void Tst_employee_register::saveRefusals() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    const int before = employeeCount(QStringLiteral("MSYAIN1"));
    startNewEmployee(dlg, nextFreeCode());
    // The date rows are recognised by their message. They also need a name and the year and month
    // of the same date.
    if (message.startsWith(QStringLiteral("生年月日")) ||
        message.startsWith(QStringLiteral("入社")) || message.startsWith(QStringLiteral("登用"))) {
        // A name, and 2月 of a year for the date whose day is then made impossible.
        typeInto(find<QLineEdit>(dlg, "txtWorkName"), QStringLiteral("新人"));
        // Dropping the last two characters of the field name gives the date's prefix, so
        // "txtSeidd" gives "txtSei", then "txtSeiyy" and "txtSeimm". Year 90, month 2 and day 31
        // make an impossible date.
        const QString prefix = field.left(field.size() - 2);
        typeInto(find<QLineEdit>(dlg, prefix + "yy"), QStringLiteral("90"));
        typeInto(find<QLineEdit>(dlg, prefix + "mm"), QStringLiteral("2"));
    }
    if (!field.isEmpty()) typeInto(find<QWidget>(dlg, field), text);
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    click(dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList{message});
    // A refused save leaves both tables at their earlier counts.
    QCOMPARE(employeeCount(QStringLiteral("MSYAIN1")), before);
    QCOMPARE(employeeCount(QStringLiteral("MSYAIN2")), before);
}

void Tst_employee_register::loadingShowsStoredValues() {
    TestProgram p;
    // The era calendar, and an employee with a birth date, a wage-table amount and a band.
    exec(DM().ACN1, QStringLiteral("UPDATE MKIGYOU1 SET REKI = 1 WHERE KCO = 1 AND NENDO = 2018"));
    openSample();
    G().gMkigyou2.Frstkyu = 3;
    // The view VSYAIN supplies code, wage-table amount, band, evaluation and current base pay for
    // one employee, as one comma-joined text.
    const QStringList row = SqlColumn(
        DM().ACN2, QStringLiteral("SELECT SCO || ',' || NKIN || ',' || BANDID || ',' || YHYOUKA || "
                                  "',' || KKYU1 FROM VSYAIN WHERE NKIN > 0 AND BANDID > 0 AND "
                                  "YHYOUKA > 0 AND") +
                       kProjectKey + QStringLiteral(" ORDER BY SCO LIMIT 1"));
    QCOMPARE(row.size(), 1);
    const QStringList v = row.first().split(QLatin1Char(','));
    const int sco = v[0].toInt();
    // A fixed birth date stored as yyyymmdd, and MLINK 1, are written before the register loads
    // the employee.
    exec(DM().ACN2, QStringLiteral("UPDATE MSYAIN1 SET SEIHI = 19850615, MLINK = 1 WHERE SCO = %1 "
                                   "AND")
                            .arg(sco) +
                        kProjectKey);
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    typeInto(find<QComboBox>(dlg, "cmbWorker"), QString::number(sco));
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    QCOMPARE(G().gCurSco, sco);

    auto *era = find<QComboBox>(dlg, "cmbSeiNengou");
    QVERIFY(era->isVisibleTo(&dlg));
    // With REKI 1 the date is split into an era combo and two-digit boxes, and month and day are
    // zero-padded.
    QCOMPARE(era->currentText(), QStringLiteral("昭和"));
    QCOMPARE(find<QLineEdit>(dlg, "txtSeiyy")->text(), QStringLiteral("60"));
    QCOMPARE(find<QLineEdit>(dlg, "txtSeimm")->text(), QStringLiteral("06"));
    QCOMPARE(find<QLineEdit>(dlg, "txtSeidd")->text(), QStringLiteral("15"));
    // The wage-table item after the raise shows the wage table's amount, read-only.
    QCOMPARE(num(dlg, "txtAFKihon3"), qint64(std::llround(v[1].toDouble())));
    QVERIFY(find<QLineEdit>(dlg, "txtAFKihon3")->isReadOnly());
    // Zone and rate of the current pay in the band, the rate as "0.00%".
    double rate = 0.0;
    Yen newPay = 0;
    int newZone = 0;
    // The return value of CalcMatrixRaise is the zone of the current pay, which txtZone must show.
    const int zone =
        CalcMatrixRaise(v[2].toInt(), v[3].toInt(), Yen(v[4].toDouble()), rate, newPay, newZone);
    QCOMPARE(find<QLineEdit>(dlg, "txtZone")->text(), QString::number(zone));
    // The rate is shown with two decimals and a percent sign, for example 3.456 shows as "3.46%".
    // The regex also needs a digit before the point, which excludes a sign.
    QCOMPARE(find<QLineEdit>(dlg, "txtUPRitsu")->text(),
             QString::number(rate, 'f', 2) + QLatin1Char('%'));
    QVERIFY(find<QLineEdit>(dlg, "txtUPRitsu")
                ->text()
                .contains(QRegularExpression("^\\d+\\.\\d\\d%$")));
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_employee_register::navigationAsksAboutChanges_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::newRow("first") << "btnFirst"
                           << "最初のデータ　へ。";
    QTest::newRow("next") << "btnNext"
                          << "次のデータ　へ。";
    QTest::newRow("last") << "btnLast"
                          << "最後のデータ　へ。";
}

void Tst_employee_register::navigationAsksAboutChanges() {
    QFETCH(QString, button);
    QFETCH(QString, target);
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    // Starting on the second employee means btnFirst also has somewhere to move.
    click(dlg, "btnNext"); // on the second employee, so First moves too
    const int start = G().gCurSco;
    // The question is built from the same fixed start as kAskChanged, followed by the button's
    // destination.
    const QString question =
        QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:") + target;

    // Yes stays on the employee, on the first page in the employee number.
    typeInto(find<QLineEdit>(dlg, "txtYakusyoku"), QStringLiteral("変更"));
    // Page 1 is shown before asking so the test can see that Yes returns to page 0 with focus in
    // txtWorkerNo.
    find<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(1);
    p.messages.answer(true);
    click(dlg, button);
    QCOMPARE(p.messages.entries.last().text, question);
    QCOMPARE(p.messages.entries.last().caption, QStringLiteral("確認"));
    QCOMPARE(G().gCurSco, start);
    QCOMPARE(find<QTabWidget>(dlg, "PageControl1")->currentIndex(), 0);
    QVERIFY(find<QLineEdit>(dlg, "txtWorkerNo")->hasFocus());
    QCOMPARE(G().gDataChanged, 1);

    // No moves on and drops the change.
    p.messages.answer(false);
    click(dlg, button);
    // First expects firstListedCode and Last expects lastListedCode. Next expects the code in
    // model row 2, the third row, because the dialog was on the second.
    const int expected =
        button == "btnFirst" ? dlg.firstListedCode()
        : button == "btnLast"
            ? dlg.lastListedCode()
            : find<QTableView>(dlg, "StringGrid1")->model()->index(2, 1).data().toInt();
    QCOMPARE(G().gCurSco, expected);
    QCOMPARE(G().gDataChanged, 0);
    QCOMPARE(find<QLineEdit>(dlg, "txtYakusyoku")->text(),
             employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("YAKU"), expected));
    // After the move, txtCureentNo shows the 1-based grid row.
    QCOMPARE(find<QLineEdit>(dlg, "txtCureentNo")->text(), QString::number(dlg.gridRow()));
}

void Tst_employee_register::cancelEmptiesTheForm() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    typeInto(find<QLineEdit>(dlg, "txtWorkName"), QStringLiteral("途中"));
    click(dlg, "btnCansel");
    QVERIFY(find<QLineEdit>(dlg, "txtWorkName")->text().isEmpty());
    QVERIFY(find<QComboBox>(dlg, "cmbWorker")->currentText().isEmpty());
    // The grade combo shows "0 : なし" after cancelling, not an empty text.
    QCOMPARE(find<QComboBox>(dlg, "cmbSikaku")->currentText(), QStringLiteral("0 : なし"));
    QVERIFY(!dlg.rowHighlight());
    // After cancelling, btnAdd, btnMnt and btnDlt are all enabled and no row is highlighted.
    for (const char *b : {"btnAdd", "btnMnt", "btnDlt"})
        QVERIFY(find<QPushButton>(dlg, b)->isEnabled());
    QCOMPARE(G().gDataChanged, 0);
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_employee_register::refusedHugeAmountLeftInItsBoxIsHeld() {
    // A refused text such as 1e300 stays in its box; recomputing the matrix raise and the
    // totals from it must hold it at the limits of the amount types, not overflow them.
    TestProgram p;
    openSample();
    G().gMkigyou2.Frstkyu = 0;
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    // txtKihon1 and txtBonus2 are on page 1.
    find<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(1);
    typeInto(find<QLineEdit>(dlg, "txtKihon1"), QStringLiteral("1e300"));
    leaveTo(find<QLineEdit>(dlg, "txtBonus2"));
    QCOMPARE(shown(p.messages), QStringList{QStringLiteral("入力範囲外です。")});
    QCOMPARE(find<QLineEdit>(dlg, "txtKihon1")->text(), QStringLiteral("1e300"));
    // Switching the matrix option twice makes the dialog recompute from the refused text still in
    // txtKihon1. Zone and sum must then hold values.
    click(dlg, "optMatrix1");
    click(dlg, "optMatrix2");
    QVERIFY(!find<QLineEdit>(dlg, "txtZone")->text().isEmpty());
    QVERIFY(!find<QLineEdit>(dlg, "txtKihonSum")->text().isEmpty());
}

void Tst_employee_register::longStoredTextsSurviveASave() {
    // An import brings texts of any length and of several lines; showing and saving such an
    // employee must keep them whole, while typing stays bound to the box's limit.
    TestProgram p;
    openSample();
    const int sco = firstCode();
    const QString major =
        QStringLiteral("経済学部経済学科国際経済専攻（二〇一〇年度入学、交換留学一年を含む）");
    const QString qualification = QStringLiteral("簿記二級\n社会保険労務士");
    // The texts are pasted between single quotes in the SQL. Neither contains a quote, and the
    // qualification holds a line break.
    exec(DM().ACN2, QStringLiteral("UPDATE MSYAIN2 SET SENKOU = '%1', KSIKAKU = '%2' WHERE SCO = "
                                   "%3 AND")
                            .arg(major, qualification)
                            .arg(sco) +
                        kProjectKey);
    // The major must be longer than 30 characters so that the stored text is longer than the
    // typing limit checked at the end.
    QVERIFY(major.size() > 30);
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    QCOMPARE(G().gCurSco, sco);
    QCOMPARE(find<QLineEdit>(dlg, "txtSenkou")->text(), major);
    typeInto(find<QLineEdit>(dlg, "txtYakusyoku"), QStringLiteral("係長"));
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    click(dlg, "btnMnt");
    QCOMPARE(shown(p.messages), QStringList());
    // Saving through btnMnt keeps both stored texts whole, the long one and the one with a line
    // break.
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN2"), QStringLiteral("SENKOU"), sco), major);
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN2"), QStringLiteral("KSIKAKU"), sco),
             qualification);

    // A new employee's box takes 30 typed characters again.
    click(dlg, "btnCansel");
    typeInto(find<QLineEdit>(dlg, "txtSenkou"), major);
    // Typed into the emptied form, the same text is cut to its first 30 characters.
    QCOMPARE(find<QLineEdit>(dlg, "txtSenkou")->text(), major.left(30));
}

void Tst_employee_register::newEmployeeWithTheCodeTypedLastIsStored() {
    TestProgram p;
    // REKI 0 shows western years, so the four-digit years typed below are accepted.
    exec(DM().ACN1, QStringLiteral("UPDATE MKIGYOU1 SET REKI = 0 WHERE KCO = 1 AND NENDO = 2018"));
    openSample();
    G().gMkigyou2.Frstkyu = 0;
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    click(dlg, "btnCansel");
    const int code = nextFreeCode();
    // The lowest stored evaluation code is used, and it must be above 0 so it is a real code
    // rather than the none entry.
    const int evaluation =
        SqlValue(DM().ACN2, QStringLiteral("SELECT MIN(HCO) FROM MHYOUKA WHERE") + kProjectKey)
            .toInt();
    QVERIFY(evaluation > 0);

    // Every field of the three pages, the code last.
    // clang-format off
    const std::pair<const char *, const char *> basic[] = {
        {"txtWorkerNo", "N-0815"}, {"txtWorkName", "新井 花子"}, {"txtYakusyoku", "主任"},
        {"txtSeiyy", "1990"},      {"txtSeimm", "4"},            {"txtSeidd", "1"},
        {"txtNyuyy", "2015"},      {"txtNyumm", "4"},            {"txtNyudd", "1"},
        {"txtTouyy", "2020"},      {"txtToumm", "10"},           {"txtToudd", "1"},
        {"cmbSikaku", "3"},        {"txtGouhou", "12"},          {"txtTasseiRitsu", "95.5"},
        {"txtKeikenNen", "5"},     {"txtSyokumuTensu", "120"},   {"txtGakureki", "大学"},
        {"txtSenkou", "経済"},     {"txtKSikaku", "簿記"},       {"txtHaizoku", "営業"},
        {"txtHyouka2", "A"},       {"cmbMark", "2"}};
    // clang-format on
    for (const auto &[name, text] : basic) {
        typeInto(find<QWidget>(dlg, name), QString::fromUtf8(text));
        leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    }
    typeInto(find<QComboBox>(dlg, "cmbHyouka1"), QString::number(evaluation));
    click(dlg, "OptSex2");
    auto *workType = find<QComboBox>(dlg, "cmbMibun");
    chooseFirstItem(workType);
    find<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(1);
    // Clearing the matrix link keeps txtAFKihon1 editable, and MLINK is stored as 0.
    click(dlg, "cdResetMLink");
    const std::pair<const char *, const char *> wage[] = {
        {"txtKihon1", "250000"},  {"txtAFKihon1", "260000"}, {"txtTeate1", "10000"},
        {"txtAFTeate1", "12000"}, {"txtBonus1", "300000"},   {"txtBonus2", "310000"},
        {"txtTaisyokuKin", "1.5"}};
    for (const auto &[name, text] : wage) {
        typeInto(find<QLineEdit>(dlg, name), QString::fromUtf8(text));
        leaveTo(find<QLineEdit>(dlg, "txtKihon3"));
    }
    find<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(2);
    auto *band = find<QComboBox>(dlg, "cmbBand");
    auto *role = find<QComboBox>(dlg, "cmbYHyouka");
    chooseFirstItem(band);
    chooseFirstItem(role);
    QVERIFY(band->currentIndex() == 0 && role->currentIndex() == 0);
    // The code is typed last, after every other field, and the form keeps all of them.
    typeInto(find<QComboBox>(dlg, "cmbWorker"), QString::number(code));
    leaveTo(find<QLineEdit>(dlg, "txtZone"));
    QCOMPARE(G().gDataChanged, 1);
    click(dlg, "btnAdd");

    QCOMPARE(shown(p.messages).join(QLatin1Char('|')), QString());
    // The completion notice is recorded in notices, apart from the messages returned by shown,
    // which must be empty.
    QCOMPARE(p.messages.notices, QStringList{"登録しました。"});
    QCOMPARE(G().gDataChanged, 0);
    const auto stored = [code](const char *table, const char *column) {
        return employeeValue(QLatin1String(table), QLatin1String(column), code);
    };
    // Dates are stored as yyyymmdd, so 1990/4/1 becomes "19900401". Each expected list must stay
    // as long as its column array, because the loops index both by the list's size.
    const QStringList expected1 = {"N-0815", "新井 花子", "主任", "19900401", "20150401", "3",
                                   "5",      "95.5",      "1.5",  "300000",   "2",        "0"};
    const char *const columns1[] = {"SCOT",  "SNA",    "YAKU",   "SEIHI",  "NYUHI", "TCO",
                                    "NENSU", "TRITSU", "SRITSU", "SYOUYO", "MCO",   "MLINK"};
    for (int i = 0; i < expected1.size(); ++i)
        QCOMPARE(stored("MSYAIN1", columns1[i]), expected1[i]);
    // Band and role are stored as the codes of the first items chosen, read back with ComboCode.
    QCOMPARE(stored("MSYAIN1", "BANDID"), QString::number(ComboCode(band)));
    QCOMPARE(stored("MSYAIN1", "YHYOUKA"), QString::number(ComboCode(role)));
    const QStringList expected2 = {"1",      "3",      "12",    "20201001", "120",
                                   "大学",   "経済",   "簿記",  "営業",     "A",
                                   "250000", "260000", "10000", "12000",    "310000"};
    const char *const columns2[] = {"SEIBETSU", "TOUKYU", "GOUHOU",  "THI",     "TENSU",
                                    "GAKU",     "SENKOU", "KSIKAKU", "KEIKEN",  "HNA1",
                                    "KKYU1",    "NKKYU1", "TEATE1",  "NTEATE1", "SYOUYO2"};
    for (int i = 0; i < expected2.size(); ++i)
        QCOMPARE(stored("MSYAIN2", columns2[i]), expected2[i]);
    QCOMPARE(stored("MSYAIN2", "HCO"), QString::number(evaluation));
    QCOMPARE(stored("MSYAIN2", "SM1"), QString::number(ComboCode(workType)));
    QVERIFY(ComboCode(workType) > 0);
}

void Tst_employee_register::yearBoxesFollowTheCalendar_data() {
    // The western calendar takes four-digit or two-digit years and refuses three digits. The era
    // calendar takes two digits and refuses a four-digit year.
    QTest::addColumn<int>("reki"); // the company's calendar: 0 western, 1 era
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("message"); // on leaving the birth year; empty when taken
    const QString outOfRange = QStringLiteral("入力範囲外です。");
    QTest::newRow("western, whole year") << 0 << "1958" << QString();
    QTest::newRow("western, two places") << 0 << "58" << QString();
    QTest::newRow("western, three places") << 0 << "958" << outOfRange;
    QTest::newRow("era, two places") << 1 << "33" << QString();
    QTest::newRow("era, whole year") << 1 << "1958" << outOfRange;
}

void Tst_employee_register::yearBoxesFollowTheCalendar() {
    QFETCH(int, reki);
    QFETCH(QString, year);
    QFETCH(QString, message);
    TestProgram p;
    exec(DM().ACN1,
         QStringLiteral("UPDATE MKIGYOU1 SET REKI = %1 WHERE KCO = 1 AND NENDO = 2018").arg(reki));
    openSample();
    const int sco = firstCode();
    const QString birth = employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SEIHI"), sco);
    // The stored birth date has eight characters, yyyymmdd.
    QCOMPARE(birth.size(), 8);
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    auto *box = find<QLineEdit>(dlg, "txtSeiyy");
    // In the western calendar the box shows the first four digits of the stored date. The era case
    // compares the box with itself, so only the western case is checked here.
    QCOMPARE(box->text(), reki == 0 ? birth.left(4) : box->text());
    // The employee as shown is saved with its dates as they were.
    typeInto(find<QLineEdit>(dlg, "txtYakusyoku"), QStringLiteral("係長"));
    // Passing through the year box and leaving it runs its exit check on the loaded text. The save
    // that follows must keep SEIHI as stored.
    leaveTo(box);
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    click(dlg, "btnMnt");
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SEIHI"), sco), birth);
    QCOMPARE(employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("YAKU"), sco),
             QStringLiteral("係長"));

    // Then the row's year is typed. A refusal leaves the focus in the box, and acceptance moves it
    // on.
    typeInto(box, year);
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    QCOMPARE(shown(p.messages), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(box->hasFocus(), !message.isEmpty());
}

void Tst_employee_register::choosingAStoredCodeAsksBeforeDroppingTypedValues_data() {
    QTest::addColumn<bool>("newEmployee"); // the typed values are those of a new employee
    QTest::addColumn<bool>("inList");      // the employee is chosen in the list, not typed
    QTest::addColumn<bool>("stay");        // the answer
    QTest::newRow("stored employee, stay") << false << false << true;
    QTest::newRow("stored employee, go") << false << false << false;
    QTest::newRow("new employee, stay") << true << false << true;
    QTest::newRow("new employee, go") << true << false << false;
    QTest::newRow("chosen in the list, stay") << true << true << true;
    // The list row starts from a stored employee. The other list row starts from a new one.
    QTest::newRow("chosen in the list, go") << false << true << false;
}

void Tst_employee_register::choosingAStoredCodeAsksBeforeDroppingTypedValues() {
    QFETCH(bool, newEmployee);
    QFETCH(bool, inList);
    QFETCH(bool, stay);
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    auto *code = find<QComboBox>(dlg, "cmbWorker");
    int formCode = G().gCurSco;
    // A new code keeps the form and moves gCurSco to that code without asking.
    if (newEmployee) {
        click(dlg, "btnCansel");
        formCode = nextFreeCode();
        typeInto(find<QLineEdit>(dlg, "txtWorkName"), QStringLiteral("入力中"));
        typeInto(code, QString::number(formCode));
        leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
        QCOMPARE(shown(p.messages), QStringList()); // a new code keeps the form as it is
        QCOMPARE(G().gCurSco, formCode);
    } else {
        typeInto(find<QLineEdit>(dlg, "txtWorkName"), QStringLiteral("入力中"));
    }
    QCOMPARE(G().gDataChanged, 1);
    auto *grid = find<QTableView>(dlg, "StringGrid1");
    // The code in model row 2 is the destination. rowBefore lets the stay case check that the grid
    // selection went back.
    const int other = grid->model()->index(2, 1).data().toInt();
    const int rowBefore = grid->currentIndex().row();
    p.messages.answer(stay);
    if (inList) {
        // The click hits the centre of the row 2 cell in column 3 rather than typing the code.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(2, 3)).center());
        QCoreApplication::processEvents();
    } else {
        typeInto(code, QString::number(other));
        leaveTo(find<QLineEdit>(dlg, "txtYakusyoku"));
    }

    // Exactly one question is asked, the fixed start followed by the phrase for a chosen entry.
    QCOMPARE(shown(p.messages), QStringList{kAskChanged + QStringLiteral("選択したデータ　へ。")});
    QCOMPARE(p.messages.entries.last().caption, QStringLiteral("確認"));
    if (stay) {
        // Answering stay keeps the form's code, puts it back into the code box and keeps the typed
        // name. The flag stays set, focus goes to txtWorkerNo, and a list click restores the
        // earlier row.
        QCOMPARE(G().gCurSco, formCode);
        QCOMPARE(code->currentText(), QString::number(formCode));
        QCOMPARE(find<QLineEdit>(dlg, "txtWorkName")->text(), QStringLiteral("入力中"));
        QCOMPARE(G().gDataChanged, 1);
        QVERIFY(find<QLineEdit>(dlg, "txtWorkerNo")->hasFocus());
        if (inList) QCOMPARE(grid->currentIndex().row(), rowBefore);
    } else {
        // Answering go loads the chosen employee and clears the flag.
        QCOMPARE(G().gCurSco, other);
        QCOMPARE(find<QLineEdit>(dlg, "txtWorkName")->text(),
                 employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SNA"), other));
        QCOMPARE(G().gDataChanged, 0);
    }
}

void Tst_employee_register::fieldsShowWholeAtTheScreenBudget() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    dlg.resize(kScreenBudget);
    QCoreApplication::processEvents();
    // The dialog's minimum size hint must fit within kScreenBudget, so it can be resized down to
    // that size.
    QVERIFY(dlg.minimumSizeHint().width() <= kScreenBudget.width());
    QVERIFY(dlg.minimumSizeHint().height() <= kScreenBudget.height());
    // On a new employee the note beside the mark is visible too, so it is included in the checks.
    click(dlg, "btnCansel"); // a new employee: the note beside the mark shows too
    auto *tabs = find<QTabWidget>(dlg, "PageControl1");
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(find<QWidget>(dlg, "cmbSeiNengou")->isVisibleTo(&dlg));
    const char *const header[] = {"cmbWorker", "txtCureentNo", "txtLastNo", "btnAdd",   "btnMnt",
                                  "btnDlt",    "btnCansel",    "btnClose",  "btnFirst", "btnLast"};
    for (const char *name : header)
        QVERIFY2(wholeShown(find<QWidget>(dlg, name)), name);
    // Every control of every page, the era boxes of the calendar shown included.
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        int controls = 0;
        for (QWidget *w : tabs->widget(page)->findChildren<QWidget *>()) {
            // Hidden, unnamed and Qt-internal "qt_" children are skipped, so only the dialog's
            // named controls are counted.
            if (!w->isVisibleTo(&dlg) || w->objectName().isEmpty() ||
                w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            ++controls;
            QVERIFY2(wholeShown(w), qPrintable(w->objectName()));
        }
        // More than five controls per page ensures the loop actually checked something on each
        // page.
        QVERIFY(controls > 5);
    }
    // The list keeps room for several employees below.
    auto *grid = find<QTableView>(dlg, "StringGrid1");
    QVERIFY(wholeShown(grid));
    // The grid viewport must hold at least five rows of the default height.
    QVERIFY(grid->viewport()->height() >= 5 * grid->verticalHeader()->defaultSectionSize());
}

void Tst_employee_register::noteWhileThereIsNoMark() {
    TestProgram p;
    openSample();
    const int first = firstCode();
    // Only the first employee keeps a mark (code 3). Every later code gets 0, so the second
    // employee in the list has none.
    exec(DM().ACN2,
         QStringLiteral("UPDATE MSYAIN1 SET MCO = 3 WHERE SCO = %1 AND").arg(first) + kProjectKey);
    exec(DM().ACN2,
         QStringLiteral("UPDATE MSYAIN1 SET MCO = 0 WHERE SCO > %1 AND").arg(first) + kProjectKey);
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    auto *note = find<QLabel>(dlg, "labNoMark");
    QCOMPARE(note->text(), QStringLiteral("※プロットされません"));
    // The note is hidden when a mark is set. It shows for an empty mark and for "0 : なし", and
    // hides again once mark 2 is chosen.
    QVERIFY(!note->isVisible());
    click(dlg, "btnNext"); // stored without a mark
    QVERIFY(find<QComboBox>(dlg, "cmbMark")->currentText().isEmpty());
    QVERIFY(note->isVisible());
    click(dlg, "btnCansel"); // a new employee: "0 : なし"
    QVERIFY(note->isVisible());
    auto *mark = find<QComboBox>(dlg, "cmbMark");
    typeInto(mark, QStringLiteral("2"));
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    QVERIFY(mark->currentText().startsWith(QStringLiteral("2 : ")));
    QVERIFY(!note->isVisible());
    typeInto(mark, QStringLiteral("0"));
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    QCOMPARE(mark->currentText(), QStringLiteral("0 : なし"));
    QVERIFY(note->isVisible());
    QCOMPARE(shown(p.messages), QStringList());
}

void Tst_employee_register::enterGoesThroughTheFieldsInScreenOrder() {
    TestProgram p;
    openSample();
    // Every wage box editable: no wage-table item, no matrix link. A group of options is one
    // stop: the option chosen (女), or the first while none is (the link).
    G().gMkigyou2.Frstkyu = 0;
    // MLINK 0 removes the matrix stop. SEIBETSU 1 makes OptSex2 the chosen option, so it is the
    // stop for its group.
    exec(DM().ACN2,
         QStringLiteral("UPDATE MSYAIN1 SET MLINK = 0 WHERE SCO = %1 AND").arg(firstCode()) +
             kProjectKey);
    exec(DM().ACN2,
         QStringLiteral("UPDATE MSYAIN2 SET SEIBETSU = 1 WHERE SCO = %1 AND").arg(firstCode()) +
             kProjectKey);
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    QVERIFY(find<QWidget>(dlg, "cmbNyuNengou")->isVisibleTo(&dlg)); // the era calendar
    // Focus starts in the code combo. Each Enter must move to the next name in expected, and the
    // page changes are included.
    find<QComboBox>(dlg, "cmbWorker")->setFocus(Qt::MouseFocusReason);
    const QStringList expected = {
        // 基本情報
        "txtWorkerNo", "txtWorkName", "OptSex2", "cmbSeiNengou", "txtSeiyy", "txtSeimm", "txtSeidd",
        "cmbNyuNengou", "txtNyuyy", "txtNyumm", "txtNyudd", "cmbTouNengou", "txtTouyy", "txtToumm",
        "txtToudd", "cmbMibun", "txtYakusyoku", "cmbMark", "cmbSikaku", "txtGouhou", "cmbHyouka1",
        "txtTasseiRitsu", "txtKeikenNen", "txtSyokumuTensu", "txtGakureki", "txtSenkou",
        "txtKSikaku", "txtHaizoku", "txtHyouka2", "txtHyouka3", "txtHyouka4",
        // 賃金情報
        "txtKihon1", "txtAFKihon1", "txtKihon2", "txtAFKihon2", "txtKihon3", "txtAFKihon3",
        "txtTeate1", "txtAFTeate1", "txtTeate2", "txtAFTeate2", "txtTeate3", "txtAFTeate3",
        "txtTeate4", "txtAFTeate4", "txtTeate5", "txtAFTeate5", "txtBonus1", "txtBonus2",
        "txtTaisyokuKin", "optMatrix1",
        // バンド情報, then the save of a stored employee
        "cmbBand", "cmbYHyouka", "btnMnt"};
    QStringList reached;
    // Enter is pressed once per expected stop, and the stop reached is recorded after each press.
    // The last stop is btnMnt because a stored employee is shown.
    for (int i = 0; i < expected.size(); ++i) {
        pressEnter();
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, expected);
    QCOMPARE(shown(p.messages), QStringList());
    // Moving with Enter alone must not set the change flag.
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_employee_register::downAndUpLeaveNone_data() {
    QTest::addColumn<QString>("combo");
    QTest::newRow("grade") << "cmbSikaku";
    QTest::newRow("evaluation") << "cmbHyouka1";
}

void Tst_employee_register::downAndUpLeaveNone() {
    QFETCH(QString, combo);
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    click(dlg, "btnCansel");
    auto *box = find<QComboBox>(dlg, combo);
    QCOMPARE(box->currentText(), QStringLiteral("0 : なし"));
    box->setFocus(Qt::TabFocusReason);
    // Down from "0 : なし" moves to the item starting "1 : " and marks a change. Up returns to "0 :
    // なし".
    QTest::keyClick(box, Qt::Key_Down);
    QVERIFY(box->currentText().startsWith(QStringLiteral("1 : ")));
    QCOMPARE(G().gDataChanged, 1);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentText(), QStringLiteral("0 : なし"));
    // The items are those of the codes stored, "0 : なし" among them.
    QCOMPARE(box->findText(QStringLiteral("0 : なし")), 0);
    QVERIFY(box->count() > 2);
}

void Tst_employee_register::headingSortsTheListAndTheMovesFollowIt() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    auto *grid = find<QTableView>(dlg, "StringGrid1");
    click(dlg, "btnNext");
    const int shownCode = G().gCurSco;
    typeInto(find<QLineEdit>(dlg, "txtYakusyoku"), QStringLiteral("入力中"));

    // 年　齢, as numbers; the employee shown and what was typed stay.
    constexpr int kAge = 4;
    clickHeading(grid, kAge);
    const QStringList ages = columnShown(grid, kAge);
    // Ages must not decrease down the list, and first below last ensures the column really varies.
    for (int r = 1; r < ages.size(); ++r)
        QVERIFY2(ages[r - 1].toInt() <= ages[r].toInt(), qPrintable(ages.join(',')));
    QVERIFY(ages.first().toInt() < ages.last().toInt());
    QStringList numbers;
    for (int r = 1; r <= ages.size(); ++r)
        numbers << QString::number(r);
    // Column 0 is renumbered 1 to n in the new order.
    QCOMPARE(columnShown(grid, 0), numbers);
    QCOMPARE(G().gCurSco, shownCode);
    QCOMPARE(find<QLineEdit>(dlg, "txtYakusyoku")->text(), QStringLiteral("入力中"));
    QCOMPARE(G().gDataChanged, 1);
    // The current employee's new 1-based row must match gridRow, the grid's current index and
    // txtCureentNo.
    const int row = columnShown(grid, 1).indexOf(QString::number(shownCode)) + 1;
    QCOMPARE(dlg.gridRow(), row);
    QCOMPARE(grid->currentIndex().row() + 1, row);
    QCOMPARE(find<QLineEdit>(dlg, "txtCureentNo")->text(), QString::number(row));
    QVERIFY(shown(p.messages).isEmpty());
    // Cancelling drops the typed change, so the moves below do not ask.
    click(dlg, "btnCansel");

    // The moves go by the order shown.
    const QStringList codes = columnShown(grid, 1);
    click(dlg, "btnFirst");
    QCOMPARE(QString::number(G().gCurSco), codes.first());
    click(dlg, "btnNext");
    QCOMPARE(QString::number(G().gCurSco), codes[1]);
    QCOMPARE(find<QLineEdit>(dlg, "txtCureentNo")->text(), QStringLiteral("2"));
    click(dlg, "btnLast");
    QCOMPARE(QString::number(G().gCurSco), codes.last());
    // Next on the last row stays put, and Back then goes to the row before it.
    click(dlg, "btnNext"); // on the last: nothing
    QCOMPARE(QString::number(G().gCurSco), codes.last());
    click(dlg, "btnBack");
    QCOMPARE(QString::number(G().gCurSco), codes[codes.size() - 2]);

    // A second click reverses.
    clickHeading(grid, kAge);
    QStringList reversed = columnShown(grid, 1);
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(reversed, codes);
    QCOMPARE(G().gCurSco, codes[codes.size() - 2].toInt());
    QCOMPARE(find<QLineEdit>(dlg, "txtCureentNo")->text(), QStringLiteral("2"));

    // Sorted by 役　職, an employee whose position is changed keeps being the current row
    // where the change puts it.
    constexpr int kPosition = 6;
    clickHeading(grid, kPosition);
    const int last = grid->model()->rowCount();
    // Sorting ascending by position puts the non-empty position on the last row. Emptying it and
    // saving must move that employee up.
    QVERIFY(!grid->model()->index(last - 1, kPosition).data().toString().isEmpty());
    click(dlg, "btnLast");
    const int moved = G().gCurSco;
    typeInto(find<QLineEdit>(dlg, "txtYakusyoku"), QString());
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    click(dlg, "btnMnt");
    const int movedRow = columnShown(grid, 1).indexOf(QString::number(moved)) + 1;
    // The saved employee ends on an earlier row with an empty position, and that row is the
    // current one.
    QVERIFY(movedRow < last);
    QCOMPARE(grid->model()->index(movedRow - 1, kPosition).data().toString(), QString());
    QCOMPARE(grid->currentIndex().row() + 1, movedRow);
    QCOMPARE(dlg.gridRow(), movedRow);
    click(dlg, "btnNext");
    // Next goes to the row after the moved employee in the new order.
    QCOMPARE(G().gCurSco, grid->model()->index(movedRow, 1).data().toInt());
    QVERIFY(shown(p.messages).isEmpty());
}

void Tst_employee_register::typingFindsAnEmployee_data() {
    QTest::addColumn<int>("field"); // what is typed: a part of the code (1), number (2), name (3)
    QTest::newRow("by name") << 3;
    QTest::newRow("by employee number") << 2;
    QTest::newRow("by code") << 1;
}

void Tst_employee_register::typingFindsAnEmployee() {
    QFETCH(int, field);
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    auto *grid = find<QTableView>(dlg, "StringGrid1");
    const int target = grid->model()->index(9, 1).data().toInt();
    const QString cell = grid->model()->index(9, field).data().toString();
    // The code is typed whole. For the number the last four characters are typed, and for the name
    // the last two, so "ABCDEF" gives "EF".
    const QString part = field == 1 ? cell : cell.right(field == 2 ? 4 : 2);
    QVERIFY(!part.trimmed().isEmpty());
    auto *box = find<QComboBox>(dlg, "cmbWorker");
    typeInto(box, part);
    auto *offers = find<QListView>(dlg, "lstFind");
    QVERIFY(offers->isVisible());
    // Every employee offered holds the typed text in its code, number or name; the one looked
    // for is among them, shown with its name.
    const QAbstractItemModel *offered = offers->model();
    QModelIndex wanted;
    for (int r = 0; r < offered->rowCount(); ++r) {
        const QModelIndex i = offered->index(r, 0);
        // Each offer starts with the code followed by a space. The code is looked up in grid
        // column 1 to find that employee's row.
        const int code = i.data().toString().section(QLatin1Char(' '), 0, 0).toInt();
        const int row = grid->model()
                            ->match(grid->model()->index(0, 1), Qt::DisplayRole,
                                    QString::number(code), 1, Qt::MatchExactly)
                            .value(0)
                            .row();
        QVERIFY2(row >= 0, qPrintable(i.data().toString()));
        bool holds = false;
        // The typed part must occur in the code, the number or the name of every employee offered.
        for (int column : {1, 2, 3})
            holds = holds || grid->model()->index(row, column).data().toString().contains(part);
        QVERIFY2(holds, qPrintable(i.data().toString()));
        if (code == target) wanted = i;
    }
    QVERIFY(wanted.isValid());
    // The wanted offer must also show the name from grid row 9.
    QVERIFY(wanted.data().toString().contains(grid->model()->index(9, 3).data().toString()));
    // The offer is scrolled into view before clicking its centre. Choosing it hides the list,
    // loads the employee, puts its code in the box and makes row 10 current.
    offers->scrollTo(wanted);
    QTest::mouseClick(offers->viewport(), Qt::LeftButton, {}, offers->visualRect(wanted).center());
    QCoreApplication::processEvents();
    QVERIFY(!offers->isVisible());
    QCOMPARE(G().gCurSco, target);
    QCOMPARE(box->currentText(), QString::number(target));
    QCOMPARE(find<QLineEdit>(dlg, "txtWorkName")->text(),
             employeeValue(QStringLiteral("MSYAIN1"), QStringLiteral("SNA"), target));
    QCOMPARE(dlg.gridRow(), 10);
    QCOMPARE(shown(p.messages), QStringList());
}

QTEST_MAIN(Tst_employee_register)
#include "tst_employee_register.moc"
