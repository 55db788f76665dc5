/*
 * Opens a second connection to the data or control database beside the program's own and runs
 * single statements on it. Any failure fails the test, and the error text becomes the failure
 * message.
 */
#include "other_user.h"

#include "tdm.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

OtherUser::OtherUser(Database database) {
    const bool control = database == Database::Control;
    const QString purpose = QStringLiteral("other-user");
    // On the server it joins the current database and points its search path at the chosen schema.
    // With SQLite it opens the same file with a busy timeout of 5000 ms, so a lock the program
    // holds is waited on before a statement fails.
    const TConnection &own = control ? DM().ACN1 : DM().ACN2;
    if (own.onServer()) {
        m_connection = std::make_unique<dbloc::PrivateConnection>(purpose, dbloc::Current());
        if (m_connection->isOpen())
            QSqlQuery(m_connection->db())
                .exec(QStringLiteral("SET search_path TO ") +
                      (control ? dbloc::kControlSchema : dbloc::kDataSchema));
    } else {
        m_connection = std::make_unique<dbloc::PrivateConnection>(
            purpose, own.path(), QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    QVERIFY2(m_connection->isOpen(), qPrintable(m_connection->error()));
}

OtherUser::~OtherUser() = default;

void OtherUser::exec(const QString &sql) {
    QSqlQuery q(m_connection->db());
    QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1Char('\n') + q.lastError().text()));
}
