#include "sqlite_select.h"

#include <QCoreApplication>
#include <sqlite3.h>

namespace {
// The error as Qt's driver reports it: its own text, SQLite's message and result code.
QSqlError errorOf(sqlite3 *db, const char *what, QSqlError::ErrorType type, int rc) {
    return QSqlError(QCoreApplication::translate("QSQLiteResult", what),
                     QString(static_cast<const QChar *>(sqlite3_errmsg16(db))), type,
                     QString::number(rc));
}

// A value as Qt's SQLite driver gives it: whole numbers as 64-bit integers, reals as doubles,
// texts from SQLite's UTF-16, bytes as they are, and NULL as a null text.
QVariant valueOf(sqlite3_stmt *statement, int i) {
    switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, i)),
                                   sqlite3_column_bytes(statement, i)));
    default: {
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(statement, i));
        return QVariant(
            QString(text, sqlite3_column_bytes16(statement, i) / qsizetype(sizeof(QChar))));
    }
    }
}
} // namespace

SqliteSelect ReadSqliteRows(sqlite3 *db, const QString &sql, QStringList &columns,
                            const SqliteRowSink &row, QSqlError &error) {
    sqlite3_stmt *statement = nullptr;
    const void *tail = nullptr;
    int rc = sqlite3_prepare16_v2(db, sql.constData(), int((sql.size() + 1) * sizeof(QChar)),
                                  &statement, &tail);
    if (rc != SQLITE_OK) {
        error = errorOf(db, "Unable to execute statement", QSqlError::StatementError, rc);
        sqlite3_finalize(statement);
        return SqliteSelect::NotStarted;
    }
    // No statement at all, or more than one, is Qt's driver's to refuse.
    if (!statement || (tail && !QString(static_cast<const QChar *>(tail)).trimmed().isEmpty())) {
        sqlite3_finalize(statement);
        return SqliteSelect::NotHandled;
    }
    const int n = sqlite3_column_count(statement);
    for (int i = 0; i < n; ++i)
        columns << QString(static_cast<const QChar *>(sqlite3_column_name16(statement, i)))
                       .remove(QLatin1Char('"'));
    bool first = true;
    std::vector<QVariant> values;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        first = false;
        values.clear();
        values.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            values.push_back(valueOf(statement, i));
        row(values);
    }
    SqliteSelect outcome = SqliteSelect::Read;
    if (rc != SQLITE_DONE) {
        error = errorOf(db, "Unable to fetch row", QSqlError::ConnectionError, rc);
        outcome = first ? SqliteSelect::NotStarted : SqliteSelect::FailedReading;
    }
    sqlite3_finalize(statement);
    return outcome;
}
