#include "app/application.h"

#include "app/settings_dialog.h"
#include "windows/area_window.h"
#include "windows/map_window.h"
#include "windows/window_font.h"

#include <QApplication>

namespace tarvelo {

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Tarvelo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo"));
    QApplication::setApplicationVersion(QStringLiteral(TARVELO_VERSION));
    QApplication::setFont(windowFont());
    // The run ends when the area window closes, not when the last window does.
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::Application()
{
    form4_ = std::make_unique<TForm4>();
    session_.Form4 = form4_.get();
    // exit(), not quit(): quit() would first ask the map window to close, and its
    // close handler would write the settings that this way of ending leaves alone.
    QObject::connect(
        form4_.get(), &TForm4::closed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    form4_->show();
    form3_ = std::make_unique<TForm3>(session_.settings);
    session_.Form3 = form3_.get();
    form1_ = std::make_unique<TForm1>(session_);
    session_.Form1 = form1_.get();
}

Application::~Application() = default;

void Application::show()
{
    form1_->show();
    form1_->raise();
    form1_->activateWindow();
}

} // namespace tarvelo
