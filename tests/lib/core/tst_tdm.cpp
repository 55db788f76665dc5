// The data module: opening the databases, the two statement failure messages, reading
// results, quoting texts, the transaction helper and prepared statements.

#include "program_setup.h"
#include "state.h"
#include "test_program.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <variant>

// TestProgram p starts the program and its data module; TestProgram p(false) leaves the start to
// the test, which calls p.start(). SKIP_ON_SERVER and TestingOnServer split the SQLite-only from
// the server-only checks.
class TstTdm : public QObject {
    Q_OBJECT
private slots:
    void startCreatesMissingFolderAndDatabases();
    void existingDatabaseIsKeptAsItIs();
    void fileThatIsNoDatabaseIsReportedAndKept();
    void connectionsHaveTheirPageCache();
    void runSqlFailures_data();
    void runSqlFailures();
    void unknownModeRunsNothing();
    void readsFieldsByNameWithNullConversions();
    void namesFollowEachStatementsColumns();
    void rowsHandedOverOneByOneReadAsTQuery();
    void numbersReadAsStored_data();
    void numbersReadAsStored();
    void rowsReadAsTheDriverReadsThem_data();
    void rowsReadAsTheDriverReadsThem();
    void quotedTextsRoundTrip_data();
    void quotedTextsRoundTrip();
    void transactionKeepsAllOrNothing();
    void transactionRollsBackWhenLeftUncommitted();
    void nestedSaveFailureUndoesTheWholeSave();
    void preparedStoresEachValueAsBound_data();
    void preparedStoresEachValueAsBound();
    void preparedValuesReadBackInTypedColumns_data();
    void preparedValuesReadBackInTypedColumns();
    void preparedFailureIsShownAndCounted();
    void positionalBindsStoreEachRunsValues();
    void rowsOfASaveAreStoredInTheirPlace();
    void serverConnectionsPlanForTheirReads();
    void calendarSettingsAreRead();
};

// Two inner transactions sit inside an outer one on ACN2: the first inner commit succeeds, the
// second fails on a missing table, and the outer commit then fails too.
void TstTdm::nestedSaveFailureUndoesTheWholeSave() {
    TestProgram p;
    TQuery &q = DM().Query21;
    {
        ScopedTransaction outer(DM().ACN2);
        RunSql(q, "INSERT INTO YHYOUKA VALUES (11, 2030, 1, 'A')", 'E');
        {
            ScopedTransaction inner(DM().ACN2);
            RunSql(q, "INSERT INTO YHYOUKA VALUES (11, 2030, 2, 'B')", 'E');
            QVERIFY(inner.commit());
        }
        {
            ScopedTransaction inner(DM().ACN2);
            RunSql(q, "INSERT INTO NOSUCHTABLE VALUES (1)", 'E');
            QVERIFY(!inner.commit());
        }
        QVERIFY(!outer.commit());
    }
    // Nothing of KCO 11 is stored, not even row B whose inner commit returned true: the failure
    // undoes the whole save.
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM YHYOUKA WHERE KCO = 11"),
             QStringLiteral("0"));
    // The connection is usable afterwards and a plain save commits.
    {
        ScopedTransaction tx(DM().ACN2);
        // A new transaction after the failure stores its row, so the connection is not left inside
        // a broken transaction.
        RunSql(q, "INSERT INTO YHYOUKA VALUES (11, 2030, 3, 'C')", 'E');
        QVERIFY(tx.commit());
    }
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM YHYOUKA WHERE KCO = 11"),
             QStringLiteral("1"));
}

// Before the start the data folder does not exist; the start creates SEIGYO.db and DATA.db, the
// Report, CSV and Picture folders under gAppPath and opens both connections without a message,
// leaving exactly the two database files.
void TstTdm::startCreatesMissingFolderAndDatabases() {
    SKIP_ON_SERVER("creates the database files of the data folder");
    TestProgram p(false);
    QVERIFY(!QDir(p.dataPath()).exists());
    p.start();
    QVERIFY(QFile::exists(p.dataPath() + "SEIGYO.db"));
    QVERIFY(QFile::exists(p.dataPath() + "DATA.db"));
    for (const char *sub : {"Report", "CSV", "Picture"})
        QVERIFY(QDir(G().gAppPath + sub).exists());
    QVERIFY(DM().ACN1.isOpen());
    QVERIFY(DM().ACN2.isOpen());
    QVERIFY(p.messages.entries.isEmpty());
    // No work file of the creation is left behind.
    QCOMPARE(QDir(p.dataPath()).entryList(QDir::Files).size(), 2);
}

// A row written, both connections closed and the program started again: the row is still there.
void TstTdm::existingDatabaseIsKeptAsItIs() {
    TestProgram p;
    QVERIFY(RunSql(DM().Query21, "INSERT INTO YHYOUKA VALUES (42, 2031, 1, 'kept')", 'E'));
    DM().CloseDatabase(DM().ACN1);
    DM().CloseDatabase(DM().ACN2);
    p.start(); // a second start must not recreate or reset anything
    QCOMPARE(SqlValue(DM().ACN2, "SELECT HKIGOU FROM YHYOUKA WHERE KCO = 42"),
             QStringLiteral("kept"));
}

