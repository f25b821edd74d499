// Round pictures shared by the health gauge and the indicator panels: the metallic ring, the
// sector gauge, the glossy pie and the rate dial.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace korvanta::pictures {

// The window's background, which every bitmap's empty area must match exactly.
inline const QColor kBackground(220, 220, 220);

// A sector gauge: a share of the face filled counter-clockwise from 12 o'clock.
struct SectorGauge
{
    QPointF centre;     // in pixel-centre coordinates: (50.5, 41.5) is the middle of pixel (50, 41)
    double outerRadius; // of the ring
    double share;       // 0..1 of the circle
    QColor fill;
    QColor edgeDark;   // the 12 o'clock edge, column left of the centre
    QColor edgeBright; // the 12 o'clock edge, centre column
    QString figure;
    int figureTop;    // first row of the figure's digits
    int figureHeight; // digit height in pixels
};

// The pie of the productivity block: green share with a yellow and a pulled-out blue slice.
struct ProductivityPie
{
    QPointF centre;
    double radius;
    double yellowShare;
    double blueShare;
    QString figure;
    int figureTop;
};

// The CPH dial: a flat face inside the ring, ticks at 12, 3 and 9, a needle and the rate.
struct RateDial
{
    QPointF centre;
    double outerRadius;
    QColor face;
    double needleDegreesClockwiseFrom12;
    QString figure;
    int figureTop;
};

void drawMetallicRing(QPainter &painter, QPointF centre, double outerRadius, double width);
void drawSectorGauge(QPainter &painter, const SectorGauge &gauge);
void drawProductivityPie(QPainter &painter, const ProductivityPie &pie);
void drawRateDial(QPainter &painter, const RateDial &dial);

// Draws a figure in the small bold type, centred on `centreX`, its digits from row `top` down.
void drawFigure(QPainter &painter, const QString &text, double centreX, int top, int digitHeight);

// Draws a figure in the small bold type whose last inked column is `lastColumn`.
void drawFigureEndingAt(QPainter &painter, const QString &text, int lastColumn, int top, int digitHeight);

// Draws text in the caption type, centred on `centreX`, its capitals from row `capitalTop` down.
void drawCaption(QPainter &painter, const QString &text, double centreX, int capitalTop);

QImage drawHealthGauge();

} // namespace korvanta::pictures
