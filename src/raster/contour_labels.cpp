#include "raster/contour_labels.h"

#include "raster/contour_pixel.h"
#include "raster/prepare.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace tarvelo {

namespace {

// Smaller ground regions are holes inside thick lines, not paper between lines.
constexpr int kSmallestGroundRegion = 5;
// Above this share of corner-joined line pixels the lines are thinned work.
constexpr std::size_t kCornerJoinedPercent = 10;

// Rows sampled, as a part of the map's height, before room is made for all runs,
// and the margin then added to the runs foreseen.
constexpr int kSampleRowsPart = 32;
constexpr std::size_t kForeseenPercent = 125;

// A run's word holds its class in the low bits and its first column above them;
// columns below 2^30 and runs below 2^31 cover far more than any map opened.
constexpr int kClassBits = 2;
constexpr std::uint32_t kClassMask = (1u << kClassBits) - 1;

using RunWords = ContourLabels::RunWords;
using Parents = ContourLabels::Parents;

constexpr std::uint32_t runWord(int column, PixelClass cls)
{
    return static_cast<std::uint32_t>(column) << kClassBits | static_cast<std::uint32_t>(cls);
}
constexpr int columnOf(std::uint32_t run) { return static_cast<int>(run >> kClassBits); }
constexpr PixelClass classOf(std::uint32_t run) { return static_cast<PixelClass>(run & kClassMask); }

// The run of row [first, end) that holds column x.
std::size_t runHolding(const RunWords& runs, std::size_t first, std::size_t end, int x)
{
    const auto begin = runs.begin();
    const auto found = std::upper_bound(begin + static_cast<std::ptrdiff_t>(first),
                                        begin + static_cast<std::ptrdiff_t>(end), runWord(x, PixelClass::Outside));
    return static_cast<std::size_t>(found - begin) - 1;
}

std::int32_t rootOf(const Parents& parents, std::int32_t run)
{
    while (parents[static_cast<std::size_t>(run)] >= 0)
        run = parents[static_cast<std::size_t>(run)];
    return run;
}

PixelClass pixelClass(StoredPixel p)
{
    constexpr int kGreenShift = 8;
    const int red = storedRed(p);
    const int green = storedGreen(p);
    if (red + (green << kGreenShift) < kContourThreshold)
        return PixelClass::Line;
    return red - green > kRedInkMargin ? PixelClass::Barrier : PixelClass::Ground;
}

// The first column from `x` on whose class differs from `cls`, the class of the
// pixel at x. A run mostly repeats one colour: eight pixels at a time are compared
// with the last one classed, with no branch inside the eight.
int runEnd(const StoredPixel* row, int x, int width, PixelClass cls)
{
    constexpr int kBlock = 8;
    StoredPixel same = row[x];
    int end = x + 1;
    for (;;) {
        while (end + kBlock <= width) {
            unsigned differs = 0;
            for (int k = 0; k < kBlock; ++k)
                differs |= static_cast<unsigned>(row[end + k] != same) << k;
            if (differs != 0) {
                end += std::countr_zero(differs);
                break;
            }
            end += kBlock;
        }
        while (end < width && row[end] == same)
            ++end;
        if (end == width || pixelClass(row[end]) != cls)
            return end;
        same = row[end++];
    }
}

// Builds the runs and their sets row by row, each row joined to the one above while
// both are at hand. Lines are joined 4-connected as they come; their corner joins
// are kept aside until the whole map shows whether the lines are thinned work.
class LabelBuilder {
    struct HoleRun {
        int y;
        std::size_t run;
    };

public:
    LabelBuilder(int width, int height, std::vector<std::size_t>& rowFirst, RunWords& runs, Parents& parents)
        : width_(width), height_(height), rowFirst_(rowFirst), runs_(runs), parents_(parents)
    {
    }

