// Two users on one company: a screen's save must not overwrite what another user stored since
// the screen read it. The other user is a connection of its own to the same data, committing
// at once; the screen's save then writes nothing, asks once whether to read the data again,
// and keeps the typed values when the user says no.

#include "band_creation.h"
#include "band_loaders.h"
#include "band_names.h"
#include "basic_settings.h"
#include "combo_utils.h"
#include "company_data.h"
#include "employee_register.h"
#include "list_grid.h"
#include "loaders.h"
#include "matrix_ids.h"
#include "matrix_input.h"
#include "other_user.h"
#include "raise_input.h"
#include "role_evaluations.h"
#include "state.h"
#include "test_program.h"
#include "work_types.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

const QString kProjectKey = QStringLiteral(" KCO = 1 AND NENDO = 2018");
const QString kAskReload =
    QStringLiteral("他のユーザーがこのデータを変更しました。\r\n最新のデータを読み込みますか？");

QString employeeWhere(int sco) {
    return QStringLiteral(" WHERE SCO = %1 AND").arg(sco) + kProjectKey;
}

// The row of a table the screens under test show: employee `sco`, the sample company's
// settings, work type 1.
QString rowWhere(const QString &table, int sco) {
    if (table.startsWith(QLatin1String("MSYAIN"))) return employeeWhere(sco);
    if (table == QLatin1String("SALARYNAME"))
        return QStringLiteral(" WHERE SALARYID = 1 AND") + kProjectKey;
    return QStringLiteral(" WHERE") + kProjectKey;
}

// "MSYAIN1.SNA" of the row as stored.
QString stored(const QString &tableColumn, int sco) {
    const QString table = tableColumn.section(QLatin1Char('.'), 0, 0);
    const QString column = tableColumn.section(QLatin1Char('.'), 1);
    return SqlValue(DM().ACN2,
                    QStringLiteral("SELECT %1 FROM %2").arg(column, table) + rowWhere(table, sco));
}

QString setColumn(const QString &tableColumn, const QString &value, int sco) {
    const QString table = tableColumn.section(QLatin1Char('.'), 0, 0);
    return QStringLiteral("UPDATE %1 SET %2 = %3")
               .arg(table, tableColumn.section(QLatin1Char('.'), 1), value) +
           rowWhere(table, sco);
}

int firstCode() {
    return SqlValue(DM().ACN2, QStringLiteral("SELECT MIN(SCO) FROM MSYAIN1 WHERE") + kProjectKey)
        .toInt();
}

int nextFreeCode() {
    return SqlValue(DM().ACN2,
                    QStringLiteral("SELECT MAX(SCO) + 1 FROM MSYAIN1 WHERE") + kProjectKey)
        .toInt();
}

// Values the screens do not write back as they were stored: NULL texts and a rate with a
// trailing zero. Saving them in their own form must not look like another user's change.
void storeOddForms(const QString &screen, int sco) {
    QStringList columns;
    if (screen == QLatin1String("TNX0020"))
        columns = {QStringLiteral("MKIGYOU2.BEARITSU=2.50"), QStringLiteral("MKIGYOU2.TNA5=NULL")};
    else if (screen == QLatin1String("TfrmSalaryName"))
        columns = {QStringLiteral("SALARYNAME.TEATE5=NULL")};
    else
        columns = {QStringLiteral("MSYAIN1.TRITSU=217.20"), QStringLiteral("MSYAIN1.MNA=NULL"),
                   QStringLiteral("MSYAIN2.GAKU=NULL")};
    for (const QString &c : columns)
        exec(DM().ACN2, setColumn(c.section(u'=', 0, 0), c.section(u'=', 1), sco));
}

// The work types screen empties itself after a save: the user enters the id again.
void showRow(QDialog &dlg) {
    if (dlg.objectName() != QLatin1String("frmSalaryName")) return;
    auto *id = find<QComboBox>(dlg, "cmbSalaryID");
    if (!id->currentText().isEmpty()) return;
    typeInto(id, QStringLiteral("1"));
    leaveTo(find<QLineEdit>(dlg, "txtName"));
}

