/*
 * Maps each estimator's lowercase name to its value, matching exactly, case included; any other
 * name gives nothing.
 */
#include "session/elevation_estimator.h"

namespace tarvelo {

std::optional<ElevationEstimator> estimatorNamed(std::string_view name)
{
    if (name == "count")
        return ElevationEstimator::Count;
    if (name == "lines")
        return ElevationEstimator::Lines;
    if (name == "net")
        return ElevationEstimator::Net;
    return std::nullopt;
}

} // namespace tarvelo
