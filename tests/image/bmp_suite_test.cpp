// Every file of the BMP Suite: the good ones load with the reference pixels; the
// questionable and bad ones load or are refused with an Error, never worse, each
// as the table pins it.
#include "bmp_bytes.h"
#include "image/bmp_file.h"
#include "platform/error.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

const std::string kSuiteDir = std::string(TARVELO_TESTDATA) + "/bmpsuite/";

struct SuiteFile {
    std::string file;   // relative to the suite folder, e.g. "g/pal8.bmp"
    std::string suiteClass;
    std::string compression;
    std::string referencePpm;   // empty when the file has no reference
    int referenceWidth = 0;
    int referenceHeight = 0;
    int tolerance = 0;
    std::string outcome;   // "loads WxH", or "refused: " and the message
};

void PrintTo(const SuiteFile& f, std::ostream* os)
{
    *os << f.file;
}

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    return fields;
}

int numberOrZero(const std::string& text)
{
    return text.empty() ? 0 : std::stoi(text);
}

std::vector<SuiteFile> readExpectedTable()
{
    std::ifstream in(kSuiteDir + "expected.tsv");
    std::string line;
    if (!std::getline(in, line))
        return {};
    std::map<std::string, std::size_t> column;
    const std::vector<std::string> names = splitTabs(line);
    for (std::size_t i = 0; i < names.size(); ++i)
        column[names[i]] = i;
    std::vector<SuiteFile> files;
    while (std::getline(in, line)) {
        std::vector<std::string> fields = splitTabs(line);
        fields.resize(names.size());
        files.push_back({fields[column.at("file")], fields[column.at("class")], fields[column.at("compression")],
                         fields[column.at("reference_ppm")], numberOrZero(fields[column.at("ref_width")]),
                         numberOrZero(fields[column.at("ref_height")]),
                         numberOrZero(fields[column.at("ref_tolerance")]), fields[column.at("outcome_here")]});
    }
    return files;
}

std::vector<SuiteFile> filesOfClass(const std::string& suiteClass)
{
    std::vector<SuiteFile> files = readExpectedTable();
    std::erase_if(files, [&](const SuiteFile& f) { return f.suiteClass != suiteClass; });
    return files;
}

std::string testName(const testing::TestParamInfo<SuiteFile>& info)
{
    std::string name = info.param.file.substr(info.param.file.find('/') + 1);
    name = name.substr(0, name.rfind('.'));
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

Raster decodedBytes(const std::string& path)
{
    return test::decoded(test::fileBytes(path));
}

std::string refusalOf(const test::Bytes& bytes)
{
    return test::refusalOf(bytes);
}

// Keeps a write the compiler could otherwise drop.
void benchmarkSafeSink(std::vector<StoredPixel>& pixels)
{
    volatile StoredPixel* first = pixels.data();
    *first = *first;
}

// A binary PPM (P6, maxval 255) as a raster.
Raster readPpm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();   // the single whitespace before the pixel bytes
    if (!in || magic != "P6" || maxValue != 255)
        throw std::runtime_error("not a P6 file with maxval 255: " + path);
    Raster raster(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            char bytes[3];
            in.read(bytes, 3);
            raster.setPixel(x, y, rgb(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1]),
                                      static_cast<unsigned char>(bytes[2])));
        }
    }
    if (!in)
        throw std::runtime_error("short PPM: " + path);
    return raster;
}

// The largest difference in any channel of any pixel; the rasters have one size.
int largestChannelDifference(const Raster& a, const Raster& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Colour p = a.pixel(x, y);
            const Colour q = b.pixel(x, y);
            largest = std::max({largest, std::abs(redOf(p) - redOf(q)), std::abs(greenOf(p) - greenOf(q)),
                                std::abs(blueOf(p) - blueOf(q))});
        }
    }
    return largest;
}

TEST(BmpSuiteTable, IsFoundAndNamesAReferenceForEveryGoodFile)
{
    const std::vector<SuiteFile> good = filesOfClass("good");
    ASSERT_FALSE(good.empty()) << "expected.tsv missing or empty under " << kSuiteDir;
    for (const SuiteFile& f : good)
        EXPECT_FALSE(f.referencePpm.empty()) << f.file;
}

class GoodBmp : public testing::TestWithParam<SuiteFile> {};

// Exactly, 16-bit files included: their channels are scaled, not bit-shifted, as
// the references are (the table's tolerance is for decoders that shift).
TEST_P(GoodBmp, LoadsWithTheReferencePixels)
{
    const SuiteFile& f = GetParam();
    const Raster loaded = readBmpFile(kSuiteDir + f.file);
    const Raster reference = readPpm(kSuiteDir + "reference/" + f.referencePpm);
    ASSERT_EQ(reference.width(), f.referenceWidth);
    ASSERT_EQ(reference.height(), f.referenceHeight);
    ASSERT_EQ(loaded.width(), reference.width());
    ASSERT_EQ(loaded.height(), reference.height());
    EXPECT_LE(largestChannelDifference(loaded, reference), f.tolerance);
    EXPECT_EQ(largestChannelDifference(loaded, reference), 0);
    EXPECT_EQ(decodedBytes(kSuiteDir + f.file), loaded) << "the same bytes held in memory";
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, GoodBmp, testing::ValuesIn(filesOfClass("good")), testName);

// Questionable and bad files: a raster of a sane size, or an Error with one of the
// loader's own messages, as the table's outcome column says for each. A crash, a
// hang or a runaway allocation fails the run (the sanitizer build runs these too).
class DoubtfulBmp : public testing::TestWithParam<SuiteFile> {};