// A screen open on employee `sco`, shown and active.
std::unique_ptr<QDialog> openScreen(const QString &screen, int sco) {
    if (screen == QLatin1String("TNX0030")) {
        auto dlg = std::make_unique<TNX0030>();
        dlg->prepare();
        showActive(*dlg);
        if (G().gCurSco != sco) {
            typeInto(find<QComboBox>(*dlg, "cmbWorker"), QString::number(sco));
            leaveTo(find<QLineEdit>(*dlg, "txtWorkerNo"));
        }
        return dlg;
    }
    if (screen == QLatin1String("TNX3010")) {
        auto dlg = std::make_unique<TNX3010>();
        dlg->prepare(LoadWageTable());
        showActive(*dlg);
        typeInto(find<QComboBox>(*dlg, "cmbWorkerCode"), QString::number(sco));
        leaveTo(find<QComboBox>(*dlg, "cmbNewBAND"));
        return dlg;
    }
    if (screen == QLatin1String("TNX0020")) {
        auto dlg = std::make_unique<TNX0020>(nullptr);
        dlg->prepare(2, kSampleCompany, kSampleYear);
        showActive(*dlg);
        return dlg;
    }
    auto dlg = std::make_unique<TfrmSalaryName>();
    dlg->prepare();
    showActive(*dlg);
    showRow(*dlg);
    return dlg;
}

// Types into a field of the screen's page `page` and leaves it, as the user does.
void typeField(QDialog &dlg, int page, const QString &field, const QString &text) {
    if (page >= 0) find<QTabWidget>(dlg, "PageControl1")->setCurrentIndex(page);
    showRow(dlg);
    auto *box = find<QLineEdit>(dlg, field);
    typeInto(box, text);
    QWidget *next = box->nextInFocusChain();
    leaveTo(next && next != box ? next : &dlg);
}

// The screens that save a whole set of rows: the basic settings, the band creation, the matrix
// input and the code lists. Each is opened on the sample project and changed in one value
// through its own controls.

std::unique_ptr<QDialog> openRowsScreen(const QString &screen) {
    std::unique_ptr<QDialog> dlg;
    if (screen == QLatin1String("TNX0070")) {
        auto settings = std::make_unique<TNX0070>();
        settings->prepare();
        dlg = std::move(settings);
    } else if (screen == QLatin1String("TfrmBand")) {
        LoadBandTbl2();
        auto bands = std::make_unique<TfrmBand>();
        bands->prepare();
        dlg = std::move(bands);
    } else if (screen == QLatin1String("TfrmBandName")) {
        auto names = std::make_unique<TfrmBandName>();
        names->prepare();
        dlg = std::move(names);
    } else if (screen == QLatin1String("TfrmMatInput")) {
        LoadYHyoukaTbl();
        auto matrix = std::make_unique<TfrmMatInput>();
        matrix->prepare();
        auto *combo = find<QComboBox>(*matrix, "cmbMatrixID");
        combo->setCurrentIndex(SelectComboCode(combo, QStringLiteral("1")));
        dlg = std::move(matrix);
    } else {
        std::unique_ptr<TListScreen> list;
        if (screen == QLatin1String("TfrmMatrixid"))
            list = std::make_unique<TfrmMatrixid>();
        else
            list = std::make_unique<TfrmYHyouka>();
        list->prepare();
        dlg = std::move(list);
    }
    showActive(*dlg);
    return dlg;
}

