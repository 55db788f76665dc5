// The plot window on a chart of 10,000 points (a generated company, every employee by age and
// basic wage): executing the chart handed over (computing, placing the marks, first paint), a
// repaint, the point set written with the marks' positions once the chart is shown, an
// execution that reads the point set back from the database, and the marks' positions it
// writes again. Median of several rounds. Goals: executing under 0.5 s, a repaint under 50 ms,
// the point set written under 0.5 s.
//
// Usage: bench_plot [employees] [rounds]   (defaults 10000 and 5)

#include "bench_company.h"
#include "database_setup.h"
#include "plot_points.h"
#include "plot_window.h"
#include "program_setup.h"
#include "project.h"
#include "state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv) {
    TBenchRun<QApplication> run(argc, argv);
    const int rounds = run.rounds;
    if (!run.open()) return 1;
    TMCHART defaults;
    defaults.Fy = 2;
    defaults.Fchk = 1;
    PrepareChart(1010, defaults);
    const std::vector<TDCHART> points = AgeAndBasicWagePoints();
    SetAxesAround(points);

    TNX1100 plot;
    plot.resize(1260, 700);
    std::vector<double> execute, repaint, record, executeRead, marksAgain;
    for (int r = 0; r < rounds; ++r) {
        // As a preparing screen hands over the point set it has built.
        QElapsedTimer t;
        t.start();
        plot.handOver(nullptr, QStringLiteral("ベンチマーク"), points);
        plot.grab();
        execute.push_back(MsSince(t));
        t.restart();
        plot.grab();
        repaint.push_back(MsSince(t));
        // Once the picture is shown, the point set is written with the marks' positions.
        t.restart();
        plot.recordMarks();
        record.push_back(MsSince(t));
        // Drawn from the point set read back from the database; its marks written again.
        t.restart();
        plot.handOver(nullptr, QStringLiteral("ベンチマーク"));
        plot.grab();
        executeRead.push_back(MsSince(t));
        t.restart();
        plot.recordMarks();
        marksAgain.push_back(MsSince(t));
    }
    std::printf("plot window, %zu points (median of %d rounds)\n", points.size(), rounds);
    std::printf("  execute + first paint (< 500): %8.1f ms\n", Median(execute));
    std::printf("  repaint (goal under 50 ms)   : %8.1f ms\n", Median(repaint));
    std::printf("  point set + marks written    : %8.1f ms (goal under 500 ms, after the paint)\n",
                Median(record));
    std::printf("  execute reading the point set: %8.1f ms\n", Median(executeRead));
    std::printf("  marks' positions written again: %7.1f ms\n", Median(marksAgain));
    return run.finish();
}
