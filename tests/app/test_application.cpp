// Start-up as the program does it: the three windows in their order, which one
// ends the run, and the settings dialog reached from the map window.

#include "window_fixture.h"

#include "app/application.h"
#include "image/bmp_file.h"
#include "windows/settings_dialog.h"
#include "windows/area_window.h"
#include "windows/map_window.h"

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <qpa/qplatformwindow.h>
#include <QLineEdit>
#include <QSignalSpy>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace tarvelo;
using namespace tarvelo::test;

namespace {
// The function with which Qt's platforms form the title the window system shows.
struct ShownTitle : QPlatformWindow {
    using QPlatformWindow::formatWindowTitle;
};
} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithBothWindowsAndTheDialogHidden()
    {
        TemporaryConfig config;
        RecordingSeams seams;
        prepareApplication();
        Application application;
        application.show();
        QVERIFY(application.areaWindow().isVisible());
        QVERIFY(application.mapWindow().isVisible());
        QVERIFY(application.settingsDialog().isHidden());
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));
        QVERIFY(seams.errors.isEmpty());
    }

    void closingTheAreaWindowEndsTheRun()
    {
        TemporaryConfig config;
        RecordingSeams seams;
        prepareApplication();
        Application application;
        application.show();
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QTimer::singleShot(0, &application.areaWindow(), &QWidget::close);
        // The run's event loop ends by itself once the area window has closed.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!QFile::exists(config.settingsPath()));
    }

    // The window system shows each title as it is: no application name appended.
    // Assistive technology sees both windows as frames.
    void windowsShowTheirOwnTitlesAsFrames()
    {
        TemporaryConfig config;
        RecordingSeams seams;
        prepareApplication();
        Windows windows;
        for (QWidget* window : {static_cast<QWidget*>(windows.mapWindow.get()), static_cast<QWidget*>(windows.areaWindow.get())}) {
            QCOMPARE(ShownTitle::formatWindowTitle(window->windowTitle(), QStringLiteral(" — ")),
                     window->windowTitle());
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Window);
        }
        QCOMPARE(windows.areaWindow->windowTitle(), QStringLiteral("範囲面積"));
    }

    // Qt's own dialogs speak Japanese whatever the system's language; message boxes
    // keep their one "OK".
    void qtDialogsSpeakJapanese()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        prepareApplication();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("ファイル名(&N):"));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Tarvelo"), QStringLiteral("x"), QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    }

    // A map named on the command line opens as Open opens it; one that fails shows
    // the loader's message and leaves the start-up state.
    void mapFromTheCommandLineOpens()
    {
        TemporaryConfig config;
        RecordingSeams seams;
        prepareApplication();
        Application application;
        application.show();
        const QString path = config.path(QStringLiteral("hill.bmp"));
        writeBmpFile(Raster(50, 40, kBlack), path.toStdString());
        application.openMap(path);
        QVERIFY(seams.errors.isEmpty());
        QCOMPARE(application.workspace().session.document().map, Raster(50, 40, kBlack));
        QCOMPARE(application.workspace().session.document().area, Raster(50, 40, kWhite));
        QCOMPARE(application.mapWindow().fileName(), path);

        application.openMap(config.path(QStringLiteral("missing.bmp")));
        QCOMPARE(seams.takeErrors(),
                 QStringList{QStringLiteral("ファイル %1 は開けません.").arg(config.path(QStringLiteral("missing.bmp")))});
        QCOMPARE(application.mapWindow().fileName(), path);
    }

    void settingsCommandFillsTheDialogWithTheCurrentValues()
    {
        TemporaryConfig config;
        RecordingSeams seams;
        Windows windows;
        windows.workspace.session.document().settings = {2.5, 25000, 0.5};
        windows.mapWindow->editSettings();
        QVERIFY(windows.settingsDialog->isVisible());
        QCOMPARE(windows.settingsDialog->dpiBox->text(), QStringLiteral("2.5"));
        QCOMPARE(windows.settingsDialog->scaleBox->text(), QStringLiteral("25000"));
        QCOMPARE(windows.settingsDialog->intervalBox->text(), QStringLiteral("0.5"));
        windows.settingsDialog->dpiBox->setText(QStringLiteral("300"));
        windows.settingsDialog->acceptSettings();
        QCOMPARE(windows.workspace.session.document().settings.dpi, 300.0);
        QVERIFY(windows.settingsDialog->isHidden());
    }
};

QTEST_MAIN(ApplicationTest)
#include "test_application.moc"