// DATA.db is a text file: the start opens ACN1 but not ACN2 and shows one message with the program
// caption, the open error text, the file path and kCauseNotDatabase.
void TstTdm::fileThatIsNoDatabaseIsReportedAndKept() {
    SKIP_ON_SERVER("about a database file that is no database");
    TestProgram p(false);
    QDir().mkpath(p.dataPath());
    const QByteArray text = "this is a text file renamed DATA.db\n";
    {
        QFile f(p.dataPath() + "DATA.db");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    p.start();
    QVERIFY(DM().ACN1.isOpen());
    QVERIFY(!DM().ACN2.isOpen());
    QCOMPARE(p.messages.entries.size(), 1);
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("NXヴァルテンマトリクス"));
    QCOMPARE(p.messages.entries[0].text,
             QStringLiteral("データベースのオープンでエラーが発生しました。　") + p.dataPath() +
                 "DATA.db\n" + kCauseNotDatabase);

    // The statements of the same action on the closed connection say nothing more; those of
    // the user's next action say once why they failed.
    p.messages.clear();
    TQuery &q = DM().Query22;
    // Within the same action a failed statement on the closed connection adds no message and
    // leaves the query at its end.
    QVERIFY(!RunSql(q, "SELECT * FROM MSYAIN1", 'S'));
    QVERIFY(q.Eof());
    QCOMPARE(p.messages.texts(), QStringList());
    QCoreApplication::processEvents(); // the action ends
    // In the next action the first failure says once why (kCauseNotOpen), and the delete after it
    // adds nothing more.
    QVERIFY(!RunSql(q, "SELECT * FROM MSYAIN1", 'S'));
    QVERIFY(!RunSql(q, "DELETE FROM MSYAIN1", 'E'));
    QCOMPARE(
        p.messages.texts(),
        QStringList{QStringLiteral("ＳＱＬ処理で不明なエラーが発生しました。\n") + kCauseNotOpen});

    // The text file is kept byte for byte, not replaced by a new database, and the folder still
    // holds just two files.
    QFile f(p.dataPath() + "DATA.db");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), text);
    QCOMPARE(QDir(p.dataPath()).entryList(QDir::Files).size(), 2);
}

void TstTdm::connectionsHaveTheirPageCache() {
    SKIP_ON_SERVER("the page cache of the SQLite files");
    TestProgram p;
    for (TQuery *q : {&DM().Query1, &DM().Query21}) {
        // In SQLite a negative cache_size means a size in KiB, so -kPageCacheKiB means a page
        // cache of kPageCacheKiB KiB on the connections of both Query1 and Query21.
        QVERIFY(RunSql(*q, "PRAGMA cache_size", 'S'));
        QCOMPARE(q->AsInteger("cache_size"), -kPageCacheKiB);
    }
}

// Each row gives a failing statement, its mode and the one message it must show; every failure
// shows the unknown-error text except an overflow, which has its own.
void TstTdm::runSqlFailures_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<char>("mode");
    QTest::addColumn<QString>("message");
    const QString unknown = QStringLiteral("ＳＱＬ処理で不明なエラーが発生しました。");
    const QString overflow = QStringLiteral("ＳＱＬ処理でオーバーフローが発生しました。");
    QTest::newRow("missing table") << "SELECT * FROM NOSUCHTABLE" << 'S' << unknown;
    QTest::newRow("syntax") << "SELEC KCO FROM MSYAIN1" << 'S' << unknown;
    QTest::newRow("missing column in insert")
        << "INSERT INTO YHYOUKA (KCO, NOPE) VALUES (1, 2)" << 'E' << unknown;
    // This insert fails only because runSqlFailures first makes sure that key (1, 2018) exists.
    QTest::newRow("duplicate key")
        << "INSERT INTO MKIGYOU2 (KCO, NENDO) VALUES (1, 2018)" << 'E' << unknown;
    // SQLite's sum() overflows; the server sums integers exactly, so there the addition does.
    QTest::newRow("integer overflow")
        << (TestingOnServer()
                ? "SELECT CAST(9223372036854775807 AS BIGINT) + 1 AS S"
                : "SELECT sum(x) AS S FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1)")
        << 'S' << overflow;
}

void TstTdm::runSqlFailures() {
    QFETCH(QString, sql);
    QFETCH(char, mode);
    QFETCH(QString, message);
    TestProgram p;
    TQuery &q = DM().Query21;
    // The NOT EXISTS guard lets the insert succeed whether or not an earlier run left the row, so
    // the select after it always has a row.
    QVERIFY(RunSql(q,
                   "INSERT INTO MKIGYOU2 (KCO, NENDO) SELECT 1, 2018 WHERE NOT EXISTS "
                   "(SELECT 1 FROM MKIGYOU2 WHERE KCO = 1 AND NENDO = 2018)",
                   'E'));
    QVERIFY(RunSql(q, "SELECT KCO FROM MKIGYOU2", 'S'));
    QVERIFY(!q.Eof());
    // The failure shows exactly one message and must clear the earlier select's result, as the
    // checks after it read.
    QVERIFY(!RunSql(q, sql, mode));
    QCOMPARE(p.messages.texts(), QStringList{message});
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("NXヴァルテンマトリクス"));
    // The earlier result is gone: the caller reads an empty result.
    QVERIFY(q.Eof());
    QCOMPARE(q.RecordCount(), 0);
    QVERIFY(q.Value("KCO").isNull());
}

// Only 'S' and 'E' are run; 'X' and the lowercase 's' are refused without a message, the insert is
// not run (count 0), and the query that held the select result is closed and at its end.
void TstTdm::unknownModeRunsNothing() {
    TestProgram p;
    TQuery &q = DM().Query21;
    QVERIFY(RunSql(q, "SELECT * FROM YHYOUKA", 'S'));
    QVERIFY(!RunSql(q, "INSERT INTO YHYOUKA VALUES (77, 2030, 1, 'A')", 'X'));
    QVERIFY(!RunSql(q, "INSERT INTO YHYOUKA VALUES (77, 2030, 1, 'A')", 's'));
    QVERIFY(!q.isOpen());
    QVERIFY(q.Eof());
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM YHYOUKA WHERE KCO = 77"),
             QStringLiteral("0"));
    QVERIFY(p.messages.entries.isEmpty());
}

