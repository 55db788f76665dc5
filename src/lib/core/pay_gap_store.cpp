/*
 * Reads the pay gap inputs of the open project on the data connection and rewrites its disclosure
 * settings. Each function checks gProjectKey first. While no key is set it returns a default-built
 * result (an empty list, default work types or settings, or false) without running anything. The
 * save deletes and reinserts the settings row inside one transaction.
 */
#include "pay_gap_store.h"

#include "sql_builder.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"
#include "work_type_store.h"

std::vector<TPayGapEmployee> ReadPayGapEmployees() {
    std::vector<TPayGapEmployee> out;
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return out;
    TQuery q(DM().ACN2);
    // The inner join keeps only employees who have a row in both tables for the same year, company
    // and code.
    const QString sql =
        QStringLiteral("SELECT S2.SEIBETSU, S2.SM1, S2.TOUKYU, S1.SEIHI, S1.NENSYU FROM MSYAIN1 S1 "
                       "INNER JOIN MSYAIN2 S2 ON S1.NENDO = S2.NENDO AND S1.KCO = S2.KCO AND "
                       "S1.SCO = S2.SCO WHERE S1.NENDO = %1 AND S1.KCO = %2 ORDER BY S1.SCO")
            .arg(key.nendo)
            .arg(key.kco);
    if (!RunSql(q, sql, 'S')) return out;
    out.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        TPayGapEmployee e;
        // Only a stored 1 reads as 1; 2, 0 or a null all read as 0.
        e.sex = q.AsInteger(QStringLiteral("SEIBETSU")) == 1 ? 1 : 0;
        e.workType = q.AsInteger(QStringLiteral("SM1"));
        e.grade = q.AsInteger(QStringLiteral("TOUKYU"));
        e.age = YearsSince(q.AsInteger(QStringLiteral("SEIHI")));
        e.annualWage = q.AsAmount(QStringLiteral("NENSYU"));
        out.push_back(e);
    }
    return out;
}

TPayGapWorkTypes ReadPayGapWorkTypes() {
    TPayGapWorkTypes out;
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return out;
    TQuery q(DM().ACN2);
    RunSql(q,
           QStringLiteral("SELECT SALARYID, KOYOUKBN, KANSAN FROM MKOYOU") + key.where() +
               QStringLiteral(" ORDER BY rowid"),
           'S');
    for (; !q.Eof(); q.Next()) {
        const int id = q.AsInteger(QStringLiteral("SALARYID"));
        // Only work types 1 to 4 have a slot, so other ids are skipped. Rows come in rowid order,
        // so a later row of the same id overwrites an earlier one.
        if (id < 1 || id > 4) continue;
        // Any category other than the part-time code is taken as regular.
        out[id].category = q.AsInteger(QStringLiteral("KOYOUKBN")) == kPartTimeCategory
                               ? kPartTimeCategory
                               : kRegularCategory;
        out[id].factor = FactorHundredths(q.AsFloat(QStringLiteral("KANSAN")));
    }
    return out;
}

TPayGapSettings ReadPayGapSettings() {
    TPayGapSettings out;
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return out;
    TQuery q(DM().ACN2);
    RunSql(q, QStringLiteral("SELECT FKANSAN, SETUMEI FROM MSAIGAI") + key.where(), 'S');
    // Only the first row is read; without one the defaults stand.
    if (q.Eof()) return out;
    out.converted = q.AsInteger(QStringLiteral("FKANSAN")) != 0;
    out.explanation = q.AsString(QStringLiteral("SETUMEI"));
    return out;
}

bool SavePayGapSettings(const TPayGapSettings &settings) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    SqlRow row;
    row.set(QStringLiteral("KCO"), key.kco)
        .set(QStringLiteral("NENDO"), key.nendo)
        .set(QStringLiteral("FKANSAN"), settings.converted ? 1 : 0)
        .set(QStringLiteral("SETUMEI"), settings.explanation);
    ScopedTransaction transaction(DM().ACN2);
    TQuery q(DM().ACN2);
    // Deleting before inserting keeps one settings row per key. An early false return leaves the
    // transaction uncommitted.
    if (!RunSql(q, QStringLiteral("DELETE FROM MSAIGAI") + key.where(), 'E')) return false;
    if (!RunSql(q, row.insertInto(QStringLiteral("MSAIGAI")), 'E')) return false;
    return transaction.commit();
}
