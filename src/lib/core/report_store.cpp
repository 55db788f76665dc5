#include "report_store.h"

#include "project_query.h"
#include "state.h"
#include "tdm.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {
// Reads the employees of the open project within the ranges (a mark, grade or work type that is
// null is in no range), each row as it is read; false when there is no project or the
// statement failed.
bool readInRange(const TReportRange &r, const QString &columns, const QString &order,
                 const std::function<void(const TRow &)> &row) {
    const QString where = QStringLiteral(" AND ( MCO BETWEEN %1 AND %2 )"
                                         " AND ( TOUKYU BETWEEN %3 AND %4 )"
                                         " AND ( SM1 BETWEEN %5 AND %6 )")
                              .arg(r.markLow)
                              .arg(r.markHigh)
                              .arg(r.gradeLow)
                              .arg(r.gradeHigh)
                              .arg(r.workTypeLow)
                              .arg(r.workTypeHigh);
    return ReadRowsOfProject(columns, QStringLiteral("VSYAIN"), where + order, row);
}

// The columns of the pay before and after the raise, in this order, and their reader.
const QString kPayColumns = QStringLiteral(
    "SCO, SCOT, SNA, KKYU1, KKYU2, KKYU3, TEATE1, TEATE2, TEATE3, TEATE4, TEATE5, NKKYU1, NKKYU2, "
    "NKKYU3, NKIN, JISEKI, MLINK, NEWBANDID, NEWYHYOUKA, NTEATE1, NTEATE2, NTEATE3, NTEATE4, "
    "NTEATE5");
constexpr int kPayColumnCount = 24;

// Reads the pay columns of a row whose list of columns has them from position `first` on.
void readPay(const TRow &row, int first, TReportEmployee &e) {
    int c = first;
    const auto numbered = [&](auto &values, int last) {
        for (int n = 1; n <= last; ++n)
            values[static_cast<size_t>(n)] = row.AsAmount(c++);
    };
    e.sco = row.Value(c++).toLongLong();
    e.scot = row.AsString(c++);
    e.sna = row.AsString(c++);
    numbered(e.kkyu, 3);
    numbered(e.teate, 5);
    numbered(e.nkkyu, 3);
    e.nkin = row.AsAmount(c++);
    e.jiseki = row.AsInteger(c++);
    e.mlink = row.AsInteger(c++);
    e.newBand = row.AsInteger(c++);
    e.newEvaluation = row.AsInteger(c);
    e.newEvaluationText = row.AsString(c++);
    numbered(e.nteate, 5);
    Q_ASSERT(c == first + kPayColumnCount);
}
} // namespace

std::vector<TReportEmployee> ReportEmployees(const TReportRange &r) {
    std::vector<TReportEmployee> rows;
    // Ordered by mark and employee code here rather than by the statement: the database sorted
    // every row with its 33 columns, which took longer than reading them. Within the ranges a
    // mark is never null, and the code is the row's key, so the order is the same.
    std::vector<std::tuple<double, qint64, size_t>> order;
    enum Column { Mco, Seihi, Nyuhi, Syouyo, Syouyo2, Hyouka, Toukyu, Gouhou, Sgouhou, Pay };
    const bool read = readInRange(
        r,
        QStringLiteral("MCO, SEIHI, NYUHI, SYOUYO, SYOUYO2, HYOUKA, TOUKYU, GOUHOU, SGOUHOU, ") +
            kPayColumns,
        QString(), [&](const TRow &row) {
            TReportEmployee e;
            readPay(row, Pay, e);
            e.mark = row.AsInteger(Mco);
            e.seihi = row.AsInteger(Seihi);
            e.nyuhi = row.AsInteger(Nyuhi);
            e.syouyo = row.AsAmount(Syouyo);
            e.syouyo2 = row.AsAmount(Syouyo2);
            e.hyouka = row.AsString(Hyouka);
            e.toukyu = row.AsString(Toukyu);
            e.gouhou = row.AsString(Gouhou);
            e.sgouhou = row.AsString(Sgouhou);
            order.emplace_back(row.AsFloat(Mco), e.sco, rows.size());
            rows.push_back(std::move(e));
        });
    if (!read) return {};
    std::sort(order.begin(), order.end());
    std::vector<TReportEmployee> ordered;
    ordered.reserve(rows.size());
    for (const auto &[mark, sco, index] : order)
        ordered.push_back(std::move(rows[index]));
    return ordered;
}

std::vector<TReportEmployee> ReportEmployeePays(const TReportRange &r) {
    std::vector<TReportEmployee> rows;
    // By code, the order of the employees' key: the database gives it without sorting.
    const bool read =
        readInRange(r, kPayColumns, QStringLiteral(" ORDER BY SCO"), [&rows](const TRow &row) {
            TReportEmployee e;
            readPay(row, 0, e);
            rows.push_back(std::move(e));
        });
    if (!read) rows.clear();
    return rows;
}
