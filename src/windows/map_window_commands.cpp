// The map window's commands: files, the clipboard, line work, measurements, the
// settings dialog, the memo and help.

#include "windows/map_window.h"

#include "app/settings_dialog.h"
#include "image/bmp_file.h"
#include "image/qimage_bridge.h"
#include "platform/extended.h"
#include "platform/number_text.h"
#include "raster/area.h"
#include "raster/elevation.h"
#include "raster/prepare.h"
#include "raster/slope.h"
#include "raster/thicken.h"
#include "raster/thin.h"
#include "windows/about_text.h"
#include "windows/area_window.h"
#include "windows/command.h"
#include "windows/help_page.h"
#include "windows/image_view.h"
#include "windows/memo_box.h"
#include "windows/memo_file.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include <optional>

namespace tarvelo {

namespace {

// Shown as "ビットマップ(*.bmp)", matching *.bmp.
const QString kBitmapFilter = QStringLiteral("ビットマップ(*.bmp) (*.bmp)");
constexpr int kPaletteDisplayDepth = 8;
constexpr int kAngleDecimals = 2;
constexpr int kAreaDecimals = 4;
constexpr int kElevationDecimals = 1;

QString fixedText(long double value, int decimals)
{
    return QString::fromStdString(formatFixed(value, decimals));
}

// The clipboard's bitmap, or nothing when it holds none.
std::optional<Raster> clipboardRaster()
{
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    if (!held || !held->hasImage())
        return std::nullopt;
    return rasterFromImage(QGuiApplication::clipboard()->image());
}

} // namespace

void TForm1::Open1Click()
{
    const QString path = uiSeams().openFileName(this, kBitmapFilter, QStringLiteral("BMP"));
    if (!path.isEmpty()) {
        // A failed load throws here and leaves everything as it was, the file name
        // included, so a later Save cannot overwrite the file that failed to load.
        Raster loaded = readBmpFile(path.toStdString());
        FFileName = path;
        map_ = std::move(loaded);
        pen_ = Pen{};
        // Added pixels are white whatever the area window last painted with, so
        // nothing beyond the view is counted as region.
        Raster& area = session_.Form4->areaRaster();
        area.resize(map_.width(), map_.height(), kWhite);
        Image->update();
        session_.Form4->refresh();
        if (uiSeams().screenColourDepth() == kPaletteDisplayDepth) {
            uiSeams().beep();
            return;
        }
        BusyCursor busy;
        prepareView(map_, area);
        Image->update();
        session_.Form4->refresh();
    }
    ToolButton1Click();
    session_.polyline.PointCount = 0;
}

void TForm1::Saveas1Click()
{
    const QString path = uiSeams().saveFileName(this, kBitmapFilter, QStringLiteral("bmp"));
    if (path.isEmpty())
        return;
    FFileName = path;
    Save1Click();
}

void TForm1::Save1Click()
{
    if (FFileName.isEmpty()) {
        Saveas1Click();
        return;
    }
    writeBmpFile(map_, FFileName.toStdString());
}

void TForm1::Copy1Click()
{
    QGuiApplication::clipboard()->setImage(imageFromRaster(map_));
}

void TForm1::Cut1Click()
{
    Copy1Click();
    fillRect(map_, 0, 0, kViewWidth, kViewHeight, kWhite);
    Image->update();
}

void TForm1::Paste1Click()
{
    if (const std::optional<Raster> pasted = clipboardRaster()) {
        drawRaster(map_, *pasted, Point{0, 0});
        Image->update();
    }
}

void TForm1::SLIM1Click()
{
    BusyCursor busy;
    thinLines(map_);
    Image->update();
}

void TForm1::thick1Click()
{
    BusyCursor busy;
    thickenMapLines(map_);
    Image->update();
}

void TForm1::frac1Click()
{
    BusyCursor busy;
    const double length = polylineLength(session_.polyline);
    const QString elevationText = Edit4->text();
    const double elevation = elevationText.isEmpty() ? 0.0 : parseFloat(elevationText.toStdString());
    const MeasurementSettings& settings = session_.settings;
    if (const std::optional<long double> angle = slopeDegrees(length, elevation, settings.dpi, settings.scale))
        Edit3->setText(fixedText(*angle, kAngleDecimals));
}

void TForm1::fracw1Click()
{
    BusyCursor busy;
    const double count = static_cast<double>(countDarkPixels(session_.Form4->areaRaster()));
    const MeasurementSettings& settings = session_.settings;
    Edit1->setText(fixedText(areaHectares(count, settings.dpi, settings.scale), kAreaDecimals));
}

void TForm1::BitBtn1Click()
{
    fracw1Click();
    frac1Click();
}

void TForm1::hyoko1Click()
{
    long double intervals = 0;
    if (session_.polyline.PointCount > 0) {
        BusyCursor busy;
        intervals = elevationIntervals(map_, session_.polyline);
    }
    // Written once the cursor is back, as the count's last step.
    const Extended metres = Extended(intervals) * Extended(session_.settings.itv);
    Edit4->setText(fixedText(metres.value(), kElevationDecimals));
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