    void addRow(const StoredPixel* row, int y)
    {
        const std::size_t rowFirst = runs_.size();
        rowFirst_.push_back(rowFirst);
        // Room for the most runs a row can have, left unwritten, and cut back after.
        runs_.resize(rowFirst + static_cast<std::size_t>(width_));
        parents_.resize(rowFirst + static_cast<std::size_t>(width_));
        std::uint32_t* runOut = runs_.data() + rowFirst;
        std::int32_t* parentOut = parents_.data() + rowFirst;
        for (int x = 0; x < width_;) {
            const PixelClass c = pixelClass(row[x]);
            const int end = runEnd(row, x, width_, c);
            if (c == PixelClass::Line)
                linePixels_ += static_cast<std::size_t>(end - x);
            else if (c == PixelClass::Ground && end - x < kSmallestGroundRegion)
                shortGround_.push_back({y, static_cast<std::size_t>(runOut - runs_.data())});
            *runOut++ = runWord(x, c);
            *parentOut++ = -(end - x);
            x = end;
        }
        const std::size_t rowEnd = static_cast<std::size_t>(runOut - runs_.data());
        runs_.resize(rowEnd);
        parents_.resize(rowEnd);
        std::swap(aboveEnds_, currentEnds_);
        currentEnds_.assign(rowEnd - rowFirst, 0);
        if (y > 0)
            joinWithRowAbove(y);
    }

    // After the last row: fills the holes and decides the lines' connectivity.
    bool finish()
    {
        rowFirst_.push_back(runs_.size());
        fillHoles();
        const bool eightConnected = cornerJoined_ * 100 > linePixels_ * kCornerJoinedPercent;
        if (eightConnected)
            for (const auto& [a, b] : cornerPairs_)
                join(a, b);
        return eightConnected;
    }

private:
    std::size_t first(int y) const { return rowFirst_[static_cast<std::size_t>(y)]; }
    // One past the row's last run; the row below must have started (or the map ended).
    std::size_t end(int y) const { return rowFirst_[static_cast<std::size_t>(y) + 1]; }
    int lastColumn(std::size_t run, std::size_t rowEnd) const
    {
        return run + 1 < rowEnd ? columnOf(runs_[run + 1]) - 1 : width_ - 1;
    }
    PixelClass cls(std::size_t run) const { return classOf(runs_[run]); }

    std::int32_t find(std::int32_t run)
    {
        while (parents_[static_cast<std::size_t>(run)] >= 0) {
            const std::int32_t parent = parents_[static_cast<std::size_t>(run)];
            const std::int32_t grandparent = parents_[static_cast<std::size_t>(parent)];
            if (grandparent >= 0)
                parents_[static_cast<std::size_t>(run)] = grandparent;
            run = parent;
        }
        return run;
    }

    // The smaller set goes under the larger one, whose root adds its size.
    void join(std::size_t a, std::size_t b)
    {
        std::int32_t rootA = find(static_cast<std::int32_t>(a));
        std::int32_t rootB = find(static_cast<std::int32_t>(b));
        if (rootA == rootB)
            return;
        if (parents_[static_cast<std::size_t>(rootA)] > parents_[static_cast<std::size_t>(rootB)])
            std::swap(rootA, rootB);
        parents_[static_cast<std::size_t>(rootA)] += parents_[static_cast<std::size_t>(rootB)];
        parents_[static_cast<std::size_t>(rootB)] = rootA;
    }

    // Marks an end pixel of a run as corner-joined, counting each pixel once; a run
    // of one pixel has one pixel at both ends.
    void countCornerEnd(std::uint8_t& ends, bool left, bool singlePixel)
    {
        constexpr std::uint8_t kLeft = 1;
        constexpr std::uint8_t kRight = 2;
        const std::uint8_t bit = singlePixel ? kLeft | kRight : left ? kLeft : kRight;
        if ((ends & bit) == 0)
            ++cornerJoined_;
        ends |= bit;
    }

