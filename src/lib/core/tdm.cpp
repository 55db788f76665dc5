#include "tdm.h"

#include "database_setup.h"
#include "message_seam.h"
#include "schema.h"
#include "sqlite_select.h"
#include "state.h"
#include "tdm_internal.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {
TDM *theModule = nullptr;
int saveLockWaitMs = 10000;

QSqlDatabase database(const TConnection &connection) {
    return QSqlDatabase::database(connection.name(), false);
}

QString causeText(dbfile::Problem problem) {
    switch (problem) {
    case dbfile::Problem::Missing:
        return kCauseMissing;
    case dbfile::Problem::Empty:
        return kCauseEmpty;
    case dbfile::Problem::NotDatabase:
        return kCauseNotDatabase;
    case dbfile::Problem::Truncated:
        return kCauseTruncated;
    case dbfile::Problem::None:
        break;
    }
    return {};
}

// The cause of a failure that lies in the database file rather than in the statement
// (SQLite's primary result codes), or on the server in another user's save or the connection
// (the SQLSTATE); otherwise an empty text.
// A server statement that failed because the connection is gone (the server stopped or
// restarted, the network broke): libpq then often gives no SQLSTATE at all.
bool connectionLost(const QSqlError &error) {
    const QString state = error.nativeErrorCode();
    return dbloc::IsConnectionLoss(state) || state.isEmpty() ||
           error.type() == QSqlError::ConnectionError;
}

// A table or column name as this program's schema spells it, when it is one of its tables or
// columns (a file that lost it is damaged); empty for any other name (a wrong statement).
QString programSchemaName(const QString &name) {
    if (name.isEmpty()) return {};
    const QString table = name.section(QLatin1Char('.'), 0, -2);
    const QString leaf = name.section(QLatin1Char('.'), -1);
    for (schema::Db db : {schema::Db::Control, schema::Db::Data})
        for (const schema::Table &t : schema::Tables(db)) {
            if (table.isEmpty() && t.name.compare(leaf, Qt::CaseInsensitive) == 0) return t.name;
            for (const QString &c : t.columns) {
                const QString column = c.section(QLatin1Char(' '), 0, 0);
                // A qualified name may be an alias of the statement: any table's column counts.
                if (column.compare(leaf, Qt::CaseInsensitive) == 0) return column;
            }
        }
    return {};
}

QString fileCauseOf(const QSqlError &error, bool onServer = false) {
    if (onServer) {
        const QString state = error.nativeErrorCode();
        if (dbloc::IsConflict(state)) return kCauseConflict;
        if (connectionLost(error)) return kCauseServer;
        if (state == QLatin1String("42P01") || state == QLatin1String("42703")) {
            static const QRegularExpression missing(
                QStringLiteral("(?:relation|column) \"?([A-Za-z0-9_.]+)\"?(?: of relation "
                               "\"[^\"]+\")? does not exist"));
            const QString name = programSchemaName(missing.match(error.databaseText()).captured(1));
            if (!name.isEmpty()) return kCauseIncomplete.arg(name);
        }
        return {};
    }
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    if (!ok) return {};
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return kCauseLocked;
    case SQLITE_READONLY:
        return kCauseReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return kCauseNotDatabase;
    case SQLITE_FULL:
        return kCauseDiskFull;
    case SQLITE_IOERR:
        return kCauseWriteFailed;
    case SQLITE_CANTOPEN: // the journal beside the file could not be made
        return kCauseFolderReadOnly;
    case SQLITE_ERROR: {
        // A table or column that went missing while the file was open.
        const QString text = error.databaseText();
        static const QRegularExpression missing(
            QStringLiteral("no such (?:table|column): ([A-Za-z0-9_.]+)"));
        const QString name = programSchemaName(missing.match(text).captured(1));
        if (!name.isEmpty()) return kCauseIncomplete.arg(name);
        return {};
    }
    default:
        return {};
    }
}

// The cause last shown while the action that met it goes on. A screen that reads many times
// meets the same cause at every statement; it is said once, and the rest of the action fails
// quietly (on a locked file without waiting for the lock again). It ends when control returns
// to the event loop, so the next action of the user says it again.
QString actionCause;
bool actionEndPosted = false;

