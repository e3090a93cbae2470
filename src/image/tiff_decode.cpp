/*
 * Decodes TIFF files through libtiff's client interface, so every byte the library reads comes
 * from a PictureSource through the readBytes and seek callbacks, which share one TiffReading as
 * their handle. The error and warning handlers record damage and memory failure in that same state
 * instead of printing, and decodeTiff checks it after opening and again after reading the pixels,
 * refusing through refuseStoppedDecoder with any exception the source threw. Pixels arrive as RGBA
 * words written straight into the raster, then are reordered and laid on white.
 */
#include "image/tiff_decode.h"

#include "image/paper_white.h"
#include "image/picture_refusal.h"

#include <tiffio.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace tarvelo {

namespace {

constexpr char kName[] = "picture";
// Read only, never mapped into memory: every byte comes through the source.
constexpr char kMode[] = "rm";
constexpr std::size_t kSignatureBytes = 4;
// Classic TIFF (42) and BigTIFF (43), each in both byte orders.
constexpr std::uint8_t kLittleClassic[] = {'I', 'I', 42, 0};
constexpr std::uint8_t kBigClassic[] = {'M', 'M', 0, 42};
constexpr std::uint8_t kLittleBig[] = {'I', 'I', 43, 0};
constexpr std::uint8_t kBigBig[] = {'M', 'M', 0, 43};

// One per decode. Its address is the handle every callback receives, and offset is the position
// that seek and readBytes share.
struct TiffReading {
    const PictureSource* source = nullptr;
    std::uint64_t offset = 0;
    std::exception_ptr thrown; // by the source, passed over the library's C frames
    bool decoding = false;     // the pixels are being read: a warning means damage
    bool damaged = false;
    bool outOfMemory = false;
};

TiffReading& readingOf(thandle_t handle)
{
    return *static_cast<TiffReading*>(handle);
}

// Reads at the current offset and advances by what arrived. An exception cannot be let through
// libtiff's C frames, so it is kept in thrown and the read reports -1.
tmsize_t readBytes(thandle_t handle, void* buffer, tmsize_t count)
{
    TiffReading& reading = readingOf(handle);
    if (count < 0)
        return -1;
    try {
        const std::size_t got = reading.source->readAt(
            reading.offset, std::span(static_cast<std::byte*>(buffer), static_cast<std::size_t>(count)));
        reading.offset += got;
        return static_cast<tmsize_t>(got);
    } catch (...) {
        reading.thrown = std::current_exception();
        return -1;
    }
}

// The mode is read only, so every write fails.
tmsize_t writeNothing(thandle_t, void*, tmsize_t)
{
    return -1;
}

// Makes the offset absolute against the current position or the source's size; SEEK_SET leaves it
// as given.
toff_t seek(thandle_t handle, toff_t offset, int whence)
{
    TiffReading& reading = readingOf(handle);
    if (whence == SEEK_CUR)
        offset += reading.offset;
    else if (whence == SEEK_END)
        offset += reading.source->size();
    reading.offset = offset;
    return offset;
}

int closeNothing(thandle_t)
{
    return 0;
}

toff_t sizeOf(thandle_t handle)
{
    return readingOf(handle).source->size();
}

// Returning 0 reports that no mapping is available.
int mapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

// Each returns 1: handled here, so the library's own handlers print nothing. An
// allocation that failed has set errno just before its error is reported.
int noteError(TIFF*, void* handle, const char*, const char*, va_list)
{
    TiffReading& reading = readingOf(handle);
    reading.damaged = true;
    // Once set, outOfMemory stays set for the rest of the decode.
    reading.outOfMemory = reading.outOfMemory || errno == ENOMEM;
    return 1;
}

int noteWarning(TIFF*, void* handle, const char*, const char*, va_list)
{
    TiffReading& reading = readingOf(handle);
    // Warnings while opening are let pass; once the pixels are being read, any warning refuses the
    // file.
    if (reading.decoding)
        reading.damaged = true;
    return 1;
}

struct CloseTiff {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

struct FreeOptions {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

[[noreturn]] void refuse(const TiffReading& reading)
{
    refuseStoppedDecoder(reading.thrown, reading.outOfMemory);
}

// The library gives 0xAABBGGRR words with premultiplied alpha; a raster word is
// 0xAARRGGBB, laid on white.
void toRasterWords(Raster& raster)
{
    for (int y = 0; y < raster.height(); ++y) {
        StoredPixel* row = raster.row(y);
        for (int x = 0; x < raster.width(); ++x) {
            const std::uint32_t abgr = row[x];
            // Swaps the red and blue bytes: the library's 0xFF0000FF (red in the low byte) becomes
            // 0xFFFF0000.
            row[x] = (abgr & 0xFF00FF00u) | (abgr & 0xFFu) << 16 | ((abgr >> 16) & 0xFFu);
        }
        layPremultipliedOnWhite(std::span(row, static_cast<std::size_t>(raster.width())));
    }
}

} // namespace

bool isTiff(const PictureSource& source)
{
    std::array<std::uint8_t, kSignatureBytes> head{};
    if (source.readAt(0, std::as_writable_bytes(std::span(head))) != head.size())
        return false;
    for (const auto* signature : {kLittleClassic, kBigClassic, kLittleBig, kBigBig})
        if (std::memcmp(head.data(), signature, kSignatureBytes) == 0)
            return true;
    return false;
}

Raster decodeTiff(const PictureSource& source)
{
    TiffReading reading;
    reading.source = &source;
    const std::unique_ptr<TIFFOpenOptions, FreeOptions> options(TIFFOpenOptionsAlloc());
    // Failing to allocate the options is taken as memory running out.
    if (!options)
        refuseTooLarge();
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), noteError, &reading);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), noteWarning, &reading);
    // Cleared so that the error handler's ENOMEM test reflects only this open.
    errno = 0;
    const std::unique_ptr<TIFF, CloseTiff> tiff(TIFFClientOpenExt(kName, kMode, &reading, readBytes, writeNothing,
                                                                   seek, closeNothing, sizeOf, mapNothing,
                                                                   unmapNothing, options.get()));
    // Opening can succeed while the error handler has still reported a problem; either case
    // refuses.
    if (!tiff || reading.damaged)
        refuse(reading);

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height)
        || width == 0 || height == 0)
        refuseDamaged();
    // Checked before the raster is allocated.
    requireAllowedSize(width, height);

    char complaint[1024] = {};
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageOK(tiff.get(), complaint) || !TIFFRGBAImageBegin(&image, tiff.get(), 0, complaint))
        refuse(reading);
    // Rows are asked for top first, so raster row 0 is the picture's top.
    image.req_orientation = ORIENTATION_TOPLEFT;
    reading.decoding = true;
    bool decoded = false;
    Raster raster;
    // The unique_ptr closes only the TIFF, so if allocating the raster throws, the RGBA image
    // state is ended before the exception continues.
    try {
        raster = Raster::forOverwrite(static_cast<int>(width), static_cast<int>(height));
        errno = 0;
        decoded = TIFFRGBAImageGet(&image, reinterpret_cast<std::uint32_t*>(raster.data()), width, height) != 0;
    } catch (...) {
        TIFFRGBAImageEnd(&image);
        throw;
    }
    TIFFRGBAImageEnd(&image);
    if (!decoded || reading.damaged)
        refuse(reading);
    toRasterWords(raster);
    return raster;
}

} // namespace tarvelo
