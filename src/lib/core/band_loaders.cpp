/*
 * Loads the project's band tables, the matrix of evaluation cells per band and the role evaluation
 * list from database views into the global tables, and writes band rows back to BANDM. loadBands
 * drives both band loaders: it clears the table, then for each row reads the columns both views
 * share, the project-wide title and rounding unit, and a step particular to the view. Each write
 * runs in a ScopedTransaction on ACN2, makes no change unless StampHolds accepts the given stamp,
 * replaces rows by deleting and then inserting them, and finishes through CommitStamped.
 * StampBands takes the stamp that later saves check.
 */
#include "band_loaders.h"

#include "band_tables.h"

#include "loaders.h"
#include "project_query.h"
#include "row_stamp.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"

namespace {

// The column name is converted from UTF-8, so the Japanese column names written in the source
// reach the query unchanged.
QVariant v(const TQuery &q, const char *column) {
    return q.Value(QString::fromUtf8(column));
}

// Columns shared by VBANDM and VBANDM2, read into either band record.
void readBandColumns(const TQuery &q, TBANDM2 &b) {
    // A null band id reads as "0", while a null name, definition or matrix field reads as empty
    // text.
    b.BandId = FieldVarToStr(v(q, "BANDID"));
    b.BandName = FieldVarToStrEmpty(v(q, "BANDNAME"));
    b.BandTeigi = FieldVarToStrEmpty(v(q, "BANDTEIGI"));
    b.Kijun = q.AsAmount(QStringLiteral("基準賃金"));
    b.KagenRitsu = FieldVarToInt(v(q, "下限率"));
    b.JyogenRitsu = FieldVarToInt(v(q, "上限率"));
    b.Spread = FieldVarToFloat(v(q, "スプレッド"));
    b.Range = q.AsAmount(QStringLiteral("レンジ"));
    const auto amount = [&q](const QString &column) { return q.AsAmount(column); };
    ReadNumbered(b.ZoneKagen, QStringLiteral("下限額"), 5, amount);
    ReadNumbered(b.ZoneJyogen, QStringLiteral("上限額"), 5, amount);
    b.MatrixId = FieldVarToStrEmpty(v(q, "MATRIXID"));
    b.MatrixName = FieldVarToStrEmpty(v(q, "MATRIXNAME"));
    b.ZoneSu = FieldVarToInt(v(q, "ZONESU"));
}

template <typename Band> void readBandSettings(const TQuery &q, TBandTable<Band> &t) {
    // Title and rounding unit are project-wide but repeated on every band row, so each call
    // overwrites them and the last row's values remain.
    t.Title = FieldVarToStrEmpty(v(q, "TITLE"));
    t.Marume = FieldVarToInt(v(q, "Marume"));
}

} // namespace

bool LoadYHyoukaTbl() {
    auto &tbl = G().gYHyoukaTbl;
    // Refilled from empty and ordered by HCO; the function returns true even when the query yields
    // no rows, so callers cannot tell an empty list from a load.
    tbl.clear();
    TQuery q(DM().ACN2);
    SelectOfProject(q, QStringLiteral("*"), QStringLiteral("YHYOUKA"),
                    QStringLiteral(" ORDER BY HCO"));
    for (; !q.Eof(); q.Next())
        tbl.push_back({FieldVarToStr(v(q, "HCO")), FieldVarToStrEmpty(v(q, "HKIGOU"))});
    q.Close();
    return true;
}

// Reads one of the band views of the project into a band table: the columns both views
// share, the project-wide title and rounding unit, then what readRow adds per view.
template <typename Table, typename ReadRow>
void loadBands(const ProjectKey &key, Table &tbl, const QString &view, const QString &order,
               ReadRow readRow) {
    // Cleared before the query, so a failed select leaves an empty table with no title and
    // rounding 0, never the rows of a project loaded earlier.
    tbl.Bands.clear();
    tbl.Title.clear();
    tbl.Marume = 0;
    TQuery q(DM().ACN2);
    if (!SelectOfProject(q, key, QStringLiteral("*"), view, QStringLiteral(" ORDER BY ") + order))
        return;
    tbl.Bands.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        // The element type of Bands, so one template fills TBANDM rows for VBANDM and TBANDM2 rows
        // for VBANDM2.
        typename decltype(tbl.Bands)::value_type b;
        readBandColumns(q, b);
        readBandSettings(q, tbl);
        readRow(q, b);
        tbl.Bands.push_back(std::move(b));
    }
    q.Close();
}