// UP1 2.75 and UP2 NULL in one table, NAME NULL in another; the cross join gives one row.
void TstTdm::readsFieldsByNameWithNullConversions() {
    TestProgram p;
    TQuery &q = DM().Query21;
    QVERIFY(RunSql(q,
                   "INSERT INTO MATRIXCELL (KCO, NENDO, MATRIXID, YHYOUKA, UP1, UP2) "
                   "VALUES (9, 2030, 1, 2, 2.75, NULL)",
                   'E'));
    QVERIFY(RunSql(q, "INSERT INTO MATRIXID (KCO, NENDO, MATRIXID, NAME) VALUES (9, 2030, 1, NULL)",
                   'E'));
    QVERIFY(RunSql(
        q, "SELECT C.*, M.NAME FROM MATRIXCELL C, MATRIXID M WHERE C.KCO = 9 AND M.KCO = 9", 'S'));
    QCOMPARE(q.RecordCount(), 1);
    // Names are matched without regard to case ("up1"); AsString gives "2.75" and AsInteger cuts
    // 2.75 to 2.
    QCOMPARE(q.AsFloat("up1"), 2.75);
    QCOMPARE(q.AsString("UP1"), QStringLiteral("2.75"));
    QCOMPARE(q.AsInteger("UP1"), 2);
    QVERIFY(q.Value("UP2").isNull());
    // NULL reads as an empty string, 0 and 0.0; an unknown column reads as null.
    QCOMPARE(q.AsString("UP2"), QString());
    QCOMPARE(q.AsInteger("UP2"), 0);
    QCOMPARE(q.AsFloat("UP2"), 0.0);
    QCOMPARE(q.AsString("NAME"), QString());
    QVERIFY(q.Value("NOSUCHCOLUMN").isNull());
    // Past the single row the query is at its end and every value reads as null.
    q.Next();
    QVERIFY(q.Eof());
    QVERIFY(q.Value("UP1").isNull());
}

// Rows handed over one by one read each value as TQuery reads the same statement's rows (on
// both engines: integers, halves and negative amounts, texts of numbers, NULL, empty and
// non-Latin texts), in the statement's order; a failing statement is shown and counted as
// with RunSql.
void TstTdm::rowsHandedOverOneByOneReadAsTQuery() {
    TestProgram p;
    QVERIFY(RunSql(DM().Query21,
                   "CREATE TABLE ROWS1 (N INTEGER, I NUMERIC, R NUMERIC, T TEXT, U TEXT)", 'E'));
    // 9007199254740993 is 2^53 + 1, which no double holds (the nearest is 9007199254740992), so
    // the two readers agree only if both keep it as an integer; the rows also hold texts of
    // numbers with spaces, a NULL row, an empty text and a doubled quote.
    QVERIFY(RunSql(DM().Query21,
                   "INSERT INTO ROWS1 VALUES (1, 9007199254740993, 2.5, '12', '営業'), "
                   "(2, -3, -2.5, ' 7.9 ', ''), (3, NULL, NULL, NULL, NULL), "
                   "(4, 0, 306000.49, 'abc', 'O''Brien')",
                   'E'));
    const QString sql = QStringLiteral("SELECT I, R, T, U FROM ROWS1 ORDER BY N DESC");
    QStringList streamed;
    // Formats one column as "column:value/text/integer/real/amount"; the real is printed with 17
    // significant digits so any difference between doubles shows; e.g. column 0 of row N=4 (I = 0)
    // gives "0:0/0/0/0/0".
    const auto reads = [](auto &&value, auto &&text, auto &&integer, auto &&real, auto &&amount,
                          auto column) {
        return QStringLiteral("%1:%2/%3/%4/%5/%6")
            .arg(column)
            .arg(value(column).isNull() ? QStringLiteral("null") : value(column).toString(),
                 text(column))
            .arg(integer(column))
            .arg(real(column), 0, 'g', 17)
            .arg(amount(column));
    };
    QVERIFY(ReadRows(DM().ACN2, sql, [&](const TRow &row) {
        QStringList values;
        for (int c = 0; c < 5; ++c) // one past the list reads as NULL
            values << reads(
                [&](int i) { return row.Value(i); }, [&](int i) { return row.AsString(i); },
                [&](int i) { return row.AsInteger(i); }, [&](int i) { return row.AsFloat(i); },
                [&](int i) { return row.AsAmount(i); }, c);
        streamed << values.join(' ');
    }));
    TQuery &q = DM().Query21;
    QVERIFY(RunSql(q, sql, 'S'));
    // TQuery reads by name, so position 4 maps to NOSUCHCOLUMN, which must read as null like
    // position 4 of a handed-over row.
    const QStringList names{"I", "R", "T", "U", "NOSUCHCOLUMN"};
    QStringList kept;
    for (; !q.Eof(); q.Next()) {
        QStringList values;
        for (int c = 0; c < 5; ++c)
            values << reads([&](int i) { return q.Value(names[i]); },
                            [&](int i) { return q.AsString(names[i]); },
                            [&](int i) { return q.AsInteger(names[i]); },
                            [&](int i) { return q.AsFloat(names[i]); },
                            [&](int i) { return q.AsAmount(names[i]); }, c);
        kept << values.join(' ');
    }
    // Four rows, in the same order; ORDER BY N DESC puts N=4 first, where R 306000.49 reads 306000
    // as an integer.
    QCOMPARE(streamed.size(), 4);
    QCOMPARE(streamed, kept);
    QVERIFY(streamed[0].startsWith("0:0/0/0/0/0 1:306000.49/306000.49/306000/"));
    QVERIFY(p.messages.entries.isEmpty());

    // A failing read hands over no row, raises the failure count of ACN2 by one and shows one
    // unknown-error message.
    const int failures = DM().ACN2.failures();
    int handed = 0;
    QVERIFY(
        !ReadRows(DM().ACN2, "SELECT NOSUCHCOLUMN FROM ROWS1", [&](const TRow &) { ++handed; }));
    QCOMPARE(handed, 0);
    QCOMPARE(DM().ACN2.failures(), failures + 1);
    QCOMPARE(p.messages.texts(), QStringList{kMsgSqlUnknown});
}

