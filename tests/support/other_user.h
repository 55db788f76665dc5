#pragma once
// Another user of the data the test program opened: a connection of its own to the same data
// database, or control database (the same SQLite file, or the same server database and
// schema), each statement of which is committed at once, as another program's save would be.

#include "database_location.h"

#include <QString>
#include <memory>

class OtherUser {
public:
    enum class Database { Data, Control };
    explicit OtherUser(Database database = Database::Data);
    ~OtherUser();
    OtherUser(const OtherUser &) = delete;
    OtherUser &operator=(const OtherUser &) = delete;

    // Runs and commits a statement; a failure fails the test.
    void exec(const QString &sql);

private:
    std::unique_ptr<dbloc::PrivateConnection> m_connection;
};
