/*
 * Paints the referenced raster straight into a fixed-size widget and emits mouse presses, moves
 * and releases as raster points. rasterChanged limits each repaint to the changed rectangle.
 */
#include "windows/image_view.h"

#include "image/qimage_bridge.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvelo {

namespace {
Point rasterPoint(const QMouseEvent* event)
{
    // Unscaled and anchored at the top left: widget pixels are raster pixels.
    const QPoint at = event->position().toPoint();
    return {at.x(), at.y()};
}
} // namespace

ImageView::ImageView(const Raster& raster, const QString& accessibleName, QWidget* parent)
    : QWidget(parent)
    , raster_(raster)
{
    setFixedSize(kViewWidth, kViewHeight);
    setAccessibleName(accessibleName);
    // With an opaque paint event, paintEvent must fill every exposed pixel itself, including any
    // area beyond the raster; an empty raster gets the fill alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Rect's right and bottom lie one past the last pixel, while QRect's two-point form is inclusive.
// So left 10 and right 20 repaint x 10 to 19.
void ImageView::rasterChanged(Rect rect)
{
    // Unscaled: raster pixels are widget pixels.
    update(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (raster_.width() > 0 && raster_.height() > 0)
        painter.drawImage(event->rect().topLeft(), readOnlyImage(raster_), event->rect());
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(rasterPoint(event));
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(rasterPoint(event));
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(rasterPoint(event));
}

} // namespace tarvelo
