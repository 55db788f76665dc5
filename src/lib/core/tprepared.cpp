// The prepared statements of bulk writes: bound through SQLite itself on a file (see
// sqlite_bind.h), through the driver on the server, where the rows of an insert inside a save
// are gathered and sent together.

#include "tdm.h"

#include "message_seam.h"
#include "sqlite_bind.h"
#include "state.h"
#include "tdm_internal.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <algorithm>
#include <bit>
#include <sqlite3.h>

namespace {

// Rows gathered on the server are sent when there are this many, or when their text grows
// past kBatchChars: a few hundred kilobytes per round trip.
constexpr int kBatchRows = 1000;
constexpr qsizetype kBatchChars = 512 * 1024;

// Where the list of values of an INSERT that ends with one row of placeholders starts
// ("INSERT INTO T (A, B) VALUES (?, ?)"), and how many it holds; -1 for any other statement.
// Only such an insert reads nothing but its values, so its rows may be sent later together.
qsizetype valuesOfPlainInsert(const QString &sql, int &placeholders) {
    const QString s = sql.trimmed();
    if (!s.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)) return -1;
    const qsizetype values = s.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive);
    if (values < 0) return -1;
    const qsizetype open = s.indexOf(QLatin1Char('('), values);
    if (open < 0 || !s.mid(values + 6, open - values - 6).trimmed().isEmpty() ||
        !s.endsWith(QLatin1Char(')')))
        return -1;
    QString list = s.mid(open + 1, s.size() - open - 2);
    list.remove(QLatin1Char(' '));
    placeholders = static_cast<int>(list.count(QLatin1Char('?')));
    if (placeholders == 0 || list != QStringList(placeholders, QStringLiteral("?")).join(','))
        return -1;
    return sql.indexOf(QLatin1Char('('),
                       sql.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive));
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
        m_valuesAt = valuesOfPlainInsert(sql, m_placeholders);
    }
}

bool TPrepared::inBatches() const {
    return m_valuesAt >= 0 && m_connection.m_depth > 0;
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
    if (!direct) {
        if (inBatches() && values.size() == m_placeholders) return addToBatch(values);
        // A truth value is stored as 1 or 0, as SQLite stores it; the server would refuse a
        // boolean for a number column.
        for (qsizetype i = 0; i < values.size(); ++i)
            m_query->bindValue(static_cast<int>(i), boundValue(values[i]));
        return execQuery();
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    return finishStep(rc, false);
}

bool TPrepared::execQuery() {
    // The rows gathered before go first, as they were run first.
    if (!m_connection.m_batches.empty() && !EndBatches(m_connection, true)) return false;
    if (m_query->exec()) return true;
    m_failedRun = m_runs - 1;
    ++m_connection.m_failures;
    if (tdmcore::ShowSqlFailure(m_query->lastError(), m_connection) && m_connection.m_depth > 0)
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
        bindOnServer(position, value);
        return;
    }
    Bound *b = boundAt(position);
    if (b && b->kind == Bound::Integer && b->integer == value) return;
    noteBind(sqlite3_bind_int64(m_statement, position + 1, value));
    if (b) *b = {Bound::Integer, value, {}, {}};
}

void TPrepared::bind(int position, double value) {
    if (!m_statement) {
        bindOnServer(position, value);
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
        bindOnServer(position, text);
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
    if (!m_statement) {
        if (inBatches() && m_values.size() == m_placeholders) return addToBatch(m_values);
        for (qsizetype i = 0; i < m_values.size(); ++i)
            m_query->bindValue(static_cast<int>(i), m_values[i]);
        return execQuery();
    }
    return finishStep(m_bindResult == SQLITE_OK ? sqlite3_step(m_statement) : m_bindResult, true);
}

void TPrepared::bindOnServer(int position, const QVariant &value) {
    if (!m_query || position < 0) return;
    if (m_values.size() <= position) m_values.resize(position + 1);
    m_values[position] = value;
}

// The row's values written into the statement as the driver writes bound values into the one
// it runs for a prepared statement, so the server stores the same.
bool TPrepared::addToBatch(const QVariantList &values) {
    if (m_rowStarts.empty()) {
        m_batch = m_sql.left(m_valuesAt);
        m_connection.m_batches.push_back(this);
    } else {
        m_batch += QLatin1String(", ");
    }
    m_rowStarts.push_back(m_batch.size());
    const QSqlDriver *driver = m_query->driver();
    QSqlField field;
    m_batch += QLatin1Char('(');
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant v = boundValue(values[i]);
        field.setMetaType(v.metaType());
        if (isNullValue(v))
            field.clear();
        else
            field.setValue(v);
        if (i > 0) m_batch += QLatin1String(", ");
        m_batch += driver->formatValue(field);
    }
    m_batch += QLatin1Char(')');
    if (m_rowStarts.size() < size_t(kBatchRows) && m_batch.size() < kBatchChars) return true;
    return endBatch(true);
}

bool TPrepared::endBatch(bool send) {
    if (m_rowStarts.empty()) return true;
    auto &batches = m_connection.m_batches;
    batches.erase(std::remove(batches.begin(), batches.end(), this), batches.end());
    const QString sql = std::move(m_batch);
    const std::vector<qsizetype> rowStarts = std::move(m_rowStarts);
    m_batch.clear();
    m_rowStarts.clear();
    if (!send) return true;
    if (tdmcore::SaveRefused(m_connection)) return false;
    return sendBatch(sql, rowStarts, m_runs - qint64(rowStarts.size()));
}

// Sends the rows gathered, behind a savepoint of their own: when they fail together they are
// sent again one by one, so the failure shown and counted is that of the row that fails, as
// it would have been without gathering.
bool TPrepared::sendBatch(const QString &sql, const std::vector<qsizetype> &rowStarts,
                          qint64 firstRun) {
    G().gSql = m_sql;
    QSqlQuery q(tdmcore::Database(m_connection));
    const QString savepoint = QStringLiteral("vmrows");
    const bool marked = q.exec(QStringLiteral("SAVEPOINT ") + savepoint);
    if (marked && q.exec(sql)) {
        q.exec(QStringLiteral("RELEASE ") + savepoint);
        return true;
    }
    QSqlError error = q.lastError();
    m_failedRun = -1;
    if (marked && q.exec(QStringLiteral("ROLLBACK TO ") + savepoint) &&
        q.exec(QStringLiteral("RELEASE ") + savepoint)) {
        const QString head = m_sql.left(m_valuesAt);
        for (size_t r = 0; r < rowStarts.size(); ++r) {
            const qsizetype end =
                r + 1 < rowStarts.size() ? rowStarts[r + 1] - 2 : sql.size(); // before ", "
            if (q.exec(head + sql.mid(rowStarts[r], end - rowStarts[r]))) continue;
            error = q.lastError();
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

bool TPrepared::EndBatches(TConnection &connection, bool send) {
    bool ok = true;
    while (!connection.m_batches.empty())
        ok = connection.m_batches.front()->endBatch(send) && ok;
    return ok;
}
