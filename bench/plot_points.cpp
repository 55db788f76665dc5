/*
 * Builds the benchmark's plot data from the open project. Each employee row from VSYAIN becomes
 * one point: age on X, and on Y the sum of three wage columns divided by 10,000. SetAxesAround
 * then stores axis bounds and averages for those points in the shared state.
 */
#include "plot_points.h"

#include "project_query.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"

#include <algorithm>
#include <cmath>

std::vector<TDCHART> AgeAndBasicWagePoints() {
    std::vector<TDCHART> points;
    TQuery q(DM().ACN2);
    SelectOfProject(q, QStringLiteral("SCO, SNA, NENREI, KKYU1, KKYU2, KKYU3, MCO"),
                    QStringLiteral("VSYAIN"), QStringLiteral(" ORDER BY KCO, NEWDAY1"));
    for (; !q.Eof(); q.Next()) {
        TDCHART p;
        p.Sco = q.Value(QStringLiteral("SCO")).toLongLong();
        p.Sna = q.AsString(QStringLiteral("SNA"));
        p.Markl = QString::number(p.Sco);
        p.X = q.AsInteger(QStringLiteral("NENREI"));
        const double yen = q.AsFloat(QStringLiteral("KKYU1")) + q.AsFloat(QStringLiteral("KKYU2")) +
                           q.AsFloat(QStringLiteral("KKYU3"));
        // Example: 235,000 + 12,000 + 3,000 yen gives 250,000 / 10,000 = 25 on the Y axis.
        p.Y = RoundHalfUp(3, yen / 10000);
        p.Mkco = q.AsInteger(QStringLiteral("MCO"));
        points.push_back(std::move(p));
    }
    return points;
}

void SetAxesAround(const std::vector<TDCHART> &points) {
    ProjectState &g = G();
    // An empty set leaves the axes and averages untouched, so the averages never divide by zero.
    if (points.empty()) return;
    double xLow = points[0].X, xHigh = xLow, yLow = points[0].Y, yHigh = yLow, xSum = 0, ySum = 0;
    for (const TDCHART &p : points) {
        xLow = std::min(xLow, p.X);
        xHigh = std::max(xHigh, p.X);
        yLow = std::min(yLow, p.Y);
        yHigh = std::max(yHigh, p.Y);
        xSum += p.X;
        ySum += p.Y;
    }
    // Bounds widen outward to multiples of 10. Ages 18 to 65 give an axis from 10 to 70, while 60
    // stays 60.
    g.gAxisXMin = int(std::floor(xLow / 10)) * 10;
    g.gAxisXMax = int(std::ceil(xHigh / 10)) * 10;
    g.gAxisYMin = int(std::floor(yLow / 10)) * 10;
    g.gAxisYMax = int(std::ceil(yHigh / 10)) * 10;
    g.gXAverage = int(RoundHalfUp(1, xSum / points.size()));
    g.gYAverage = RoundHalfUp(2, ySum / points.size());
}
