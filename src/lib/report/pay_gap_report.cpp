/*
 * Builds the pay gap disclosure in three forms from one TPayGapResult: printed pages laid out by
 * TLinePages on the report engine, CSV text, and a sheet for a workbook. All three take each table
 * row's texts from PayGapRowTexts, so headcounts, averages and ratios read alike everywhere; the
 * CSV removes the commas from the two averages, and the sheet turns the shown texts into cells.
 * Each form keeps the same order: the three groups under their heading with the note, the
 * explanation, then the grade breakdown and the age breakdown. The layout starts the engine's
 * report before TLinePages is built and ends the document through finish().
 */
#include "pay_gap_report.h"

#include "csv_text.h"
#include "line_pages.h"
#include "report_engine.h"
#include "state.h"
#include "utilities.h"

#include <QDir>

namespace {

// Lines on a page: 0 .. kLastLine below the first line's rectangles.
constexpr int kLastLine = 43;
// Characters of the explanation on one printed line.
constexpr int kExplanationWidth = 46;

// The fields of the single column set; a line's texts go to them by position, so their order must
// match PayGapHeadings and PayGapRowTexts.
const QStringList kFields = {"KUBUN", "DANSEI", "JOSEI", "DHEIKIN", "JHEIKIN", "SAI"};

// A side with nobody in it prints "-" instead of an average; otherwise FormatGrouped formats the
// average, and the CSV writer later strips its commas.
QString averageText(const TPayGapSide &side) {
    return side.empty() ? QStringLiteral("-") : FormatGrouped(double(side.average()), 0);
}

// The explanation cut into printed lines: its own line breaks, and long lines wrapped.
QStringList explanationLines(const QString &explanation) {
    // Each paragraph is cut into chunks of kExplanationWidth characters; a 100-character paragraph
    // gives lines of 46, 46 and 8.
    QStringList out;
    for (const QString &paragraph : explanation.split(QLatin1Char('\n'))) {
        QString rest = paragraph;
        // Drops the CR of CR LF breaks so it is not printed or counted in the width.
        rest.remove(QLatin1Char('\r'));
        // A do-while, so an empty paragraph still yields one empty line and blank lines between
        // paragraphs survive.
        do {
            out << rest.left(kExplanationWidth);
            rest = rest.mid(kExplanationWidth);
        } while (!rest.isEmpty());
    }
    // Trailing lines that are empty or only spaces are dropped; an all-blank explanation gives an
    // empty list, which makes the caller leave out the whole section.
    while (!out.isEmpty() && out.back().trimmed().isEmpty())
        out.removeLast();
    return out;
}

// A blank Title line, the title, the heading and the rows; TLinePages keeps a title with its
// heading and first row, so a breakdown never begins at the foot of a page.
void addTable(std::vector<ReportLine> &lines, const QString &title,
              const std::vector<TPayGapRow> &rows, bool converted) {
    lines.push_back({ReportLine::Title, 0, {}});
    lines.push_back({ReportLine::Title, 0, {title}});
    lines.push_back({ReportLine::Heading, 0, PayGapHeadings()});
    for (const TPayGapRow &row : rows)
        lines.push_back({ReportLine::Row, 0, PayGapRowTexts(row, converted)});
}

} // namespace

// Six headings in the order of PayGapRowTexts; the breakdowns replace the first one with their own
// name through mid(1).
QStringList PayGapHeadings() {
    return {QStringLiteral("区分"),         QStringLiteral("男性人数"),
            QStringLiteral("女性人数"),     QStringLiteral("男性平均年収"),
            QStringLiteral("女性平均年収"), QStringLiteral("男女の賃金の差異(%)")};
}

// Index 3 and 4 are the averages, which the CSV writer relies on when it strips their commas.
QStringList PayGapRowTexts(const TPayGapRow &row, bool converted) {
    return {row.label,
            HeadcountText(row.men, converted),
            HeadcountText(row.women, converted),
            averageText(row.men),
            averageText(row.women),
            RatioText(row.ratioTenths())};
}

QString PayGapTemplatePath(const QString &reportDir) {
    return QDir(reportDir).filePath(QStringLiteral("PrintPayGap.jfm"));
}

QString PayGapWorkFilePath(const QString &reportDir) {
    return QDir(reportDir).filePath(QStringLiteral("wkPrintPayGap.rdf"));
}