void clickTab(QDialog &dlg, int page) {
    QTabBar *bar = find<QTabWidget>(dlg, "PageControl1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    QApplication::processEvents();
}

// Types `text` into the screen's field (`field`: an object name, or "row,column" of a grid)
// as the user does.
void changeRows(QDialog &dlg, const QString &screen, const QString &field, const QString &text) {
    if (screen == QLatin1String("TNX0070")) {
        auto *box = find<QLineEdit>(dlg, field);
        auto *pages = find<QTabWidget>(dlg, "pgcBase");
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(box)) pages->setCurrentIndex(i);
        typeInto(box, text);
        leaveTo(box->nextInFocusChain());
        return;
    }
    if (screen == QLatin1String("TfrmBand")) {
        // The settings page, then the zone page where the bands are saved.
        clickTab(dlg, TfrmBand::SettingsPage);
        typeInto(find<QLineEdit>(dlg, field), text);
        clickTab(dlg, TfrmBand::ZonePage);
        return;
    }
    if (screen == QLatin1String("TfrmBandName")) {
        // Band 1, chosen by its id; the screen empties its inputs after a save.
        auto *id = find<QComboBox>(dlg, "cmbBandID");
        auto *box = find<QLineEdit>(dlg, field);
        if (id->currentText().isEmpty()) {
            typeInto(id, QStringLiteral("1"));
            leaveTo(box);
        }
        typeInto(box, text);
        leaveTo(find<QLineEdit>(dlg, "txtTeigi"));
        return;
    }
    const int row = field.section(u',', 0, 0).toInt();
    const int column = field.section(u',', 1).toInt();
    if (screen == QLatin1String("TfrmMatInput")) {
        auto *grid = find<QTableWidget>(dlg, "StringGrid1");
        const QModelIndex cell = grid->model()->index(row, column);
        // Choosing the matrix opens the first cell's editor; after a save a click opens it.
        if (!grid->indexWidget(cell))
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(cell).center());
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
        QVERIFY(editor);
        retype(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
        return;
    }
    TListGrid *grid = dynamic_cast<TListScreen &>(dlg).grid();
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// A statement narrowed to the rows of the sample project.
QString ofProject(const QString &sql) {
    return sql +
           (sql.contains(QLatin1String(" WHERE ")) ? QStringLiteral(" AND")
                                                   : QStringLiteral(" WHERE")) +
           kProjectKey;
}

// Whether a statement is on the control database: the company index is.
bool onControl(const QString &sql) {
    return sql.contains(QLatin1String("MKIGYOU1"));
}

// The first value a statement reads of the sample project.
QString storedValue(const QString &sql) {
    return SqlValue(onControl(sql) ? DM().ACN1 : DM().ACN2, ofProject(sql));
}

} // namespace

class Tst_other_users_changes : public QObject {
    Q_OBJECT
private slots:
    void saveOverAnotherUsersChangeAsksToReload_data();
    void saveOverAnotherUsersChangeAsksToReload();
    void registeringACodeAnotherUserTookAsksToReload();
    void deletingAnEmployeeAnotherUserChangedAsksToReload();
    void savingRowsAnotherUserChangedAsksToReload_data();
    void savingRowsAnotherUserChangedAsksToReload();
};

void Tst_other_users_changes::saveOverAnotherUsersChangeAsksToReload_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    // What this user types: the page and field, the column it is stored in and how.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("storedTyped");
    // What the other user stores meanwhile (a column the screen writes too).
    QTest::addColumn<QString>("otherColumn");
    QTest::addColumn<QString>("otherValue");

    QTest::newRow("employee register") << "TNX0030"
                                       << "btnMnt" << 0 << "txtWorkName"
                                       << "新しい名前"
                                       << "MSYAIN1.SNA"
                                       << "新しい名前"
                                       << "MSYAIN1.YAKU"
                                       << "部長";
    QTest::newRow("employee register, wage page") << "TNX0030"
                                                  << "btnMnt" << 1 << "txtTeate2"
                                                  << "23456"
                                                  << "MSYAIN2.TEATE2"
                                                  << "23456"
                                                  << "MSYAIN2.GOUHOU"
                                                  << "17";
    QTest::newRow("raise input") << "TNX3010"
                                 << "btnAdd" << 1 << "txtATeate2"
                                 << "25000"
                                 << "MSYAIN2.NTEATE2"
                                 << "25000"
                                 << "MSYAIN2.TEATE1"
                                 << "12345";
    QTest::newRow("company data") << "TNX0020"
                                  << "btnMnt" << -1 << "txtCorpName"
                                  << "新しい会社"
                                  << "MKIGYOU2.KNA"
                                  << "新しい会社"
                                  << "MKIGYOU2.TAIKEI"
                                  << "職務給体系";
    QTest::newRow("work types") << "TfrmSalaryName"
                                << "btnAdd" << -1 << "txtName"
                                << "嘱託"
                                << "SALARYNAME.SALARYNAME"
                                << "嘱託"
                                << "SALARYNAME.TEIGI"
                                << "定義";
}

