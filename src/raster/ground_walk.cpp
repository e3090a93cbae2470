/*
 * Finds the contour lines a polyline crosses by walking each segment's pixels with LineSteps and
 * deciding, for each run of line pixels, whether it is a crossing or a touch. Walker takes the
 * pixels in walk order through visit, learns from leaveRaster where the walk passes beyond the
 * raster, and must get finish last so that a run still open at the end vertex is closed. For each
 * run it holds the ground pixel before it, and SideTest flood-fills ground between that pixel and
 * the one after it inside a small box to tell whether the walk came back to the side it left. Each
 * kept Crossing records the run's line labels and the ground labels on either side.
 */
#include "raster/ground_walk.h"

#include "raster/line_walk.h"

#include <algorithm>
#include <cstdlib>

namespace tarvelo {

namespace {

// How far around a run the ground may go to come back to the side it left: enough
// to pass round the end of a run the walk only grazed, too little to reach a gap in
// the line further along.
constexpr int kSideMargin = 2;

using Label = ContourLabels::Label;

// Inclusive bounds of every point included so far; it starts as the single point it is built from.
struct Box {
    int left, top, right, bottom;

    explicit Box(Point p) : left(p.x), top(p.y), right(p.x), bottom(p.y) {}

    void include(Point p)
    {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
};

// Whether ground joins b to a, 4-connected, inside `box` grown by the side margin
// and clipped to the raster. The buffers stay for the next run.
class SideTest {
public:
    bool sameSide(const ContourLabels& labels, Box box, Point b, Point a)
    {
        // Bounds are inclusive: grown by the margin, then clipped to columns 0..width − 1 and rows
        // 0..height − 1.
        const int left = std::max(box.left - kSideMargin, 0);
        const int top = std::max(box.top - kSideMargin, 0);
        const int right = std::min(box.right + kSideMargin, labels.width() - 1);
        const int bottom = std::min(box.bottom + kSideMargin, labels.height() - 1);
        const int width = right - left + 1;
        const int height = bottom - top + 1;
        const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        ground_.resize(cells);
        // The classes are copied into a local buffer, so marking cells taken never touches
        // `labels`.
        for (int y = top; y <= bottom; ++y)
            labels.rowClasses(y, left, right, ground_.data() + static_cast<std::size_t>(y - top) * width);

        auto cell = [&](int x, int y) { return static_cast<std::size_t>(y - top) * width + (x - left); };
        const std::size_t target = cell(a.x, a.y);
        stack_.assign(1, b);
        // Marking a cell Outside means "already reached"; every ground cell pushed later gets the
        // same mark, so no cell is pushed twice.
        ground_[cell(b.x, b.y)] = PixelClass::Outside; // taken
        while (!stack_.empty()) {
            const Point p = stack_.back();
            stack_.pop_back();
            // Depth-first fill that answers true as soon as a's cell is taken off the stack, and
            // false once all ground reachable inside the box is used up.
            if (cell(p.x, p.y) == target)
                return true;
            const Point neighbours[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
            for (const Point n : neighbours) {
                if (n.x < left || n.x > right || n.y < top || n.y > bottom)
                    continue;
                PixelClass& c = ground_[cell(n.x, n.y)];
                if (c == PixelClass::Ground) {
                    c = PixelClass::Outside;
                    stack_.push_back(n);
                }
            }
        }
        return false;
    }

private:
    std::vector<PixelClass> ground_;
    std::vector<Point> stack_;
};

// Reads the walk pixel by pixel and keeps the crossings.
class Walker {
public:
    Walker(const ContourLabels& labels, std::vector<Crossing>& crossings) : labels_(labels), crossings_(crossings) {}

    void visit(Point p)
    {
        const PixelClass c = labels_.classAt(p.x, p.y);
        if (c == PixelClass::Line)
            onLine(p);
        else if (c == PixelClass::Ground)
            onGround(p);
        else
            inRun_ = false; // a barrier or the edge: nothing known beyond it
        // The pixel and its class are kept so that the next pixel can tell what the run started
        // after, and whether a ground step was diagonal.
        previous_ = p;
        previousClass_ = c;
        started_ = true;
    }

    // The walk goes on beyond the raster.
    void leaveRaster()
    {
        inRun_ = false;
        // Marking the previous class Outside makes a run that starts on the next pixel count as
        // blocked, just like a run that starts next to a barrier.
        previousClass_ = PixelClass::Outside;
        started_ = true;
    }

