// The prepared statements of bulk writes: bound through SQLite itself on a file (see
// sqlite_bind.h), through the driver on the server.

#include "tdm.h"

#include "message_seam.h"
#include "sqlite_bind.h"
#include "state.h"
#include "tdm_internal.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <bit>
#include <sqlite3.h>

TPrepared::~TPrepared() = default;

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
}

bool TPrepared::run(const QVariantList &values) {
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
        for (qsizetype i = 0; i < values.size(); ++i)
            // A truth value is stored as 1 or 0, as SQLite stores it; the server would refuse a
            // boolean for a number column.
            m_query->bindValue(static_cast<int>(i), values[i].typeId() == QMetaType::Bool
                                                        ? QVariant(values[i].toInt())
                                                        : values[i]);
        return execQuery();
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    return finishStep(rc, false);
}

bool TPrepared::execQuery() {
    if (m_query->exec()) return true;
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
        if (m_query) m_query->bindValue(position, value);
        return;
    }
    Bound *b = boundAt(position);
    if (b && b->kind == Bound::Integer && b->integer == value) return;
    noteBind(sqlite3_bind_int64(m_statement, position + 1, value));
    if (b) *b = {Bound::Integer, value, {}, {}};
}

void TPrepared::bind(int position, double value) {
    if (!m_statement) {
        if (m_query) m_query->bindValue(position, value);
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
        if (m_query) m_query->bindValue(position, text);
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
    if (!m_valid || tdmcore::SaveRefused(m_connection)) {
        if (m_statement) {
            unbindAll();
            m_bindResult = SQLITE_OK;
        }
        return false;
    }
    if (!m_statement) return execQuery();
    return finishStep(m_bindResult == SQLITE_OK ? sqlite3_step(m_statement) : m_bindResult, true);
}