void Tst_other_users_changes::saveOverAnotherUsersChangeAsksToReload() {
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QString, storedTyped);
    QFETCH(QString, otherColumn);
    QFETCH(QString, otherValue);
    TestProgram p;
    openSample();
    const int sco = firstCode();
    storeOddForms(screen, sco);
    const std::unique_ptr<QDialog> dlg = openScreen(screen, sco);
    const QString before = stored(column, sco);
    QVERIFY(before != storedTyped);
    QVERIFY(stored(otherColumn, sco) != otherValue);

    OtherUser other;
    other.exec(setColumn(otherColumn, SqlText(otherValue), sco));
    typeField(*dlg, page, field, typed);
    const QString typedShown = find<QLineEdit>(*dlg, field)->text();
    p.messages.answer(false);
    click(*dlg, button);

    // Nothing written, the other user's value kept, the question asked once.
    QCOMPARE(shown(p.messages), QStringList{kAskReload});
    QCOMPARE(stored(otherColumn, sco), otherValue);
    QCOMPARE(stored(column, sco), before);
    // No keeps what was typed; saving again is refused again.
    QCOMPARE(find<QLineEdit>(*dlg, field)->text(), typedShown);
    p.messages.entries.clear();
    p.messages.answer(true);
    click(*dlg, button);
    QCOMPARE(shown(p.messages), QStringList{kAskReload});
    QCOMPARE(stored(column, sco), before);

    // Yes shows the data as stored now; typed again, it is saved over the other user's change.
    QCOMPARE(G().gDataChanged, 0);
    QVERIFY(find<QLineEdit>(*dlg, field)->text() != typedShown);
    p.messages.entries.clear();
    typeField(*dlg, page, field, typed);
    click(*dlg, button);
    QVERIFY2(shown(p.messages).isEmpty(), qPrintable(shown(p.messages).join(u'|')));
    QCOMPARE(stored(column, sco), storedTyped);
    QCOMPARE(stored(otherColumn, sco), otherValue);

    // The screen's own save is no other user's change: saving again asks nothing.
    typeField(*dlg, page, field, QStringLiteral("1"));
    click(*dlg, button);
    QVERIFY2(shown(p.messages).isEmpty(), qPrintable(shown(p.messages).join(u'|')));
    QCOMPARE(stored(column, sco), QStringLiteral("1"));
}

