#pragma once

#include <optional>
#include <string>

namespace tarvelo {

// The scanning resolution a picture file records, in dots per inch: a BMP's pixels
// per metre, a PNG's pHYs chunk in metres, a JPEG's JFIF density in inches or
// centimetres, a TIFF's XResolution with its unit. Nothing for a file that records
// none (or only an aspect ratio), that cannot be read, or whose record makes no
// sense. Only the headers are read, never the pixels; it never throws.
std::optional<double> recordedDotsPerInch(const std::string& path);

} // namespace tarvelo
