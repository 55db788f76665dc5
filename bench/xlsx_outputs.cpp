// A developer command for scripts/check_xlsx_calc.sh: writes every CSV file that has an Excel
// workbook beside it (the three group reports, the employee export, the design wage table, the
// raise budget and the gender pay gap) together with its workbook, for a generated company,
// and copies them into a folder.
//
// Usage: xlsx_outputs OUT_DIR [employees]   (default 300 employees)

#include "band_loaders.h"
#include "bench_company.h"
#include "design_report.h"
#include "employee_csv.h"
#include "group_report.h"
#include "message_recorder.h"
#include "pay_gap_screen.h"
#include "raise_budget_screen.h"
#include "state.h"
#include "tdm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: xlsx_outputs OUT_DIR [employees]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int employees = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
    QTemporaryDir dir;
    TDM dm;
    MessageRecorder messages;
    if (!OpenBenchCompany(dir.path(), employees)) return 1;
    LoadBandTbl();
    LoadMatTbl();
    LoadYHyoukaTbl();

    const QDate today(2018, 4, 1);
    for (int kind : {kWageReport, kRaiseReport, kMatrixReport}) {
        WriteGroupReportCsv(kind, TReportSelection{});
        WriteGroupReportXlsx(kind, TReportSelection{}, today);
    }
    WriteEmployeeCsv();
    WriteEmployeeXlsx();

    TDesignReportInput design;
    design.title = QStringLiteral("昇給カーブ試案");
    design.fx = 1;
    design.fy = 2;
    design.designs[1].age = {0, 22, 30, 40, 0, 0, 0};
    design.designs[1].amount = {0, 180000, 250000, 330000, 0, 0, 0};
    design.designs[2].age = {0, 30, 60, 0, 0, 0, 0};
    design.designs[2].amount = {0, 250000, 400000, 0, 0, 0, 0};
    WriteDesignWageCsv(design);
    WriteDesignWageXlsx(design);

    // The screens ask before they write; every question is answered Yes.
    for (int i = 0; i < 4; ++i)
        messages.answer(true);
    {
        TfrmRaiseBudget budget;
        budget.prepare();
        budget.cdCsvClick();
        budget.cdExcelClick();
    }
    {
        TfrmPayGap payGap;
        payGap.prepare();
        payGap.cdCsvClick();
        payGap.cdExcelClick();
    }

    QDir().mkpath(out);
    const QDir csv(G().gAppPath + QStringLiteral("CSV"));
    int copied = 0;
    for (const QString &name : csv.entryList(QDir::Files)) {
        QFile::remove(QDir(out).filePath(name));
        if (QFile::copy(csv.filePath(name), QDir(out).filePath(name))) ++copied;
    }
    for (const QString &text : messages.texts())
        std::printf("%s\n", qPrintable(text.section(QStringLiteral("\r\n"), 0, 0)));
    std::printf("%d files in %s\n", copied, qPrintable(out));
    return 0;
}
