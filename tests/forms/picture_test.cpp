// The program's pictures decoded from its resources, and pictures whose bytes are cut short or
// whose headers are forged: each of those fails with an error that names it, and none of them gets
// an image of the size its header claims.
#include "forms/picture.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// Decodes the program's pictures and compares them with Qt's own reading, then passes damaged
// bytes to forms::decodePicture and checks the error text. The damaged input is a real picture
// with a header field overwritten or its end cut off, or bitmap headers built from nothing with
// too few pixels behind them. decodingError() turns the exception into a string, so one comparison
// covers both a wrong message and a picture that decodes after all. Around each forged picture the
// process's peak address space is read twice, which exposes an allocation of the claimed size even
// if it is freed again.
QByteArray resourceBytes(const char *resource)
{
    QFile file(resource);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource;
    return file.readAll();
}

// The most address space the process has held so far: an allocation shows here even when none of
// its pages is ever touched.
qsizetype peakVirtualBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The value is in kB and stoll skips the blanks before it and stops at the unit: "VmPeak:
        // 20480 kB" gives 20971520 bytes.
        if (line.rfind("VmPeak:", 0) == 0)
            return qsizetype(std::stoll(line.substr(7))) * 1024;
    }
    ADD_FAILURE() << "no VmPeak in /proc/self/status";
    return 0;
}

// The error decodePicture raises, or "" when it decodes the bytes.
std::string decodingError(const QByteArray &bytes, const QByteArray &format, const std::string &name)
{
    try {
        forms::decodePicture(bytes, format, name);
    } catch (const std::runtime_error &error) {
        // Only std::runtime_error is turned into text; an exception of another kind leaves the
        // function and fails the test.
        return error.what();
    }
    return "";
}

struct StoredPicture
{
    const char *resource;
    QSize size;
    // Both the format the loaded picture must have and the one the reference is converted to.
    QImage::Format format;
};

void PrintTo(const StoredPicture &picture, std::ostream *out)
{
    *out << picture.resource;
}

class StoredPictureTest : public testing::TestWithParam<StoredPicture>
{
};

// Qt's readers, finding the format themselves, are the reference for every pixel.
TEST_P(StoredPictureTest, DecodesToThePixelsQtsOwnReaderFindsInTheFormatTheControlsPaint)
{
    const StoredPicture stored = GetParam();
    const QImage picture = forms::loadPicture(stored.resource);
    EXPECT_EQ(picture.size(), stored.size);
    EXPECT_EQ(picture.format(), stored.format);
    const QImage reference(stored.resource);
    ASSERT_FALSE(reference.isNull());
    // QImage's comparison is false for images of different formats, so the reference is converted
    // first.
    EXPECT_TRUE(picture == reference.convertToFormat(stored.format));
}

INSTANTIATE_TEST_SUITE_P(
    Resources, StoredPictureTest,
    testing::Values(StoredPicture{":/assets/health_gauge.bmp", {105, 98}, QImage::Format_RGB32},
                    StoredPicture{":/assets/panel_line1.bmp", {813, 112}, QImage::Format_RGB32},
                    StoredPicture{":/assets/panel_line2.bmp", {813, 112}, QImage::Format_RGB32},
                    StoredPicture{":/assets/panel_line3.bmp", {813, 112}, QImage::Format_RGB32},
                    StoredPicture{":/assets/korvanta.ico", {32, 32}, QImage::Format_ARGB32_Premultiplied},
                    StoredPicture{
                        ":/assets/toolbar_exit.ico", {16, 16}, QImage::Format_ARGB32_Premultiplied}));

TEST(PictureTest, NoResourceGivesNoPicture)
{
    // An empty name is no error: it gives a null image and does not throw.
    EXPECT_TRUE(forms::loadPicture("").isNull());
}

TEST(PictureTest, AMissingOrUnknownResourceFailsNamingIt)
{
    // The inner handler checks the text and throws again, so that EXPECT_THROW still sees the
    // exception; if none is thrown, EXPECT_THROW itself fails.
    EXPECT_THROW(
        {
            try {
                forms::loadPicture(":/assets/panel_line4.bmp");
            } catch (const std::runtime_error &error) {
                EXPECT_STREQ(error.what(),
                             "the picture :/assets/panel_line4.bmp is not among the program's resources");
                throw;
            }
        },
        std::runtime_error);
    // The bytes are a valid bitmap, so it is the format name "png" that is refused, not the
    // content.
    EXPECT_EQ(decodingError(resourceBytes(":/assets/health_gauge.bmp"), "png", "gauge.png"),
              "the picture gauge.png is neither a bitmap nor an icon");
}

