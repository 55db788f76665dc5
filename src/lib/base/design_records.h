#pragma once
// The values the raise-curve design works with: the points of the five designs as the screen
// holds them. Its employees are those of the analysis charts (TAnalysisEmployee in records.h).

#include "records.h"

#include <QString>
#include <array>

// The points of one design: X values (ages) and amounts in yen, [1..6].
struct TDesignPoints {
    std::array<int, 7> age{};
    std::array<Yen, 7> amount{};
};
// The five designs, [1..5].
using TDesignSet = std::array<TDesignPoints, 6>;

// One row of the design wage table (DCHINGIN): one year of one design.
struct TDesignWageRow {
    int design = 0;        // SDCO 1..5
    int no = 0;            // NO: position from the design's lowest age, 1 first
    int age = 0;           // SNENREI
    Yen amount = 0;        // SKIN
    Yen increase = 0;      // SUPKIN, to the next year
    double rate = 0.0;     // SUPRITSU, percent with 2 decimals
    int index = 0;         // KAKUSA, percent of the amount at the lowest age
};
