/*
 * Tallies employees into pay gap rows and formats the results for the table. ComputePayGap passes
 * each employee to add four times: into the all-employees group, the regular or part-time group,
 * an age band and a grade slot. Each side keeps persons, headcount in hundredths and a wage total.
 * Averages and ratios come from those totals with integer half-up rounding, and the text helpers
 * turn them into cells.
 */
#include "pay_gap.h"

namespace {

using Wide = __int128; // wage totals times headcounts of 10,000 people exceed 64 bits

// n / d rounded half up, for n >= 0 and d > 0.
qint64 roundedQuotient(Wide n, Wide d) {
    // Adding d before dividing by 2d rounds half up: n = 7, d = 2 gives (14 + 2) / 4 = 4.
    return static_cast<qint64>((2 * n + d) / (2 * d));
}

void add(TPayGapRow &row, const TPayGapEmployee &e, int factor) {
    // Any sex value other than 1 is counted with the men.
    TPayGapSide &side = e.sex == 1 ? row.women : row.men;
    ++side.persons;
    side.headcount += factor;
    side.wageTotal += e.annualWage;
}

int ageBand(int age) {
    if (age < 30) return 0;
    if (age < 40) return 1;
    if (age < 50) return 2;
    return 3;
}

} // namespace

qint64 TPayGapSide::average() const {
    if (headcount == 0) return 0;
    // wageTotal / (headcount / 100)
    return roundedQuotient(Wide(wageTotal) * 100, headcount);
}

std::optional<int> TPayGapRow::ratioTenths() const {
    // The wageTotal check keeps d from being zero; the empty checks already keep both headcounts
    // nonzero.
    if (men.empty() || women.empty() || men.wageTotal <= 0) return std::nullopt;
    // (W / Wc) / (M / Mc) * 1000, in integers so that an exact .x5 rounds up.
    const Wide n = Wide(women.wageTotal) * men.headcount * 1000;
    // Example: women 6,000,000 over 200, men 10,000,000 over 200: 1.2e12 / 2e9 = 600, shown as
    // 60.0.
    const Wide d = Wide(women.headcount) * men.wageTotal;
    return static_cast<int>(roundedQuotient(n, d));
}

TPayGapResult ComputePayGap(const std::vector<TPayGapEmployee> &employees,
                            const TPayGapWorkTypes &workTypes, bool converted,
                            const std::array<QString, 10> &gradeNames) {
    TPayGapResult r;
    r.converted = converted;
    for (int g = 0; g < 3; ++g)
        r.groups[g].label = kPayGapGroups[g];
    for (int a = 0; a < 4; ++a)
        r.byAge[a].label = kPayGapAgeBands[a];
    std::array<TPayGapRow, 10> grades;
    for (const TPayGapEmployee &e : employees) {
        const bool known = e.workType >= 1 && e.workType <= 4;
        const TPayGapWorkType &w = workTypes[known ? e.workType : 0];
        const bool partTime = known && w.category == kPartTimeCategory;
        // The factor applies only when converting and the work type is 1..4; otherwise a person
        // counts as 100.
        const int factor = converted && known ? w.factor : kFullFactor;
        add(r.groups[0], e, factor);
        add(r.groups[partTime ? 2 : 1], e, factor);
        add(r.byAge[ageBand(e.age)], e, factor);
        // Grades outside 1..9 are pooled in slot 0, the "なし" row.
        add(grades[e.grade >= 1 && e.grade <= 9 ? e.grade : 0], e, factor);
    }
    for (int g = 1; g <= 10; ++g) {
        const int grade = g % 10; // grades 1..9, then those without a grade
        TPayGapRow &row = grades[grade];
        // Grades nobody holds get no row.
        if (row.men.persons + row.women.persons == 0) continue;
        if (grade == 0)
            row.label = QStringLiteral("なし");
        else if (gradeNames[grade].trimmed().isEmpty())
            row.label = QStringLiteral("%1等級").arg(grade);
        else
            row.label = QStringLiteral("%1 : %2").arg(grade).arg(gradeNames[grade].trimmed());
        r.byGrade.push_back(row);
    }
    return r;
}

QString RatioText(const std::optional<int> &tenths) {
    if (!tenths) return QStringLiteral("-");
    return QStringLiteral("%1.%2").arg(*tenths / 10).arg(*tenths % 10);
}

QString HeadcountText(const TPayGapSide &side, bool converted) {
    // Headcount 250 gives "2.50", and 5 gives "0.05" through the zero padding.
    if (!converted) return QString::number(side.persons);
    return QStringLiteral("%1.%2")
        .arg(side.headcount / 100)
        .arg(side.headcount % 100, 2, 10, QLatin1Char('0'));
}

QString PayGapNote(bool converted) {
    QString note = QStringLiteral("賃金は当年度の年収（賞与を含む）の平均です。");
    note += converted
                ? QStringLiteral(
                      "人員数は就労形態ごとの換算係数（所定労働時間による）で換算しています。")
                : QStringLiteral("人員数は実人数です（換算なし）。");
    return note;
}