void restoreLockWait() {
    if (!theModule) return;
    for (TConnection *c : {&DM().ACN1, &DM().ACN2}) {
        QSqlDatabase db = QSqlDatabase::database(c->name(), false);
        if (c->isOpen() && !c->onServer() && db.isOpen())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
    }
}

void rememberShownCause(const QString &cause, const TConnection &connection) {
    if (cause.isEmpty() || !QCoreApplication::instance()) return;
    actionCause = cause;
    // Another program holds the file: the rest of this action does not wait for it again.
    if (cause == kCauseLocked && !connection.onServer())
        QSqlQuery(QSqlDatabase::database(connection.name(), false))
            .exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    if (actionEndPosted) return;
    actionEndPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            actionEndPosted = false;
            if (actionCause == kCauseLocked) restoreLockWait();
            actionCause.clear();
        },
        Qt::QueuedConnection);
}

// Shows a failure message whose cause has not been shown yet in this action.
void showOnce(const QString &text, const QString &cause, const TConnection &connection,
              const QString &caption = QString()) {
    if (!cause.isEmpty() && cause == actionCause) return;
    ShowMessage(text, caption, MsgIcon::Error);
    rememberShownCause(cause, connection);
}

QString missingSchemaCause(const QStringList &missing) {
    QStringList shown = missing.mid(0, 3);
    if (missing.size() > 3) shown << QStringLiteral("…");
    return kCauseIncomplete.arg(shown.join(QStringLiteral("、")));
}

} // namespace

// The checks of a connection's file, with access to what the connection remembers of it.
struct ConnectionFile {
    static QString cause(const TConnection &connection);
    static bool saveRefused(TConnection &connection);
};

// Why the file of an open connection cannot take a save now, or an empty text: it was
// damaged, deleted or replaced since it was opened, or it was opened for reading only.
QString ConnectionFile::cause(const TConnection &connection) {
    if (connection.onServer()) return {}; // the server looks after its own files
    const dbfile::Problem problem = dbfile::Check(connection.path());
    if (problem != dbfile::Problem::None) return causeText(problem);
    if (!(dbfile::IdentityOf(connection.path()) == connection.m_identity)) return kCauseReplaced;
    if (connection.isReadOnly() || dbfile::MarkedReadOnly(connection.path())) return kCauseReadOnly;
    // SQLite writes its journal beside the file: a folder that takes no new file takes no save.
    if (!QFileInfo(QFileInfo(connection.path()).absolutePath()).isWritable())
        return kCauseFolderReadOnly;
    return {};
}

namespace {
// Shows the failure of a statement on a connection; returns true when it lies in the database
// file (SQLite said so, or the file is found damaged, vanished or replaced).
bool showSqlFailure(const QSqlError &error, const TConnection &connection) {
    // For the developer: VM_DEBUG_SQL=1 prints every failing statement with the engine's reason.
    static const bool debug = qEnvironmentVariableIsSet("VM_DEBUG_SQL");
    if (debug)
        qWarning("SQL failed on %s: %s\n  %s", qPrintable(connection.path()),
                 qPrintable(error.text()), qPrintable(G().gSql.left(500)));
    const QString detail = error.databaseText() + QLatin1Char(' ') + error.driverText();
    // SQLite says "overflow"; the server reports a number out of range as SQLSTATE 22003.
    const bool overflow =
        detail.contains(QLatin1String("overflow"), Qt::CaseInsensitive) ||
        (connection.onServer() && error.nativeErrorCode() == QLatin1String("22003"));
    QString cause = fileCauseOf(error, connection.onServer());
    if (cause.isEmpty() && !overflow) {
        cause = ConnectionFile::cause(connection);
        if (cause == kCauseReadOnly) cause.clear(); // not why a statement failed
    }
    showOnce((overflow ? kMsgSqlOverflow : kMsgSqlUnknown) +
                 (cause.isEmpty() ? QString() : QLatin1Char('\n') + cause),
             cause, connection);
    return !cause.isEmpty();
}
} // namespace

