/*
 * Builds the three group reports (employee raise, employee wage and matrix raise) as printed
 * pages, CSV text and a workbook sheet. ReadReportData loads the employees of a selection range
 * and derives one TEmployeeFigures per employee with FiguresOf, in two vectors that share indices.
 * GroupReportKind holds the title, template, labels and CSV heading of each kind. Every output
 * walks the employees in groups of equal mark (groupEnd) and adds each figure to a group
 * TFigureSums and a grand total TFigureSums for the sum and average lines. The printed report goes
 * through LayOutForPreview, which runs GroupReportLayout on a TReportEngine.
 */
#include "group_report.h"

#include "csv_file.h"
#include "pay_after_raise.h"
#include "report_engine.h"
#include "state.h"
#include "utilities.h"
#include "xlsx_file.h"

#include <QDir>

namespace {

// Rows lie this far apart; rules reach this far beyond the outer columns; a line's texts lie
// this far below its row's top.
constexpr int kRowHeight = 508;
constexpr int kRuleOverhang = 150;
constexpr int kTextOffset = 150;
// Lines 0..31 of a page.
constexpr int kLastLine = 31;
// Any value above kLastLine works here: it forces startPage before the next drawn line.
constexpr int kNoPage = 100;

// The template field a column is drawn in and the alignment code handed on to drawText.
struct Column {
    const char *field;
    int align;
};

// The column order matches the texts of EmployeeLine, SumLine and AverageLine. Each builder yields
// exactly as many texts as its kind has columns: 14 for the raise report and 13 for the other two.
// An unknown kind falls back to the wage columns.
const std::vector<Column> &columnsOf(int kind) {
    static const std::vector<Column> wage = {
        {"SYAINCD", 0}, {"SIMEI", 0},    {"NENREI", 1},   {"KINZOKU", 1}, {"KIHON1", 1},
        {"KIHON2", 1},  {"KIHON3", 1},   {"KIHONKEI", 1}, {"SYOTEATE", 1}, {"SYOTEI", 1},
        {"SYOYO1", 1},  {"SYOYO2", 1},   {"NENSYU", 1}};
    static const std::vector<Column> raise = {
        {"SYAINCD", 0}, {"SIMEI", 0},     {"HYOUKA", 2},    {"TOUKYU", 1}, {"GOUHOU", 1},
        {"SYOUGOU", 1}, {"NKIHON", 1},    {"UKIHON", 1},    {"NSYOTEATE", 1},
        {"USYOTEATE", 1}, {"NSYOTEI", 1}, {"SYOTEI", 1},    {"UPKIN", 1},  {"UPRITSU", 1}};
    static const std::vector<Column> matrix = {
        {"SYAINCD", 0},   {"SIMEI", 0},   {"YHYOUKA", 2}, {"BAND", 1},   {"ZONE", 1},
        {"NKIHON", 1},    {"UKIHON", 1},  {"NSYOTEATE", 1}, {"USYOTEATE", 1},
        {"NSYOTEI", 1},   {"SYOTEI", 1},  {"UPKIN", 1},   {"UPRITSU", 1}};
    if (kind == kRaiseReport) return raise;
    if (kind == kMatrixReport) return matrix;
    return wage;
}

QString amountText(qint64 value) {
    return FormatAmount(value);
}

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

// The amount columns of the raise reports, from new and current pay, in the order of the
// printed line, the CSV file and the sheet.
std::array<qint64, 7> raiseAmounts(const TRaisePay &p) {
    return {p.newBase,    p.newBase - p.base, p.newAllowances, p.newAllowances - p.allowances,
            p.newFixed(), p.fixed(),          p.raise()};
}

// The amount columns of the wage report.
std::array<qint64, 9> wageAmounts(const TWagePay &w) {
    return {w.items[1], w.items[2], w.items[3], w.base(),  w.allowances,
            w.fixed(),  w.bonus1,   w.bonus2,   w.annual()};
}

void appendRaiseAmounts(QStringList &line, const TRaisePay &p) {
    for (qint64 a : raiseAmounts(p))
        line << amountText(a);
}

void appendWageAmounts(QStringList &line, const TWagePay &w) {
    for (qint64 a : wageAmounts(w))
        line << amountText(a);
}

// The average years of an average line, as printed with one decimal.
double averageYears(qint64 total, qint64 count) {
    // A count of zero divides by 1, so an empty sum gives 0 rather than a division by zero. The
    // printed line shows one decimal (oneDecimal); the sheet keeps the rounded value.
    return RoundHalfUp(2, double(total) / (count > 0 ? double(count) : 1.0));
}

// The end of the mark group that starts at `begin`: the employees come sorted by mark.
size_t groupEnd(const std::vector<TReportEmployee> &employees, size_t begin) {
    size_t end = begin;
    while (end < employees.size() && employees[end].mark == employees[begin].mark)
        ++end;
    return end;
}

// The heading's note on the reference date of ages and years of service (wage report).
QString referenceDateText(int ymd) {
    return QStringLiteral("年齢・勤続は%1年%2月%3日現在")
        .arg(ymd / 10000, 4, 10, QLatin1Char('0'))
        .arg(QStringLiteral("%1").arg(ymd / 100 % 100, 2, 10, QLatin1Char('0')),
             QStringLiteral("%1").arg(ymd % 100, 2, 10, QLatin1Char('0')));
}

// The company and year as the page heading shows them.
QString yearAndCompanyText(const TReportHeading &heading) {
    return heading.yearText + QStringLiteral(" 年度　：　") + heading.company;
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The page layout of one report on the engine.
class GroupReportLayout {
public:
    // m_rects runs parallel to the kind's columns. The rule frame reaches from 150 left of the
    // first column to 150 right of the last, and rows are counted from the first column's top.
    // None of the three column lists is empty, so front() and back() have an element.
    GroupReportLayout(TReportEngine &engine, const TGroupReportKind &kind,
                      const QString &selectionText, const TReportHeading &heading)
        : m_engine(engine), m_kind(kind), m_selection(selectionText), m_heading(heading) {
        for (const Column &c : columnsOf(kind.kind))
            m_rects.push_back(engine.fieldRect(QLatin1String(c.field)));
        m_top = m_rects.front().top();
        m_left = m_rects.front().left() - kRuleOverhang;
        m_right = m_rects.back().right() + kRuleOverhang;
    }

    // employees and figures must have the same length and order. Each group gets its employee
    // lines, an empty line, a sum line and an average line. The grand total follows the last
    // group.
    void run(const std::vector<TReportEmployee> &employees,
             const std::vector<TEmployeeFigures> &figures) {
        TFigureSums total;
        size_t i = 0;
        while (i < employees.size()) {
            m_group = m_heading.groupCaptions.value(employees[i].mark);
            TFigureSums group;
            m_line = kNoPage; // every group starts on a new page
            // i is advanced by the inner loop itself, so the outer while resumes at the next
            // group's first employee.
            for (const size_t end = groupEnd(employees, i); i < end; ++i) {
                if (m_line > kLastLine) startPage();
                drawLine(m_line, EmployeeLine(m_kind.kind, employees[i], figures[i]));
                drawEmployeeRules(m_line);
                group.add(figures[i]);
                total.add(figures[i]);
                ++m_line;
            }
            if (m_line >= kLastLine - 1) startPage();
            ++m_line; // one line left empty
            drawLine(m_line, SumLine(m_kind.kind, m_kind.subtotalLabel, group));
            ++m_line;
            drawLine(m_line, AverageLine(m_kind.kind, m_kind.averageLabel, group));
            drawAverageRule(m_line);
        }
        if (m_line >= kLastLine - 1) startPage();
        drawLine(m_line + 1, SumLine(m_kind.kind, QStringLiteral("　合計"), total));
        drawLine(m_line + 2, AverageLine(m_kind.kind, QStringLiteral("　平均"), total));
        drawAverageRule(m_line + 2);
        m_engine.finishPage();
        m_engine.endDoc();
    }

private:
    int rowTop(int line) const { return m_top + line * kRowHeight; }

    // Each text is drawn in its column's rectangle, moved down line × 508 + 150. Texts beyond the
    // column count are dropped, and missing texts leave their columns blank.
    void drawLine(int line, const QStringList &texts) {
        const std::vector<Column> &columns = columnsOf(m_kind.kind);
        const int offset = line * kRowHeight + kTextOffset;
        for (size_t c = 0; c < columns.size() && c < size_t(texts.size()); ++c) {
            const QRect &r = m_rects[c];
            m_engine.drawText(r.left(), r.top() + offset, r.right(), r.bottom() + offset,
                              columns[c].align, texts[qsizetype(c)]);
        }
    }

    // The horizontal rule lies on the row's lower edge: y = m_top + (line + 1) × 508. Only
    // employee lines get full rules; sum lines get none.
    void drawEmployeeRules(int line) {
        const int y = rowTop(line) + kRowHeight;
        m_engine.setLineStyle(0);
        m_engine.setLineWidth(0);
        m_engine.drawLine(m_left, y, m_right, y);
        drawColumnRules(line * kRowHeight);
    }

    // The rules 150 left of every column and 150 right of the last, over the rectangles moved
    // down by `offset`.
    void drawColumnRules(int offset) {
        // The vertical offset is line × 508 without the text offset, so the rules span the whole
        // row band of the field rectangle.
        for (const QRect &r : m_rects) {
            const int x = r.left() - kRuleOverhang;
            m_engine.drawLine(x, r.top() + offset, x, r.bottom() + offset);
        }
        const QRect &last = m_rects.back();
        m_engine.drawLine(m_right, last.top() + offset, m_right, last.bottom() + offset);
    }

    // The rule starts left of the third column, leaving the code and name columns open under an
    // average line.
    void drawAverageRule(int line) {
        const int y = rowTop(line) + kRowHeight;
        m_engine.setLineStyle(0);
        m_engine.setLineWidth(0);
        m_engine.drawLine(m_rects[2].left() - kRuleOverhang, y, m_right, y);
    }

    // Called only when a page is needed; it sets the heading fields anew and finishes the previous
    // page first. m_group has to be set before the call, since the group caption goes into the
    // heading.
    void startPage() {
        if (m_page > 0) m_engine.finishPage();
        ++m_page;
        m_line = 0;
        const QDate &today = m_heading.today;
        m_engine.setFieldText(QStringLiteral("NENDO"), yearAndCompanyText(m_heading));
        m_engine.setFieldText(QStringLiteral("TITLE"), m_kind.title);
        m_engine.setFieldText(QStringLiteral("YMD"),
                              QStringLiteral("%1年%2月%3日")
                                      .arg(today.year(), 4, 10, QLatin1Char('0'))
                                      .arg(twoDigits(today.month()), twoDigits(today.day())) +
                                  QStringLiteral("　　P. ") + QString::number(m_page));
        // Templates made before the group field had one name the group after the selection.
        const QString selection = SelectionHeading(m_selection);
        if (m_engine.reportTemplate().fields.contains(QStringLiteral("GROUP"))) {
            m_engine.setFieldText(QStringLiteral("BUSYO"), selection);
            m_engine.setFieldText(QStringLiteral("GROUP"), m_group);
        } else {
            m_engine.setFieldText(QStringLiteral("BUSYO"),
                                  selection + QStringLiteral("　　") + m_group);
        }
        // Only the wage report has the reference date and the captions of the three pay items.
        if (m_kind.kind == kWageReport) {
            m_engine.setFieldText(QStringLiteral("KIJUNBI"),
                                  referenceDateText(m_heading.referenceYmd));
            m_engine.setFieldText(QStringLiteral("CKIHON1"), QStringLiteral("項目Ⅰ"));
            m_engine.setFieldText(QStringLiteral("CKIHON2"), QStringLiteral("項目Ⅱ"));
            m_engine.setFieldText(QStringLiteral("CKIHON3"), QStringLiteral("項目Ⅲ"));
        }
        // The frame of the heading row, one row above the first line.
        m_engine.setLineStyle(0);
        m_engine.setLineWidth(0);
        // The two horizontal rules enclose the heading row. The vertical rules use an offset of
        // -508 to lie in that row.
        m_engine.drawLine(m_left, m_top - kRowHeight, m_right, m_top - kRowHeight);
        m_engine.drawLine(m_left, m_top, m_right, m_top);
        drawColumnRules(-kRowHeight);
    }

    TReportEngine &m_engine;
    // GroupReportKind returns references to function statics, so this reference outlives the
    // layout. The selection text and heading are copies.
    const TGroupReportKind &m_kind;
    QString m_selection;
    QString m_group; // the caption of the group being written
    TReportHeading m_heading;
    std::vector<QRect> m_rects;
    int m_top = 0, m_left = 0, m_right = 0;
    int m_line = kNoPage;
    int m_page = 0;
};

// The texts of one CSV line, before quoting.
QStringList csvValues(int kind, const TReportEmployee &e, const TEmployeeFigures &f) {
    QStringList v;
    v << e.scot << e.sna;
    const auto number = [](qint64 n) { return QString::number(n); };
    const auto raiseValues = [&] {
        for (qint64 a : raiseAmounts(f.pay))
            v << number(a);
    };
    if (kind == kRaiseReport) {
        v << e.hyouka << e.toukyu << e.gouhou << e.sgouhou;
        raiseValues();
    } else if (kind == kMatrixReport) {
        v << f.roleSymbol << (f.linked ? number(f.newZone) : QString());
        raiseValues();
    } else {
        v << number(f.age) << number(f.service);
        for (qint64 a : wageAmounts(f.wage))
            v << number(a);
    }
    return v;
}

// The columns of a CSV line that hold texts (the others are numbers).
std::vector<int> csvTextColumns(int kind) {
    // For the raise report these are the code, name, evaluation, grade, step and promoted step;
    // all other columns are numbers written with QString::number.
    if (kind == kRaiseReport) return {0, 1, 2, 3, 4, 5};
    if (kind == kMatrixReport) return {0, 1, 2};
    return {0, 1};
}

// What the sheet makes of each CSV column: texts (codes among them), whole numbers (age,
// years of service, zone) and amounts.
std::vector<XlsxCell::Kind> sheetColumnKinds(int kind) {
    // The column count follows the CSV heading (commas + 1), which equals the value count of
    // csvValues. Age and years of service (wage) and the zone (matrix) become whole numbers.
    std::vector<XlsxCell::Kind> kinds(GroupReportKind(kind).csvHeading.count(QLatin1Char(',')) + 1,
                                      XlsxCell::Amount);
    for (int c : csvTextColumns(kind))
        kinds[size_t(c)] = XlsxCell::Text;
    if (kind == kWageReport) kinds[2] = kinds[3] = XlsxCell::Integer;
    if (kind == kMatrixReport) kinds[3] = XlsxCell::Integer;
    return kinds;
}

// An employee's CSV values as typed cells; an empty number (no zone) stays an empty cell.
XlsxRow sheetEmployeeRow(const QStringList &values, const std::vector<XlsxCell::Kind> &kinds) {
    XlsxRow row;
    for (qsizetype c = 0; c < values.size(); ++c) {
        const XlsxCell::Kind k = kinds[size_t(c)];
        if (k == XlsxCell::Text)
            row.push_back(XlsxCell::textCell(values[c]));
        else if (values[c].isEmpty())
            row.emplace_back();
        else
            row.push_back({k, {}, double(values[c].toLongLong()), {}});
    }
    return row;
}

// The sum line of a group in the CSV's columns: the count under the first column after the
// name, then the amounts.
XlsxRow sheetSumRow(int kind, const QString &label, const TFigureSums &s) {
    // The three opening cells are the empty code, the label and the count. The count sits in the
    // first column after the name.
    XlsxRow row{XlsxCell(), XlsxCell::textCell(label), XlsxCell::integerCell(s.count)};
    // Padding makes the amounts start at the same column as in the employee rows: column 6 after
    // the six text columns of the raise report, column 4 for the other two kinds.
    row.resize(kind == kRaiseReport ? 6 : 4);
    if (kind == kWageReport)
        for (qint64 a : wageAmounts(s.wage))
            row.push_back(XlsxCell::amountCell(a));
    else
        for (qint64 a : raiseAmounts(s.pay))
            row.push_back(XlsxCell::amountCell(a));
    return row;
}

// The average line: average ages and years of service on the wage report, then the amounts.
XlsxRow sheetAverageRow(int kind, const QString &label, const TFigureSums &s) {
    // On the wage report the average age and years of service fill columns 2 and 3, so the amounts
    // start at column 4 with no padding.
    XlsxRow row{XlsxCell(), XlsxCell::textCell(label)};
    if (kind == kWageReport) {
        row.push_back(XlsxCell::decimalCell(averageYears(s.ages, s.count)));
        row.push_back(XlsxCell::decimalCell(averageYears(s.services, s.count)));
        for (qint64 a : wageAmounts(s.averageWage()))
            row.push_back(XlsxCell::amountCell(a));
        return row;
    }
    row.resize(kind == kRaiseReport ? 6 : 4);
    for (qint64 a : raiseAmounts(s.averagePay()))
        row.push_back(XlsxCell::amountCell(a));
    return row;
}

} // namespace

// The title also names the CSV file, the workbook sheet and its first caption. The CSV heading
// fixes the sheet's column count. Any kind other than raise or matrix gets the wage report.
const TGroupReportKind &GroupReportKind(int reportKind) {
    static const TGroupReportKind raise{
        kRaiseReport,
        QStringLiteral("グループ別社員昇給レポート"),
        QStringLiteral("PrintSyainUpList"),
        QStringLiteral("　　　小計"),
        QStringLiteral("　　　平均"),
        QStringLiteral("社員コード,氏名,評価,等級,号俸,昇格号俸,New基本給,Up基本給,New諸手当,"
                       "Up諸手当,New所定給,所定給,昇給額")};
    static const TGroupReportKind wage{
        kWageReport,
        QStringLiteral("グループ別社員賃金レポート"),
        QStringLiteral("PrintSyainSalaryList"),
        QStringLiteral("　　　　小計"),
        QStringLiteral("　　　　平均"),
        QStringLiteral("社員コード,氏名,年齢,勤続年数,項目Ⅰ,項目Ⅱ,項目Ⅲ,基本給,諸手当,所定給,"
                       "上期賞与,下期賞与,年間収入")};
    static const TGroupReportKind matrix{
        kMatrixReport,
        QStringLiteral("グループ別マトリクス昇給レポート"),
        QStringLiteral("PrintMatrixUpList"),
        QStringLiteral("　　　小計"),
        QStringLiteral("　　　平均"),
        QStringLiteral("社員コード,氏名,評価,ゾーン,New基本給,Up基本給,New諸手当,Up諸手当,"
                       "New所定給,所定給,昇給額")};
    if (reportKind == kRaiseReport) return raise;
    if (reportKind == kMatrixReport) return matrix;
    return wage;
}

// --- Selection --------------------------------------------------------------------------------

namespace {
// A range's codes: a lower code of 0 or less means -1, an upper one 999, and then its name
// counts as empty.
void readRange(const TRangeChoice &low, const TRangeChoice &high, int &lowCode, int &highCode,
               QString &lowName, QString &highName) {
    lowCode = low.code;
    highCode = high.code;
    lowName = low.name;
    highName = high.name;
    if (lowCode <= 0) {
        lowCode = -1;
        lowName.clear();
    }
    if (highCode <= 0) {
        highCode = 999;
        highName.clear();
    }
}

// Grades and work types: " ／ " after an earlier range when either name is given, the lower
// name, and "～" with the upper name when the two differ.
void appendRangeText(QString &text, const QString &lowName, const QString &highName) {
    if (!text.isEmpty() && (!lowName.isEmpty() || !highName.isEmpty()))
        text += QStringLiteral(" ／ ");
    if (!lowName.isEmpty()) text += lowName;
    if (lowName != highName) text += QStringLiteral("～") + highName;
}
} // namespace

// out is reset first. The mark, grade and work-type ranges are read in that order, and each one's
// names are added to the selection text. The first reversed range returns its message, leaving the
// later ranges unset. With no names given, the text stays empty and SelectionHeading shows "全員".
QString ReadReportSelection(const TSelectionChoices &c, TReportSelection &out) {
    out = TReportSelection();
    TReportRange &r = out.range;
    QString &text = out.text;
    QString lowName, highName;

    readRange(c.markLow, c.markHigh, r.markLow, r.markHigh, lowName, highName);
    if (!lowName.isEmpty()) text = lowName;
    // With only a lower name "A", the text becomes "A～"; with equal names it is just the name.
    if (lowName != highName) {
        text += QStringLiteral("～");
        if (!highName.isEmpty()) text += highName;
    }
    if (r.markHigh < r.markLow) return kMsgMarkRange;

    readRange(c.gradeLow, c.gradeHigh, r.gradeLow, r.gradeHigh, lowName, highName);
    appendRangeText(text, lowName, highName);
    if (r.gradeHigh < r.gradeLow) return kMsgGradeRange;

    readRange(c.workTypeLow, c.workTypeHigh, r.workTypeLow, r.workTypeHigh, lowName, highName);
    appendRangeText(text, lowName, highName);
    if (r.workTypeHigh < r.workTypeLow) return kMsgWorkTypeRange;
    return QString();
}

// --- Values per employee ----------------------------------------------------------------------

QHash<QString, QString> RoleSymbols(const std::vector<TYHYOUKA> &table) {
    QHash<QString, QString> symbols;
    for (const TYHYOUKA &y : table)
        if (!symbols.contains(y.Hco)) symbols.insert(y.Hco, y.Hkigou);
    return symbols;
}

// Age and years of service come from the birth and entry dates. The pay after the raise comes from
// PayAfterRaise, the same computation the budget and year end use. The new base pay is the sum of
// the three items after the raise, and each new allowance goes through AfterOrNow with its new and
// current amount.
TEmployeeFigures FiguresOf(const TReportEmployee &e, const MatrixRaiseTable &raises,
                           const QHash<QString, QString> &roleSymbols) {
    TEmployeeFigures f;
    f.age = YearsSince(e.seihi);
    f.service = YearsSince(e.nyuhi);
    for (int i = 1; i <= 3; ++i)
        f.wage.items[i] = e.kkyu[i];
    for (int j = 1; j <= 5; ++j)
        f.wage.allowances += e.teate[j];
    f.wage.bonus1 = e.syouyo;
    f.wage.bonus2 = e.syouyo2;

    TPayBeforeRaise before;
    before.current = e.kkyu;
    before.entered = e.nkkyu;
    before.wageTableAmount = e.nkin;
    before.wageItem = e.jiseki;
    before.link = e.mlink;
    before.newBand = e.newBand;
    before.newEvaluation = e.newEvaluation;
    const TPayAfterRaise after = PayAfterRaise(before, raises);
    f.newItems = after.items;
    f.linked = after.linked;
    // An unlinked employee gets zone 0. The printed line shows that 0, while csvValues leaves the
    // zone empty.
    f.newZone = after.linked ? after.matrix.newZone : 0;

    f.pay.base = f.wage.base();
    f.pay.allowances = f.wage.allowances;
    f.pay.newBase = after.items[1] + after.items[2] + after.items[3];
    for (int j = 1; j <= 5; ++j)
        f.pay.newAllowances += AfterOrNow(e.nteate[j], e.teate[j]);
    const auto symbol = roleSymbols.constFind(e.newEvaluationText);
    // An evaluation code without a symbol is shown as the code itself.
    f.roleSymbol = symbol != roleSymbols.cend() ? *symbol : e.newEvaluationText;
    return f;
}

// Only sums and the count are kept; averages are derived on demand by averageWage and averagePay.
void TFigureSums::add(const TEmployeeFigures &f) {
    ++count;
    ages += f.age;
    services += f.service;
    for (int i = 1; i <= 3; ++i)
        wage.items[i] += f.wage.items[i];
    wage.allowances += f.wage.allowances;
    wage.bonus1 += f.wage.bonus1;
    wage.bonus2 += f.wage.bonus2;
    pay.base += f.pay.base;
    pay.allowances += f.pay.allowances;
    pay.newBase += f.pay.newBase;
    pay.newAllowances += f.pay.newAllowances;
}

// Each part is divided by the count with integer division, which drops any fraction: 1000001 yen
// over 2 employees gives 500000. Base, fixed pay and annual income are then derived from these
// parts by wageAmounts. An empty sum gives all zeros.
TWagePay TFigureSums::averageWage() const {
    TWagePay a;
    if (count == 0) return a;
    for (int i = 1; i <= 3; ++i)
        a.items[i] = wage.items[i] / count;
    a.allowances = wage.allowances / count;
    a.bonus1 = wage.bonus1 / count;
    a.bonus2 = wage.bonus2 / count;
    return a;
}

// Same integer division as averageWage. The raise of the average follows from the averaged new and
// current amounts.
TRaisePay TFigureSums::averagePay() const {
    TRaisePay a;
    if (count == 0) return a;
    a.base = pay.base / count;
    a.allowances = pay.allowances / count;
    a.newBase = pay.newBase / count;
    a.newAllowances = pay.newAllowances / count;
    return a;
}

// No fixed pay gives an empty text rather than a division by zero. For example, a raise of 5000 on
// a fixed pay of 300000 gives about 1.667 after RoundHalfUp and prints as "1.67".
QString RaiseRateText(qint64 raise, qint64 fixed) {
    if (fixed == 0) return QString();
    const double rate = RoundHalfUp(3, double(raise) * 100.0 / double(fixed));
    return QString::number(rate == 0.0 ? 0.0 : rate, 'f', 2); // never "-0.00"
}

// The matrix report shows the band after the raise (newBand) in place of grade and step.
QStringList EmployeeLine(int kind, const TReportEmployee &e, const TEmployeeFigures &f) {
    QStringList line{e.scot, e.sna};
    if (kind == kRaiseReport || kind == kMatrixReport) {
        if (kind == kRaiseReport)
            line << e.hyouka << e.toukyu << e.gouhou << e.sgouhou;
        else
            line << f.roleSymbol << QString::number(e.newBand) << QString::number(f.newZone);
        appendRaiseAmounts(line, f.pay);
        line << RaiseRateText(f.pay.raise(), f.pay.fixed());
        return line;
    }
    line << QString::number(f.age) << QString::number(f.service);
    appendWageAmounts(line, f.wage);
    return line;
}

// The count goes under the third column. Blank texts then pad the line so that the amounts align
// with the employee columns.
QStringList SumLine(int kind, const QString &label, const TFigureSums &s) {
    QStringList line{QString(), label, QString::number(s.count)};
    if (kind == kRaiseReport || kind == kMatrixReport) {
        line << QString() << QString();
        if (kind == kRaiseReport) line << QString();
        appendRaiseAmounts(line, s.pay);
        line << RaiseRateText(s.pay.raise(), s.pay.fixed());
        return line;
    }
    line << QString();
    appendWageAmounts(line, s.wage);
    return line;
}

// Raise averages leave the evaluation, grade and zone columns blank. Wage averages show age and
// years of service with one decimal.
QStringList AverageLine(int kind, const QString &label, const TFigureSums &s) {
    QStringList line{QString(), label};
    if (kind == kRaiseReport || kind == kMatrixReport) {
        line << QString() << QString() << QString();
        if (kind == kRaiseReport) line << QString();
        appendRaiseAmounts(line, s.averagePay());
        line << QString(); // no rate on average lines
        return line;
    }
    line << oneDecimal(averageYears(s.ages, s.count))
         << oneDecimal(averageYears(s.services, s.count));
    appendWageAmounts(line, s.averageWage());
    return line;
}

// --- Printing ---------------------------------------------------------------------------------

QString ReportTemplatePath(const QString &reportDir, int reportKind) {
    // For the raise report, these give "PrintSyainUpList.jfm" and "wkPrintSyainUpList.rdf" in
    // reportDir.
    return QDir(reportDir).filePath(GroupReportKind(reportKind).templateName +
                                    QStringLiteral(".jfm"));
}

QString ReportWorkFilePath(const QString &reportDir, int reportKind) {
    return QDir(reportDir).filePath(QStringLiteral("wk") + GroupReportKind(reportKind).templateName +
                                    QStringLiteral(".rdf"));
}

QString LayOutGroupReport(TReportEngine &engine, int reportKind, const QString &reportDir,
                          const std::vector<TReportEmployee> &employees,
                          const std::vector<TEmployeeFigures> &figures,
                          const QString &selectionText, const TReportHeading &heading) {
    const TGroupReportKind &kind = GroupReportKind(reportKind);
    engine.startReport(ReportTemplatePath(reportDir, reportKind),
                       ReportWorkFilePath(reportDir, reportKind), kind.title, 100);
    // The path is taken after startReport and returned once the layout has ended the document
    // without throwing.
    const QString workFile = engine.imageFileName();
    GroupReportLayout layout(engine, kind, selectionText, heading);
    layout.run(employees, figures);
    return workFile;
}

QString GroupCaption(const TMMARK &mark) {
    return QStringLiteral("グループ：") + mark.Mark + QStringLiteral("  ") + mark.Hanrei;
}

QString SelectionHeading(const QString &selectionText) {
    // An empty selection, meaning no range was limited, is shown as "全員".
    return selectionText.isEmpty() ? QStringLiteral("全員") : selectionText;
}

// --- CSV --------------------------------------------------------------------------------------

QString GroupCsvPath(int reportKind) {
    // The report title serves as the file name in the CSV folder under gAppPath.
    return G().gAppPath + QStringLiteral("CSV/") + GroupReportKind(reportKind).title +
           QStringLiteral(".CSV");
}

QString GroupCsvText(int reportKind, const std::vector<TReportEmployee> &employees,
                     const std::vector<TEmployeeFigures> &figures) {
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    // The reserve is only a capacity estimate of about 100 characters per employee; the text grows
    // beyond it as needed.
    text.reserve(static_cast<qsizetype>(employees.size()) * 100 + 200);
    // The heading comes first and each line ends with CRLF. Every value passes through CsvField
    // before it is joined with commas.
    text += GroupReportKind(reportKind).csvHeading + crlf;
    for (size_t i = 0; i < employees.size(); ++i) {
        const QStringList values = csvValues(reportKind, employees[i], figures[i]);
        for (qsizetype c = 0; c < values.size(); ++c) {
            if (c > 0) text += QLatin1Char(',');
            text += CsvField(values[c]);
        }
        text += crlf;
    }
    return text;
}

// Only the text columns are probed, since the number columns hold only digits. Each employee with
// at least one value that Cp932Probe rejects is listed with the headings of those columns.
std::vector<CsvLoss> GroupCsvLosses(int reportKind, const std::vector<TReportEmployee> &employees,
                                    const std::vector<TEmployeeFigures> &figures) {
    const QStringList headings = GroupReportKind(reportKind).csvHeading.split(QLatin1Char(','));
    const std::vector<int> textColumns = csvTextColumns(reportKind);
    Cp932Probe probe;
    std::vector<CsvLoss> losses;
    for (size_t i = 0; i < employees.size(); ++i) {
        const QStringList values = csvValues(reportKind, employees[i], figures[i]);
        CsvLoss loss;
        for (int c : textColumns)
            if (!probe.holds(values[c])) loss.headings << headings[c];
        if (loss.headings.isEmpty()) continue;
        loss.number = employees[i].scot;
        loss.name = employees[i].sna;
        losses.push_back(std::move(loss));
    }
    return losses;
}

// --- Excel ------------------------------------------------------------------------------------

QString GroupXlsxPath(int reportKind) {
    return XlsxPathOf(GroupCsvPath(reportKind));
}

// The sheet follows the printed layout: a bold caption row per group, the employee rows, a bold
// subtotal and average, and finally the bold total and average. An employee whose mark has no
// caption gets an empty caption row.
XlsxSheet GroupSheet(int reportKind, const std::vector<TReportEmployee> &employees,
                     const std::vector<TEmployeeFigures> &figures, const QString &selectionText,
                     const TReportHeading &heading) {
    const TGroupReportKind &kind = GroupReportKind(reportKind);
    XlsxSheet sheet;
    sheet.name = kind.title;
    sheet.captions = {kind.title, yearAndCompanyText(heading), SelectionHeading(selectionText)};
    if (reportKind == kWageReport) sheet.captions << referenceDateText(heading.referenceYmd);
    sheet.heading = kind.csvHeading.split(QLatin1Char(','));
    const std::vector<XlsxCell::Kind> kinds = sheetColumnKinds(reportKind);
    const auto addBold = [&sheet](XlsxRow row) {
        // The index is taken before the push, so it is the position of the row being added.
        sheet.boldRows.push_back(int(sheet.rows.size()));
        sheet.rows.push_back(std::move(row));
    };
    TFigureSums total;
    size_t i = 0;
    while (i < employees.size()) {
        addBold({XlsxCell::textCell(heading.groupCaptions.value(employees[i].mark))});
        TFigureSums group;
        for (const size_t end = groupEnd(employees, i); i < end; ++i) {
            sheet.rows.push_back(
                sheetEmployeeRow(csvValues(reportKind, employees[i], figures[i]), kinds));
            group.add(figures[i]);
            total.add(figures[i]);
        }
        addBold(sheetSumRow(reportKind, kind.subtotalLabel, group));
        addBold(sheetAverageRow(reportKind, kind.averageLabel, group));
    }
    addBold(sheetSumRow(reportKind, QStringLiteral("　合計"), total));
    addBold(sheetAverageRow(reportKind, QStringLiteral("　平均"), total));
    return sheet;
}

// --- The commands -----------------------------------------------------------------------------

TReportData ReadReportData(const TReportRange &range) {
    TReportData data;
    data.employees = ReportEmployees(range);
    const ProjectState &g = G();
    // One raise table and one symbol table serve every employee. figures then has the same length
    // and order as employees.
    const MatrixRaiseTable raises(g.gBandTbl, g.gMatTbl);
    const QHash<QString, QString> symbols = RoleSymbols(g.gYHyoukaTbl);
    data.figures.reserve(data.employees.size());
    for (const TReportEmployee &e : data.employees)
        data.figures.push_back(FiguresOf(e, raises, symbols));
    return data;
}

// gPreviewFile is emptied first, so an empty selection or a failed layout leaves no preview
// behind. On success it holds the work file the layout returned, and the notice is empty. The
// engine lives only for the layout.
TReportNotice LayOutForPreview(bool nothingToPrint, const TReportLayOut &layOut) {
    ProjectState &g = G();
    g.gPreviewFile.clear();
    if (nothingToPrint) return {kMsgNothingToPrint};
    const QString reportDir = g.gAppPath + QStringLiteral("Report");
    InstallShippedTemplates(reportDir);
    try {
        TReportEngine engine;
        g.gPreviewFile = layOut(engine, reportDir);
    } catch (const TReportError &error) {
        return {error.message(), MsgIcon::Error};
    }
    return {};
}

TReportHeading ProjectReportHeading(const QDate &today) {
    const ProjectState &g = G();
    TReportHeading heading;
    heading.today = today;
    heading.referenceYmd =
        g.gFnk != 0 ? today.year() * 10000 + today.month() * 100 + today.day() : g.gKdate;
    heading.yearText = NendoText(g.gReki, g.gNendo);
    heading.company = g.gKna;
    // Only marks with a code other than 0 get a caption. The captions are keyed by the code the
    // employees carry.
    for (int k = 1; k <= 6; ++k)
        if (g.gMarks[k].Mkco != 0)
            heading.groupCaptions.insert(g.gMarks[k].Mkco, GroupCaption(g.gMarks[k]));
    return heading;
}

TReportNotice PrintGroupReport(int reportKind, const TReportSelection &selection,
                               const QDate &today) {
    // The data is read before LayOutForPreview clears the preview. The lambda captures data and
    // heading by reference and runs before this function returns.
    const TReportData data = ReadReportData(selection.range);
    const TReportHeading heading = ProjectReportHeading(today);
    return LayOutForPreview(
        data.employees.empty(), [&](TReportEngine &engine, const QString &reportDir) {
            return LayOutGroupReport(engine, reportKind, reportDir, data.employees, data.figures,
                                     selection.text, heading);
        });
}

bool AskGroupReportCsv(int reportKind) {
    return AskCsvFolderOutput(GroupReportKind(reportKind).title);
}

TReportNotice WriteGroupReportCsv(int reportKind, const TReportSelection &selection) {
    const TReportData data = ReadReportData(selection.range);
    if (data.employees.empty()) return {kMsgNothingToWrite};
    // The completion message names the report title.
    const QString done = CsvFolderDone(GroupReportKind(reportKind).title);
    const CsvNotice notice = WriteCsvFile(
        GroupCsvPath(reportKind), GroupCsvText(reportKind, data.employees, data.figures), done,
        [&] { return GroupCsvLosses(reportKind, data.employees, data.figures); });
    return {notice.text, notice.icon};
}

TReportNotice WriteGroupReportXlsx(int reportKind, const TReportSelection &selection,
                                   const QDate &today) {
    const TReportData data = ReadReportData(selection.range);
    if (data.employees.empty()) return {kMsgNothingToWrite};
    const QString done = CsvFolderDone(GroupReportKind(reportKind).title);
    // The workbook gets the same completion message as the CSV file, and there is no loss check.
    // The heading is built from today for the reference date and captions.
    const XlsxNotice notice =
        WriteXlsxFile(GroupXlsxPath(reportKind),
                      {GroupSheet(reportKind, data.employees, data.figures, selection.text,
                                  ProjectReportHeading(today))},
                      done);
    return {notice.text, notice.icon};
}
