// The prepared statements of bulk writes: bound through SQLite itself on a file (see
// sqlite_bind.h), through the driver on the server, where the rows of an insert inside a save
// are gathered and sent together through COPY (libpq).

#include "tdm.h"

#include "message_seam.h"
#include "sqlite_bind.h"
#include "state.h"
#include "tdm_internal.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// Rows gathered on the server are sent when there are this many, or when their text grows
// past kBatchBytes: a few megabytes per round trip.
constexpr size_t kBatchRows = 5000;
constexpr qsizetype kBatchBytes = 4 * 1024 * 1024;

// "COPY T (A, B) FROM STDIN" for an insert that names its columns and ends with one row of
// placeholders ("INSERT INTO T (A, B) VALUES (?, ?)"), with the number of placeholders;
// empty for any other statement. Only such an insert reads nothing but its values, so its
// rows may be sent later and together.
QByteArray copyOfPlainInsert(const QString &sql, int &placeholders) {
    static const QRegularExpression insert(
        QStringLiteral(R"(^\s*INSERT\s+INTO\s+([A-Za-z_][A-Za-z0-9_.]*)\s*\(([A-Za-z0-9_,\s]+)\))"
                       R"(\s*VALUES\s*\(([?,\s]+)\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (!m.hasMatch()) return {};
    QString list = m.captured(3);
    list.remove(QRegularExpression(QStringLiteral(R"(\s)")));
    const int count = static_cast<int>(list.count(QLatin1Char('?')));
    if (list != QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')) ||
        m.captured(2).split(QLatin1Char(',')).size() != count)
        return {};
    placeholders = count;
    return QStringLiteral("COPY %1 (%2) FROM STDIN")
        .arg(m.captured(1), m.captured(2).simplified())
        .toUtf8();
}

// A bound value is null as the driver sees one: a null text, bytes or date included.
bool isNullValue(const QVariant &v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    default:
        return false;
    }
}

// A value as run() binds it: a truth value as 1 or 0, which a number column takes.
QVariant boundValue(const QVariant &v) {
    return v.typeId() == QMetaType::Bool ? QVariant(v.toInt()) : v;
}

// Appends a text as a field of COPY's text form: a backslash, line break, carriage return or
// tab escaped (none of these bytes occurs inside a longer UTF-8 character). The UTF-8 is
// written straight into `out`.
void appendCopyText(QByteArray &out, QStringView text) {
    const qsizetype start = out.size();
    QStringEncoder utf8(QStringEncoder::Utf8);
    out.resize(start + utf8.requiredSpace(text.size()));
    char *end = utf8.appendToBuffer(out.data() + start, text);
    out.truncate(end - out.constData());
    const auto special = [](char c) { return c == '\\' || c == '\n' || c == '\r' || c == '\t'; };
    if (std::none_of(out.cbegin() + start, out.cend(), special)) return;
    const QByteArray written = out.mid(start);
    out.truncate(start);
    for (const char c : written) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
}

// Appends a number in the shortest text that reads back as it: the driver's text for a bound
// number has the same digits.
template <typename Number> void appendCopyNumber(QByteArray &out, Number n) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, n);
    out.append(text, error == std::errc() ? end - text : 0);
}

// Appends a value as a field of COPY's text form, which the server reads as the value the
// driver writes into a statement for it: NULL, a whole number, a finite number in its shortest
// text, or a text. False for anything else.
bool appendCopyValue(QByteArray &out, const QVariant &v) {
    if (isNullValue(v)) {
        out += "\\N";
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out += v.toBool() ? '1' : '0';
        return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
        appendCopyNumber(out, v.toLongLong());
        return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        appendCopyNumber(out, v.toULongLong());
        return true;
    case QMetaType::Double: {
        const double x = v.toDouble();
        if (!std::isfinite(x)) return false;
        appendCopyNumber(out, x);
        return true;
    }
    case QMetaType::QString:
        appendCopyText(out, v.toString());
        return true;
    default:
        return false;
    }
}

// The server connection behind a driver, when it is libpq's.
PGconn *serverConnection(const QSqlDriver *driver) {
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

// The failure of a COPY as the driver reports a failed statement: the server's message and
// its SQLSTATE, none when the connection is gone.
QSqlError copyError(PGconn *connection, PGresult *result) {
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char *message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    return QSqlError(QStringLiteral("Unable to copy rows"), QString::fromUtf8(message).trimmed(),
                     QSqlError::StatementError, QString::fromLatin1(state));
}

} // namespace

