/*
 * Reads the company index from the control connection (ACN1) and writes the company tables through
 * the data connection (ACN2). Registering, changing and deleting each open a
 * BothDatabasesTransaction and chain their statements with &&, so the first failure skips the
 * rest. Each then hands the outcome to finish, which commits only when every statement ran.
 * Changing and deleting may carry a TRowStamp taken earlier by StampCompany; StampHolds is checked
 * before the first write, and the same stamp is passed on to CommitStamped.
 */
#include "company_store.h"

#include "message_seam.h"
#include "row_stamp.h"
#include "sql_builder.h"
#include "tdm.h"

namespace {

// Qualified by the control schema because the writes below run on the data connection yet target
// the control database's index; the reads on ACN1 name MKIGYOU1 unqualified.
const QString kIndexTable = kControlSchema + QStringLiteral(".MKIGYOU1");

// The per-project tables a company is deleted from, in the order they are emptied.
const QStringList kDataTables = {
    QStringLiteral("MSYAIN1"),    QStringLiteral("MSYAIN2"),   QStringLiteral("MKIGYOU2"),
    QStringLiteral("MMARK"),      QStringLiteral("MGRAPH"),    QStringLiteral("MCHART"),
    QStringLiteral("DCHINGIN"),   QStringLiteral("DCHINGIN2"), QStringLiteral("DKSEN2"),
    QStringLiteral("DKSEN3"),     QStringLiteral("DSCALE"),    QStringLiteral("DSPDRAW"),
    QStringLiteral("MCHINGIN"),   QStringLiteral("MHYOUKA"),   QStringLiteral("YHYOUKA"),
    QStringLiteral("BANDM"),      QStringLiteral("MATRIXID"),  QStringLiteral("MATRIXCELL"),
    QStringLiteral("SALARYNAME"), QStringLiteral("MGENSHI"),   QStringLiteral("MKOYOU"),
    QStringLiteral("MSAIGAI"),
};

// The settings columns of MKIGYOU2 after its key, as registering and changing write them.
SqlRow &addSettings(SqlRow &row, const TMKIGYOU2 &s) {
    // Each setter returns the same SqlRow, so the chain appends to the row the caller started,
    // after its key columns when there are any.
    row.set(QStringLiteral("KNA"), s.Kna)
        .set(QStringLiteral("CYOUSAHI"), s.Cyousahi)
        .set(QStringLiteral("BEARITSU"), s.Bearitsu)
        .set(QStringLiteral("TAIKEI"), s.Taikei)
        .setNumbered(QStringLiteral("KKNA"), s.Kkna, 3)
        .setNumbered(QStringLiteral("TNA"), s.Tna, 5)
        .set(QStringLiteral("MCCO"), s.Mcco)
        .set(QStringLiteral("MDCO"), s.Mdco)
        .setNumbered(QStringLiteral("TK"), s.Tk, 9, 2);
    // FRENCM is written as 0 on both registering and changing, so a change resets whatever it
    // held.
    return row.set(QStringLiteral("FRSTKYU"), s.Frstkyu)
        .set(QStringLiteral("SKCO"), s.Skco)
        .set(QStringLiteral("SYOUKYUHI"), s.Syoukyuhi)
        .set(QStringLiteral("FRSTKYUM"), s.Frstkyum)
        .set(QStringLiteral("FRENCM"), 0);
}

// The key columns every inserted row starts with.
SqlRow keyRow(const ProjectKey &key) {
    SqlRow row;
    row.set(QStringLiteral("KCO"), key.kco).set(QStringLiteral("NENDO"), key.nendo);
    return row;
}

// Copies the default marks (control table MMMARK) or graph lines (MMGRAPH) of company 0, year
// 9999, numbers 1..last, to the new company, one row per number that has a default.
bool copyDefaults(TQuery &q, const ProjectKey &key, const QString &from, const QString &to,
                  const QString &numberColumn, int last, const QStringList &texts,
                  const QStringList &integers) {
    // A query of its own, so the default row being read is not replaced by the INSERTs run on q.
    TQuery defaults(DM().ACN2);
    for (int n = 1; n <= last; ++n) {
        // One lookup per number: with last = 6, MKCO 1 to 6 are each searched in the defaults of
        // company 0.
        RunSql(defaults,
               QStringLiteral("SELECT * FROM ") + kControlSchema + QLatin1Char('.') + from +
                   QStringLiteral(" WHERE ") + numberColumn +
                   QStringLiteral(" = %1 AND NENDO = 9999 AND KCO = 0").arg(n),
               'S');
        // A number without a default row is skipped, so a new company can end up with fewer than
        // `last` rows.
        if (defaults.Eof()) continue;
        SqlRow row = keyRow(key);
        row.set(numberColumn, defaults.AsInteger(numberColumn));
        for (const QString &column : texts)
            row.set(column, defaults.AsString(column));
        for (const QString &column : integers)
            row.set(column, defaults.AsInteger(column));
        // The first failed insert returns false at once, and the caller's && then skips the
        // remaining statements.
        if (!RunSql(q, row.insertInto(to), 'E')) return false;
    }
    return true;
}

// Commits a save over both databases when all its statements ran; a save that could not
// start reports the SQL failure.
bool finish(BothDatabasesTransaction &transaction, bool ok, TRowStamp *stamp = nullptr) {
    // A transaction that did not start is reported here, whatever ok holds, because the callers
    // leave ok true in that case.
    if (!transaction.active()) {
        ShowMessage(kMsgSqlUnknown, QString(), MsgIcon::Error);
        return false;
    }
    // When ok is false nothing is committed; the stamp is nullptr for a register, which has no
    // stamp to check.
    return ok && CommitStamped(transaction, stamp);
}

} // namespace

