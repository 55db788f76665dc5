#pragma once
// A SELECT on a SQLite database read through SQLite's own interface. Qt's driver keeps each
// row in a cache of its own and hands every value over twice; reading 100,000 employees that
// way took longer than the statement itself. The values are the ones Qt's driver gives (the
// same types and texts), so every reader reads the same.

#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

struct sqlite3;

enum class SqliteSelect {
    Read,          // the rows are read
    NotStarted,    // the statement failed before giving a row (`error` says why)
    FailedReading, // a row could not be read (`error` says why)
    NotHandled,    // more than one statement: left to Qt's driver, which refuses it
};

// The values of one row, handed over in a list that is used again for the next row (a reader
// that keeps the row takes the list's contents).
using SqliteRowSink = std::function<void(std::vector<QVariant> &values)>;

// Runs `sql` on `db`, reads its column names (as Qt's driver names them) and hands each row to
// `row` as it is read.
SqliteSelect ReadSqliteRows(sqlite3 *db, const QString &sql, QStringList &columns,
                            const SqliteRowSink &row, QSqlError &error);
