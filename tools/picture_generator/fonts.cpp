// Loads Liberation Sans (Debian package fonts-liberation2) and builds the picture fonts from it.
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <stdexcept>

namespace korvanta::pictures {
namespace {

// Liberation Sans has Arial's metrics, narrow enough for "Line 1" to fit the 39-pixel title block
// and "Productivity" its 81-pixel block at a capital height of 11 pixels.
const char *const kRegularPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char *const kBoldPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

QString regularFamily;
QString boldFamily;

QString loadFamily(const char *path)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        throw std::runtime_error(std::string("cannot load font file ") + path +
                                 " (install the Debian package fonts-liberation2)");
    }
    return families.front();
}

QFont pixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setKerning(true);
    // Full hinting snaps stems and heights to whole pixels, which keeps the small figures legible.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace

void loadPictureFonts()
{
    regularFamily = loadFamily(kRegularPath);
    boldFamily = loadFamily(kBoldPath);
}

QFont captionFont()
{
    // Liberation Sans capitals are 0.716 em: 15 pixels per em give 11-pixel capitals.
    return pixelFont(regularFamily, 15, false);
}

QFont figureFont(int digitHeight)
{
    // Liberation Sans Bold digits are about 0.72 em high.
    const int pixelSize = (digitHeight * 100 + 36) / 72;
    return pixelFont(boldFamily, pixelSize, true);
}

} // namespace korvanta::pictures