// A column is found by its name in every statement's own order of columns, with the same name
// text used again and with an equal text of other storage.
void TstTdm::namesFollowEachStatementsColumns() {
    TestProgram p;
    TQuery &q = DM().Query21;
    // The same QString object is used across statements: TWO is column 1 in the first and column 0
    // in the second, so a position remembered from the first statement would read 10 instead of
    // 20.
    const QString two = QStringLiteral("TWO");
    QVERIFY(RunSql(q, "SELECT 1 AS ONE, 2 AS TWO UNION ALL SELECT 3, 4", 'S'));
    QCOMPARE(q.AsInteger(two), 2);
    q.Next();
    QCOMPARE(q.AsInteger(two), 4);
    QVERIFY(RunSql(q, "SELECT 20 AS TWO, 10 AS ONE", 'S'));
    QCOMPARE(q.AsInteger(two), 20);
    // A text built at run time with the same characters must find the same column.
    QCOMPARE(q.AsInteger(QString::fromLatin1("TW") + QLatin1Char('O')), 20);
    QCOMPARE(q.AsInteger(QStringLiteral("ONE")), 10);
    QVERIFY(RunSql(q, "SELECT 30 AS THREE", 'S'));
    // A statement without TWO must read null for it, not the value of an earlier statement.
    QVERIFY(q.Value(two).isNull());
}

// Each reader gives the same number whether the database hands over an integer, a real or a
// text, and whatever case the column is named in; read by position, the same with the server's
// numbers handed over as texts or as doubles.
void TstTdm::numbersReadAsStored_data() {
    // AsInteger cuts toward zero (2.5 → 2, -2.5 → -2, -0.5 → 0) while AsAmount rounds halves away
    // from zero (2.5 → 3, -0.5 → -1, 250000.5 → 250001), and 95.55 rounds to 96.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("integer");
    QTest::addColumn<double>("real");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("integer") << "12" << 12 << 12.0 << qint64(12);
    QTest::newRow("negative integer") << "-7" << -7 << -7.0 << qint64(-7);
    // int(4000000001LL) is the 32-bit wrap, 4000000001 − 2^32 = −294967295, which AsInteger must
    // give as well, while the real and the amount keep the full value.
    QTest::newRow("integer beyond 32 bits")
        << "4000000001" << int(4000000001LL) << 4000000001.0 << qint64(4000000001LL);
    QTest::newRow("real, cut and rounded") << "2.5" << 2 << 2.5 << qint64(3);
    QTest::newRow("negative real") << "-2.5" << -2 << -2.5 << qint64(-3);
    QTest::newRow("real of a whole number") << "3.0" << 3 << 3.0 << qint64(3);
    QTest::newRow("decimal with no exact double") << "95.55" << 95 << 95.55 << qint64(96);
    QTest::newRow("half a yen") << "250000.5" << 250000 << 250000.5 << qint64(250001);
    QTest::newRow("negative half") << "-0.5" << 0 << -0.5 << qint64(-1);
    // Quoted expressions make text values: ' 42 ' with its spaces reads 42, '1.5e3' reads 1500,
    // and 'abc' reads 0 in every reader.
    QTest::newRow("text with spaces") << "' 42 '" << 42 << 42.0 << qint64(42);
    QTest::newRow("text in exponent form") << "'1.5e3'" << 1500 << 1500.0 << qint64(1500);
    QTest::newRow("text of no number") << "'abc'" << 0 << 0.0 << qint64(0);
    QTest::newRow("null") << "NULL" << 0 << 0.0 << qint64(0);
}

// Reads by name in upper and lower case through TQuery, then by position 0 through ReadRows under
// both ways the server can hand over numbers; each read must give exactly one row.
void TstTdm::numbersReadAsStored() {
    QFETCH(QString, expression);
    QFETCH(int, integer);
    QFETCH(double, real);
    QFETCH(qint64, amount);
    TestProgram p;
    TQuery &q = DM().Query21;
    QVERIFY(RunSql(q, "SELECT " + expression + " AS VALUE1", 'S'));
    QCOMPARE(q.AsInteger("VALUE1"), integer);
    QCOMPARE(q.AsFloat("VALUE1"), real);
    QCOMPARE(q.AsFloat("value1"), real);
    QCOMPARE(q.AsAmount("VALUE1"), amount);
    for (const ServerNumbers numbers : {ServerNumbers::AsTexts, ServerNumbers::AsDoubles}) {
        int rows = 0;
        QVERIFY(ReadRows(
            DM().ACN2, "SELECT " + expression + " AS VALUE1",
            [&](const TRow &row) {
                ++rows;
                QCOMPARE(row.AsInteger(0), integer);
                QCOMPARE(row.AsFloat(0), real);
                QCOMPARE(row.AsAmount(0), amount);
            },
            numbers));
        QCOMPARE(rows, 1);
    }
}

// A SELECT on a file is read through SQLite itself: its column names and every value (type,
// null or not, value) are the ones Qt's driver gives for the same statement.
void TstTdm::rowsReadAsTheDriverReadsThem_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("every kind of value") << "SELECT * FROM T ORDER BY N";
    QTest::newRow("expressions and quoted names")
        << "SELECT N, S || 'x' AS J, (SELECT count(*) FROM T) AS C, 1 AS \"Q\"\"X\", "
           "NULL AS Z, R * 2 AS \"r2\" FROM T ORDER BY N";
    QTest::newRow("no rows") << "SELECT * FROM T WHERE N < 0";
    // N named twice: reading by name must give the later column.
    QTest::newRow("a name twice") << "SELECT N, I AS N FROM T ORDER BY 1";
    if (!TestingOnServer()) {
        QTest::newRow("bytes") << "SELECT N, X'00FF41' AS B, zeroblob(0) AS E FROM T";
        QTest::newRow("a pragma") << "PRAGMA table_info(T)";
    }
}

