// Checks every header field, the padding and the length of the stored BMP and ICO files.
#include "picture_files.h"

#include <gtest/gtest.h>
#include <ostream>

namespace korvanta::picture_tests {
namespace {

struct BitmapForm
{
    const char *name;
    // Header, rows and padding together: 54 + 316 * 98 = 31022 for the gauge.
    std::uint32_t fileSize;
    int width;
    int height;
    // Length of a stored row including its padding, 316 for the 315 colour bytes of 105 pixels.
    std::uint32_t rowBytes;
};

// Test names and failure messages show the case by its name.
void PrintTo(const BitmapForm &c, std::ostream *out)
{
    *out << c.name;
}

class StoredBitmap : public testing::TestWithParam<BitmapForm>
{
};

TEST_P(StoredBitmap, HeaderFieldsAreTheStandardOnes)
{
    const BitmapForm form = GetParam();
    const Bytes file = readFile(assetPath(form.name));
    // The single bytes below are read without a bounds check, and the last field tested ends at
    // byte 54, so a shorter file has to stop the test here.
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(le32(file, 2), form.fileSize);
    EXPECT_EQ(le16(file, 6), 0u);
    EXPECT_EQ(le16(file, 8), 0u);
    // The pixels follow directly after the 14 byte file header and the 40 byte info header.
    EXPECT_EQ(le32(file, 10), 54u);
    EXPECT_EQ(le32(file, 14), 40u);
    EXPECT_EQ(le32(file, 18), static_cast<std::uint32_t>(form.width));
    EXPECT_EQ(le32(file, 22), static_cast<std::uint32_t>(form.height)); // positive: bottom row first
    EXPECT_EQ(le16(file, 26), 1u);
    EXPECT_EQ(le16(file, 28), 24u);
    // Compression 0 means plain, uncompressed pixels.
    EXPECT_EQ(le32(file, 30), 0u);
    EXPECT_EQ(le32(file, 34), form.rowBytes * static_cast<std::uint32_t>(form.height));
    EXPECT_EQ(le32(file, 38), 3780u);
    EXPECT_EQ(le32(file, 42), 3780u);
    EXPECT_EQ(le32(file, 46), 0u);
    EXPECT_EQ(le32(file, 50), 0u);
}

TEST_P(StoredBitmap, NothingFollowsTheLastRow)
{
    const BitmapForm form = GetParam();
    const Bytes file = readFile(assetPath(form.name));
    EXPECT_EQ(file.size(), form.fileSize);
    // The length is also derived from the row size, which shows that the expected figures in the
    // table agree with each other.
    EXPECT_EQ(file.size(),
              54 + static_cast<std::size_t>(form.rowBytes) * static_cast<std::size_t>(form.height));
}

TEST_P(StoredBitmap, RowsArePaddedWithZeroBytes)
{
    const BitmapForm form = GetParam();
    const Bytes file = readFile(assetPath(form.name));
    ASSERT_EQ(file.size(), form.fileSize);
    const std::size_t pixelBytes = static_cast<std::size_t>(form.width) * 3;
    ASSERT_EQ(form.rowBytes % 4, 0u);
    // Without at least one padding byte per row the loop below would check nothing and still pass,
    // so such a case has to fail.
    ASSERT_GT(form.rowBytes, pixelBytes);
    for (int row = 0; row < form.height; ++row) {
        // Rows are taken in stored order, so the row number in a failure message counts from the
        // bottom of the picture.
        const std::size_t rowStart = 54 + static_cast<std::size_t>(row) * form.rowBytes;
        for (std::size_t at = rowStart + pixelBytes; at < rowStart + form.rowBytes; ++at) {
            ASSERT_EQ(file[at], 0) << "stored row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, StoredBitmap,
                         testing::Values(BitmapForm{"health_gauge.bmp", 31022, 105, 98, 316},
                                         BitmapForm{"panel_line1.bmp", 273334, 813, 112, 2440},
                                         BitmapForm{"panel_line2.bmp", 273334, 813, 112, 2440},
                                         BitmapForm{"panel_line3.bmp", 273334, 813, 112, 2440}),
                         [](const testing::TestParamInfo<BitmapForm> &info) {
                             std::string name = info.param.name;
                             // Cuts the name at the dot, which GoogleTest does not accept in a
                             // test name: health_gauge.bmp becomes health_gauge.
                             return name.substr(0, name.find('.'));
                         });

struct IconForm
{
    const char *name;
    int size;
    // Everything after the 22 bytes of the directory: 2238 - 22 = 2216 for the window icon.
    std::uint32_t imageBytes;
    std::uint32_t fileSize;
};

// Test names and failure messages show the case by its name.
void PrintTo(const IconForm &c, std::ostream *out)
{
    *out << c.name;
}

class StoredIcon : public testing::TestWithParam<IconForm>
{
};

TEST_P(StoredIcon, DirectoryHasOneEntryForAn8BitImage)
{
    const IconForm form = GetParam();
    const Bytes file = readFile(assetPath(form.name));
    // The file header takes 6 bytes and its single directory entry 16.
    ASSERT_GE(file.size(), 22u);
    EXPECT_EQ(le16(file, 0), 0u);
    EXPECT_EQ(le16(file, 2), 1u);
    EXPECT_EQ(le16(file, 4), 1u);
    EXPECT_EQ(file[6], form.size);
    EXPECT_EQ(file[7], form.size);
    EXPECT_EQ(file[8], 255); // colour count as the display's icons store it
    EXPECT_EQ(file[9], 0);
    EXPECT_EQ(le16(file, 10), 0u); // planes
    EXPECT_EQ(le16(file, 12), 0u); // bit count
    EXPECT_EQ(le32(file, 14), form.imageBytes);
    // The image begins right after the directory, with no gap.
    EXPECT_EQ(le32(file, 18), 22u);
}

TEST_P(StoredIcon, InfoHeaderCountsColourAndMaskRowsTogether)
{
    const IconForm form = GetParam();
    const Bytes file = readFile(assetPath(form.name));
    ASSERT_GE(file.size(), 62u);
    EXPECT_EQ(le32(file, 22), 40u);
    EXPECT_EQ(le32(file, 26), static_cast<std::uint32_t>(form.size));
    // An ICO image states twice its real height, because the one bit mask follows the colour rows:
    // 64 for the 32 pixel icon.
    EXPECT_EQ(le32(file, 30), static_cast<std::uint32_t>(form.size * 2));
    EXPECT_EQ(le16(file, 34), 1u);
    EXPECT_EQ(le16(file, 36), 8u);
    // The loop visits the six 4 byte fields at file offsets 38 to 58. The message subtracts the 22
    // directory bytes to give the offset inside the info header.
    for (std::size_t field = 38; field < 62; field += 4) {
        // compression, image size, both resolutions, colours used and important are all 0
        EXPECT_EQ(le32(file, field), 0u) << "info header offset " << field - 22;
    }
}

TEST_P(StoredIcon, FileEndsAfterTheMaskRows)
{
    const IconForm form = GetParam();
    const Bytes file = readFile(assetPath(form.name));
    EXPECT_EQ(file.size(), form.fileSize);
    const auto size = static_cast<std::size_t>(form.size);
    // Directory, info header, palette, one byte per pixel and 4 mask bytes per row. For size 16
    // that is 22 + 40 + 1024 + 256 + 64 = 1406.
    EXPECT_EQ(file.size(), 22 + 40 + 256 * 4 + size * size + size * 4);
}

TEST_P(StoredIcon, PaletteEntriesEndInAZeroByte)
{
    const IconForm form = GetParam();
    const Bytes file = readFile(assetPath(form.name));
    ASSERT_EQ(file.size(), form.fileSize);
    for (std::size_t entry = 0; entry < 256; ++entry) {
        // The palette starts at byte 62, and each entry is blue, green, red and a reserved fourth
        // byte.
        EXPECT_EQ(file[62 + entry * 4 + 3], 0) << "palette entry " << entry;
    }
}

TEST_P(StoredIcon, MaskRowsAreFilledOutWithZeroBits)
{
    const IconForm form = GetParam();
    const Bytes file = readFile(assetPath(form.name));
    ASSERT_EQ(file.size(), form.fileSize);
    const auto size = static_cast<std::size_t>(form.size);
    const std::size_t maskStart = 22 + 40 + 256 * 4 + size * size;
    for (std::size_t row = 0; row < size; ++row) {
        // The first size / 8 bytes of a mask row carry pixels. For size 16 bytes 2 and 3 are
        // filling, while for size 32 the pixels use all 4 bytes and the loop has no rounds.
        for (std::size_t byte = size / 8; byte < 4; ++byte) {
            EXPECT_EQ(file[maskStart + row * 4 + byte], 0) << "mask row " << row << " byte " << byte;
        }
    }
}

TEST_P(StoredIcon, TransparentPixelsHaveColourIndexZero)
{
    const IconForm form = GetParam();
    const Icon icon(form.name);
    for (int y = 0; y < form.size; ++y) {
        for (int x = 0; x < form.size; ++x) {
            if (icon.transparent(x, y)) {
                // The indices of hidden pixels never show up as a visible colour of their own, so
                // only a check on the stored data finds a stray one.
                EXPECT_EQ(icon.index(x, y), 0) << "pixel " << x << "," << y;
            }
        }
    }
}

// A new icon needs its size, image length and file length here, and it must be square and at most
// 32 pixels wide to suit the 4 byte mask rows.
INSTANTIATE_TEST_SUITE_P(Pictures, StoredIcon,
                         testing::Values(IconForm{"korvanta.ico", 32, 2216, 2238},
                                         IconForm{"toolbar_exit.ico", 16, 1384, 1406}),
                         [](const testing::TestParamInfo<IconForm> &info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace korvanta::picture_tests
