/*
 * Looks up in the in-memory design tables a band's matrix raise rate for an evaluation and zone,
 * and a band's highest amount from its zone limits; the overload without a table reads gMatTbl
 * from the project state.
 */
#include "band_tables.h"

#include "state.h"

Yen BandUpperBound(const std::array<Yen, 6> &zoneJyogen, int zoneSu) {
    // For example, zoneSu 3 gives zoneJyogen[3], while 0, 1 or 6 give zoneJyogen[1].
    return zoneSu >= 2 && zoneSu <= 5 ? zoneJyogen[zoneSu] : zoneJyogen[1];
}

double FindMatrixRate(const TMATTBL &table, int bandId, int evaluation, int zone) {
    if (zone < 1 || zone > 5) return 0.0;
    for (const TMATHYOUKA &row : table.Rows) {
        if (row.BandId != bandId) continue;
        for (const TMATRIX &cell : row.Cells)
            if (cell.YHyouka == evaluation) return cell.Up[zone];
        return 0.0; // only the band's first group is searched
    }
    return 0.0;
}

double FindMatrixRate(int bandId, int evaluation, int zone) {
    return FindMatrixRate(G().gMatTbl, bandId, evaluation, zone);
}
