// Byte-exact encoders for BMP, ICO and icon group resources; Qt's own image writers are not used
// for them because their header fields differ from the ones the display's pictures must carry.
// The icon theme's PNG files carry no such fields, so Qt writes those.
#include "stored_forms.h"

#include <QBuffer>
#include <QByteArray>

#include <stdexcept>

namespace korvanta::pictures {
namespace {

// Resolution stored in every header: 96 dots per inch.
constexpr std::uint32_t kPixelsPerMetre = 3780;
constexpr std::uint32_t kBmpHeadersSize = 14 + 40;
constexpr std::uint32_t kIcoDirectorySize = 6 + 16;
// Icons store 255 as their colour count although the palette has 256 entries.
constexpr std::uint8_t kIconColourCount = 255;

void put16(Bytes &out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xff));
    }
}

void putInfoHeader(Bytes &out, int width, int height, std::uint16_t bitsPerPixel, std::uint32_t imageSize,
                   std::uint32_t pixelsPerMetre)
{
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, bitsPerPixel);
    put32(out, 0); // no compression
    put32(out, imageSize);
    put32(out, pixelsPerMetre);
    put32(out, pixelsPerMetre);
    put32(out, 0); // colours used: all of the palette, or no palette
    put32(out, 0); // colours important: all
}

std::uint32_t paddedRowBytes(int bits)
{
    return static_cast<std::uint32_t>(((bits + 31) / 32) * 4);
}

// Where pixel (x, y) stands in the icon's row-major pixel arrays.
std::size_t pixelIndex(const IndexedIcon &icon, int x, int y)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.width) + static_cast<std::size_t>(x);
}

} // namespace

Bytes encodeBmp24(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    const std::uint32_t rowBytes = paddedRowBytes(width * 24);
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);

    Bytes out;
    out.reserve(kBmpHeadersSize + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, kBmpHeadersSize + pixelBytes);
    put16(out, 0);
    put16(out, 0);
    put32(out, kBmpHeadersSize);
    putInfoHeader(out, width, height, 24, pixelBytes, kPixelsPerMetre);

    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.push_back(static_cast<std::uint8_t>(qBlue(pixel)));
            out.push_back(static_cast<std::uint8_t>(qGreen(pixel)));
            out.push_back(static_cast<std::uint8_t>(qRed(pixel)));
        }
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

Bytes encodeIconImage(const IndexedIcon &icon)
{
    const auto pixelCount = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
    if (icon.indices.size() != pixelCount || icon.transparent.size() != pixelCount) {
        throw std::invalid_argument("icon pixel data does not match its size");
    }
    const std::uint32_t colourRowBytes = paddedRowBytes(icon.width * 8);
    const std::uint32_t maskRowBytes = paddedRowBytes(icon.width);

    Bytes out;
    // The stored height counts the colour rows and the mask rows together; image size and
    // resolution stay 0 in icons.
    putInfoHeader(out, icon.width, icon.height * 2, 8, 0, 0);
    for (QRgb entry : icon.palette) {
        out.push_back(static_cast<std::uint8_t>(qBlue(entry)));
        out.push_back(static_cast<std::uint8_t>(qGreen(entry)));
        out.push_back(static_cast<std::uint8_t>(qRed(entry)));
        out.push_back(0);
    }
    for (int y = icon.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < icon.width; ++x) {
            const std::size_t at = pixelIndex(icon, x, y);
            // A transparent pixel keeps index 0 so that it shows black where masks are ignored.
            out.push_back(icon.transparent[at] ? 0 : icon.indices[at]);
        }
        out.resize(rowStart + colourRowBytes, 0);
    }
    for (int y = icon.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        out.resize(rowStart + maskRowBytes, 0);
        for (int x = 0; x < icon.width; ++x) {
            if (icon.transparent[pixelIndex(icon, x, y)]) {
                out[rowStart + static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return out;
}

Bytes encodeIcoFile(const IndexedIcon &icon)
{
    const Bytes image = encodeIconImage(icon);
    Bytes out;
    put16(out, 0); // reserved
    put16(out, 1); // type: icon
    put16(out, 1); // one image
    out.push_back(static_cast<std::uint8_t>(icon.width));
    out.push_back(static_cast<std::uint8_t>(icon.height));
    out.push_back(kIconColourCount);
    out.push_back(0);
    // The file's directory leaves planes and bit count 0; the info header carries them.
    put16(out, 0);
    put16(out, 0);
    put32(out, static_cast<std::uint32_t>(image.size()));
    put32(out, kIcoDirectorySize);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

Bytes encodeIconGroup(const IndexedIcon &icon, std::uint16_t iconResourceId)
{
    const Bytes image = encodeIconImage(icon);
    Bytes out;
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    out.push_back(static_cast<std::uint8_t>(icon.width));
    out.push_back(static_cast<std::uint8_t>(icon.height));
    out.push_back(kIconColourCount);
    out.push_back(0);
    // Unlike the file's directory, the group entry names planes and bit count.
    put16(out, 1);
    put16(out, 8);
    put32(out, static_cast<std::uint32_t>(image.size()));
    put16(out, iconResourceId);
    return out;
}

QImage iconPicture(const IndexedIcon &icon)
{
    QImage picture(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const std::size_t at = pixelIndex(icon, x, y);
            picture.setPixel(x, y,
                             icon.transparent.at(at) ? qRgba(0, 0, 0, 0) : icon.palette[icon.indices.at(at)]);
        }
    }
    return picture;
}

Bytes encodePng(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        throw std::runtime_error("Qt could not write a PNG file");
    }
    return Bytes(png.begin(), png.end());
}

} // namespace korvanta::pictures
