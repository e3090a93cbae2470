#include "image/clipboard_picture.h"

#include "image/picture_file.h"
#include "image/picture_refusal.h"
#include "image/qimage_bridge.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <QVariant>

#include <new>
#include <span>
#include <utility>

namespace tarvelo {

namespace {

// The picture types other programs offer, in the order they are tried: each is the
// bytes of a file of that format.
constexpr const char* kPictureTypes[] = {"image/png", "image/bmp", "image/x-bmp", "image/x-MS-bmp",
                                         "image/tiff", "image/jpeg", "image/gif", "image/webp"};

constexpr char kQtImageType[] = "application/x-qt-image";

// Holds a raster and gives it as an image when the clipboard's reader asks; other
// programs see the picture types Qt derives from an image.
class RasterOnOffer final : public QMimeData {
public:
    explicit RasterOnOffer(std::shared_ptr<const RowRuns> raster) : raster_(std::move(raster)) {}

    QStringList formats() const override { return {QString::fromLatin1(kQtImageType)}; }
    bool hasFormat(const QString& type) const override { return type == QLatin1String(kQtImageType); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        if (type != QLatin1String(kQtImageType))
            return {};
        return imageFromRaster(raster_->toRaster());
    }

private:
    std::shared_ptr<const RowRuns> raster_;
};

} // namespace

void putOnClipboard(const Raster& raster)
{
    QGuiApplication::clipboard()->setImage(imageFromRaster(raster));
}

QMimeData* offerOnClipboard(std::shared_ptr<const RowRuns> raster)
{
    auto* offer = new RasterOnOffer(std::move(raster));
    QGuiApplication::clipboard()->setMimeData(offer);
    return offer;
}

std::optional<Raster> clipboardRaster()
{
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    if (!held)
        return std::nullopt;
    for (const char* type : kPictureTypes) {
        const QString name = QString::fromLatin1(type);
        if (!held->hasFormat(name))
            continue;
        const QByteArray bytes = held->data(name);
        return decodePicture(std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    }
    // A picture put there by this program, held as an image already.
    if (!held->hasImage())
        return std::nullopt;
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        refuseDamaged();
    try {
        return rasterFromImage(image);
    } catch (const std::bad_alloc&) {
        refuseTooLarge();
    }
}

} // namespace tarvelo
