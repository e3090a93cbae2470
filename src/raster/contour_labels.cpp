#include "raster/contour_labels.h"

#include "raster/contour_pixel.h"

#include <algorithm>
#include <cstring>

namespace tarvelo {

namespace {

// How far red must exceed green for a pixel to be the red outline: the margin of
// the preparation's outline test.
constexpr int kRedInkMargin = 30;
// Smaller ground regions are holes inside thick lines, not paper between lines.
constexpr std::uint32_t kSmallestGroundRegion = 5;
// Above this share of corner-joined line pixels the lines are thinned work.
constexpr std::size_t kCornerJoinedPercent = 10;

using Label = ContourLabels::Label;

// Runs of one class along each row: run r covers columns start[r] up to the next
// run's start (or the row's end); row y holds runs rowFirst[y] to rowFirst[y + 1] - 1.
struct Runs {
    int width = 0;
    int height = 0;
    std::vector<std::size_t> rowFirst;
    std::vector<std::int32_t> start;
    std::vector<PixelClass> cls;

    std::size_t first(int y) const { return rowFirst[static_cast<std::size_t>(y)]; }
    std::size_t end(int y) const { return rowFirst[static_cast<std::size_t>(y) + 1]; }
    int lastColumn(std::size_t run, int y) const { return run + 1 < end(y) ? start[run + 1] - 1 : width - 1; }
};

// One row's classes, written for the vectoriser: a select per pixel, no branches.
void classifyRow(const StoredPixel* row, int width, std::uint8_t* classes)
{
    constexpr auto kLine = static_cast<std::uint8_t>(PixelClass::Line);
    constexpr auto kBarrier = static_cast<std::uint8_t>(PixelClass::Barrier);
    constexpr auto kGround = static_cast<std::uint8_t>(PixelClass::Ground);
    constexpr int kGreenShift = 8;
    for (int x = 0; x < width; ++x) {
        const int red = storedRed(row[x]);
        const int green = storedGreen(row[x]);
        const std::uint8_t notLine = red - green > kRedInkMargin ? kBarrier : kGround;
        classes[x] = red + (green << kGreenShift) < kContourThreshold ? kLine : notLine;
    }
}

// The first column from `x` on whose class differs from classes[x]. Paper comes
// in long runs, so eight columns are compared at a time where they can be.
int runEnd(const std::uint8_t* classes, int x, int width)
{
    constexpr int kWord = 8;
    constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
    const std::uint8_t cls = classes[x];
    const std::uint64_t same = cls * kEveryByte;
    int end = x + 1;
    for (;;) {
        if (end + kWord > width)
            break;
        std::uint64_t word = 0;
        std::memcpy(&word, classes + end, kWord);
        if (word != same)
            break;
        end += kWord;
    }
    while (end < width && classes[end] == cls)
        ++end;
    return end;
}

Runs runsOf(const Raster& map)
{
    Runs runs;
    runs.width = map.width();
    runs.height = map.height();
    runs.rowFirst.reserve(static_cast<std::size_t>(runs.height) + 1);
    std::vector<std::uint8_t> classes(static_cast<std::size_t>(runs.width));
    for (int y = 0; y < runs.height; ++y) {
        runs.rowFirst.push_back(runs.start.size());
        classifyRow(map.row(y), runs.width, classes.data());
        for (int x = 0; x < runs.width; x = runEnd(classes.data(), x, runs.width)) {
            runs.start.push_back(x);
            runs.cls.push_back(static_cast<PixelClass>(classes[static_cast<std::size_t>(x)]));
        }
    }
    runs.rowFirst.push_back(runs.start.size());
    return runs;
}

// Disjoint sets of runs; a set's root is its lowest run.
class Partition {
public:
    explicit Partition(std::size_t size) : parent_(size)
    {
        for (std::size_t i = 0; i < size; ++i)
            parent_[i] = static_cast<Label>(i);
    }

    Label find(Label run)
    {
        while (parent_[run] != run) {
            parent_[run] = parent_[parent_[run]];
            run = parent_[run];
        }
        return run;
    }

