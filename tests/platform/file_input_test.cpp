#include "platform/file_error.h"
#include "platform/file_input.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace tarvelo {
namespace {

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
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "/file-input-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

private:
    std::string folder_;
};

TEST_F(FileInputTest, ReadsAtAnyOffsetAndStopsAtTheEnd)
{
    std::ofstream(path("data.bin"), std::ios::binary) << "0123456789";
    const FileInput input(path("data.bin"));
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
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(path("folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("/dev/zero", path("zero").c_str()), 0);
    EXPECT_EQ(errnoOfOpening(path("pipe")), EINVAL);
    EXPECT_EQ(errnoOfOpening(path("zero")), EINVAL);
    EXPECT_EQ(errnoOfOpening(path("folder")), EISDIR);
    EXPECT_EQ(errnoOfOpening(path("missing")), ENOENT);
}

} // namespace
} // namespace tarvelo
