#include "windows/help_page.h"

#include "platform/error.h"
#include "platform/messages.h"
#include "windows/ui_seams.h"

#include <QCoreApplication>
#include <QDir>

#include <string>

namespace tarvelo {

QUrl helpUrl(const QString& executableDir)
{
    return QUrl::fromLocalFile(QDir(executableDir).filePath(QStringLiteral("help.htm")));
}

void openHelp()
{
    if (!uiSeams().launchUrl(helpUrl(QCoreApplication::applicationDirPath())))
        throw Error(std::string(messages::kBrowserLaunchFailed));
}

} // namespace tarvelo