    void join(std::size_t a, std::size_t b)
    {
        const Label rootA = find(static_cast<Label>(a));
        const Label rootB = find(static_cast<Label>(b));
        if (rootA < rootB)
            parent_[rootB] = rootA;
        else if (rootB < rootA)
            parent_[rootA] = rootB;
    }

    void separate(std::size_t run) { parent_[run] = static_cast<Label>(run); }

    // Every run's root; the partition is spent.
    std::vector<Label> roots() &&
    {
        // Roots are the lowest run of their set, so each parent is final before
        // the runs that point to it.
        for (std::size_t i = 0; i < parent_.size(); ++i)
            parent_[i] = parent_[parent_[i]];
        return std::move(parent_);
    }

private:
    std::vector<Label> parent_;
};

// Joins each run of class `cls` in row y with the runs of that class in row y - 1
// that share a column with it, or, with `grow` 1, also touch it at a corner.
void joinWithRowAbove(const Runs& runs, int y, PixelClass cls, int grow, Partition& sets)
{
    std::size_t above = runs.first(y - 1);
    const std::size_t aboveEnd = runs.end(y - 1);
    for (std::size_t r = runs.first(y); r < runs.end(y); ++r) {
        if (runs.cls[r] != cls)
            continue;
        const int left = runs.start[r] - grow;
        const int right = runs.lastColumn(r, y) + grow;
        while (above < aboveEnd && runs.lastColumn(above, y - 1) < left)
            ++above;
        for (std::size_t q = above; q < aboveEnd && runs.start[q] <= right; ++q)
            if (runs.cls[q] == cls)
                sets.join(q, r);
    }
}

// Ground regions too small to be paper become line.
void fillHoles(Runs& runs, Partition& sets)
{
    for (int y = 1; y < runs.height; ++y)
        joinWithRowAbove(runs, y, PixelClass::Ground, 0, sets);
    std::vector<std::uint32_t> regionSize(runs.start.size(), 0);
    for (int y = 0; y < runs.height; ++y)
        for (std::size_t r = runs.first(y); r < runs.end(y); ++r)
            if (runs.cls[r] == PixelClass::Ground)
                regionSize[sets.find(static_cast<Label>(r))] += static_cast<std::uint32_t>(
                    runs.lastColumn(r, y) - runs.start[r] + 1);
    // Decide every run before any leaves its region: the sizes are read at the roots.
    for (std::size_t r = 0; r < runs.start.size(); ++r)
        if (runs.cls[r] == PixelClass::Ground && regionSize[sets.find(static_cast<Label>(r))] < kSmallestGroundRegion)
            runs.cls[r] = PixelClass::Line;
    for (std::size_t r = 0; r < runs.start.size(); ++r)
        if (runs.cls[r] == PixelClass::Line)
            sets.separate(r);
}

// Reads the classes of one row at rising columns; a row beyond the raster is outside.
class RowCursor {
public:
    RowCursor(const Runs& runs, int y)
        : runs_(runs), run_(0), end_(0)
    {
        if (y >= 0 && y < runs.height) {
            run_ = runs.first(y);
            end_ = runs.end(y);
        }
    }

