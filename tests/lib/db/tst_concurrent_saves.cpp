// Two programs saving raises into one company on the server at the same time, 1,000 saves
// each: each a separate process, as two users at two PCs. Every save must succeed (a save that meets the other's is waited
// for or retried, never lost), and every employee's two rows must afterwards hold one whole
// save: the last one of its program for employees only one program saves, and the last one of
// either program for employees both save, never parts of two.

#include "employee_store.h"
#include "program_setup.h"
#include "project.h"
#include "state.h"
#include "test_program.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>
#include <chrono>
#include <future>
#include <thread>

namespace {
constexpr int kSaves = 1000;
constexpr qint64 kTagUnit = 100000; // a save's value: program tag * kTagUnit + save number

// One save of program `tag`, number `n`, as the values it writes: both rows carry it whole.
TRaiseInput saveOf(int tag, int n, int sco) {
    TRaiseInput r;
    r.sco = sco;
    r.band = tag;
    r.newBand = n;
    const qint64 value = tag * kTagUnit + n;
    r.upk = value;
    r.upt = value;
    r.kkyu[1] = value;
    r.nkkyu[1] = value;
    return r;
}

// The employee program `tag`'s save number n goes to: its employees in turn.
int employeeOf(int first, int count, int n) {
    return first + (n - 1) % count;
}

// The number of the last save a program made for an employee (0 when it saved none for it).
int lastSaveFor(int sco, int first, int count) {
    int last = 0;
    for (int n = 1; n <= kSaves; ++n)
        if (employeeOf(first, count, n) == sco) last = n;
    return last;
}

// The saving program: opens the sample project where the test left it and saves kSaves raises.
int saver(const QStringList &a) {
    const QString appPath = a[2], serverDb = a[3];
    const int tag = a[4].toInt(), first = a[5].toInt(), count = a[6].toInt();
    ResetState();
    SetAppPath(appPath);
    dbloc::SetCurrent(TestServer(serverDb));
    MessageRecorder messages;
    int saved = 0;
    {
        TDM dm;
        OpenDatabases();
        if (!OpenProject(kSampleCompany, kSampleYear)) {
            std::printf("not opened\n%s\n", qPrintable(messages.texts().join(u'\n')));
            return 3;
        }
        for (int n = 1; n <= kSaves; ++n)
            if (SaveRaise(saveOf(tag, n, employeeOf(first, count, n)))) ++saved;
    }
    std::printf("saved %d\n%s\n", saved, qPrintable(messages.texts().join(u'\n')));
    return 0;
}
} // namespace

class TstConcurrentSaves : public QObject {
    Q_OBJECT
private slots:
    void twoProgramsSaveEveryRaise_data();
    void twoProgramsSaveEveryRaise();
    void saveWaitsForAnotherUsersSave_data();
    void saveWaitsForAnotherUsersSave();
};

// Another user's save, as far as ours can tell: a connection of its own holding the save lock
// for `holdMs`, on a thread of its own.
class OtherUsersSave {
public:
    explicit OtherUsersSave(int holdMs) {
        std::promise<void> holding;
        std::future<void> held = holding.get_future();
        const dbloc::Location where = dbloc::Current();
        m_thread = std::thread([where, holdMs, holding = std::move(holding)]() mutable {
            const QString name = QUuid::createUuid().toString();
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                dbloc::ConfigureServerConnection(db, where);
                db.open();
                QSqlQuery q(db);
                q.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(dbloc::kSaveLockKey));
                holding.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                q.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(dbloc::kSaveLockKey));
                q.finish();
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        held.wait();
    }
    ~OtherUsersSave() { m_thread.join(); }

private:
    std::thread m_thread;
};

void TstConcurrentSaves::twoProgramsSaveEveryRaise_data() {
    QTest::addColumn<int>("firstA");
    QTest::addColumn<int>("countA");
    QTest::addColumn<int>("firstB");
    QTest::addColumn<int>("countB");
    QTest::newRow("disjoint employees") << 1 << 50 << 51 << 50;
    QTest::newRow("the same employees") << 1 << 40 << 1 << 40;
    QTest::newRow("overlapping employees") << 1 << 30 << 21 << 30;
}

