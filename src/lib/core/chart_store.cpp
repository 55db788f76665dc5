/*
 * Reads and writes the plot analysis tables through the ACN2 connection, except the model wage
 * rows, which come from ACN1. MCHART holds six settings rows per chart, numbered by KNO 1..6.
 * EnsureChartRows creates them, ReadChartRows reads them, SaveChartRows updates them in place, and
 * WriteChartRowsAnew deletes and inserts them again. DCHART holds a single point set with no
 * project filter: WriteChartPoints replaces it wholesale, and WriteMarkPositions and
 * SetPopupPageOpen then change columns of existing points by employee code. Writes of more than
 * one statement run in a ScopedTransaction and return commit()'s result.
 */
#include "chart_store.h"

#include "project_query.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"

#include <QRegularExpression>
#include <algorithm>
#include <unordered_map>

namespace {

const QString kChartTable = QStringLiteral("MCHART");

// A text of a point as the point set stores it: an empty text, not NULL, for none.
const QString &textOf(const QString &text) {
    // The static keeps the returned reference valid after the call; for a non-null text the
    // reference is the argument itself, so it lives only as long as that argument does.
    static const QString empty = QStringLiteral("");
    return text.isNull() ? empty : text;
}

// Selects one settings row by the project's key, the chart code and the row number.
QString chartRowWhere(int chart, int kno) {
    return G().gProjectKey.where() + QStringLiteral(" AND CHCO = %1 AND KNO = %2").arg(chart).arg(kno);
}

// chartRow writes FKINJI, CGRAPH and SJYUN1..4 only when this is true.
bool hasRegressionColumns(int chart) {
    return chart == 1020 || chart == 1050;
}

// Builds the values of one settings row without its key columns (CHCO, KCO, NENDO, KNO); callers
// add those for an insert or pass a WHERE for an update. X1, X2, Y1 and Y2 are always written as
// 0, whatever the record holds.
SqlRow chartRow(int chart, const TMCHART &r) {
    SqlRow row;
    row.set(QStringLiteral("FCHK"), r.Fchk)
        .set(QStringLiteral("TOUKYU"), r.Toukyu)
        .set(QStringLiteral("TOUKYU1"), r.Toukyu1)
        .set(QStringLiteral("TITLE"), r.Title)
        .set(QStringLiteral("FX"), r.Fx)
        .set(QStringLiteral("FY"), r.Fy)
        .set(QStringLiteral("MARKR"), r.Markr)
        .set(QStringLiteral("X1"), 0)
        .set(QStringLiteral("X2"), 0)
        .set(QStringLiteral("Y1"), 0)
        .set(QStringLiteral("Y2"), 0);
    // The raise-curve design keeps its explanations with each design, not in these rows.
    if (chart != 1050) row.set(QStringLiteral("KAISETSU"), r.Kaisetsu);
    // For any other chart these columns are left out of the statement, so an update keeps their
    // stored values and an insert does not set them.
    if (hasRegressionColumns(chart))
        row.set(QStringLiteral("FKINJI"), r.Fkinji)
            .set(QStringLiteral("CGRAPH"), r.Cgraph)
            .setNumbered(QStringLiteral("SJYUN"), r.Sjyun, 4);
    row.set(QStringLiteral("MIBUN"), r.Mibun);
    return row;
}

} // namespace

// Only row 1 is tested, so a chart counts as present whenever its first row exists, whatever rows
// 2..6 hold.
bool ChartRowsExist(int chart) {
    TQuery q(DM().ACN2);
    SelectOfProject(q, QStringLiteral("KNO"), kChartTable,
                    QStringLiteral(" AND CHCO = %1 AND KNO = 1").arg(chart));
    return !q.Eof();
}

bool EnsureChartRows(int chart, const TMCHART &defaults) {
    if (ChartRowsExist(chart)) return true;
    const ProjectKey &key = G().gProjectKey;
    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    // Each row is inserted with its key columns only and then updated with the value columns.
    // Building the values with chart 1020 makes chartRow include KAISETSU and the regression
    // columns whatever `chart` is.
    for (int k = 1; k <= 6; ++k) {
        SqlRow row;
        row.set(QStringLiteral("CHCO"), chart)
            .set(QStringLiteral("KCO"), key.kco)
            .set(QStringLiteral("NENDO"), key.nendo)
            .set(QStringLiteral("KNO"), k);
        TMCHART r = defaults;
        SqlRow values = chartRow(1020, r); // every column on insertion
        // A failure here returns before commit().
        if (!RunSql(q, row.insertInto(kChartTable), 'E')) return false;
        if (!RunSql(q, values.update(kChartTable, chartRowWhere(chart, k)), 'E')) return false;
    }
    return tx.commit();
}

