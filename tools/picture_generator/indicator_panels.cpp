// Draws the indicator panels: frame, title block, pie, dial, three column charts and the OEE gauge.
#include "indicator_panels.h"

#include "round_faces.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace korvanta::pictures {
namespace {

constexpr int kPanelWidth = 813;
constexpr int kPanelHeight = 112;
constexpr int kCaptionTop = 87;
constexpr int kFigureTop = 64;

// Every column chart shares one vertical scale: the axis runs from row 13 down to the base line.
constexpr int kAxisTopRow = 13;
constexpr int kBaseLineRow = 81;
constexpr int kAxisHeight = kBaseLineRow - kAxisTopRow;
constexpr int kFirstColumnOffset = 10;
constexpr int kColumnPitch = 19;
const QColor kAxisLine(41, 41, 41);
const QColor kAxisShade(110, 110, 110);

// The schedule target sits at 74 % of the axis height, which is row 31.
constexpr int kTargetRow = 31;
constexpr int kTargetFirstColumn = 583;
constexpr int kTargetLastColumn = 675;

enum class Mark { Blue, Red };

struct Column
{
    int sharePercent;
    Mark mark;
};

struct ColumnChart
{
    int blockLast;
    int axisColumn;
    QString maximum;
    std::vector<Column> columns;
    std::vector<int> widths;
};

struct Block
{
    int first;
    int last;
    const char *caption;
    double centre() const { return (first + last + 1) / 2.0; }
};

const Block kTitleBlock{15, 53, nullptr};
const Block kPieBlock{87, 167, "Productivity"};
const Block kDialBlock{197, 275, "CPH"};
const Block kWastageBlock{290, 419, "Wastage"};
const Block kQualityBlock{429, 557, "Quality"};
const Block kScheduleBlock{567, 676, "Schedule"};
const Block kOeeBlock{705, 783, "OEE"};

// What one line's panel shows; everything else is the same in all three panels.
struct LineFigures
{
    QStringList machineModels;
    int productivityPercent;
    double yellowShare;
    double blueShare;
    QColor dialFace;
    double needleDegrees;
    QString rate;
    QString wastageMaximum;
    std::vector<Column> wastage;
    QString qualityMaximum;
    std::vector<Column> quality;
    QString scheduleMaximum;
    std::vector<Column> schedule;
    int oeePercent;
    Mark oeeMark;
};

const QColor kDialGreen(135, 180, 135);
const QColor kDialRed(255, 134, 134);
constexpr Mark R = Mark::Red;
constexpr Mark B = Mark::Blue;

LineFigures figuresOfLine(int line)
{
    switch (line) {
    case 1:
        return {{"KX-200", "MT-450", "MT-450", "RV-310"},
                84,
                0.09,
                0.06,
                kDialGreen,
                90.0,
                "70,000",
                "10%",
                {{93, R}, {90, R}, {61, R}, {33, B}, {17, B}},
                "50",
                {{90, R}, {25, B}, {19, B}, {17, B}, {10, B}},
                "200",
                {{93, B}, {57, R}, {84, B}, {90, B}},
                54,
                B};
    case 2:
        return {{"KX-200", "MT-450", "PL-120"},
                76,
                0.14,
                0.10,
                kDialRed,
                20.0,
                "32,000",
                "5%",
                {{57, R}, {39, B}, {39, B}, {33, B}, {17, B}},
                "42",
                {{90, R}, {74, R}, {25, B}, {17, B}, {10, B}},
                "158",
                {{71, R}, {70, R}, {68, R}, {70, R}},
                46,
                R};
    case 3:
        return {{"RV-310", "RV-310", "KX-200"},
                76,
                0.14,
                0.10,
                kDialGreen,
                100.0,
                "85,000",
                "4%",
                {{33, B}, {29, B}, {25, B}, {19, B}, {17, B}},
                "70",
                {{90, R}, {86, R}, {36, B}, {17, B}, {17, B}},
                "145",
                {{84, B}, {78, B}, {84, B}, {90, B}},
                60,
                B};
    default:
        throw std::invalid_argument("there are three production lines");
    }
}

// The frame: three lines on every side, the left side lit differently, the outer corners softened.
void drawFrame(QImage &image)
{
    const int right = kPanelWidth - 1;
    const int bottom = kPanelHeight - 1;
    const struct
    {
        QRgb topRightBottom;
        QRgb left;
    } lines[3] = {{qRgb(54, 54, 54), qRgb(114, 114, 114)},
                  {qRgb(0, 0, 0), qRgb(0, 0, 0)},
                  {qRgb(165, 165, 165), qRgb(110, 110, 110)}};
    for (int inset = 0; inset < 3; ++inset) {
        for (int x = inset; x <= right - inset; ++x) {
            image.setPixel(x, inset, lines[inset].topRightBottom);
            image.setPixel(x, bottom - inset, lines[inset].topRightBottom);
        }
        for (int y = inset + 1; y < bottom - inset; ++y) {
            image.setPixel(right - inset, y, lines[inset].topRightBottom);
            image.setPixel(inset, y, lines[inset].left);
        }
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        image.setPixel(corner, kBackground.rgb());
    }
}

void drawTitleBlock(QPainter &painter, int line, const QStringList &models)
{
    drawCaption(painter, QString("Line %1").arg(line), kTitleBlock.centre(), 20);
    // Names are 12 and 13 pixels apart in turn, so four of them fit above the captions.
    int top = 38;
    for (int index = 0; index < models.size(); ++index) {
        drawFigure(painter, models[index], kTitleBlock.centre(), top, 6);
        top += (index % 2 == 0) ? 12 : 13;
    }
}

QColor faceColour(Mark mark)
{
    return mark == Mark::Red ? QColor(255, 134, 134) : QColor(132, 132, 255);
}

QColor pureColour(Mark mark)
{
    return mark == Mark::Red ? QColor(255, 0, 0) : QColor(0, 0, 255);
}

QColor litColour(Mark mark)
{
    return mark == Mark::Red ? QColor(255, 226, 226) : QColor(226, 226, 255);
}

// A glossy column: lit along its top, shading to the pure colour along its foot and right edge.
void drawColumn(QPainter &painter, int left, int width, int sharePercent, Mark mark)
{
    const int height = static_cast<int>(std::lround(kAxisHeight * sharePercent / 100.0));
    const int top = kBaseLineRow - height;
    const QRect face(left, top, width, height);

    // A soft shadow to the right, dropped two rows down.
    painter.fillRect(QRect(left + width, top + 2, 1, height - 2), QColor(168, 168, 168));
    painter.fillRect(QRect(left + width + 1, top + 3, 1, height - 3), QColor(196, 196, 196));

    QLinearGradient across(face.left(), 0, face.right() + 1, 0);
    across.setColorAt(0.0, faceColour(mark).lighter(106));
    across.setColorAt(0.55, faceColour(mark));
    across.setColorAt(1.0, pureColour(mark));
    painter.fillRect(face, across);

    QColor footFrom = pureColour(mark);
    footFrom.setAlpha(0);
    QLinearGradient foot(0, kBaseLineRow - 5, 0, kBaseLineRow);
    foot.setColorAt(0.0, footFrom);
    foot.setColorAt(1.0, pureColour(mark));
    painter.fillRect(QRect(left, std::max(top + 2, kBaseLineRow - 5), width, std::min(5, height - 2)), foot);

    painter.fillRect(QRect(left, top, width, 1), litColour(mark));
    QColor secondRow = litColour(mark);
    secondRow.setAlpha(140);
    painter.fillRect(QRect(left, top + 1, width - 1, 1), secondRow);
}

void drawColumnChart(QPainter &painter, const ColumnChart &chart)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    int left = chart.axisColumn + kFirstColumnOffset;
    for (std::size_t index = 0; index < chart.columns.size(); ++index) {
        drawColumn(painter, left, chart.widths[index], chart.columns[index].sharePercent,
                   chart.columns[index].mark);
        left += kColumnPitch;
    }
    // The axis lines and their shades go on last so that no column or shadow covers them.
    painter.fillRect(QRect(chart.axisColumn + 1, kAxisTopRow + 1, 1, kAxisHeight - 1), kAxisShade);
    painter.fillRect(QRect(chart.axisColumn + 1, kBaseLineRow + 1, chart.blockLast - chart.axisColumn, 1),
                     kAxisShade);
    painter.fillRect(QRect(chart.axisColumn, kAxisTopRow, 1, kAxisHeight + 1), kAxisLine);
    painter.fillRect(QRect(chart.axisColumn, kBaseLineRow, chart.blockLast - chart.axisColumn, 1), kAxisLine);
    painter.restore();