void Tst_other_users_changes::registeringACodeAnotherUserTookAsksToReload() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    const int code = nextFreeCode();
    click(dlg, "btnCansel");
    typeInto(find<QComboBox>(dlg, "cmbWorker"), QString::number(code));
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));
    typeInto(find<QLineEdit>(dlg, "txtWorkName"), QStringLiteral("新人"));
    leaveTo(find<QLineEdit>(dlg, "txtWorkerNo"));

    // The other user registers an employee under the same code meanwhile.
    OtherUser other;
    other.exec(QStringLiteral("INSERT INTO MSYAIN1 (KCO, HSCO, SCO, NENDO, SNA) "
                              "VALUES (1, 0, %1, 2018, '他の人')")
                   .arg(code));
    other.exec(
        QStringLiteral("INSERT INTO MSYAIN2 (KCO, SCO, NENDO) VALUES (1, %1, 2018)").arg(code));
    p.messages.answer(true);
    click(dlg, "btnAdd");

    QCOMPARE(shown(p.messages), QStringList{kAskReload});
    QCOMPARE(stored(QStringLiteral("MSYAIN1.SNA"), code), QStringLiteral("他の人"));
    // Yes shows the other user's employee.
    QCOMPARE(find<QLineEdit>(dlg, "txtWorkName")->text(), QStringLiteral("他の人"));
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_other_users_changes::deletingAnEmployeeAnotherUserChangedAsksToReload() {
    TestProgram p;
    openSample();
    TNX0030 dlg;
    dlg.prepare();
    showActive(dlg);
    const int sco = G().gCurSco;
    OtherUser other;
    other.exec(setColumn(QStringLiteral("MSYAIN1.YAKU"), QStringLiteral("'部長'"), sco));
    p.messages.answer(true);  // delete
    p.messages.answer(false); // keep the form as it is
    click(dlg, "btnDlt");

    QCOMPARE(shown(p.messages).size(), 2);
    QCOMPARE(shown(p.messages).last(), kAskReload);
    QCOMPARE(stored(QStringLiteral("MSYAIN1.YAKU"), sco), QStringLiteral("部長"));
    QCOMPARE(stored(QStringLiteral("MSYAIN2.SCO"), sco), QString::number(sco));
    QCOMPARE(G().gCurSco, sco);
}

void Tst_other_users_changes::savingRowsAnotherUserChangedAsksToReload_data() {
    QTest::addColumn<QString>("screen");
    // What this user types, twice, and the statement that reads where it is stored (the
    // project's key is added).
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("storedTyped");
    QTest::addColumn<QString>("typedAgain");
    QTest::addColumn<QString>("storedAgain");
    QTest::addColumn<QString>("column");
    // What the other user stores meanwhile in a row the screen writes too, and how it is read.
    QTest::addColumn<QString>("otherSet");
    QTest::addColumn<QString>("otherColumn");
    QTest::addColumn<QString>("otherValue");

    QTest::newRow("basic settings, control database") << "TNX0070"
                                                      << "txtKijunbi"
                                                      << "2024.04.01"
                                                      << "20240401"
                                                      << "2025.04.01"
                                                      << "20250401"
                                                      << "SELECT KDATE FROM MKIGYOU1"
                                                      << "UPDATE MKIGYOU1 SET REKI = 0"
                                                      << "SELECT REKI FROM MKIGYOU1"
                                                      << "0";
    QTest::newRow("basic settings, data database") << "TNX0070"
                                                   << "txtHanrei1"
                                                   << "新しい凡例"
                                                   << "新しい凡例"
                                                   << "凡例"
                                                   << "凡例"
                                                   << "SELECT HANREI FROM MMARK WHERE MKCO = 1"
                                                   << "UPDATE MMARK SET MARK = '◎' WHERE MKCO = 2"
                                                   << "SELECT MARK FROM MMARK WHERE MKCO = 2"
                                                   << "◎";
    QTest::newRow("band creation") << "TfrmBand"
                                   << "txtTitle"
                                   << "新しいバンド"
                                   << "新しいバンド"
                                   << "バンド"
                                   << "バンド"
                                   << "SELECT TITLE FROM BANDM WHERE BANDID = 1"
                                   << "UPDATE BANDM SET BANDNAME = '他の名前' WHERE BANDID = 2"
                                   << "SELECT BANDNAME FROM BANDM WHERE BANDID = 2"
                                   << "他の名前";
    QTest::newRow("band names") << "TfrmBandName"
                                << "txtBandName"
                                << "新しい名前"
                                << "新しい名前"
                                << "名前"
                                << "名前"
                                << "SELECT BANDNAME FROM BANDM WHERE BANDID = 1"
                                << "UPDATE BANDM SET 基準賃金 = 12345 WHERE BANDID = 1"
                                << "SELECT 基準賃金 FROM BANDM WHERE BANDID = 1"
                                << "12345";
    QTest::newRow("matrix input") << "TfrmMatInput"
                                  << "2,2"
                                  << "7"
                                  << "7"
                                  << "8"
                                  << "8"
                                  << "SELECT UP1 FROM MATRIXCELL WHERE MATRIXID = 1 AND YHYOUKA = 1"
                                  << "UPDATE MATRIXCELL SET UP2 = 9.5 WHERE MATRIXID = 1 "
                                     "AND YHYOUKA = 2"
                                  << "SELECT UP2 FROM MATRIXCELL WHERE MATRIXID = 1 AND YHYOUKA = 2"
                                  << "9.5";
    QTest::newRow("matrix ids") << "TfrmMatrixid"
                                << "0,3"
                                << "新しい定義"
                                << "新しい定義"
                                << "定義"
                                << "定義"
                                << "SELECT TEIGI FROM MATRIXID WHERE MATRIXID = 1"
                                << "UPDATE MATRIXID SET NAME = '他の名前' WHERE MATRIXID = 2"
                                << "SELECT NAME FROM MATRIXID WHERE MATRIXID = 2"
                                << "他の名前";
    QTest::newRow("role evaluations") << "TfrmYHyouka"
                                      << "0,2"
                                      << "Ｚ"
                                      << "Ｚ"
                                      << "Ｙ"
                                      << "Ｙ"
                                      << "SELECT HKIGOU FROM YHYOUKA WHERE HCO = 1"
                                      << "UPDATE YHYOUKA SET HKIGOU = 'Ｘ' WHERE HCO = 2"
                                      << "SELECT HKIGOU FROM YHYOUKA WHERE HCO = 2"
                                      << "Ｘ";
}