    PixelClass at(int x)
    {
        if (run_ == end_ || x < 0 || x >= runs_.width)
            return PixelClass::Outside;
        while (run_ + 1 < end_ && runs_.start[run_ + 1] <= x)
            ++run_;
        return runs_.cls[run_];
    }

private:
    const Runs& runs_;
    std::size_t run_;
    std::size_t end_;
};

// Whether the line pixel at column `x`, whose neighbour at x + side is ground, has
// a diagonal line neighbour in the row of `cursor` with ground beside the pair.
bool joinedAtCorner(RowCursor& cursor, int x, int side)
{
    const PixelClass lowColumn = cursor.at(std::min(x, x + side));
    const PixelClass highColumn = cursor.at(std::max(x, x + side));
    const PixelClass beside = side < 0 ? highColumn : lowColumn;
    const PixelClass diagonal = side < 0 ? lowColumn : highColumn;
    return beside == PixelClass::Ground && diagonal == PixelClass::Line;
}

// Thinned lines: whether more than a tenth of the line pixels are joined to a
// diagonal neighbour only at the corner. Such a pixel ends its run on that side,
// next to ground, so only run ends are looked at.
bool linesJoinAtCorners(const Runs& runs)
{
    std::size_t linePixels = 0;
    std::size_t cornerJoined = 0;
    for (int y = 0; y < runs.height; ++y) {
        RowCursor above(runs, y - 1);
        RowCursor below(runs, y + 1);
        for (std::size_t r = runs.first(y); r < runs.end(y); ++r) {
            if (runs.cls[r] != PixelClass::Line)
                continue;
            const int left = runs.start[r];
            const int right = runs.lastColumn(r, y);
            linePixels += static_cast<std::size_t>(right - left + 1);
            const bool groundLeft = r > runs.first(y) && runs.cls[r - 1] == PixelClass::Ground;
            const bool groundRight = r + 1 < runs.end(y) && runs.cls[r + 1] == PixelClass::Ground;
            // Both rows are read at rising columns: the left end first.
            bool leftJoined = false;
            bool rightJoined = false;
            if (groundLeft) {
                const bool up = joinedAtCorner(above, left, -1);
                const bool down = joinedAtCorner(below, left, -1);
                leftJoined = up || down;
            }
            if (groundRight) {
                const bool up = joinedAtCorner(above, right, +1);
                const bool down = joinedAtCorner(below, right, +1);
                rightJoined = up || down;
            }
            if (left == right)
                cornerJoined += (leftJoined || rightJoined) ? 1 : 0;
            else
                cornerJoined += (leftJoined ? 1 : 0) + (rightJoined ? 1 : 0);
        }
    }
    return cornerJoined * 100 > linePixels * kCornerJoinedPercent;
}

void joinLines(const Runs& runs, bool eightConnected, Partition& sets)
{
    const int grow = eightConnected ? 1 : 0;
    for (int y = 0; y < runs.height; ++y) {
        // A filled hole lies beside line runs of its own row.
        for (std::size_t r = runs.first(y); r + 1 < runs.end(y); ++r)
            if (runs.cls[r] == PixelClass::Line && runs.cls[r + 1] == PixelClass::Line)
                sets.join(r, r + 1);
        if (y > 0)
            joinWithRowAbove(runs, y, PixelClass::Line, grow, sets);
    }
}

} // namespace

ContourLabels::ContourLabels(const Raster& map)
{
    Runs runs = runsOf(map);
    Partition sets(runs.start.size());
    fillHoles(runs, sets);
    linesEightConnected_ = linesJoinAtCorners(runs);
    joinLines(runs, linesEightConnected_, sets);

    width_ = runs.width;
    height_ = runs.height;
    rowFirstRun_ = std::move(runs.rowFirst);
    runStart_ = std::move(runs.start);
    runClass_ = std::move(runs.cls);
    runLabel_ = std::move(sets).roots();
}

std::size_t ContourLabels::runAt(int x, int y) const
{
    const auto first = runStart_.begin() + static_cast<std::ptrdiff_t>(rowFirstRun_[static_cast<std::size_t>(y)]);
    const auto end = runStart_.begin() + static_cast<std::ptrdiff_t>(rowFirstRun_[static_cast<std::size_t>(y) + 1]);
    return static_cast<std::size_t>(std::upper_bound(first, end, x) - runStart_.begin()) - 1;
}

PixelClass ContourLabels::classAt(int x, int y) const
{
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_)
        || static_cast<unsigned>(y) >= static_cast<unsigned>(height_))
        return PixelClass::Outside;
    return runClass_[runAt(x, y)];
}

ContourLabels::Label ContourLabels::labelAt(int x, int y) const
{
    return runLabel_[runAt(x, y)];
}

void ContourLabels::rowClasses(int y, int first, int last, PixelClass* out) const
{
    std::size_t run = runAt(first, y);
    const std::size_t end = rowFirstRun_[static_cast<std::size_t>(y) + 1];
    for (int x = first; x <= last; ++x) {
        while (run + 1 < end && runStart_[run + 1] <= x)
            ++run;
        *out++ = runClass_[run];
    }
}

} // namespace tarvelo
