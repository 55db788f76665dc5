// "分　析" of the raise-curve analysis on a generated company of 10,000 employees (offscreen):
// every mark group and grade, basic wage against age, regression curves shown. Prints the time
// from the click until the plot window has drawn the chart with its curves, the parts of it
// (reading the employees, building the point set, the plot window's fitting and painting), and
// the point set with the marks' positions that the window writes once the chart is shown.
// Median of several rounds.
//
// Usage: bench_analysis [employees] [rounds]   (defaults 10000 and 5)

#include "analysis_dialog.h"
#include "analysis_store.h"
#include "bench_company.h"
#include "plot_window.h"
#include "point_set.h"
#include "state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void press(QWidget &dialog, const char *name) {
    dialog.findChild<QAbstractButton *>(QLatin1String(name))->click();
}

} // namespace

int main(int argc, char **argv) {
    TBenchRun<QApplication> run(argc, argv);
    const int employees = run.employees, rounds = run.rounds;
    if (!run.open()) return 1;

    TNX1100 plot;
    plot.resize(1260, 700);
    TNX1020 dialog;
    std::vector<double> total, written, read, build, draw, record;
    size_t points = 0, curves = 0;
    for (int r = 0; r < rounds; ++r) {
        dialog.prepare();
        dialog.show();
        press(dialog, "btnPlotAll");
        press(dialog, "btnTokyuAll");
        press(dialog, "optYKihon");
        if (!dialog.findChild<QAbstractButton *>(QStringLiteral("optGraph"))->isChecked())
            press(dialog, "optGraph");
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        press(dialog, "btnAnalize");
        plot.repaint(); // the chart drawn on the window
        total.push_back(MsSince(timer));
        timer.restart();
        plot.recordMarks(); // as the window does just after the paint
        written.push_back(MsSince(timer));
        points = plot.chart().points.size();
        curves = plot.chart().curves.size();

        // The same steps one by one.
        timer.restart();
        const std::vector<TAnalysisEmployee> rows = ReadAnalysisEmployees(0);
        read.push_back(MsSince(timer));
        PointSetChoices choices;
        choices.chart = kChartRaiseCurve;
        choices.fy = 2;
        choices.plot.fill(1);
        choices.grade.fill(1);
        timer.restart();
        const PointSet set = BuildPointSet(rows, choices);
        build.push_back(MsSince(timer));
        timer.restart();
        plot.handOver(nullptr, QString(), set.points);
        plot.repaint();
        draw.push_back(MsSince(timer));
        timer.restart();
        plot.recordMarks();
        record.push_back(MsSince(timer));
        plot.close();
    }
    std::printf("analysis of %d employees (%zu points, %zu regression curves), median of %d:\n",
                employees, points, curves, rounds);
    std::printf("  分　析 until the chart is drawn : %8.1f ms\n", Median(total));
    std::printf("  then the point set written    : %8.1f ms\n", Median(written));
    std::printf("    read the employees          : %8.1f ms\n", Median(read));
    std::printf("    build the point set         : %8.1f ms\n", Median(build));
    std::printf("    plot window fit, paint      : %8.1f ms\n", Median(draw));
    std::printf("    point set + marks written   : %8.1f ms\n", Median(record));
    const bool quiet = run.messages().entries.isEmpty();
    run.finish();
    return quiet ? 0 : 1;
}