TPrepared::~TPrepared() {
    endBatch(true); // rows run are never lost with the statement
}

TPrepared::TPrepared(TConnection &connection, const QString &sql) : m_connection(connection) {
    G().gSql = sql;
    if (!connection.isOpen()) {
        ++connection.m_failures;
        ShowMessage(kMsgSqlUnknown, QString(), MsgIcon::Error);
        return;
    }
    if (tdmcore::SaveRefused(connection)) return;
    m_query = std::make_unique<QSqlQuery>(tdmcore::Database(connection));
    m_query->setForwardOnly(true);
    m_valid = m_query->prepare(sql);
    if (!m_valid) {
        ++connection.m_failures;
        tdmcore::ShowSqlFailure(m_query->lastError(), m_connection);
        return;
    }
    m_statement = SqliteStatement(*m_query);
    if (!m_statement && connection.onServer()) {
        m_sql = sql;
        if (serverConnection(m_query->driver())) m_copy = copyOfPlainInsert(sql, m_placeholders);
    }
}

bool TPrepared::inBatches() const {
    return !m_copy.isEmpty() && m_connection.m_depth > 0;
}

bool TPrepared::run(const QVariantList &values) {
    ++m_runs;
    if (!m_valid || tdmcore::SaveRefused(m_connection)) return false;
    // QSqlQuery::bindValue costs more than the insert itself (it names every position with a
    // formatted text), so a bulk write binds its values in SQLite directly. The system SQLite
    // linked here is the one Qt's SQLite driver uses.
    sqlite3_stmt *statement = m_statement;
    bool direct = statement && values.size() == sqlite3_bind_parameter_count(statement);
    std::vector<QByteArray> texts;
    int rc = SQLITE_OK;
    if (direct) {
        texts.reserve(values.size());
        sqlite3_reset(statement);
        for (qsizetype i = 0; direct && rc == SQLITE_OK && i < values.size(); ++i)
            direct = BindSqliteValue(statement, static_cast<int>(i) + 1, values[i], texts, rc);
    }
    if (!direct) return runOnServer(values);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    return finishStep(rc, false);
}

bool TPrepared::execQuery() {
    // The rows gathered before go first, as they were run first.
    if (!m_connection.m_batches.empty() && !EndBatches(m_connection, true)) return false;
    if (m_query->exec()) return true;
    m_failedRun = m_runs - 1;
    ++m_connection.m_failures;
    // As with RunSql: on the server a failed statement ends what the save can do.
    if ((tdmcore::ShowSqlFailure(m_query->lastError(), m_connection) || m_connection.onServer()) &&
        m_connection.m_depth > 0)
        m_connection.m_saveRefused = true;
    return false;
}

// Ends a run of the SQLite statement that returned `rc`: the statement is reset for the next
// run, and a failure is shown and counted. The values bind() bound stay bound for the next run
// after a success (each is bound again, or left when unchanged); after a failure, or values
// bound from a list, nothing stays bound.
bool TPrepared::finishStep(int rc, bool keepBound) {
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    const QSqlError error =
        ok ? QSqlError()
           : QSqlError(QStringLiteral("Unable to execute statement"),
                       QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement))),
                       QSqlError::StatementError, QString::number(rc));
    sqlite3_reset(m_statement);
    if (!ok || !keepBound) unbindAll();
    m_bindResult = SQLITE_OK;
    if (ok) return true;
    m_failedRun = m_runs - 1;
    ++m_connection.m_failures;
    if (tdmcore::ShowSqlFailure(error, m_connection) && m_connection.m_depth > 0)
        m_connection.m_saveRefused = true;
    return false;
}

void TPrepared::unbindAll() {
    sqlite3_clear_bindings(m_statement);
    for (Bound &b : m_bound)
        b = Bound{}; // the texts SQLite read end after the call above
}

void TPrepared::noteBind(int rc) {
    if (m_bindResult == SQLITE_OK) m_bindResult = rc;
}

// The record of a position of the SQLite statement; nullptr when it has no such position, which
// SQLite's bind then refuses.
TPrepared::Bound *TPrepared::boundAt(int position) {
    if (m_bound.empty()) m_bound.resize(sqlite3_bind_parameter_count(m_statement));
    return position >= 0 && position < static_cast<int>(m_bound.size()) ? &m_bound[position]
                                                                        : nullptr;
}

void TPrepared::bind(int position, int value) {
    bind(position, static_cast<qint64>(value));
}

