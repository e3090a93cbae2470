#pragma once

#include "image/sheet_picture.h"
#include "raster/geometry.h"
#include "raster/raster.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>

namespace tarvelo {

// The workbench's view of a raster: the whole sheet, filling the space its window
// gives it, from fit-to-window up to 800 %. Ctrl and the wheel zoom about the
// pointer; the wheel, the scroll bars and a drag with the middle button pan. Mouse
// events of the other buttons are handed on as the raster pixels under the pointer's
// hot spot, the pixels the picture shows there at any zoom; a move with no button
// held tells where the pointer is.
class SheetView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr double kMaxZoom = 8.0;

    SheetView(const Raster& raster, const QString& accessibleName, QWidget* parent = nullptr);

    double zoom() const { return zoom_; }
    QPoint scroll() const;
    // The zoom at which the whole raster fits the viewport (at most kMaxZoom).
    double fitZoom() const;
    // Shows the raster at `zoom` scrolled to `scroll`, as the view it follows shows
    // its own; says nothing back.
    void setView(double zoom, QPoint scroll);

    void zoomIn();
    void zoomOut();
    void zoomToFit();
    void zoomToActualSize();
    // Zooms to `zoom` keeping the raster pixel under viewport point `anchor` in place.
    void zoomAbout(double zoom, QPointF anchor);

    // The raster changed in `rect`; a rectangle as large as the raster, or a raster
    // of another size, is a new picture, which a view still fitted refits.
    void rasterChanged(Rect rect);

    // The viewport rectangle that shows the raster's `rect`.
    QRect viewportRectOf(Rect rect) const;

signals:
    void mouseDown(tarvelo::Point at);
    void mouseMove(tarvelo::Point at);
    void mouseUp(tarvelo::Point at);
    void pointerAt(tarvelo::Point at);
    // The user zoomed or scrolled this view.
    void viewChanged(double zoom, QPoint scroll);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Point rasterPointUnder(const QMouseEvent* event) const;
    void applyZoom(double zoom, QPointF anchor);
    void updateScrollBars();
    void announceView();

    const Raster& raster_;
    SheetPicture picture_;
    QImage buffer_;
    Extent shownExtent_;
    double zoom_ = 1.0;
    bool fitted_ = true;      // follows the viewport's size until the user zooms
    bool following_ = false;  // applying the view of the view it follows
    bool panning_ = false;
    QPoint panFrom_;
};

} // namespace tarvelo
