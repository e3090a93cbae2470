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
    installJapaneseTranslations();
}

Application::Application(bool allCommands)
{
    form4_ = std::make_unique<TForm4>(session_);
    session_.Form4 = form4_.get();
    // exit(), not quit(): quit() would first ask the map window to close, and its
    // close handler would write the settings that this way of ending leaves alone.
    QObject::connect(
        form4_.get(), &TForm4::closed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    form4_->show();
    form3_ = std::make_unique<TForm3>(session_.document.settings);
    session_.Form3 = form3_.get();
    form1_ = std::make_unique<TForm1>(session_, allCommands);
    session_.Form1 = form1_.get();
}

Application::~Application() = default;

void Application::openMap(const QString& path)
{
    runCommand(form1_.get(), [&] { form1_->OpenFile(path); });
}

void Application::show()
{
    form1_->show();
    form1_->raise();
    form1_->activateWindow();
}

} // namespace tarvelo