// A file that loads and has a reference picture loads with its pixels;
// the bytes held in memory give the same outcome as the file.
TEST_P(DoubtfulBmp, LoadsOrIsRefusedWithAnError)
{
    const SuiteFile& f = GetParam();
    try {
        const Raster loaded = readBmpFile(kSuiteDir + f.file);
        EXPECT_GT(loaded.width(), 0);
        EXPECT_GT(loaded.height(), 0);
        EXPECT_LE(static_cast<long long>(loaded.width()) * loaded.height(), kMaxImagePixels);
        const std::string outcome = "loads " + std::to_string(loaded.width()) + "x" + std::to_string(loaded.height());
        RecordProperty("outcome", outcome);
        EXPECT_EQ(outcome, f.outcome);
        if (!f.referencePpm.empty()) {
            // Channels wider than 8 bits hold the picture's colours rounded;
            // scaling them back may land one step off the original.
            const int tolerance = f.compression == "BITFIELDS" ? 1 : 0;
            EXPECT_LE(largestChannelDifference(loaded, readPpm(kSuiteDir + "reference/" + f.referencePpm)), tolerance);
        }
        EXPECT_EQ(decodedBytes(kSuiteDir + f.file), loaded) << "the same bytes held in memory";
    } catch (const Error& e) {
        const std::string message = e.what();
        EXPECT_TRUE(message == messages::kInvalidBitmap || message == messages::kOutOfMemory) << message;
        RecordProperty("outcome", "refused: " + message);
        EXPECT_EQ("refused: " + message, f.outcome);
        EXPECT_EQ(refusalOf(test::fileBytes(kSuiteDir + f.file)), message) << "the same bytes held in memory";
    }
}

INSTANTIATE_TEST_SUITE_P(Questionable, DoubtfulBmp, testing::ValuesIn(filesOfClass("questionable")), testName);
INSTANTIATE_TEST_SUITE_P(Bad, DoubtfulBmp, testing::ValuesIn(filesOfClass("bad")), testName);

// --- Pixels the file leaves undefined ----------------------------------------

// Which pixels a run-length stream defines, walked plainly: a second reading of
// the codes, independent of the decoder's, to say where white must show.
std::vector<bool> definedByRunLengths(const test::Bytes& file, int width, int height, bool fourBit)
{
    std::vector<bool> defined(static_cast<std::size_t>(width) * height, false);
    const std::size_t offset = file[10] | file[11] << 8 | file[12] << 16 | static_cast<std::size_t>(file[13]) << 24;
    std::size_t at = offset;
    long long x = 0;
    long long row = 0;
    auto define = [&](long long count) {
        for (long long i = 0; i < count; ++i, ++x)
            if (x < width && row < height)
                defined[static_cast<std::size_t>((height - 1 - row) * width + x)] = true;
    };
    while (at + 1 < file.size()) {
        const int count = file[at];
        const int value = file[at + 1];
        at += 2;
        if (count > 0) {
            define(count);
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            x += file[at];
            row += file[at + 1];
            at += 2;
        } else {
            define(value);
            const std::size_t bytes = fourBit ? (value + 1) / 2 : value;
            at += bytes + bytes % 2;
        }
    }
    return defined;
}

struct UndefinedCase {
    const char* file;
    const char* referencePpm;   // the picture the defined pixels belong to
};

void PrintTo(const UndefinedCase& c, std::ostream* os)
{
    *os << c.file;
}

class UndefinedPixels : public testing::TestWithParam<UndefinedCase> {};

// White exactly where the codes leave pixels undefined, the reference picture
// everywhere else, and the same on every run (the heap is dirtied in between, so
// a pixel taken from memory that was never written would show).
TEST_P(UndefinedPixels, AreWhiteAndTheSameOnEveryRun)
{
    const UndefinedCase& c = GetParam();
    const std::string file = kSuiteDir + c.file;
    const Raster first = readBmpFile(file);
    {
        std::vector<StoredPixel> dirt(static_cast<std::size_t>(first.width()) * first.height(), 0x5A5A5A5Au);
        benchmarkSafeSink(dirt);
    }
    const Raster second = readBmpFile(file);
    EXPECT_EQ(second, first);

    const Raster reference = readPpm(kSuiteDir + "reference/" + c.referencePpm);
    const test::Bytes bytes = test::fileBytes(file);
    const bool fourBit = std::string(c.file).find("pal4") != std::string::npos;
    const std::vector<bool> defined = definedByRunLengths(bytes, first.width(), first.height(), fourBit);
    int undefinedCount = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const bool isDefined = defined[static_cast<std::size_t>(y) * first.width() + x];
            undefinedCount += !isDefined;
            ASSERT_EQ(first.pixel(x, y), isDefined ? reference.pixel(x, y) : kWhite) << "at " << x << ", " << y;
        }
    }
    EXPECT_GT(undefinedCount, 0) << "the file was chosen for its undefined pixels";
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, UndefinedPixels,
                         testing::Values(UndefinedCase{"q/pal8rletrns.bmp", "pal8.ppm"},
                                         UndefinedCase{"q/pal8rlecut.bmp", "pal8.ppm"},
                                         UndefinedCase{"q/pal4rletrns.bmp", "pal4.ppm"},
                                         UndefinedCase{"q/pal4rlecut.bmp", "pal4.ppm"}),
                         [](const testing::TestParamInfo<UndefinedCase>& info) {
                             std::string name = info.param.file;
                             std::erase_if(name, [](unsigned char ch) { return !std::isalnum(ch); });
                             return name;
                         });

} // namespace
} // namespace tarvelo
