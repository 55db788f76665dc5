#pragma once
// The statements of the gender pay gap of the open project: what the computation reads of the
// employees (sex, work type, grade, age, annual income), the employment category and factor of
// every work type (MKOYOU), and the disclosure's settings and explanation (MSAIGAI).

#include "pay_gap.h"

#include <QString>
#include <vector>

struct TPayGapSettings {
    bool converted = false; // headcount converted by the work type factors
    QString explanation;    // 説明欄
};

// Every employee of the open project, by code.
std::vector<TPayGapEmployee> ReadPayGapEmployees();
// Category and factor of work types 1..4; a work type without a row is regular, factor 1.
TPayGapWorkTypes ReadPayGapWorkTypes();
// The disclosure's settings; a project without them: persons counted, no explanation.
TPayGapSettings ReadPayGapSettings();
// Replaces the disclosure's settings in one save; false when they were not kept.
bool SavePayGapSettings(const TPayGapSettings &settings);