// A statement of a save that was refused or has failed on its file: it fails without
// running and without another message.
bool ConnectionFile::saveRefused(TConnection &connection) {
    if (!connection.m_saveRefused) return false;
    ++connection.m_failures;
    return true;
}

namespace {
QString fileCause(const TConnection &connection) {
    return ConnectionFile::cause(connection);
}
bool saveRefused(TConnection &connection) {
    return ConnectionFile::saveRefused(connection);
}
} // namespace

TDM &DM() {
    Q_ASSERT(theModule);
    return *theModule;
}

TDM::TDM() {
    Q_ASSERT(!theModule);
    theModule = this;
    actionCause.clear(); // a new data module starts without an action running
    for (TConnection *c : {&ACN1, &ACN2})
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->name());
}

namespace {
// Makes the connection named `name` one of `driver`, keeping it when it already is.
QSqlDatabase useDriver(const QString &name, const QString &driver) {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isValid() && db.driverName() == driver) return db;
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    return QSqlDatabase::addDatabase(driver, name);
}
} // namespace

TDM::~TDM() {
    for (TQuery *q : {&Query1, &Query2, &Query21, &Query22, &Query23})
        q->Close();
    for (TConnection *c : {&ACN1, &ACN2}) {
        CloseDatabase(*c);
        QSqlDatabase::removeDatabase(c->name());
    }
    theModule = nullptr;
    actionCause.clear();
}

bool TDM::OpenDatabase(TConnection &connection, const QString &filePath) {
    CloseDatabase(connection);
    connection.m_path = filePath;
    connection.m_schema.clear();
    QSqlDatabase db = useDriver(connection.name(), QStringLiteral("QSQLITE"));
    // A save killed in the middle leaves its journal beside the file, and the file may look
    // cut short until SQLite has rolled the journal back: that comes first.
    dbsetup::FinishInterruptedSave(filePath);
    // A missing, empty, foreign or truncated file is reported without being opened: SQLite
    // would take an empty file for a new database and write into a damaged one.
    QString cause = causeText(dbfile::Check(filePath));
    bool ok = cause.isEmpty();
    if (ok) {
        connection.m_readOnly = dbfile::MarkedReadOnly(filePath);
        // The busy timeout holds from the first statement: the probe below may meet another
        // program's write lock too.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs) +
            (connection.m_readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        db.setDatabaseName(filePath);
        ok = db.open();
    }
    if (ok) {
        // SQLite opens any file lazily; reading the schema proves it is a database.
        QSqlQuery probe(db);
        ok = probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && probe.next();
        if (!ok) cause = fileCauseOf(probe.lastError());
        if (ok) {
            // Another program's SQLite file, or one that lost tables or columns, is not used:
            // the program would fail on it statement by statement, or write into it.
            const dbsetup::SchemaCheck schema = dbsetup::CheckProgramSchema(
                db, &connection == &ACN1 ? schema::Db::Control : schema::Db::Data);
            if (schema.foreign)
                cause = kCauseForeign;
            else if (!schema.missing.isEmpty())
                cause = missingSchemaCause(schema.missing);
            ok = cause.isEmpty();
        }
        if (ok) {
            // Room for every page a bulk write over a large project changes (10,000 employees
            // are a few MB), so it does not spill pages to the file before its commit.
            probe.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kPageCacheKiB));
        }
    }
    if (!ok) {
        db.close();
        ShowMessage(kMsgOpenError + filePath +
                        (cause.isEmpty() ? QString() : QLatin1Char('\n') + cause),
                    kAppCaption, MsgIcon::Error);
        // The statements the same action runs on the unopened database say nothing more.
        rememberShownCause(kCauseNotOpen, connection);
        return false;
    }
    connection.m_identity = dbfile::IdentityOf(filePath);
    connection.m_open = true;
    return true;
}

