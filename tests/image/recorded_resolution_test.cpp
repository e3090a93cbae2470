// The scanning resolution picture files record, read from their headers.

#include "byte_files.h"
#include "image/bmp_file.h"
#include "image/recorded_resolution.h"
#include "temp_folder.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

// Inches in a metre, about 39.37, since an inch is 0.0254 m.
constexpr double kInchesPerMetre = 1 / 0.0254;

struct ResolutionCase {
    const char* name;
    const char* format;   // as Qt's writer names it
    double dotsPerMetre;  // 0: the image records none of its own
    double dpi;           // what the file says; 0 for nothing
};

void PrintTo(const ResolutionCase& c, std::ostream* os)
{
    *os << c.name;
}

// PNG keeps dots per metre exactly; JPEG's JFIF density and TIFF's resolution are
// whole dots per inch as Qt writes them.
const ResolutionCase kWritten[] = {
    {"Png600", "png", 600 * kInchesPerMetre, 23622 / kInchesPerMetre},
    {"Png350", "png", 350 * kInchesPerMetre, 13780 / kInchesPerMetre},
    {"Jpeg400", "jpeg", 400 * kInchesPerMetre, 400},
    {"Tiff1200", "tiff", 1200 * kInchesPerMetre, 1200},
};

class RecordedResolution : public testing::TestWithParam<ResolutionCase> {
protected:
    // Each test gets its own temporary folder through this member, and the written scans go into
    // it.
    test::TempFolder folder_{"tarvelo-resolution"};
};

TEST_P(RecordedResolution, IsReadFromTheHeader)
{
    const ResolutionCase& c = GetParam();
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Qt takes whole dots per metre, so 600 dpi becomes 600 × 39.37 = 23622.05, stored as 23622
    // after adding 0.5 and truncating. PNG keeps that count, which reads back as 23622 / 39.37 ≈
    // 599.9988 dpi, the value the case expects.
    image.setDotsPerMeterX(static_cast<int>(c.dotsPerMetre + 0.5));
    image.setDotsPerMeterY(static_cast<int>(c.dotsPerMetre + 0.5));
    const std::string path = folder_.path(std::string("scan.") + c.format);
    QImageWriter writer(QString::fromStdString(path), c.format);
    ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    // The resolution comes from the written file's header alone, not from the QImage in memory.
    const std::optional<double> dpi = recordedDotsPerInch(path);
    ASSERT_TRUE(dpi.has_value());
    // JPEG and TIFF round to whole dots per inch, so 400 and 1200 come back whole. The 0.01 margin
    // only absorbs floating-point rounding.
    EXPECT_NEAR(*dpi, c.dpi, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordedResolution, testing::ValuesIn(kWritten),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordedResolutionOfABitmap, IsItsPixelsPerMetre)
{
    test::TempFolder folder("tarvelo-resolution");
    const std::string path = folder.path("scan.bmp");
    writeBmpFile(Raster(4, 3), path);
    test::Bytes bytes = test::fileBytes(path);
    // The four bytes from offset 38 are the BMP info header's horizontal pixels-per-metre field,
    // stored lowest byte first by the loop below.
    const std::uint32_t perMetre = 11811; // 300 dpi
    for (int i = 0; i < 4; ++i)
        bytes[38 + i] = static_cast<std::uint8_t>(perMetre >> (8 * i));
    test::writeFileBytes(path, bytes);
    ASSERT_TRUE(recordedDotsPerInch(path).has_value());
    // 11811 / 39.37 gives 299.9994 dpi, not 300, because the field can hold only whole pixels per
    // metre.
    EXPECT_NEAR(*recordedDotsPerInch(path), 299.9994, 0.001);
    for (int i = 0; i < 4; ++i)
        bytes[38 + i] = 0;
    test::writeFileBytes(path, bytes);
    EXPECT_EQ(recordedDotsPerInch(path), std::nullopt) << "no pixels per metre recorded";
}

TEST(RecordedResolutionOfOtherFiles, IsNothing)
{
    test::TempFolder folder("tarvelo-resolution");
    const std::string missing = folder.path("missing.png");
    // A missing file, text under a .png name and a truncated PNG all give nothing; none raises an
    // error.
    EXPECT_EQ(recordedDotsPerInch(missing), std::nullopt);
    const std::string text = folder.path("notes.png");
    test::writeFileBytes(text, {'n', 'o', 't', 'e', 's'});
    EXPECT_EQ(recordedDotsPerInch(text), std::nullopt);
    // A PNG cut inside its first chunk.
    const std::string cut = folder.path("cut.png");
    // The eight-byte PNG signature, then the header chunk's length 13, then only the first two
    // letters of its type.
    test::writeFileBytes(cut, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H'});
    EXPECT_EQ(recordedDotsPerInch(cut), std::nullopt);
}

} // namespace
} // namespace tarvelo
