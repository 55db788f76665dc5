// The gender pay gap screen on a generated company of 10,000 employees (offscreen): the time to
// construct and prepare it (employees, work types, settings, every figure), until it is shown
// and painted, the recomputation when the headcount option is switched, and the printed page
// laid out for the preview. Median of several rounds; the three ratios are printed.
//
// Usage: bench_pay_gap [employees] [rounds]   (defaults 10000 and 5)

#include "bench_company.h"
#include "pay_gap_screen.h"
#include "records.h"
#include "state.h"
#include "work_type_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The screen without its preview: printing stops once the work file is written.
class BenchPayGap : public TfrmPayGap {
protected:
    void showPreview() override {}
};

} // namespace

int main(int argc, char **argv) {
    TBenchRun<QApplication> run(argc, argv);
    const int employees = run.employees, rounds = run.rounds;
    if (!run.open()) return 1;
    // Work types 3 and 4 part-time, 3 counted as half a person.
    for (const int id : {3, 4}) {
        TSALARYTBL w;
        ReadWorkType(id, w);
        if (w.SalaryName.isEmpty()) w.SalaryName = QStringLiteral("パート");
        w.Koyou = kPartTimeCategory;
        w.Kansan = id == 3 ? 50 : 100;
        if (!SaveWorkType(id, w)) return 1;
    }

    std::vector<double> open, shown, toggle, print;
    TPayGapResult result;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        BenchPayGap dlg;
        dlg.prepare();
        open.push_back(timer.nsecsElapsed() / 1e6);
        dlg.show();
        dlg.repaint();
        QCoreApplication::processEvents();
        shown.push_back(timer.nsecsElapsed() / 1e6);
        result = dlg.result();

        timer.restart();
        dlg.findChild<QCheckBox *>(QStringLiteral("chkKansan"))->click();
        QCoreApplication::processEvents();
        toggle.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        dlg.btnPrintClick();
        print.push_back(timer.nsecsElapsed() / 1e6);
    }
    const auto side = [](const TPayGapRow &row) {
        return QStringLiteral("%1 men, %2 women, %3%")
            .arg(row.men.persons)
            .arg(row.women.persons)
            .arg(RatioText(row.ratioTenths()));
    };
    std::printf("gender pay gap, %d employees (median of %d rounds)\n", employees, rounds);
    std::printf("  construct + prepare          : %8.1f ms\n", Median(open));
    std::printf("  ... until shown and painted  : %8.1f ms\n", Median(shown));
    std::printf("  headcount option switched    : %8.1f ms\n", Median(toggle));
    std::printf("  printed page laid out        : %8.1f ms\n", Median(print));
    for (const TPayGapRow &row : result.groups)
        std::printf("  %s: %s\n", qPrintable(row.label), qPrintable(side(row)));
    return run.finish();
}
