#include "image/png_decode.h"

#include "image/paper_white.h"
#include "image/picture_refusal.h"

#include <png.h>

#include <bit>
#include <cstdlib>
#include <exception>

namespace tarvelo {

namespace {

// What the decoder's callbacks learn, read once it has returned.
struct PngReading {
    const PictureSource* source = nullptr;
    std::uint64_t offset = 0;
    std::exception_ptr thrown; // by the source, passed over the decoder's C frames
    bool cut = false;
    bool outOfMemory = false;
    bool warned = false;
};

PngReading& readingOf(png_structp png)
{
    return *static_cast<PngReading*>(png_get_io_ptr(png));
}

void readData(png_structp png, png_bytep data, png_size_t length)
{
    PngReading& reading = readingOf(png);
    bool failed = false;
    try {
        const std::size_t got = reading.source->readAt(reading.offset, std::as_writable_bytes(std::span(data, length)));
        reading.offset += got;
        reading.cut = got != length;
        failed = reading.cut;
    } catch (...) {
        reading.thrown = std::current_exception();
        failed = true;
    }
    if (failed)
        png_error(png, "read");
}

// The decoder's own text never reaches the user: it stops with its error, and
// with a warning, which refuses the file.
void stop(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void noteWarning(png_structp png, png_const_charp)
{
    static_cast<PngReading*>(png_get_error_ptr(png))->warned = true;
    png_longjmp(png, 1);
}

png_voidp allocate(png_structp png, png_alloc_size_t bytes)
{
    void* block = std::malloc(bytes);
    if (!block)
        static_cast<PngReading*>(png_get_mem_ptr(png))->outOfMemory = true;
    return block;
}

void release(png_structp, png_voidp block)
{
    std::free(block);
}

// The decoder's state, freed on every way out.
class PngDecoder {
public:
    explicit PngDecoder(PngReading& reading)
    {
        png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &reading, stop, noteWarning, &reading, allocate,
                                        release);
        if (png_)
            info_ = png_create_info_struct(png_);
        if (!png_ || !info_)
            refuseTooLarge();
        png_set_read_fn(png_, &reading, readData);
    }
    ~PngDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

struct RowShape {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int passes = 1;
    bool alpha = false;
};

// Sets the decoder to give every pixel as one raster word: palettes, grey and
// small depths expanded, 16-bit channels rounded, the channels in the word's
// byte order and alpha (or an opaque filler) in its top byte. No C++ object lives
// in a frame that the decoder's error jumps over: these two functions hold none.
bool readHeader(png_structp png, png_infop info, RowShape& shape)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_sig_bytes(png, 0);
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_scale_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // A raster word is 0xAARRGGBB: blue first in memory on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    shape.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    shape.width = png_get_image_width(png, info);
    shape.height = png_get_image_height(png, info);
    shape.alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;
    return png_get_rowbytes(png, info) == static_cast<png_size_t>(shape.width) * sizeof(StoredPixel);
}

// Interlaced passes write over the rows of the passes before them.
bool readRows(png_structp png, png_infop info, const RowShape& shape, Raster& raster)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int pass = 0; pass < shape.passes; ++pass)
        for (png_uint_32 y = 0; y < shape.height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(raster.row(static_cast<int>(y))), nullptr);
    png_read_end(png, info);
    return true;
}

[[noreturn]] void refuse(const PngReading& reading)
{
    refuseStoppedDecoder(reading.thrown, reading.outOfMemory);
}

} // namespace

Raster decodePng(const PictureSource& source)
{
    PngReading reading;
    reading.source = &source;
    PngDecoder decoder(reading);
    RowShape shape;
    if (!readHeader(decoder.png(), decoder.info(), shape) || reading.warned)
        refuse(reading);
    requireAllowedSize(shape.width, shape.height);
    Raster raster = Raster::forOverwrite(static_cast<int>(shape.width), static_cast<int>(shape.height));
    if (!readRows(decoder.png(), decoder.info(), shape, raster) || reading.warned)
        refuse(reading);
    if (shape.alpha)
        for (int y = 0; y < raster.height(); ++y)
            layOnWhite(std::span(raster.row(y), static_cast<std::size_t>(raster.width())));
    return raster;
}

} // namespace tarvelo
