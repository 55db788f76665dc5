// The Excel workbook of the wage report of a 10,000-employee company: the whole command
// (employees read, values, sheet, workbook written and put in place), next to the CSV file
// of the same report. Prints median times, the workbook's size and the peak resident size.
//
// Usage: bench_xlsx [employees] [rounds]   (defaults 10000 and 3)

#include "band_loaders.h"
#include "bench_company.h"
#include "group_report.h"
#include "state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

int main(int argc, char **argv) {
    TBenchRun<QCoreApplication> run(argc, argv, 3);
    const int employees = run.employees;
    const int rounds = run.rounds;
    if (!run.open(7)) return 1;
    LoadBandTbl();
    LoadMatTbl();
    LoadYHyoukaTbl();
    const TReportSelection all;
    const QDate today(2018, 4, 1);
    const double peakBefore = PeakResidentMiB();

    std::vector<double> xlsxMs, csvMs;
    for (int r = 0; r < rounds; ++r) {
        TReportNotice notice;
        xlsxMs.push_back(TimeMs([&] { notice = WriteGroupReportXlsx(kWageReport, all, today); }));
        if (notice.icon == MsgIcon::Error) {
            std::fprintf(stderr, "workbook failed: %s\n", qPrintable(notice.text));
            return 1;
        }
        csvMs.push_back(TimeMs([&] { notice = WriteGroupReportCsv(kWageReport, all); }));
    }
    std::printf("wage report of %d employees:\n", employees);
    std::printf(
        "  Excel workbook written     %8.0f ms (median of %d)   goal < 2000 ms  (%.1f MB)\n",
        Median(xlsxMs), rounds, QFile(GroupXlsxPath(kWageReport)).size() / 1e6);
    std::printf("  CSV file, for comparison   %8.0f ms\n", Median(csvMs));
    // The peak at the end comes from finish(); this one is the company alone.
    std::printf("  peak resident size with the company open, before the first workbook: "
                "%.0f MiB\n",
                peakBefore);
    return run.finish();
}