    void finish()
    {
        // A run still open at the end vertex is kept with no region after it, unless it began next
        // to a barrier or the edge.
        if (inRun_ && !blocked_)
            keep(std::nullopt);
        inRun_ = false;
    }

private:
    void onLine(Point p)
    {
        if (!inRun_) {
            inRun_ = true;
            // A run at the walk's very start is not blocked, but it has no region before it, so it
            // is kept without a side test.
            blocked_ = started_ && previousClass_ != PixelClass::Ground;
            before_ = started_ && !blocked_ ? std::optional<Point>(previous_) : std::nullopt;
            box_ = Box(p);
            lines_.clear();
        }
        box_.include(p);
        addLine(p);
    }

    void onGround(Point p)
    {
        // A run that ends on a barrier pixel never gets here: visit clears inRun_ without keeping
        // anything, so that run is dropped.
        if (inRun_) {
            inRun_ = false;
            if (blocked_)
                return;
            if (before_) {
                box_.include(*before_);
                box_.include(p);
                if (side_.sameSide(labels_, box_, *before_, p))
                    return;
            }
            keep(p);
            return;
        }
        // Outside a run, a diagonal step between two ground pixels whose two shared neighbours are
        // both line pixels slipped through a thin line, and is tested like a run.
        const bool diagonal = std::abs(p.x - previous_.x) == 1 && std::abs(p.y - previous_.y) == 1;
        if (previousClass_ != PixelClass::Ground || !diagonal)
            return;
        const Point beside1{p.x, previous_.y};
        const Point beside2{previous_.x, p.y};
        if (labels_.classAt(beside1.x, beside1.y) != PixelClass::Line
            || labels_.classAt(beside2.x, beside2.y) != PixelClass::Line)
            return;
        box_ = Box(previous_);
        box_.include(p);
        // If ground joins the two pixels within the grown box, the step only grazed the line and
        // is a touch.
        if (side_.sameSide(labels_, box_, previous_, p))
            return;
        // The crossing's lines are the labels of the two pixels beside the step; inRun_ stays
        // false because no run was entered.
        lines_.clear();
        addLine(beside1);
        addLine(beside2);
        before_ = previous_;
        keep(p);
    }

    void addLine(Point p)
    {
        // Each label is kept once, in the order it is first met, by a linear search of the short
        // list.
        const Label line = labels_.labelAt(p.x, p.y);
        if (std::find(lines_.begin(), lines_.end(), line) == lines_.end())
            lines_.push_back(line);
    }

    // `after` is absent only when finish closes a run at the end vertex.
    void keep(std::optional<Point> after)
    {
        Crossing crossing;
        crossing.lines = lines_;
        if (before_)
            crossing.before = labels_.labelAt(before_->x, before_->y);
        if (after)
            crossing.after = labels_.labelAt(after->x, after->y);
        crossings_.push_back(std::move(crossing));
    }

    const ContourLabels& labels_;
    std::vector<Crossing>& crossings_;
    SideTest side_;

    Point previous_{};
    PixelClass previousClass_ = PixelClass::Outside;
    bool started_ = false;

    // The run of line pixels the walk is on.
    bool inRun_ = false;
    bool blocked_ = false;
    std::optional<Point> before_;
    Box box_{Point{}};
    std::vector<Label> lines_;
};

} // namespace

std::vector<Crossing> crossingsAlong(const ContourLabels& labels, std::span<const Point> vertices)
{
    std::vector<Crossing> crossings;
    if (vertices.empty())
        return crossings;
    Walker walker(labels, crossings);
    // Each segment stops one step before its end vertex, which is the first pixel of the next
    // segment, so no pixel is visited twice.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const LineSteps line(vertices[i], vertices[i + 1]);
        // A zero-length segment adds no pixels and does not break a run either.
        if (line.count() == 0)
            continue;
        // Only the stretch over the raster is walked; far vertices may lie anywhere
        // in the 32-bit range.
        const std::optional<LineSteps::Range> inside = line.stepsInside(labels.width(), labels.height());
        if (!inside) {
            walker.leaveRaster();
            continue;
        }
        // The steps before the part inside the raster lie outside it, so a run cannot continue
        // across them.
        if (inside->first > 0)
            walker.leaveRaster();
        line.walk(inside->first, inside->last, [&](int x, int y, long long) {
            walker.visit({x, y});
            return true;
        });
        if (inside->last + 1 < line.count())
            walker.leaveRaster();
    }
    // The last vertex is visited here because every segment stops short of its own end.
    walker.visit(vertices.back());
    walker.finish();
    return crossings;
}

} // namespace tarvelo
