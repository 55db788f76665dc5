#include "report_store.h"

#include "project_query.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"

#include <algorithm>
#include <tuple>

std::vector<TReportEmployee> ReportEmployees(const TReportRange &r) {
    std::vector<TReportEmployee> rows;
    TQuery q(DM().ACN2);
    const QString where = QStringLiteral(" AND ( MCO BETWEEN %1 AND %2 )"
                                         " AND ( TOUKYU BETWEEN %3 AND %4 )"
                                         " AND ( SM1 BETWEEN %5 AND %6 )")
                              .arg(r.markLow)
                              .arg(r.markHigh)
                              .arg(r.gradeLow)
                              .arg(r.gradeHigh)
                              .arg(r.workTypeLow)
                              .arg(r.workTypeHigh);
    if (!SelectOfProject(q,
                         QStringLiteral("MCO, SCO, SCOT, SNA, SEIHI, NYUHI, KKYU1, KKYU2, KKYU3, "
                                        "TEATE1, TEATE2, TEATE3, TEATE4, TEATE5, SYOUYO, SYOUYO2, "
                                        "HYOUKA, TOUKYU, GOUHOU, SGOUHOU, NKKYU1, NKKYU2, NKKYU3, "
                                        "NKIN, JISEKI, MLINK, NEWBANDID, NEWYHYOUKA, NTEATE1, "
                                        "NTEATE2, NTEATE3, NTEATE4, NTEATE5"),
                         QStringLiteral("VSYAIN"), where))
        return rows;
    rows.reserve(q.RecordCount());
    // Ordered by mark and employee code here rather than by the statement: the database sorted
    // every row with its 33 columns, which took longer than reading them. Within the ranges a
    // mark is never null, and the code is the row's key, so the order is the same.
    std::vector<std::tuple<double, qint64, size_t>> order;
    order.reserve(rows.capacity());
    const auto readAmount = [&q](const QString &column) { return q.AsAmount(column); };
    const QStringList kkyu = NumberedColumns(QStringLiteral("KKYU"), 3);
    const QStringList nkkyu = NumberedColumns(QStringLiteral("NKKYU"), 3);
    const QStringList teate = NumberedColumns(QStringLiteral("TEATE"), 5);
    const QStringList nteate = NumberedColumns(QStringLiteral("NTEATE"), 5);
    for (; !q.Eof(); q.Next()) {
        TReportEmployee e;
        e.mark = q.AsInteger(QStringLiteral("MCO"));
        e.sco = q.Value(QStringLiteral("SCO")).toLongLong();
        e.scot = q.AsString(QStringLiteral("SCOT"));
        e.sna = q.AsString(QStringLiteral("SNA"));
        e.seihi = q.AsInteger(QStringLiteral("SEIHI"));
        e.nyuhi = q.AsInteger(QStringLiteral("NYUHI"));
        ReadNumbered(e.kkyu, kkyu, readAmount);
        ReadNumbered(e.nkkyu, nkkyu, readAmount);
        ReadNumbered(e.teate, teate, readAmount);
        ReadNumbered(e.nteate, nteate, readAmount);
        e.syouyo = q.AsAmount(QStringLiteral("SYOUYO"));
        e.syouyo2 = q.AsAmount(QStringLiteral("SYOUYO2"));
        e.nkin = q.AsAmount(QStringLiteral("NKIN"));
        e.hyouka = q.AsString(QStringLiteral("HYOUKA"));
        e.toukyu = q.AsString(QStringLiteral("TOUKYU"));
        e.gouhou = q.AsString(QStringLiteral("GOUHOU"));
        e.sgouhou = q.AsString(QStringLiteral("SGOUHOU"));
        e.jiseki = q.AsInteger(QStringLiteral("JISEKI"));
        e.mlink = q.AsInteger(QStringLiteral("MLINK"));
        e.newBand = q.AsInteger(QStringLiteral("NEWBANDID"));
        e.newEvaluation = q.AsInteger(QStringLiteral("NEWYHYOUKA"));
        e.newEvaluationText = q.AsString(QStringLiteral("NEWYHYOUKA"));
        order.emplace_back(q.AsFloat(QStringLiteral("MCO")), e.sco, rows.size());
        rows.push_back(std::move(e));
    }
    std::sort(order.begin(), order.end());
    std::vector<TReportEmployee> ordered;
    ordered.reserve(rows.size());
    for (const auto &[mark, sco, index] : order)
        ordered.push_back(std::move(rows[index]));
    return ordered;
}
