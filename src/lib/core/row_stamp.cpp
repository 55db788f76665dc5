/*
 * Fingerprints what a list of SELECTs returns so that a later read can be compared with it. take()
 * binds the stamp to a connection and its queries and keeps the first fingerprint. check() reads
 * the same rows again and compares them. The header's commit() reads them once more before
 * committing. StampText turns each column value into one canonical text before it is hashed.
 */
#include "row_stamp.h"

#include "tdm.h"

#include <QCryptographicHash>
#include <QLocale>

// Integer types are read through the widest signed or unsigned integer, and floating types through
// double with the shortest text. A real 5.0 therefore prints "5", the same as the integer 5. Byte
// arrays are hashed as hex, so binary data is never read as text.
QString StampText(const QVariant &value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toHex());
    default:
        break;
    }
    return value.toString();
}

void TRowStamp::take(TConnection &connection, const QStringList &queries) {
    m_connection = &connection;
    m_queries = queries;
    m_conflicted = false;
    if (!read(m_fingerprint, m_rows)) {
        // Rows that could not be read give no stamp to hold a save against.
        clear();
    }
}

void TRowStamp::clear() {
    m_connection = nullptr;
    m_queries.clear();
    m_fingerprint.clear();
    m_rows = 0;
    m_conflicted = false;
}

bool TRowStamp::read(QByteArray &fingerprint, int &rows) const {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    rows = 0;
    TQuery q(*m_connection);
    for (const QString &sql : m_queries) {
        // A failed query returns before the output fingerprint is assigned, so take() can clear
        // the stamp instead.
        if (!RunSql(q, sql, 'S')) return false;
        // Each query and each row is closed off, so rows moving between queries or columns
        // are seen.
        hash.addData(QByteArrayView("Q"));
        // The row count rises as each row is hashed, so it always matches what the fingerprint
        // covers.
        for (; !q.Eof(); q.Next(), ++rows) {
            hash.addData(QByteArrayView("R"));
            for (const QString &column : q.columns()) {
                const QByteArray text = StampText(q.Value(column)).toUtf8();
                // Each value is prefixed with its byte length. The values "ab","c" hash as
                // "2:ab1:c" and "a","bc" as "1:a2:bc", so moving text between columns changes the
                // fingerprint.
                hash.addData(QByteArray::number(text.size()) + ':');
                hash.addData(text);
            }
        }
    }
    fingerprint = hash.result();
    return true;
}

// The conflict flag is reset first, so a read that fails returns false with conflicted() still
// false. This tells a failure apart from a change.
bool TRowStamp::check() {
    m_conflicted = false;
    if (!isTaken()) return true;
    QByteArray now;
    int rows = 0;
    if (!read(now, rows)) return false;
    // Only the fingerprints are compared. Added or removed rows already change them through the
    // per-row markers.
    m_conflicted = now != m_fingerprint;
    return !m_conflicted;
}