bool LoadBandTbl() {
    LoadBandTbl(G().gProjectKey, G().gBandTbl);
    return true;
}

void LoadBandTbl(const ProjectKey &key, TBANDTBL &table) {
    loadBands(key, table, QStringLiteral("VBANDM"), QStringLiteral("BANDID,MATRIXID,YHYOUKA"),
              [](const TQuery &q, TBANDM &b) {
                  b.YHyouka = FieldVarToStrEmpty(v(q, "YHYOUKA"));
                  ReadNumbered(b.Up, QStringLiteral("UP"), 5, [&q](const QString &column) {
                      return FieldVarToFloat(q.Value(column));
                  });
              });
}

bool LoadBandTbl2() {
    loadBands(G().gProjectKey, G().gBandTbl2, QStringLiteral("VBANDM2"), QStringLiteral("BANDID,MATRIXID"),
              [](const TQuery &, TBANDM2 &b) {
                  // Derives the band's own range from its zones: the lower bound is the lower
                  // limit of zone 1, and the upper bound comes from BandUpperBound over the zone
                  // upper limits and ZoneSu.
                  b.BandKagen = b.ZoneKagen[1];
                  b.BandJyogen = BandUpperBound(b.ZoneJyogen, b.ZoneSu);
              });
    return true;
}

bool LoadMatTbl() {
    LoadMatTbl(G().gProjectKey, G().gMatTbl);
    return true;
}

void LoadMatTbl(const ProjectKey &key, TMATTBL &tbl) {
    tbl.Rows.clear();
    TQuery q(DM().ACN2);
    SelectOfProject(q, key, QStringLiteral("*"), QStringLiteral("VMATRIXCELL"),
                    QStringLiteral(" ORDER BY BANDID,MATRIXID,YHYOUKA"));
    // Groups consecutive rows of one band into one TMATHYOUKA, so the ORDER BY BANDID is required:
    // unsorted rows would split a band into several groups. A group's ids and names come from its
    // band's first row. Example: rows of band 1, band 1 and band 2 make two groups holding 2 cells
    // and 1 cell. currentBand starts at 0, so rows of band 0 (a null id included) are skipped only
    // while no group exists yet.
    int currentBand = 0;
    for (; !q.Eof(); q.Next()) {
        const int bandId = FieldVarToInt(v(q, "BANDID"));
        if (bandId != currentBand) {
            TMATHYOUKA group;
            group.BandId = bandId;
            group.MatrixId = FieldVarToInt(v(q, "MATRIXID"));
            group.BandName = FieldVarToStrEmpty(v(q, "BANDNAME"));
            group.MatrixName = FieldVarToStrEmpty(v(q, "NAME"));
            tbl.Rows.push_back(std::move(group));
            currentBand = bandId;
        } else if (tbl.Rows.empty()) {
            continue; // band id 0 before any band: there is no group to attach it to
        }
        TMATRIX cell;
        cell.YHyouka = FieldVarToInt(v(q, "YHYOUKA"));
        cell.YHyoukaName = FieldVarToStr(v(q, "YHYOUKANAME"));
        cell.ZoneSu = FieldVarToInt(v(q, "ZONESU"));
        ReadNumbered(cell.Up, QStringLiteral("UP"), 5,
                     [&q](const QString &column) { return FieldVarToFloat(q.Value(column)); });
        tbl.Rows.back().Cells.push_back(std::move(cell));
    }
    q.Close();
}

