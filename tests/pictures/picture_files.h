// Reads the committed picture files byte for byte, without any image library, for the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvanta::picture_tests {

using Bytes = std::vector<std::uint8_t>;

inline std::filesystem::path assetPath(const std::string &name)
{
    // The build must define KORVANTA_ASSETS_DIR as the folder of the pictures, so the tests do not
    // depend on the working directory.
    return std::filesystem::path(KORVANTA_ASSETS_DIR) / name;
}

inline Bytes readFile(const std::filesystem::path &path)
{
    // Binary mode is needed on Windows, where text mode would alter line end bytes and shift every
    // offset after them.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    // An empty file gives an empty vector and no error here; the checked reads that follow then
    // throw.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::uint32_t le16(const Bytes &bytes, std::size_t at)
{
    // The low byte comes first, so 0x2D 0x03 gives 0x032D, which is 813. The checked access throws
    // when the file ends too early.
    return bytes.at(at) | (static_cast<std::uint32_t>(bytes.at(at + 1)) << 8);
}

inline std::uint32_t le32(const Bytes &bytes, std::size_t at)
{
    return le16(bytes, at) | (le16(bytes, at + 2) << 16);
}

struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
    // Two colours are equal only when all three channels match exactly.
    bool operator==(const Rgb &) const = default;
};

inline std::string describe(const Rgb &colour)
{
    return "RGB(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + ")";
}

// A 24-bit bottom-up BMP file, addressed from the top left like the picture it shows.
class Bitmap
{
public:
    explicit Bitmap(const std::string &name) : bytes_(readFile(assetPath(name)))
    {
        // Offsets 18 and 22 are the width and height fields of the BMP header.
        width_ = static_cast<int>(le32(bytes_, 18));
        height_ = static_cast<int>(le32(bytes_, 22));
        // BMP rows are filled up to a multiple of 4 bytes: 813 pixels take 2439 bytes and are
        // stored as 2440.
        rowBytes_ = (static_cast<std::size_t>(width_) * 3 + 3) / 4 * 4;
        // This check must stay, because at() tests only the coordinates and then reads bytes_
        // without a bounds check.
        if (bytes_.size() < 54 + rowBytes_ * static_cast<std::size_t>(height_)) {
            throw std::runtime_error(name + " is shorter than its pixel rows");
        }
    }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            throw std::out_of_range("pixel outside the bitmap");
        }
        // The bottom row is stored first, so in a picture 112 rows high y 0 is stored row 111.
        const std::size_t offset =
            54 + static_cast<std::size_t>(height_ - 1 - y) * rowBytes_ + static_cast<std::size_t>(x) * 3;
        // The file holds blue, green, red, hence the reversed offsets.
        return {bytes_[offset + 2], bytes_[offset + 1], bytes_[offset]};
    }

private:
    Bytes bytes_;
    int width_ = 0;
    int height_ = 0;
    std::size_t rowBytes_ = 0;
};

// The single 8-bit image of an ICO file, addressed from the top left.
class Icon
{
public:
    explicit Icon(const std::string &name) : bytes_(readFile(assetPath(name)))
    {
        // One byte of the directory entry serves as both width and height, so the class handles
        // square images only.
        size_ = bytes_.at(6);
        // Offset 18 holds the position of the image data. It is not checked here; the accessors
        // throw if it leads past the end.
        image_ = le32(bytes_, 18);
    }
    int size() const { return size_; }
    const Bytes &bytes() const { return bytes_; }
    Rgb paletteEntry(int index) const
    {
        const std::size_t at = image_ + 40 + static_cast<std::size_t>(index) * 4;
        return {bytes_.at(at + 2), bytes_.at(at + 1), bytes_.at(at)};
    }
    int index(int x, int y) const
    {
        // Index rows are read without padding, which is right only for sizes that are a multiple
        // of 4, such as 16 and 32.
        const std::size_t rows = image_ + kRowsOffset;
        return bytes_.at(rows + static_cast<std::size_t>(size_ - 1 - y) * static_cast<std::size_t>(size_) +
                         static_cast<std::size_t>(x));
    }
    bool transparent(int x, int y) const
    {
        const std::size_t mask =
            image_ + kRowsOffset + static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_);
        // Each mask row takes 4 bytes, enough for at most 32 pixels, with the leftmost pixel in
        // the highest bit. Column 10 is found in byte 1 under the bit 0x20.
        const std::uint8_t bits = bytes_.at(mask + static_cast<std::size_t>(size_ - 1 - y) * 4 + x / 8);
        return (bits & (0x80 >> (x % 8))) != 0;
    }

private:
    // The image's header and its 256-entry palette stand before its pixel rows.
    static constexpr std::size_t kRowsOffset = 40 + std::size_t{256} * 4;

    Bytes bytes_;
    int size_ = 0;
    std::size_t image_ = 0;
};

} // namespace korvanta::picture_tests
