/*
 * Builds a design chart's data: one chosen point per employee, their averages, and axis ranges
 * that also cover the design points held on screen. It also checks those design points for gaps
 * and falling ages. Designs are indexed 1 to 5, each with points 1 to 6.
 */
#include "design_point_set.h"

#include "point_set.h"
#include "utilities.h"

#include <algorithm>
#include <cmath>

namespace {
// The tens of a value (cut toward zero) and the rest above them.
double tensOf(double v) {
    return std::trunc(v / 10);
}
} // namespace

int AxisLowFor(double minimum) {
    const double t = tensOf(minimum);
    // Rounds down to a multiple of five: 37.2 gives 35, and 32 gives 30.
    return static_cast<int>(10 * t + (minimum - 10 * t >= 5 ? 5 : 0));
}

int AxisHighFor(double maximum) {
    const double t = tensOf(maximum);
    // Always lands above the value, on the next multiple of five: 32 gives 35, 37.2 gives 40, and
    // 40 gives 45.
    return static_cast<int>(10 * t + (maximum - 10 * t >= 5 ? 10 : 5));
}

std::optional<DesignPointSet> BuildDesignPointSet(const std::vector<TAnalysisEmployee> &employees,
                                                  const DesignChartChoice &choice,
                                                  const TDesignSet &designs) {
    DesignPointSet set;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0, xSum = 0, ySum = 0;
    for (const TAnalysisEmployee &e : employees) {
        std::optional<TDCHART> chosen =
            ChosenPoint(e, choice.marks, choice.grades, choice.fx, choice.fy, choice.markr);
        if (!chosen) continue;
        const TDCHART &p = *chosen;
        // The first point seeds the ranges, so they do not start from zero.
        if (set.points.empty()) {
            xMin = xMax = p.X;
            yMin = yMax = p.Y;
        }
        xMin = std::min(xMin, p.X);
        xMax = std::max(xMax, p.X);
        yMin = std::min(yMin, p.Y);
        yMax = std::max(yMax, p.Y);
        xSum += p.X;
        ySum += p.Y;
        set.lastJiseki = e.Jiseki;
        set.points.push_back(std::move(*chosen));
    }
    // Design points alone give no chart.
    if (set.points.empty()) return std::nullopt;
    const double count = static_cast<double>(set.points.size());
    set.xAverage = static_cast<int>(RoundHalfUp(1, xSum / count));
    set.yAverage = RoundHalfUp(1, ySum / count);

    // The design points held by the screen, saved or not, widen the ranges.
    for (int d = 1; d <= 5; ++d)
        for (int n = 1; n <= 6; ++n) {
            const double x = designs[d].age[n];
            const double y = RoundHalfUp(1, double(designs[d].amount[n]) / 10000);
            // A point whose age and rounded amount are both zero is left out.
            if (x == 0 && y == 0) continue;
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
    set.xMin = AxisLowFor(xMin);
    // Ends at the ten above the tens: 63 and 60 both give 70.
    set.xMax = static_cast<int>(10 * tensOf(xMax) + 10);
    set.yMin = AxisLowFor(yMin);
    set.yMax = AxisHighFor(yMax);
    return set;
}

std::optional<DesignPointFault> FindDesignPointFault(const TDesignSet &designs) {
    for (int d = 1; d <= 5; ++d) {
        const TDesignPoints &p = designs[d];
        const auto entered = [&p](int n) { return p.age[n] != 0 || p.amount[n] != 0; };
        int last = 0;
        for (int n = 1; n <= 6; ++n)
            if (entered(n)) last = n;
        // Blanks after the last entered point are allowed; a blank before it is a Gap. Ages must
        // rise strictly, so 20 then 20 faults at the second point.
        for (int n = 1; n <= last; ++n) {
            if (!entered(n)) return DesignPointFault{d, n, DesignPointFault::Gap};
            if (n > 1 && p.age[n] <= p.age[n - 1])
                return DesignPointFault{d, n, DesignPointFault::NotIncreasing};
        }
    }
    return std::nullopt;
}
