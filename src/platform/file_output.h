#pragma once

#include "platform/byte_sink.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarvelo {

// What an output does with a special target: one that exists and is no regular
// file (a FIFO, a terminal, a device such as /dev/null), or a name that stands for
// an open descriptor (/dev/stdout, /proc/self/fd/N), whatever is behind it. Such a
// target is never swapped for a regular file.
enum class SpecialTarget {
    WriteInto,   // the bytes go into it as they come: no scratch file, no rename
    Refuse,      // FileError with EINVAL, before anything is written
};

// A file written safely. The bytes go to a scratch file beside the target in
// large blocks; finish() syncs it and commit() puts it in the target's place, so
// a failure at any step leaves the target exactly as it was, and the scratch file
// is removed. A symbolic link as target stays: the file it points to is replaced.
// A folder or a read-only file as target fails. Every failure throws FileError
// with an errno value (EINVAL, ENOENT, EACCES, ...) and the path as given.
//
// POSIX: a new file gets the usual mode (0666 less the umask), a replaced one
// keeps its own. A special target is written into or refused; a regular file
// behind a descriptor name is appended to, so `>> log` keeps the log. Opening a
// FIFO to write into waits for a reader, as any writer to a FIFO does.
//
// Windows: paths are UTF-8. The scratch file replaces the target through
// ReplaceFileW (which keeps the old file's attributes) or, for a new file,
// MoveFileExW with write-through. A device or a pipe is refused either way.
class FileOutput final : public ByteSink {
public:
    FileOutput(std::string path, SpecialTarget special);
    // An output not committed is discarded: its scratch file is removed.
    ~FileOutput();
    FileOutput(FileOutput&& other) noexcept;
    FileOutput& operator=(FileOutput&&) = delete;
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    void write(std::span<const std::byte> bytes) override;
    // Writes out what is held and syncs it to the disk; the target is untouched.
    void finish();
    // Finishes if need be, then puts the new file in the target's place.
    void commit();

    const std::string& path() const { return path_; }

private:
    void openScratch(bool replacing, unsigned mode);
    void flush();
    void writeOut(std::span<const std::byte> bytes);
    void discard() noexcept;

    std::string path_;      // as given, for errors
    std::string target_;    // outputTarget(path_)
    std::string scratch_;   // empty when the bytes go into the target itself
    std::intptr_t handle_ = -1;   // a descriptor, or a Windows HANDLE
    std::vector<std::byte> held_;
    bool finished_ = false;
    bool committed_ = false;
};

// Finishes every output and only then commits them: when one cannot be written
// completely, none of the targets is replaced. (An output written into a special
// target has given its bytes away as they came. A rename that fails after an
// earlier one succeeded, which takes the folder changing meanwhile, leaves the
// earlier target replaced.)
void commitAll(std::span<FileOutput> outputs);

// The file an output to `path` writes: symbolic links followed to the file they
// end at, which need not exist yet, so two names of one file give one answer. A
// descriptor name (/dev/stdout, /proc/self/fd/N) is not followed: the file behind
// it, if any, is reached only through the descriptor. Throws FileError (ELOOP for
// links in a circle).
std::string outputTarget(const std::string& path);

} // namespace tarvelo
