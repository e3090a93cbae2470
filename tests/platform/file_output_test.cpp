#include "platform/file_error.h"
#include "platform/file_output.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tarvelo {
namespace {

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

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

mode_t modeOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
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

// A file-size limit, as a full disk would stop a write partway; the signal it
// raises is ignored, so the write fails with EFBIG instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previous_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int);
};

class FileOutputTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "/file-output-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        ::chmod(folder_.c_str(), 0700);
        std::system(("rm -rf '" + folder_ + "'").c_str());
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // Every name in the folder, hidden ones too.
    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        if (DIR* dir = ::opendir(folder_.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    names.insert(entry->d_name);
            ::closedir(dir);
        }
        return names;
    }

    void save(const std::string& name, const std::string& text,
              SpecialTarget special = SpecialTarget::WriteInto) const
    {
        FileOutput output(path(name), special);
        output.write(bytesOf(text));
        output.commit();
    }

private:
    std::string folder_;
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

struct FailureCase {
    const char* name;
    // Makes what the case needs in the folder and gives the target.
    std::function<std::string(const std::string& folder)> target;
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
    if (c.needsNonRoot && ::geteuid() == 0)
        GTEST_SKIP() << "running as root: permissions do not stop writes";
    save("other.bmp", "other");
    const std::string target = c.target(path(""));
    const std::set<std::string> before = entries();
    const int error = errnoOf([&] { save(target.substr(path("").size()), largeText()); });
    ::chmod(path("").c_str(), 0700);
    EXPECT_EQ(error, c.errorNumber);
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(fileText(path("other.bmp")), "other");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FileOutputFailure,
    testing::Values(
        FailureCase{"MissingFolder", [](const std::string& folder) { return folder + "none/a.bmp"; }, ENOENT, false},
        FailureCase{"Folder",
                    [](const std::string& folder) {
                        ::mkdir((folder + "folder.bmp").c_str(), 0700);
                        return folder + "folder.bmp";
                    },
                    EISDIR, false},
        FailureCase{"InsideAFile", [](const std::string& folder) { return folder + "other.bmp/a.bmp"; }, ENOTDIR,
                    false},
        FailureCase{"ReadOnlyOldFile",
                    [](const std::string& folder) {
                        ::chmod((folder + "other.bmp").c_str(), 0444);
                        return folder + "other.bmp";
                    },
                    EACCES, true},
        FailureCase{"ReadOnlyFolder",
                    [](const std::string& folder) {
                        ::chmod(folder.c_str(), 0500);
                        return folder + "new.bmp";
                    },
                    EACCES, true}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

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

} // namespace
} // namespace tarvelo