QString LayOutPayGapReport(TReportEngine &engine, const QString &reportDir,
                           const TPayGapResult &result, const QString &explanation,
                           const QString &yearText, const QString &company, const QDate &today) {
    // The report must be started before anything is drawn; the work file name is read back from
    // the engine afterwards and returned.
    engine.startReport(PayGapTemplatePath(reportDir), PayGapWorkFilePath(reportDir), kPayGapTitle,
                       100);
    const QString workFile = engine.imageFileName();
    std::vector<ReportLine> lines;
    // The main table has no Title line, so it starts right below whatever startPage leaves.
    lines.push_back({ReportLine::Heading, 0, PayGapHeadings()});
    for (const TPayGapRow &row : result.groups)
        lines.push_back({ReportLine::Row, 0, PayGapRowTexts(row, result.converted)});
    lines.push_back({ReportLine::Text, 0, {PayGapNote(result.converted)}});
    const QStringList text = explanationLines(explanation);
    // The explanation section appears only when explanationLines left at least one line.
    if (!text.isEmpty()) {
        lines.push_back({ReportLine::Title, 0, {}});
        lines.push_back({ReportLine::Title, 0, {QStringLiteral("■ 説明欄")}});
        for (const QString &t : text)
            lines.push_back({ReportLine::Text, 0, {t}});
    }
    addTable(lines, QStringLiteral("■ 資格等級別"), result.byGrade, result.converted);
    // The age rows are copied into a vector, the type addTable takes.
    addTable(lines, QStringLiteral("■ 年齢階層別"), {result.byAge.begin(), result.byAge.end()},
             result.converted);
    // One column set, so every line uses set 0; no extra heading fields, and a rule below every
    // row.
    TLinePages pages(engine, {kFields}, {kPayGapTitle, yearText, company, today, {}, {}}, kLastLine,
                     true);
    pages.startPage();
    pages.add(lines);
    pages.finish();
    return workFile;
}

// gAppPath is joined without a separator, so it has to end with one.
QString PayGapCsvPath() {
    return G().gAppPath + QStringLiteral("CSV/") + kPayGapTitle + QStringLiteral(".CSV");
}

QString PayGapCsvText(const TPayGapResult &result, const QString &explanation,
                      const QString &yearText, const QString &company) {
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    // Every value goes through CsvField, joined by commas, and the line ends with CR LF.
    const auto line = [&](const QStringList &values) {
        for (qsizetype c = 0; c < values.size(); ++c) {
            if (c > 0) text += QLatin1Char(',');
            text += CsvField(values[c]);
        }
        text += crlf;
    };
    // Amounts as plain integers, as the other CSV files write them.
    const auto plain = [&](const TPayGapRow &row) {
        QStringList values = PayGapRowTexts(row, result.converted);
        values[3].remove(QLatin1Char(','));
        values[4].remove(QLatin1Char(','));
        return values;
    };
    line({kPayGapTitle, yearText + QStringLiteral(" 年度"), company});
    line(PayGapHeadings());
    for (const TPayGapRow &row : result.groups)
        line(plain(row));
    line({PayGapNote(result.converted)});
    line({QStringLiteral("説明欄"), QString(explanation).remove(QLatin1Char('\r'))});
    // Grade first, then age; each breakdown follows an empty line and a heading line whose first
    // cell names it.
    for (const bool byGrade : {true, false}) {
        text += crlf;
        line(QStringList{byGrade ? QStringLiteral("資格等級別") : QStringLiteral("年齢階層別")} +
             PayGapHeadings().mid(1));
        const std::vector<TPayGapRow> rows =
            byGrade ? result.byGrade
                    : std::vector<TPayGapRow>(result.byAge.begin(), result.byAge.end());
        for (const TPayGapRow &row : rows)
            line(plain(row));
    }
    return text;
}

QString PayGapXlsxPath() {
    return XlsxPathOf(PayGapCsvPath());
}

XlsxSheet PayGapSheet(const TPayGapResult &result, const QString &explanation,
                      const QString &yearText, const QString &company) {
    XlsxSheet sheet;
    sheet.name = kPayGapTitle;
    sheet.captions = {kPayGapTitle, yearText + QStringLiteral(" 年度"), company};
    sheet.heading = PayGapHeadings();
    // The first column holds the labels; the rest are the numbers shown ("-" stays a text).
    const auto add = [&sheet](const QStringList &values) {
        XlsxRow row;
        for (qsizetype c = 0; c < values.size(); ++c)
            row.push_back(c == 0 ? XlsxCell::textCell(values[c]) : XlsxCellFromShown(values[c]));
        sheet.rows.push_back(std::move(row));
    };
    for (const TPayGapRow &row : result.groups)
        add(PayGapRowTexts(row, result.converted));
    sheet.rows.push_back({XlsxCell::textCell(PayGapNote(result.converted))});
    sheet.rows.push_back({XlsxCell::textCell(QStringLiteral("説明欄")),
                          XlsxCell::textCell(QString(explanation).remove(QLatin1Char('\r')))});
    for (const bool byGrade : {true, false}) {
        sheet.rows.emplace_back();
        // Recorded before the heading is pushed, so rows.size() equals the index the heading row
        // is about to take.
        sheet.boldRows.push_back(int(sheet.rows.size()));
        XlsxRow heading{XlsxCell::textCell(byGrade ? QStringLiteral("資格等級別")
                                                   : QStringLiteral("年齢階層別"))};
        for (const QString &h : PayGapHeadings().mid(1))
            heading.push_back(XlsxCell::textCell(h));
        sheet.rows.push_back(std::move(heading));
        const std::vector<TPayGapRow> rows =
            byGrade ? result.byGrade
                    : std::vector<TPayGapRow>(result.byAge.begin(), result.byAge.end());
        for (const TPayGapRow &row : rows)
            add(PayGapRowTexts(row, result.converted));
    }
    return sheet;
}
