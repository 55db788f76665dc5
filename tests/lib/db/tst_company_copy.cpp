// The company copy between data folders and the server: every row of the company arrives in
// its order, the destination's other companies stay, a failed copy leaves the destination as
// it was, and the command line says what it did.

#include "company_copy.h"
#include "database_setup.h"
#include "schema.h"
#include "test_program.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {
using dbcopy::Place;

Place folderPlace(const QString &folder) {
    Place p;
    p.folder = folder;
    return p;
}

// Runs statements on one database of a place through a private connection; returns every row
// of the last one as its values joined by "|".
QStringList onPlace(const Place &place, schema::Db db, const QStringList &statements) {
    const QString name = QUuid::createUuid().toString();
    QStringList rows;
    {
        QSqlDatabase d;
        if (place.server.isServer()) {
            d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            dbloc::ConfigureServerConnection(d, place.server);
        } else {
            d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            d.setDatabaseName(QDir(place.folder).filePath(
                db == schema::Db::Control ? dbsetup::kControlFile : dbsetup::kDataFile));
        }
        if (!d.open()) qFatal("%s", qPrintable(d.lastError().text()));
        QSqlQuery q(d);
        if (place.server.isServer())
            q.exec(QStringLiteral("SET search_path TO ") +
                   (db == schema::Db::Control ? dbloc::kControlSchema : dbloc::kDataSchema));
        for (const QString &s : statements)
            if (!q.exec(s)) qFatal("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
        // Numbers compare as numbers (the server hands them over as text, SQLite as numbers).
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                bool isNumber = false;
                const double n = v.toString().toDouble(&isNumber);
                values << (v.isNull() ? QStringLiteral("<null>")
                           : isNumber && v.typeId() != QMetaType::QString
                               ? QString::number(n, 'g', 17)
                               : v.toString());
            }
            rows << values.join(u'|');
        }
        q.finish();
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Every row of company `kco` in every table that holds companies, in the order written.
QStringList companyRows(const Place &place, int kco) {
    QStringList out;
    for (schema::Db db : {schema::Db::Control, schema::Db::Data})
        for (const schema::Table &t : schema::Tables(db)) {
            QStringList columns, numeric;
            for (const QString &c : t.columns) {
                columns << c.section(u' ', 0, 0);
                numeric << (c.endsWith(QLatin1String(" TEXT")) ? QString() : columns.last());
            }
            if (!columns.contains(QLatin1String("KCO"))) continue;
            // Number columns are read as numbers on both engines.
            QStringList select;
            for (qsizetype i = 0; i < columns.size(); ++i)
                select << (numeric[i].isEmpty()
                               ? columns[i]
                               : QStringLiteral("CAST(%1 AS REAL)").arg(columns[i]));
            if (place.server.isServer()) select.replaceInStrings(" AS REAL)", " AS FLOAT8)");
            for (const QString &row :
                 onPlace(place, db,
                         {QStringLiteral("SELECT %1 FROM %2 WHERE KCO = %3 ORDER BY rowid")
                              .arg(select.join(u','), t.name)
                              .arg(kco)}))
                out << t.name + QLatin1Char(':') + row;
        }
    return out;
}

// A data folder with the shipped databases (the sample company 1, 2017 and 2018).
QString shippedFolder(const QTemporaryDir &dir, const QString &name) {
    const QString folder = QDir(dir.path()).filePath(name);
    if (!dbsetup::EnsureDatabases(folder).isEmpty()) qFatal("EnsureDatabases");
    return folder;
}
} // namespace

class TstCompanyCopy : public QObject {
    Q_OBJECT
private slots:
    void copyReplacesTheCompanyAndKeepsTheOthers();
    void roundTripThroughTheServer();
    void failedCopyLeavesTheDestination();
    void commandLine_data();
    void commandLine();
};

void TstCompanyCopy::copyReplacesTheCompanyAndKeepsTheOthers() {
    QTemporaryDir dir;
    const Place from = folderPlace(shippedFolder(dir, QStringLiteral("from")));
    const Place to = folderPlace(shippedFolder(dir, QStringLiteral("to")));
    // The source's company 1 differs from the destination's; the destination has a company 5.
    onPlace(from, schema::Db::Data,
            {QStringLiteral("UPDATE MSYAIN1 SET SNA = 'O''Brien 𠮷' WHERE KCO = 1 AND SCO = 3"),
             QStringLiteral("DELETE FROM MSYAIN2 WHERE KCO = 1 AND NENDO = 2017 AND SCO = 7")});
    onPlace(to, schema::Db::Data,
            {QStringLiteral("INSERT INTO MSYAIN1 (KCO, NENDO, SCO, SNA) VALUES (5, 2018, 1, '他社')"),
             QStringLiteral("INSERT INTO MSYAIN2 (KCO, NENDO, SCO) VALUES (1, 2018, 999)")});
    const QStringList otherBefore = companyRows(to, 5);

    const dbcopy::CopyResult r = dbcopy::CopyCompany(1, from, to);
    QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
    QCOMPARE(r.years, 2);
    const QStringList source = companyRows(from, 1);
    QCOMPARE(companyRows(to, 1), source);
    QCOMPARE(r.rows, source.size());
    QCOMPARE(companyRows(to, 5), otherBefore);
    QCOMPARE(otherBefore.size(), 1);

    // A second copy replaces the first: nothing doubles.
    QVERIFY(dbcopy::CopyCompany(1, from, to).problem.isEmpty());
    QCOMPARE(companyRows(to, 1), source);
}

