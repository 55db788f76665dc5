#include "report_store.h"

#include "project_query.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"

#include <algorithm>
#include <tuple>

namespace {
// The employees of the open project within the ranges (a mark, grade or work type that is
// null is in no range).
bool selectInRange(TQuery &q, const TReportRange &r, const QString &columns,
                   const QString &order = QString()) {
    const QString where = QStringLiteral(" AND ( MCO BETWEEN %1 AND %2 )"
                                         " AND ( TOUKYU BETWEEN %3 AND %4 )"
                                         " AND ( SM1 BETWEEN %5 AND %6 )")
                              .arg(r.markLow)
                              .arg(r.markHigh)
                              .arg(r.gradeLow)
                              .arg(r.gradeHigh)
                              .arg(r.workTypeLow)
                              .arg(r.workTypeHigh);
    return SelectOfProject(q, columns, QStringLiteral("VSYAIN"), where + order);
}

// The columns of the pay before and after the raise, and their reader.
const QString kPayColumns = QStringLiteral(
    "SCO, SCOT, SNA, KKYU1, KKYU2, KKYU3, TEATE1, TEATE2, TEATE3, TEATE4, TEATE5, NKKYU1, NKKYU2, "
    "NKKYU3, NKIN, JISEKI, MLINK, NEWBANDID, NEWYHYOUKA, NTEATE1, NTEATE2, NTEATE3, NTEATE4, "
    "NTEATE5");

class PayReader {
public:
    explicit PayReader(const TQuery &q) : m_q(q) {}
    void read(TReportEmployee &e) const {
        const auto amount = [this](const QString &column) { return m_q.AsAmount(column); };
        e.sco = m_q.Value(QStringLiteral("SCO")).toLongLong();
        e.scot = m_q.AsString(QStringLiteral("SCOT"));
        e.sna = m_q.AsString(QStringLiteral("SNA"));
        ReadNumbered(e.kkyu, m_kkyu, amount);
        ReadNumbered(e.nkkyu, m_nkkyu, amount);
        ReadNumbered(e.teate, m_teate, amount);
        ReadNumbered(e.nteate, m_nteate, amount);
        e.nkin = m_q.AsAmount(QStringLiteral("NKIN"));
        e.jiseki = m_q.AsInteger(QStringLiteral("JISEKI"));
        e.mlink = m_q.AsInteger(QStringLiteral("MLINK"));
        e.newBand = m_q.AsInteger(QStringLiteral("NEWBANDID"));
        e.newEvaluation = m_q.AsInteger(QStringLiteral("NEWYHYOUKA"));
        e.newEvaluationText = m_q.AsString(QStringLiteral("NEWYHYOUKA"));
    }

private:
    const TQuery &m_q;
    const QStringList m_kkyu = NumberedColumns(QStringLiteral("KKYU"), 3);
    const QStringList m_nkkyu = NumberedColumns(QStringLiteral("NKKYU"), 3);
    const QStringList m_teate = NumberedColumns(QStringLiteral("TEATE"), 5);
    const QStringList m_nteate = NumberedColumns(QStringLiteral("NTEATE"), 5);
};
} // namespace

std::vector<TReportEmployee> ReportEmployees(const TReportRange &r) {
    std::vector<TReportEmployee> rows;
    TQuery q(DM().ACN2);
    if (!selectInRange(q, r,
                       QStringLiteral("MCO, SEIHI, NYUHI, SYOUYO, SYOUYO2, HYOUKA, TOUKYU, GOUHOU, "
                                      "SGOUHOU, ") +
                           kPayColumns))
        return rows;
    rows.reserve(q.RecordCount());
    // Ordered by mark and employee code here rather than by the statement: the database sorted
    // every row with its 33 columns, which took longer than reading them. Within the ranges a
    // mark is never null, and the code is the row's key, so the order is the same.
    std::vector<std::tuple<double, qint64, size_t>> order;
    order.reserve(rows.capacity());
    const PayReader pay(q);
    for (; !q.Eof(); q.Next()) {
        TReportEmployee e;
        pay.read(e);
        e.mark = q.AsInteger(QStringLiteral("MCO"));
        e.seihi = q.AsInteger(QStringLiteral("SEIHI"));
        e.nyuhi = q.AsInteger(QStringLiteral("NYUHI"));
        e.syouyo = q.AsAmount(QStringLiteral("SYOUYO"));
        e.syouyo2 = q.AsAmount(QStringLiteral("SYOUYO2"));
        e.hyouka = q.AsString(QStringLiteral("HYOUKA"));
        e.toukyu = q.AsString(QStringLiteral("TOUKYU"));
        e.gouhou = q.AsString(QStringLiteral("GOUHOU"));
        e.sgouhou = q.AsString(QStringLiteral("SGOUHOU"));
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

std::vector<TReportEmployee> ReportEmployeePays(const TReportRange &r) {
    std::vector<TReportEmployee> rows;
    TQuery q(DM().ACN2);
    // By code, the order of the employees' key: the database gives it without sorting.
    if (!selectInRange(q, r, kPayColumns, QStringLiteral(" ORDER BY SCO"))) return rows;
    rows.reserve(q.RecordCount());
    const PayReader pay(q);
    for (; !q.Eof(); q.Next()) {
        TReportEmployee e;
        pay.read(e);
        rows.push_back(std::move(e));
    }
    return rows;
}
