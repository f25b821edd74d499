// Byte-exact encoders for the stored picture files: 24-bit BMP, one-image 8-bit ICO, and the raw
// icon resources that the Windows resource script embeds; and the PNG files of the icon theme.
#pragma once

#include <QImage>
#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

namespace korvanta::pictures {

using Bytes = std::vector<std::uint8_t>;

// An 8-bit icon as it is stored: one palette index per pixel and a one-bit transparency mask.
struct IndexedIcon
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices; // row-major, top row first
    std::vector<bool> transparent;     // row-major, top row first
    std::array<QRgb, 256> palette{};   // unused entries stay black
};

// A complete BMP file: 54-byte headers, 24 bits per pixel, rows bottom first, each padded with zeros.
Bytes encodeBmp24(const QImage &image);

// The image that an ICO directory points at: info header, palette, colour rows, mask rows.
Bytes encodeIconImage(const IndexedIcon &icon);

// A complete ICO file holding the one image behind a 22-byte directory.
Bytes encodeIcoFile(const IndexedIcon &icon);

// The icon group resource naming one icon image resource by its id.
Bytes encodeIconGroup(const IndexedIcon &icon, std::uint16_t iconResourceId);

// The icon as the screen shows it: each pixel its palette colour, or wholly transparent.
QImage iconPicture(const IndexedIcon &icon);

// A PNG file of the image, written by Qt: the icon theme takes PNG and prescribes no header fields.
Bytes encodePng(const QImage &image);

} // namespace korvanta::pictures
