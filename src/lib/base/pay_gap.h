#pragma once
// The gender pay gap of a project's workforce as employers publish it: for all employees, for
// the regular ones and for the part-time and fixed-term ones, the average annual wage of women
// as a percentage of that of men. Pure: the caller hands over the employees and the work type
// settings; nothing here reads the database.

#include "records.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The employment category of a work type.
inline constexpr int kRegularCategory = 0;  // 正規雇用
inline constexpr int kPartTimeCategory = 1; // パート・有期

// The factor of a work type is kept in hundredths: 100 counts a person once, 50 as half.
inline constexpr int kFullFactor = 100;

// What the computation needs of one work type (ids 1..4; index 0 stands for employees without
// a work type, who count as regular).
struct TPayGapWorkType {
    int category = kRegularCategory;
    int factor = kFullFactor; // hundredths, 1..100
};
using TPayGapWorkTypes = std::array<TPayGapWorkType, 5>;

// What the computation needs of one employee.
struct TPayGapEmployee {
    int sex = 0;           // 0 male, 1 female
    int workType = 0;      // 1..4; anything else counts as regular with the full factor
    int grade = 0;         // 1..9, 0 none
    int age = 0;           // complete years on the project's reference date
    Yen annualWage = 0;
};

// Men or women of one group.
struct TPayGapSide {
    int persons = 0;      // people counted
    qint64 headcount = 0; // hundredths of a person (persons * 100 unless converted)
    Yen wageTotal = 0;
    bool empty() const { return headcount == 0; }
    // The average annual wage in yen, rounded half up.
    qint64 average() const;
};

// One row of the table: a group with its men and women and their ratio.
struct TPayGapRow {
    QString label;
    TPayGapSide men, women;
    // Women's average as a percentage of men's in tenths of a percent (723 = 72.3%), rounded
    // half up at the second decimal; empty when the group has no man or no woman.
    std::optional<int> ratioTenths() const;
};

struct TPayGapResult {
    bool converted = false;
    std::array<TPayGapRow, 3> groups; // 全労働者, 正規雇用労働者, パート・有期労働者
    std::vector<TPayGapRow> byGrade; // grades 1..9 that have someone, then "なし"
    std::array<TPayGapRow, 4> byAge; // ～29, 30～39, 40～49, 50～
};

// `converted`: part of a person counts by the work type's factor (headcount converted by
// working hours); otherwise everybody counts as one person.
TPayGapResult ComputePayGap(const std::vector<TPayGapEmployee> &employees,
                            const TPayGapWorkTypes &workTypes, bool converted,
                            const std::array<QString, 10> &gradeNames = {});

// "72.3" for 723, "-" for none.
QString RatioText(const std::optional<int> &tenths);
// The number of persons as shown: a whole number, or with two decimals when converted.
QString HeadcountText(const TPayGapSide &side, bool converted);
// The note under the table saying which amount and which way of counting were used.
QString PayGapNote(bool converted);

inline const QString kPayGapTitle = QStringLiteral("男女の賃金の差異");
inline const QStringList kPayGapGroups = {QStringLiteral("全労働者"),
                                          QStringLiteral("正規雇用労働者"),
                                          QStringLiteral("パート・有期労働者")};
inline const QStringList kPayGapAgeBands = {QStringLiteral("～29歳"), QStringLiteral("30～39歳"),
                                            QStringLiteral("40～49歳"), QStringLiteral("50歳～")};
inline const QStringList kPayGapCategories = {QStringLiteral("正規雇用"),
                                              QStringLiteral("パート・有期")};