TChartRows ReadChartRows(int chart) {
    // Value-initialised, so a KNO missing from the table leaves its entry as a default TMCHART.
    TChartRows rows{};
    TQuery q(DM().ACN2);
    SelectOfProject(q, QStringLiteral("*"), kChartTable,
                    QStringLiteral(" AND CHCO = %1 ORDER BY KNO").arg(chart));
    for (; !q.Eof(); q.Next()) {
        const int k = q.AsInteger(QStringLiteral("KNO"));
        // Rows with a KNO outside 1..6 are ignored rather than stored.
        if (k < 1 || k > 6) continue;
        TMCHART &r = rows[k];
        r.Fchk = q.AsInteger(QStringLiteral("FCHK"));
        r.Toukyu = q.AsInteger(QStringLiteral("TOUKYU"));
        r.Toukyu1 = q.AsInteger(QStringLiteral("TOUKYU1"));
        r.Title = q.AsString(QStringLiteral("TITLE"));
        r.Fx = q.AsInteger(QStringLiteral("FX"));
        r.Fy = q.AsInteger(QStringLiteral("FY"));
        r.Markr = q.AsInteger(QStringLiteral("MARKR"));
        // FKINJI and CGRAPH are read for every chart, although chartRow writes them only for 1020
        // and 1050.
        r.Fkinji = q.AsInteger(QStringLiteral("FKINJI"));
        r.Cgraph = q.AsInteger(QStringLiteral("CGRAPH"));
        ReadNumbered(r.Sjyun, QStringLiteral("SJYUN"), 4,
                     [&q](const QString &column) { return q.AsFloat(column); });
        r.Kaisetsu = q.AsString(QStringLiteral("KAISETSU"));
        r.Mibun = q.AsInteger(QStringLiteral("MIBUN"));
    }
    return rows;
}

bool SaveChartRows(int chart, const TChartRows &rows) {
    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    // Each update needs the row to exist already, because an UPDATE that matches no row adds
    // nothing. EnsureChartRows or WriteChartRowsAnew must have created the six rows.
    for (int k = 1; k <= 6; ++k)
        if (!RunSql(q, chartRow(chart, rows[k]).update(kChartTable, chartRowWhere(chart, k)), 'E'))
            return false;
    return tx.commit();
}

bool WriteChartRowsAnew(int chart, const TChartRows &rows) {
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    // Deleting every row of the chart first also drops any row with a KNO beyond 6, so exactly
    // rows 1..6 remain after the inserts.
    if (!RunSql(q,
                QStringLiteral("DELETE FROM ") + kChartTable + key.where() +
                    QStringLiteral(" AND CHCO = %1").arg(chart),
                'E'))
        return false;
    for (int k = 1; k <= 6; ++k) {
        // Unlike EnsureChartRows, the values come from chartRow(chart, ...). For chart 1050
        // KAISETSU is not written, and for charts other than 1020 and 1050 the regression columns
        // are left out of the insert.
        SqlRow row = chartRow(chart, rows[k]);
        row.set(QStringLiteral("CHCO"), chart)
            .set(QStringLiteral("KCO"), key.kco)
            .set(QStringLiteral("NENDO"), key.nendo)
            .set(QStringLiteral("KNO"), k);
        if (!RunSql(q, row.insertInto(kChartTable), 'E')) return false;
    }
    return tx.commit();
}

