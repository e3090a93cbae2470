#pragma once

#include "app/measurement_settings.h"

#include <string>

namespace tarvelo {

// "tarvelo.ini" in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
//
// The file is an INI file in UTF-8 (plain ASCII in practice); its bytes are kept as
// they are, so other sections, keys, comments, blank lines and line ends survive a
// write. Section and key names match case-insensitively (ASCII). A value is the text
// after the key's '=', with surrounding blanks (spaces, tabs) trimmed and then one
// pair of matching surrounding quotes (" or ') removed. Where a section or key occurs
// twice, the first one counts.
std::string settingsFilePath();

// Reads "dpi" (default text "120"), "scale" ("25000") and "itv" ("10") of the section
// "Options", in that order, storing each before the next is read, so a value that is
// not a number (Error with messages::notAFloat) leaves the earlier ones updated and
// the later ones as they were. A missing or unreadable file, section or key is no
// error: the default text is read.
void readSettings(MeasurementSettings& settings, const std::string& path = settingsFilePath());

// Sets "dpi", "scale" and "itv" of the section "Options" to their general text forms,
// adding whatever is missing (the folder too), and leaves every other line as it was.
// The new file replaces the old one in a single rename, so a failure (Error with
// messages::cannotWrite("tarvelo.ini")) leaves the old file whole and unchanged.
void writeSettings(const MeasurementSettings& settings, const std::string& path = settingsFilePath());

} // namespace tarvelo