void TPrepared::bind(int position, qint64 value) {
    if (!m_statement) {
        if (ServerValue *v = serverValue(position)) {
            v->kind = ServerValue::Integer;
            v->integer = value;
        }
        return;
    }
    Bound *b = boundAt(position);
    if (b && b->kind == Bound::Integer && b->integer == value) return;
    noteBind(sqlite3_bind_int64(m_statement, position + 1, value));
    if (b) *b = {Bound::Integer, value, {}, {}};
}

void TPrepared::bind(int position, double value) {
    if (!m_statement) {
        if (ServerValue *v = serverValue(position)) {
            v->kind = ServerValue::Real;
            v->real = value;
        }
        return;
    }
    Bound *b = boundAt(position);
    // Compared bit for bit: 0.0 and -0.0 are stored apart.
    const qint64 bits = std::bit_cast<qint64>(value);
    if (b && b->kind == Bound::Real && b->integer == bits) return;
    noteBind(sqlite3_bind_double(m_statement, position + 1, value));
    if (b) *b = {Bound::Real, bits, {}, {}};
}

void TPrepared::bind(int position, const QString &text) {
    if (!m_statement) {
        if (ServerValue *v = serverValue(position)) {
            v->kind = ServerValue::Text;
            v->text = text;
        }
        return;
    }
    Bound *b = boundAt(position);
    if (text.isNull()) {
        if (b && b->kind == Bound::Null) return;
        noteBind(sqlite3_bind_null(m_statement, position + 1));
        if (b) *b = Bound{Bound::Null, 0, {}, {}};
        return;
    }
    if (!b) {
        noteBind(sqlite3_bind_text(m_statement, position + 1, "", 0, SQLITE_STATIC));
        return;
    }
    if (b->kind == Bound::Text && b->text == text) return;
    *b = {Bound::Text, 0, text, text.toUtf8()};
    noteBind(sqlite3_bind_text(m_statement, position + 1,
                               b->utf8.isEmpty() ? "" : b->utf8.constData(),
                               static_cast<int>(b->utf8.size()), SQLITE_STATIC));
}

bool TPrepared::run() {
    ++m_runs;
    if (!m_valid || tdmcore::SaveRefused(m_connection)) {
        if (m_statement) {
            unbindAll();
            m_bindResult = SQLITE_OK;
        }
        return false;
    }
    if (!m_statement) return runBoundOnServer();
    return finishStep(m_bindResult == SQLITE_OK ? sqlite3_step(m_statement) : m_bindResult, true);
}

TPrepared::ServerValue *TPrepared::serverValue(int position) {
    if (!m_query || position < 0) return nullptr;
    if (m_values.size() <= size_t(position)) m_values.resize(size_t(position) + 1);
    return &m_values[size_t(position)];
}

QVariant TPrepared::ServerValue::variant() const {
    switch (kind) {
    case Integer:
        return QVariant(integer);
    case Real:
        return QVariant(real);
    case Text:
        return QVariant(text);
    case Unbound:
        break;
    }
    return QVariant();
}

bool TPrepared::runBoundOnServer() {
    if (inBatches() && m_values.size() == size_t(m_placeholders) && gatherBound())
        return sendWhenFull();
    // Not gathered: run from the values as a list, as run(values) runs them.
    QVariantList values;
    values.reserve(qsizetype(m_values.size()));
    for (const ServerValue &v : m_values)
        values << v.variant();
    return runOnServer(values);
}

// Adds a row of `count` fields to the rows gathered, field i written by append(i); when a
// field cannot be written (append gives false) nothing of the row stays and false is returned.
template <typename AppendField> bool TPrepared::gatherRow(size_t count, AppendField append) {
    const qsizetype start = m_rows.size();
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) m_rows += '\t';
        if (!append(i)) {
            m_rows.truncate(start);
            return false;
        }
    }
    m_rows += '\n';
    if (m_rowStarts.empty()) {
        m_firstGathered = m_runs - 1;
        m_connection.m_batches.push_back(this);
    }
    m_rowStarts.push_back(start);
    return true;
}

// The bound values as gather() writes a list of them: a number as the driver's text for it, a
// null text and a value never bound as NULL.
bool TPrepared::gatherBound() {
    return gatherRow(m_values.size(), [this](size_t i) {
        const ServerValue &v = m_values[i];
        switch (v.kind) {
        case ServerValue::Integer:
            appendCopyNumber(m_rows, v.integer);
            return true;
        case ServerValue::Real:
            if (!std::isfinite(v.real)) return false;
            appendCopyNumber(m_rows, v.real);
            return true;
        case ServerValue::Text:
            if (v.text.isNull()) break;
            appendCopyText(m_rows, v.text);
            return true;
        case ServerValue::Unbound:
            break;
        }
        m_rows += "\\N";
        return true;
    });
}

