#pragma once

namespace tarvelo {

// One pixel of a map scanned at dpi dots per inch covers (635 / dpi) × (scale / 25000)
// metres on the ground: 635 m is one inch of map at the reference scale 1 : 25000.
// The measurements evaluate that product each in its own order, so only the two
// constants are shared.
inline constexpr long double kMetresPerInchAtReference = 635;
inline constexpr long double kReferenceScale = 25000;

} // namespace tarvelo
