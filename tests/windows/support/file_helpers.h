#pragma once

#include <QByteArray>
#include <QString>

#include <csignal>

#include <sys/resource.h>

namespace tarvelo::test {

// The whole file, or "<unreadable>" when it cannot be opened, so a missing file
// never passes for an empty one.
QByteArray fileBytes(const QString& path);

// Writes the bytes as the whole file; a regular file made this way also blocks
// any path that would need it to be a folder.
void writeBytes(const QString& path, const QByteArray& bytes);

// Files written while it lives stop growing at the given size, so a write fails
// part-way as on a full disk, whoever runs the test (root included). The signal
// the limit would raise is ignored meanwhile. Nothing may print while it stands:
// the test log may be a file too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace tarvelo::test
