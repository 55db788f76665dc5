/*
 * Checks the five designs' points, expands each design into one row per whole year, and turns
 * those rows into report lines, averages, CSV text and a sheet. FindDesignWageFault must pass
 * before DesignWageRows is trusted, because the row builder assumes entered points with increasing
 * ages. ComputeDesignWageTable joins the designs' rows and orders them by position, then design.
 * DesignWageLines groups rows of equal position by pointer, so the row vector must stay alive and
 * unchanged while the lines are used. SummariseDesignWageLines feeds the average line of both the
 * CSV text and the sheet.
 */
#include "design_wage_table.h"

#include "csv_text.h"
#include "utilities.h"

#include <QStringList>

#include <algorithm>

namespace {

// Points are indexed 1..6; a point with only an amount still counts as entered.
bool entered(const TDesignPoints &p, int n) {
    return p.age[n] != 0 || p.amount[n] != 0;
}

// The last entered point, 0 when none is.
int lastEntered(const TDesignPoints &p) {
    // A point after a gap still raises `last`, which lets the fault check see the gap below it.
    int last = 0;
    for (int n = 1; n <= 6; ++n)
        if (entered(p, n)) last = n;
    return last;
}

// "１" .. "９".
QString wideDigit(int n) {
    // 0xFF10 is the full-width digit zero, so 1..9 give the full-width digits used in the
    // messages.
    return QString(QChar(0xFF10 + n));
}

// No "-0" from a rounded negative zero.
double noNegativeZero(double x) {
    return x == 0.0 ? 0.0 : x;
}

} // namespace

std::optional<DesignWageFault> FindDesignWageFault(const TDesignSet &designs) {
    for (int d = 1; d <= 5; ++d) {
        const TDesignPoints &p = designs[d];
        const int last = lastEntered(p);
        // The checks run in this order, and the first failure wins. For example, ages 20, 0, 30
        // where point 2 has an amount report NotIncreasing at point 2, not NoAge.
        for (int n = 1; n <= last; ++n) {
            if (!entered(p, n)) return DesignWageFault{d, n, DesignWageFault::Gap};
            if (n > 1 && p.age[n] <= p.age[n - 1])
                return DesignWageFault{d, n, DesignWageFault::NotIncreasing};
            if (p.age[n] < 1) return DesignWageFault{d, n, DesignWageFault::NoAge};
            // A difference of 200 or more means more than kMaxDesignYears rows. For example, ages
            // 20 and 220 give 201 years and are refused; the message therefore allows a difference
            // of at most 199.
            if (p.age[n] - p.age[1] >= kMaxDesignYears)
                return DesignWageFault{d, n, DesignWageFault::TooWide};
        }
    }
    return std::nullopt;
}

QString DesignWageFaultText(const DesignWageFault &fault) {
    const QString where = QStringLiteral("設計") + wideDigit(fault.design) +
                          QStringLiteral("の点") + wideDigit(fault.point);
    switch (fault.kind) {
    case DesignWageFault::Gap:
        return where + QStringLiteral("が入力されていません。点は１から順に入力してください。");
    case DesignWageFault::NotIncreasing:
        return where + QStringLiteral("のX軸の値が、前の点の値以下です。前の点より大きい値を"
                                      "入力してください。");
    case DesignWageFault::NoAge:
        return where + QStringLiteral("のX軸の値が入力されていません。１以上の値を入力して"
                                      "ください。");
    case DesignWageFault::TooWide:
        return where + QStringLiteral("のX軸の値が点１から離れすぎています。点１との差は%1以下"
                                      "にしてください。")
                           .arg(kMaxDesignYears - 1);
    }
    // Reached only for a kind value outside the enum.
    return where;
}

