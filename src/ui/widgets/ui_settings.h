#pragma once
// What the program remembers of the user's work between runs (window places and sizes, the
// last project opened, ...): kept in the settings file beside the program, in one group per
// purpose, next to the database location the same file holds.

#include <QSettings>
#include <memory>

// The settings file beside the program, for reading and writing; what is set is written when
// the object goes.
std::unique_ptr<QSettings> UiSettings();
