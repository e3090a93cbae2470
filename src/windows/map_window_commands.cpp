// The map window's commands: files, the clipboard, line work, measurements, the
// settings dialog, the memo and help.

#include "windows/map_window.h"

#include "image/bmp_file.h"
#include "image/clipboard_picture.h"
#include "image/open_map.h"
#include "image/picture_file.h"
#include "raster/measurement_text.h"
#include "raster/thicken.h"
#include "raster/thin.h"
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

void TForm1::Open1Click()
{
    const QString typed = uiSeams().openFileName(this, openFilter(allCommands_));
    if (typed.isEmpty()) {
        // Cancelled: the designation still starts afresh.
        ToolButton1Click();
        document_.polyline.clear();
        return;
    }
    OpenFile(withDefaultExtension(typed, kBitmapSuffix));
}

void TForm1::OpenFile(const QString& path)
{
    const bool paletteDisplay = uiSeams().screenColourDepth() == kPaletteDisplayDepth;
    {
        // A failed load throws here and leaves everything as it was, the file name
        // included, so a later Save cannot overwrite the file that failed.
        BusyCursor busy;
        openMap(path.toStdString(), document_.map, document_.area,
                paletteDisplay ? MapPreparation::LeaveAsLoaded : MapPreparation::Prepare);
    }
    FFileName = path;
    pen_ = Pen{};
    emit session_.mapChanged();
    emit session_.areaChanged();
    if (paletteDisplay) {
        uiSeams().beep();
        return;
    }
    ToolButton1Click();
    document_.polyline.clear();
}

void TForm1::Saveas1Click()
{
    const QString typed = uiSeams().saveFileName(this, kBitmapFilter);
    if (typed.isEmpty())
        return;
    FFileName = withDefaultExtension(typed, kBitmapSuffix);
    Save1Click();
}

void TForm1::Save1Click()
{
    if (FFileName.isEmpty()) {
        Saveas1Click();
        return;
    }
    writeBmpFile(document_.map, FFileName.toStdString());
}

void TForm1::Copy1Click()
{
    putOnClipboard(document_.map);
}

void TForm1::Cut1Click()
{
    Copy1Click();
    fillRect(document_.map, 0, 0, kViewWidth, kViewHeight, kWhite);
    emit session_.mapChanged();
}

void TForm1::Paste1Click()
{
    if (const std::optional<Raster> pasted = clipboardRaster()) {
        drawRaster(document_.map, *pasted, Point{0, 0});
        emit session_.mapChanged();
    }
}

void TForm1::SLIM1Click()
{
    BusyCursor busy;
    thinLines(document_.map);
    emit session_.mapChanged();
}

void TForm1::thick1Click()
{
    BusyCursor busy;
    thickenMapLines(document_.map);
    emit session_.mapChanged();
}

void TForm1::frac1Click()
{
    BusyCursor busy;
    const MeasurementSettings& settings = document_.settings;
    if (const std::optional<std::string> angle =
            slopeText(document_.polyline, Edit4->text().toStdString(), settings.dpi, settings.scale))
        Edit3->setText(QString::fromStdString(*angle));
}

void TForm1::fracw1Click()
{
    BusyCursor busy;
    const MeasurementSettings& settings = document_.settings;
    Edit1->setText(QString::fromStdString(areaText(document_.area, settings.dpi, settings.scale)));
}

void TForm1::BitBtn1Click()
{
    fracw1Click();
    frac1Click();
}

void TForm1::hyoko1Click()
{
    std::string metres;
    {
        // Without a segment nothing is walked, and there is nothing to wait for.
        std::optional<BusyCursor> busy;
        if (document_.polyline.segmentCount() > 0)
            busy.emplace();
        metres = elevationText(document_.map, document_.polyline, document_.settings.itv);
    }
    // Written once the cursor is back, as the count's last step.
    Edit4->setText(QString::fromStdString(metres));
}

void TForm1::sikii1Click()
{
    session_.Form3->showSettings();
}

void TForm1::Button1Click()
{
    Memo1->addLine(MemoBox::recordLine(Edit1->text(), Edit3->text()));
}

void TForm1::bb1Click()
{
    saveMemo(this, *Memo1);
}

void TForm1::usage1Click()
{
    openHelp();
}

void TForm1::version1Click()
{
    showAbout(this);
}

} // namespace tarvelo
