/*
 * Produces the design wage table as a printed report, a CSV file and a workbook. Each command
 * first calls RunDesignWageTable, which computes the rows, writes them to the project and sets the
 * chart title; the rows are then grouped into lines by DesignWageLines for the chosen output.
 * Printing goes through LayOutForPreview, which calls LayOutDesignReport: that starts the engine
 * on the template and work file, and DesignReportLayout draws every line relative to the
 * template's field rectangles. The layout pages by itself and ends with an average line.
 */
#include "design_report.h"

#include "csv_file.h"
#include "design_store.h"
#include "report_engine.h"
#include "state.h"
#include "utilities.h"
#include "xlsx_file.h"

#include <QDir>

namespace {

// One name gives both the template (".jfm") and the work file ("wk" prefix, ".rdf") in the report
// folder.
const QString kTemplateName = QStringLiteral("PrintSekkeiList");

// Line n of a page lies n x 508 + 200 below the field rectangles; the column captions 308
// above them. Lines 0..31; the average line is always line 31.
constexpr int kRowHeight = 508;
constexpr int kFirstLineOffset = 200;
constexpr int kCaptionOffset = -308;
constexpr int kLastLine = 31;
// Any value above kLastLine works here: the first row drawn then sees a full page and opens page
// 1.
constexpr int kNoPage = 100;

// Zero-pads to two digits, e.g. 7 gives "07", for the month and day of the heading.
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The page layout of the report on the engine.
class DesignReportLayout {
public:
    // The rectangles are read once from the template; index 0 of each array stays unused so that d
    // runs 1..5 like the rows of a line.
    DesignReportLayout(TReportEngine &engine, const TDesignReportHeading &heading)
        : m_engine(engine), m_heading(heading) {
        for (int d = 1; d <= 5; ++d) {
            m_age[d] = engine.fieldRect(QStringLiteral("NENREI%1").arg(d));
            m_amount[d] = engine.fieldRect(QStringLiteral("KIN%1").arg(d));
            m_index[d] = engine.fieldRect(QStringLiteral("KAKU%1").arg(d));
        }
    }

    // Each line takes one row of the page across all five designs. A design without a row at that
    // position leaves its three fields blank.
    void run(const std::vector<TDesignWageLine> &lines) {
        m_line = kNoPage;
        for (const TDesignWageLine &line : lines) {
            for (int d = 1; d <= 5; ++d) {
                const TDesignWageRow *r = line.rows[d];
                if (!r) continue;
                // The page check runs only before a row is drawn, so the first page opens with the
                // first drawn row.
                if (m_line > kLastLine) startPage();
                const int offset = lineOffset(m_line);
                draw(m_age[d], offset, 1, QString::number(r->age));
                draw(m_amount[d], offset, 1, FormatAmount(r->amount));
                draw(m_index[d], offset, 1, QString::number(r->index));
            }
            ++m_line;
        }
        if (m_line > kLastLine) startPage();
        const TDesignWageSummaries s = SummariseDesignWageLines(lines);
        const int offset = lineOffset(kLastLine);
        for (int d = 1; d <= 5; ++d) {
            // A design without rows gets no average. The yearly increase needs at least two rows,
            // so a single row shows only its average amount.
            if (s[d].count == 0) continue;
            draw(m_age[d], offset, 1, QStringLiteral("平均"));
            draw(m_amount[d], offset, 1, FormatGrouped(s[d].average(), 0));
            if (s[d].count > 1)
                draw(m_index[d], offset, 1, FormatGrouped(s[d].yearlyIncrease(), 0));
        }
        // startPage closes a page only when it opens the next, so the last page is finished here
        // before the document ends.
        m_engine.finishPage();
        m_engine.endDoc();
    }

private:
    static int lineOffset(int line) { return line * kRowHeight + kFirstLineOffset; }

    void draw(const QRect &r, int offset, int align, const QString &text) {
        m_engine.drawText(r.left(), r.top() + offset, r.right(), r.bottom() + offset, align, text);
    }

    // The heading fields are set again on every page. The date shows a four-digit year and a
    // two-digit month and day, followed by the page number.
    void startPage() {
        if (m_page > 0) m_engine.finishPage();
        ++m_page;
        m_line = 0;
        const QDate &today = m_heading.today;
        m_engine.setFieldText(QStringLiteral("NENDO"),
                              m_heading.yearText + QStringLiteral(" 年度"));
        m_engine.setFieldText(QStringLiteral("CORPNAME"), m_heading.company);
        m_engine.setFieldText(QStringLiteral("TITLE"), m_heading.title);
        m_engine.setFieldText(QStringLiteral("YMD"),
                              QStringLiteral("%1年%2月%3日")
                                      .arg(today.year(), 4, 10, QLatin1Char('0'))
                                      .arg(twoDigits(today.month()), twoDigits(today.day())) +
                                  QStringLiteral("　　P. ") + QString::number(m_page));
        for (int d = 1; d <= 5; ++d) {
            draw(m_age[d], kCaptionOffset, 2, m_heading.xCaption);
            draw(m_amount[d], kCaptionOffset, 1, m_heading.yCaption);
            draw(m_index[d], kCaptionOffset, 1, QStringLiteral("格差"));
        }
    }

