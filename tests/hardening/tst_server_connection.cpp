// The server connection breaks: the server restarts between two actions of the user, or it
// stops in the middle of a save. The program opens the connection again on the next action
// without a word, and a save that the break interrupted says why, with nothing written.

#include "sample_saves.h"
#include "test_program.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// The saves of these tests: a work type of the open project (data) or the era table
// (control), as a screen makes them (sample_saves.h).
bool save(bool data, const QString &value) {
    return SaveSampleValue(data, value);
}
QString readSaved(bool data) {
    return ReadSampleValue(data);
}

// What a server restart does to the program: every connection of its database is ended by
// the server ("terminating connection due to administrator command").
void restartServer() {
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(DM().ACN1.name(), QStringLiteral("restart"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                      "WHERE datname = current_database() AND "
                                      "pid <> pg_backend_pid()")));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("restart"));
}

// The table a save writes, and the trigger that makes the server end the connection in the
// middle of that save, as a server stopped during it does.
QString savedTable(bool data) {
    return data ? QStringLiteral("SALARYNAME") : QStringLiteral("MSEIGYO");
}

void breakNextSave(bool data) {
    TConnection &c = data ? DM().ACN2 : DM().ACN1;
    exec(c, QStringLiteral("CREATE FUNCTION vm_end_session() RETURNS trigger AS $$ BEGIN "
                           "PERFORM pg_terminate_backend(pg_backend_pid()); "
                           "PERFORM pg_sleep(1); RETURN NEW; END $$ LANGUAGE plpgsql"));
    exec(c, QStringLiteral("CREATE TRIGGER vm_end_session BEFORE INSERT OR UPDATE ON %1 FOR EACH "
                           "ROW EXECUTE FUNCTION vm_end_session()")
                .arg(savedTable(data)));
}

void mendSaves(bool data) {
    TConnection &c = data ? DM().ACN2 : DM().ACN1;
    exec(c, QStringLiteral("DROP TRIGGER vm_end_session ON %1").arg(savedTable(data)));
    exec(c, QStringLiteral("DROP FUNCTION vm_end_session()"));
}

} // namespace

class TstServerConnection : public QObject {
    Q_OBJECT
private slots:
    void restartBetweenActions_data();
    void restartBetweenActions();
    void breakDuringSave_data();
    void breakDuringSave();
};

void TstServerConnection::restartBetweenActions_data() {
    QTest::addColumn<bool>("data");
    QTest::newRow("data schema") << true;
    QTest::newRow("control schema") << false;
}

// After a restart the next read and the next save work, without a message.
void TstServerConnection::restartBetweenActions() {
    QFETCH(bool, data);
    if (!TestingOnServer()) QSKIP("a server connection");
    TestProgram p;
    openSample();
    QString kept = readSaved(data);
    for (int round = 1; round <= 3; ++round) {
        restartServer();
        QCOMPARE(readSaved(data), kept);
        restartServer();
        kept = QStringLiteral("再接続%1").arg(round);
        QVERIFY(save(data, kept));
        QCOMPARE(readSaved(data), kept);
        QCOMPARE(shown(p.messages), QStringList());
    }
}

void TstServerConnection::breakDuringSave_data() {
    restartBetweenActions_data();
}

// A save that the break interrupts says that the server cannot be reached, every time, and
// writes nothing; the next action works on a new connection.
void TstServerConnection::breakDuringSave() {
    QFETCH(bool, data);
    if (!TestingOnServer()) QSKIP("a server connection");
    TestProgram p;
    openSample();
    const QString kept = readSaved(data);
    for (int round = 1; round <= 3; ++round) {
        breakNextSave(data);
        p.messages.clear();
        QVERIFY(!save(data, QStringLiteral("書かれない")));
        QCOMPARE(p.messages.entries.size(), 1);
        QVERIFY2(p.messages.lastText().endsWith(QLatin1Char('\n') + kCauseServer),
                 qPrintable(p.messages.lastText()));
        QTest::qWait(0); // the user's action ends
        p.messages.clear();
        QCOMPARE(readSaved(data), kept);
        mendSaves(data);
        QCOMPARE(shown(p.messages), QStringList());
    }
    QVERIFY(save(data, QStringLiteral("復旧後")));
    QCOMPARE(readSaved(data), QStringLiteral("復旧後"));
    QCOMPARE(shown(p.messages), QStringList());
}

QTEST_MAIN(TstServerConnection)
#include "tst_server_connection.moc"
