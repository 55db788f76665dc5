/*
 * Builds the per-project SELECT statements on the data connection. Each open-project overload
 * passes gProjectKey to its key-taking twin, which refuses an unset key and appends key.where()
 * right after the table name.
 */
#include "project_query.h"

#include "state.h"
#include "tdm.h"

bool SelectOfProject(TQuery &q, const QString &columns, const QString &table, const QString &rest) {
    return SelectOfProject(q, G().gProjectKey, columns, table, rest);
}

bool SelectOfProject(TQuery &q, const ProjectKey &key, const QString &columns, const QString &table,
                     const QString &rest) {
    if (!key.isSet) return false;
    // `rest` is appended straight after the key condition, so it must start with a space and
    // continue that condition, as " AND ..." or " ORDER BY ..." do.
    return RunSql(q,
                  QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
                      key.where() + rest,
                  'S');
}

bool ReadRowsOfProject(const QString &columns, const QString &table, const QString &rest,
                       const std::function<void(const TRow &)> &row, ServerNumbers numbers) {
    return ReadRowsOfProject(G().gProjectKey, columns, table, rest, row, numbers);
}

bool ReadRowsOfProject(const ProjectKey &key, const QString &columns, const QString &table,
                       const QString &rest, const std::function<void(const TRow &)> &row,
                       ServerNumbers numbers) {
    if (!key.isSet) return false;
    return ReadRows(DM().ACN2,
                    QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
                        key.where() + rest,
                    row, numbers);
}

QStringList ProjectCodeNameItems(const QString &code, const QString &name, const QString &table) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return {};
    // The joining is done in SQL: code 3 with name Sales gives "3 : Sales", and a null name gives
    // "3 : ".
    return ReadCodeNameItems(DM().ACN2, QStringLiteral("SELECT ") + code +
                                            QStringLiteral(" || ' : ' || COALESCE(") + name +
                                            QStringLiteral(", '') AS COMBNAME FROM ") + table +
                                            key.where() + QStringLiteral(" ORDER BY ") + code);
}
