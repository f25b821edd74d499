// Picture decoding of the two stored forms the program carries. Decoding them here, rather than
// through Qt's image plugins, keeps every plugin library out of the process.
#include "picture.h"

#include <QByteArray>
#include <QResource>
#include <cstdint>
#include <stdexcept>

namespace forms {
namespace {

class Bytes
{
public:
    Bytes(const QByteArray &data, const std::string &name) : m_data(data), m_name(name) {}

    std::uint32_t u16(qsizetype at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t u32(qsizetype at) const { return u16(at) | u16(at + 2) << 16; }
    std::int32_t i32(qsizetype at) const { return std::int32_t(u32(at)); }
    std::uint32_t byte(qsizetype at) const
    {
        need(at, 1);
        return std::uint8_t(m_data[at]);
    }
    const std::uint8_t *span(qsizetype at, qsizetype length) const
    {
        need(at, length);
        return reinterpret_cast<const std::uint8_t *>(m_data.constData() + at);
    }
    [[noreturn]] void fail(const char *what) const
    {
        throw std::runtime_error("the picture " + m_name + " " + what);
    }

private:
    void need(qsizetype at, qsizetype length) const
    {
        if (at < 0 || length < 0 || at > m_data.size() - length)
            fail("is cut short");
    }

    const QByteArray &m_data;
    const std::string &m_name;
};

// Bottom-up rows of blue, green, red, each row filled out to a multiple of four bytes.
QImage decodeBmp(const Bytes &bytes)
{
    const qsizetype pixels = bytes.u32(10);
    const int width = bytes.i32(18);
    const int height = bytes.i32(22);
    if (bytes.u16(28) != 24 || bytes.u32(30) != 0 || width <= 0 || height <= 0 || width > 32768 ||
        height > 32768)
        bytes.fail("is not an uncompressed 24-bit bitmap");
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *row = bytes.span(pixels + (height - 1 - y) * stride, qsizetype(width) * 3);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (qsizetype x = 0; x < width; ++x)
            out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
    return image;
}

// The first image of an icon: a 40-byte header, the palette, bottom-up rows of palette indices,
// then bottom-up mask rows, one bit a pixel, set where the pixel is transparent.
QImage decodeIco(const Bytes &bytes)
{
    if (bytes.u16(2) != 1 || bytes.u16(4) < 1)
        bytes.fail("is not an icon");
    const qsizetype header = bytes.u32(6 + 12);
    const int width = bytes.i32(header + 4);
    const int height = bytes.i32(header + 8) / 2; // colour rows and mask rows together
    if (bytes.u16(header + 14) != 8 || bytes.u32(header + 16) != 0 || width <= 0 || height <= 0 ||
        width > 256 || height > 256)
        bytes.fail("is not an 8-bit icon");
    const qsizetype coloursUsed = bytes.u32(header + 32);
    const qsizetype palette = header + bytes.u32(header);
    const qsizetype colours = palette + 4 * (coloursUsed ? coloursUsed : 256);
    const qsizetype colourStride = (qsizetype(width) + 3) & ~qsizetype(3);
    const qsizetype mask = colours + colourStride * height;
    const qsizetype maskStride = (qsizetype(width) + 31) / 32 * 4;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *indices = bytes.span(colours + (height - 1 - y) * colourStride, width);
        const std::uint8_t *bits = bytes.span(mask + (height - 1 - y) * maskStride, maskStride);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool transparent = bits[x / 8] & (0x80 >> (x % 8));
            const std::uint8_t *entry = bytes.span(palette + 4 * qsizetype(indices[x]), 3);
            out[x] = transparent ? qRgba(0, 0, 0, 0) : qRgb(entry[2], entry[1], entry[0]);
        }
    }
    return image;
}

} // namespace

QImage loadPicture(const std::string &resource)
{
    if (resource.empty())
        return {};
    const QResource file(QString::fromStdString(resource));
    if (!file.isValid())
        throw std::runtime_error("the picture " + resource + " is not among the program's resources");
    const QByteArray data = file.uncompressedData();
    const Bytes bytes(data, resource);
    if (data.startsWith("BM"))
        return decodeBmp(bytes);
    if (data.startsWith(QByteArray("\0\0\1\0", 4)))
        return decodeIco(bytes).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bytes.fail("is neither a bitmap nor an icon");
}

} // namespace forms
