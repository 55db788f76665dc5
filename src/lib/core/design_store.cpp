/*
 * Saves and reads the raise-curve designs (DSPDRAW) and the design wage table (DCHINGIN) of the
 * current project, G().gProjectKey. Each writer returns false when no project is set, opens a
 * ScopedTransaction on ACN2, returns on the first failed statement before committing, and commits
 * only at its end. Design rows are keyed by project, design number SDCO and item pair X/Y.
 * SaveDesigns picks insert, update or delete for each design, while SaveDesignStyle writes the
 * style columns of a design over all item pairs.
 */
#include "design_store.h"

#include "project_query.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"

namespace {

const QString kDesignTable = QStringLiteral("DSPDRAW");

// " AND SDCO = d AND X = fx AND Y = fy": one design of one item pair.
QString designOfPair(int number, int fx, int fy) {
    // For example, designOfPair(2, 5, 7) gives " AND SDCO = 2 AND X = 5 AND Y = 7", which is
    // appended after the key's WHERE.
    return QStringLiteral(" AND SDCO = %1 AND X = %2 AND Y = %3").arg(number).arg(fx).arg(fy);
}

SqlRow &pointsOf(SqlRow &row, const TDesignPoints &p) {
    // Pairs age n with amount n for n = 1 to 6; index 0 of the arrays is never written.
    for (int n = 1; n <= 6; ++n)
        row.set(NumberedColumn(QStringLiteral("SNENREI"), n), p.age[n])
            .set(NumberedColumn(QStringLiteral("SKIN"), n), p.amount[n]);
    return row;
}

bool hasPoints(const TDesignPoints &p) {
    // A single non-zero age or amount among 1 to 6 keeps the design; all zeros make SaveDesigns
    // delete it.
    for (int n = 1; n <= 6; ++n)
        if (p.age[n] != 0 || p.amount[n] != 0) return true;
    return false;
}

} // namespace

bool SaveDesigns(const TDesignSet &designs, const TDesignSave &with) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    // Designs 1 to 5 are looked up and written one by one inside the same transaction.
    for (int d = 1; d <= 5; ++d) {
        const QString rest = designOfPair(d, with.fx, with.fy);
        SelectOfProject(q, QStringLiteral("SDCO"), kDesignTable, rest);
        const bool exists = !q.Eof();
        const bool points = hasPoints(designs[d]);
        const QString where = key.where() + rest;
        QString sql;
        if (points) {
            SqlRow row;
            // Key columns only for a new row; an update leaves the key as stored.
            if (!exists)
                row.set(QStringLiteral("KCO"), key.kco)
                    .set(QStringLiteral("NENDO"), key.nendo)
                    .set(QStringLiteral("SDCO"), d)
                    .set(QStringLiteral("X"), with.fx)
                    .set(QStringLiteral("Y"), with.fy);
            row.set(QStringLiteral("FCHKS"), with.shown[d]).set(QStringLiteral("FREN"), with.legend[d]);
            pointsOf(row, designs[d]).set(QStringLiteral("KAISETSU"), with.description);
            if (exists) {
                sql = row.update(kDesignTable, where);
            } else {
                // The style is written only into a new row, so an existing row keeps its legend,
                // explanation and line style.
                row.set(QStringLiteral("HANREI"), QString())
                    .set(QStringLiteral("SETSUMEI"), QString())
                    .set(QStringLiteral("SCOLOR"), with.colour)
                    .set(QStringLiteral("SSYURUI"), with.type)
                    .set(QStringLiteral("SHABA"), with.width);
                sql = row.insertInto(kDesignTable);
            }
        } else if (exists) {
            // No points and no stored row leaves sql empty, and nothing runs for that design.
            sql = QStringLiteral("DELETE FROM ") + kDesignTable + where;
        }
        // A failure returns before the commit, so none of the five designs is saved.
        if (!sql.isEmpty() && !RunSql(q, sql, 'E')) return false;
    }
    return tx.commit();
}

std::optional<TDSPDRAW> ReadDesignStyle(int number) {
    TQuery q(DM().ACN2);
    // Orders by rowid, so the style comes from the row with the lowest rowid of that design,
    // whatever its item pair.
    SelectOfProject(q, QStringLiteral("*"), kDesignTable,
                    QStringLiteral(" AND SDCO = %1 ORDER BY rowid").arg(number));
    if (q.Eof()) return std::nullopt;
    TDSPDRAW d;
    // Points and flags are not read; only the pair and the style columns are filled.
    d.Sdco = number;
    d.X = q.AsInteger(QStringLiteral("X"));
    d.Y = q.AsInteger(QStringLiteral("Y"));
    d.Hanrei = q.AsString(QStringLiteral("HANREI"));
    d.Setsumei = q.AsString(QStringLiteral("SETSUMEI"));
    d.Scolor = q.AsString(QStringLiteral("SCOLOR"));
    d.Ssyurui = q.AsInteger(QStringLiteral("SSYURUI"));
    d.Shaba = q.AsInteger(QStringLiteral("SHABA"));
    return d;
}

bool SaveDesignStyle(int number, const QString &legend, const QString &explanation,
                     const QString &colour, int type, int width) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    // No item pair in the condition, so the update reaches every row of the design.
    const QString rest = QStringLiteral(" AND SDCO = %1").arg(number);
    SelectOfProject(q, QStringLiteral("SDCO"), kDesignTable, rest);
    SqlRow row;
    // A design without rows gets a row with zero flags, default points and an empty description,
    // but no X or Y.
    if (q.Eof()) {
        row.set(QStringLiteral("KCO"), key.kco)
            .set(QStringLiteral("NENDO"), key.nendo)
            .set(QStringLiteral("SDCO"), number)
            .set(QStringLiteral("FCHKS"), 0)
            .set(QStringLiteral("FREN"), 0);
        pointsOf(row, TDesignPoints{}).set(QStringLiteral("KAISETSU"), QString());
    }
    row.set(QStringLiteral("HANREI"), legend)
        .set(QStringLiteral("SETSUMEI"), explanation)
        .set(QStringLiteral("SCOLOR"), colour)
        .set(QStringLiteral("SSYURUI"), type)
        .set(QStringLiteral("SHABA"), width);
    // q still holds the result of the SELECT above, since no statement ran on it in between.
    const QString sql = q.Eof() ? row.insertInto(kDesignTable)
                                : row.update(kDesignTable, key.where() + rest);
    if (!RunSql(q, sql, 'E')) return false;
    return tx.commit();
}

bool WriteDesignWageTable(int fx, int fy, const std::vector<TDesignWageRow> &rows) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    // The whole project's table is emptied, not only the rows of fx and fy; with no rows given,
    // the table ends up empty.
    if (!RunSql(q, QStringLiteral("DELETE FROM DCHINGIN") + key.where(), 'E')) return false;
    // Prepared once and run once per row, with values bound in the listed column order.
    TPrepared insert(DM().ACN2,
                     InsertTemplate(QStringLiteral("DCHINGIN"),
                                    {"KCO", "NENDO", "SDCO", "XKOMOKU", "YKOMOKU", "NO", "SNENREI",
                                     "SKIN", "SUPKIN", "SUPRITSU", "KAKUSA"}));
    if (!insert.isValid()) return false;
    // The first failed row returns false before the commit, so the earlier DELETE is not kept.
    for (const TDesignWageRow &r : rows)
        if (!insert.run({key.kco, key.nendo, r.design, fx, fy, r.no, r.age, r.amount, r.increase,
                         r.rate, r.index}))
            return false;
    return tx.commit();
}