bool SaveBandRow(const TBANDTBL2 &table, int index, TRowStamp *stamp) {
    // An index outside the table, a band id that is not an integer or a project that is not set
    // returns false before anything touches the database.
    if (index < 0 || index >= static_cast<int>(table.Bands.size())) return false;
    const TBANDM2 &b = table.Bands[index];
    const ProjectKey &key = G().gProjectKey;
    bool ok = false;
    const qint64 bandId = b.BandId.trimmed().toLongLong(&ok);
    if (!ok || !key.isSet) return false;
    // A matrix id that is no number is stored as 0 (no matrix) rather than breaking the row.
    const qint64 matrixId = b.MatrixId.trimmed().toLongLong();

    SqlRow row;
    // The table-wide title and rounding unit are written into every band row, matching how
    // loadBands reads them back from any row. Rounding the spread through two-place text means,
    // for example, that 1.234 is stored as 1.23.
    row.set(QStringLiteral("KCO"), key.kco)
        .set(QStringLiteral("NENDO"), key.nendo)
        .set(QStringLiteral("BANDID"), bandId)
        .set(QStringLiteral("BANDNAME"), b.BandName)
        .set(QStringLiteral("TEIGI"), b.BandTeigi)
        .set(QStringLiteral("MATRIXID"), matrixId)
        .set(QStringLiteral("TITLE"), table.Title)
        .set(QStringLiteral("MARUME"), table.Marume)
        .set(QStringLiteral("基準賃金"), b.Kijun)
        .set(QStringLiteral("下限率"), b.KagenRitsu)
        .set(QStringLiteral("上限率"), b.JyogenRitsu)
        // The spread is stored with two decimals.
        .set(QStringLiteral("スプレッド"), QString::number(b.Spread, 'f', 2).toDouble())
        .set(QStringLiteral("レンジ"), b.Range);
    // Stored lower, upper, lower, upper ... by zone.
    for (int k = 1; k <= 5; ++k)
        row.set(QStringLiteral("下限額%1").arg(k), b.ZoneKagen[k])
            .set(QStringLiteral("上限額%1").arg(k), b.ZoneJyogen[k]);

    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    // The stamp is checked inside the transaction and before the delete, so a row changed since
    // the stamp was taken is left as it is.
    if (!StampHolds(stamp)) return false;
    RunSql(q,
           QStringLiteral("DELETE FROM BANDM") + key.where() +
               QStringLiteral(" AND BANDID = %1").arg(bandId),
           'E');
    RunSql(q, row.insertInto(QStringLiteral("BANDM")), 'E');
    return CommitStamped(tx, stamp);
}

void StampBands(TRowStamp &stamp) {
    // Records the project's BANDM rows in band id order; this is the state a later save passes to
    // StampHolds.
    stamp.take(DM().ACN2, {QStringLiteral("SELECT * FROM BANDM") + G().gProjectKey.where() +
                           QStringLiteral(" ORDER BY BANDID")});
}

bool SaveAllBands(const TBANDTBL2 &table, TRowStamp *stamp) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    if (!StampHolds(stamp)) return false;
    // All bands of the project are deleted, then each row is saved without a stamp inside this
    // transaction. Any row that cannot be saved, such as one whose band id is not an integer,
    // returns false before the commit. Two rows with the same band id leave only the later one,
    // since SaveBandRow deletes by band id before inserting.
    if (!RunSql(q, QStringLiteral("DELETE FROM BANDM") + key.where(), 'E')) return false;
    for (int i = 0; i < static_cast<int>(table.Bands.size()); ++i)
        if (!SaveBandRow(table, i)) return false;
    return CommitStamped(tx, stamp);
}

bool DeleteBand(qint64 bandId, TRowStamp *stamp) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    ScopedTransaction tx(DM().ACN2);
    // Checked before the delete, so a stale stamp deletes nothing.
    if (!StampHolds(stamp)) return false;
    TQuery q(DM().ACN2);
    if (!RunSql(q,
                QStringLiteral("DELETE FROM BANDM") + key.where() +
                    QStringLiteral(" AND BANDID = %1").arg(bandId),
                'E'))
        return false;
    return CommitStamped(tx, stamp);
}

QStringList BandItems() {
    // Choice items built from BANDID and BANDNAME of the project's BANDM rows.
    return ProjectCodeNameItems(QStringLiteral("BANDID"), QStringLiteral("BANDNAME"),
                                QStringLiteral("BANDM"));
}

QStringList RoleEvaluationItems() {
    // Choice items built from HCO and HKIGOU of the project's YHYOUKA rows.
    return ProjectCodeNameItems(QStringLiteral("HCO"), QStringLiteral("HKIGOU"),
                                QStringLiteral("YHYOUKA"));
}