    TReportEngine &m_engine;
    const TDesignReportHeading &m_heading;
    std::array<QRect, 6> m_age{}, m_amount{}, m_index{};
    int m_line = kNoPage;
    int m_page = 0;
};

} // namespace

// Every output command calls this first, so the stored table and the chart title always match the
// output just made.
std::vector<TDesignWageRow> RunDesignWageTable(const TDesignReportInput &input) {
    const std::vector<TDesignWageRow> rows = ComputeDesignWageTable(input.designs);
    // A failed write has shown its message; the report still shows the table just computed.
    WriteDesignWageTable(input.fx, input.fy, rows);
    G().gChartTitle = input.title;
    return rows;
}

// Both paths are joined to reportDir with QDir, e.g. "PrintSekkeiList.jfm" and
// "wkPrintSekkeiList.rdf".
QString DesignReportTemplatePath(const QString &reportDir) {
    return QDir(reportDir).filePath(kTemplateName + QStringLiteral(".jfm"));
}

QString DesignReportWorkFilePath(const QString &reportDir) {
    return QDir(reportDir).filePath(QStringLiteral("wk") + kTemplateName + QStringLiteral(".rdf"));
}

QString LayOutDesignReport(TReportEngine &engine, const QString &reportDir,
                           const std::vector<TDesignWageLine> &lines,
                           const TDesignReportHeading &heading) {
    engine.startReport(DesignReportTemplatePath(reportDir), DesignReportWorkFilePath(reportDir),
                       kDesignReportTitle, 90);
    // The work file name comes from the engine after startReport. It is returned only if the
    // layout does not throw; a TReportError leaves this function before the return.
    const QString workFile = engine.imageFileName();
    DesignReportLayout layout(engine, heading);
    layout.run(lines);
    return workFile;
}

// The table is computed and stored before LayOutForPreview runs, so it is stored even when there
// is nothing to print. The lambda captures heading by reference; LayOutForPreview calls it before
// it returns, while heading is still alive.
TReportNotice PrintDesignWageTable(const TDesignReportInput &input, const QDate &today) {
    const ProjectState &g = G();
    const std::vector<TDesignWageRow> rows = RunDesignWageTable(input);
    TDesignReportHeading heading;
    heading.title = input.title;
    heading.xCaption = input.xCaption;
    heading.yCaption = input.yCaption;
    heading.yearText = NendoText(g.gReki, g.gNendo);
    heading.company = g.gKna;
    heading.today = today;
    return LayOutForPreview(rows.empty(), [&](TReportEngine &engine, const QString &reportDir) {
        return LayOutDesignReport(engine, reportDir, DesignWageLines(rows), heading);
    });
}

// gAppPath is joined with no separator added, as for the report folder in LayOutForPreview.
QString DesignCsvPath() {
    return G().gAppPath + QStringLiteral("CSV/昇給カーブの設計.CSV");
}

bool AskDesignWageCsv() {
    return AskCsvFolderOutput(QStringLiteral("賃金表"));
}

TReportNotice WriteDesignWageCsv(const TDesignReportInput &input) {
    const std::vector<TDesignWageRow> rows = RunDesignWageTable(input);
    // RunDesignWageTable has already rewritten DCHINGIN by this point, so an empty result still
    // replaces the stored table before the message is returned.
    if (rows.empty()) return {kMsgNoDesignTable};
    const CsvNotice notice = WriteCsvFile(
        DesignCsvPath(), DesignWageCsvText(input.title, DesignWageLines(rows)), kMsgDesignCsvDone);
    return {notice.text, notice.icon};
}

QString DesignXlsxPath() {
    // XlsxPathOf derives the path from the CSV path, so the two files always lie side by side.
    return XlsxPathOf(DesignCsvPath());
}

// The sheet's captions add the year text and company name under the title. The notice reuses the
// CSV file's completion message.
TReportNotice WriteDesignWageXlsx(const TDesignReportInput &input) {
    const std::vector<TDesignWageRow> rows = RunDesignWageTable(input);
    if (rows.empty()) return {kMsgNoDesignTable};
    const ProjectState &g = G();
    const XlsxNotice notice = WriteXlsxFile(
        DesignXlsxPath(),
        {DesignWageSheet(input.title,
                         {NendoText(g.gReki, g.gNendo) + QStringLiteral(" 年度"), g.gKna},
                         DesignWageLines(rows))},
        kMsgDesignCsvDone);
    return {notice.text, notice.icon};
}
