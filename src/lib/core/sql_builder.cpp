/*
 * Builds SQL text that writes rows. InsertTemplate gives one "?" per column for a statement that
 * is prepared once and bound many times. SqlRow gathers columns whose values are already quoted as
 * literals, then joins them into an INSERT or an UPDATE. Numbered column names come from one
 * prefix and a zero-padded counter.
 */
#include "sql_builder.h"

#include "tdm.h"

QString InsertTemplate(const QString &table, const QStringList &columns) {
    QStringList marks;
    // One placeholder per column, so values are bound by position in column order: three columns
    // give "?, ?, ?".
    marks.reserve(columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString NumberedColumn(const QString &prefix, int n, int width) {
    // The width is only a minimum: n=3 with width 2 gives "03", while n=123 still keeps all three
    // digits.
    return prefix + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

QStringList NumberedColumns(const QString &prefix, int last, int width) {
    QStringList names;
    // Counting starts at 1, so a `last` of 0 or less gives an empty list.
    for (int n = 1; n <= last; ++n)
        names << NumberedColumn(prefix, n, width);
    return names;
}

QVariant TextValue(const QString &text) {
    // A null text would bind as NULL, so the empty text is bound instead. SqlText of a null text
    // yields '' in the same way.
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

// m_columns and m_literals always grow together, so index i of one pairs with index i of the
// other; update relies on that.
SqlRow &SqlRow::add(const QString &column, QString literal) {
    m_columns << column;
    m_literals << std::move(literal);
    return *this;
}

SqlRow &SqlRow::set(const QString &column, int value) {
    return add(column, SqlInt(value));
}

SqlRow &SqlRow::set(const QString &column, qint64 value) {
    return add(column, SqlInt(value));
}

SqlRow &SqlRow::set(const QString &column, double value) {
    return add(column, SqlNum(value));
}

SqlRow &SqlRow::set(const QString &column, const QString &text) {
    return add(column, SqlText(text));
}

QString SqlRow::insertInto(const QString &table) const {
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
           m_columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           m_literals.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SqlRow::update(const QString &table, const QString &where) const {
    QStringList assignments;
    assignments.reserve(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        assignments << m_columns[i] + QStringLiteral(" = ") + m_literals[i];
    // `where` is appended as it is, so it needs its own leading space; an empty `where` updates
    // every row.
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
           assignments.join(QStringLiteral(", ")) + where;
}
