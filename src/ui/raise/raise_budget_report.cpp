/*
 * Produces the raise-budget report in three forms from one TBudgetReportData: a printed report
 * through TReportEngine and TLinePages with the chart on its first page, CSV text and an xlsx
 * sheet. All three take their rows from BandTableLines, LimitHeadings and LimitTexts, and their
 * summary from BudgetSummaryText, so the columns and totals agree. Amounts arrive as shown texts;
 * CSV and xlsx turn them back into plain numbers.
 */
#include "raise_budget_report.h"

#include "csv_text.h"
#include "line_pages.h"
#include "raise_budget_chart.h"
#include "report_engine.h"
#include "state.h"
#include "utilities.h"
#include "xlsx_file.h"

#include <QDir>
#include <algorithm>

namespace {

// Lines on a page: 0 .. kLastLine below the first line's rectangles.
constexpr int kLastLine = 31;
// The picture sits this far above the first line's rectangles.
constexpr int kPictureRaise = 300;
// The picture on the first page, in pixels: about 230 x 160 mm on the paper.
constexpr QSize kBudgetPrintPicture(1150, 800);

// Template field names, one per column: the band table's 12 follow BandTableHeadings, the list's 6
// follow LimitHeadings.
const QStringList kBandFields = {"BANDNAME", "NINZU",  "KIJUN", "KAGEN",  "JYOGEN", "HEIKIN",
                                 "COMPA",    "SINTOU", "MIMAN", "CHOUKA", "UPKIN",  "UPRITSU"};
const QStringList kListFields = {"SYAINCD", "SIMEI", "LBAND", "CHINGIN", "GENDO", "SA"};

QString amountText(double amount) {
    return FormatGrouped(amount, 0);
}

} // namespace

// The ratio is rounded with RoundHalfUp, then shown with two decimals.
QString CompaText(double ratio) {
    return QString::number(RoundHalfUp(3, ratio), 'f', 2);
}

// The share is a fraction; it is shown as a whole percent, so 0.456 gives 46%.
QString PenetrationText(double share) {
    return QString::number(RoundHalfUp(1, share * 100.0), 'f', 0) + QLatin1Char('%');
}

QString RatePercentText(double percent) {
    return QString::number(RoundHalfUp(3, percent), 'f', 2) + QLatin1Char('%');
}

QStringList BandTableHeadings() {
    return {
        QStringLiteral("バンド"),       QStringLiteral("人数"),         QStringLiteral("基準賃金"),
        QStringLiteral("下限"),         QStringLiteral("上限"),         QStringLiteral("平均賃金"),
        QStringLiteral("コンパレシオ"), QStringLiteral("レンジ浸透度"), QStringLiteral("下限未満"),
        QStringLiteral("上限超"),       QStringLiteral("昇給総額"),     QStringLiteral("昇給率")};
}

// With a band the row has all 12 columns; without one (no band, unlinked, total) only the label,
// count, raise total and rate are filled. The average is blank for an empty band, the compa ratio
// when the base wage is 0 and the penetration when the band's range is empty.
QStringList BandTableTexts(const TBudgetBand *band, const QString &label,
                           const TBandPosition &line) {
    QStringList out;
    out << (band ? band->name : label) << QString::number(line.count);
    if (band) {
        out << FormatAmount(band->kijun) << FormatAmount(band->minimum)
            << FormatAmount(band->maximum);
        const bool any = line.count > 0;
        out << (any ? amountText(line.averagePay()) : QString())
            << (any && band->kijun != 0 ? CompaText(line.averageCompa()) : QString())
            << (any && band->maximum > band->minimum ? PenetrationText(line.averagePenetration())
                                                     : QString())
            << QString::number(line.below) << QString::number(line.above);
    } else {
        // Eight blanks keep a summary row at 12 columns.
        out << QString() << QString() << QString() << QString() << QString() << QString()
            << QString() << QString();
    }
    out << FormatAmount(line.raiseTotal)
        << (line.fixedTotal ? RatePercentText(line.raisePercent()) : QString());
    return out;
}