namespace {
// A new server connection reads and writes its own schema, and plans its reads for them:
// - without JIT compilation: the program's statements read at most a company's employees, and
//   compiling them took longer than running them (2.5 s for a read of 100,000 employees); a
//   server without JIT does without the setting;
// - with the cost of reading a page out of order that solid-state storage and a cached
//   database have (the server's own default assumes disks): the views look up a small table
//   (the wage table, the evaluations) once for each employee, and at the default the server
//   scanned that table whole each time instead of using its key (1.85 s instead of 0.27 s
//   for 100,000 employees).
bool startServerSession(QSqlQuery &q, const QString &schema) {
    if (!q.exec(QStringLiteral("SET search_path TO ") + schema)) return false;
    q.exec(QStringLiteral("SET jit = off"));
    q.exec(QStringLiteral("SET random_page_cost = 1.1"));
    return true;
}
} // namespace

bool TDM::OpenServerDatabase(TConnection &connection, const dbloc::Location &location,
                             const QString &schema) {
    CloseDatabase(connection);
    connection.m_path = location.url() + QStringLiteral(" (") + schema + QLatin1Char(')');
    connection.m_schema = schema;
    connection.m_location = location;
    QSqlDatabase db = useDriver(connection.name(), QStringLiteral("QPSQL"));
    dbloc::ConfigureServerConnection(db, location);
    QString cause;
    bool ok = db.open();
    if (!ok) {
        cause = kCauseServer + QLatin1Char('\n') + db.lastError().text().trimmed();
    } else {
        // The connection reads and writes its own schema; its version table proves it is set up.
        QSqlQuery probe(db);
        ok = startServerSession(probe, schema) &&
             probe.exec(QStringLiteral("SELECT COUNT(*) FROM ") + dbsetup::kVersionTable) &&
             probe.next();
        if (!ok) cause = probe.lastError().text().trimmed();
    }
    if (!ok) {
        db.close();
        ShowMessage(kMsgOpenError + connection.m_path +
                        (cause.isEmpty() ? QString() : QLatin1Char('\n') + cause),
                    kAppCaption, MsgIcon::Error);
        rememberShownCause(kCauseNotOpen, connection);
        return false;
    }
    connection.m_open = true;
    return true;
}

bool TDM::ReopenServerConnection(TConnection &connection) {
    if (!connection.onServer()) return false;
    for (TQuery *q : {&Query1, &Query2, &Query21, &Query22, &Query23})
        if (&q->connection() == &connection) q->Close();
    QSqlDatabase db = database(connection);
    db.close();
    connection.m_open = false;
    if (!db.open()) return false;
    QSqlQuery q(db);
    if (!startServerSession(q, connection.m_schema)) {
        db.close();
        return false;
    }
    connection.m_open = true;
    return true;
}

void TDM::CloseDatabase(TConnection &connection) {
    for (TQuery *q : {&Query1, &Query2, &Query21, &Query22, &Query23})
        if (&q->connection() == &connection) q->Close();
    QSqlDatabase db = database(connection);
    if (db.isValid()) db.close();
    connection.m_open = false;
    connection.m_readOnly = false;
}

void TDM::CloseDatabases() {
    CloseDatabase(ACN1);
    CloseDatabase(ACN2);
}

bool TDM::ReopenDatabases() {
    const auto reopen = [this](TConnection &c) {
        return c.onServer() ? OpenServerDatabase(c, c.m_location, c.m_schema)
                            : OpenDatabase(c, c.path());
    };
    const bool controlOpen = reopen(ACN1);
    const bool dataOpen = reopen(ACN2);
    return controlOpen && dataOpen;
}

int SaveLockWaitMs() {
    return saveLockWaitMs;
}

void SetSaveLockWaitMs(int milliseconds) {
    saveLockWaitMs = milliseconds;
}

QString SqliteVersion() {
    return QString::fromLatin1(sqlite3_libversion());
}

QString DatabaseEngineText() {
    const TConnection &data = DM().ACN2;
    if (!data.onServer()) return QStringLiteral("SQLite ") + SqliteVersion();
    QSqlQuery q(database(data));
    QString version;
    if (data.isOpen() && q.exec(QStringLiteral("SHOW server_version")) && q.next())
        version = q.value(0).toString().section(QLatin1Char(' '), 0, 0);
    return QStringLiteral("PostgreSQL ") + version;
}

namespace {
// The SQLite connection behind a connection of Qt's SQLite driver; nullptr for another driver.
sqlite3 *sqliteHandle(const TConnection &connection) {
    const QVariant handle = database(connection).driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}
} // namespace

