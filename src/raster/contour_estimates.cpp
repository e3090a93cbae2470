#include "raster/contour_estimates.h"

#include "platform/extended.h"
#include "raster/contour_probe.h"
#include "raster/ground_walk.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>

namespace tarvelo {

namespace {

using Label = ContourLabels::Label;

// A vertex's fraction of an interval to the first line its segment crosses, and
// the lines the fraction and the rest of the interval were measured to, where the
// probes found them.
struct EndFraction {
    Extended toward;
    std::optional<Label> line;
    std::optional<Label> opposite;
};

EndFraction endFraction(const ContourLabels& labels, Extent bounds, Point vertex, Point other)
{
    if (labels.classAt(vertex.x, vertex.y) == PixelClass::Line)
        return {0, labels.labelAt(vertex.x, vertex.y), std::nullopt};
    auto lineAt = [&](int x, int y) { return labels.classAt(x, y) == PixelClass::Line; };
    auto groundAt = [&](Point p) { return labels.classAt(p.x, p.y) == PixelClass::Ground; };
    // Probes pass thinned lines as the walk does.
    auto slipsThrough = [&](Point previous, Point pixel) {
        return previous.x != pixel.x && previous.y != pixel.y && groundAt(previous) && groundAt(pixel)
            && lineAt(pixel.x, previous.y) && lineAt(previous.x, pixel.y);
    };
    auto labelOf = [&](const ProbeStop& stop) {
        return stop.line ? std::optional<Label>(labels.labelAt(stop.line->x, stop.line->y)) : std::nullopt;
    };
    const ProbeStop out = probeToLine(lineAt, bounds, vertex, other, ProbeDirection::Outward, slipsThrough);
    const ProbeStop in = probeToLine(lineAt, bounds, vertex, other, ProbeDirection::Inward, slipsThrough);
    const Extended outward = out.distance;
    const Extended inward = in.distance;
    const Extended across = inward + outward;
    const std::optional<Label> inLine = labelOf(in);
    const std::optional<Label> outLine = labelOf(out);
    if (inLine && inLine == outLine)
        return {Extended(2) * inward * outward / (across * across), inLine, std::nullopt};
    return {inward / across, inLine, outLine};
}

bool crosses(const Crossing& crossing, std::optional<Label> line)
{
    return line && std::find(crossing.lines.begin(), crossing.lines.end(), *line) != crossing.lines.end();
}

// The fraction of an interval between an end of the polyline and the line the walk
// crossed first from it (or last before it). A walk that sets off away from its
// first segment crosses the line behind the end: the rest of the interval.
Extended fractionTo(const EndFraction& end, const Crossing& crossing)
{
    if (crosses(crossing, end.opposite) && !crosses(crossing, end.line))
        return Extended(1) - end.toward;
    return end.toward;
}

std::vector<Point> verticesOf(const Polyline& polyline)
{
    std::vector<Point> vertices;
    for (int i = 0; i <= polyline.segmentCount(); ++i)
        vertices.push_back(polyline.vertex(i));
    return vertices;
}

// The two ground regions a crossing joins, in order, when it has two different ones.
using Sides = std::pair<Label, Label>;

std::optional<Sides> sidesOf(const Crossing& crossing)
{
    if (!crossing.before || !crossing.after || *crossing.before == *crossing.after)
        return std::nullopt;
    return std::minmax(*crossing.before, *crossing.after);
}

// What the walk learned about a line: the level of the band above it, and the
// regions it separates where a crossing showed them. Lines that touch are one
// component, so a component may hold several lines, told apart by their regions.
struct KnownLine {
    long long level;
    std::optional<Sides> sides;
};

// Two lines of one component are different lines when both show their regions and
// those differ.
bool mayBe(const KnownLine& known, const std::optional<Sides>& sides)
{
    return !known.sides || !sides || *known.sides == *sides;
}

// Follows the level from crossing to crossing.
class LevelTrack {
public:
    void cross(const Crossing& crossing)
    {
        const std::optional<Sides> sides = sidesOf(crossing);
        const long long next = nextLevel(crossing, sides);
        direction_ = next > level_ ? 1 : -1;
        if (!firstDirection_)
            firstDirection_ = direction_;
        for (const Label line : crossing.lines)
            learn(lines_[line], sides, std::max(level_, next));
        level_ = next;
    }