std::vector<TDesignWageRow> DesignWageRows(const TDesignPoints &p, int design) {
    const int used = lastEntered(p);
    if (used == 0) return {};
    // Entered points have increasing ages, so the first and the last point bound the table.
    const int aMin = p.age[1];
    // The clamps keep the vectors between 1 and kMaxDesignYears long, and every index inside them,
    // even for points that never passed the fault check.
    const int span = std::clamp(p.age[used] - aMin + 1, 1, kMaxDesignYears);
    const auto position = [&](int n) { return std::clamp(p.age[n] - aMin, 0, span - 1); };

    // w holds each year's amount and u the increase to the next year. Years not set below stay 0.
    std::vector<Yen> w(span, 0), u(span, 0);
    for (int n = 1; n <= used; ++n)
        if (p.amount[n] != 0) w[position(n)] = p.amount[n];
    for (int n = 2; n <= used; ++n) {
        const int from = position(n - 1), to = position(n);
        // Points that clamping puts at the same or an earlier position add no years.
        if (to <= from) continue;
        // Yen per year, divided by 10, rounded to a whole number and multiplied back, so the step
        // lands on tens of yen. For example, 200000 at 20 and 210000 at 23 give 3333.3, then 333,
        // then a step of 3330.
        const Yen step = ToInt64(RoundHalfUp(1, double(p.amount[n] - p.amount[n - 1]) /
                                                    double(p.age[n] - p.age[n - 1]) / 10.0)) *
                         10;
        for (int k = from; k <= to - 2; ++k) {
            u[k] = step;
            // Each year builds on the one before it; w[to] keeps the point's own amount.
            w[k + 1] = w[k] + step;
        }
        // The last year before the point takes up the rounding. In the example, w runs 200000,
        // 203330, 206660, so this increase is 3340 and the curve meets 210000 exactly.
        u[to - 1] = w[to] - w[to - 1];
    }

    std::vector<TDesignWageRow> rows;
    rows.reserve(span);
    for (int k = 0; k < span; ++k) {
        const int age = aMin + k;
        // Skipping an age of 0 leaves a gap in NO, because NO is the position from the first point
        // rather than a counter.
        if (age == 0) continue;
        TDesignWageRow r;
        r.design = design;
        r.no = k + 1;
        r.age = age;
        r.amount = w[k];
        r.increase = u[k];
        // The last year has no next year, so its rate is left as constructed. A zero amount would
        // divide by zero, so that rate is skipped too.
        if (k != span - 1 && w[k] != 0)
            r.rate = noNegativeZero(RoundHalfUp(3, double(u[k]) / double(w[k]) * 100.0));
        // Index example: 206660 / 200000 × 100 = 103.33 gives 103. The index is left unset when
        // the first year's amount is 0.
        if (w[0] != 0)
            r.index = ToInt(ToInt64(RoundHalfUp(1, double(w[k]) / double(w[0]) * 100.0)));
        rows.push_back(r);
    }
    return rows;
}

std::vector<TDesignWageRow> ComputeDesignWageTable(const TDesignSet &designs) {
    std::vector<TDesignWageRow> rows;
    for (int d = 1; d <= 5; ++d) {
        const std::vector<TDesignWageRow> one = DesignWageRows(designs[d], d);
        rows.insert(rows.end(), one.begin(), one.end());
    }
    // Each design's rows already rise in NO, so sorting by NO and then design puts every
    // position's rows side by side in design order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TDesignWageRow &a, const TDesignWageRow &b) {
                         return a.no != b.no ? a.no < b.no : a.design < b.design;
                     });
    return rows;
}

std::vector<TDesignWageLine> DesignWageLines(const std::vector<TDesignWageRow> &rows) {
    std::vector<TDesignWageLine> lines;
    for (const TDesignWageRow &r : rows) {
        // A new line starts only when NO changes, which relies on the rows being sorted by NO.
        if (lines.empty() || lines.back().no != r.no) lines.push_back(TDesignWageLine{r.no, {}});
        // A design outside 1..5 would fall outside the array and is dropped.
        if (r.design >= 1 && r.design <= 5) lines.back().rows[r.design] = &r;
    }
    return lines;
}

void TDesignWageSummary::add(double amount) {
    // `first` and `last` follow the order of the calls, which is line order.
    if (count == 0) first = amount;
    last = amount;
    sum += amount;
    ++count;
}

TDesignWageSummaries SummariseDesignWageLines(const std::vector<TDesignWageLine> &lines) {
    TDesignWageSummaries s{};
    for (const TDesignWageLine &line : lines)
        for (int d = 1; d <= 5; ++d)
            if (line.rows[d]) s[d].add(double(line.rows[d]->amount));
    return s;
}