// Runs `sql` on `connection` as RunSql describes; for a SELECT ('S') names its columns in
// `columns` and hands each row's values to `row` as it is read, the server's numbers as
// `numbers` says.
bool runStatement(TConnection &connection, const QString &sql, char mode, QStringList &columns,
                  const std::function<void(std::vector<QVariant> &)> &row, ServerNumbers numbers) {
    if (mode != 'S' && mode != 'E') return false;
    // Rows gathered for the server go before the statement, which may read them. A failure
    // refuses the rest of the save (below).
    TPrepared::EndBatches(connection, true);
    G().gSql = sql;
    // A server connection that could not be opened, or broke, is opened again on the next
    // action: the server may be back.
    if (!connection.isOpen() && connection.onServer() && connection.m_depth == 0 &&
        actionCause.isEmpty())
        DM().ReopenServerConnection(connection);
    if (!connection.isOpen()) {
        ++connection.m_failures;
        showOnce(kMsgSqlUnknown + QLatin1Char('\n') + kCauseNotOpen, kCauseNotOpen, connection);
        return false;
    }
    if (saveRefused(connection)) return false;
    // A write outside a save is checked as a save is: never into a damaged or vanished file.
    if (mode == 'E' && connection.m_depth == 0) {
        const QString cause = fileCause(connection);
        if (!cause.isEmpty()) {
            ++connection.m_failures;
            ShowMessage(kMsgSaveRefused + connection.path() + QLatin1Char('\n') + cause, QString(),
                        MsgIcon::Error);
            return false;
        }
    }
    // A SELECT on a file is read through SQLite itself (see sqlite_select.h); a failure is
    // handled as one through the driver below.
    sqlite3 *file = mode == 'S' && !connection.onServer() ? sqliteHandle(connection) : nullptr;
    if (file) {
        QSqlError error;
        const SqliteSelect outcome = ReadSqliteRows(file, sql, columns, row, error);
        if (outcome == SqliteSelect::Read) return true;
        columns.clear();
        if (outcome != SqliteSelect::NotHandled) {
            ++connection.m_failures;
            if (showSqlFailure(error, connection) && outcome == SqliteSelect::NotStarted &&
                connection.m_depth > 0)
                connection.m_saveRefused = true;
            return false;
        }
    }
    const auto prepare = [numbers](QSqlQuery &query) {
        query.setForwardOnly(true);
        if (numbers == ServerNumbers::AsDoubles)
            query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    };
    QSqlQuery q(database(connection));
    prepare(q);
    bool done = q.exec(sql);
    // Outside a save a statement whose server connection broke (a restarted server) is run
    // once more on a new connection; inside one the server has dropped the save's work.
    if (!done && connection.onServer() && connection.m_depth == 0 &&
        connectionLost(q.lastError()) && DM().ReopenServerConnection(connection)) {
        q = QSqlQuery(database(connection));
        prepare(q);
        done = q.exec(sql);
    }
    if (!done) {
        ++connection.m_failures;
        // A save whose file failed goes no further: its other statements would only fail again,
        // each after the lock's waiting time. On the server a failed statement ends the
        // transaction's work anyway: the server refuses everything after it.
        if ((showSqlFailure(q.lastError(), connection) || connection.onServer()) &&
            connection.m_depth > 0)
            connection.m_saveRefused = true;
        return false;
    }
    if (mode == 'E') return true;

    const QSqlRecord record = q.record();
    const int n = record.count();
    for (int i = 0; i < n; ++i)
        columns << record.fieldName(i);
    std::vector<QVariant> values;
    while (q.next()) {
        values.clear();
        values.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            values.push_back(q.value(i));
        row(values);
    }
    if (q.lastError().isValid()) { // a failure while stepping through the rows
        ++connection.m_failures;
        showSqlFailure(q.lastError(), connection);
        return false;
    }
    return true;
}