bool WriteChartPoints(const std::vector<TDCHART> &points) {
    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    // The point set is not keyed by project: every DCHART row is deleted, whichever chart or
    // project wrote it.
    if (!RunSql(q, QStringLiteral("DELETE FROM DCHART"), 'E')) return false;
    TPrepared insert(DM().ACN2,
                     InsertTemplate(QStringLiteral("DCHART"),
                                    {"SCO", "SNA", "LABELN", "MARKL", "F1", "F2", "F3", "F4", "F5",
                                     "X", "Y", "SEQNO", "MKCO", "GTOP", "GLEFT"}));
    if (!insert.isValid()) return false;
    // Bound by position: a list of values per row took as long as the insert.
    int seqno = 0;
    // Positions follow the column list: 0 SCO, 1..3 the texts, 4..8 F1..F5 (3 + f), 9 X, 10 Y, 11
    // SEQNO, 12..14 MKCO, GTOP, GLEFT. SEQNO counts from 1 in vector order, e.g. the third point
    // gets 3, regardless of the Seqno the record holds.
    for (const TDCHART &p : points) {
        insert.bind(0, p.Sco);
        // textOf turns a null text into an empty one, so these three columns are bound as text,
        // not NULL.
        insert.bind(1, textOf(p.Sna));
        insert.bind(2, textOf(p.Labeln));
        insert.bind(3, textOf(p.Markl));
        for (int f = 1; f <= 5; ++f)
            insert.bind(3 + f, p.F[f]);
        insert.bind(9, p.X);
        insert.bind(10, p.Y);
        insert.bind(11, ++seqno);
        insert.bind(12, p.Mkco);
        insert.bind(13, p.Gtop);
        insert.bind(14, p.Gleft);
        if (!insert.run()) return false;
    }
    return tx.commit();
}

std::vector<TDCHART> ReadChartPoints() {
    std::vector<TDCHART> points;
    TQuery q(DM().ACN2);
    // The order by SEQNO returns the points in the order WriteChartPoints numbered them.
    RunSql(q, QStringLiteral("SELECT * FROM DCHART ORDER BY SEQNO"), 'S');
    points.reserve(q.RecordCount());
    // The F1..F5 column names are built once, outside the loop, and reused for every row.
    const QStringList f = NumberedColumns(QStringLiteral("F"), 5);
    for (; !q.Eof(); q.Next()) {
        TDCHART p;
        p.Sco = q.Value(QStringLiteral("SCO")).toLongLong();
        p.Sna = q.AsString(QStringLiteral("SNA"));
        p.Labeln = q.AsString(QStringLiteral("LABELN"));
        p.Markl = q.AsString(QStringLiteral("MARKL"));
        ReadNumbered(p.F, f, [&q](const QString &column) { return q.AsInteger(column); });
        p.X = q.AsFloat(QStringLiteral("X"));
        p.Y = q.AsFloat(QStringLiteral("Y"));
        p.Seqno = q.AsInteger(QStringLiteral("SEQNO"));
        p.Mkco = q.AsInteger(QStringLiteral("MKCO"));
        p.Gtop = q.AsInteger(QStringLiteral("GTOP"));
        p.Gleft = q.AsInteger(QStringLiteral("GLEFT"));
        points.push_back(std::move(p));
    }
    return points;
}

bool WriteMarkPositions(const std::vector<TDCHART> &points) {
    // The point set has no index on the employee code, so the positions are gathered in an
    // indexed table of the connection first (a temporary table, found before the database's own
    // tables on both engines) and written to every point with one statement.
    ScopedTransaction tx(DM().ACN2);
    TQuery q(DM().ACN2);
    // The temporary table lives with the connection, so IF NOT EXISTS lets a later call reuse it,
    // and the DELETE clears anything an earlier call left in it.
    if (!RunSql(q, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS MARKPOS (SCO INTEGER PRIMARY KEY, "
                                  "LABELN TEXT, GTOP INTEGER, GLEFT INTEGER)"),
                'E') ||
        !RunSql(q, QStringLiteral("DELETE FROM MARKPOS"), 'E'))
        return false;
    {
        // The prepared insert goes out of scope at the closing brace, before the UPDATE that reads
        // MARKPOS.
        TPrepared insert(DM().ACN2, QStringLiteral("INSERT INTO MARKPOS (SCO, LABELN, GTOP, GLEFT) "
                                                   "VALUES (?, ?, ?, ?)"));
        if (!insert.isValid()) return false;
        // In the order of the codes, so each row goes to the end of the table's tree; the
        // sort keeps the order of a code's positions, and a code listed twice keeps its last
        // one, as updates one by one would.
        std::vector<const TDCHART *> byCode;
        byCode.reserve(points.size());
        // Points with code 0 are left out, so they get no mark position.
        for (const TDCHART &p : points)
            if (p.Sco != 0) byCode.push_back(&p);
        std::stable_sort(byCode.begin(), byCode.end(),
                         [](const TDCHART *a, const TDCHART *b) { return a->Sco < b->Sco; });
        for (size_t i = 0; i < byCode.size(); ++i) {
            const TDCHART &p = *byCode[i];
            // Of a run of equal codes only the last is inserted, which the primary key on SCO
            // would otherwise reject as a duplicate. For codes 5 (mark A), 3, 5 (mark B), the
            // sorted order is 3, 5A, 5B, so 3 and 5B are inserted.
            if (i + 1 < byCode.size() && byCode[i + 1]->Sco == p.Sco) continue;
            insert.bind(0, p.Sco);
            insert.bind(1, textOf(p.Labeln));
            insert.bind(2, p.Gtop);
            insert.bind(3, p.Gleft);
            if (!insert.run()) return false;
        }
    }
    // Points whose code has no MARKPOS row keep their LABELN, GTOP and GLEFT; every point that
    // shares a code gets the same mark.
    if (!RunSql(q, QStringLiteral("UPDATE DCHART SET LABELN = M.LABELN, GTOP = M.GTOP, GLEFT = M.GLEFT "
                                  "FROM MARKPOS M WHERE M.SCO = DCHART.SCO"),
                'E') ||
        !RunSql(q, QStringLiteral("DELETE FROM MARKPOS"), 'E'))
        return false;
    return tx.commit();
}