// Writes the low `size` bytes of `value` at `at`, lowest first, as both file formats store
// numbers: quint32(-112) becomes 90 ff ff ff. It works on its own copy, and the field must lie
// within the bytes.
QByteArray withField(QByteArray bytes, qsizetype at, quint32 value, int size = 4)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
    return bytes;
}

// The two headers of an uncompressed 24-bit bitmap of the given size, and nothing after them.
QByteArray bitmapHeaders(qint32 width, qint32 height)
{
    // 14 bytes of file header and 40 of image header. The fields not set below stay zero, among
    // them the compression, where zero means none.
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes = withField(bytes, 2, 54);
    bytes = withField(bytes, 10, 54);
    bytes = withField(bytes, 14, 40);
    bytes = withField(bytes, 18, quint32(width));
    bytes = withField(bytes, 22, quint32(height));
    bytes = withField(bytes, 26, 1, 2);
    return withField(bytes, 28, 24, 2);
}

// Made when the test runs, once the resources are registered.
struct Forgery
{
    const char *what;
    // A plain function pointer, so the lambdas that make the bytes cannot capture anything.
    QByteArray (*bytes)();
    std::string error; // after "the picture forged.* "
};

void PrintTo(const Forgery &forgery, std::ostream *out)
{
    *out << forgery.what;
}

// `bytes` is the length of the whole file with its headers, not of the pixels alone.
std::string cutShort(qsizetype bytes, int width, int height)
{
    return "is cut short: " + std::to_string(bytes) + " bytes cannot hold the " + std::to_string(width) +
           " x " + std::to_string(height) + " pixels of a 24-bit bitmap";
}

// The words after the colon are Qt's own error text, so a change of them in Qt would fail these
// cases.
const std::string kQtRefuses = "cannot be read as a bitmap: Unable to read image data";

class ForgedBitmapTest : public testing::TestWithParam<Forgery>
{
};

TEST_P(ForgedBitmapTest, FailsNamingItWithoutAnImageOfTheClaimedSize)
{
    const Forgery forgery = GetParam();
    const qsizetype peakBefore = peakVirtualBytes();
    EXPECT_EQ(decodingError(forgery.bytes(), "bmp", "forged.bmp"), "the picture forged.bmp " + forgery.error);
    // At most 16 MiB more. An image of 4000 x 4000 pixels at 4 bytes each would take 64000000
    // bytes and break the limit.
    EXPECT_LT(peakVirtualBytes() - peakBefore, 16 << 20);
}

QByteArray panel()
{
    return resourceBytes(":/assets/panel_line1.bmp");
}
// A row of 813 x 3 = 2439 bytes is padded to 2440; 112 rows make 273280, and the 54 bytes of
// headers bring it to 273334.
constexpr qsizetype kPanelBytes = 273334;

// Rows of 10240 x 3 = 30720 and 8192 x 3 = 24576 bytes need no padding. A negative height means
// that the top row is stored first, and the error must still give it as 112.
INSTANTIATE_TEST_SUITE_P(
    Bitmaps, ForgedBitmapTest,
    testing::Values(
        // Qt's reader refuses these headers itself: cut short, or more than 16384 x 16384 pixels.
        Forgery{"the first 38 bytes of a 10240 x 26880 bitmap",
                [] { return bitmapHeaders(10240, 26880).left(38); }, kQtRefuses},
        Forgery{"a bitmap of 10240 x 26880 pixels with the bytes of one row",
                [] { return bitmapHeaders(10240, 26880) + QByteArray(30720, '\x7f'); }, kQtRefuses},
        Forgery{"a bitmap as wide as a header can say",
                [] { return bitmapHeaders(0x7fffffff, 1) + QByteArray(64, '\0'); }, kQtRefuses},
        Forgery{"a bitmap of no width", [] { return bitmapHeaders(0, 4) + QByteArray(64, '\0'); },
                kQtRefuses},
        // Beyond Qt's allocation limit, then within it, where its reader would give unset rows.
        Forgery{"a bitmap of 8192 x 8192 pixels with the bytes of one row",
                [] { return bitmapHeaders(8192, 8192) + QByteArray(24576, '\x7f'); },
                cutShort(54 + 24576, 8192, 8192)},
        Forgery{"a bitmap of 4000 x 4000 pixels with 100 bytes of them",
                [] { return bitmapHeaders(4000, 4000) + QByteArray(100, '\x7f'); },
                cutShort(154, 4000, 4000)},
        Forgery{"a panel one byte short", [] { return panel().chopped(1); },
                cutShort(kPanelBytes - 1, 813, 112)},
        Forgery{"a panel stored top row first, one byte short",
                [] { return withField(panel(), 22, quint32(-112)).chopped(1); },
                cutShort(kPanelBytes - 1, 813, 112)},
        Forgery{"a panel's headers alone", [] { return panel().left(54); }, cutShort(54, 813, 112)}));

