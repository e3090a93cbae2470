/*
 * Finds the help page beside the program or in an installed data folder and opens it through
 * uiSeams. A failed browser launch becomes an Error.
 */
#include "windows/help_page.h"

#include "platform/error.h"
#include "platform/messages.h"
#include "windows/ui_seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <string>

namespace tarvelo {

namespace {
const QString kPageName = QStringLiteral("help.htm");
const QString kInstalledDataFolder = QStringLiteral("../share/tarvelo");
} // namespace

QString helpPagePath(const QString& executableDir)
{
    const QDir folder(executableDir);
    const QString beside = folder.filePath(kPageName);
    const QString installed = QDir::cleanPath(folder.filePath(kInstalledDataFolder + QLatin1Char('/') + kPageName));
    // The installed copy wins only when no page is beside the program. For /opt/x/bin, cleanPath
    // turns the path into /opt/x/share/tarvelo/help.htm.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return installed;
    return beside;
}

QUrl helpUrl(const QString& executableDir)
{
    return QUrl::fromLocalFile(helpPagePath(executableDir));
}

void openHelp()
{
    if (!uiSeams().launchUrl(helpUrl(QCoreApplication::applicationDirPath())))
        throw Error(std::string(messages::kBrowserLaunchFailed));
}

} // namespace tarvelo
