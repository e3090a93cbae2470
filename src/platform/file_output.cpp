#include "platform/file_output.h"

#include <algorithm>
#include <utility>

// The parts of FileOutput that every system shares: holding the bytes in large
// blocks, and committing several outputs together. Opening, writing out, syncing
// and replacing are in file_output_posix.cpp and file_output_windows.cpp.

namespace tarvelo {

namespace {

// Few, large write calls: a picture row by row would cost one call per row.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

} // namespace

FileOutput::~FileOutput()
{
    if (!committed_)
        discard();
}

FileOutput::FileOutput(FileOutput&& other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)), scratch_(std::exchange(other.scratch_, {})),
      handle_(std::exchange(other.handle_, -1)), held_(std::move(other.held_)), finished_(other.finished_),
      committed_(other.committed_)
{
}

void FileOutput::write(std::span<const std::byte> bytes)
{
    if (held_.empty() && bytes.size() >= kBlockBytes) {
        writeOut(bytes);
        return;
    }
    held_.reserve(kBlockBytes);
    while (!bytes.empty()) {
        const std::size_t taken = std::min(kBlockBytes - held_.size(), bytes.size());
        held_.insert(held_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
        bytes = bytes.subspan(taken);
        if (held_.size() == kBlockBytes)
            flush();
    }
}

void FileOutput::flush()
{
    writeOut(held_);
    held_.clear();
}

void commitAll(std::span<FileOutput> outputs)
{
    for (FileOutput& output : outputs)
        output.finish();
    for (FileOutput& output : outputs)
        output.commit();
}

} // namespace tarvelo
