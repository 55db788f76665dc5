/*
 * Reads, stamps and saves the basic settings on two connections. The company index row and the era
 * table are on ACN1, and the marks and graph lines are on ACN2. Each save opens a transaction on
 * its own connection and checks the optional stamp before writing. It then writes only the parts
 * it is given and commits through the stamp, which renews it. The stamp functions select the same
 * rows the saves update, each in a fixed order.
 */
#include "settings_store.h"

#include "project_query.h"
#include "row_stamp.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"

namespace {
// The read, the stamp and the save of the era table all use this condition, so they address the
// same row.
const QString kEraRow = QStringLiteral(" WHERE CO = 0");
} // namespace

// The settings are reset first, so a false return leaves them at their defaults.
bool ReadCalendarSettings(CalendarSettings &settings) {
    settings = CalendarSettings{};
    TQuery q(DM().ACN1);
    if (!SelectOfProject(q, QStringLiteral("*"), QStringLiteral("MKIGYOU1")) || q.Eof())
        return false;
    settings.fnk = q.AsInteger(QStringLiteral("FNK"));
    settings.kdate = q.AsInteger(QStringLiteral("KDATE"));
    settings.reki = q.AsInteger(QStringLiteral("REKI"));
    return true;
}

bool ReadEraTable(EraSettings &table) {
    table = EraSettings{};
    TQuery q(DM().ACN1);
    RunSql(q, QStringLiteral("SELECT * FROM MSEIGYO") + kEraRow, 'S');
    // An empty result returns false with the table at its defaults. The columns are numbered 1..3,
    // and slot 0 of eras stays unused.
    if (q.Eof()) return false;
    for (int i = 1; i <= 3; ++i) {
        EraEntry &e = table.eras[i];
        e.name = q.AsString(QStringLiteral("REKI%1").arg(i));
        e.year = q.AsInteger(QStringLiteral("SNEN%1").arg(i));
        e.month = q.AsInteger(QStringLiteral("STSUKI%1").arg(i));
        e.day = q.AsInteger(QStringLiteral("SHI%1").arg(i));
    }
    table.choice = q.AsInteger(QStringLiteral("FREKI"));
    return true;
}

// Rows come ordered by line number and then rowid, so the first stored row of each number wins.
// Numbers outside 1..4 and repeats are skipped. For two rows with GSCO 2, only the one with the
// lower rowid is read.
GraphLines ReadGraphLines() {
    GraphLines lines;
    TQuery q(DM().ACN2);
    SelectOfProject(q, QStringLiteral("*"), QStringLiteral("MGRAPH"),
                    QStringLiteral(" ORDER BY GSCO, rowid"));
    std::array<bool, 5> read{};
    for (; !q.Eof(); q.Next()) {
        const int n = q.AsInteger(QStringLiteral("GSCO"));
        if (n < 1 || n > 4 || read[n]) continue;
        read[n] = true;
        lines[n] = {q.AsString(QStringLiteral("CCOLOR")), q.AsInteger(QStringLiteral("CSYURUI")),
                    q.AsInteger(QStringLiteral("CHABA"))};
    }
    return lines;
}

// Both queries must return their rows in a fixed order, as take() requires. The era query selects
// the single row CO = 0.
void StampControlSettings(TRowStamp &stamp) {
    stamp.take(DM().ACN1, {QStringLiteral("SELECT * FROM MKIGYOU1") + G().gProjectKey.where(),
                           QStringLiteral("SELECT * FROM MSEIGYO") + kEraRow});
}

void StampDataSettings(TRowStamp &stamp) {
    const QString where = G().gProjectKey.where();
    stamp.take(
        DM().ACN2,
        {QStringLiteral("SELECT * FROM MMARK") + where + QStringLiteral(" ORDER BY MKCO"),
         QStringLiteral("SELECT * FROM MGRAPH") + where + QStringLiteral(" ORDER BY GSCO, rowid")});
}

