/*
 * Reads and writes the shared reference tables. Living costs live on the data connection, keyed
 * only by SKCO; model records and wage points live on the control connection, keyed by MDCO and
 * MCCO. Small helpers build each WHERE clause. updateOrInsert gives model records and wage points
 * an update-or-insert save inside one transaction, while living costs are saved by deleting every
 * row of the code and reinserting the list. Reads reset their output first, so a false return
 * leaves a default record.
 */
#include "reference_store.h"

#include "sql_builder.h"
#include "state.h"
#include "tdm.h"

#include <functional>

namespace {

// Matches the code alone, so the clause covers rows of every company and year.
QString livingWhere(int skco) {
    return QStringLiteral(" WHERE SKCO = %1").arg(skco);
}

QString modelWhere(int mdco) {
    return QStringLiteral(" WHERE MDCO = %1").arg(mdco);
}

// A wage point is found by model and wage code together.
QString wageWhere(int mdco, int mcco) {
    return modelWhere(mdco) + QStringLiteral(" AND MCCO = %1").arg(mcco);
}

// Whether the statement finds a row; false as well when it fails.
bool exists(TConnection &connection, const QString &sql) {
    TQuery q(connection);
    // A failed statement counts as no row, so updateOrInsert then tries an insert.
    return RunSql(q, sql, 'S') && !q.Eof();
}

// Writes one row of the control database in one transaction: the row `where` finds gets
// `values`; without one, a row with its key columns and `values` is inserted.
bool updateOrInsert(const QString &table, const QString &where,
                    const std::function<void(SqlRow &)> &key,
                    const std::function<void(SqlRow &)> &values) {
    ScopedTransaction transaction(DM().ACN1);
    TQuery q(DM().ACN1);
    SqlRow row;
    QString sql;
    // The existence check runs on the same control connection inside the transaction, before the
    // choice between update and insert.
    if (exists(DM().ACN1, QStringLiteral("SELECT * FROM ") + table + where)) {
        // An update sets only the value columns; the key columns stay as `where` found them.
        values(row);
        sql = row.update(table, where);
    } else {
        // A new row needs its key columns as well, since `where` plays no part in an insert.
        key(row);
        values(row);
        sql = row.insertInto(table);
    }
    // A failed write returns false before commit is reached.
    return RunSql(q, sql, 'E') && transaction.commit();
}

// Maps the current row of q from MDCHINGIN onto a wage point; the list read and the single read
// both use it.
TModelWage readWage(const TQuery &q) {
    TModelWage w;
    w.mcco = q.AsInteger(QStringLiteral("MCCO"));
    w.nenrei = q.AsInteger(QStringLiteral("NENREI"));
    w.knensu = q.AsInteger(QStringLiteral("KNENSU"));
    w.kknensu = q.AsInteger(QStringLiteral("KKNENSU"));
    w.kkin = q.AsFloat(QStringLiteral("KKIN"));
    w.skin = q.AsFloat(QStringLiteral("SKIN"));
    w.syouyo = q.AsFloat(QStringLiteral("SYOUYO"));
    w.nensyu = q.AsFloat(QStringLiteral("NENSYU"));
    w.sensyu = q.AsInteger(QStringLiteral("SENSYU"));
    return w;
}

} // namespace

// --- Living costs -------------------------------------------------------------------------

