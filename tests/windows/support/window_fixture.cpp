/*
 * Builds the environment each window test runs in. RecordingSeams swaps the global UI seams for
 * lambdas that write into its public fields and answer from its queues, and puts back a saved copy
 * when it is destroyed. TemporaryConfig points XDG_CONFIG_HOME at a throwaway folder. Windows
 * creates the area window, settings dialog and map window, and links the first two into the
 * workspace. WindowSession shows two of them and, on teardown, fails if an untaken error or an
 * unrestored hourglass remains. WindowTest emplaces a fresh session before each test and resets it
 * after.
 */
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <utility>

namespace tarvelo::test {

RecordingSeams::RecordingSeams()
    : saved_(uiSeams())
{
    UiSeams& seams = uiSeams();
    seams.showError = [this](QWidget*, const QString& message) { errors << message; };
    seams.showInformation = [this](QWidget*, const QString&, const QString& text) { informationTexts << text; };
    seams.openFileName = [this](QWidget*, const QString& filter) {
        openFilters << filter;
        // Answers are consumed first in, first out; once the queue is empty, every further dialog
        // gets an empty string, which is a cancel.
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    };
    seams.saveFileName = [this](QWidget*, const QString&) {
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    };
    seams.launchUrl = [this](const QUrl& url) {
        launchedUrls << url;
        return launchSucceeds;
    };
    seams.beep = [this] { ++beeps; };
    seams.askCalibratedDpi = [this](QWidget*, double pixels, double) {
        calibratedPixels << pixels;
        return calibrationAnswer;
    };
    seams.screenColourDepth = [this] { return screenDepth; };
    seams.showHourglass = [this] {
        ++hourglassDepth;
        ++hourglassShown;
    };
    seams.restoreCursor = [this] { --hourglassDepth; };
}

RecordingSeams::~RecordingSeams()
{
    uiSeams() = saved_;
}

QStringList RecordingSeams::takeErrors()
{
    return std::exchange(errors, {});
}

TemporaryConfig::TemporaryConfig()
{
    // This is set in the constructor, and WindowSession builds config before windows, so any
    // settings read while the windows are made come from this folder.
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
}

QString TemporaryConfig::settingsPath() const
{
    return dir_.filePath(QStringLiteral("tarvelo.ini"));
}

Windows::Windows(StartMode mode)
    : workspace(mode)
{
    areaWindow = std::make_unique<AreaWindow>(workspace);
    // The map window is made last, after the area window and settings dialog are both stored in
    // the workspace.
    workspace.areaWindow = areaWindow.get();
    settingsDialog = std::make_unique<SettingsDialog>(workspace.session.document().settings, mode);
    workspace.settingsDialog = settingsDialog.get();
    mapWindow = std::make_unique<MapWindow>(workspace);
}

Windows::~Windows() = default;

WindowSession::WindowSession(StartMode mode)
    : windows(mode)
{
    windows.areaWindow->show();
    windows.mapWindow->show();
}

WindowSession::~WindowSession()
{
    QVERIFY2(seams.errors.isEmpty(), qPrintable(QStringLiteral("errors shown: ") + seams.errors.join(QLatin1Char('|'))));
    // Each showHourglass must be matched by a restoreCursor; for example, two shows and one
    // restore leave 1 and fail here.
    QCOMPARE(seams.hourglassDepth, 0);
}

void WindowTest::init()
{
    ui.emplace(mode_);
    // The clipboard is cleared after the session is built, so no image from an earlier test is
    // there during prepare() or the test.
    QGuiApplication::clipboard()->clear();
    prepare();
}

void WindowTest::cleanup()
{
    ui.reset();
}

void drag(QWidget* view, QPoint from, QPoint to)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
}

void click(QWidget* view, QPoint at)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace tarvelo::test