void Tst_other_users_changes::savingRowsAnotherUserChangedAsksToReload() {
    QFETCH(QString, screen);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, storedTyped);
    QFETCH(QString, typedAgain);
    QFETCH(QString, storedAgain);
    QFETCH(QString, column);
    QFETCH(QString, otherSet);
    QFETCH(QString, otherColumn);
    QFETCH(QString, otherValue);
    TestProgram p;
    openSample();
    const std::unique_ptr<QDialog> dlg = openRowsScreen(screen);
    const QString before = storedValue(column);
    QVERIFY(before != storedTyped);
    QVERIFY(storedValue(otherColumn) != otherValue);

    OtherUser other(onControl(otherSet) ? OtherUser::Database::Control : OtherUser::Database::Data);
    other.exec(ofProject(otherSet));
    changeRows(*dlg, screen, field, typed);
    p.messages.answer(false);
    click(*dlg, "btnAdd");

    // Nothing written, the other user's value kept, the question asked once.
    QCOMPARE(shown(p.messages), QStringList{kAskReload});
    QCOMPARE(storedValue(otherColumn), otherValue);
    QCOMPARE(storedValue(column), before);
    // No keeps the rows as typed; saving them again is refused again.
    p.messages.entries.clear();
    p.messages.answer(true);
    click(*dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList{kAskReload});
    QCOMPARE(storedValue(column), before);
    QCOMPARE(storedValue(otherColumn), otherValue);

    // Yes read the rows as stored now: typed again, they are saved with the other user's value.
    p.messages.entries.clear();
    changeRows(*dlg, screen, field, typed);
    click(*dlg, "btnAdd");
    QVERIFY2(shown(p.messages).isEmpty(), qPrintable(shown(p.messages).join(u'|')));
    QCOMPARE(storedValue(column), storedTyped);
    QCOMPARE(storedValue(otherColumn), otherValue);

    // The screen's own save is no other user's change: saving again asks nothing.
    changeRows(*dlg, screen, field, typedAgain);
    click(*dlg, "btnAdd");
    QVERIFY2(shown(p.messages).isEmpty(), qPrintable(shown(p.messages).join(u'|')));
    QCOMPARE(storedValue(column), storedAgain);
    QCOMPARE(storedValue(otherColumn), otherValue);
}

QTEST_MAIN(Tst_other_users_changes)
#include "tst_other_users_changes.moc"