bool ReadLivingCosts(int skco, TLivingCosts &costs) {
    // Reset first, so a false return leaves an empty record.
    costs = TLivingCosts{};
    // SKCO is fixed by the WHERE clause, so its place in the sort has no effect.
    TQuery q(DM().ACN2);
    // Rows of equal size and age keep the order they were written in.
    RunSql(q,
           QStringLiteral("SELECT * FROM MSEIKEI") + livingWhere(skco) +
               QStringLiteral(" ORDER BY SKCO,SNIN,SNENREI,rowid"),
           'S');
    if (q.Eof()) return false;
    // The multiplier and texts come from the first row. The loop below also reads that row as the
    // first entry of the list, since no Next happens before it.
    costs.kkritsu = q.AsFloat(QStringLiteral("KKRITSU"));
    costs.dedokoro = q.AsString(QStringLiteral("DEDOKORO"));
    costs.tchiiki = q.AsString(QStringLiteral("TCHIIKI"));
    costs.cjiten = q.AsString(QStringLiteral("CJITEN"));
    costs.nsuchi = q.AsString(QStringLiteral("NSUCHI"));
    for (; !q.Eof(); q.Next()) {
        TLivingCostRow r;
        r.snin = q.AsInteger(QStringLiteral("SNIN"));
        r.snenrei = q.AsInteger(QStringLiteral("SNENREI"));
        r.seikeihi = q.AsFloat(QStringLiteral("SEIKEIHI"));
        r.yuritsu = q.AsFloat(QStringLiteral("YURITSU"));
        r.stritsu = q.AsFloat(QStringLiteral("STRITSU"));
        r.tnritsu = q.AsFloat(QStringLiteral("TNRITSU"));
        costs.rows.push_back(r);
    }
    return true;
}

bool SaveLivingCosts(int skco, const TLivingCosts &costs) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    ScopedTransaction transaction(DM().ACN2);
    TQuery q(DM().ACN2);
    // Every row of the code goes, whatever company and year wrote it, but the new rows are written
    // under the open project's key. With an empty list only the delete runs, and the code
    // disappears.
    if (!RunSql(q, QStringLiteral("DELETE FROM MSEIKEI") + livingWhere(skco), 'E')) return false;
    // Each inserted row repeats the code-wide multiplier and texts, which is why ReadLivingCosts
    // can take them from the first row.
    for (const TLivingCostRow &r : costs.rows) {
        SqlRow row;
        row.set(QStringLiteral("KCO"), key.kco)
            .set(QStringLiteral("NENDO"), key.nendo)
            .set(QStringLiteral("SKCO"), skco)
            .set(QStringLiteral("SNIN"), r.snin)
            .set(QStringLiteral("SNENREI"), r.snenrei)
            .set(QStringLiteral("SEIKEIHI"), r.seikeihi)
            .set(QStringLiteral("YURITSU"), r.yuritsu)
            .set(QStringLiteral("STRITSU"), r.stritsu)
            .set(QStringLiteral("TNRITSU"), r.tnritsu)
            .set(QStringLiteral("KKRITSU"), costs.kkritsu)
            .set(QStringLiteral("DEDOKORO"), costs.dedokoro)
            .set(QStringLiteral("TCHIIKI"), costs.tchiiki)
            .set(QStringLiteral("CJITEN"), costs.cjiten)
            .set(QStringLiteral("NSUCHI"), costs.nsuchi);
        if (!RunSql(q, row.insertInto(QStringLiteral("MSEIKEI")), 'E')) return false;
    }
    return transaction.commit();
}

bool DeleteLivingCosts(int skco) {
    // Runs without a project key check and removes the code's rows for every company and year.
    TQuery q(DM().ACN2);
    return RunSql(q, QStringLiteral("DELETE FROM MSEIKEI") + livingWhere(skco), 'E');
}

// --- Model data ---------------------------------------------------------------------------

bool ReadModelData(int mdco, TModelData &model) {
    model = TModelData{};
    TQuery q(DM().ACN1);
    // Model records live on the control connection, unlike living costs.
    RunSql(q, QStringLiteral("SELECT * FROM MDEL") + modelWhere(mdco), 'S');
    if (q.Eof()) return false;
    // mdco is taken from the argument, not from the row.
    model.mdco = mdco;
    model.mdna = q.AsString(QStringLiteral("MDNA"));
    model.dedokoro = q.AsString(QStringLiteral("DEDOKORO"));
    model.tchiiki = q.AsString(QStringLiteral("TCHIIKI"));
    model.jsu = q.AsInteger(QStringLiteral("JSU"));
    model.cjiten = q.AsString(QStringLiteral("CJITEN"));
    model.gyousyu = q.AsString(QStringLiteral("GYOUSYU"));
    model.kibo = q.AsString(QStringLiteral("KIBO"));
    model.bikou = q.AsString(QStringLiteral("BIKOU"));
    return true;
}

