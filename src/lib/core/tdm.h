#pragma once
// The data module: two database connections and five query objects through which every
// screen reaches the databases. ACN1 is the control database (SEIGYO.db, Query1 and Query2),
// ACN2 the data database (DATA.db, Query21, Query22 and Query23).
//
// A query object holds the whole result of its last SELECT, read forward from the first row:
// the row count is known once it is open, and no statement is left running on the connection
// while the caller writes with another query object.

#include "database_file.h"
#include "database_location.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QSqlError;
class QSqlQuery;
struct sqlite3_stmt;

// How a read hands over the server's NUMERIC values: as the texts the server gives (AsString
// reads them as stored, "95.50" included), or as doubles, which the driver reads from those
// texts without making a QString of each: for a reader of a large project's numbers about a
// quarter of the read. AsInteger, AsFloat and AsAmount give the same for both (a decimal text
// reads as the double nearest it either way); AsString and Value do not. SQLite is read alike
// either way.
enum class ServerNumbers { AsTexts, AsDoubles };

class TConnection {
public:
    explicit TConnection(QString name) : m_name(std::move(name)) {}
    const QString &name() const { return m_name; }
    const QString &path() const { return m_path; }
    bool isOpen() const { return m_open; }
    // Number of statements that have failed on this connection; the transaction helper
    // compares it before and after a save.
    int failures() const { return m_failures; }
    // Opened for reading only, because the file is marked read-only.
    bool isReadOnly() const { return m_readOnly; }
    // A schema of the server database rather than a file (its path is the server's URL and
    // the schema).
    bool onServer() const { return !m_schema.isEmpty(); }

private:
    friend class TDM;
    friend class TQuery;
    friend bool RunSql(class TQuery &, const QString &, char);
    friend bool runStatement(TConnection &, const QString &, char, QStringList &,
                             const std::function<void(std::vector<QVariant> &)> &, ServerNumbers);
    friend class ScopedTransaction;
    friend class BothDatabasesTransaction;
    friend class TPrepared;
    friend struct ConnectionFile;
    QString m_name;
    QString m_path;
    bool m_open = false;
    int m_failures = 0;
    int m_savepointSeq = 0;
    bool m_readOnly = false;
    QString m_schema; // on the server: the schema the connection reads and writes
    dbloc::Location m_location; // on the server: where it is
    dbfile::Identity m_identity; // of the file when it was opened
    int m_depth = 0;             // saves (ScopedTransaction) running on the connection
    // Set while a save runs on a file that cannot take it (damaged, vanished, read-only,
    // locked): the save's remaining statements fail without running or asking again.
    bool m_saveRefused = false;
    // On the server: the prepared inserts of the running save holding rows not yet sent.
    std::vector<class TPrepared *> m_batches;
};

class TQuery {
public:
    explicit TQuery(TConnection &connection) : m_connection(connection) {}

    TConnection &connection() const { return m_connection; }
    bool isOpen() const { return m_open; }
    bool Eof() const { return !m_open || m_pos >= static_cast<qsizetype>(m_rows.size()); }
    void Next() {
        if (!Eof()) ++m_pos;
    }
    int RecordCount() const { return m_open ? static_cast<int>(m_rows.size()) : 0; }
    void Close();
    const QStringList &columns() const { return m_columns; }

    // The raw value of a column of the current row (case-insensitive name); a null value
    // when the column does not exist or no row is current.
    QVariant Value(const QString &column) const;
    bool HasColumn(const QString &column) const;
    // Typed reads: null reads as empty text, 0 and 0.0; text that is no number reads as 0.
    QString AsString(const QString &column) const;
    int AsInteger(const QString &column) const;
    double AsFloat(const QString &column) const;
    // An amount column in whole yen, rounded half away from zero: the one way every store
    // reads pay, allowances and bonuses.
    qint64 AsAmount(const QString &column) const;

private:
    friend bool RunSql(TQuery &, const QString &, char);
    TConnection &m_connection;
    bool m_open = false;
    QStringList m_columns;
    QHash<QString, int> m_index; // upper-case column name -> position
    // Names looked up before, with their positions: a store reads its columns with the same
    // literal names row after row, so a name whose text lies in the very storage of one found
    // before is compared, not hashed.
    mutable std::vector<std::pair<QString, int>> m_found;
    std::vector<std::vector<QVariant>> m_rows;
    qsizetype m_pos = 0;
};

class TDM {
public:
    TDM();
    ~TDM();
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    // Opens the connection on an existing database file; on failure shows the open-error
    // message and leaves the connection closed. A missing file is never created here.
    bool OpenDatabase(TConnection &connection, const QString &filePath);
    // Opens the connection on a schema (ctl, data) of the server database of `location`; on
    // failure shows the open-error message with the server's reason.
    bool OpenServerDatabase(TConnection &connection, const dbloc::Location &location,
                            const QString &schema);
    void CloseDatabase(TConnection &connection);

