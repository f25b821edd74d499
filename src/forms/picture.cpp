// Bitmaps are decoded by Qt's own BMP reader, told the format so that it probes nothing. Qt reads
// ICO only through an image plugin, and loading it adds a third of a MiB to the resident memory of
// a program that shows two small icons; they are decoded here instead, every length checked first.
#include "picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QResource>
#include <cstdint>
#include <stdexcept>

namespace forms {
namespace {

[[noreturn]] void fail(const std::string &name, const std::string &what)
{
    throw std::runtime_error("the picture " + name + " " + what);
}

// Qt's BMP reader stops at the end of the data and leaves the rows it did not reach unset, so a
// bitmap cut short is caught here, from the size in its header, before anything is allocated.
void checkBitmapLength(QImageReader &reader, qsizetype length, const std::string &name)
{
    constexpr qsizetype kHeaders = 14 + 40;
    const QSize size = reader.size(); // a negative height stores the top row first
    if (size.width() <= 0 || size.height() == 0)
        return; // no header, or no pixels: the reader's own error follows
    const qsizetype rowBytes = (qsizetype(size.width()) * 3 + 3) & ~qsizetype(3);
    const qsizetype rows = qAbs(qsizetype(size.height()));
    if (length < kHeaders || rows > (length - kHeaders) / rowBytes)
        fail(name, "is cut short: " + std::to_string(length) + " bytes cannot hold the " +
                       std::to_string(size.width()) + " x " + std::to_string(rows) +
                       " pixels of a 24-bit bitmap");
}

QImage decodeBitmap(const QByteArray &data, const std::string &name)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    checkBitmapLength(reader, data.size(), name);
    QImage image;
    if (!reader.read(&image))
        fail(name, "cannot be read as a bitmap: " + reader.errorString().toStdString());
    return image.convertToFormat(QImage::Format_RGB32);
}

// Little-endian fields of a picture's bytes; a field beyond the end means the picture is cut short.
class Fields
{
public:
    Fields(const QByteArray &data, const std::string &name) : m_data(data), m_name(name) {}

    std::uint32_t u8(qsizetype at) const
    {
        need(at, 1);
        return std::uint8_t(m_data[at]);
    }
    std::uint32_t u16(qsizetype at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(qsizetype at) const { return u16(at) | u16(at + 2) << 16; }
    // Fails unless `length` bytes from `at` are in the data.
    void need(qsizetype at, qsizetype length) const
    {
        if (at < 0 || length < 0 || at > m_data.size() || length > m_data.size() - at)
            fail(m_name, "is cut short");
    }
    const std::uint8_t *bytes(qsizetype at) const
    {
        return reinterpret_cast<const std::uint8_t *>(m_data.constData()) + at;
    }

private:
    const QByteArray &m_data;
    const std::string &m_name;
};

// The first image of an icon, in the form the program's icons take: a 40-byte header, 8 bits a
// pixel, the palette, bottom-up rows of palette indices, then bottom-up mask rows, one bit a pixel,
// set where the pixel is transparent.
QImage decodeIcon(const QByteArray &data, const std::string &name)
{
    const Fields fields(data, name);
    if (fields.u16(0) != 0 || fields.u16(2) != 1 || fields.u16(4) < 1)
        fail(name, "is not an icon");
    const int width = fields.u8(6) ? int(fields.u8(6)) : 256; // the directory writes 256 as 0
    const int height = fields.u8(7) ? int(fields.u8(7)) : 256;
    const qsizetype length = fields.u32(14);
    const qsizetype header = fields.u32(18);
    fields.need(header, length);
    if (fields.u32(header) != 40 || fields.u32(header + 4) != std::uint32_t(width) ||
        fields.u32(header + 8) != 2 * std::uint32_t(height) || fields.u16(header + 14) != 8 ||
        fields.u32(header + 16) != 0 || fields.u32(header + 32) > 256)
        fail(name, "is not an 8-bit icon of the size its directory gives");
    const qsizetype colours = fields.u32(header + 32) ? qsizetype(fields.u32(header + 32)) : 256;
    const qsizetype palette = header + 40;
    const qsizetype rows = palette + 4 * colours;
    const qsizetype rowBytes = (qsizetype(width) + 3) & ~qsizetype(3);
    const qsizetype mask = rows + rowBytes * height;
    const qsizetype maskBytes = (qsizetype(width) + 31) / 32 * 4;
    if (mask + maskBytes * height > header + length)
        fail(name, "is cut short");

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *indices = fields.bytes(rows + (height - 1 - y) * rowBytes);
        const std::uint8_t *bits = fields.bytes(mask + (height - 1 - y) * maskBytes);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (indices[x] >= colours)
                fail(name, "uses a colour beyond its palette");
            const std::uint8_t *entry = fields.bytes(palette + 4 * qsizetype(indices[x]));
            const bool transparent = bits[x / 8] & (0x80 >> (x % 8));
            out[x] = transparent ? qRgba(0, 0, 0, 0) : qRgb(entry[2], entry[1], entry[0]);
        }
    }
    return image;
}

} // namespace

QImage decodePicture(const QByteArray &data, const QByteArray &format, const std::string &name)
{
    if (format == "bmp")
        return decodeBitmap(data, name);
    if (format == "ico")
        return decodeIcon(data, name);
    fail(name, "is neither a bitmap nor an icon");
}

QImage loadPicture(const std::string &resource)
{
    if (resource.empty())
        return {};
    const QResource file(QString::fromStdString(resource));
    if (!file.isValid())
        fail(resource, "is not among the program's resources");
    return decodePicture(file.uncompressedData(),
                         QString::fromStdString(resource).section('.', -1).toLower().toLatin1(), resource);
}

} // namespace forms
