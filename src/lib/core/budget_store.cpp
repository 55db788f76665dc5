/*
 * Reads and writes the open project's raise budget (one MGENSHI row) and the UP1..UP5 rates of its
 * MATRIXCELL rows. Each function first checks that a project key is set and otherwise returns an
 * empty result or false. Writes run in a ScopedTransaction and return commit()'s result, so an
 * early return on a failed statement skips the commit. ProjectMatrixCells hands out each cell's
 * rowid so that SaveMatrixCellRates can write edited rates back to the same rows.
 */
#include "budget_store.h"

#include "sql_builder.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"

TRaiseBudget ReadRaiseBudget() {
    TRaiseBudget budget;
    const ProjectKey &key = G().gProjectKey;
    // With no open project the default-constructed budget is returned and no query runs.
    if (!key.isSet) return budget;
    TQuery q(DM().ACN2);
    RunSql(q, QStringLiteral("SELECT GKUBUN, GRITSU, GGAKU FROM MGENSHI") + key.where(), 'S');
    if (q.Eof()) return budget;
    // Only a GKUBUN equal to TRaiseBudget::Amount reads as an amount; any other stored value, e.g.
    // 0 or 7, falls back to Percent.
    budget.kind = q.AsInteger(QStringLiteral("GKUBUN")) == TRaiseBudget::Amount
                      ? TRaiseBudget::Amount
                      : TRaiseBudget::Percent;
    budget.percent = q.AsFloat(QStringLiteral("GRITSU"));
    budget.amount = ToInt64(RoundHalfUp(1, q.AsFloat(QStringLiteral("GGAKU"))));
    return budget;
}

bool SaveRaiseBudget(const TRaiseBudget &budget) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    ScopedTransaction transaction(DM().ACN2);
    TQuery q(DM().ACN2);
    // Every MGENSHI row of the project is removed first, so after the insert the project holds
    // exactly one budget row.
    if (!RunSql(q, QStringLiteral("DELETE FROM MGENSHI") + key.where(), 'E')) return false;
    SqlRow row;
    row.set(QStringLiteral("KCO"), key.kco)
        .set(QStringLiteral("NENDO"), key.nendo)
        .set(QStringLiteral("GKUBUN"), budget.kind)
        .set(QStringLiteral("GRITSU"), budget.percent)
        .set(QStringLiteral("GGAKU"), budget.amount);
    if (!RunSql(q, row.insertInto(QStringLiteral("MGENSHI")), 'E')) return false;
    return transaction.commit();
}

std::vector<TMatrixCellRow> ProjectMatrixCells() {
    std::vector<TMatrixCellRow> rows;
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return rows;
    TQuery q(DM().ACN2);
    // The subquery takes the first YHYOUKA row by rowid, so an evaluation code stored twice still
    // yields one output row per cell. The LEFT JOIN keeps cells whose matrix has no MATRIXID row.
    const QString sql =
        QStringLiteral("SELECT C.rowid AS RID, C.MATRIXID, C.YHYOUKA, C.UP1, C.UP2, C.UP3, "
                       "C.UP4, C.UP5, M.NAME, M.ZONESU, "
                       "(SELECT Y.HKIGOU FROM YHYOUKA Y WHERE Y.KCO = C.KCO AND "
                       "Y.NENDO = C.NENDO AND Y.HCO = C.YHYOUKA ORDER BY Y.rowid LIMIT 1) "
                       "AS HKIGOU "
                       "FROM MATRIXCELL C LEFT JOIN MATRIXID M ON M.KCO = C.KCO AND "
                       "M.NENDO = C.NENDO AND M.MATRIXID = C.MATRIXID "
                       "WHERE C.KCO = %1 AND C.NENDO = %2 "
                       "ORDER BY C.MATRIXID, C.YHYOUKA, C.rowid")
            .arg(key.kco)
            .arg(key.nendo);
    if (!RunSql(q, sql, 'S')) return rows;
    for (; !q.Eof(); q.Next()) {
        TMatrixCellRow r;
        r.rowId = q.Value(QStringLiteral("RID")).toLongLong();
        r.matrixId = q.AsInteger(QStringLiteral("MATRIXID"));
        r.matrixName = q.AsString(QStringLiteral("NAME"));
        r.zones = q.AsInteger(QStringLiteral("ZONESU"));
        r.evaluation = q.AsInteger(QStringLiteral("YHYOUKA"));
        r.symbol = q.AsString(QStringLiteral("HKIGOU"));
        ReadNumbered(r.up, QStringLiteral("UP"), 5,
                     [&q](const QString &column) { return q.AsFloat(column); });
        rows.push_back(r);
    }
    return rows;
}

bool SaveMatrixCellRates(const std::vector<TMatrixCellRow> &rows) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    ScopedTransaction transaction(DM().ACN2);
    TQuery q(DM().ACN2);
    for (const TMatrixCellRow &r : rows) {
        SqlRow row;
        row.setNumbered(QStringLiteral("UP"), r.up, 5);
        // The rowid alone could name a row of another project; the key's condition limits the
        // update to the open project's rows.
        const QString where =
            QStringLiteral(" WHERE rowid = %1 AND").arg(r.rowId) + key.condition();
        if (!RunSql(q, row.update(QStringLiteral("MATRIXCELL"), where), 'E')) return false;
    }
    return transaction.commit();
}