    // Closes both connections, so their files can be replaced (compaction). Each keeps the
    // path it was last opened on.
    void CloseDatabases();
    // Opens both connections again on those paths (or server schemas), the control database
    // first; true when both are open. One that does not open shows the open-error message.
    bool ReopenDatabases();
    // Opens a server connection again on the schema it was opened on, without a message (a
    // server that restarted drops every connection); true when it is open.
    bool ReopenServerConnection(TConnection &connection);

    TConnection ACN1{QStringLiteral("ACN1")};
    TConnection ACN2{QStringLiteral("ACN2")};
    TQuery Query1{ACN1};
    TQuery Query2{ACN1};
    TQuery Query21{ACN2};
    TQuery Query22{ACN2};
    TQuery Query23{ACN2};
};

// How long a save on the server waits for another user's save, per try: 10 seconds. Tests
// shorten it.
int SaveLockWaitMs();
void SetSaveLockWaitMs(int milliseconds);
// The advisory lock every save on the server holds.
inline constexpr qint64 kSaveLockKey = dbloc::kSaveLockKey;

// The page cache of each connection, in KiB.
inline constexpr int kPageCacheKiB = 32768;
// How long a statement waits for another program's lock on a database file.
inline constexpr int kBusyTimeoutMs = 5000;

// The version of the SQLite library the connections use ("3.40.1").
QString SqliteVersion();
// The engine the data connection uses and its version: "SQLite 3.40.1", or on the server
// "PostgreSQL 15.18" as the server reports it.
QString DatabaseEngineText();

// The one data module; valid while a TDM exists.
TDM &DM();

// Runs a statement on a query object. Mode 'S' opens a result set, 'E' executes a statement
// without one, any other mode runs nothing. A failure shows one of the two SQL messages and
// leaves the query object closed (an empty result). Returns whether the statement ran.
bool RunSql(TQuery &query, const QString &sql, char mode);

// One row of a SELECT read by ReadRows: its values by position in the statement's list of
// columns (from 0), read as TQuery reads them; a position beyond the list reads as NULL.
class TRow {
public:
    explicit TRow(const std::vector<QVariant> &values) : m_values(values) {}
    QVariant Value(int column) const;
    QString AsString(int column) const;
    int AsInteger(int column) const;
    double AsFloat(int column) const;
    qint64 AsAmount(int column) const;

private:
    const std::vector<QVariant> &m_values;
};

// Runs a SELECT as RunSql(query, sql, 'S') does, with the same messages and counted failures,
// and hands each row to `row` as it is read instead of keeping all of them: a reader of a
// whole large project makes its own records without a copy of every value first; the
// server's numbers come as `numbers` says. Returns whether the statement ran to its end; after
// a failure the rows handed over so far are not the statement's result.
bool ReadRows(TConnection &connection, const QString &sql,
              const std::function<void(const TRow &)> &row,
              ServerNumbers numbers = ServerNumbers::AsTexts);

// The first column (named COMBNAME) of every row of a SELECT, as text (null reads as "0"): the
// "code : name" items of the code lists.
QStringList ReadCodeNameItems(TConnection &connection, const QString &sql);

// Quoting for statements: a text between single quotes with every single quote doubled, a
// number as its shortest decimal text.
QString SqlText(const QString &text);
QString SqlNum(double value);
inline QString SqlInt(qint64 value) {
    return QString::number(value);
}

// Runs several writing statements on one connection as one unit: commit() makes them
// permanent only when none of them failed; otherwise, and when the helper goes out of scope
// without commit(), everything since the start is rolled back.
//
// On the server several programs write the same database. A save first takes the database's
// save lock, which it holds until its commit or rollback, so two users' saves never
// interleave (a save's deletes and inserts cannot mix with another's). A lock that another
// user's save holds longer than SaveLockWaitMs() is tried once more; a save that still
// cannot start, or whose statement the server cancels because of another user (deadlock,
// serialization failure), writes nothing and says so with kCauseConflict.
class ScopedTransaction {
public:
    // A save on a file that cannot take it (damaged, vanished, replaced, read-only) is refused
    // before it starts: one message names the file and the cause, every statement of the save
    // then fails without running and commit() returns false. `alsoWritten` is a second
    // connection whose file the save writes too (the control database of a save over both).
    explicit ScopedTransaction(TConnection &connection, const TConnection *alsoWritten = nullptr);
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction &) = delete;
    ScopedTransaction &operator=(const ScopedTransaction &) = delete;
    // True while the save runs, refused or not.
    bool active() const { return m_active || m_refused; }
    bool commit();
    void rollback();