    // Joins the runs of row y with those of row y - 1 they share a column with, in
    // one pass over both rows from left to right. Line runs touch only at a corner
    // where both rows have a run end at the same column: those are kept, and where
    // the two pixels beside such a corner are ground, both pixels at the corner
    // count as corner-joined.
    void joinWithRowAbove(int y)
    {
        const std::size_t aboveFirst = first(y - 1);
        const std::size_t aboveEnd = first(y);
        const std::size_t rowFirst = first(y);
        const std::size_t rowEnd = runs_.size();
        if (rowEnd == rowFirst)
            return; // a map of no width
        std::size_t above = aboveFirst;
        std::size_t run = rowFirst;
        int aboveRight = lastColumn(above, aboveEnd);
        int right = lastColumn(run, rowEnd);
        for (;;) {
            const PixelClass c = cls(run);
            if (c != PixelClass::Barrier && cls(above) == c)
                join(above, run);
            if (aboveRight < right) {
                aboveRight = lastColumn(++above, aboveEnd);
                continue;
            }
            if (right < aboveRight) {
                right = lastColumn(++run, rowEnd);
                continue;
            }
            if (above + 1 == aboveEnd)
                return;
            // Down to the right from `above`, down to the left from the run after it.
            touchAtCorner(above, run + 1, aboveFirst, aboveEnd, true);
            touchAtCorner(above + 1, run, aboveFirst, aboveEnd, false);
            aboveRight = lastColumn(++above, aboveEnd);
            right = lastColumn(++run, rowEnd);
        }
    }

    void touchAtCorner(std::size_t above, std::size_t run, std::size_t aboveFirst, std::size_t aboveEnd,
                       bool downRight)
    {
        const std::size_t rowFirst = aboveEnd;
        if (cls(above) != PixelClass::Line || cls(run) != PixelClass::Line)
            return;
        cornerPairs_.emplace_back(above, run);
        const std::size_t besideAbove = downRight ? above + 1 : above - 1;
        const std::size_t besideBelow = downRight ? run - 1 : run + 1;
        if (cls(besideAbove) != PixelClass::Ground || cls(besideBelow) != PixelClass::Ground)
            return;
        const bool aboveSingle = columnOf(runs_[above]) == lastColumn(above, aboveEnd);
        const bool runSingle = columnOf(runs_[run]) == lastColumn(run, runs_.size());
        countCornerEnd(aboveEnds_[above - aboveFirst], !downRight, aboveSingle);
        countCornerEnd(currentEnds_[run - rowFirst], downRight, runSingle);
    }

    // Whether the line pixel (x, y) has a diagonal line neighbour with ground on
    // both pixels beside the pair, read from the runs as they stand.
    bool cornerJoinedAt(int x, int y) const
    {
        auto classAt = [&](int cx, int cy) {
            if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_)
                return PixelClass::Outside;
            return cls(runHolding(runs_, first(cy), end(cy), cx));
        };
        if (classAt(x, y) != PixelClass::Line)
            return false;
        for (const int dy : {-1, 1})
            for (const int dx : {-1, 1})
                if (classAt(x + dx, y + dy) == PixelClass::Line && classAt(x + dx, y) == PixelClass::Ground
                    && classAt(x, y + dy) == PixelClass::Ground)
                    return true;
        return false;
    }