    // The axis maximum stands to the left of the axis top, its last pixel two columns before the axis.
    drawFigureEndingAt(painter, chart.maximum, chart.axisColumn - 2, kAxisTopRow, 6);
}

// The schedule target: a dashed pure-red line over the columns, dashes of 3 and gaps of 2 pixels.
void drawTargetLine(QImage &image)
{
    for (int x = kTargetFirstColumn; x <= kTargetLastColumn; ++x) {
        if ((x - kTargetFirstColumn) % 5 < 3) {
            image.setPixel(x, kTargetRow, qRgb(255, 0, 0));
        }
    }
}

ColumnChart chartOf(const Block &block, int axisColumn, const QString &maximum,
                    const std::vector<Column> &columns)
{
    ColumnChart chart{block.last, axisColumn, maximum, columns, {}};
    chart.widths.assign(columns.size(), 14);
    return chart;
}

} // namespace

QImage drawIndicatorPanel(int line)
{
    const LineFigures figures = figuresOfLine(line);
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);

    drawTitleBlock(painter, line, figures.machineModels);

    drawProductivityPie(painter,
                        ProductivityPie{QPointF(125.5, 46.5), 38.0, figures.yellowShare, figures.blueShare,
                                        QString("%1%").arg(figures.productivityPercent), kFigureTop});
    drawRateDial(painter, RateDial{QPointF(236.5, 47.5), 39.0, figures.dialFace, figures.needleDegrees,
                                   figures.rate, kFigureTop});

    drawColumnChart(painter, chartOf(kWastageBlock, 305, figures.wastageMaximum, figures.wastage));
    ColumnChart quality = chartOf(kQualityBlock, 444, figures.qualityMaximum, figures.quality);
    // The quality chart's third and fourth columns are one pixel wider than the others.
    quality.widths[2] = 15;
    quality.widths[3] = 15;
    drawColumnChart(painter, quality);
    drawColumnChart(painter, chartOf(kScheduleBlock, 582, figures.scheduleMaximum, figures.schedule));

    const bool oeeRed = figures.oeeMark == Mark::Red;
    drawSectorGauge(painter, SectorGauge{QPointF(744.5, 47.5), 39.0, figures.oeePercent / 100.0,
                                         oeeRed ? QColor(255, 134, 134) : QColor(133, 133, 255),
                                         oeeRed ? QColor(214, 0, 0) : QColor(18, 18, 228),
                                         oeeRed ? QColor(255, 70, 70) : QColor(71, 71, 255),
                                         QString("%1%").arg(figures.oeePercent), kFigureTop, 5});

    for (const Block *block :
         {&kPieBlock, &kDialBlock, &kWastageBlock, &kQualityBlock, &kScheduleBlock, &kOeeBlock}) {
        drawCaption(painter, block->caption, block->centre(), kCaptionTop);
    }
    painter.end();

    // Exact pixels last, so that no antialiased edge touches them.
    drawTargetLine(image);
    drawFrame(image);
    return image;
}

} // namespace korvanta::pictures
