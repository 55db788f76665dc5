#pragma once
// The statements of the work types of the open project (SALARYNAME, ids 1..4, with their
// employment category and headcount factor in MKOYOU): the list, one work type, saving and
// deleting.

#include "records.h"

#include <QStringList>

class TRowStamp;

// "id : name" of every work type, by id.
QStringList WorkTypeItems();
// The work type `id`; false (and an empty record) when it has none. With `stamp`, stamps its
// row as read (none, for an id not stored).
bool ReadWorkType(int id, TSALARYTBL &workType, TRowStamp *stamp = nullptr);
// Replaces the stored work type `id` (delete, then insert, as one save); false when nothing
// was kept. With a stamp, saving and deleting write only when the row is still as stamped
// (otherwise stamp->conflicted()).
bool SaveWorkType(int id, const TSALARYTBL &workType, TRowStamp *stamp = nullptr);
bool DeleteWorkType(int id, TRowStamp *stamp = nullptr);
// A stored headcount factor (1 a whole person) in hundredths; anything outside 0.01..1 is 1.
int FactorHundredths(double factor);
