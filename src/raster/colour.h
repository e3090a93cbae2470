#pragma once

#include <cstdint>

namespace tarvelo {

// A pixel colour as the measurements see it: 0x00BBGGRR, red in the low byte.
using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue)
{
    return static_cast<Colour>(red & 0xFF) | static_cast<Colour>(green & 0xFF) << 8
         | static_cast<Colour>(blue & 0xFF) << 16;
}

constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kLime = rgb(0, 255, 0);
// What a read outside the raster gives: all three colour bytes 255, and more.
constexpr Colour kOutsideColour = 0xFFFFFFFF;

// Pixels are stored as 0xFFRRGGBB words, the layout a QImage of Format_RGB32
// shows without a copy. The conversions are a byte swap and cost next to nothing.
using StoredPixel = std::uint32_t;

constexpr StoredPixel toStored(Colour c)
{
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

constexpr Colour fromStored(StoredPixel p)
{
    return (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16;
}

constexpr int storedRed(StoredPixel p) { return static_cast<int>((p >> 16) & 0xFF); }
constexpr int storedGreen(StoredPixel p) { return static_cast<int>((p >> 8) & 0xFF); }

constexpr StoredPixel kStoredBlack = toStored(kBlack);
constexpr StoredPixel kStoredWhite = toStored(kWhite);

} // namespace tarvelo
