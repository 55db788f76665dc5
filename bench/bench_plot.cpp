// The plot window on a chart of 10,000 points (a generated company, every employee by age and
// basic wage): writing the point set and the marks' positions, executing the chart handed over
// (computing, placing the marks, first paint), a repaint, the marks' positions written after
// the paint, and an execution that reads the point set back from the database. Median of
// several rounds. Goals: writing under 0.5 s, executing under 0.5 s, a repaint under 50 ms.
//
// Usage: bench_plot [employees] [rounds]   (defaults 10000 and 5)

#include "bench_company.h"
#include "chart_store.h"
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
    std::vector<double> write, marks, execute, repaint, record, executeRead;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        WriteChartPoints(points);
        write.push_back(MsSince(t));
        // The marks' positions as the window records them.
        std::vector<TDCHART> placed = points;
        for (size_t i = 0; i < placed.size(); ++i) {
            placed[i].Labeln = QStringLiteral("Label%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            placed[i].Gtop = int(i % 600);
            placed[i].Gleft = int(i % 1000);
        }
        t.restart();
        WriteMarkPositions(placed);
        marks.push_back(MsSince(t));

        // As a preparing screen hands the point set over after writing it.
        t.restart();
        plot.handOver(nullptr, QStringLiteral("ベンチマーク"), points);
        plot.grab();
        execute.push_back(MsSince(t));
        t.restart();
        plot.grab();
        repaint.push_back(MsSince(t));
        // Once the picture is shown, the marks' positions are written.
        t.restart();
        plot.recordMarks();
        record.push_back(MsSince(t));
        // Drawn from the point set read back from the database.
        t.restart();
        plot.handOver(nullptr, QStringLiteral("ベンチマーク"));
        plot.grab();
        executeRead.push_back(MsSince(t));
        plot.recordMarks();
    }
    std::printf("plot window, %zu points (median of %d rounds)\n", points.size(), rounds);
    std::printf("  write the point set          : %8.1f ms\n", Median(write));
    std::printf("  write the marks' positions   : %8.1f ms\n", Median(marks));
    std::printf("  both (goal under 500 ms)     : %8.1f ms\n", Median(write) + Median(marks));
    std::printf("  execute + first paint (< 500): %8.1f ms\n", Median(execute));
    std::printf("  repaint (goal under 50 ms)   : %8.1f ms\n", Median(repaint));
    std::printf("  marks recorded after painting: %8.1f ms\n", Median(record));
    std::printf("  execute reading the point set: %8.1f ms\n", Median(executeRead));
    return run.finish();
}
