// The rows a query read and their values by column name, as the stores read them, and the
// values of a row read by position (TRow) with the same typed reads.

#include "tdm.h"

#include "utilities.h"

#include <QLocale>

namespace {
// How many names a query keeps with their positions: the columns a reader names first (a group
// report reads 33). Names made anew for each row take places that are never found again, so
// the list stays short enough to be looked through quicker than a name is hashed.
constexpr size_t kFoundNames = 40;
} // namespace

void TQuery::Close() {
    m_open = false;
    m_columns.clear();
    m_index.clear();
    m_found.clear();
    m_rows.clear();
    m_pos = 0;
}

bool TQuery::HasColumn(const QString &column) const {
    return m_index.contains(column.toUpper());
}

QVariant TQuery::Value(const QString &column) const {
    if (Eof()) return {};
    const std::vector<QVariant> &row = m_rows[static_cast<size_t>(m_pos)];
    for (const auto &[name, position] : m_found)
        if (name.constData() == column.constData() && name.size() == column.size() &&
            QStringView(name) == QStringView(column))
            return row[static_cast<size_t>(position)];
    // The stores name their columns in capitals: the name as given is found without a copy.
    auto it = m_index.constFind(column);
    if (it == m_index.cend()) it = m_index.constFind(column.toUpper());
    if (it == m_index.cend()) return {};
    if (m_found.size() < kFoundNames) m_found.emplace_back(column, *it);
    return row[static_cast<size_t>(*it)];
}

namespace {
// The typed reads of a value, shared by TQuery and TRow.
QString asString(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    return v.toString();
}

int asInteger(const QVariant &v) {
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::Double) return static_cast<int>(v.toDouble());
    // Whole numbers as the database gives them, without going through their text.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return static_cast<int>(v.toLongLong());
    // The server's numbers come as plain texts: read as below, without the general parsing.
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        qint64 whole = 0;
        double d = 0.0;
        if (ReadPlainWhole(text, whole)) return static_cast<int>(whole);
        if (ReadPlainDecimal(text, d)) return static_cast<int>(d);
    }
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (ok) return static_cast<int>(n);
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<int>(d) : 0;
}

double asFloat(const QVariant &v) {
    if (v.isNull()) return 0.0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
        v.typeId() == QMetaType::Int)
        return v.toDouble();
    double d = 0.0;
    if (v.typeId() == QMetaType::QString && ReadPlainDecimal(v.toString(), d)) return d;
    bool ok = false;
    d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

qint64 asAmount(const QVariant &v) {
    return ToInt64(RoundHalfUp(1, FieldVarToFloat(v)));
}
} // namespace

QString TQuery::AsString(const QString &column) const {
    return asString(Value(column));
}

int TQuery::AsInteger(const QString &column) const {
    return asInteger(Value(column));
}

double TQuery::AsFloat(const QString &column) const {
    return asFloat(Value(column));
}

qint64 TQuery::AsAmount(const QString &column) const {
    return asAmount(Value(column));
}

QVariant TRow::Value(int column) const {
    return column >= 0 && column < static_cast<int>(m_values.size())
               ? m_values[static_cast<size_t>(column)]
               : QVariant();
}

QString TRow::AsString(int column) const {
    return asString(Value(column));
}

int TRow::AsInteger(int column) const {
    return asInteger(Value(column));
}

double TRow::AsFloat(int column) const {
    return asFloat(Value(column));
}

qint64 TRow::AsAmount(int column) const {
    return asAmount(Value(column));
}
