#include "other_user.h"

#include "tdm.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

OtherUser::OtherUser() {
    const QString purpose = QStringLiteral("other-user");
    if (DM().ACN2.onServer()) {
        m_connection = std::make_unique<dbloc::PrivateConnection>(purpose, dbloc::Current());
        if (m_connection->isOpen())
            QSqlQuery(m_connection->db())
                .exec(QStringLiteral("SET search_path TO ") + dbloc::kDataSchema);
    } else {
        m_connection = std::make_unique<dbloc::PrivateConnection>(
            purpose, DM().ACN2.path(), QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    QVERIFY2(m_connection->isOpen(), qPrintable(m_connection->error()));
}

OtherUser::~OtherUser() = default;

void OtherUser::exec(const QString &sql) {
    QSqlQuery q(m_connection->db());
    QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1Char('\n') + q.lastError().text()));
}
