#pragma once

namespace tarvelo {

// The three values that turn pixels into ground units. No range is enforced:
// zero, negative and fractional values are kept as given.
struct MeasurementSettings {
    double dpi = 120;     // scanner resolution, dots per inch
    double scale = 25000; // map scale denominator
    double itv = 10;      // contour interval, metres

    friend bool operator==(const MeasurementSettings&, const MeasurementSettings&) = default;
};

} // namespace tarvelo