void PlaceMarksOn(std::vector<TDCHART> &points, const std::vector<TDCHART> &marks) {
    // The map stores pointers into `marks`, which must outlive the loop below; assigning again for
    // a repeated code replaces the pointer.
    std::unordered_map<EmployeeCode, const TDCHART *> lastMark;
    lastMark.reserve(marks.size());
    for (const TDCHART &m : marks)
        if (m.Sco != 0) lastMark[m.Sco] = &m;
    for (TDCHART &p : points) {
        const auto found = lastMark.find(p.Sco);
        // Points without a mark keep their LABELN, GTOP and GLEFT.
        if (found == lastMark.end()) continue;
        p.Labeln = found->second->Labeln;
        p.Gtop = found->second->Gtop;
        p.Gleft = found->second->Gleft;
    }
}

std::optional<TDSPDRAW> ReadDesign(int number, int fx, int fy) {
    TQuery q(DM().ACN2);
    SelectOfProject(q, QStringLiteral("*"), QStringLiteral("DSPDRAW"),
                    QStringLiteral(" AND SDCO = %1 AND X = %2 AND Y = %3").arg(number).arg(fx).arg(fy));
    // When several rows match, the first one the query returns is used.
    if (q.Eof()) return std::nullopt;
    TDSPDRAW d;
    // The identifying fields come from the arguments, not from the row.
    d.Sdco = number;
    d.X = fx;
    d.Y = fy;
    d.Fchks = q.AsInteger(QStringLiteral("FCHKS"));
    d.Fren = q.AsInteger(QStringLiteral("FREN"));
    ReadNumbered(d.Snenrei, QStringLiteral("SNENREI"), 6,
                 [&q](const QString &column) { return q.AsInteger(column); });
    ReadNumbered(d.Skin, QStringLiteral("SKIN"), 6,
                 [&q](const QString &column) { return q.AsAmount(column); });
    d.Kaisetsu = q.AsString(QStringLiteral("KAISETSU"));
    d.Hanrei = q.AsString(QStringLiteral("HANREI"));
    d.Setsumei = q.AsString(QStringLiteral("SETSUMEI"));
    d.Scolor = q.AsString(QStringLiteral("SCOLOR"));
    d.Ssyurui = q.AsInteger(QStringLiteral("SSYURUI"));
    d.Shaba = q.AsInteger(QStringLiteral("SHABA"));
    return d;
}

std::vector<TLivingCurveRow> ReadLivingCostCurve(int skco) {
    std::vector<TLivingCurveRow> rows;
    TQuery q(DM().ACN2);
    // There is no project filter: the rows of every company and year with this code are returned,
    // ordered by company and year first.
    RunSql(q,
           QStringLiteral("SELECT * FROM MSEIKEI WHERE SKCO = %1 ORDER BY KCO,NENDO,SKCO,SNIN,"
                          "SNENREI")
               .arg(skco),
           'S');
    for (; !q.Eof(); q.Next())
        rows.push_back({q.AsInteger(QStringLiteral("SNENREI")), q.AsFloat(QStringLiteral("SEIKEIHI")),
                        q.AsFloat(QStringLiteral("YURITSU")), q.AsFloat(QStringLiteral("STRITSU")),
                        q.AsFloat(QStringLiteral("TNRITSU")), q.AsFloat(QStringLiteral("KKRITSU"))});
    return rows;
}