void TstConcurrentSaves::twoProgramsSaveEveryRaise() {
    QFETCH(int, firstA);
    QFETCH(int, countA);
    QFETCH(int, firstB);
    QFETCH(int, countB);
    // The embedded files serve one user: a second program saving without pause can be kept
    // waiting past the files' busy timeout, which the server's save lock does not do.
    if (!TestingOnServer()) QSKIP("two users at once are served by the server");
    TestProgram p; // the sample company in a server database of its own
    const QString serverDb = dbloc::Current().database;

    QProcess programs[2];
    const int first[2] = {firstA, firstB}, count[2] = {countA, countB};
    for (int t = 0; t < 2; ++t)
        programs[t].start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--saver"), G().gAppPath, serverDb,
                           QString::number(t + 1), QString::number(first[t]),
                           QString::number(count[t])});
    for (QProcess &program : programs) {
        QVERIFY(program.waitForFinished(180000));
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(program.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.startsWith(QStringLiteral("saved %1\n").arg(kSaves)), qPrintable(out));
    }

    // Each employee: both rows hold one whole save, and it is the last save of a program that
    // saved the employee.
    const QStringList rows = SqlRows(
        DM().ACN2, QStringLiteral("SELECT S1.SCO, S1.BANDID, S1.NEWBANDID, S2.UPK, S2.UPT, "
                                  "S2.KKYU1, S2.NKKYU1 FROM MSYAIN1 S1 INNER JOIN MSYAIN2 S2 ON "
                                  "S2.KCO = S1.KCO AND S2.NENDO = S1.NENDO AND S2.SCO = S1.SCO "
                                  "WHERE S1.KCO = %1 AND S1.NENDO = %2 ORDER BY S1.SCO")
                       .arg(kSampleCompany)
                       .arg(kSampleYear));
    int checked = 0;
    for (const QString &row : rows) {
        const QStringList v = row.split(u'|');
        const int sco = v[0].toInt();
        QStringList expected;
        for (int t = 0; t < 2; ++t) {
            const int last = lastSaveFor(sco, first[t], count[t]);
            if (last == 0) continue;
            const QString value = QString::number((t + 1) * kTagUnit + last);
            expected << QStringList{QString::number(sco), QString::number(t + 1),
                                    QString::number(last), value, value, value, value}
                            .join(u'|');
        }
        if (expected.isEmpty()) continue; // an employee neither program saved
        QVERIFY2(expected.contains(row), qPrintable(row + QStringLiteral(" not one of ") +
                                                    expected.join(QStringLiteral(", "))));
        ++checked;
    }
    QCOMPARE(checked, (std::max(firstA + countA, firstB + countB) - std::min(firstA, firstB)));
}

void TstConcurrentSaves::saveWaitsForAnotherUsersSave_data() {
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<bool>("saved");
    // Each try waits 500 ms: a save held 700 ms gets in on its second try; one held 3 s does
    // not, and says why.
    QTest::newRow("released during the second try") << 700 << true;
    QTest::newRow("held past both tries") << 3000 << false;
}

void TstConcurrentSaves::saveWaitsForAnotherUsersSave() {
    QFETCH(int, holdMs);
    QFETCH(bool, saved);
    if (!TestingOnServer()) QSKIP("the save lock is the server's");
    TestProgram p;
    openSample();
    const int wait = SaveLockWaitMs();
    SetSaveLockWaitMs(500);
    const QString row = QStringLiteral("SELECT UPK FROM MSYAIN2 WHERE KCO = 1 AND NENDO = 2018 AND "
                                       "SCO = 5");
    const QString before = SqlValue(DM().ACN2, row);
    {
        OtherUsersSave other(holdMs);
        QCOMPARE(SaveRaise(saveOf(1, 77, 5)), saved);
    }
    SetSaveLockWaitMs(wait);
    if (saved) {
        QVERIFY(p.messages.entries.isEmpty());
        QCOMPARE(SqlValue(DM().ACN2, row), QString::number(kTagUnit + 77));
    } else {
        QCOMPARE(p.messages.texts(), QStringList{kMsgSqlUnknown + QLatin1Char('\n') + kCauseConflict});
        QCOMPARE(SqlValue(DM().ACN2, row), before);
        // The next save, with nobody else saving, goes through.
        QVERIFY(SaveRaise(saveOf(1, 78, 5)));
    }
}

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 7 && arguments[1] == QLatin1String("--saver")) return saver(arguments);
    TstConcurrentSaves test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concurrent_saves.moc"
