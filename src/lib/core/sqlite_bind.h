#pragma once
// Values bound to a statement of Qt's SQLite driver through SQLite's own interface: binding
// through QSqlQuery names every position with a formatted text, which costs more than the
// insert itself in a bulk write. The system SQLite linked here is the one the driver uses.

#include <QByteArray>
#include <QVariant>
#include <vector>

class QSqlQuery;
struct sqlite3_stmt;

// The SQLite statement behind a prepared query; nullptr for another driver.
sqlite3_stmt *SqliteStatement(const QSqlQuery &query);

// Binds a value as Qt's SQLite driver does (null texts, bytes and dates as NULL; numbers as
// numbers; everything else as its text, kept in `texts` until the statement has run), with
// SQLite's result in `rc`. False for a date-time or a time, which the driver formats in its
// own way.
bool BindSqliteValue(sqlite3_stmt *statement, int n, const QVariant &value,
                     std::vector<QByteArray> &texts, int &rc);
