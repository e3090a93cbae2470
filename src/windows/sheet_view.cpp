/*
 * A scroll area that paints a raster at a zoom, repaints only the parts that change and reports
 * the raster pixel under the pointer. A zoom change keeps the raster point under an anchor in
 * place. fitted_ records whether the zoom should follow the viewport's size. Each change of view
 * made here is announced once through viewChanged. setView, used to follow another view, announces
 * nothing, so two views linked both ways do not loop. The middle button pans; every other button's
 * press, drag and release is passed on as raster points.
 */
#include "windows/sheet_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvelo {

namespace {

// The steps of Ctrl++ and Ctrl+-; the wheel zooms by kWheelStep a notch.
constexpr std::array<double, 13> kZoomSteps = {1.0 / 16, 1.0 / 8, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0,
                                               1.5,      2.0,     3.0,  4.0,     6.0, 8.0};
// Each wheel notch multiplies or divides the zoom by 1.25, so two notches in give 1.5625.
constexpr double kWheelStep = 1.25;
// One notch is 120 units of angleDelta.
constexpr double kWheelNotch = 120.0;
// Below this a sheet of the largest size would be a few pixels across.
constexpr double kLeastZoom = 1.0 / 64;
constexpr int kScrollLineStep = 40;
constexpr QRgb kBackground = 0xFFA0A0A0;

double clampedZoom(double zoom)
{
    // Every zoom passes through here, so it never leaves [kLeastZoom, kMaxZoom].
    return std::clamp(zoom, kLeastZoom, SheetView::kMaxZoom);
}

// The pixel under the hot spot: a pointer at (x, y) points at the pixel whose
// centre is (floor(x) + 0.5, floor(y) + 0.5), the one the picture shows there.
QPointF hotSpotCentre(QPointF position)
{
    // For example, a pointer at (3.9, 7.0) gives (3.5, 7.5).
    return {std::floor(position.x()) + 0.5, std::floor(position.y()) + 0.5};
}

} // namespace

SheetView::SheetView(const Raster& raster, const QString& accessibleName, QWidget* parent)
    : QAbstractScrollArea(parent), raster_(raster), picture_(raster), shownExtent_(raster.extent())
{
    setAccessibleName(accessibleName);
    viewport()->setAccessibleName(accessibleName);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(kScrollLineStep);
    verticalScrollBar()->setSingleStep(kScrollLineStep);
    zoom_ = fitZoom();
}

QPoint SheetView::scroll() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

double SheetView::fitZoom() const
{
    // The space the viewport has with no scroll bars, which a fitted sheet needs none of.
    const QSize area = maximumViewportSize();
    // An empty raster or a viewport with no space falls back to a zoom of 1.0.
    if (raster_.width() <= 0 || raster_.height() <= 0 || area.isEmpty())
        return 1.0;
    const double across = static_cast<double>(area.width()) / raster_.width();
    const double down = static_cast<double>(area.height()) / raster_.height();
    // The smaller ratio fits both ways. A 1600×800 raster in 800×600 gives 0.5 across and 0.75
    // down, so 0.5.
    return clampedZoom(std::min(across, down));
}

void SheetView::updateScrollBars()
{
    const QSize area = viewport()->size();
    // A fitted sheet's size in screen pixels may come out a hair above the viewport's.
    constexpr double kRoundingSlack = 1e-6;
    // Without the slack, a width of 800.0000001 would round up to 801 and leave a 1-pixel scroll
    // range on a fitted sheet.
    const auto contentWidth = static_cast<int>(std::ceil(raster_.width() * zoom_ - kRoundingSlack));
    const auto contentHeight = static_cast<int>(std::ceil(raster_.height() * zoom_ - kRoundingSlack));
    // The range is how far the content overhangs the viewport, and 0 when it fits.
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
}

void SheetView::announceView()
{
    // Silent while following_ is set, which covers setView and the two scroll steps of applyZoom.
    if (!following_)
        emit viewChanged(zoom_, scroll());
}

void SheetView::applyZoom(double zoom, QPointF anchor)
{
    zoom = clampedZoom(zoom);
    // The anchor plus the scroll gives content coordinates, and dividing by the old zoom gives the
    // raster point. At the anchor (100, 0) with no scroll, going from zoom 1 to 2 keeps raster x
    // 100 under the anchor by scrolling to 100.
    const QPointF content = anchor + QPointF(scroll());
    const QPointF rasterPoint = content / zoom_;
    zoom_ = zoom;
    updateScrollBars();
    const QPointF scrolled = rasterPoint * zoom_ - anchor;
    {
        // One announcement for the zoom and both scrolls.
        const bool wasFollowing = following_;
        // following_ silences the announcements from both setValue calls. It is then restored, not
        // cleared, so a call made while following stays silent throughout.
        following_ = true;
        // setValue clamps to the ranges updateScrollBars has just set, so the anchor can drift
        // near the edges.
        horizontalScrollBar()->setValue(static_cast<int>(std::lround(scrolled.x())));
        verticalScrollBar()->setValue(static_cast<int>(std::lround(scrolled.y())));
        following_ = wasFollowing;
    }
    viewport()->update();
    announceView();
}

void SheetView::zoomAbout(double zoom, QPointF anchor)
{
    // An explicit zoom leaves fit mode, so later resizes keep this zoom.
    fitted_ = false;
    applyZoom(zoom, anchor);
}

void SheetView::zoomIn()
{
    // The small factor skips a step equal to the current zoom, so 1.0 goes to 1.5. Past the last
    // step the result is kMaxZoom.
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ * (1 + 1e-9));
    zoomAbout(next == kZoomSteps.end() ? kMaxZoom : *next, QRectF(viewport()->rect()).center());
}

