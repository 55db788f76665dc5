// Two users on one company: a screen's save must not overwrite what another user stored since
// the screen read it. The other user is a connection of its own to the same data, committing
// at once; the screen's save then writes nothing, asks once whether to read the data again,
// and keeps the typed values when the user says no.

#include "company_data.h"
#include "employee_register.h"
#include "loaders.h"
#include "other_user.h"
#include "raise_input.h"
#include "state.h"
#include "test_program.h"
#include "work_types.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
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

} // namespace

class Tst_other_users_changes : public QObject {
    Q_OBJECT
private slots:
    void saveOverAnotherUsersChangeAsksToReload_data();
    void saveOverAnotherUsersChangeAsksToReload();
    void registeringACodeAnotherUserTookAsksToReload();
    void deletingAnEmployeeAnotherUserChangedAsksToReload();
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

QTEST_MAIN(Tst_other_users_changes)
#include "tst_other_users_changes.moc"
