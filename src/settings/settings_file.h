#pragma once

#include "settings/measurement_settings.h"

#include <string>
#include <vector>

namespace tarvelo {

// "tarvelo.ini" in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config):
// an INI file in UTF-8 (plain ASCII in practice) whose other lines a write keeps
// byte for byte (see ProfileText).
std::string settingsFilePath();

// Reads "dpi" (default text "120"), "scale" ("25000") and "itv" ("10") of the section
// "Options", each on its own: a value that is not a number leaves its setting at the
// default and the keys after it are still read. Returns the conversion message
// (messages::notAFloat) of each failing key, in that order. A missing or unreadable
// file, section or key is no failure: the default text is read. A path that is not a
// regular file (a FIFO, a device) counts as unreadable and is never opened.
std::vector<std::string> readSettings(MeasurementSettings& settings, const std::string& path = settingsFilePath());

// Sets "dpi", "scale" and "itv" of the section "Options" to their general text forms,
// adding whatever is missing (the folder too), and leaves every other line as it was.
// The new file replaces the old one in a single rename, so a failure (Error with
// messages::cannotWrite("tarvelo.ini")) leaves the old file whole and unchanged. A
// path that exists but is not a regular file is refused the same way.
void writeSettings(const MeasurementSettings& settings, const std::string& path = settingsFilePath());

} // namespace tarvelo
