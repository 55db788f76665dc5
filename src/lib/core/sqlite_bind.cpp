/*
 * Binds QVariant values straight to the SQLite statement behind a Qt query. SqliteStatement takes
 * the sqlite3_stmt out of the driver's handle, and BindSqliteValue maps each value's type to the
 * matching sqlite3_bind call, reporting SQLite's result through rc. Texts are converted to UTF-8
 * and kept in the caller's vector, because SQLite is told not to copy them.
 */
#include "sqlite_bind.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlResult>
#include <sqlite3.h>

sqlite3_stmt *SqliteStatement(const QSqlQuery &query) {
    const QVariant handle = query.result()->handle();
    // The handle is read as a pointer only once its type name shows it holds a sqlite3_stmt; any
    // other driver gives nullptr.
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

bool BindSqliteValue(sqlite3_stmt *statement, int n, const QVariant &value,
                     std::vector<QByteArray> &texts, int &rc) {
    const auto bindText = [&](QByteArray utf8) {
        texts.push_back(std::move(utf8));
        // With SQLITE_STATIC, SQLite keeps the pointer without copying, so the bytes must stay in
        // `texts` until the statement has run.
        rc = sqlite3_bind_text(statement, n, texts.back().constData(),
                               static_cast<int>(texts.back().size()), SQLITE_STATIC);
    };
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(statement, n);
        return true;
    case QMetaType::Int:
    case QMetaType::Bool:
        rc = sqlite3_bind_int(statement, n, value.toInt());
        return true;
    // An unsigned int may exceed INT_MAX, so it goes through the 64-bit call: 4000000000 stays
    // positive.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(statement, n, value.toLongLong());
        return true;
    case QMetaType::Double:
        rc = sqlite3_bind_double(statement, n, value.toDouble());
        return true;
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (text.isNull())
            rc = sqlite3_bind_null(statement, n);
        else
            bindText(text.toUtf8());
        return true;
    }
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        // The blob points into the value's own array, again without a copy, so the caller's value
        // must outlive the run.
        rc = bytes.isNull() ? sqlite3_bind_null(statement, n)
                            : sqlite3_bind_blob(statement, n, bytes.constData(),
                                                static_cast<int>(bytes.size()), SQLITE_STATIC);
        return true;
    }
    case QMetaType::QDate:
        if (value.toDate().isNull())
            rc = sqlite3_bind_null(statement, n);
        else
            bindText(value.toString().toUtf8());
        return true;
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        // Returns false and leaves rc untouched; the caller must bind these types some other way.
        return false;
    default:
        // Any other type is bound as its text, or as NULL when the value is null.
        if (value.isNull())
            rc = sqlite3_bind_null(statement, n);
        else
            bindText(value.toString().toUtf8());
        return true;
    }
}
