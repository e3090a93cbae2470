#pragma once

#include "platform/byte_sink.h"
#include "platform/file_output.h"
#include "raster/raster.h"

#include <span>
#include <stdexcept>
#include <string>

namespace tarvelo {

// How a raster becomes the bytes of a picture file of one format.
struct PictureEncoding {
    bool (*fits)(const Raster& raster);                    // false: refused before anything is written
    void (*encode)(const Raster& raster, ByteSink& output); // throws what the output throws, or EncodingFailed
};

// An encoder that could not encode its raster.
class EncodingFailed : public std::runtime_error {
public:
    EncodingFailed() : std::runtime_error("the picture could not be encoded") {}
};

struct EncodedOutput {
    const Raster& raster;
    std::string path;
    PictureEncoding encoding;
};

// Writes each raster to its path, both or neither: every file is written and synced
// before any of them replaces its target (a FIFO or a device is written into).
// Throws Error with messages::cannotCreateFile and the path of the output that
// failed; the targets are then as they were.
void writeEncodedOutputs(std::span<const EncodedOutput> outputs);

} // namespace tarvelo
