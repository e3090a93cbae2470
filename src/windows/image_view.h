#pragma once

#include "raster/geometry.h"
#include "raster/raster.h"
#include "windows/command.h"

#include <QWidget>

namespace tarvelo {

// Shows the top-left 633 × 393 pixels of a raster of the document, unscaled, and
// hands its mouse events on as raster points. Any button drags; while a button is
// held the view keeps getting the moves and the release even outside itself.
class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(const Raster& raster, const QString& accessibleName, QWidget* parent = nullptr);

    // Repaints the part of the raster that changed.
    void rasterChanged(Rect rect);

signals:
    void mouseDown(tarvelo::Point at);
    void mouseMove(tarvelo::Point at);
    void mouseUp(tarvelo::Point at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const Raster& raster_;
};

// Hands the view's press, move and release to the owner's viewPressed, viewMoved
// and viewReleased, each run as a command.
template <typename View, typename Owner>
void connectMouseHandlers(View* view, Owner* owner)
{
    connectCommand(view, &View::mouseDown, owner, &Owner::viewPressed);
    connectCommand(view, &View::mouseMove, owner, &Owner::viewMoved);
    connectCommand(view, &View::mouseUp, owner, &Owner::viewReleased);
}

} // namespace tarvelo