void SheetView::zoomOut()
{
    const auto below = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ * (1 - 1e-9));
    const double step = below == kZoomSteps.begin() ? kZoomSteps.front() : *(below - 1);
    // Zooming out never goes below the smaller of the fit zoom and 1.0. At a fit zoom of 0.4 and a
    // zoom of 0.5, the step 1/3 becomes 0.4.
    zoomAbout(std::max(step, std::min(fitZoom(), 1.0)), QRectF(viewport()->rect()).center());
}

void SheetView::zoomToFit()
{
    fitted_ = true;
    // An anchor at the origin keeps the top-left raster point in place; the scroll is then clamped
    // to the new, usually empty, range.
    applyZoom(fitZoom(), {});
}

void SheetView::zoomToActualSize()
{
    zoomAbout(1.0, QRectF(viewport()->rect()).center());
}

void SheetView::setView(double zoom, QPoint scroll)
{
    // Nothing is announced. Fit mode is dropped so a following view keeps the given zoom when it
    // is resized.
    following_ = true;
    fitted_ = false;
    zoom_ = clampedZoom(zoom);
    updateScrollBars();
    // The values clamp to this view's own ranges, so a smaller sheet or larger viewport may stop
    // short of the given scroll.
    horizontalScrollBar()->setValue(scroll.x());
    verticalScrollBar()->setValue(scroll.y());
    following_ = false;
    viewport()->update();
}

QRect SheetView::viewportRectOf(Rect rect) const
{
    const QPoint offset = scroll();
    // Floor and ceil take in the screen pixels a raster edge only partly covers.
    const auto left = static_cast<int>(std::floor(rect.left * zoom_)) - offset.x();
    const auto top = static_cast<int>(std::floor(rect.top * zoom_)) - offset.y();
    const auto right = static_cast<int>(std::ceil(rect.right * zoom_)) - offset.x();
    const auto bottom = static_cast<int>(std::ceil(rect.bottom * zoom_)) - offset.y();
    // A pixel shown at a fraction of its place still covers the screen pixels around.
    return QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1)) & viewport()->rect();
}

void SheetView::rasterChanged(Rect rect)
{
    const Extent extent = raster_.extent();
    // A rectangle covering the whole raster, or a new raster size, drops the cached picture and
    // repaints everything.
    const bool whole = rect.left <= 0 && rect.top <= 0 && rect.right >= extent.width && rect.bottom >= extent.height;
    if (whole || extent != shownExtent_) {
        picture_.reset();
        viewport()->update();
        // After a size change, fit mode refits, the ranges are renewed and the new view is
        // announced.
        if (extent != shownExtent_) {
            shownExtent_ = extent;
            if (fitted_)
                zoom_ = fitZoom();
            updateScrollBars();
            announceView();
        }
        return;
    }
    // Otherwise only the changed part of the picture is redrawn and repainted.
    picture_.changed(rect);
    viewport()->update(viewportRectOf(rect));
}

Point SheetView::rasterPointUnder(const QMouseEvent* event) const
{
    return rasterPointAt(hotSpotCentre(event->position()), scroll(), zoom_);
}

void SheetView::paintEvent(QPaintEvent* event)
{
    // The buffer is reallocated only when the viewport changes size.
    if (buffer_.size() != viewport()->size())
        buffer_ = QImage(viewport()->size(), QImage::Format_RGB32);
    const QRect exposed = event->rect() & viewport()->rect();
    // Only the exposed part is rendered and copied to the screen.
    picture_.render(buffer_, exposed, scroll(), zoom_, kBackground);
    QPainter painter(viewport());
    painter.drawImage(exposed.topLeft(), buffer_, exposed);
}

void SheetView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // In fit mode a resize refits. Any scroll change this causes is announced through
    // scrollContentsBy, but the new zoom is not announced here.
    if (fitted_)
        zoom_ = fitZoom();
    updateScrollBars();
}

// The deltas are ignored: the whole viewport repaints from the current scroll.
void SheetView::scrollContentsBy(int, int)
{
    viewport()->update();
    announceView();
}

void SheetView::wheelEvent(QWheelEvent* event)
{
    // Without Ctrl the wheel scrolls as usual.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const double notches = event->angleDelta().y() / kWheelNotch;
    // Zooms about the pointer through zoomAbout, which leaves fit mode. One notch toward the user
    // divides the zoom by 1.25.
    zoomAbout(zoom_ * std::pow(kWheelStep, notches), event->position());
    event->accept();
}

void SheetView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        // The middle button starts a pan and is not passed on as a press.
        panning_ = true;
        panFrom_ = event->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    emit mouseDown(rasterPointUnder(event));
}

void SheetView::mouseMoveEvent(QMouseEvent* event)
{
    if (panning_) {
        const QPoint at = event->position().toPoint();
        const QPoint moved = at - panFrom_;
        panFrom_ = at;
        // Dragging right scrolls left, so the sheet moves with the hand; the scroll bars clamp at
        // their ends.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
        return;
    }
    const Point at = rasterPointUnder(event);
    emit pointerAt(at);
    // pointerAt fires on every move, because mouse tracking is on. mouseMove fires only while some
    // button other than the middle one is held.
    if (event->buttons() & ~Qt::MiddleButton)
        emit mouseMove(at);
}

void SheetView::mouseReleaseEvent(QMouseEvent* event)
{
    // A middle release ends the pan and is not passed on.
    if (event->button() == Qt::MiddleButton && panning_) {
        panning_ = false;
        viewport()->unsetCursor();
        return;
    }
    emit mouseUp(rasterPointUnder(event));
}

} // namespace tarvelo