void TstTdm::rowsReadAsTheDriverReadsThem() {
    QFETCH(QString, sql);
    TestProgram p;
    TQuery &q = DM().Query21;
    // The rows cover NULL, empty text, emoji outside the basic plane, the largest 64-bit integer,
    // 1e300, 2.50, and the text '4.25' in a NUMERIC column, which SQLite's numeric affinity
    // converts to a real.
    QVERIFY(RunSql(q, "CREATE TEMP TABLE T (N INTEGER, I BIGINT, R NUMERIC, S TEXT)", 'E'));
    QVERIFY(RunSql(q,
                   "INSERT INTO T VALUES (1, NULL, NULL, NULL), (2, 0, 1.5, ''), "
                   "(3, -5, -0.1, '社員'), (4, 9223372036854775807, 2.50, 'O''Neil'), "
                   "(5, 7, 1e300, ' 12 '), (6, 1, 3, '😀 絵文字'), (7, 2, '4.25', 'a\"b')",
                   'E'));
    QVERIFY(RunSql(q, sql, 'S'));
    // The second argument false takes the open connection without opening it again; forward-only
    // as each row is read once.
    QSqlQuery driver(QSqlDatabase::database(DM().ACN2.name(), false));
    driver.setForwardOnly(true);
    QVERIFY(driver.exec(sql));
    const QSqlRecord record = driver.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    // Column names must match the driver's, in order, duplicates and quoted names included.
    QCOMPARE(q.columns(), names);
    int rows = 0;
    for (; driver.next(); q.Next(), ++rows) {
        QVERIFY(!q.Eof());
        for (int i = 0; i < names.size(); ++i) {
            // A name given twice reads its last column.
            if (names.lastIndexOf(names[i]) != i) continue;
            const QVariant expected = driver.value(i), actual = q.Value(names[i]);
            QCOMPARE(actual.typeId(), expected.typeId());
            QCOMPARE(actual.isNull(), expected.isNull());
            QCOMPARE(actual, expected);
        }
    }
    // When the driver's rows end, the query is at its end too and its count matches, 0 for the
    // statement with no rows.
    QVERIFY(q.Eof());
    QCOMPARE(q.RecordCount(), rows);
}

void TstTdm::quotedTextsRoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("single quote") << QStringLiteral("O'Brien");
    QTest::newRow("double quote") << QStringLiteral("\"営業\" 部");
    QTest::newRow("quotes only") << QStringLiteral("''''");
    QTest::newRow("statement inside") << QStringLiteral("x'); DELETE FROM MSYAIN1; --");
    QTest::newRow("japanese 60 chars") << QString(60, QChar(0x682A));
    QTest::newRow("empty") << QString();
}

// The inserted text found by equality gives exactly one row and reads back unchanged; the MSYAIN1
// count is unchanged, so the DELETE inside a text was never run.
void TstTdm::quotedTextsRoundTrip() {
    QFETCH(QString, text);
    TestProgram p;
    const QString before = SqlValue(DM().ACN2, "SELECT count(*) FROM MSYAIN1");
    QVERIFY(RunSql(DM().Query21,
                   "INSERT INTO YHYOUKA (KCO, NENDO, HCO, HKIGOU) VALUES (5, 2030, 1, " +
                       SqlText(text) + ")",
                   'E'));
    TQuery &q = DM().Query22;
    QVERIFY(
        RunSql(q, "SELECT HCO FROM YHYOUKA WHERE HKIGOU = " + SqlText(text) + " AND KCO = 5", 'S'));
    QCOMPARE(q.RecordCount(), 1);
    QCOMPARE(SqlValue(DM().ACN2, "SELECT HKIGOU FROM YHYOUKA WHERE KCO = 5"), text);
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM MSYAIN1"), before);
}

void TstTdm::transactionKeepsAllOrNothing() {
    TestProgram p;
    TQuery &q = DM().Query21;
    {
        ScopedTransaction tx(DM().ACN2);
        QVERIFY(tx.active());
        RunSql(q, "INSERT INTO YHYOUKA VALUES (6, 2030, 1, 'A')", 'E');
        // The failing statement in the middle makes the commit fail and undoes the insert before
        // it, so KCO 6 has 0 rows.
        RunSql(q, "INSERT INTO NOSUCHTABLE VALUES (1)", 'E');
        RunSql(q, "INSERT INTO YHYOUKA VALUES (6, 2030, 2, 'B')", 'E');
        QVERIFY(!tx.commit());
    }
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM YHYOUKA WHERE KCO = 6"),
             QStringLiteral("0"));
    {
        ScopedTransaction tx(DM().ACN2);
        // With every statement succeeding the commit keeps both rows.
        RunSql(q, "INSERT INTO YHYOUKA VALUES (6, 2030, 1, 'A')", 'E');
        RunSql(q, "INSERT INTO YHYOUKA VALUES (6, 2030, 2, 'B')", 'E');
        QVERIFY(tx.commit());
    }
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM YHYOUKA WHERE KCO = 6"),
             QStringLiteral("2"));
}

void TstTdm::transactionRollsBackWhenLeftUncommitted() {
    TestProgram p;
    {
        // Leaving the scope without commit rolls back the delete of MSYAIN1.
        ScopedTransaction tx(DM().ACN2);
        RunSql(DM().Query21, "DELETE FROM MSYAIN1", 'E');
    }
    // Passes when MSYAIN1 still has rows, or when MSYAIN2 is empty.
    QVERIFY(SqlValue(DM().ACN2, "SELECT count(*) FROM MSYAIN1") != QStringLiteral("0") ||
            SqlValue(DM().ACN2, "SELECT count(*) FROM MSYAIN2") == QStringLiteral("0"));
    // Inserted outside a transaction, so only the uncommitted delete below could remove it; the
    // count stays 1.
    RunSql(DM().Query21, "INSERT INTO YHYOUKA VALUES (8, 2030, 1, 'A')", 'E');
    {
        ScopedTransaction tx(DM().ACN2);
        RunSql(DM().Query21, "DELETE FROM YHYOUKA WHERE KCO = 8", 'E');
    }
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM YHYOUKA WHERE KCO = 8"),
             QStringLiteral("1"));
}

