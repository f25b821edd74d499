// Draws the metallic ring, the sector gauges, the pie and the dial, and the health gauge picture.
#include "round_faces.h"

#include "fonts.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace korvanta::pictures {
namespace {

constexpr int kCaptionCapitalHeight = 11;
constexpr double kRingWidth = 6.0;

// Qt measures angles counter-clockwise from 3 o'clock, in sixteenths of a degree.
constexpr int kTwelveOClock = 90 * 16;

QPointF pointAt(QPointF centre, double radius, double degreesClockwiseFrom12)
{
    const double radians = degreesClockwiseFrom12 * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::sin(radians), centre.y() - radius * std::cos(radians)};
}

QRectF circleBounds(QPointF centre, double radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Draws text so that its baseline sits just below row `top + height - 1`.
void drawAtBaseline(QPainter &painter, const QFont &font, const QString &text, double centreX, int baseline)
{
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(std::round(centreX - width / 2.0), baseline), text);
}

} // namespace

void drawFigure(QPainter &painter, const QString &text, double centreX, int top, int digitHeight)
{
    drawAtBaseline(painter, figureFont(digitHeight), text, centreX, top + digitHeight);
}

void drawFigureEndingAt(QPainter &painter, const QString &text, int lastColumn, int top, int digitHeight)
{
    QFont font = figureFont(digitHeight);
    // Axis maxima have only the 14 columns between a block's edge and its axis: close the figures
    // up a little so that "10%" fits.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.25);
    // Font metrics give the advance, not the antialiased ink; draw once aside to find the last
    // column that the ink really touches.
    QImage scratch(64, 32, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    constexpr int kScratchOrigin = 8;
    {
        QPainter measure(&scratch);
        measure.setFont(font);
        measure.setPen(Qt::black);
        measure.drawText(QPoint(kScratchOrigin, 24), text);
    }
    int lastInked = kScratchOrigin;
    for (int x = 0; x < scratch.width(); ++x) {
        for (int y = 0; y < scratch.height(); ++y) {
            if (scratch.pixel(x, y) != qRgb(255, 255, 255)) {
                lastInked = x;
            }
        }
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(lastColumn - (lastInked - kScratchOrigin), top + digitHeight), text);
}

void drawCaption(QPainter &painter, const QString &text, double centreX, int capitalTop)
{
    drawAtBaseline(painter, captionFont(), text, centreX, capitalTop + kCaptionCapitalHeight);
}

void drawMetallicRing(QPainter &painter, QPointF centre, double outerRadius, double width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath ring;
    ring.addEllipse(circleBounds(centre, outerRadius));
    ring.addEllipse(circleBounds(centre, outerRadius - width));
    ring.setFillRule(Qt::OddEvenFill);
    // Lit from the upper left: white there, dark grey at the lower right.
    QLinearGradient light(centre - QPointF(outerRadius, outerRadius) * 0.75,
                          centre + QPointF(outerRadius, outerRadius) * 0.75);
    light.setColorAt(0.0, QColor(255, 255, 255));
    light.setColorAt(0.35, QColor(212, 212, 216));
    light.setColorAt(0.65, QColor(150, 150, 156));
    light.setColorAt(1.0, QColor(72, 72, 78));
    painter.setPen(Qt::NoPen);
    painter.fillPath(ring, light);
    // Thin darker rims give the ring its edge against the background and the face.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(120, 120, 126), 0.8));
    painter.drawEllipse(circleBounds(centre, outerRadius - 0.4));
    painter.setPen(QPen(QColor(100, 100, 106), 0.8));
    painter.drawEllipse(circleBounds(centre, outerRadius - width + 0.4));
    painter.restore();
}

void drawSectorGauge(QPainter &painter, const SectorGauge &gauge)
{
    const double faceRadius = gauge.outerRadius - kRingWidth;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBackground);
    painter.drawEllipse(circleBounds(gauge.centre, faceRadius));
    painter.setBrush(gauge.fill);
    painter.drawPie(circleBounds(gauge.centre, faceRadius), kTwelveOClock,
                    static_cast<int>(std::lround(gauge.share * 360 * 16)));

    // The far edge of the sector catches the light.
    const double endDegrees = 360.0 * (1.0 - gauge.share);
    painter.setPen(QPen(gauge.fill.lighter(118), 1.2));
    painter.drawLine(gauge.centre, pointAt(gauge.centre, faceRadius - 0.5, endDegrees));

    // The 12 o'clock edge: a strong 2-pixel line with a grey shade on the unfilled side.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int centreColumn = static_cast<int>(std::floor(gauge.centre.x()));
    const int centreRow = static_cast<int>(std::floor(gauge.centre.y()));
    const int rimRow = static_cast<int>(std::ceil(gauge.centre.y() - faceRadius));
    const int edgeHeight = centreRow - rimRow + 1;
    painter.fillRect(QRect(centreColumn - 1, rimRow, 1, edgeHeight), gauge.edgeDark);
    painter.fillRect(QRect(centreColumn, rimRow, 1, edgeHeight), gauge.edgeBright);
    painter.fillRect(QRect(centreColumn + 1, rimRow + 1, 1, edgeHeight - 1), QColor(176, 176, 184));
    painter.restore();

    drawMetallicRing(painter, gauge.centre, gauge.outerRadius, kRingWidth);
    drawFigure(painter, gauge.figure, gauge.centre.x(), gauge.figureTop, gauge.figureHeight);
}

