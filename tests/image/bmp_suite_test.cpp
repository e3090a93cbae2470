// Every file of the BMP Suite: the good ones load with the reference pixels; the
// questionable and bad ones load or are refused with an Error, never worse.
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
    std::string referencePpm;   // empty when the file has no reference
    int referenceWidth = 0;
    int referenceHeight = 0;
    int tolerance = 0;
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
        files.push_back({fields[column.at("file")], fields[column.at("class")],
                         fields[column.at("reference_ppm")], numberOrZero(fields[column.at("ref_width")]),
                         numberOrZero(fields[column.at("ref_height")]),
                         numberOrZero(fields[column.at("ref_tolerance")])});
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
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, GoodBmp, testing::ValuesIn(filesOfClass("good")), testName);

// Questionable and bad files: a raster of a sane size, or an Error with one of the
// loader's own messages. A crash, a hang or a runaway allocation fails the run
// (the sanitizer build runs these too).
class DoubtfulBmp : public testing::TestWithParam<SuiteFile> {};

TEST_P(DoubtfulBmp, LoadsOrIsRefusedWithAnError)
{
    const SuiteFile& f = GetParam();
    try {
        const Raster loaded = readBmpFile(kSuiteDir + f.file);
        EXPECT_GT(loaded.width(), 0);
        EXPECT_GT(loaded.height(), 0);
        EXPECT_LE(static_cast<long long>(loaded.width()) * loaded.height(), kMaxImagePixels);
        RecordProperty("outcome", "loaded " + std::to_string(loaded.width()) + "x" + std::to_string(loaded.height()));
    } catch (const Error& e) {
        const std::string message = e.what();
        EXPECT_TRUE(message == messages::kInvalidBitmap || message == messages::kOutOfMemory) << message;
        RecordProperty("outcome", "refused: " + message);
    }
}

INSTANTIATE_TEST_SUITE_P(Questionable, DoubtfulBmp, testing::ValuesIn(filesOfClass("questionable")), testName);
INSTANTIATE_TEST_SUITE_P(Bad, DoubtfulBmp, testing::ValuesIn(filesOfClass("bad")), testName);

} // namespace
} // namespace tarvelo
