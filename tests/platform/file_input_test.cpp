#include "platform/file_error.h"
#include "platform/file_input.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

int errnoOfOpening(const std::string& path)
{
    try {
        FileInput input(path);
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), path);
        return e.errorNumber();
    }
    return 0;
}

class FileInputTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.path(name); }
    void make(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder_.folder() / fs::path(std::u8string(name.begin(), name.end())), std::ios::binary) << text;
    }

private:
    test::TempFolder folder_{"file-input"};
};

// Read by a UTF-8 name, as every caller names files on every system.
TEST_F(FileInputTest, ReadsAtAnyOffsetAndStopsAtTheEnd)
{
    make("地図.bin", "0123456789");
    const FileInput input(path("地図.bin"));
    EXPECT_EQ(input.size(), 10u);
    std::string buffer(4, '?');
    const auto into = std::as_writable_bytes(std::span(buffer.data(), buffer.size()));
    EXPECT_EQ(input.readAt(3, into), 4u);
    EXPECT_EQ(buffer, "3456");
    EXPECT_EQ(input.readAt(8, into), 2u);
    EXPECT_EQ(buffer.substr(0, 2), "89");
    EXPECT_EQ(input.readAt(12, into), 0u);
}

// Only a regular file is opened. A FIFO without a writer is refused at once (the
// test would hang if the open waited for one), and so is a device.
TEST_F(FileInputTest, RefusesAllButRegularFiles)
{
    fs::create_directory(path("folder"));
    EXPECT_EQ(errnoOfOpening(path("folder")), EISDIR);
    EXPECT_EQ(errnoOfOpening(path("missing")), ENOENT);
#ifdef _WIN32
    EXPECT_EQ(errnoOfOpening("NUL"), EINVAL);
    EXPECT_EQ(errnoOfOpening("\\\\.\\NUL"), EINVAL);
#else
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", path("zero").c_str()), 0);
    EXPECT_EQ(errnoOfOpening(path("pipe")), EINVAL);
    EXPECT_EQ(errnoOfOpening(path("zero")), EINVAL);
#endif
}

} // namespace
} // namespace tarvelo
