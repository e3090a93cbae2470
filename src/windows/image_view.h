#pragma once

#include "raster/raster.h"
#include "windows/command.h"

#include <QPoint>
#include <QWidget>

namespace tarvelo {

// Shows the top-left 633 × 393 pixels of a raster, unscaled, and hands its mouse
// events on in raster coordinates. Any button drags; while a button is held the
// view keeps getting the moves and the release even outside itself.
class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(Raster& raster, const QString& accessibleName, QWidget* parent = nullptr);

    // Points the view at another raster (after a load replaced it).
    void setRaster(Raster& raster);
    Raster& raster() { return *raster_; }

signals:
    void mouseDown(QPoint at);
    void mouseMove(QPoint at);
    void mouseUp(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Raster* raster_;
};

// Hands the view's press, move and release to the owner's ImageMouseDown,
// ImageMouseMove and ImageMouseUp, each run through the one catching helper.
template <typename Owner>
void connectMouseHandlers(ImageView* view, Owner* owner)
{
    QObject::connect(view, &ImageView::mouseDown, owner,
                     [owner](QPoint at) { runCommand(owner, [&] { owner->ImageMouseDown(at); }); });
    QObject::connect(view, &ImageView::mouseMove, owner,
                     [owner](QPoint at) { runCommand(owner, [&] { owner->ImageMouseMove(at); }); });
    QObject::connect(view, &ImageView::mouseUp, owner,
                     [owner](QPoint at) { runCommand(owner, [&] { owner->ImageMouseUp(at); }); });
}

} // namespace tarvelo