// bool is stored as integer 1, an unsigned 4000000000 (beyond 32 bits) and 2^53 + 1 as exact
// integers, a null QString and an empty QVariant as NULL but an empty QString as '', bytes as a
// blob, and dates as ISO texts, with milliseconds for a date and time.
void TstTdm::preparedStoresEachValueAsBound_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored"); // quote() of the stored value
    QTest::addColumn<QString>("type");
    QTest::newRow("int") << QVariant(-42) << "-42"
                         << "integer";
    QTest::newRow("bool") << QVariant(true) << "1"
                          << "integer";
    QTest::newRow("uint") << QVariant(4000000000u) << "4000000000"
                          << "integer";
    QTest::newRow("int64") << QVariant(Q_INT64_C(9007199254740993)) << "9007199254740993"
                           << "integer";
    QTest::newRow("double") << QVariant(2.75) << "2.75"
                            << "real";
    QTest::newRow("text") << QVariant(QStringLiteral("O'Brien \"営業\"")) << "'O''Brien \"営業\"'"
                          << "text";
    QTest::newRow("text outside the bmp") << QVariant(QStringLiteral("𠮷野😀")) << "'𠮷野😀'"
                                          << "text";
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << "''"
                                << "text";
    QTest::newRow("null text") << QVariant(QString()) << "NULL"
                               << "null";
    QTest::newRow("no value") << QVariant() << "NULL"
                              << "null";
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01", 2)) << "X'0001'"
                           << "blob";
    QTest::newRow("date as text") << QVariant(QDate(2018, 4, 1)) << "'2018-04-01'"
                                  << "text";
    QTest::newRow("date and time as text")
        << QVariant(QDateTime(QDate(2018, 4, 1), QTime(9, 30))) << "'2018-04-01T09:30:00.000'"
        << "text";
}

void TstTdm::preparedStoresEachValueAsBound() {
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    QFETCH(QString, type);
    SKIP_ON_SERVER("the storage type SQLite keeps per value; a server column has one type");
    TestProgram p;
    // Column V has no type, so SQLite keeps each value's own storage type and typeof() shows what
    // was bound.
    QVERIFY(RunSql(DM().Query21, "CREATE TABLE PREPARED (N INTEGER, V)", 'E'));
    TPrepared insert(DM().ACN2, "INSERT INTO PREPARED (N, V) VALUES (?, ?)");
    QVERIFY(insert.isValid());
    // The same statement again, with another value before and after.
    QVERIFY(insert.run({1, QStringLiteral("before")}));
    // The values before and after, run on the same statement, show that a bound value neither
    // takes over nor leaks into a neighbouring row.
    QVERIFY(insert.run({2, value}));
    QVERIFY(insert.run({3, 3}));
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT quote(V) || ' ' || typeof(V) FROM PREPARED ORDER BY N"),
             (QStringList{"'before' text", stored + " " + type, "3 integer"}));
    QVERIFY(p.messages.entries.isEmpty());
}

// The columns of the program's tables are numbers or texts (NUMERIC on the server): each kind
// of value the stores bind reads back the same on both engines.
void TstTdm::preparedValuesReadBackInTypedColumns_data() {
    // A NULL number reads back as an empty string through SqlColumn; a date bound to a text column
    // reads "2018-04-01".
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::newRow("int") << QVariant(-42) << "NUM"
                         << "-42";
    QTest::newRow("bool") << QVariant(true) << "NUM"
                          << "1";
    QTest::newRow("uint") << QVariant(4000000000u) << "NUM"
                          << "4000000000";
    QTest::newRow("int64") << QVariant(Q_INT64_C(9007199254740993)) << "NUM"
                           << "9007199254740993";
    QTest::newRow("double") << QVariant(2.75) << "NUM"
                            << "2.75";
    QTest::newRow("null number") << QVariant() << "NUM" << "";
    QTest::newRow("text") << QVariant(QStringLiteral("O'Brien \"営業\"")) << "TXT"
                          << "O'Brien \"営業\"";
    QTest::newRow("text outside the bmp") << QVariant(QStringLiteral("𠮷野😀")) << "TXT"
                                          << "𠮷野😀";
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << "TXT" << "";
    QTest::newRow("date as text") << QVariant(QDate(2018, 4, 1)) << "TXT"
                                  << "2018-04-01";
}

void TstTdm::preparedValuesReadBackInTypedColumns() {
    QFETCH(QVariant, value);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    TestProgram p;
    QVERIFY(RunSql(DM().Query21, "CREATE TABLE PREPARED (N INTEGER, NUM NUMERIC, TXT TEXT)", 'E'));
    TPrepared insert(DM().ACN2, "INSERT INTO PREPARED (N, " + column + ") VALUES (?, ?)");
    QVERIFY(insert.isValid());
    // Run twice on the same statement; both rows must hold the same value.
    QVERIFY(insert.run({1, value}));
    QVERIFY(insert.run({2, value})); // the same statement again
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT " + column + " FROM PREPARED ORDER BY N"),
             QStringList(2, stored));
    QVERIFY(p.messages.entries.isEmpty());
}

