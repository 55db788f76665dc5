#pragma once
// What the data module's files share beside its header: the database of a connection and the
// handling of a failed statement, as RunSql does it (tdm.cpp), for the prepared statements
// (tprepared.cpp).

class QSqlDatabase;
class QSqlError;
class TConnection;

namespace tdmcore {
QSqlDatabase Database(const TConnection &connection);
// Shows the failure of a statement; true when it lies in the database file.
bool ShowSqlFailure(const QSqlError &error, const TConnection &connection);
// A statement of a save that was refused or has failed on its file: true, counted as a
// failure, and nothing is shown.
bool SaveRefused(TConnection &connection);
} // namespace tdmcore
