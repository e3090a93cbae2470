#pragma once

#include <QString>
#include <QUrl>

namespace tarvelo {

// Where the help page "help.htm" is for a program in `executableDir`: beside the
// program (a build), else in the data folder of an installed program
// (bin/../share/tarvelo); beside the program when neither holds it.
QString helpPagePath(const QString& executableDir);

// The help page as a file URL, with every blank and non-ASCII character of the
// path percent-encoded.
QUrl helpUrl(const QString& executableDir);

// Opens the help page in the default browser; throws Error "Couldn't launch
// default browser" when the browser cannot be started. A missing page is left to
// the browser to report.
void openHelp();

} // namespace tarvelo