bool TPrepared::runOnServer(const QVariantList &values) {
    if (inBatches() && values.size() == m_placeholders) {
        if (gather(values)) return sendWhenFull();
        if (!endBatch(true)) return false;
    }
    // A truth value is stored as 1 or 0, as SQLite stores it; the server would refuse a
    // boolean for a number column.
    for (qsizetype i = 0; i < values.size(); ++i)
        m_query->bindValue(static_cast<int>(i), boundValue(values[i]));
    return execQuery();
}

bool TPrepared::gather(const QVariantList &values) {
    return gatherRow(size_t(values.size()),
                     [&](size_t i) { return appendCopyValue(m_rows, values[qsizetype(i)]); });
}

bool TPrepared::sendWhenFull() {
    if (m_rowStarts.size() < kBatchRows && m_rows.size() < kBatchBytes) return true;
    return endBatch(true);
}

bool TPrepared::endBatch(bool send) {
    if (m_rowStarts.empty()) return true;
    auto &batches = m_connection.m_batches;
    batches.erase(std::remove(batches.begin(), batches.end(), this), batches.end());
    const QByteArray rows = std::move(m_rows);
    const std::vector<qsizetype> rowStarts = std::move(m_rowStarts);
    m_rows.clear();
    m_rowStarts.clear();
    if (!send) return true;
    if (tdmcore::SaveRefused(m_connection)) return false;
    return sendBatch(rows, rowStarts, m_firstGathered);
}

// Sends the rows gathered, behind a savepoint of their own: when they fail together they are
// sent again one by one, so the failure shown and counted is that of the row that fails, as
// it would have been without gathering.
bool TPrepared::sendBatch(const QByteArray &rows, const std::vector<qsizetype> &rowStarts,
                          qint64 firstRun) {
    G().gSql = m_sql;
    QSqlQuery q(tdmcore::Database(m_connection));
    const QString savepoint = QStringLiteral("vmrows");
    const bool marked = q.exec(QStringLiteral("SAVEPOINT ") + savepoint);
    QSqlError error = q.lastError();
    if (marked && copyRows(rows, error)) {
        q.exec(QStringLiteral("RELEASE ") + savepoint);
        return true;
    }
    m_failedRun = -1;
    if (marked && q.exec(QStringLiteral("ROLLBACK TO ") + savepoint) &&
        q.exec(QStringLiteral("RELEASE ") + savepoint)) {
        for (size_t r = 0; r < rowStarts.size(); ++r) {
            const qsizetype end = r + 1 < rowStarts.size() ? rowStarts[r + 1] : rows.size();
            QSqlError rowError;
            if (copyRows(rows.mid(rowStarts[r], end - rowStarts[r]), rowError)) continue;
            error = rowError;
            m_failedRun = firstRun + qint64(r);
            break;
        }
    }
    ++m_connection.m_failures;
    tdmcore::ShowSqlFailure(error, m_connection);
    // The server refuses every statement after a failed one until the transaction ends.
    m_connection.m_saveRefused = true;
    return false;
}

bool TPrepared::copyRows(const QByteArray &rows, QSqlError &error) {
    PGconn *server = serverConnection(m_query->driver());
    if (!server) {
        error =
            QSqlError(QStringLiteral("Unable to copy rows"), QString(), QSqlError::ConnectionError);
        return false;
    }
    PGresult *result = PQexec(server, m_copy.constData());
    if (PQresultStatus(result) != PGRES_COPY_IN) {
        error = copyError(server, result);
        PQclear(result);
        while ((result = PQgetResult(server)))
            PQclear(result);
        return false;
    }
    PQclear(result);
    const bool sent = PQputCopyData(server, rows.constData(), static_cast<int>(rows.size())) == 1;
    PQputCopyEnd(server, sent ? nullptr : "the rows could not be sent");
    result = PQgetResult(server);
    const bool ok = sent && PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok) error = copyError(server, result);
    PQclear(result);
    while ((result = PQgetResult(server)))
        PQclear(result);
    return ok;
}

bool TPrepared::EndBatches(TConnection &connection, bool send) {
    bool ok = true;
    while (!connection.m_batches.empty())
        ok = connection.m_batches.front()->endBatch(send) && ok;
    return ok;
}
