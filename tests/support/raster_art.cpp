/*
 * Converts between rasters and text art through one table of letter–colour pairs, so tests write
 * expected rasters as text and failed assertions print rasters the same way. It also makes
 * reproducible random-colour rasters.
 */
#include "raster_art.h"

#include <random>
#include <stdexcept>

namespace tarvelo::test {

namespace {
struct Letter {
    char c;
    Colour colour;
};
// Both directions take the first match, so each letter and each colour must appear only once.
constexpr Letter kLetters[] = {
    {'#', kBlack},           {'.', kWhite},           {'L', kLime},
    {'R', rgb(255, 0, 0)},   {'B', rgb(0, 0, 255)},   {'G', rgb(0, 128, 0)},
    {'n', rgb(1, 0, 0)},     {'m', rgb(255, 0, 255)},
};
} // namespace

Colour colourOfArt(char c)
{
    for (const Letter& letter : kLetters)
        if (letter.c == c)
            return letter.colour;
    throw std::invalid_argument(std::string("no colour for art letter ") + c);
}

Raster rasterFromArt(const std::vector<std::string>& rows)
{
    const int height = static_cast<int>(rows.size());
    // The first row sets the width; no rows at all give a 0×0 raster.
    const int width = height ? static_cast<int>(rows.front().size()) : 0;
    Raster raster(width, height);
    for (int y = 0; y < height; ++y) {
        // Every row must have the first row's length.
        if (static_cast<int>(rows[y].size()) != width)
            throw std::invalid_argument("art rows differ in length");
        for (int x = 0; x < width; ++x)
            raster.setPixel(x, y, colourOfArt(rows[y][x]));
    }
    return raster;
}

Raster rasterFromArt(std::initializer_list<std::string_view> rows)
{
    return rasterFromArt(std::vector<std::string>(rows.begin(), rows.end()));
}

std::vector<std::string> artFromRaster(const Raster& raster)
{
    std::vector<std::string> rows;
    for (int y = 0; y < raster.height(); ++y) {
        std::string row;
        for (int x = 0; x < raster.width(); ++x) {
            // Colours missing from the table are written as '?'.
            char shown = '?';
            for (const Letter& letter : kLetters)
                if (letter.colour == raster.pixel(x, y)) {
                    shown = letter.c;
                    break;
                }
            row += shown;
        }
        rows.push_back(row);
    }
    return rows;
}

Raster randomColourRaster(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    Raster raster(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster.setPixel(x, y, rgb(channel(random), channel(random), channel(random)));
    return raster;
}

std::string artText(const Raster& raster)
{
    std::string text;
    for (const std::string& row : artFromRaster(raster))
        text += row + "\n";
    return text;
}

} // namespace tarvelo::test

namespace tarvelo {
// GoogleTest finds PrintTo by argument-dependent lookup, which is why it lives in Raster's own
// namespace.
void PrintTo(const Raster& raster, std::ostream* os)
{
    *os << raster.width() << " x " << raster.height() << "\n" << test::artText(raster);
}
} // namespace tarvelo
