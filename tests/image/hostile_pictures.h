#pragma once

#include "picture_bytes.h"
#include "raster/raster.h"

#include <cstdint>
#include <string>

namespace tarvelo::test {

// Pictures made to cost much, to be damaged where a check looks too little, or to
// be cut; the findings that the picture tests' table and the corpus in
// tests/data/pictures hold.

// A PNG chunk with its length and CRC.
PictureBytes pngChunk(const std::string& type, const PictureBytes& data);

// The PNG with the chunks put in just before its IEND chunk.
PictureBytes withChunksBeforeEnd(const PictureBytes& png, const PictureBytes& chunks);

// A zTXt chunk whose text is `inflatedBytes` spaces, compressed (to about a
// thousandth of that).
PictureBytes compressedTextChunk(std::uint32_t inflatedBytes);

// The raster as a progressive JPEG (Qt's writer) whose last scan is repeated until
// the file holds `scans` scans.
PictureBytes progressiveJpegWithScans(const Raster& raster, int scans);

// The number of start-of-scan markers in a JPEG.
int jpegScanCount(const PictureBytes& jpeg);

// The first `kept` bytes of a JPEG with an end-of-image marker after them, as a
// cut file mended by a careless tool looks.
PictureBytes cutWithEndMarker(const PictureBytes& jpeg, std::size_t kept);

// A JPEG of quantisation and Huffman tables and a frame of the given size, whose
// end-of-image marker comes where its scan should.
PictureBytes jpegFrameWithoutScan(std::uint16_t width, std::uint16_t height);

// A GIF of a logical screen of the given size with one 1 x 1 image at its corner,
// of colour index 0, under a global table of {red, green}, background index 1.
PictureBytes gifScreenWithDot(std::uint16_t width, std::uint16_t height);

// An 8 x 2 grey TIFF whose PackBits strip holds a literal run longer than the
// strip: the decoder discards what overruns and warns.
PictureBytes tiffWithOverrunningPackBits();

// The raster as an LZW TIFF (Qt's writer).
PictureBytes lzwTiff(const Raster& raster);

// The raster as an LZW TIFF (Qt's writer) with a stretch of its strip data set to
// 0xFF, codes that no table holds.
PictureBytes lzwTiffWithBadCodes(const Raster& raster);

} // namespace tarvelo::test