private:
    void end();
    bool beginOutermost();
    bool m_refused = false;

    TConnection &m_connection;
    QString m_savepoint;
    int m_failuresAtStart = 0;
    bool m_active = false;
    bool m_counted = false; // holds one level of m_connection.m_depth
};

// Writes both databases as one unit. While it lives, the control database is attached to
// the data connection as schema CTL, so statements run on a data query object reach the
// control tables as CTL.<table>, and one commit keeps the changes to both files (SQLite
// commits attached files atomically) or none of them. On the server both databases are
// schemas of one database: the data connection reaches schema ctl as CTL (names fold to
// lower case) and the one server transaction commits both. It cannot start inside another save on
// the data connection; active() is false then, or when either database is not open.
class BothDatabasesTransaction {
public:
    BothDatabasesTransaction();
    ~BothDatabasesTransaction();
    BothDatabasesTransaction(const BothDatabasesTransaction &) = delete;
    BothDatabasesTransaction &operator=(const BothDatabasesTransaction &) = delete;
    bool active() const { return m_transaction && m_transaction->active(); }
    bool commit();

private:
    bool m_attached = false;
    std::unique_ptr<ScopedTransaction> m_transaction;
};
// The schema name of the control database inside a BothDatabasesTransaction.
inline const QString kControlSchema = QStringLiteral("CTL");

// A statement prepared once and run for many rows with bound values: the bulk writes
// (imports, copies of a whole project) inside one transaction. A failure shows one of the two
// SQL messages and counts as a failure of the connection, as with RunSql.
//
// On the server a round trip per row costs more than the row: an insert that names its columns
// (INSERT INTO T (A, B) VALUES (?, ?)) run inside a save gathers its rows and sends them
// together through COPY, the server's own bulk path, which reads each value from the text the
// driver would have written into the statement (a number with a fraction bound for an integer
// column is refused there instead of rounded; the program's server tables keep numbers as
// NUMERIC). A row holding a value COPY cannot read so goes alone, after the rows before it. The
// rows not yet sent go to the server before any other statement of the connection runs,
// before the save commits or starts a savepoint, and when the statement is destroyed; a save
// rolled back drops them. When rows sent together fail, they are sent again one by one up to
// the row that fails, which shows its failure as its own run would have (failedRun()). Rows of
// two such inserts may reach the server in another order than they were run: an insert of
// values reads nothing the other writes.
class TPrepared {
public:
    TPrepared(TConnection &connection, const QString &sql);
    ~TPrepared();
    TPrepared(const TPrepared &) = delete;
    TPrepared &operator=(const TPrepared &) = delete;
    bool isValid() const { return m_valid; }
    bool run(const QVariantList &values);

    // The values of the next run() bound one at a time by position (from 0), as run(values)
    // binds them (a null text as NULL), without a list of values made for every row. Every
    // position is bound again before each run: the server's driver keeps a value not bound
    // again from the run before.
    void bind(int position, int value);
    void bind(int position, qint64 value);
    void bind(int position, double value);
    void bind(int position, const QString &text);
    // Runs the statement with the values bound since the last run.
    bool run();
    // Sends the rows gathered (the server); false when one of them failed.
    bool finish() { return endBatch(true); }
    // The run that failed last, counted from 0 over the statement's runs; -1 when none did, or
    // when the failure belongs to no row.
    qint64 failedRun() const { return m_failedRun; }
    // The rows every statement of `connection` has gathered: sent (false when that failed), or
    // dropped with send false. The data module calls it before each other statement.
    static bool EndBatches(TConnection &connection, bool send);

private:
    // True when runs are gathered: the server, a plain insert, inside a save.
    bool inBatches() const;
    // The gathered rows: sent (false when that failed) or, with send false, dropped.
    bool endBatch(bool send);
    bool sendBatch(const QByteArray &rows, const std::vector<qsizetype> &rowStarts,
                   qint64 firstRun);
    bool copyRows(const QByteArray &rows, QSqlError &error);
    // Adds a row to the rows gathered; false, adding nothing, for a value COPY cannot read.
    bool gather(const QVariantList &values);
    // Runs on the server: gathered, or else sent alone after the rows gathered before.
    bool runOnServer(const QVariantList &values);
    // A value bind() bound on the server, kept as it was given: making a QVariant of every
    // value of a bulk write, and reading it back to gather the row, cost as much as the rest
    // of the client's work.
    struct ServerValue {
        enum Kind : char { Unbound, Integer, Real, Text };
        Kind kind = Unbound;
        qint64 integer = 0;
        double real = 0.0;
        QString text;
        QVariant variant() const; // as run(values) would have been given it
    };
    ServerValue *serverValue(int position);
    // run() on the server: the bound values gathered as they are, or else run as a list.
    bool runBoundOnServer();
    bool gatherBound();
    template <typename AppendField> bool gatherRow(size_t count, AppendField append);
    // After a row was gathered: the rows sent once there are enough of them. False when that
    // failed.
    bool sendWhenFull();
    // What a position of the SQLite statement holds from bind(): a value bound again unchanged
    // is left as it is (a bulk write binds the same key and zeros for every row, and a bind
    // costs more than the value's share of the insert).
    struct Bound {
        enum Kind : char { Unbound, Null, Integer, Real, Text };
        Kind kind = Unbound;
        qint64 integer = 0; // also the bits of a Real
        QString text;
        QByteArray utf8; // what SQLite reads the text from until it is bound again
    };
    Bound *boundAt(int position);
    void noteBind(int rc);
    bool execQuery();
    bool finishStep(int rc, bool keepBound);
    void unbindAll();
    TConnection &m_connection;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_valid = false;
    sqlite3_stmt *m_statement = nullptr; // the SQLite statement behind m_query, if any
    int m_bindResult = 0;                // the first failure of a bind() since the last run
    std::vector<Bound> m_bound;          // by position, for the SQLite statement
    // The server: the values bound for the next run, and for an insert whose rows are gathered
    // its COPY statement and the rows in COPY's text form, one line each.
    std::vector<ServerValue> m_values;
    QString m_sql;
    QByteArray m_copy; // empty when runs are not gathered
    int m_placeholders = 0;
    QByteArray m_rows;
    std::vector<qsizetype> m_rowStarts; // where each row's line starts in m_rows
    qint64 m_firstGathered = 0;         // the run of the first row gathered
    qint64 m_runs = 0;
    qint64 m_failedRun = -1;
};

