#include "platform/file_error.h"
#include "platform/file_output.h"
#include "platform/file_size_signal.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

// More than two of the output's blocks, and not a multiple of one.
constexpr std::size_t kLargeBytes = (std::size_t{5} << 20) / 2 + 7;

std::string largeText()
{
    std::string text(kLargeBytes, '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
    return text;
}

std::span<const std::byte> bytesOf(const std::string& text)
{
    return std::as_bytes(std::span(text.data(), text.size()));
}

fs::path fromUtf8(const std::string& path)
{
    return fs::path(std::u8string(path.begin(), path.end()));
}

std::string fileText(const std::string& path)
{
    std::ifstream in(fromUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename Call>
int errnoOf(Call call)
{
    try {
        call();
    } catch (const FileError& e) {
        return e.errorNumber();
    }
    return 0;
}

bool runningAsRoot()
{
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

class FileOutputTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.path(name); }
    std::set<std::string> entries() const { return folder_.entries(); }
    const fs::path& folder() const { return folder_.folder(); }

    void save(const std::string& name, const std::string& text,
              SpecialTarget special = SpecialTarget::WriteInto) const
    {
        FileOutput output(path(name), special);
        output.write(bytesOf(text));
        output.commit();
    }

private:
    test::TempFolder folder_{"file-output"};
};

TEST_F(FileOutputTest, ReplacesTheTargetOnlyOnCommit)
{
    save("map.bmp", "old");
    const std::string text = largeText();
    {
        FileOutput output(path("map.bmp"), SpecialTarget::WriteInto);
        output.write(bytesOf(text.substr(0, 10)));
        output.write(bytesOf(text.substr(10)));
        output.finish();
        EXPECT_EQ(fileText(path("map.bmp")), "old");
        EXPECT_EQ(entries().size(), 2u) << "the scratch file lies beside the target";
        output.commit();
    }
    EXPECT_EQ(fileText(path("map.bmp")), text);
    EXPECT_EQ(entries(), std::set<std::string>{"map.bmp"});
}

TEST_F(FileOutputTest, AnOutputNotCommittedLeavesEverythingAsItWas)
{
    save("map.bmp", "old");
    {
        FileOutput replacing(path("map.bmp"), SpecialTarget::WriteInto);
        replacing.write(bytesOf(largeText()));
        FileOutput fresh(path("new.bmp"), SpecialTarget::WriteInto);
        fresh.write(bytesOf("new"));
        fresh.finish();
    }
    EXPECT_EQ(fileText(path("map.bmp")), "old");
    EXPECT_EQ(entries(), std::set<std::string>{"map.bmp"});
}

// Paths are UTF-8 on every system: the name the user typed is the name made.
TEST_F(FileOutputTest, AJapaneseNameIsMadeAsWritten)
{
    const std::string name = "地図の写し.bmp";
    save(name, "old");
    save(name, "new");
    EXPECT_EQ(entries(), std::set<std::string>{name});
    EXPECT_EQ(fileText(path(name)), "new");
}

struct FailureCase {
    const char* name;
    // Makes what the case needs in the folder and gives the target's name in it.
    std::function<std::string(const fs::path& folder)> target;
    int errorNumber;
    bool needsNonRoot;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileOutputFailure : public FileOutputTest, public testing::WithParamInterface<FailureCase> {};

// Each failure names its cause, and the folder holds what it held: no scratch
// file, the old file unchanged.
TEST_P(FileOutputFailure, LeavesTheFolderAsItWas)
{
    const FailureCase& c = GetParam();
    if (c.needsNonRoot && runningAsRoot())
        GTEST_SKIP() << "running as root: permissions do not stop writes";
    save("other.bmp", "other");
    const std::string target = c.target(folder());
    const std::set<std::string> before = entries();
    const int error = errnoOf([&] { save(target, largeText()); });
    fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(error, c.errorNumber);
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(fileText(path("other.bmp")), "other");
}

// Windows names a missing folder on the way as such, where POSIX says the file
// on the way is no folder.
#ifdef _WIN32
constexpr int kFileAsFolder = ENOENT;
#else
constexpr int kFileAsFolder = ENOTDIR;
#endif
constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

const FailureCase kFailures[] = {
    {"MissingFolder", [](const fs::path&) { return "none/a.bmp"; }, ENOENT, false},
    {"Folder",
     [](const fs::path& folder) {
         fs::create_directory(folder / "folder.bmp");
         return "folder.bmp";
     },
     EISDIR, false},
    {"InsideAFile", [](const fs::path&) { return "other.bmp/a.bmp"; }, kFileAsFolder, false},
    // The read-only attribute on Windows, the mode on POSIX.
    {"ReadOnlyOldFile",
     [](const fs::path& folder) {
         fs::permissions(folder / "other.bmp", kWriteBits, fs::perm_options::remove);
         return "other.bmp";
     },
     EACCES, true},
#ifndef _WIN32
    {"ReadOnlyFolder",
     [](const fs::path& folder) {
         fs::permissions(folder, kWriteBits, fs::perm_options::remove);
         return "new.bmp";
     },
     EACCES, true},
#endif
};

INSTANTIATE_TEST_SUITE_P(Targets, FileOutputFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// --- Several outputs ------------------------------------------------------------

class CommitAll : public FileOutputTest {
protected:
    // Writes `texts` to the names and commits them together; gives the errno of a failure.
    int commitTogether(const std::vector<std::pair<std::string, std::string>>& texts)
    {
        return errnoOf([&] {
            std::vector<FileOutput> outputs;
            for (const auto& [name, text] : texts) {
                outputs.emplace_back(path(name), SpecialTarget::WriteInto);
                outputs.back().write(bytesOf(text));
            }
            commitAll(outputs);
        });
    }
};

TEST_F(CommitAll, ReplacesEveryTarget)
{
    save("a.bmp", "old a");
    EXPECT_EQ(commitTogether({{"a.bmp", "new a"}, {"b.bmp", "new b"}}), 0);
    EXPECT_EQ(fileText(path("a.bmp")), "new a");
    EXPECT_EQ(fileText(path("b.bmp")), "new b");
    EXPECT_EQ(entries(), (std::set<std::string>{"a.bmp", "b.bmp"}));
}

TEST_F(CommitAll, ReplacesNoneWhenTheSecondCannotBeMade)
{
    save("a.bmp", "old a");
    EXPECT_EQ(commitTogether({{"a.bmp", "new a"}, {"none/b.bmp", "new b"}}), ENOENT);
    EXPECT_EQ(fileText(path("a.bmp")), "old a");
    EXPECT_EQ(entries(), std::set<std::string>{"a.bmp"});
}

#ifdef _WIN32

// --- Windows ---------------------------------------------------------------------

// A device is never written into nor replaced, under its bare name or in a folder.
TEST_F(FileOutputTest, ADeviceIsRefused)
{
    for (const SpecialTarget special : {SpecialTarget::WriteInto, SpecialTarget::Refuse}) {
        EXPECT_EQ(errnoOf([&] { FileOutput("NUL", special); }), EINVAL);
        EXPECT_EQ(errnoOf([&] { FileOutput("\\\\.\\NUL", special); }), EINVAL);
    }
    EXPECT_TRUE(entries().empty());
}

#else

// --- POSIX -----------------------------------------------------------------------

mode_t modeOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

// A file-size limit, as a full disk would stop a write partway; the signal it
// raises is ignored as the programs ignore it, so the write fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ignoreFileSizeSignal();
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

TEST_F(FileOutputTest, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsMode)
{
    const mode_t savedMask = ::umask(027);
    save("new.bmp", "new");
    save("kept.bmp", "old");
    ::chmod(path("kept.bmp").c_str(), 0604);
    save("kept.bmp", "new");
    ::umask(savedMask);
    EXPECT_EQ(modeOf(path("new.bmp")) & 07777, 0640u);
    EXPECT_EQ(modeOf(path("kept.bmp")) & 07777, 0604u);
    EXPECT_EQ(fileText(path("kept.bmp")), "new");
}

// A write cut short (here by a file-size limit, as by a full disk) is retried
// until it fails for real, and then nothing is replaced.
TEST_F(FileOutputTest, AWriteStoppedPartwayReplacesNothing)
{
    save("map.bmp", "old");
    int error = 0;
    {
        const FileSizeLimit limit(100'000);
        error = errnoOf([&] { save("map.bmp", largeText()); });
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(fileText(path("map.bmp")), "old");
    EXPECT_EQ(entries(), std::set<std::string>{"map.bmp"});
}

TEST_F(FileOutputTest, ADeviceIsWrittenIntoOrRefusedNeverReplaced)
{
    ASSERT_EQ(::symlink("/dev/null", path("null.bmp").c_str()), 0);
    save("null.bmp", largeText(), SpecialTarget::WriteInto);
    EXPECT_EQ(errnoOf([&] { save("null.bmp", "text", SpecialTarget::Refuse); }), EINVAL);
    EXPECT_TRUE(S_ISCHR(modeOf("/dev/null")));
    EXPECT_TRUE(S_ISLNK(modeOf(path("null.bmp"))));
    EXPECT_EQ(entries(), std::set<std::string>{"null.bmp"});
}

TEST_F(FileOutputTest, AFifoIsWrittenIntoOrRefusedNeverReplaced)
{
    const std::string fifo = path("pipe.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Refused before it is opened: with no reader, opening it would wait.
    EXPECT_EQ(errnoOf([&] { save("pipe.bmp", "text", SpecialTarget::Refuse); }), EINVAL);

    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    const std::string text = largeText();
    save("pipe.bmp", text, SpecialTarget::WriteInto);
    reader.join();
    EXPECT_EQ(received, text);
    EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
    EXPECT_EQ(entries(), std::set<std::string>{"pipe.bmp"});
}

TEST_F(FileOutputTest, ASymbolicLinkStaysAndItsFileIsReplaced)
{
    ::mkdir(path("maps").c_str(), 0700);
    save("maps/real.bmp", "old");
    ASSERT_EQ(::symlink("maps/real.bmp", path("link.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("link.bmp", path("chain.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("maps/later.bmp", path("dangling.bmp").c_str()), 0);
    save("chain.bmp", "new");
    save("dangling.bmp", "made");
    EXPECT_TRUE(S_ISLNK(modeOf(path("link.bmp"))));
    EXPECT_TRUE(S_ISLNK(modeOf(path("chain.bmp"))));
    EXPECT_TRUE(S_ISLNK(modeOf(path("dangling.bmp"))));
    EXPECT_EQ(fileText(path("maps/real.bmp")), "new");
    EXPECT_EQ(fileText(path("maps/later.bmp")), "made");
    EXPECT_EQ(entries(), (std::set<std::string>{"chain.bmp", "dangling.bmp", "link.bmp", "maps"}));
}

// The first is written completely (within the limit), the second is stopped
// partway: the first must not have replaced its target meanwhile.
TEST_F(CommitAll, ReplacesNoneWhenTheSecondCannotBeWrittenCompletely)
{
    save("a.bmp", "old a");
    save("b.bmp", "old b");
    int error = 0;
    {
        const FileSizeLimit limit(100'000);
        error = commitTogether({{"a.bmp", "new a"}, {"b.bmp", largeText()}});
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(fileText(path("a.bmp")), "old a");
    EXPECT_EQ(fileText(path("b.bmp")), "old b");
    EXPECT_EQ(entries(), (std::set<std::string>{"a.bmp", "b.bmp"}));
}

// The file an output writes, as the command line's same-file check asks for it:
// links followed however they are spelled, to a file that need not exist.
TEST_F(FileOutputTest, OutputTargetFollowsLinksAsTheOutputDoes)
{
    ::mkdir(path("maps").c_str(), 0700);
    ASSERT_EQ(::symlink("maps/x.bmp", path("dangling.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("../dangling.bmp", path("maps/back.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("loop-b.bmp", path("loop-a.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a.bmp", path("loop-b.bmp").c_str()), 0);
    EXPECT_EQ(outputTarget(path("plain.bmp")), path("plain.bmp"));
    EXPECT_EQ(outputTarget(path("dangling.bmp")), path("maps/x.bmp"));
    EXPECT_EQ(fs::path(outputTarget(path("maps/back.bmp"))).lexically_normal(), fs::path(path("maps/x.bmp")));
    EXPECT_EQ(errnoOf([&] { outputTarget(path("loop-a.bmp")); }), ELOOP);
}

#ifdef __linux__

// A name that stands for an open descriptor (/proc/self/fd/N, /dev/stdout) is
// written through it, never replaced: a log the shell opened for appending keeps
// what it held and gets the bytes after it, and a pipe gets them as they come.
TEST_F(FileOutputTest, ADescriptorNameIsWrittenThroughNeverReplaced)
{
    const int log = ::open(path("app.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(log, 0);
    ASSERT_EQ(::write(log, "earlier\n", 8), 8);
    struct stat before {};
    ::fstat(log, &before);
    const std::string logName = "/proc/self/fd/" + std::to_string(log);
    ASSERT_EQ(::symlink(logName.c_str(), path("via-link.bmp").c_str()), 0);

    EXPECT_EQ(outputTarget(logName), logName);
    EXPECT_EQ(errnoOf([&] { save("via-link.bmp", "text", SpecialTarget::Refuse); }), EINVAL);
    {
        FileOutput output(logName, SpecialTarget::WriteInto);
        output.write(bytesOf("first "));
        output.commit();
    }
    save("via-link.bmp", "second");
    struct stat after {};
    ::stat(path("app.log").c_str(), &after);
    ::close(log);
    EXPECT_EQ(fileText(path("app.log")), "earlier\nfirst second");
    EXPECT_EQ(after.st_ino, before.st_ino) << "the log was replaced";
    EXPECT_EQ(entries(), (std::set<std::string>{"app.log", "via-link.bmp"}));

    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    {
        FileOutput output("/proc/self/fd/" + std::to_string(ends[1]), SpecialTarget::WriteInto);
        output.write(bytesOf("piped"));
        output.commit();
    }
    ::close(ends[1]);
    char received[16] = {};
    EXPECT_EQ(::read(ends[0], received, sizeof received), 5);
    ::close(ends[0]);
    EXPECT_STREQ(received, "piped");
}

#endif // __linux__

#endif // _WIN32

} // namespace
} // namespace tarvelo
