#include "raster/slope.h"

#include "platform/extended.h"
#include "raster/ground_scale.h"

#include <algorithm>

namespace tarvelo {

namespace {
constexpr long double kDegreesPerHalfTurn = 180;
} // namespace

double polylineLength(const Polyline& polyline)
{
    double length = 0;
    for (int i = 1; i <= polyline.segmentCount(); ++i) {
        const Point from = polyline.vertex(i - 1);
        const Point to = polyline.vertex(i);
        // Differences of 32-bit vertices need 33 bits and their squares 64: in
        // extended precision each square is exact and the sum cannot overflow.
        const Extended dx = static_cast<long double>(static_cast<long long>(to.x) - from.x);
        const Extended dy = static_cast<long double>(static_cast<long long>(to.y) - from.y);
        const Extended q = dx * dx + dy * dy;
        // The running sum is kept as a double, rounded after every segment.
        length = static_cast<double>((Extended(length) + sqrt(q)).value());
    }
    return length;
}

std::optional<long double> slopeDegrees(double lengthPixels, double elevationMetres, double dpi, double scale)
{
    if (!(lengthPixels > 0))
        return std::nullopt;
    const Extended ground = ((Extended(kMetresPerInchAtReference) / dpi) * lengthPixels) * (Extended(scale) / kReferenceScale);
    const Extended v = Extended(elevationMetres) / ground;
    const Extended angle = arctan(v) / kPi * kDegreesPerHalfTurn;
    return angle.value();
}

} // namespace tarvelo