// position.bands must hold one entry per band in the same order. The no-band and unlinked rows
// appear only when they hold employees; the total row always comes last.
std::vector<QStringList> BandTableLines(const TBudgetReportData &data) {
    std::vector<QStringList> out;
    for (size_t i = 0; i < data.bands.size(); ++i)
        out.push_back(BandTableTexts(&data.bands[i], QString(), data.position.bands[i]));
    if (data.position.noBand.count > 0)
        out.push_back(BandTableTexts(nullptr, kNoBandLabel, data.position.noBand));
    if (data.position.unlinked.count > 0)
        out.push_back(BandTableTexts(nullptr, kUnlinkedLabel, data.position.unlinked));
    // The total counts all employees and carries only the fixed and raise totals, so its band
    // cells stay blank.
    TBandPosition total;
    total.count = static_cast<int>(data.employees.size());
    total.fixedTotal = data.position.fixedTotal;
    total.raiseTotal = data.position.raiseTotal;
    out.push_back(BandTableTexts(nullptr, kTotalLabel, total));
    return out;
}

QStringList LimitHeadings(bool above) {
    return {QStringLiteral("社員コード"),
            QStringLiteral("氏名"),
            QStringLiteral("バンド"),
            QStringLiteral("賃金"),
            above ? QStringLiteral("上限額") : QStringLiteral("下限額"),
            above ? QStringLiteral("超過額") : QStringLiteral("不足額")};
}

// row.employee and row.band index data.employees and data.bands.
QStringList LimitTexts(const TBudgetReportData &data, const TLimitRow &row) {
    const TBudgetEmployee &e = data.employees[row.employee];
    return {e.code,
            e.name,
            data.bands[row.band].name,
            FormatAmount(row.pay),
            FormatAmount(row.limit),
            FormatAmount(row.distance)};
}

QString BudgetSummaryText(const TBudgetReportData &data) {
    const qint64 fixed = data.position.fixedTotal;
    const qint64 budget = BudgetAmount(data.budget, fixed);
    // As the screen shows it: the planned raises less the budget, "+" and "超過" when over.
    const qint64 difference = data.position.raiseTotal - budget;
    return QStringLiteral("所定給総額（月額） %1円　／　昇給原資 %2円（%3）　／　昇給予定 %4円"
                          "（%5）　／　原資との差額 %6円%7")
        .arg(FormatAmount(fixed), FormatAmount(budget),
             RatePercentText(BudgetPercent(data.budget, fixed)),
             FormatAmount(data.position.raiseTotal), RatePercentText(data.position.raisePercent()),
             (difference > 0 ? QStringLiteral("+") : QString()) + FormatAmount(difference),
             difference > 0 ? QStringLiteral("（超過）") : QString());
}

QString BudgetTemplatePath(const QString &reportDir) {
    return QDir(reportDir).filePath(QStringLiteral("PrintRaiseBudget.jfm"));
}

QString BudgetWorkFilePath(const QString &reportDir) {
    return QDir(reportDir).filePath(QStringLiteral("wkPrintRaiseBudget.rdf"));
}

QString LayOutBudgetReport(TReportEngine &engine, const QString &reportDir,
                           const TBudgetReportData &data, const QString &yearText,
                           const QString &company, const QDate &today) {
    engine.startReport(BudgetTemplatePath(reportDir), BudgetWorkFilePath(reportDir), kBudgetTitle,
                       100);
    // The work file name is taken as the report starts and returned so the caller can preview it.
    const QString workFile = engine.imageFileName();

    std::vector<ReportLine> lines;
    lines.push_back({ReportLine::Title, 0, {QStringLiteral("■ バンド別のポジション")}});
    lines.push_back({ReportLine::Heading, 0, BandTableHeadings()});
    const std::vector<QStringList> table = BandTableLines(data);
    for (size_t i = 0; i < table.size(); ++i)
        lines.push_back({i + 1 == table.size() ? ReportLine::Total : ReportLine::Row, 0, table[i]});
    // The above-maximum list comes first, then the below-minimum one; both use field set 1.
    const struct {
        bool above;
        const std::vector<TLimitRow> &rows;
        QString title;
    } lists[] = {{true, data.position.above,
                  QStringLiteral("■ 上限を超える社員（昇給はバンドの上限で止まります）")},
                 {false, data.position.below, QStringLiteral("■ 下限に満たない社員")}};
    for (const auto &list : lists) {
        // A blank line separates the lists; an empty list shows only its title with 0名.
        lines.push_back({ReportLine::Title, 1, {}});
        lines.push_back(
            {ReportLine::Title, 1, {list.title + QStringLiteral("　%1名").arg(list.rows.size())}});
        if (list.rows.empty()) continue;
        lines.push_back({ReportLine::Heading, 1, LimitHeadings(list.above)});
        for (const TLimitRow &row : list.rows)
            lines.push_back({ReportLine::Row, 1, LimitTexts(data, row)});
    }
    // Field set 0 serves the band table and set 1 the lists, matching the second value of each
    // ReportLine.
    TLinePages pages(engine, {kBandFields, kListFields},
                     {kBudgetTitle,
                      yearText,
                      company,
                      today,
                      {QStringLiteral("SUMMARY")},
                      {BudgetSummaryText(data)}},
                     kLastLine, false);
    // The first page holds the picture as the screen paints it, at a size whose texts read
    // well on A4; the tables start on the next.
    pages.startPage();
    const QImage picture = BudgetChartImage(kBudgetPrintPicture, data.bands, data.position);
    // The picture spans the band table's width, from the left of its first field to the right of
    // its last, and starts kPictureRaise above the first line.
    const QRect first = pages.fieldRect(0, 0);
    const int right = pages.fieldRect(0, int(kBandFields.size()) - 1).right();
    const int top = first.top() - kPictureRaise;
    // The height keeps the picture's proportions: a width of 1000 gives 1000 × 800 / 1150 = 695.
    const int height = (right - first.left()) * picture.height() / std::max(picture.width(), 1);
    engine.drawPicture(first.left(), top, right, top + height, picture);
    pages.startTablesOnNextPage();
    pages.add(lines);
    pages.finish();
    return workFile;
}