bool SaveModelData(const TModelData &model) {
    // Value columns only; the key callback supplies MDCO for an insert.
    const auto values = [&model](SqlRow &row) {
        row.set(QStringLiteral("MDNA"), model.mdna)
            .set(QStringLiteral("DEDOKORO"), model.dedokoro)
            .set(QStringLiteral("TCHIIKI"), model.tchiiki)
            .set(QStringLiteral("JSU"), model.jsu)
            .set(QStringLiteral("CJITEN"), model.cjiten)
            .set(QStringLiteral("GYOUSYU"), model.gyousyu)
            .set(QStringLiteral("KIBO"), model.kibo)
            .set(QStringLiteral("BIKOU"), model.bikou);
    };
    return updateOrInsert(
        QStringLiteral("MDEL"), modelWhere(model.mdco),
        [&model](SqlRow &row) { row.set(QStringLiteral("MDCO"), model.mdco); }, values);
}

bool DeleteModelData(int mdco) {
    TQuery q(DM().ACN1);
    return RunSql(q, QStringLiteral("DELETE FROM MDEL") + modelWhere(mdco), 'E');
}

// --- Model wages --------------------------------------------------------------------------

std::vector<TModelWage> ModelWages(int mdco) {
    std::vector<TModelWage> wages;
    // Ordered by wage code; a model without points gives an empty list.
    TQuery q(DM().ACN1);
    RunSql(q,
           QStringLiteral("SELECT * FROM MDCHINGIN") + modelWhere(mdco) +
               QStringLiteral(" ORDER BY MCCO"),
           'S');
    for (; !q.Eof(); q.Next())
        wages.push_back(readWage(q));
    return wages;
}

bool ReadModelWage(int mdco, int mcco, TModelWage &wage) {
    wage = TModelWage{};
    TQuery q(DM().ACN1);
    RunSql(q, QStringLiteral("SELECT * FROM MDCHINGIN") + wageWhere(mdco, mcco), 'S');
    if (q.Eof()) return false;
    // Only the first matching row is mapped.
    wage = readWage(q);
    return true;
}

bool SaveModelWage(int mdco, const TModelWage &wage) {
    const auto values = [&wage](SqlRow &row) {
        row.set(QStringLiteral("NENREI"), wage.nenrei)
            .set(QStringLiteral("KNENSU"), wage.knensu)
            .set(QStringLiteral("KKIN"), wage.kkin)
            .set(QStringLiteral("SKIN"), wage.skin)
            .set(QStringLiteral("SYOUYO"), wage.syouyo)
            .set(QStringLiteral("NENSYU"), wage.nensyu)
            .set(QStringLiteral("SENSYU"), wage.sensyu)
            .set(QStringLiteral("KKNENSU"), wage.kknensu);
    };
    // The row is looked up by wage.mcco, so a changed mcco saves to another point or adds one
    // rather than renaming the old one.
    return updateOrInsert(
        QStringLiteral("MDCHINGIN"), wageWhere(mdco, wage.mcco),
        [&](SqlRow &row) {
            row.set(QStringLiteral("MDCO"), mdco).set(QStringLiteral("MCCO"), wage.mcco);
        },
        values);
}

bool DeleteModelWage(int mdco, int mcco) {
    TQuery q(DM().ACN1);
    // Removes that wage point only; the model record in MDEL is left as it is.
    return RunSql(q, QStringLiteral("DELETE FROM MDCHINGIN") + wageWhere(mdco, mcco), 'E');
}
