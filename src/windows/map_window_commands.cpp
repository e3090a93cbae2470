// The map window's commands: files, the clipboard, line work, measurements, the
// settings dialog, the memo and help.

#include "windows/map_window.h"

#include "image/bmp_file.h"
#include "image/clipboard_picture.h"
#include "image/picture_file.h"
#include "windows/about_text.h"
#include "windows/command.h"
#include "windows/help_page.h"
#include "windows/memo_box.h"
#include "windows/memo_file.h"
#include "windows/settings_dialog.h"
#include "windows/typed_file_name.h"

#include <QLineEdit>

#include <optional>
#include <string>

namespace tarvelo {

namespace {

// Shown as "ビットマップ(*.bmp)", matching *.bmp.
const QString kBitmapFilter = QStringLiteral("ビットマップ(*.bmp) (*.bmp)");

// The open dialog's choices: the bitmaps, and for the workbench every picture that opens.
QString openFilter(bool allCommands)
{
    if (!allCommands)
        return kBitmapFilter;
    QStringList patterns;
    for (const std::string& extension : openableExtensions())
        patterns << QStringLiteral("*.") + QString::fromStdString(extension);
    return kBitmapFilter + QStringLiteral(";;画像ファイル (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
const QString kBitmapSuffix = QStringLiteral("bmp");
constexpr int kPaletteDisplayDepth = 8;

} // namespace

void MapWindow::openMap()
{
    const QString typed = uiSeams().openFileName(this, openFilter(offersAllCommands(mode_)));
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
    emit workspace_.mapChanged();
    emit workspace_.areaChanged();
    if (paletteDisplay) {
        uiSeams().beep();
        return;
    }
    // The session selected the point tool; its button shows it.
    selectPointTool();
}

void MapWindow::saveMapAs()
{
    const QString typed = uiSeams().saveFileName(this, kBitmapFilter);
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
    writeBmpFile(session_.document().map, fileName_.toStdString());
}

void MapWindow::copyMap()
{
    putOnClipboard(session_.document().map);
}

void MapWindow::cutMap()
{
    copyMap();
    session_.cutMap();
    emit workspace_.mapChanged();
}

void MapWindow::pasteMap()
{
    if (const std::optional<Raster> pasted = clipboardRaster()) {
        session_.pasteOnMap(*pasted);
        emit workspace_.mapChanged();
    }
}

void MapWindow::thinLines()
{
    BusyCursor busy;
    session_.thinMap();
    emit workspace_.mapChanged();
}

void MapWindow::thickenLines()
{
    BusyCursor busy;
    session_.thickenMap();
    emit workspace_.mapChanged();
}

void MapWindow::measureSlope()
{
    BusyCursor busy;
    if (const std::optional<std::string> angle = session_.slopeText(elevationBox->text().toStdString()))
        slopeBox->setText(QString::fromStdString(*angle));
}

void MapWindow::measureArea()
{
    BusyCursor busy;
    areaBox->setText(QString::fromStdString(session_.areaText()));
}

void MapWindow::recalculate()
{
    BusyCursor busy;
    const std::optional<std::string> angle = session_.recalculate(
        elevationBox->text().toStdString(),
        [this](const std::string& area) { areaBox->setText(QString::fromStdString(area)); });
    if (angle)
        slopeBox->setText(QString::fromStdString(*angle));
}

void MapWindow::estimateElevation()
{
    std::string metres;
    {
        // Without a segment nothing is walked, and there is nothing to wait for.
        std::optional<BusyCursor> busy;
        if (session_.document().polyline.segmentCount() > 0)
            busy.emplace();
        metres = session_.elevationText();
    }
    // Written once the cursor is back, as the count's last step.
    elevationBox->setText(QString::fromStdString(metres));
}

void MapWindow::editSettings()
{
    workspace_.settingsDialog->showSettings();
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
    openHelp();
}

void MapWindow::showVersion()
{
    showAbout(this);
}

} // namespace tarvelo