void TstCompanyCopy::roundTripThroughTheServer() {
    if (!TestingOnServer()) QSKIP("needs the server (VM_TEST_SERVER)");
    QTemporaryDir dir;
    const Place from = folderPlace(shippedFolder(dir, QStringLiteral("from")));
    onPlace(from, schema::Db::Data,
            {QStringLiteral("UPDATE DCHINGIN2 SET KIN9 = 950000.5 WHERE KCO = 1"),
             QStringLiteral("UPDATE MSYAIN1 SET SNA = '改行\n''引用''' WHERE KCO = 1 AND SCO = 2")});
    const QString database = CreateTestDatabase();
    Place server;
    server.server = TestServer(database);
    const Place back = folderPlace(QDir(dir.path()).filePath(QStringLiteral("back")));

    QVERIFY(dbcopy::CopyCompany(1, from, server).problem.isEmpty());
    QCOMPARE(companyRows(server, 1), companyRows(from, 1));
    const dbcopy::CopyResult r = dbcopy::CopyCompany(1, server, back);
    QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
    QCOMPARE(companyRows(back, 1), companyRows(from, 1));
    DropTestDatabase(database);
}

void TstCompanyCopy::failedCopyLeavesTheDestination() {
    QTemporaryDir dir;
    const Place from = folderPlace(shippedFolder(dir, QStringLiteral("from")));
    const Place to = folderPlace(shippedFolder(dir, QStringLiteral("to")));
    onPlace(from, schema::Db::Data,
            {QStringLiteral("UPDATE MSYAIN1 SET SNA = '新' WHERE KCO = 1")});
    // The destination refuses the last employee table's rows after the others were written.
    onPlace(to, schema::Db::Data,
            {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MSYAIN2 BEGIN "
                            "SELECT RAISE(ABORT, 'refused'); END")});
    const QStringList before = companyRows(to, 1);

    const dbcopy::CopyResult r = dbcopy::CopyCompany(1, from, to);
    QVERIFY(r.problem.contains(QLatin1String("refused")));
    QCOMPARE(companyRows(to, 1), before);

    // A company the source does not have: said so, nothing written.
    const dbcopy::CopyResult missing = dbcopy::CopyCompany(7, from, to);
    QCOMPARE(missing.problem, QStringLiteral("複写元に会社コード 7 のデータがありません。"));
    QCOMPARE(companyRows(to, 1), before);
}

void TstCompanyCopy::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("copied") << QStringList{"--copy-company", "1", "--from", "FROM", "--to", "TO"}
                            << 0 << "会社コード 1 の 2 年度分（667 行）を複写しました。";
    QTest::newRow("code not a number")
        << QStringList{"--copy-company", "a", "--from", "FROM", "--to", "TO"} << 2
        << "使い方: valten_matrix --copy-company 会社コード --from 複写元 --to 複写先";
    QTest::newRow("no destination") << QStringList{"--copy-company", "1", "--from", "FROM"} << 2
                                    << "データフォルダを指定してください。";
    QTest::newRow("password in the URL")
        << QStringList{"--copy-company", "1", "--from", "FROM", "--to",
                       "postgresql://u:secret@localhost/x"}
        << 2 << "パスワードは指定できません。.pgpass ファイルに記入してください。";
    QTest::newRow("same place") << QStringList{"--copy-company", "1", "--from", "FROM", "--to",
                                               "FROM"}
                                << 1 << "複写できませんでした。";
}

void TstCompanyCopy::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);
    QTemporaryDir dir;
    const QString from = shippedFolder(dir, QStringLiteral("from"));
    arguments.replaceInStrings(QStringLiteral("FROM"), from);
    arguments.replaceInStrings(QStringLiteral("TO"), QDir(dir.path()).filePath("to"));
    arguments.prepend(QStringLiteral("valten_matrix"));
    QStringList lines;
    QCOMPARE(dbcopy::RunCopyCommand(arguments, &lines), exitCode);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), firstLine);
}

QTEST_GUILESS_MAIN(TstCompanyCopy)
#include "tst_company_copy.moc"