QString FormatWholeOrEmpty(double value) {
    const qint64 whole = ToInt64(RoundHalfUp(1, value));
    // Any value that rounds to 0, such as 0.4, also gives empty text.
    return whole == 0 ? QString() : QString::number(whole);
}

XlsxSheet DesignWageSheet(const QString &title, const QStringList &captions,
                          const std::vector<TDesignWageLine> &lines) {
    XlsxSheet sheet;
    sheet.name = title;
    sheet.captions = QStringList{title} + captions;
    // Each design's name over the middle of its three columns, as in the CSV file.
    for (const char16_t digit : u"１２３４５") {
        if (digit == 0) break;
        sheet.overHeading << QString() << QStringLiteral("設計") + QChar(digit) << QString();
        sheet.heading << QStringLiteral("年齢") << QStringLiteral("職能給")
                      << QStringLiteral("格差");
    }
    for (const TDesignWageLine &line : lines) {
        XlsxRow row;
        for (int d = 1; d <= 5; ++d) {
            const TDesignWageRow *r = line.rows[d];
            // A design with no row at this position shows zeros, matching the CSV file's 0,0,0.
            row.push_back(XlsxCell::integerCell(r ? r->age : 0));
            row.push_back(XlsxCell::amountCell(r ? r->amount : 0));
            row.push_back(XlsxCell::integerCell(r ? r->index : 0));
        }
        sheet.rows.push_back(std::move(row));
    }
    // The average line as the CSV file writes it: an empty average stays an empty cell.
    const auto whole = [](double value) {
        const QString text = FormatWholeOrEmpty(value);
        // Going through the text keeps rounding and emptiness identical to the CSV line; an empty
        // text becomes an empty cell.
        return text.isEmpty() ? XlsxCell() : XlsxCell::amountCell(text.toLongLong());
    };
    const TDesignWageSummaries s = SummariseDesignWageLines(lines);
    XlsxRow average;
    for (int d = 1; d <= 5; ++d) {
        if (s[d].count == 0) {
            // Three empty cells keep the following designs under their own columns.
            average.resize(average.size() + 3);
            continue;
        }
        average.push_back(XlsxCell::textCell(QStringLiteral("平均")));
        average.push_back(whole(s[d].average()));
        average.push_back(s[d].count > 1 ? whole(s[d].yearlyIncrease()) : XlsxCell());
    }
    // The row's index is taken before it is pushed, so it equals the average row's position.
    sheet.boldRows.push_back(int(sheet.rows.size()));
    sheet.rows.push_back(std::move(average));
    return sheet;
}

QString DesignWageCsvText(const QString &title, const std::vector<TDesignWageLine> &lines) {
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    text.reserve(static_cast<qsizetype>(lines.size()) * 80 + 300);
    text += CsvField(title) + crlf;
    // Each design's name sits in the second of its three columns.
    text += QStringLiteral(",設計１,,,設計２,,,設計３,,,設計４,,,設計５,") + crlf;
    text += QStringLiteral("年齢,職能給,格差,年齢,職能給,格差,年齢,職能給,格差,年齢,職能給,格差,"
                           "年齢,職能給,格差") +
            crlf;
    for (const TDesignWageLine &line : lines) {
        QStringList values;
        for (int d = 1; d <= 5; ++d) {
            const TDesignWageRow *r = line.rows[d];
            if (!r) {
                values << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
                continue;
            }
            values << QString::number(r->age) << QString::number(r->amount)
                   << QString::number(r->index);
        }
        text += values.join(QLatin1Char(',')) + crlf;
    }
    const TDesignWageSummaries s = SummariseDesignWageLines(lines);
    QStringList parts;
    for (int d = 1; d <= 5; ++d) {
        if (s[d].count == 0) {
            // Two commas make the design's three empty fields once the parts are joined by commas.
            parts << QStringLiteral(",,");
            continue;
        }
        QString part =
            QStringLiteral("平均,") + FormatWholeOrEmpty(s[d].average()) + QLatin1Char(',');
        // With a single position there is no yearly increase, so that field stays empty.
        if (s[d].count > 1) part += FormatWholeOrEmpty(s[d].yearlyIncrease());
        parts << part;
    }
    text += parts.join(QLatin1Char(',')) + crlf;
    return text;
}