void drawProductivityPie(QPainter &painter, const ProductivityPie &pie)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF bounds = circleBounds(pie.centre, pie.radius);
    // One light source at the upper left for every slice, each slice darkening towards its rim.
    const auto gloss = [&](QPointF centre, const QColor &highlight, const QColor &body, const QColor &rim) {
        QRadialGradient gradient(centre, pie.radius * 1.55, centre - QPointF(pie.radius, pie.radius) * 0.45);
        gradient.setColorAt(0.0, highlight);
        gradient.setColorAt(0.45, body);
        gradient.setColorAt(1.0, rim);
        return gradient;
    };
    const QPen partingLine(QColor(52, 52, 52), 0.9);

    const int yellowSpan = -static_cast<int>(std::lround(pie.yellowShare * 360 * 16));
    const int blueSpan = -static_cast<int>(std::lround(pie.blueShare * 360 * 16));
    const int greenStart = kTwelveOClock + yellowSpan + blueSpan;
    const int greenSpan = -(360 * 16) - yellowSpan - blueSpan;

    painter.setPen(partingLine);
    painter.setBrush(gloss(pie.centre, QColor(200, 232, 200), QColor(135, 180, 135), QColor(0, 128, 0)));
    painter.drawPie(bounds, greenStart, greenSpan);
    painter.setBrush(gloss(pie.centre, QColor(255, 255, 214), QColor(255, 255, 138), QColor(196, 196, 48)));
    painter.drawPie(bounds, kTwelveOClock, yellowSpan);

    // The blue slice is pulled out along its middle, towards the upper right.
    const double blueMiddle = 360.0 * (pie.yellowShare + pie.blueShare / 2.0);
    const QPointF pulledCentre = pointAt(pie.centre, 3.0, blueMiddle);
    painter.setBrush(gloss(pulledCentre, QColor(214, 214, 255), QColor(135, 135, 255), QColor(48, 48, 196)));
    painter.drawPie(circleBounds(pulledCentre, pie.radius), kTwelveOClock + yellowSpan, blueSpan);
    painter.restore();

    drawFigure(painter, pie.figure, pie.centre.x(), pie.figureTop, 5);
}

void drawRateDial(QPainter &painter, const RateDial &dial)
{
    const double faceRadius = dial.outerRadius - kRingWidth;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dial.face);
    painter.drawEllipse(circleBounds(dial.centre, faceRadius + 0.5));

    // Light tick marks just inside the ring at 12, 3 and 9 o'clock.
    painter.setPen(QPen(QColor(246, 246, 246), 1.6, Qt::SolidLine, Qt::FlatCap));
    for (const double degrees : {0.0, 90.0, 270.0}) {
        painter.drawLine(pointAt(dial.centre, faceRadius - 1.0, degrees),
                         pointAt(dial.centre, faceRadius - 6.0, degrees));
    }

    // A thin red needle with a short tail behind the hub.
    const QColor needleRed(214, 0, 0);
    painter.setPen(QPen(needleRed, 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(pointAt(dial.centre, 5.0, dial.needleDegreesClockwiseFrom12 + 180.0),
                     pointAt(dial.centre, 21.0, dial.needleDegreesClockwiseFrom12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(needleRed);
    painter.drawEllipse(circleBounds(dial.centre, 2.6));
    painter.restore();

    drawMetallicRing(painter, dial.centre, dial.outerRadius, kRingWidth);
    drawFigure(painter, dial.figure, dial.centre.x(), dial.figureTop, 5);
}

QImage drawHealthGauge()
{
    QImage image(105, 98, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    const SectorGauge gauge{QPointF(50.5, 41.5),
                            38.5,
                            0.875, // the unfilled wedge ends at about half past one
                            QColor(132, 132, 255),
                            QColor(18, 18, 228),
                            QColor(71, 71, 255),
                            "82%",
                            58,
                            6};
    drawSectorGauge(painter, gauge);
    drawCaption(painter, "System Health", gauge.centre.x(), 81);
    painter.end();
    return image;
}

} // namespace korvanta::pictures