std::vector<TModelWageRow> ReadModelWageCurve(int mdco, int lineType) {
    std::vector<TModelWageRow> rows;
    // There is no project condition, so the rows depend only on the model code and line type.
    TQuery q(DM().ACN1);
    RunSql(q,
           QStringLiteral("SELECT * FROM MDCHINGIN WHERE MDCO = %1 AND SENSYU = %2 ORDER BY "
                          "MDCO,MCCO")
               .arg(mdco)
               .arg(lineType),
           'S');
    for (; !q.Eof(); q.Next())
        rows.push_back({q.AsInteger(QStringLiteral("NENREI")), q.AsInteger(QStringLiteral("KNENSU")),
                        q.AsInteger(QStringLiteral("KKNENSU")), q.AsFloat(QStringLiteral("KKIN")),
                        q.AsFloat(QStringLiteral("SKIN")), q.AsFloat(QStringLiteral("SYOUYO")),
                        q.AsFloat(QStringLiteral("NENSYU"))});
    return rows;
}

// --- The plot window's interaction ------------------------------------------------------------

std::optional<TDCHART> ReadPointByLabel(const QString &label) {
    // Mark names are the window's own ("Label" and a number); anything else names no mark.
    static const QRegularExpression markName(QStringLiteral("^Label[0-9]{1,6}$"));
    // Any label other than "Label" followed by one to six digits returns nothing without a query,
    // so only such a text is put into the statement.
    if (!markName.match(label).hasMatch()) return std::nullopt;
    TQuery q(DM().ACN2);
    RunSql(q,
           QStringLiteral("SELECT SCO, SNA, LABELN, F1, F2, F3, F4, GTOP, GLEFT FROM DCHART "
                          "WHERE LABELN = '%1' ORDER BY SEQNO")
               .arg(label),
           'S');
    // With several points carrying the label, the one with the lowest SEQNO is taken. F5, MARKL,
    // X, Y, MKCO and SEQNO are not selected and stay at their defaults.
    if (q.Eof()) return std::nullopt;
    TDCHART p;
    p.Sco = q.Value(QStringLiteral("SCO")).toLongLong();
    p.Sna = q.AsString(QStringLiteral("SNA"));
    p.Labeln = q.AsString(QStringLiteral("LABELN"));
    ReadNumbered(p.F, QStringLiteral("F"), 4,
                 [&q](const QString &column) { return q.AsInteger(column); });
    p.Gtop = q.AsInteger(QStringLiteral("GTOP"));
    p.Gleft = q.AsInteger(QStringLiteral("GLEFT"));
    return p;
}

bool SetPopupPageOpen(EmployeeCode sco, int page, bool open) {
    // Pages outside 1..4 are refused, so only F1..F4 can be set and F5 is never touched here.
    if (page < 1 || page > 4) return false;
    TQuery q(DM().ACN2);
    SqlRow row;
    row.set(NumberedColumn(QStringLiteral("F"), page), open ? 1 : 0);
    // The update has no project condition and no transaction: every DCHART row with this code is
    // changed in one statement.
    return RunSql(
        q, row.update(QStringLiteral("DCHART"), QStringLiteral(" WHERE SCO = %1").arg(sco)), 'E');
}

