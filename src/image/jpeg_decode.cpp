#include "image/jpeg_decode.h"

#include "image/picture_refusal.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>
#include <jerror.h>

#include <bit>
#include <exception>
#include <vector>

namespace tarvelo {

namespace {

constexpr std::size_t kInputBytes = std::size_t{1} << 16;
constexpr int kRowsPerRead = 16;
constexpr int kCmykChannels = 4;
constexpr unsigned kFull = 255;
constexpr int kAdobeTransformWarning = JWRN_ADOBE_XFORM;
constexpr int kJfifVersionWarning = JWRN_JFIF_MAJOR;
constexpr int kStrayBytesWarning = JWRN_EXTRANEOUS_DATA;

// The decoder's state and what its callbacks learn. The error manager comes first,
// so the decoder's pointer to it is a pointer to the whole.
struct JpegReading {
    jpeg_error_mgr errors{};
    jpeg_source_mgr input{};
    std::jmp_buf stop{};
    const PictureSource* source = nullptr;
    std::uint64_t offset = 0;
    std::vector<JOCTET> buffer;
    std::exception_ptr thrown; // by the source, passed over the decoder's C frames
    bool damaged = false;
    bool outOfMemory = false;
};

JpegReading& readingOf(j_common_ptr info)
{
    return *reinterpret_cast<JpegReading*>(info->err);
}

JpegReading& readingOf(j_decompress_ptr info)
{
    return readingOf(reinterpret_cast<j_common_ptr>(info));
}

void stop(j_common_ptr info)
{
    JpegReading& reading = readingOf(info);
    reading.outOfMemory = info->err->msg_code == JERR_OUT_OF_MEMORY;
    std::longjmp(reading.stop, 1);
}

// Warnings (level -1) about the data refuse the file, at once; those about a
// header's version or colour transform, and stray bytes between segments as some
// writers leave them, do not. Trace messages (levels above 0) are not about damage.
void noteMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && code != kAdobeTransformWarning && code != kJfifVersionWarning && code != kStrayBytesWarning) {
        JpegReading& reading = readingOf(info);
        reading.damaged = true;
        std::longjmp(reading.stop, 1);
    }
}

void showNothing(j_common_ptr) {}

void startSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info)
{
    JpegReading& reading = readingOf(info);
    std::size_t got = 0;
    try {
        got = reading.source->readAt(reading.offset, std::as_writable_bytes(std::span(reading.buffer)));
    } catch (...) {
        reading.thrown = std::current_exception();
    }
    if (reading.thrown)
        std::longjmp(reading.stop, 1);
    reading.offset += got;
    if (got == 0) {
        // Cut after the walk: the decoder's own end marker and warning follow.
        static const JOCTET kEnd[] = {0xFF, JPEG_EOI};
        reading.damaged = true;
        info->src->next_input_byte = kEnd;
        info->src->bytes_in_buffer = sizeof kEnd;
        return TRUE;
    }
    info->src->next_input_byte = reading.buffer.data();
    info->src->bytes_in_buffer = got;
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& input = *info->src;
    const auto skipped = static_cast<std::size_t>(count);
    if (skipped <= input.bytes_in_buffer) {
        input.next_input_byte += skipped;
        input.bytes_in_buffer -= skipped;
        return;
    }
    readingOf(info).offset += skipped - input.bytes_in_buffer;
    input.bytes_in_buffer = 0;
}

void endSource(j_decompress_ptr) {}

// The decoder's state, freed on every way out.
class JpegDecoder {
public:
    explicit JpegDecoder(JpegReading& reading)
    {
        info_.err = jpeg_std_error(&reading.errors);
        reading.errors.error_exit = stop;
        reading.errors.emit_message = noteMessage;
        reading.errors.output_message = showNothing;
        reading.input.init_source = startSource;
        reading.input.fill_input_buffer = fillInput;
        reading.input.skip_input_data = skipInput;
        reading.input.resync_to_restart = jpeg_resync_to_restart;
        reading.input.term_source = endSource;
    }
    ~JpegDecoder()
    {
        if (created_)
            jpeg_destroy_decompress(&info_);
    }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    jpeg_decompress_struct& info() { return info_; }
    void created() { created_ = true; }

private:
    jpeg_decompress_struct info_{};
    bool created_ = false;
};

// No C++ object lives in a frame that the decoder's error jumps over: the two
// functions that set the jump hold none.
bool readHeader(JpegDecoder& decoder, JpegReading& reading)
{
    jpeg_decompress_struct& info = decoder.info();
    if (setjmp(reading.stop))
        return false;
    jpeg_create_decompress(&info);
    decoder.created();
    info.src = &reading.input;
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // A raster word is 0xAARRGGBB: blue first in memory on a little-endian machine.
    info.out_color_space = cmyk ? JCS_CMYK
                         : std::endian::native == std::endian::little ? JCS_EXT_BGRA
                                                                      : JCS_EXT_ARGB;
    return true;
}

bool readRows(JpegDecoder& decoder, JpegReading& reading, Raster& raster)
{
    jpeg_decompress_struct& info = decoder.info();
    if (setjmp(reading.stop))
        return false;
    jpeg_start_decompress(&info);
    if (info.output_width != static_cast<JDIMENSION>(raster.width())
        || info.output_height != static_cast<JDIMENSION>(raster.height())
        || info.output_components != kCmykChannels)
        return false;
    JSAMPROW rows[kRowsPerRead];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        int count = 0;
        for (; count < kRowsPerRead && first + count < info.output_height; ++count)
            rows[count] = reinterpret_cast<JSAMPROW>(raster.row(static_cast<int>(first + count)));
        jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Adobe's writers store CMYK inverted: each byte is 255 less the ink.
void cmykToRgb(Raster& raster)
{
    for (int y = 0; y < raster.height(); ++y) {
        auto* bytes = reinterpret_cast<const std::uint8_t*>(raster.row(y));
        StoredPixel* out = raster.row(y);
        for (int x = 0; x < raster.width(); ++x) {
            const std::uint8_t* p = bytes + x * kCmykChannels;
            const unsigned k = p[3];
            out[x] = 0xFF000000u | (p[0] * k / kFull) << 16 | (p[1] * k / kFull) << 8 | (p[2] * k / kFull);
        }
    }
}

[[noreturn]] void refuse(const JpegReading& reading)
{
    refuseStoppedDecoder(reading.thrown, reading.outOfMemory);
}

} // namespace

Raster decodeJpeg(const PictureSource& source)
{
    JpegReading reading;
    reading.source = &source;
    reading.buffer.resize(kInputBytes);
    JpegDecoder decoder(reading);
    if (!readHeader(decoder, reading) || reading.damaged)
        refuse(reading);
    const jpeg_decompress_struct& info = decoder.info();
    requireAllowedSize(info.image_width, info.image_height);
    Raster raster = Raster::forOverwrite(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    if (!readRows(decoder, reading, raster) || reading.damaged)
        refuse(reading);
    if (info.out_color_space == JCS_CMYK)
        cmykToRgb(raster);
    return raster;
}

} // namespace tarvelo
