#include "app/application.h"

#include "windows/area_window.h"
#include "windows/command.h"
#include "windows/map_window.h"
#include "windows/settings_dialog.h"
#include "windows/window_font.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tarvelo {

namespace {

// Qt's file dialogs and standard buttons speak Japanese whatever the system's
// language, as every caption of the program does.
void installJapaneseTranslations()
{
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Tarvelo"));
    // No display name: the window system would append it to every window's title.
    QApplication::setApplicationVersion(QStringLiteral(TARVELO_VERSION));
    QApplication::setFont(windowFont());
    // The run ends when the area window closes, not when the last window does.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every pointer move of a stroke is drawn: none is merged into the next while the
    // program is busy.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    installJapaneseTranslations();
}

Application::Application(StartMode mode)
    : workspace_(mode)
{
    areaWindow_ = std::make_unique<AreaWindow>(workspace_);
    workspace_.areaWindow = areaWindow_.get();
    // exit(), not quit(): quit() would first ask the map window to close, and its
    // close handler would write the settings that this way of ending leaves alone.
    QObject::connect(
        areaWindow_.get(), &AreaWindow::closed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    areaWindow_->show();
    settingsDialog_ = std::make_unique<SettingsDialog>(workspace_.session.document().settings, mode);
    workspace_.settingsDialog = settingsDialog_.get();
    mapWindow_ = std::make_unique<MapWindow>(workspace_);
}

Application::~Application() = default;

void Application::openMap(const QString& path)
{
    runCommand(mapWindow_.get(), [&] { mapWindow_->openMapFile(path); });
}

void Application::show()
{
    mapWindow_->show();
    mapWindow_->raise();
    mapWindow_->activateWindow();
}

} // namespace tarvelo