    long long level() const { return level_; }
    int firstDirection() const { return firstDirection_.value_or(1); }
    int lastDirection() const { return direction_; }

private:
    // Back over a line the walk knows, on either side of it, returns to its level;
    // any other line carries on the way the walk went.
    long long nextLevel(const Crossing& crossing, const std::optional<Sides>& sides) const
    {
        for (const Label line : crossing.lines) {
            const auto known = lines_.find(line);
            if (known == lines_.end())
                continue;
            for (const KnownLine& candidate : known->second) {
                if (!mayBe(candidate, sides))
                    continue;
                if (level_ == candidate.level - 1)
                    return candidate.level;
                if (level_ == candidate.level)
                    return candidate.level - 1;
            }
        }
        return level_ + direction_;
    }

    // A crossing adds a line its component does not hold yet, or gives its regions
    // to a line known without them. A line keeps the level it was first given.
    static void learn(std::vector<KnownLine>& component, const std::optional<Sides>& sides, long long level)
    {
        if (!sides) {
            if (component.empty())
                component.push_back({level, sides});
            return;
        }
        for (const KnownLine& known : component)
            if (known.sides == sides)
                return;
        for (KnownLine& known : component)
            if (!known.sides) {
                known = {level, sides};
                return;
            }
        component.push_back({level, sides});
    }

    long long level_ = 0;
    int direction_ = 1;
    std::optional<int> firstDirection_;
    std::unordered_map<Label, std::vector<KnownLine>> lines_;
};

} // namespace

long double lineCountIntervals(const ContourLabels& labels, const Polyline& polyline, Extent probeBounds)
{
    Extended intervals = 0;
    for (int i = 0; i < polyline.segmentCount(); ++i) {
        const std::array<Point, 2> ends = {polyline.vertex(i), polyline.vertex(i + 1)};
        const long long crossed = static_cast<long long>(crossingsAlong(labels, ends).size());
        const Extended segment = endFraction(labels, probeBounds, ends[0], ends[1]).toward
                               + endFraction(labels, probeBounds, ends[1], ends[0]).toward
                               + Extended(static_cast<long double>(crossed)) - Extended(1);
        // Two ends in one ridge band with no line between give less than nothing;
        // a segment climbs or descends no less than 0.
        intervals = intervals + Extended(std::max(segment.value(), 0.0L));
    }
    return intervals.value();
}

long double netDifferenceIntervals(const ContourLabels& labels, const Polyline& polyline, Extent probeBounds)
{
    const int segments = polyline.segmentCount();
    if (segments == 0)
        return 0;
    const Point first = polyline.vertex(0);
    const Point last = polyline.vertex(segments);
    const EndFraction start = endFraction(labels, probeBounds, first, polyline.vertex(1));
    const EndFraction end = endFraction(labels, probeBounds, last, polyline.vertex(segments - 1));

    const std::vector<Crossing> crossings = crossingsAlong(labels, verticesOf(polyline));
    if (crossings.empty()) {
        // Both ends in one band: measured toward each other, or both from one line.
        const bool fromOneLine = (start.line && start.line == end.line)
                              || (start.opposite && start.opposite == end.opposite);
        if (fromOneLine)
            return (start.toward - end.toward).value();
        return (start.toward + end.toward - Extended(1)).value();
    }

    LevelTrack track;
    for (const Crossing& crossing : crossings)
        track.cross(crossing);
    // Heights within the end bands, from the line each end's walk crossed first.
    const Extended fromStart = fractionTo(start, crossings.front());
    const Extended toEnd = fractionTo(end, crossings.back());
    const Extended startHeight = track.firstDirection() > 0 ? Extended(1) - fromStart : fromStart;
    const Extended endHeight = track.lastDirection() > 0 ? toEnd : Extended(1) - toEnd;
    return (Extended(static_cast<long double>(track.level())) + endHeight - startHeight).value();
}

} // namespace tarvelo
