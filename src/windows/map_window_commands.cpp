// The map window's commands: files, the clipboard, line work, measurements, the
// settings dialog, the memo and help.

#include "windows/map_window.h"

#include "image/bmp_file.h"
#include "image/clipboard_picture.h"
#include "image/file_extension.h"
#include "image/picture_file.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "windows/about_text.h"
#include "windows/command.h"
#include "windows/help_page.h"
#include "windows/memo_box.h"
#include "windows/memo_file.h"
#include "windows/settings_dialog.h"
#include "windows/typed_file_name.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <optional>
#include <string>

namespace tarvelo {

namespace {

// Shown as "ビットマップ(*.bmp)", matching *.bmp.
const QString kBitmapFilter = QStringLiteral("ビットマップ(*.bmp) (*.bmp)");

// Every picture that opens, as one filter.
QString picturesFilter()
{
    QStringList patterns;
    for (const std::string& extension : openableExtensions())
        patterns << QStringLiteral("*.") + QString::fromStdString(extension);
    return QStringLiteral("画像ファイル (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The open dialog's choices: the bitmaps, then, in a start with every command, every
// picture that opens; the workbench lists every picture first.
QString openFilter(StartMode mode)
{
    if (isWorkbench(mode))
        return picturesFilter() + QStringLiteral(";;") + kBitmapFilter;
    if (offersAllCommands(mode))
        return kBitmapFilter + QStringLiteral(";;") + picturesFilter();
    return kBitmapFilter;
}

// The workbench saves PNG as well as BMP, as the name's extension says.
const QString kSaveFilterWorkbench = kBitmapFilter + QStringLiteral(";;PNG (*.png)");
const QString kBitmapSuffix = QStringLiteral("bmp");
constexpr int kPaletteDisplayDepth = 8;

} // namespace

void MapWindow::openMap()
{
    const QString typed = uiSeams().openFileName(this, openFilter(mode_));
    if (typed.isEmpty()) {
        // Cancelled: the designation still starts afresh.
        selectPointTool();
        session_.document().polyline.clear();
        return;
    }
    openMapFile(withDefaultExtension(typed, kBitmapSuffix));
}

void MapWindow::openMapFile(const QString& path)
{
    const bool paletteDisplay = uiSeams().screenColourDepth() == kPaletteDisplayDepth;
    {
        // A failed load throws here and leaves everything as it was, the file name
        // included, so a later Save cannot overwrite the file that failed.
        BusyCursor busy;
        session_.openMap(path.toStdString(),
                         paletteDisplay ? MapPreparation::LeaveAsLoaded : MapPreparation::Prepare);
    }
    fileName_ = path;
    workspace_.mapReplaced();
    workspace_.areaReplaced();
    if (paletteDisplay) {
        uiSeams().beep();
        return;
    }
    // The session selected the point tool; its button shows it.
    selectPointTool();
}

void MapWindow::saveMapAs()
{
    const QString typed = uiSeams().saveFileName(this, isWorkbench(mode_) ? kSaveFilterWorkbench : kBitmapFilter);
    if (typed.isEmpty())
        return;
    fileName_ = withDefaultExtension(typed, kBitmapSuffix);
    saveMap();
}

void MapWindow::saveMap()
{
    if (fileName_.isEmpty()) {
        saveMapAs();
        return;
    }
    const std::string path = fileName_.toStdString();
    if (!isWorkbench(mode_)) {
        writeBmpFile(session_.document().map, path);
        return;
    }
    // PNG for a .png name, BMP for a .bmp one; never the bytes of one format under
    // the other's name or a third's.
    const std::string extension = lowerExtensionOf(path);
    if (extension != "png" && extension != "bmp")
        throw Error(messages::unknownExtension(extensionOf(path)));
    writePictureFile(session_.document().map, path);
}

void MapWindow::copyMap()
{
    putOnClipboard(session_.document().map);
}

void MapWindow::cutMap()
{
    copyMap();
    emit workspace_.mapChanged(session_.cutMap());
}

void MapWindow::pasteMap()
{
    if (const std::optional<Raster> pasted = clipboardRaster())
        emit workspace_.mapChanged(session_.pasteOnMap(*pasted));
}

void MapWindow::thinLines()
{
    BusyCursor busy;
    emit workspace_.mapChanged(session_.thinMap());
}

void MapWindow::thickenLines()
{
    BusyCursor busy;
    emit workspace_.mapChanged(session_.thickenMap());
}

void MapWindow::measureSlope()
{
    BusyCursor busy;
    if (const std::optional<std::string> angle = session_.slopeText(elevationTyped())) {
        slopeBox->setText(QString::fromStdString(*angle));
        noteSlopeResult();
    }
}

void MapWindow::measureArea()
{
    BusyCursor busy;
    areaBox->setText(QString::fromStdString(session_.areaText()));
    noteAreaResult();
}

void MapWindow::recalculate()
{
    BusyCursor busy;
    const std::optional<std::string> angle = session_.recalculate(elevationTyped(), [this](const std::string& area) {
        areaBox->setText(QString::fromStdString(area));
        noteAreaResult();
    });
    if (angle) {
        slopeBox->setText(QString::fromStdString(*angle));
        noteSlopeResult();
    }
}

void MapWindow::estimateElevation()
{
    estimate(ElevationEstimator::Count);
}

void MapWindow::estimate(ElevationEstimator estimator)
{
    std::string metres;
    {
        // Without a segment nothing is walked, and there is nothing to wait for.
        std::optional<BusyCursor> busy;
        if (session_.document().polyline.segmentCount() > 0)
            busy.emplace();
        metres = session_.elevationText(estimator);
    }
    // Written once the cursor is back, as the count's last step.
    elevationBox->setText(QString::fromStdString(metres));
}

void MapWindow::editSettings()
{
    // The workbench offers the resolution the map's file records, as a choice.
    const Document& document = session_.document();
    workspace_.settingsDialog->showSettings(isWorkbench(mode_) ? document.recordedDpi : std::nullopt);
}

void MapWindow::recordResults()
{
    memo->addLine(MemoBox::recordLine(areaBox->text(), slopeBox->text()));
}

void MapWindow::saveMemo()
{
    tarvelo::saveMemo(this, *memo);
}

void MapWindow::showUsage()
{
    if (!isWorkbench(mode_)) {
        openHelp();
        return;
    }
    try {
        openHelp();
    } catch (const Error&) {
        // Without a browser the page can still be read: its path is given.
        throw Error(QStringLiteral("ブラウザを起動できませんでした。ヘルプページはここにあります:\n%1")
                        .arg(helpPagePath(QCoreApplication::applicationDirPath()))
                        .toStdString());
    }
}

void MapWindow::showVersion()
{
    showAbout(this);
}

} // namespace tarvelo