bool RunSql(TQuery &query, const QString &sql, char mode) {
    query.Close();
    if (!runStatement(
            query.connection(), sql, mode, query.m_columns,
            [&query](std::vector<QVariant> &values) { query.m_rows.push_back(std::move(values)); },
            ServerNumbers::AsTexts)) {
        query.Close();
        return false;
    }
    if (mode == 'E') return true;
    for (int i = 0; i < query.m_columns.size(); ++i)
        query.m_index.insert(query.m_columns[i].toUpper(), i);
    query.m_open = true;
    return true;
}

bool ReadRows(TConnection &connection, const QString &sql,
              const std::function<void(const TRow &)> &row, ServerNumbers numbers) {
    QStringList columns;
    return runStatement(
        connection, sql, 'S', columns, [&row](std::vector<QVariant> &values) { row(TRow(values)); },
        numbers);
}

QStringList ReadCodeNameItems(TConnection &connection, const QString &sql) {
    TQuery q(connection);
    RunSql(q, sql, 'S');
    QStringList items;
    items.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        const QString item = q.AsString(QStringLiteral("COMBNAME"));
        items << (item.isEmpty() ? QStringLiteral("0") : item);
    }
    return items;
}

QString SqlText(const QString &text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString SqlNum(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

ScopedTransaction::ScopedTransaction(TConnection &connection, const TConnection *alsoWritten)
    : m_connection(connection) {
    m_failuresAtStart = connection.failures();
    // A server connection that broke or never opened is opened again for a new save.
    if (!connection.isOpen() && connection.onServer() && connection.m_depth == 0)
        DM().ReopenServerConnection(connection);
    if (!connection.isOpen()) {
        // The save's statements fail (saying so once) and nothing runs outside a transaction.
        ++connection.m_depth;
        m_counted = true;
        return;
    }
    if (connection.m_depth == 0) {
        // The files are checked once per save, before anything is written.
        QString path = connection.path();
        QString cause = fileCause(connection);
        if (cause.isEmpty() && alsoWritten && alsoWritten->isOpen()) {
            path = alsoWritten->path();
            cause = fileCause(*alsoWritten);
        }
        if (!cause.isEmpty()) {
            ShowMessage(kMsgSaveRefused + path + QLatin1Char('\n') + cause, QString(),
                        MsgIcon::Error);
            ++connection.m_failures;
            connection.m_saveRefused = true;
        }
    }
    ++connection.m_depth;
    m_counted = true;
    if (connection.m_saveRefused) {
        m_refused = true;
        return;
    }
    // The outermost save is the transaction; a save that runs inside another one is a
    // savepoint of it, and the outermost decides whether anything is kept.
    m_savepoint = QStringLiteral("sp%1").arg(++connection.m_savepointSeq);
    if (connection.m_depth == 1) {
        m_active = beginOutermost();
        return;
    }
    TPrepared::EndBatches(connection, true); // they belong to the save around this one
    QSqlQuery q(database(connection));
    m_active = q.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
}

// The outermost save takes the right to write before it writes anything, so two programs
// writing the same database wait for each other instead of failing halfway. SQLite: BEGIN
// IMMEDIATE takes the file's write lock, waiting as long as the connection's busy timeout
// (a deferred transaction would read first and could then be refused the lock at once). The
// server: a transaction holding the database's save lock, waiting SaveLockWaitMs() for
// another user's save, and once more when that runs out. A save that cannot start says why.
bool ScopedTransaction::beginOutermost() {
    QSqlDatabase db = database(m_connection);
    QSqlError error;
    bool reconnected = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlQuery q(db);
        if (!m_connection.onServer()) {
            if (q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return true;
            error = q.lastError();
            break;
        }
        bool begun = db.transaction();
        if (!begun) error = db.lastError();
        if (begun && q.exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(SaveLockWaitMs())) &&
            q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSaveLockKey)))
            return true;
        if (begun) {
            error = q.lastError();
            q.finish();
            db.rollback();
        }
        // Nothing is written yet: a connection that broke since the last action (a restarted
        // server) is opened again and the save starts over on it.
        if (connectionLost(error) && !reconnected) {
            reconnected = true;
            if (!DM().ReopenServerConnection(m_connection)) break;
            db = database(m_connection);
            --attempt;
            continue;
        }
        if (!begun || !dbloc::IsConflict(error.nativeErrorCode())) break;
    }
    ++m_connection.m_failures;
    m_connection.m_saveRefused = true;
    m_refused = true;
    showSqlFailure(error, m_connection);
    return false;
}