std::vector<CompanyIndexRow> CompaniesOfYear(int nendo) {
    std::vector<CompanyIndexRow> rows;
    TQuery q(DM().ACN1);
    RunSql(q,
           QStringLiteral("SELECT KCO, KNA, REKI, FNK, KDATE FROM MKIGYOU1 WHERE NENDO = ") +
               SqlInt(nendo) + QStringLiteral(" ORDER BY KCO"),
           'S');
    // Fields are filled in CompanyIndexRow's order: code, name, REKI, FNK, KDATE.
    for (; !q.Eof(); q.Next())
        rows.push_back({q.AsInteger(QStringLiteral("KCO")), q.AsString(QStringLiteral("KNA")),
                        q.AsInteger(QStringLiteral("REKI")), q.AsInteger(QStringLiteral("FNK")),
                        q.AsInteger(QStringLiteral("KDATE"))});
    return rows;
}

int HighestCompanyCode() {
    TQuery q(DM().ACN1);
    // MAX is taken over every fiscal year, since there is no NENDO condition.
    RunSql(q, QStringLiteral("SELECT MAX(KCO) AS MAXKCO FROM MKIGYOU1"), 'S');
    return q.Eof() ? 0 : q.AsInteger(QStringLiteral("MAXKCO"));
}

bool ReadCompanyIndex(int kco, int nendo, CompanyIndexRow &row) {
    // Reset first, so a false return leaves the caller's row at its defaults.
    row = CompanyIndexRow{};
    TQuery q(DM().ACN1);
    RunSql(q, QStringLiteral("SELECT * FROM MKIGYOU1") + ProjectKey{kco, nendo, true}.where(), 'S');
    if (q.Eof()) return false;
    // The code comes from the argument, not from the query.
    row = {kco, q.AsString(QStringLiteral("KNA")), q.AsInteger(QStringLiteral("REKI")),
           q.AsInteger(QStringLiteral("FNK")), q.AsInteger(QStringLiteral("KDATE"))};
    return true;
}