    // Ground regions too small to be paper become line. They are rare: the pixels
    // around them are counted again for the corner joins, and their runs joined to
    // the lines about them.
    void fillHoles()
    {
        // Only a region of short runs can be that small.
        std::vector<HoleRun> holes;
        for (const HoleRun& candidate : shortGround_) {
            const std::int32_t root = find(static_cast<std::int32_t>(candidate.run));
            if (-parents_[static_cast<std::size_t>(root)] < kSmallestGroundRegion)
                holes.push_back(candidate);
        }
        if (holes.empty())
            return;

        std::vector<Point> around;
        for (const HoleRun& hole : holes)
            for (int x = columnOf(runs_[hole.run]) - 1; x <= lastColumn(hole.run, end(hole.y)) + 1; ++x)
                for (int dy = -1; dy <= 1; ++dy)
                    if (x >= 0 && x < width_ && hole.y + dy >= 0 && hole.y + dy < height_)
                        around.push_back({x, hole.y + dy});
        std::sort(around.begin(), around.end(),
                  [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        around.erase(std::unique(around.begin(), around.end()), around.end());
        for (const Point p : around)
            cornerJoined_ -= cornerJoinedAt(p.x, p.y) ? 1 : 0;
        for (const HoleRun& hole : holes) {
            runs_[hole.run] = runWord(columnOf(runs_[hole.run]), PixelClass::Line);
            linePixels_ += static_cast<std::size_t>(lastColumn(hole.run, end(hole.y)) - columnOf(runs_[hole.run]) + 1);
        }
        for (const Point p : around)
            cornerJoined_ += cornerJoinedAt(p.x, p.y) ? 1 : 0;

        for (const HoleRun& hole : holes)
            joinToLinesAbout(hole);
    }

    void joinToLinesAbout(const HoleRun& hole)
    {
        const std::size_t rowEnd = end(hole.y);
        if (hole.run > first(hole.y) && cls(hole.run - 1) == PixelClass::Line)
            join(hole.run - 1, hole.run);
        if (hole.run + 1 < rowEnd && cls(hole.run + 1) == PixelClass::Line)
            join(hole.run, hole.run + 1);
        const int left = columnOf(runs_[hole.run]);
        const int right = lastColumn(hole.run, rowEnd);
        for (const int y : {hole.y - 1, hole.y + 1}) {
            if (y < 0 || y >= height_)
                continue;
            const std::size_t otherEnd = end(y);
            for (std::size_t q = runHolding(runs_, first(y), otherEnd, std::max(left - 1, 0));
                 q < otherEnd && columnOf(runs_[q]) <= right + 1; ++q) {
                if (cls(q) != PixelClass::Line)
                    continue;
                const bool sharesAColumn = columnOf(runs_[q]) <= right && left <= lastColumn(q, otherEnd);
                if (sharesAColumn)
                    join(q, hole.run);
                else
                    cornerPairs_.emplace_back(q, hole.run);
            }
        }
    }

    int width_;
    int height_;
    std::vector<std::size_t>& rowFirst_;
    RunWords& runs_;
    Parents& parents_;
    // Which end pixels of the runs of the row above, and of this row, are counted
    // as corner-joined.
    std::vector<std::uint8_t> aboveEnds_;
    std::vector<std::uint8_t> currentEnds_;
    std::vector<std::pair<std::size_t, std::size_t>> cornerPairs_;
    std::vector<HoleRun> shortGround_;
    std::size_t linePixels_ = 0;
    std::size_t cornerJoined_ = 0;
};

} // namespace

ContourLabels::ContourLabels(const Raster& map) : width_(map.width()), height_(map.height())
{
    rowFirstRun_.reserve(static_cast<std::size_t>(height_) + 1);
    LabelBuilder builder(width_, height_, rowFirstRun_, runs_, parents_);
    // The rows of a map look alike: after a few the runs of the whole map are
    // foreseen, with a margin, and room made once rather than copied as it grows.
    const int sampleRows = std::max(1, height_ / kSampleRowsPart);
    for (int y = 0; y < height_; ++y) {
        if (y == sampleRows) {
            const std::size_t foreseen = runs_.size() / static_cast<std::size_t>(y)
                                       * static_cast<std::size_t>(height_) * kForeseenPercent / 100
                                       + static_cast<std::size_t>(width_);
            runs_.reserve(foreseen);
            parents_.reserve(foreseen);
        }
        builder.addRow(map.row(y), y);
    }
    linesEightConnected_ = builder.finish();
}

std::size_t ContourLabels::runAt(int x, int y) const
{
    return runHolding(runs_, rowFirstRun_[static_cast<std::size_t>(y)], rowFirstRun_[static_cast<std::size_t>(y) + 1],
                      x);
}

PixelClass ContourLabels::classAt(int x, int y) const
{
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_)
        || static_cast<unsigned>(y) >= static_cast<unsigned>(height_))
        return PixelClass::Outside;
    return classOf(runs_[runAt(x, y)]);
}

ContourLabels::Label ContourLabels::labelAt(int x, int y) const
{
    return static_cast<Label>(rootOf(parents_, static_cast<std::int32_t>(runAt(x, y))));
}

void ContourLabels::rowClasses(int y, int first, int last, PixelClass* out) const
{
    std::size_t run = runAt(first, y);
    const std::size_t end = rowFirstRun_[static_cast<std::size_t>(y) + 1];
    for (int x = first; x <= last; ++x) {
        while (run + 1 < end && columnOf(runs_[run + 1]) <= x)
            ++run;
        *out++ = classOf(runs_[run]);
    }
}

} // namespace tarvelo
