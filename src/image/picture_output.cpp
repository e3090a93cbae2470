/*
 * Writes a batch of encoded rasters, all or nothing. Every fit test runs before any file is
 * opened. Then each file is created and encoded in turn, and commitAll replaces the targets only
 * after all of them are written. A failure at any step is reported as cannotCreateFile with the
 * path that failed.
 */
#include "image/picture_output.h"

#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/messages.h"

#include <vector>

namespace tarvelo {

void writeEncodedOutputs(std::span<const EncodedOutput> outputs)
{
    for (const EncodedOutput& output : outputs)
        if (!output.encoding.fits(output.raster))
            throw Error(messages::cannotCreateFile(output.path));
    try {
        std::vector<FileOutput> files;
        files.reserve(outputs.size());
        for (const EncodedOutput& output : outputs) {
            files.emplace_back(output.path, SpecialTarget::WriteInto);
            try {
                output.encoding.encode(output.raster, files.back());
            } catch (const EncodingFailed&) {
                throw Error(messages::cannotCreateFile(output.path));
            }
        }
        commitAll(files);
    } catch (const FileError& e) {
        throw Error(messages::cannotCreateFile(e.path()));
    }
}

} // namespace tarvelo