bool RegisterCompany(const ProjectKey &key, const TMKIGYOU2 &settings, int registeredYmd) {
    BothDatabasesTransaction transaction;
    TQuery q(DM().ACN2);
    bool ok = true;
    // Without an active transaction no statement runs and ok stays true; finish then reports the
    // failure.
    if (transaction.active()) {
        SqlRow index = keyRow(key);
        index.set(QStringLiteral("KNA"), settings.Kna)
            .set(QStringLiteral("PATH"), QString())
            .set(QStringLiteral("SDATE"), registeredYmd)
            .set(QStringLiteral("FNK"), 0)
            .set(QStringLiteral("KDATE"), 20040401)
            .set(QStringLiteral("REKI"), 0);
        SqlRow row = keyRow(key);
        ok = RunSql(q, index.insertInto(kIndexTable), 'E') &&
             RunSql(q, addSettings(row, settings).insertInto(QStringLiteral("MKIGYOU2")), 'E') &&
             copyDefaults(
                 q, key, QStringLiteral("MMMARK"), QStringLiteral("MMARK"), QStringLiteral("MKCO"),
                 6,
                 {QStringLiteral("MARK"), QStringLiteral("HANREI"), QStringLiteral("MKCOLOR"),
                  QStringLiteral("KCOLOR")},
                 {QStringLiteral("MKSIZE"), QStringLiteral("KSYURUI"), QStringLiteral("KHABA")}) &&
             copyDefaults(q, key, QStringLiteral("MMGRAPH"), QStringLiteral("MGRAPH"),
                          QStringLiteral("GSCO"), 4, {QStringLiteral("CCOLOR")},
                          {QStringLiteral("CSYURUI"), QStringLiteral("CHABA")});
    }
    return finish(transaction, ok);
}

std::vector<EmployeeLinkCount> EmployeeLinkCounts(const ProjectKey &key) {
    std::vector<EmployeeLinkCount> counts;
    TQuery q(DM().ACN2);
    // COALESCE puts NULL and 0 in the same group: one employee with JISEKI NULL and MLINK 2 and
    // another with (0, 2) give the single entry {0, 2, 2}, ordered by wage item, then matrix item.
    RunSql(q,
           QStringLiteral("SELECT COALESCE(JISEKI, 0) AS W, COALESCE(MLINK, 0) AS M, "
                          "COUNT(*) AS N FROM MSYAIN1") +
               key.where() +
               QStringLiteral(" GROUP BY COALESCE(JISEKI, 0), COALESCE(MLINK, 0) "
                              "ORDER BY 1, 2"),
           'S');
    for (; !q.Eof(); q.Next())
        counts.push_back({q.AsInteger(QStringLiteral("W")), q.AsInteger(QStringLiteral("M")),
                          q.AsInteger(QStringLiteral("N"))});
    return counts;
}

void StampCompany(const ProjectKey &key, TRowStamp &stamp) {
    // The stamp covers only the settings row, not the index row or the employees.
    stamp.take(DM().ACN2, {QStringLiteral("SELECT * FROM MKIGYOU2") + key.where()});
}

bool ModifyCompany(const ProjectKey &key, const TMKIGYOU2 &settings, TRowStamp *stamp) {
    BothDatabasesTransaction transaction;
    TQuery q(DM().ACN2);
    bool ok = true;
    if (transaction.active()) {
        SqlRow name;
        name.set(QStringLiteral("KNA"), settings.Kna);
        SqlRow row;
        SqlRow wageItem;
        wageItem.set(QStringLiteral("JISEKI"), settings.Frstkyu);
        // The stamp is checked before any write. The employee update skips rows already on the
        // item: with Frstkyu 3, rows with JISEKI 3 are untouched, while rows with NULL compare as
        // 0 and are updated.
        ok = StampHolds(stamp) && RunSql(q, name.update(kIndexTable, key.where()), 'E') &&
             RunSql(q, addSettings(row, settings).update(QStringLiteral("MKIGYOU2"), key.where()),
                    'E') &&
             RunSql(q,
                    wageItem.update(QStringLiteral("MSYAIN1"),
                                    key.where() + QStringLiteral(" AND COALESCE(JISEKI, 0) <> ") +
                                        SqlInt(settings.Frstkyu)),
                    'E');
    }
    return finish(transaction, ok, stamp);
}

bool DeleteCompany(const ProjectKey &key, TRowStamp *stamp) {
    BothDatabasesTransaction transaction;
    TQuery q(DM().ACN2);
    bool ok = true;
    if (transaction.active()) {
        // A stamp that no longer holds leaves ok false, and the loop then deletes nothing.
        ok = StampHolds(stamp);
        for (const QString &table : kDataTables) {
            if (!ok) break;
            // Tables are emptied in kDataTables order; the first failed DELETE ends the loop.
            ok = RunSql(q, QStringLiteral("DELETE FROM ") + table + key.where(), 'E');
        }
        // The index row goes last, only after every data table was emptied.
        if (ok) ok = RunSql(q, QStringLiteral("DELETE FROM ") + kIndexTable + key.where(), 'E');
    }
    return finish(transaction, ok, stamp);
}
