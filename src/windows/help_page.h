#pragma once

#include <QString>
#include <QUrl>

namespace tarvelo {

// The help page "help.htm" in `executableDir`, as a file URL with every blank and
// non-ASCII character of the path percent-encoded.
QUrl helpUrl(const QString& executableDir);

// Opens the help page beside the executable in the default browser; throws Error
// "Couldn't launch default browser" when the browser cannot be started. A missing
// page is left to the browser to report.
void openHelp();

} // namespace tarvelo
