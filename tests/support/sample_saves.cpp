/*
 * Saves one sample value and reads it back through the program's own store functions, in the data
 * or the control database.
 */
#include "sample_saves.h"

#include "settings_store.h"
#include "work_type_store.h"

namespace {
// The era table as the basic settings screen last read it.
EraSettings shownEras;
} // namespace

bool SaveSampleValue(bool data, const QString &value) {
    if (data) {
        TSALARYTBL w;
        w.SalaryName = value;
        return SaveWorkType(4, w);
    }
    // Only the name is replaced, and the rest of the table goes back as last read. Before any
    // read, shownEras is default-constructed.
    EraSettings eras = shownEras;
    eras.eras[3].name = value;
    return SaveControlSettings(nullptr, &eras);
}

QString ReadSampleValue(bool data) {
    if (data) {
        TSALARYTBL w;
        return ReadWorkType(4, w) ? w.SalaryName : QString();
    }
    return ReadEraTable(shownEras) ? shownEras.eras[3].name : QString();
}