// toolbar_exit.ico: the directory of one entry, then the image's 40-byte header at 22.
QByteArray icon()
{
    return resourceBytes(":/assets/toolbar_exit.ico");
}
// 22 bytes of directory, 40 of header, 256 palette entries of 4 bytes, 16 x 16 pixels and a mask
// of 16 rows of 4 bytes: 1406.
constexpr qsizetype kIconBytes = 1406;
// A 6-byte directory header and one 16-byte entry come before it. Fields of the image header are
// forged at an offset from here.
constexpr qsizetype kImage = 22;

class ForgedIconTest : public testing::TestWithParam<Forgery>
{
};

TEST_P(ForgedIconTest, FailsNamingItWithoutAnImageOfTheClaimedSize)
{
    const Forgery forgery = GetParam();
    const qsizetype peakBefore = peakVirtualBytes();
    EXPECT_EQ(decodingError(forgery.bytes(), "ico", "forged.ico"), "the picture forged.ico " + forgery.error);
    // A picture of 30000 x 30000 pixels would need 900000000 bytes even at one byte a pixel.
    EXPECT_LT(peakVirtualBytes() - peakBefore, 16 << 20);
}

// Shared by the cases that forge the header's length, size, depth, compression or an oversized
// palette.
const std::string kNotTheForm = "is not an 8-bit icon of the size its directory gives";

// Offsets 2 and 4 hold the file's type and image count, 14 and 18 the image's length and position.
// Some values are picked to wrap in 32 bits: 0xfffffff0 + 1384 would give 1368, which lies inside
// the file, and 2^30 palette entries of 4 bytes would give 0. The header's height counts pixels
// and mask together, hence 60000 for 30000 rows.
INSTANTIATE_TEST_SUITE_P(
    Icons, ForgedIconTest,
    testing::Values(
        Forgery{"the first 5 bytes", [] { return icon().left(5); }, "is cut short"},
        Forgery{"a directory without its entry", [] { return icon().left(20); }, "is cut short"},
        Forgery{"a cursor", [] { return withField(icon(), 2, 2, 2); }, "is not an icon"},
        Forgery{"a directory of no images", [] { return withField(icon(), 4, 0, 2); }, "is not an icon"},
        Forgery{"an image beyond the end", [] { return withField(icon(), 18, 0xfffffff0); }, "is cut short"},
        Forgery{"an image longer than the file", [] { return withField(icon(), 14, kIconBytes); },
                "is cut short"},
        Forgery{"an icon one byte short", [] { return icon().chopped(1); }, "is cut short"},
        Forgery{"an image entry one byte shorter than its pixels and mask",
                [] { return withField(icon(), 14, 40 + 256 * 4 + 16 * 16 + 16 * 4 - 1); }, "is cut short"},
        Forgery{"an image header of 2^31 bytes", [] { return withField(icon(), kImage, 0x80000000); },
                kNotTheForm},
        Forgery{"an image of 30000 x 30000 pixels",
                [] { return withField(withField(icon(), kImage + 4, 30000), kImage + 8, 60000); },
                kNotTheForm},
        Forgery{"an image of 32 bits a pixel", [] { return withField(icon(), kImage + 14, 32, 2); },
                kNotTheForm},
        Forgery{"a compressed image", [] { return withField(icon(), kImage + 16, 1); }, kNotTheForm},
        Forgery{"a palette of 2^30 colours", [] { return withField(icon(), kImage + 32, 0x40000000); },
                kNotTheForm},
        Forgery{"a palette of one colour", [] { return withField(icon(), kImage + 32, 1); },
                "uses a colour beyond its palette"}));

} // namespace
