#pragma once

#include "raster/geometry.h"
#include "raster/raster.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cstddef>
#include <vector>

namespace tarvelo {

// What a zoomable, scrollable view of a raster paints. A view at `zoom` shows the
// raster `zoom` times its size (the content), scrolled so that viewport (0, 0) is
// content point `scroll`; viewport pixel (vx, vy) shows the raster pixel under its
// centre, rasterPointAt({vx + 0.5, vy + 0.5}, scroll, zoom), so the picture and the
// mouse agree to the pixel at every zoom.
//
// At 100 % and above that raster pixel is shown as it is. Below 100 % the pixel of a
// dark-wins reduction that holds it is shown, so that lines one pixel wide stay
// visible however far the view zooms out. Each reduction is made when a zoom first
// needs it and kept until the raster is replaced; all of them together hold about a
// third of the raster's bytes at most.
class SheetPicture {
public:
    // Keeps the reference: the raster object outlives the picture, though its
    // pixels and size may change.
    explicit SheetPicture(const Raster& raster);

    // The raster was replaced (or resized): every kept reduction is dropped.
    void reset();

    // The raster's pixels in `rect` changed: the kept reductions are brought up to
    // date there, at the cost of the blocks it touches.
    void changed(Rect rect);

    // Paints the viewport rectangle `exposed` of `target` (an image the viewport's
    // size, Format_RGB32; another format is converted to it first). Whatever lies
    // beyond the raster is `background`, and so is everything at a zoom that is not
    // a finite number above 0. Pixels of `target` outside `exposed` are not touched.
    void render(QImage& target, const QRect& exposed, QPoint scroll, double zoom, QRgb background);

    // The bytes the kept reductions hold.
    std::size_t cachedBytes() const;

private:
    struct Reduction {
        int level = 0;
        Raster pixels;
    };

    const Raster& sourceFor(int level);
    void dropIfResized();

    const Raster& raster_;
    Extent reducedFrom_;
    std::vector<Reduction> reductions_;
};

// The raster pixel under a pointer's hot spot at viewport position `position` of a
// view at `zoom` scrolled to content point `scroll`: floor((position + scroll) / zoom)
// in each axis. It may lie outside the raster.
Point rasterPointAt(QPointF position, QPoint scroll, double zoom);

} // namespace tarvelo
