/*
 * Computes the figures behind a plotted chart and the texts of the analysis result window.
 * AnalysisResultTexts takes per-group counts and sums from GroupSumsOf, and for raise-curve charts
 * takes the curve figures from RaiseCurveFigures. That function fits each group with FitCurve and
 * evaluates the fit through CurveFiguresOf. RegressionCurves fits the same groups and samples each
 * fit with CurvePolyline, which gives the plot its curves. Nothing is kept between calls: every
 * function works only from its arguments.
 */
#include "plot_statistics.h"

#include "colour_text.h"
#include "utilities.h"

#include <algorithm>
#include <cmath>

namespace {

// Any group number outside 1..6 is counted as group 1.
int groupOf(int group) {
    return group >= 1 && group <= 6 ? group : 1;
}

// A quotient whose divisor is 0 is taken as 0.
double quotient(double a, double b) {
    return b == 0 ? 0.0 : a / b;
}

// The least-squares polynomial of `degree` in full precision. X is centred on the middle of its
// range and scaled to -1..1 before the normal equations are formed and solved in long double:
// with X in the hundreds (job evaluation points) the plain sums of powers of X span too many
// orders of magnitude for the cubic. The solution is then expanded into powers of X. Points of
// fewer distinct X values than the degree needs give the curve of the degree they determine (a
// line through two X values, the mean of one).
Polynomial fitPolynomial(const std::vector<QPointF> &points, int degree) {
    Polynomial p;
    if (points.empty()) return p;
    std::vector<double> xs;
    xs.reserve(points.size());
    for (const QPointF &pt : points)
        xs.push_back(pt.x());
    std::sort(xs.begin(), xs.end());
    // After sorting, std::unique leaves the distinct X values in order at the front, so
    // xs[distinct - 1] is the largest. With X values 10, 10 and 20, distinct is 2, and a quadratic
    // request drops to d = 1, a line.
    const int distinct = int(std::unique(xs.begin(), xs.end()) - xs.begin());
    const int d = std::min(degree, distinct - 1);
    const long double centre = (static_cast<long double>(xs.front()) + xs[distinct - 1]) / 2;
    // With a single distinct X, half is 1 and every t is 0, so only the constant term is fitted
    // and there is no division by zero. For X from 10 to 20, centre is 15 and half is 5, so t runs
    // from -1 to 1.
    const long double half = distinct > 1 ? xs[distinct - 1] - centre : 1.0L;

    // The normal equations in t = (x - centre) / half, one row per coefficient, augmented.
    long double m[4][5] = {};
    for (const QPointF &pt : points) {
        const long double t = (pt.x() - centre) / half;
        // Seven powers cover t^0..t^6, the highest that the cubic's sums need. Cell [i][j] sums
        // t^(i+j), and column d + 1 sums t^i·y.
        std::array<long double, 7> power{1.0L};
        for (int i = 1; i <= 2 * d; ++i)
            power[i] = power[i - 1] * t;
        for (int i = 0; i <= d; ++i) {
            for (int j = 0; j <= d; ++j)
                m[i][j] += power[i + j];
            m[i][d + 1] += power[i] * pt.y();
        }
    }
    // Gaussian elimination with partial pivoting, then back substitution.
    for (int col = 0; col <= d; ++col) {
        int pivot = col;
        for (int r = col + 1; r <= d; ++r)
            if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
        std::swap(m[col], m[pivot]);
        // A zero pivot leaves its column unreduced; back substitution then sets that coefficient
        // to 0 instead of dividing by zero.
        if (m[col][col] == 0) continue;
        for (int r = col + 1; r <= d; ++r) {
            const long double f = m[r][col] / m[col][col];
            for (int j = col; j <= d + 1; ++j)
                m[r][j] -= f * m[col][j];
        }
    }
    std::array<long double, 4> a{}; // coefficients of t^0..t^d
    for (int i = d; i >= 0; --i) {
        long double v = m[i][d + 1];
        for (int j = i + 1; j <= d; ++j)
            v -= m[i][j] * a[j];
        a[i] = m[i][i] == 0 ? 0.0L : v / m[i][i];
    }
    // ((x - centre) / half)^k = sum over j of C(k, j) x^j (-centre)^(k - j) / half^k.
    static constexpr int binomial[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    std::array<long double, 4> c{};
    long double halfPower = 1.0L;
    // Worked for d = 1, centre 15, half 5: a0 + a1·(x - 15)/5 gives c[1] = a1/5 and c[0] = a0 -
    // 3·a1. halfPower becomes half^k only after row k is done.
    for (int k = 0; k <= d; ++k) {
        long double shift = 1.0L; // (-centre)^(k - j), j from k down
        for (int j = k; j >= 0; --j) {
            c[j] += a[k] * binomial[k][j] * shift / halfPower;
            shift *= -centre;
        }
        halfPower *= half;
    }
    // Coefficients above d stay 0, so Polynomial::at evaluates the lower-degree curve unchanged.
    for (int j = 0; j <= 3; ++j)
        p.c[j] = static_cast<double>(c[j]);
    return p;
}

} // namespace

int GroupSums::groupsWithPoints() const {
    // Index 0 holds the total, so only groups 1..6 are counted.
    return static_cast<int>(std::count_if(count.begin() + 1, count.end(), [](int n) { return n > 0; }));
}

GroupSums GroupSumsOf(const std::vector<PlotPoint> &points) {
    GroupSums s;
    for (const PlotPoint &p : points) {
        // Values are rounded to ten-thousandths before summing, so a Y of 25.5 adds 255000. Each
        // point is added once to its group and once to the total [0].
        const qint64 x = std::llround(p.x * 10000);
        const qint64 y = std::llround(p.y * 10000);
        for (int g : {groupOf(p.group), 0}) {
            ++s.count[g];
            s.sumX[g] += x;
            s.sumY[g] += y;
        }
    }
    return s;
}

Polynomial FitQuadratic(const std::vector<QPointF> &points) {
    return fitPolynomial(points, 2);
}

Polynomial FitCubic(const std::vector<QPointF> &points) {
    return fitPolynomial(points, 3);
}

Polynomial FitCurve(const std::vector<QPointF> &points, int fkinji) {
    return fkinji == 1 ? FitCubic(points) : FitQuadratic(points);
}

std::vector<QPointF> CurvePolyline(const Polynomial &p, double xMin, double xMax, int yAxisMin) {
    std::vector<QPointF> line;
    line.emplace_back(xMin, xMin == 0 ? double(yAxisMin) : p.at(xMin));
    // The fade applies when xMin lies strictly between -1 and 1. For xMax 40, fadeSpan is 80, and
    // at x = 0.2 only 0.0025 of c0 remains. When trunc(xMax) is 0, quotient makes the fade term 0,
    // so the curve drops c0 entirely.
    const bool fade = std::trunc(xMin) == 0;
    const double fadeSpan = 2 * std::trunc(xMax);
    // Each x is computed from i and not by repeated addition, so rounding error does not build up.
    // The 1e-9 margin keeps xMax itself out: for xMin 20 and xMax 21 the points are 20, 20.2,
    // 20.4, 20.6 and 20.8.
    for (int i = 1;; ++i) {
        const double x = xMin + 0.2 * i;
        if (x >= xMax - 1e-9) break;
        double y = p.at(x);
        if (fade) y += quotient(p.c[0] * x, fadeSpan) - p.c[0];
        line.emplace_back(x, y);
    }
    return line;
}

namespace {

std::vector<QPointF> pointsOfGroup(const std::vector<PlotPoint> &points, int group, double factor) {
    std::vector<QPointF> out;
    for (const PlotPoint &p : points)
        if (group == 0 || p.group == group) out.emplace_back(p.x, p.y * factor);
    return out;
}

std::pair<double, double> xExtent(const std::vector<QPointF> &points) {
    // Callers must pass a non-empty set: on an empty set the dereferenced iterators are end().
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    return {low->x(), high->x()};
}

} // namespace

std::vector<PlotCurve> RegressionCurves(const std::vector<PlotPoint> &points,
                                        const TChartRows &rows,
                                        const std::array<TMMARK, 7> &marks, int yAxisMin) {
    std::vector<PlotCurve> curves;
    for (int k = 1; k <= 6; ++k) {
        const TMCHART &row = rows[k];
        if (row.Cgraph != 1 || row.Fchk != 1 || marks[k].Ksyurui == 0) continue;
        std::vector<double> factors{1.0};
        for (int l = 1; l <= 4; ++l)
            if (const double f = 1 + row.Sjyun[l] / 100; f != 1.0) factors.push_back(f);
        for (double factor : factors) {
            const std::vector<QPointF> set = pointsOfGroup(points, k, factor);
            // Every factor uses the same group, so an empty set for the first factor means no
            // curve for this group at all.
            if (set.empty()) break;
            const auto [xMin, xMax] = xExtent(set);
            PlotCurve curve;
            // Each level curve is fitted afresh on the scaled points.
            curve.points = CurvePolyline(FitCurve(set, row.Fkinji), xMin, xMax, yAxisMin);
            curve.colour = ColourFromText(marks[k].Kcolor);
            curve.type = marks[k].Ksyurui;
            curve.width = marks[k].Khaba;
            curve.level = factor != 1.0;
            curves.push_back(std::move(curve));
        }
    }
    return curves;
}

CurveFigures CurveFiguresOf(const Polynomial &p, double xMin, double xMax) {
    // The curve's Y is in 10,000 yen, so multiplying by 10000 gives yen, rounded with RoundHalfUp.
    const auto v = [&p](double x) { return static_cast<qint64>(RoundHalfUp(1, p.at(x) * 10000)); };
    qint64 count = 0;
    qint64 sum = 0;
    const auto add = [&](qint64 value) {
        ++count;
        sum += value;
    };
    const double xFirst = xMin;
    const qint64 vFirst = v(xFirst);
    add(vFirst);
    double x = xFirst + 1;
    const qint64 vSecond = v(x);
    add(vSecond);
    // The state is 0 before a rise has been seen, 1 while rising, and 2 after the first fall
    // following a rise. Once it reaches 2, endX and endValue freeze at the first lower value.
    int state = vSecond > vFirst ? 1 : 0;
    qint64 previous = vSecond;
    // Without further points the curve ends at the second one.
    double endX = std::trunc(x);
    qint64 endValue = vSecond;
    // For xMin 20 and xMax 25, the curve is evaluated at 20 through 24, and all five values go
    // into the average. A fall while the state is still 0 does not end the curve.
    while (x + 1 < xMax) {
        x += 1;
        const qint64 value = v(x);
        add(value);
        if (state < 2) {
            endX = std::trunc(x);
            endValue = value;
        }
        if (state == 0 && endValue > previous) state = 1;
        if (state == 1 && endValue < previous) state = 2;
        previous = endValue;
    }
    CurveFigures f;
    f.averageWage = static_cast<qint64>(RoundHalfUp(1, double(sum) / double(count)));
    // When endX equals xFirst, the pitch stays 0 instead of dividing by zero.
    if (endX != xFirst)
        f.pitch = static_cast<qint64>(RoundHalfUp(1, double(endValue - vFirst) / (endX - xFirst)));
    return f;
}

std::array<CurveFigures, 7> RaiseCurveFigures(int chart, const std::vector<PlotPoint> &points,
                                              const TChartRows &rows) {
    std::array<CurveFigures, 7> figures{};
    for (int k = 1; k <= 6; ++k) {
        if (rows[k].Cgraph != 1 || rows[k].Fchk != 1) continue;
        // Chart 1050 fits every row on all points, so rows that share a degree get the same
        // figures.
        const std::vector<QPointF> set = pointsOfGroup(points, chart == kChartDesign ? 0 : k, 1.0);
        if (set.empty()) continue;
        const auto [xMin, xMax] = xExtent(set);
        figures[k] = CurveFiguresOf(FitCurve(set, rows[k].Fkinji), xMin, xMax);
    }
    return figures;
}

ResultTexts AnalysisResultTexts(const PlotChart &chart) {
    ResultTexts t;
    const GroupSums sums = GroupSumsOf(chart.points);
    const int groups = sums.groupsWithPoints();
    // The sum is divided back out of ten-thousandths. The count is known to be non-zero: groups
    // without points are skipped, and the total is used only when two or more groups have points.
    const auto xAverage = [&](int g) {
        return FormatAmount(static_cast<qint64>(
            RoundHalfUp(1, double(sums.sumX[g]) / sums.count[g] / 10000)));
    };
    // The Y sums are in yen already; the average is shown to tens of yen.
    const auto yAverage = [&](int g) {
        return FormatAmount(RoundToUnit(0, double(sums.sumY[g]) / sums.count[g]));
    };
    const QString gap = QStringLiteral("  ");
    const QString yen = QStringLiteral("円  ");
    auto mark = [&](int k) { return chart.groups[k].mark + QStringLiteral(":"); };

    if (chart.chart == kChartWagePlot) {
        t.titles[1] = QStringLiteral("プロット数 :");
        t.titles[3] = QStringLiteral("Ｘ軸平均　 :");
        t.titles[6] = QStringLiteral("Ｙ軸平均　 :");
        int j = 0;
        for (int k = 1; k <= 6; ++k) {
            if (sums.count[k] == 0) continue;
            t.captions[1] += mark(k) + QString::number(sums.count[k]) + gap;
            t.captions[3] += mark(k) + xAverage(k) + gap;
            // The first three groups that have points fill field 6, and any later ones fill field
            // 7.
            t.captions[j < 3 ? 6 : 7] += mark(k) + yAverage(k) + yen;
            ++j;
        }
        if (groups >= 2) {
            const QString all = QStringLiteral("全体:");
            // The totals follow the group texts. With six groups, each total moves to the next
            // field. For example, with four groups the total count goes to field 1, the X total to
            // field 3 and the Y total to field 7.
            t.captions[groups == 6 ? 2 : 1] += all + QString::number(sums.count[0]);
            t.captions[groups == 6 ? 4 : 3] += all + xAverage(0);
            t.captions[groups <= 2 ? 6 : groups <= 5 ? 7 : 8] += all + yAverage(0) + yen;
        }
    } else if ((chart.chart == kChartRaiseCurve || chart.chart == kChartDesign) && groups > 0) {
        for (int k = 1; k <= 6; ++k)
            if (sums.count[k] > 0) t.captions[1] += mark(k) + QString::number(sums.count[k]) + gap;
        const std::array<CurveFigures, 7> figures =
            RaiseCurveFigures(chart.chart, chart.points, chart.rows);
        t.titles[3] = QStringLiteral("平均昇給　 :");
        t.titles[4] = QStringLiteral("ピッチ");
        t.titles[6] = QStringLiteral("昇給カーブ :");
        t.titles[7] = QStringLiteral("平均");
        for (int k = 1; k <= 6; ++k) {
            if (sums.count[k] == 0) continue;
            // Here the field is chosen by group number, not by order among groups with points:
            // groups 1..3 use fields 3 and 6, and groups 4..6 use fields 4 and 7.
            t.captions[k <= 3 ? 3 : 4] += mark(k) + FormatAmount(figures[k].pitch) + yen;
            t.captions[k <= 3 ? 6 : 7] += mark(k) + FormatAmount(figures[k].averageWage) + yen;
        }
    }
    return t;
}