// With nothing given, it returns true without opening a transaction. The stamp is checked inside
// the transaction, before any write. Returning false before the commit leaves the transaction
// uncommitted, so it rolls back.
bool SaveControlSettings(const CalendarSettings *calendar, const EraSettings *eras,
                         TRowStamp *stamp) {
    if (!calendar && !eras) return true;
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    ScopedTransaction transaction(DM().ACN1);
    if (!StampHolds(stamp)) return false;
    TQuery q(DM().ACN1);
    if (calendar) {
        SqlRow row;
        row.set(QStringLiteral("FNK"), calendar->fnk)
            .set(QStringLiteral("KDATE"), calendar->kdate)
            .set(QStringLiteral("REKI"), calendar->reki);
        RunSql(q, row.update(QStringLiteral("MKIGYOU1"), key.where()), 'E');
    }
    if (eras) {
        SqlRow row;
        // All three eras and the choice are collected into one SqlRow, so the era table is written
        // by a single UPDATE.
        for (int i = 1; i <= 3; ++i) {
            const EraEntry &e = eras->eras[i];
            row.set(QStringLiteral("REKI%1").arg(i), e.name)
                .set(QStringLiteral("SNEN%1").arg(i), e.year)
                .set(QStringLiteral("STSUKI%1").arg(i), e.month)
                .set(QStringLiteral("SHI%1").arg(i), e.day);
        }
        row.set(QStringLiteral("FREKI"), eras->choice);
        RunSql(q, row.update(QStringLiteral("MSEIGYO"), kEraRow), 'E');
    }
    return CommitStamped(transaction, stamp);
}

namespace {
// The columns of one mark and of one graph line as a save writes them.
SqlRow markRow(const TMMARK &mark) {
    SqlRow row;
    row.set(QStringLiteral("MARK"), mark.Mark)
        .set(QStringLiteral("HANREI"), mark.Hanrei)
        .set(QStringLiteral("MKCOLOR"), mark.Mkcolor)
        .set(QStringLiteral("MKSIZE"), mark.Mksize)
        .set(QStringLiteral("KCOLOR"), mark.Kcolor)
        .set(QStringLiteral("KSYURUI"), mark.Ksyurui)
        .set(QStringLiteral("KHABA"), mark.Khaba);
    return row;
}

SqlRow lineRow(const TGraphLine &line) {
    SqlRow row;
    row.set(QStringLiteral("CCOLOR"), line.Color)
        .set(QStringLiteral("CSYURUI"), line.Syurui)
        .set(QStringLiteral("CHABA"), line.Haba);
    return row;
}

// Updates the rows numbered 1..last of a per-project table, each from rowOf(its number).
template <typename RowOf>
void updateNumbered(TQuery &q, const QString &table, const QString &numberColumn, int last,
                    RowOf rowOf) {
    // For MKCO and n = 3, the condition reads " WHERE MKCO = 3 AND" followed by the project's
    // condition. An UPDATE that matches no row writes nothing, so a missing number is not created.
    for (int n = 1; n <= last; ++n)
        RunSql(q,
               rowOf(n).update(table, QStringLiteral(" WHERE ") + numberColumn +
                                          QStringLiteral(" = %1 AND").arg(n) +
                                          G().gProjectKey.condition()),
               'E');
}
} // namespace

bool SaveDataSettings(const std::array<TMMARK, 7> *marks, const GraphLines *lines,
                      TRowStamp *stamp) {
    if (!marks && !lines) return true;
    if (!G().gProjectKey.isSet) return false;
    ScopedTransaction transaction(DM().ACN2);
    if (!StampHolds(stamp)) return false;
    TQuery q(DM().ACN2);
    if (marks)
        updateNumbered(q, QStringLiteral("MMARK"), QStringLiteral("MKCO"), 6,
                       [marks](int m) { return markRow((*marks)[m]); });
    if (lines)
        updateNumbered(q, QStringLiteral("MGRAPH"), QStringLiteral("GSCO"), 4,
                       [lines](int n) { return lineRow((*lines)[n]); });
    return CommitStamped(transaction, stamp);
}
