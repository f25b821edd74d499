// Draws the window icon and the toolbar image with QPainter and turns them into palette icons.
#include "icons.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <set>
#include <stdexcept>

namespace korvanta::pictures {
namespace {

constexpr QRgb kAxisGrey = qRgb(72, 72, 72);
constexpr QRgb kBarBlue = qRgb(48, 101, 207);
constexpr int kToolbarOpaquePixels = 168;

QImage transparentCanvas(int size)
{
    QImage canvas(size, size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    return canvas;
}

IndexedIcon emptyIcon(int size)
{
    IndexedIcon icon;
    icon.width = size;
    icon.height = size;
    const auto count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    icon.indices.assign(count, 0);
    icon.transparent.assign(count, true);
    icon.palette.fill(qRgb(0, 0, 0));
    return icon;
}

// Fills one rectangle with a gradient running from `from` to `to` in the given direction.
void fillShaded(QPainter &painter, const QRect &area, const QColor &from, const QColor &to, bool downwards)
{
    const QPointF start = area.topLeft();
    const QPointF end =
        downwards ? QPointF(area.left(), area.bottom() + 1) : QPointF(area.right() + 1, area.top());
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(area, gradient);
}

// Moves a colour by a few levels until no other pixel has it, so each pixel earns its own entry.
QRgb distinctShade(QRgb colour, std::set<QRgb> &used)
{
    static constexpr int kSteps[][3] = {{0, 0, 0},   {0, 0, 1},   {0, 1, 0},   {1, 0, 0},  {0, 0, -1},
                                        {0, -1, 0},  {-1, 0, 0},  {1, 1, 0},   {0, 1, 1},  {1, 0, 1},
                                        {-1, -1, 0}, {0, -1, -1}, {-1, 0, -1}, {0, 0, 2},  {0, 2, 0},
                                        {2, 0, 0},   {0, 0, -2},  {0, -2, 0},  {-2, 0, 0}, {1, 1, 1}};
    for (const auto &step : kSteps) {
        const QRgb candidate =
            qRgb(qBound(0, qRed(colour) + step[0], 255), qBound(0, qGreen(colour) + step[1], 255),
                 qBound(0, qBlue(colour) + step[2], 255));
        if (used.insert(candidate).second) {
            return candidate;
        }
    }
    throw std::runtime_error("no distinct shade left near a toolbar image colour");
}

} // namespace

IndexedIcon drawWindowIcon()
{
    QImage canvas = transparentCanvas(32);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The axes form an L: a 2-pixel post on the left and a 2-pixel base across the full width.
        painter.fillRect(QRect(0, 2, 2, 26), QColor(kAxisGrey));
        painter.fillRect(QRect(0, 26, 32, 2), QColor(kAxisGrey));
        // Three bars standing on the base, 6 pixels wide with 2 pixels between them.
        painter.fillRect(QRect(6, 8, 6, 18), QColor(kBarBlue));
        painter.fillRect(QRect(14, 16, 6, 10), QColor(kBarBlue));
        painter.fillRect(QRect(22, 16, 6, 10), QColor(kBarBlue));
    }

    IndexedIcon icon = emptyIcon(32);
    icon.palette[1] = kAxisGrey;
    icon.palette[2] = kBarBlue;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = canvas.pixel(x, y);
            const auto at = static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x);
            if (qAlpha(pixel) == 0) {
                continue;
            }
            icon.transparent[at] = false;
            icon.indices[at] = (pixel == kAxisGrey) ? 1 : 2;
        }
    }
    return icon;
}

IndexedIcon drawToolbarExitImage()
{
    QImage canvas = transparentCanvas(16);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);

        // The door frame: a light top beam and left post, a darker right post; the top left and
        // top right corners of the frame stay open.
        fillShaded(painter, QRect(6, 1, 8, 2), QColor(236, 236, 240), QColor(196, 196, 204), true);
        fillShaded(painter, QRect(6, 3, 1, 13), QColor(214, 214, 222), QColor(170, 170, 180), true);
        fillShaded(painter, QRect(14, 2, 1, 14), QColor(120, 120, 134), QColor(84, 84, 98), true);
        // The pale strip of a door standing ajar, between the left post and the panel.
        fillShaded(painter, QRect(7, 3, 2, 13), QColor(250, 252, 255), QColor(214, 226, 250), true);
        // The door panel, with a pale patch near its top and a small white knob near its left edge.
        fillShaded(painter, QRect(9, 3, 5, 13), QColor(150, 150, 196), QColor(104, 104, 156), true);
        fillShaded(painter, QRect(10, 4, 3, 2), QColor(200, 200, 232), QColor(176, 176, 218), false);
        painter.fillRect(QRect(10, 9, 1, 1), QColor(255, 255, 255));
        // The door's open edge above the arrow, and the doorway below its tip, lie in shadow.
        fillShaded(painter, QRect(5, 5, 1, 2), QColor(132, 132, 146), QColor(108, 108, 122), true);
        fillShaded(painter, QRect(5, 11, 4, 2), QColor(64, 140, 52), QColor(40, 96, 36), false);

        // The arrow, pointing right into the door: a 4-pixel shaft from the left edge, a head
        // 8 pixels high at column 3 narrowing to a tip at the pale strip.
        const QColor arrowLight(176, 250, 140);
        const QColor arrowGreen(140, 240, 100);
        const QColor arrowShade(72, 168, 52);
        fillShaded(painter, QRect(0, 7, 3, 3), arrowLight, arrowGreen, false);
        fillShaded(painter, QRect(3, 5, 1, 7), arrowLight, arrowGreen, true);
        fillShaded(painter, QRect(4, 6, 1, 5), arrowLight, arrowGreen, true);
        fillShaded(painter, QRect(5, 7, 1, 3), arrowGreen, arrowGreen, true);
        fillShaded(painter, QRect(6, 8, 2, 1), arrowGreen, QColor(150, 244, 116), false);
        // Darker greens along the arrow's lower edge.
        fillShaded(painter, QRect(0, 10, 3, 1), arrowShade, QColor(96, 190, 70), false);
        painter.fillRect(QRect(3, 12, 1, 1), arrowShade);
        painter.fillRect(QRect(4, 11, 1, 1), arrowShade);
        painter.fillRect(QRect(5, 10, 1, 1), arrowShade);
        fillShaded(painter, QRect(6, 9, 2, 1), QColor(84, 178, 60), QColor(100, 196, 76), false);
    }

    IndexedIcon icon = emptyIcon(16);
    std::set<QRgb> usedColours;
    int nextEntry = 1;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = canvas.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                continue;
            }
            if (nextEntry > 255) {
                throw std::runtime_error("toolbar image has more opaque pixels than palette entries");
            }
            const auto at = static_cast<std::size_t>(y) * 16 + static_cast<std::size_t>(x);
            icon.transparent[at] = false;
            icon.indices[at] = static_cast<std::uint8_t>(nextEntry);
            icon.palette[static_cast<std::size_t>(nextEntry)] =
                distinctShade(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), usedColours);
            ++nextEntry;
        }
    }
    if (nextEntry - 1 != kToolbarOpaquePixels) {
        throw std::runtime_error("toolbar image must have exactly 168 opaque pixels, has " +
                                 std::to_string(nextEntry - 1));
    }
    return icon;
}

} // namespace korvanta::pictures