std::optional<TPlotEmployee> ReadPlotEmployee(EmployeeCode sco) {
    TQuery q(DM().ACN2);
    // The row is filtered by the open project through SelectOfProject; a code without a row there
    // yields nothing.
    SelectOfProject(q, QStringLiteral("*"), QStringLiteral("VSYAIN"),
                    QStringLiteral(" AND SCO = %1").arg(sco));
    if (q.Eof()) return std::nullopt;
    const auto integer = [&q](const QString &column) { return q.AsInteger(column); };
    const auto amount = [&q](const QString &column) { return q.AsAmount(column); };
    TPlotEmployee e;
    e.sco = sco;
    e.scot = q.AsString(QStringLiteral("SCOT"));
    e.sna = q.AsString(QStringLiteral("SNA"));
    e.gaku = q.AsString(QStringLiteral("GAKU"));
    e.senkou = q.AsString(QStringLiteral("SENKOU"));
    e.yaku = q.AsString(QStringLiteral("YAKU"));
    e.hyouka = q.AsString(QStringLiteral("HYOUKA"));
    e.nenrei = integer(QStringLiteral("NENREI"));
    e.kinzoku = integer(QStringLiteral("KINZOKU"));
    e.toukyu = integer(QStringLiteral("TOUKYU"));
    e.gouhou = integer(QStringLiteral("GOUHOU"));
    e.thi = integer(QStringLiteral("THI"));
    e.jiseki = integer(QStringLiteral("JISEKI"));
    ReadNumbered(e.hna, QStringLiteral("HNA"), 3,
                 [&q](const QString &column) { return q.AsString(column); });
    ReadNumbered(e.kkyu, QStringLiteral("KKYU"), 3, amount);
    ReadNumbered(e.teate, QStringLiteral("TEATE"), 5, amount);
    e.syotei = amount(QStringLiteral("SYOTEI"));
    e.syouyo = amount(QStringLiteral("SYOUYO"));
    e.syouyo2 = amount(QStringLiteral("SYOUYO2"));
    e.band = integer(QStringLiteral("BANDID"));
    e.yhyouka = integer(QStringLiteral("YHYOUKA"));
    e.mlink = integer(QStringLiteral("MLINK"));
    return e;
}

bool SaveEmployeeBand(EmployeeCode sco, int band, int yhyouka) {
    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    SqlRow row;
    row.set(QStringLiteral("BANDID"), band).set(QStringLiteral("YHYOUKA"), yhyouka);
    // This updates MSYAIN1, not the VSYAIN that ReadPlotEmployee reads. An employee without an
    // MSYAIN1 row is left as is.
    if (!RunSql(q,
                row.update(QStringLiteral("MSYAIN1"),
                           G().gProjectKey.where() + QStringLiteral(" AND SCO = %1").arg(sco)),
                'E'))
        return false;
    return tx.commit();
}

bool StoreDesign(const TDSPDRAW &d) {
    // Sdco 1..5 and X, Y 0..5 are accepted; anything else returns false before any statement runs.
    if (d.Sdco < 1 || d.Sdco > 5 || d.X < 0 || d.X > 5 || d.Y < 0 || d.Y > 5) return false;
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return false;
    TQuery q(DM().ACN2);
    ScopedTransaction tx(DM().ACN2);
    // Removing the old row first keeps one row per number and item pair of the project.
    if (!RunSql(q,
                QStringLiteral("DELETE FROM DSPDRAW") + key.where() +
                    QStringLiteral(" AND SDCO = %1 AND X = %2 AND Y = %3")
                        .arg(d.Sdco)
                        .arg(d.X)
                        .arg(d.Y),
                'E'))
        return false;
    SqlRow row;
    row.set(QStringLiteral("KCO"), key.kco)
        .set(QStringLiteral("NENDO"), key.nendo)
        .set(QStringLiteral("SDCO"), d.Sdco)
        .set(QStringLiteral("X"), d.X)
        .set(QStringLiteral("Y"), d.Y)
        .set(QStringLiteral("FCHKS"), d.Fchks)
        .set(QStringLiteral("FREN"), d.Fren);
    // Columns SNENREI1..6 and SKIN1..6 take entries [1..6] of the arrays, the same indexes
    // ReadDesign fills.
    for (int i = 1; i <= 6; ++i)
        row.set(NumberedColumn(QStringLiteral("SNENREI"), i), d.Snenrei[i])
            .set(NumberedColumn(QStringLiteral("SKIN"), i), d.Skin[i]);
    row.set(QStringLiteral("KAISETSU"), d.Kaisetsu)
        .set(QStringLiteral("HANREI"), d.Hanrei)
        .set(QStringLiteral("SETSUMEI"), d.Setsumei)
        .set(QStringLiteral("SCOLOR"), d.Scolor)
        .set(QStringLiteral("SSYURUI"), d.Ssyurui)
        .set(QStringLiteral("SHABA"), d.Shaba);
    if (!RunSql(q, row.insertInto(QStringLiteral("DSPDRAW")), 'E')) return false;
    return tx.commit();
}