// Messages of the data module.
inline const QString kMsgOpenError =
    QStringLiteral("データベースのオープンでエラーが発生しました。　");
inline const QString kMsgSqlOverflow = QStringLiteral("ＳＱＬ処理でオーバーフローが発生しました。");
inline const QString kMsgSqlUnknown = QStringLiteral("ＳＱＬ処理で不明なエラーが発生しました。");
// A save refused before it wrote anything, because of the database file itself: this line,
// the file's path, then the cause.
inline const QString kMsgSaveRefused =
    QStringLiteral("データベースファイルに書き込めないため、保存できませんでした。　");
// The causes, added as a line of their own to the messages above.
inline const QString kCauseMissing =
    QStringLiteral("データベースファイルが見つかりません。削除されたか移動されています。");
inline const QString kCauseReplaced = QStringLiteral(
    "データベースファイルが開いた後に置き換えられました。プログラムを起動し直してください。");
inline const QString kCauseEmpty = QStringLiteral("データベースファイルが空です（0 バイト）。");
inline const QString kCauseNotDatabase =
    QStringLiteral("データベースファイルではないか、ファイルが壊れています。");
inline const QString kCauseTruncated =
    QStringLiteral("データベースファイルが途中で切れています（ファイルが壊れています）。");
// A SQLite file of another program: it is left exactly as it is.
inline const QString kCauseForeign = QStringLiteral(
    "このプログラムのデータベースファイルではありません。ファイルには何も書き込んでいません。");
// A file of this program that lacks tables or columns (%1: the first of them).
inline const QString kCauseIncomplete =
    QStringLiteral("データベースファイルに必要な表または列がありません（%1）。ファイルが壊れている"
                   "か、他のプログラムで変更されています。");
inline const QString kCauseReadOnly =
    QStringLiteral("データベースファイルが読み取り専用のため、書き込めません。");
// On the server: another user's save held the database, or the server cancelled the
// statement because of another user's concurrent save.
inline const QString kCauseConflict =
    QStringLiteral("他の利用者が同時に保存しているため、保存できませんでした。しばらく待ってから"
                   "もう一度保存してください。");
// A database that could not be opened (its message said why): what is read or written on it.
inline const QString kCauseNotOpen =
    QStringLiteral("データベースを開けなかったため、読み書きできません。");
inline const QString kCauseDiskFull =
    QStringLiteral("ディスクの空き容量が足りないため、書き込めませんでした。");
inline const QString kCauseWriteFailed = QStringLiteral(
    "ディスクへの読み書きに失敗しました（空き容量の不足、ファイルの大きさの制限など）。");
inline const QString kCauseFolderReadOnly = QStringLiteral(
    "データベースファイルのあるフォルダーに書き込めないため（読み取り専用など）、保存できません"
    "でした。");
// On the server: it cannot be reached, or the connection broke.
inline const QString kCauseServer = QStringLiteral("データベースサーバーに接続できません。");
inline const QString kCauseLocked =
    QStringLiteral("データベースファイルを他のプログラムが使用中です。そのプログラムを終了してから"
                   "やり直してください。");
