/*
 * Opens a fresh INI-format QSettings on the settings file under the application path.
 */
#include "ui_settings.h"

#include "database_location.h"
#include "state.h"

std::unique_ptr<QSettings> UiSettings() {
    return std::make_unique<QSettings>(G().gAppPath + dbloc::kSettingsFile, QSettings::IniFormat);
}