QString BudgetCsvPath() {
    return G().gAppPath + QStringLiteral("CSV/") + kBudgetTitle + QStringLiteral(".CSV");
}

QString BudgetCsvText(const TBudgetReportData &data) {
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    // Each value goes through CsvField, joined by commas and ended with CRLF.
    const auto line = [&](const QStringList &values) {
        for (qsizetype c = 0; c < values.size(); ++c) {
            if (c > 0) text += QLatin1Char(',');
            text += CsvField(values[c]);
        }
        text += crlf;
    };
    // Amounts as plain integers, as the other CSV files write them.
    const auto plain = [](QStringList values) {
        for (qsizetype c = 1; c < values.size(); ++c)
            values[c].remove(QLatin1Char(','));
        return values;
    };
    line(BandTableHeadings());
    for (const QStringList &row : BandTableLines(data))
        line(plain(row));
    for (const bool above : {true, false}) {
        text += crlf;
        // Each list follows a blank line and starts with its label in an extra first cell; the
        // rows get an empty first cell so they line up under the headings.
        line(QStringList{above ? QStringLiteral("上限超") : QStringLiteral("下限未満")} +
             LimitHeadings(above));
        for (const TLimitRow &row : above ? data.position.above : data.position.below) {
            QStringList values = LimitTexts(data, row);
            // Columns 3 to 5 are the pay, limit and distance amounts.
            values[3].remove(QLatin1Char(','));
            values[4].remove(QLatin1Char(','));
            values[5].remove(QLatin1Char(','));
            line(QStringList{QString()} + values);
        }
    }
    return text;
}

QString BudgetXlsxPath() {
    return XlsxPathOf(BudgetCsvPath());
}

XlsxSheet BudgetSheet(const TBudgetReportData &data, const QString &yearText,
                      const QString &company) {
    XlsxSheet sheet;
    sheet.name = kBudgetTitle;
    sheet.captions = {kBudgetTitle, yearText + QStringLiteral(" 年度　：　") + company,
                      BudgetSummaryText(data)};
    sheet.heading = BandTableHeadings();
    // Marks the index of the row about to be added as bold.
    const auto bold = [&sheet] { sheet.boldRows.push_back(int(sheet.rows.size())); };
    // The first `texts` columns stay texts (names and codes); the rest are the numbers shown.
    const auto add = [&sheet](const QStringList &values, int texts) {
        XlsxRow row;
        for (qsizetype c = 0; c < values.size(); ++c)
            row.push_back(c < texts ? XlsxCell::textCell(values[c]) : XlsxCellFromShown(values[c]));
        sheet.rows.push_back(std::move(row));
    };
    const std::vector<QStringList> lines = BandTableLines(data);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Only the total row of the band table is bold.
        if (i + 1 == lines.size()) bold(); // the total
        add(lines[i], 1);
    }
    for (const bool above : {true, false}) {
        // An empty row separates the lists; the heading row is bold and all seven of its cells are
        // texts.
        sheet.rows.emplace_back();
        bold();
        add(QStringList{above ? QStringLiteral("上限超") : QStringLiteral("下限未満")} +
                LimitHeadings(above),
            7);
        for (const TLimitRow &row : above ? data.position.above : data.position.below)
            add(QStringList{QString()} + LimitTexts(data, row), 4);
    }
    return sheet;
}