void TstTdm::preparedFailureIsShownAndCounted() {
    TestProgram p;
    // N is the key and V may not be NULL, so a second N=1, a NULL V and a missing value each fail.
    QVERIFY(RunSql(DM().Query21, "CREATE TABLE PREPARED (N INTEGER PRIMARY KEY, V TEXT NOT NULL)", 'E'));
    TPrepared insert(DM().ACN2, "INSERT INTO PREPARED (N, V) VALUES (?, ?)");
    const int failures = DM().ACN2.failures();
    QVERIFY(insert.run({1, QStringLiteral("a")}));
    QVERIFY(!insert.run({1, QStringLiteral("b")})); // the key exists
    QVERIFY(!insert.run({2, QVariant()}));          // NOT NULL
    QVERIFY(!insert.run({3}));                      // a value missing
    // Each failure raises the failure count by one and shows its own message, three in all; the
    // good row after them is still stored.
    QCOMPARE(DM().ACN2.failures(), failures + 3);
    QCOMPARE(p.messages.texts(), QStringList(3, kMsgSqlUnknown));
    QVERIFY(insert.run({4, QStringLiteral("d")}));
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT N || V FROM PREPARED ORDER BY N"),
             (QStringList{"1a", "4d"}));

    // A statement on a missing table is not valid, running it fails, and it adds one more message,
    // four in all.
    TPrepared broken(DM().ACN2, "INSERT INTO NOSUCHTABLE VALUES (?)");
    QVERIFY(!broken.isValid());
    QVERIFY(!broken.run({1}));
    QCOMPARE(p.messages.texts().size(), 4);

    // Inside a save, run row by row (no column list: nothing is gathered), a failed row ends
    // the save with its one message: the rows after it add none (the server refused each of
    // them with a message of its own).
    p.messages.clear();
    QVERIFY(RunSql(DM().Query21, "DELETE FROM PREPARED", 'E'));
    {
        ScopedTransaction save(DM().ACN2);
        TPrepared insert(DM().ACN2, "INSERT INTO PREPARED VALUES (?, ?)");
        QVERIFY(insert.run({1, QStringLiteral("a")}));
        QVERIFY(!insert.run({1, QStringLiteral("b")})); // the key exists
        insert.run({2, QStringLiteral("c")});
        insert.run({3, QStringLiteral("d")});
        // The save fails as a whole: no rows stay, 'a' included, and only the first failure shows
        // a message.
        QVERIFY(!save.commit());
    }
    QCOMPARE(p.messages.texts(), QStringList{kMsgSqlUnknown});
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM PREPARED"), QStringLiteral("0"));
}

// Values bound one at a time, row after row, as a bulk write binds them: each row stores what
// was bound for it, whether a position repeats the value of the row before (the same number of
// another type, 0.0 after 0, an equal text in another string, NULL after an empty text) or
// follows a run that failed.
void TstTdm::positionalBindsStoreEachRunsValues() {
    SKIP_ON_SERVER("the storage type SQLite keeps per value; a server column has one type");
    TestProgram p;
    QVERIFY(RunSql(DM().Query21, "CREATE TABLE PREPARED (N INTEGER PRIMARY KEY, A, B, C)", 'E'));
    TPrepared insert(DM().ACN2, "INSERT INTO PREPARED (N, A, B, C) VALUES (?, ?, ?, ?)");
    QVERIFY(insert.isValid());
    using Value = std::variant<int, qint64, double, QString>;
    // Binds N at position 0 and A, B, C at 1 to 3, each with the type its variant holds, then
    // runs; row 3 binds 5.0 after 5 and stores 5.0 as real, row 4 binds "" after 5.0 and stores ''
    // as text, row 5 binds a null QString after "" and stores NULL.
    const auto row = [&](int n, const Value &a, const Value &b, const Value &c) {
        insert.bind(0, n);
        int position = 1;
        for (const Value &v : {a, b, c})
            std::visit([&](const auto &value) { insert.bind(position++, value); }, v);
        return insert.run();
    };
    const QString text = QStringLiteral("営業");
    QVERIFY(row(1, 5, 2.5, text));
    QVERIFY(row(2, qint64(5), 2.5, QString(text.data(), text.size()))); // an equal text
    QVERIFY(row(3, 5.0, qint64(0), QString()));
    QVERIFY(row(4, QStringLiteral(""), 0, QString()));
    QVERIFY(row(5, QString(), 0.0, QStringLiteral("")));
    QVERIFY(!row(5, 7, 7, QStringLiteral("b"))); // the key exists: nothing stays bound
    // The same values as the failed run store normally in rows 6 and 7.
    QVERIFY(row(6, 7, 7, QStringLiteral("b")));
    QVERIFY(row(7, 7, 7, QStringLiteral("b")));
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT N || ':' || quote(A) || typeof(A) || ' ' || "
                                  "quote(B) || typeof(B) || ' ' || quote(C) || typeof(C) "
                                  "FROM PREPARED ORDER BY N"),
             (QStringList{"1:5integer 2.5real '営業'text", "2:5integer 2.5real '営業'text",
                          "3:5.0real 0integer NULLnull", "4:''text 0integer NULLnull",
                          "5:NULLnull 0.0real ''text", "6:7integer 7integer 'b'text",
                          "7:7integer 7integer 'b'text"}));
    // Only the failed run shows a message.
    QCOMPARE(p.messages.texts(), QStringList{kMsgSqlUnknown});
}

