/*
 * Reads, saves and deletes one work type of the project set in G().gProjectKey, with every
 * statement limited by workTypeWhere to that project and id. ReadWorkType fills a TSALARYTBL from
 * the SALARYNAME row and, when there is one, the MKOYOU row. SaveWorkType replaces both rows with
 * a delete and an insert each inside one ScopedTransaction, and DeleteWorkType removes both. With
 * a TRowStamp, both rows are stamped on read, StampHolds is checked before any write, and the
 * commit goes through CommitStamped.
 */
#include "work_type_store.h"

#include "row_stamp.h"

#include "project_query.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"

namespace {
// The id is written as a number, so it needs no quoting.
QString workTypeWhere(int id) {
    return G().gProjectKey.where() + QStringLiteral(" AND SALARYID = %1").arg(id);
}
} // namespace

QStringList WorkTypeItems() {
    return ProjectCodeNameItems(QStringLiteral("SALARYID"), QStringLiteral("SALARYNAME"),
                                QStringLiteral("SALARYNAME"));
}

bool ReadWorkType(int id, TSALARYTBL &workType, TRowStamp *stamp) {
    // The record is emptied first, so every false return leaves it empty.
    workType = TSALARYTBL{};
    if (!G().gProjectKey.isSet) return false;
    // The stamp covers both tables, so a change to either row after this read is seen when saving.
    if (stamp)
        stamp->take(DM().ACN2, {QStringLiteral("SELECT * FROM SALARYNAME") + workTypeWhere(id),
                                QStringLiteral("SELECT * FROM MKOYOU") + workTypeWhere(id)});
    TQuery q(DM().ACN2);
    RunSql(q, QStringLiteral("SELECT * FROM SALARYNAME") + workTypeWhere(id), 'S');
    if (q.Eof()) return false;
    // SalaryId is set only once a row is found.
    workType.SalaryId = QString::number(id);
    workType.SalaryName = q.AsString(QStringLiteral("SALARYNAME"));
    workType.Teigi = q.AsString(QStringLiteral("TEIGI"));
    const auto text = [&q](const QString &column) { return q.AsString(column); };
    ReadNumbered(workType.Kihon, QStringLiteral("KIHON"), 3, text);
    ReadNumbered(workType.Teate, QStringLiteral("TEATE"), 5, text);
    // The same query is reused. Without an MKOYOU row, Koyou and Kansan keep the values of the
    // empty record.
    RunSql(q, QStringLiteral("SELECT KOYOUKBN, KANSAN FROM MKOYOU") + workTypeWhere(id), 'S');
    if (!q.Eof()) {
        workType.Koyou = q.AsInteger(QStringLiteral("KOYOUKBN"));
        workType.Kansan = FactorHundredths(q.AsFloat(QStringLiteral("KANSAN")));
    }
    return true;
}

int FactorHundredths(double factor) {
    const qint64 h = ToInt64(RoundHalfUp(1, factor * 100));
    // Anything that rounds outside 1..100 falls back to a whole person: a stored 0 or 1.5 gives 0
    // or 150, and so 100.
    return h >= 1 && h <= 100 ? static_cast<int>(h) : 100;
}

bool SaveWorkType(int id, const TSALARYTBL &workType, TRowStamp *stamp) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    SqlRow row;
    row.set(QStringLiteral("KCO"), key.kco)
        .set(QStringLiteral("NENDO"), key.nendo)
        .set(QStringLiteral("SALARYID"), id)
        .set(QStringLiteral("SALARYNAME"), workType.SalaryName)
        .set(QStringLiteral("TEIGI"), workType.Teigi)
        .setNumbered(QStringLiteral("KIHON"), workType.Kihon, 3)
        .setNumbered(QStringLiteral("TEATE"), workType.Teate, 5);
    // Kansan is kept in hundredths and stored as a fraction (50 is written as 0.5), the inverse of
    // FactorHundredths.
    SqlRow category;
    category.set(QStringLiteral("KCO"), key.kco)
        .set(QStringLiteral("NENDO"), key.nendo)
        .set(QStringLiteral("SALARYID"), id)
        .set(QStringLiteral("KOYOUKBN"), workType.Koyou)
        .set(QStringLiteral("KANSAN"), workType.Kansan / 100.0);
    // The stamp is checked inside the same transaction that the writes use.
    ScopedTransaction transaction(DM().ACN2);
    TQuery q(DM().ACN2);
    if (!StampHolds(stamp)) return false;
    // The && chain stops at the first failing statement, so the statements after it are not run.
    const bool ok = RunSql(q, QStringLiteral("DELETE FROM SALARYNAME") + workTypeWhere(id), 'E') &&
                    RunSql(q, row.insertInto(QStringLiteral("SALARYNAME")), 'E') &&
                    RunSql(q, QStringLiteral("DELETE FROM MKOYOU") + workTypeWhere(id), 'E') &&
                    RunSql(q, category.insertInto(QStringLiteral("MKOYOU")), 'E');
    return ok && CommitStamped(transaction, stamp);
}

bool DeleteWorkType(int id, TRowStamp *stamp) {
    if (!G().gProjectKey.isSet) return false;
    TQuery q(DM().ACN2);
    ScopedTransaction transaction(DM().ACN2);
    const bool ok = StampHolds(stamp) &&
                    RunSql(q, QStringLiteral("DELETE FROM SALARYNAME") + workTypeWhere(id), 'E') &&
                    RunSql(q, QStringLiteral("DELETE FROM MKOYOU") + workTypeWhere(id), 'E');
    if (!ok) return false;
    // Without a stamp, the transaction is committed directly.
    return stamp ? CommitStamped(transaction, stamp) : transaction.commit();
}
