#pragma once

#include "raster/polyline.h"
#include "settings/measurement_settings.h"

#include <cstdint>
#include <optional>
#include <string>

class QLineEdit;

namespace tarvelo {

// What the results are worked out from: the polyline, the area raster (by its
// count of changes), the elevation text and the settings.
struct ResultInputs {
    Polyline polyline;
    std::uint64_t areaRevision = 0;
    std::string elevation;
    MeasurementSettings settings;
};

// Whether the results shown in 面積 and 傾斜角度 still hold. Each box remembers what
// its result was worked out from, and once any of that changes it is dimmed, with a
// tooltip that says what changed, until the next result.
class ResultFreshness {
public:
    ResultFreshness(QLineEdit* areaBox, QLineEdit* slopeBox) : areaBox_(areaBox), slopeBox_(slopeBox) {}

    void areaShown(const ResultInputs& from);
    void slopeShown(const ResultInputs& from);
    // Dims the results whose inputs differ from `now`, and clears the rest.
    void refresh(const ResultInputs& now);

    bool areaIsStale() const { return areaStale_; }
    bool slopeIsStale() const { return slopeStale_; }

private:
    std::optional<ResultInputs> areaFrom_;
    std::optional<ResultInputs> slopeFrom_;
    QLineEdit* areaBox_;
    QLineEdit* slopeBox_;
    bool areaStale_ = false;
    bool slopeStale_ = false;
};

} // namespace tarvelo