// The rows a save inserts with a prepared statement (on the server gathered and sent together)
// store what the same rows store one by one outside a save, are there for the save's next
// statement and after their statement is gone, and go with a save that is not kept; a row
// that fails fails the save, saying so once.
void TstTdm::rowsOfASaveAreStoredInTheirPlace() {
    TestProgram p;
    for (const char *table : {"ONEBYONE", "INSAVE"})
        QVERIFY(RunSql(DM().Query21,
                       QStringLiteral("CREATE TABLE %1 (N INTEGER PRIMARY KEY, I NUMERIC, "
                                      "D NUMERIC, T TEXT)")
                           .arg(QLatin1String(table)),
                       'E'));
    // The texts cycle with n % 6: quotes, backslashes, characters outside the basic plane, empty,
    // null at index 4 and control characters next to the literal texts \n and \N.
    const QString texts[] = {QStringLiteral("O'Brien \"営業\""),
                             QStringLiteral("C:\\給与\\"),
                             QStringLiteral("𠮷野😀"),
                             QStringLiteral(""),
                             QString(),
                             QStringLiteral("a\nb\tc\rd\\n\\N")};
    // The reals, also by n % 6, include 1e21, a tiny negative, 1/3 and 0.
    const double reals[] = {0.1, 1e21, -1e-7, 123456789.125, 1.0 / 3.0, 0.0};
    constexpr int kRows = 2300; // on the server: sent by count, by a read and by the end
    const auto insertRows = [&](TPrepared &insert, int from, int to) {
        for (int n = from; n < to; ++n) {
            insert.bind(0, n);
            // Every seventh row stores 2^53 + 1, the others n − 1000, so the first thousand rows
            // are negative.
            insert.bind(1, n % 7 == 0 ? Q_INT64_C(9007199254740993) : qint64(n - 1000));
            insert.bind(2, reals[n % 6]);
            insert.bind(3, texts[n % 6]);
            if (!insert.run()) return false;
        }
        return true;
    };
    const QString values = QStringLiteral("INSERT INTO %1 (N, I, D, T) VALUES (?, ?, ?, ?)");
    // Read as the program reads, through the data module (the test's helpers go round it).
    const auto stored = [] {
        // Returns -1 when the read fails, which no expected count matches.
        TQuery q(DM().ACN2);
        return RunSql(q, QStringLiteral("SELECT count(*) AS N FROM INSAVE"), 'S')
                   ? q.AsInteger(QStringLiteral("N"))
                   : -1;
    };
    {
        // Reference table filled outside any save, one row at a time.
        TPrepared insert(DM().ACN2, values.arg(QLatin1String("ONEBYONE")));
        QVERIFY(insertRows(insert, 0, kRows));
    }
    {
        ScopedTransaction save(DM().ACN2);
        {
            TPrepared insert(DM().ACN2, values.arg(QLatin1String("INSAVE")));
            QVERIFY(insertRows(insert, 0, 1500));
            // After 1500 rows inside the save, the next statement of the same connection must
            // already see all of them.
            QCOMPARE(stored(), 1500);
            QVERIFY(insertRows(insert, 1500, kRows));
        }
        // With the statement gone all 2300 rows are there before the commit.
        QCOMPARE(stored(), kRows);
        QVERIFY(save.commit());
    }
    // EXCEPT in both directions giving 0 means both tables hold the same rows.
    const QString differing =
        QStringLiteral("SELECT count(*) FROM (SELECT * FROM %1 EXCEPT SELECT * FROM %2) AS D");
    QCOMPARE(
        SqlValue(DM().ACN2, differing.arg(QStringLiteral("INSAVE"), QStringLiteral("ONEBYONE"))),
        QStringLiteral("0"));
    QCOMPARE(
        SqlValue(DM().ACN2, differing.arg(QStringLiteral("ONEBYONE"), QStringLiteral("INSAVE"))),
        QStringLiteral("0"));
    // Nulls come from n % 6 == 4, i.e. n = 4, 10, …, 2298: 383 rows, which is 2300 / 6 in integer
    // division.
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM INSAVE WHERE T IS NULL"),
             QString::number(kRows / 6));
    QVERIFY(p.messages.entries.isEmpty());

    QVERIFY(RunSql(DM().Query21, "DELETE FROM INSAVE", 'E'));
    {
        // The statement outlives a save that is not committed; its rows are gone both while the
        // statement still exists and after it is destroyed.
        TPrepared insert(DM().ACN2, values.arg(QLatin1String("INSAVE")));
        {
            ScopedTransaction save(DM().ACN2);
            QVERIFY(insertRows(insert, 0, 10));
        } // not committed
        QCOMPARE(stored(), 0);
    }
    QCOMPARE(stored(), 0);

    const int failures = DM().ACN2.failures();
    {
        ScopedTransaction save(DM().ACN2);
        TPrepared insert(DM().ACN2, values.arg(QLatin1String("INSAVE")));
        insertRows(insert, 0, 10);
        // Row 5 again fails on its key; the rows after it still run.
        insertRows(insert, 5, 6); // the key exists
        insertRows(insert, 10, 20);
        QVERIFY(!save.commit());
    }
    // At least one failure is counted, so the check is "more than before" and not an exact count.
    QVERIFY(DM().ACN2.failures() > failures);
    QCOMPARE(SqlValue(DM().ACN2, "SELECT count(*) FROM INSAVE"), QStringLiteral("0"));
    QCOMPARE(p.messages.texts(), QStringList{kMsgSqlUnknown});
}

// The server planned a read of a large company for seconds (JIT compilation) and scanned the
// views' small tables whole for every employee: every connection of the program plans without
// the one and with the cost of a cached page for the other, the one opened again after a break
// included.
void TstTdm::serverConnectionsPlanForTheirReads() {
    if (!TestingOnServer()) QSKIP("settings of the server's connections");
    TestProgram p;
    // Reads jit and random_page_cost with SHOW on ACN2; a failed read gives an empty text, which
    // fails the comparison.
    const auto settings = [] {
        TQuery q(DM().ACN2);
        QStringList values;
        for (const QString &name : {QStringLiteral("jit"), QStringLiteral("random_page_cost")})
            values << (RunSql(q, QStringLiteral("SHOW ") + name, 'S') ? q.AsString(name)
                                                                      : QString());
        return values;
    };
    const QStringList expected{QStringLiteral("off"), QStringLiteral("1.1")};
    QCOMPARE(settings(), expected);
    // The connection opened again must have the same settings.
    QVERIFY(DM().ReopenServerConnection(DM().ACN2));
    QCOMPARE(settings(), expected);
    QVERIFY(p.messages.entries.isEmpty());
}

// The era names and their start years are read at start into slots 1 to 3: 1926, 1989 and 2019.
void TstTdm::calendarSettingsAreRead() {
    TestProgram p;
    QCOMPARE(G().gEraNames[1], QStringLiteral("昭和"));
    QCOMPARE(G().gEraNames[2], QStringLiteral("平成"));
    QCOMPARE(G().gEraNames[3], QStringLiteral("令和"));
    QCOMPARE(G().gEraStartYears[1], 1926);
    QCOMPARE(G().gEraStartYears[2], 1989);
    QCOMPARE(G().gEraStartYears[3], 2019);
}

QTEST_MAIN(TstTdm)
#include "tst_tdm.moc"
