#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tarvelo {

// Whether a picture of the given format (as Qt names it: "png", "jpeg", "gif")
// holds all that its format promises: a PNG ends with its IEND chunk, a JPEG's last
// scan is followed by its end-of-image marker, a GIF ends with its trailer. Some
// decoders read a cut file without a word, filling in what is missing; a file cut
// short is refused instead. Other formats' decoders refuse such files themselves.
bool holdsWholePicture(std::span<const std::byte> bytes, std::string_view format);

} // namespace tarvelo