ScopedTransaction::~ScopedTransaction() {
    rollback();
}

void ScopedTransaction::end() {
    m_refused = false;
    if (!m_counted) return;
    m_counted = false;
    if (--m_connection.m_depth == 0) m_connection.m_saveRefused = false;
}

bool ScopedTransaction::commit() {
    // The rows gathered for the server are part of the save: a failure to send them fails it.
    TPrepared::EndBatches(m_connection, m_active);
    if (!m_active) {
        end();
        return false;
    }
    if (m_connection.failures() != m_failuresAtStart) {
        rollback();
        return false;
    }
    m_active = false;
    if (m_connection.m_depth == 1) {
        QSqlDatabase db = database(m_connection);
        if (db.commit()) {
            end();
            return true;
        }
        ++m_connection.m_failures;
        const QSqlError error = db.lastError();
        db.rollback();
        if (!m_connection.m_saveRefused) showSqlFailure(error, m_connection);
        end();
        return false;
    }
    QSqlQuery q(database(m_connection));
    if (q.exec(QStringLiteral("RELEASE ") + m_savepoint)) {
        end();
        return true;
    }
    ++m_connection.m_failures;
    const QSqlError error = q.lastError();
    q.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    q.exec(QStringLiteral("RELEASE ") + m_savepoint);
    if (!m_connection.m_saveRefused) showSqlFailure(error, m_connection);
    end();
    return false;
}

void ScopedTransaction::rollback() {
    if (!m_active) {
        end();
        return;
    }
    m_active = false;
    // A rolled-back part of a save counts as a failure of the save around it. Rows gathered
    // for the server were all run since it began (a savepoint sends those before it): they go
    // with it.
    ++m_connection.m_failures;
    TPrepared::EndBatches(m_connection, false);
    if (m_connection.m_depth == 1) {
        database(m_connection).rollback();
        // A statement prepared for the save and freed after it failed could not be freed on
        // the server while the transaction stood aborted; free them all now.
        if (m_connection.onServer()) QSqlQuery(database(m_connection)).exec(QStringLiteral("DEALLOCATE ALL"));
        end();
        return;
    }
    QSqlQuery q(database(m_connection));
    q.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    q.exec(QStringLiteral("RELEASE ") + m_savepoint);
    end();
}

BothDatabasesTransaction::BothDatabasesTransaction() {
    TConnection &control = DM().ACN1;
    TConnection &data = DM().ACN2;
    if (!control.isOpen() || !data.isOpen()) return;
    // A file that cannot take the save: the transaction refuses it with its message.
    if (data.m_depth == 0 && (!fileCause(data).isEmpty() || !fileCause(control).isEmpty())) {
        m_transaction = std::make_unique<ScopedTransaction>(data, &control);
        return;
    }
    if (data.onServer()) { // one database: the data connection reaches schema ctl as CTL
        m_transaction = std::make_unique<ScopedTransaction>(data, &control);
        return;
    }
    QSqlQuery q(database(data));
    m_attached = q.exec(QStringLiteral("ATTACH DATABASE ") + SqlText(control.path()) +
                        QStringLiteral(" AS ") + kControlSchema);
    if (m_attached) m_transaction = std::make_unique<ScopedTransaction>(data, &control);
}

BothDatabasesTransaction::~BothDatabasesTransaction() {
    m_transaction.reset(); // rolls back unless committed
    if (m_attached) {
        QSqlQuery q(database(DM().ACN2));
        q.exec(QStringLiteral("DETACH DATABASE ") + kControlSchema);
    }
}

bool BothDatabasesTransaction::commit() {
    return m_transaction && m_transaction->commit();
}

namespace tdmcore {
QSqlDatabase Database(const TConnection &connection) {
    return database(connection);
}
bool ShowSqlFailure(const QSqlError &error, const TConnection &connection) {
    return showSqlFailure(error, connection);
}
bool SaveRefused(TConnection &connection) {
    return saveRefused(connection);
}
} // namespace tdmcore
