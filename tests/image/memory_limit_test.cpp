// Memory running out anywhere while reading a picture, in a decoder, in a
// conversion or in our own code, gives 「メモリが不足しています」 and nothing else:
// under every address-space limit from too little to enough, a child process
// reads the picture and answers with either the picture or that message, never
// with another message or a crash.

#include "image/picture_file.h"
#include "image/qimage_bridge.h"
#include "picture_bytes.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "raster_art.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <set>
#include <string>
#include <vector>

#if defined(__has_include)
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif
#endif

namespace tarvelo {
namespace {

using test::PictureBytes;

// What a child tells by its exit status.
enum Answer { kThePicture = 0, kOutOfMemoryMessage = 1, kOtherMessage = 2, kOtherFailure = 3 };

constexpr long long kMebibyte = 1024 * 1024;
constexpr long long kLargestExtra = 24 * kMebibyte;
constexpr long long kStep = 3 * kMebibyte;
// Set in a child: the memory it may take beyond what it holds once its picture is
// ready, in bytes.
constexpr char kChildVariable[] = "TARVELO_MEMORY_LIMIT_CHILD";

bool limitsDoNotHold()
{
#if defined(__SANITIZE_ADDRESS__)
    return true; // the sanitizer reserves terabytes of address space
#elif defined(RUNNING_ON_VALGRIND)
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

long long addressSpaceInUse()
{
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<long long>(pages) * ::sysconf(_SC_PAGESIZE);
}

// In a child: reads under the limit and exits with its answer. The child is a new
// process of this test alone, so no heap of earlier tests lends it memory.
[[noreturn]] void answerAsChild(long long extra, const std::function<Raster()>& read, const Raster& expected)
{
    const rlimit bound{static_cast<rlim_t>(addressSpaceInUse() + extra), RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &bound);
    int answer = kOtherFailure;
    try {
        answer = read() == expected ? kThePicture : kOtherFailure;
    } catch (const Error& e) {
        answer = std::string(e.what()) == messages::kOutOfMemory ? kOutOfMemoryMessage : kOtherMessage;
    } catch (const std::bad_alloc&) {
        answer = kOutOfMemoryMessage;
    } catch (...) {
    }
    ::_exit(answer);
}

// Runs this test again in a child allowed `extra` bytes; gives the child's answer,
// or -signal when it was killed.
int answerUnderLimit(long long extra)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    const std::string setting = std::string(kChildVariable) + "=" + std::to_string(extra);
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(const_cast<char*>(setting.c_str()));
    environment.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, const_cast<char*>(filter.c_str()), nullptr};
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program, &quiet, nullptr, arguments, environment.data());
    ::posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return kOtherFailure;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Sweeps the limits: every answer is the picture or the message, and both come.
void expectThePictureOrTheMessage(const std::function<Raster()>& read, const Raster& expected)
{
    if (const char* child = std::getenv(kChildVariable))
        answerAsChild(std::stoll(child), read, expected);
    std::set<int> answers;
    for (long long extra = 0; extra <= kLargestExtra; extra += kStep) {
        const int answer = answerUnderLimit(extra);
        EXPECT_TRUE(answer == kThePicture || answer == kOutOfMemoryMessage)
            << "answer " << answer << " with " << extra / kMebibyte << " MiB to spare";
        answers.insert(answer);
    }
    EXPECT_TRUE(answers.contains(kOutOfMemoryMessage));
    EXPECT_TRUE(answers.contains(kThePicture));
}

struct LimitCase {
    const char* name;
    std::function<PictureBytes(const Raster&)> write;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

const LimitCase kFormats[] = {
    {"Png", [](const Raster& r) { return test::writtenByQt(r, "png"); }},
    {"Tiff", [](const Raster& r) { return test::writtenByQt(r, "tiff"); }},
    {"WebpLossless", [](const Raster& r) { return test::writtenByQt(r, "webp", 100); }},
    {"Gif", test::gifOf},
};

// A 1200 x 1000 map: its raster (4.8 MB) finds room only part way up the limits.
Raster largeMap()
{
    Raster map(1200, 1000);
    for (int y = 0; y < map.height(); y += 7)
        for (int x = 0; x < map.width(); ++x)
            map.setPixel(x, y, rgb(90, 60, 40));
    return map;
}

class UnderMemoryLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(UnderMemoryLimits, ReadingGivesThePictureOrTheMessage)
{
    if (limitsDoNotHold())
        GTEST_SKIP() << "address-space limits do not hold under this memory checker";
    const Raster map = largeMap();
    const PictureBytes bytes = GetParam().write(map);
    expectThePictureOrTheMessage([&] { return decodePicture(std::as_bytes(std::span(bytes))); }, map);
}

INSTANTIATE_TEST_SUITE_P(Formats, UnderMemoryLimits, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// A paletted image (as the clipboard may hold one) is converted a band at a time:
// memory running out in a conversion is the message too, never a read of a null
// image's rows.
TEST(UnderMemoryLimitsConverting, APalettedImageGivesThePictureOrTheMessage)
{
    if (limitsDoNotHold())
        GTEST_SKIP() << "address-space limits do not hold under this memory checker";
    const Raster map = largeMap();
    const QImage paletted = imageFromRaster(map).convertToFormat(QImage::Format_Indexed8);
    ASSERT_FALSE(paletted.isNull());
    expectThePictureOrTheMessage([&] { return rasterFromImage(paletted); }, map);
}

} // namespace
} // namespace tarvelo
