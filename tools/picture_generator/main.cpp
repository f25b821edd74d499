// Command-line entry of the picture generator: draws the six pictures, the two raw icon resources
// of the program file and the icon theme's PNG files into the directory given as its one argument.
#include "fonts.h"
#include "icons.h"
#include "indicator_panels.h"
#include "round_faces.h"
#include "stored_forms.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using korvanta::pictures::Bytes;

// The program file's icon group (id 1) names the window icon's image as icon resource 30001.
constexpr std::uint16_t kApplicationIconResourceId = 30001;

// The icon theme's sizes are whole multiples of the window icon's, so that scaling it by repeating
// pixels draws each one exactly; 48 is left out as no whole multiple.
constexpr int kThemeIconScales[] = {1, 2, 4, 8};

void writeFile(const std::filesystem::path &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void generate(const std::filesystem::path &directory)
{
    using namespace korvanta::pictures;
    loadPictureFonts();

    const IndexedIcon windowIcon = drawWindowIcon();
    writeFile(directory / "korvanta.ico", encodeIcoFile(windowIcon));
    writeFile(directory / "korvanta_icon_image.bin", encodeIconImage(windowIcon));
    writeFile(directory / "korvanta_icon_group.bin", encodeIconGroup(windowIcon, kApplicationIconResourceId));
    const QImage windowPicture = iconPicture(windowIcon);
    for (const int scale : kThemeIconScales) {
        const int size = windowIcon.width * scale;
        writeFile(directory / ("korvanta_icon_" + std::to_string(size) + ".png"),
                  encodePng(windowPicture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    writeFile(directory / "toolbar_exit.ico", encodeIcoFile(drawToolbarExitImage()));
    writeFile(directory / "health_gauge.bmp", encodeBmp24(drawHealthGauge()));
    for (int line = 1; line <= 3; ++line) {
        writeFile(directory / ("panel_line" + std::to_string(line) + ".bmp"),
                  encodeBmp24(drawIndicatorPanel(line)));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    // The generator draws into images only and needs no display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    const std::filesystem::path directory(argv[1]);
    QGuiApplication application(argc, argv);
    try {
        std::filesystem::create_directories(directory);
        generate(directory);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "korvanta_picture_generator: %s\n", error.what());
        return 1;
    }
    return 0;
}
