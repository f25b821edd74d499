// Checks the health gauge and the indicator panels: background, frame, axes, columns and their
// marks, the target line, and that the three panels differ only where the lines' figures differ.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace korvanta::picture_tests {
namespace {

// The tests compare these greys channel by channel with no tolerance, so a change of one step in
// the drawn colours fails them.
const Rgb kBackground{220, 220, 220};
const Rgb kAxisLine{41, 41, 41};
const Rgb kAxisShade{110, 110, 110};
const Rgb kPureRed{255, 0, 0};
constexpr int kPanelWidth = 813;
constexpr int kPanelHeight = 112;
constexpr int kAxisTopRow = 13;
constexpr int kBaseLineRow = 81;
// A double, so that dividing a count of rows by it keeps the fraction. The axis spans 81 - 13 = 68
// rows, and one row is about 1.5 % of it.
constexpr double kAxisHeight = kBaseLineRow - kAxisTopRow;
// Row 31 lies 50 rows above the base line, and 50 / 68 is 0.735.
constexpr int kTargetRow = 31; // 74 % of the axis height above the base line

// A tinted pixel belongs to a column face; greys are background, axes, shadows and text.
bool isTinted(const Rgb &colour)
{
    // The spread between the strongest and weakest channel is 0 for a pure grey and 255 for pure
    // red. A dash of the target line therefore counts as tinted too.
    return std::max({colour.red, colour.green, colour.blue}) -
               std::min({colour.red, colour.green, colour.blue}) >=
           25;
}

TEST(HealthGauge, EveryEdgePixelIsTheWindowBackground)
{
    const Bitmap gauge("health_gauge.bmp");
    // The size is asserted first because Bitmap::at throws outside the picture, and the loops
    // below use these numbers as fixed limits.
    ASSERT_EQ(gauge.width(), 105);
    ASSERT_EQ(gauge.height(), 98);
    for (int x = 0; x < 105; ++x) {
        EXPECT_EQ(gauge.at(x, 0), kBackground) << "top edge column " << x;
        EXPECT_EQ(gauge.at(x, 97), kBackground) << "bottom edge column " << x;
    }
    for (int y = 0; y < 98; ++y) {
        EXPECT_EQ(gauge.at(0, y), kBackground) << "left edge row " << y;
        EXPECT_EQ(gauge.at(104, y), kBackground) << "right edge row " << y;
    }
}

TEST(HealthGauge, SectorLeavesOnlyTheUpperRightWedgeUnfilled)
{
    const Bitmap gauge("health_gauge.bmp");
    const double centreX = 50.5;
    const double centreY = 41.5;
    // Angles start at 12 o'clock and grow clockwise, so the sine moves x and the cosine moves y,
    // subtracted because rows count downwards. At 90 degrees and radius 20 this samples x 70, y
    // 41, the fractions being cut off.
    const auto at = [&](double degreesClockwise, double radius) {
        const double radians = degreesClockwise * 3.14159265358979 / 180.0;
        return gauge.at(static_cast<int>(centreX + radius * std::sin(radians)),
                        static_cast<int>(centreY - radius * std::cos(radians)));
    };
    // Unfilled from 12 o'clock clockwise to about half past one (45 degrees), filled beyond.
    EXPECT_EQ(at(30.0, 20.0), kBackground);
    // The sample points all lie beyond the 45 degree edge of the wedge, and 330 degrees shows that
    // the fill reaches round to nearly 12 o'clock. Only a clear lead of blue over red is required,
    // so shading on the face is allowed.
    for (const double degrees : {60.0, 90.0, 180.0, 270.0, 330.0}) {
        const Rgb face = at(degrees, 20.0);
        EXPECT_GT(face.blue, face.red + 60) << degrees << " degrees: " << describe(face);
    }
}

// Frame colours by inset from the edge: the left side is lit differently from the other three.
struct FrameLine
{
    Rgb topRightBottom;
    Rgb left;
};
// The index is the inset in pixels, 0 being the outermost line. The middle line is black on all
// sides, so the left side differs only at insets 0 and 2.
const FrameLine kFrameLines[3] = {
    {{54, 54, 54}, {114, 114, 114}}, {{0, 0, 0}, {0, 0, 0}}, {{165, 165, 165}, {110, 110, 110}}};

// The parameter is the production line's number, from 1 to 3. It selects the picture file here and
// the row of kColumnsOfLine in the height test.
class IndicatorPanel : public testing::TestWithParam<int>
{
protected:
    // Each call reads the file again, so the tests call it once and keep the result.
    Bitmap panel() const { return Bitmap("panel_line" + std::to_string(GetParam()) + ".bmp"); }
};

TEST_P(IndicatorPanel, FrameIsThreeLinesWithSoftenedCorners)
{
    const Bitmap image = panel();
    ASSERT_EQ(image.width(), kPanelWidth);
    ASSERT_EQ(image.height(), kPanelHeight);
    const int right = kPanelWidth - 1;
    const int bottom = kPanelHeight - 1;
    // Each round checks one closed rectangle. At inset 2 the horizontal lines run over columns 2
    // to 810 on rows 2 and 109, and the vertical ones fill rows 3 to 108 between them.
    for (int inset = 0; inset < 3; ++inset) {
        const FrameLine &line = kFrameLines[inset];
        for (int x = inset; x <= right - inset; ++x) {
            // Only the four extreme pixels of the picture take the background colour. The corners
            // of the two inner lines are drawn in full.
            const bool outerCorner = inset == 0 && (x == 0 || x == right);
            const Rgb expected = outerCorner ? kBackground : line.topRightBottom;
            EXPECT_EQ(image.at(x, inset), expected) << "top line " << inset << " column " << x;
            EXPECT_EQ(image.at(x, bottom - inset), expected) << "bottom line " << inset << " column " << x;
        }
        // The rows of the horizontal lines are left out, because the corner pixels carry the top
        // and bottom colour even on the left side, where the colours differ.
        for (int y = inset + 1; y < bottom - inset; ++y) {
            EXPECT_EQ(image.at(inset, y), line.left) << "left line " << inset << " row " << y;
            EXPECT_EQ(image.at(right - inset, y), line.topRightBottom)
                << "right line " << inset << " row " << y;
        }
    }
}

TEST_P(IndicatorPanel, BackgroundRunsAlongTheInsideOfTheFrame)
{
    const Bitmap image = panel();
    // This ring is at inset 3, directly inside the three frame lines: rows 3 and 108 here, columns
    // 3 and 809 below. Anything drawn against the frame would break it.
    for (int x = 3; x < kPanelWidth - 3; ++x) {
        EXPECT_EQ(image.at(x, 3), kBackground) << "column " << x;
        EXPECT_EQ(image.at(x, kPanelHeight - 4), kBackground) << "column " << x;
    }
    for (int y = 3; y < kPanelHeight - 3; ++y) {
        EXPECT_EQ(image.at(3, y), kBackground) << "row " << y;
        EXPECT_EQ(image.at(kPanelWidth - 4, y), kBackground) << "row " << y;
    }
}

struct ChartPlace
{
    const char *name;
    // Column of the vertical axis. The base line starts here too, and the places of the chart's
    // columns are counted from it.
    int axisColumn;
    // Last column of the chart's block, inclusive. The base line's shade reaches it, while the
    // base line itself ends one pixel before.
    int blockLast;
    // Pixel widths from left to right. The number of entries is also the number of columns the
    // chart must show.
    std::vector<int> widths;
    bool hasTargetLine;
};

const std::vector<ChartPlace> kCharts = {
    {"wastage", 305, 419, {14, 14, 14, 14, 14}, false},
    {"quality", 444, 557, {14, 14, 15, 15, 14}, false},
    {"schedule", 582, 676, {14, 14, 14, 14}, true},
};

TEST_P(IndicatorPanel, AxisLinesAndTheirShades)
{
    const Bitmap image = panel();
    for (const ChartPlace &chart : kCharts) {
        SCOPED_TRACE(chart.name);
        const int axis = chart.axisColumn;
        // Only a colour other than the axis colour is required above the top, which pins the start
        // of the axis without fixing what lies there.
        EXPECT_NE(image.at(axis, kAxisTopRow - 1), kAxisLine) << "the axis starts on row 13";
        for (int y = kAxisTopRow; y <= kBaseLineRow; ++y) {
            EXPECT_EQ(image.at(axis, y), kAxisLine) << "vertical axis row " << y;
        }
        // The shade is checked from row 14 to row 80, one row below the top of the axis and
        // stopping above the base line, which crosses this column on row 81.
        for (int y = kAxisTopRow + 1; y < kBaseLineRow; ++y) {
            // The schedule's target line starts on the shade column and is drawn over it.
            const bool underTargetLine = chart.hasTargetLine && y == kTargetRow;
            EXPECT_EQ(image.at(axis + 1, y), underTargetLine ? kPureRed : kAxisShade)
                << "vertical shade row " << y;
        }
        // The base line and its shade have the same length but are offset by one pixel to the
        // right and down. For wastage the line covers columns 305 to 418 and the shade 306 to 419.
        for (int x = axis; x < chart.blockLast; ++x) {
            EXPECT_EQ(image.at(x, kBaseLineRow), kAxisLine) << "base line column " << x;
        }
        for (int x = axis + 1; x <= chart.blockLast; ++x) {
            EXPECT_EQ(image.at(x, kBaseLineRow + 1), kAxisShade) << "base shade column " << x;
        }
    }
}

enum class Mark { Red, Blue };
struct ExpectedColumn
{
    // Column height as a percentage of the 68 rows of the axis, not the figure's own unit.
    int sharePercent;
    // The colour that must dominate near the foot of the column.
    Mark mark;
};
constexpr Mark R = Mark::Red;
constexpr Mark B = Mark::Blue;

// The figures of each line's three charts, in the order wastage, quality, schedule.
const std::vector<std::vector<ExpectedColumn>> kColumnsOfLine[3] = {
    {{{93, R}, {90, R}, {61, R}, {33, B}, {17, B}},
     {{90, R}, {25, B}, {19, B}, {17, B}, {10, B}},
     {{93, B}, {57, R}, {84, B}, {90, B}}},
    {{{57, R}, {39, B}, {39, B}, {33, B}, {17, B}},
     {{90, R}, {74, R}, {25, B}, {17, B}, {10, B}},
     {{71, R}, {70, R}, {68, R}, {70, R}}},
    {{{33, B}, {29, B}, {25, B}, {19, B}, {17, B}},
     {{90, R}, {86, R}, {36, B}, {17, B}, {17, B}},
     {{84, B}, {78, B}, {84, B}, {90, B}}},
};

struct FoundColumn
{
    // Counted from the left edge of the whole panel, not from the chart's axis.
    int left;
    int width;
};

// Columns found along one row: runs of tinted pixels between the axis and the block's end.
std::vector<FoundColumn> columnsAlongRow(const Bitmap &image, const ChartPlace &chart, int row)
{
    std::vector<FoundColumn> found;
    for (int x = chart.axisColumn + 1; x <= chart.blockLast; ++x) {
        if (!isTinted(image.at(x, row))) {
            continue;
        }
        FoundColumn column{x, 0};
        // The inner loop leaves x on the first untinted pixel after the run, and the outer loop's
        // step then passes over that pixel, so nothing tinted is skipped. Two columns with no
        // untinted pixel between them would be found as one wide column.
        while (x <= chart.blockLast && isTinted(image.at(x, row))) {
            ++column.width;
            ++x;
        }
        found.push_back(column);
    }
    return found;
}

TEST_P(IndicatorPanel, ColumnsStandAtTheirPlacesWithTheirWidths)
{
    const Bitmap image = panel();
    for (std::size_t chartIndex = 0; chartIndex < kCharts.size(); ++chartIndex) {
        const ChartPlace &chart = kCharts[chartIndex];
        SCOPED_TRACE(chart.name);
        // Row 78 is low enough to cut every column: the shortest, at 10 %, is about 7 rows high
        // and reaches up to row 74.
        const std::vector<FoundColumn> found = columnsAlongRow(image, chart, kBaseLineRow - 3);
        // Asserted because the loop below uses the same index for both lists. A wrong count ends
        // the whole test, so later charts are then not checked.
        ASSERT_EQ(found.size(), chart.widths.size());
        for (std::size_t index = 0; index < found.size(); ++index) {
            // Columns start 10 pixels after the axis and repeat every 19 pixels. On the wastage
            // chart, with its axis at 305, they start at 315, 334, 353, 372 and 391.
            EXPECT_EQ(found[index].left, chart.axisColumn + 10 + 19 * static_cast<int>(index))
                << "column " << index;
            EXPECT_EQ(found[index].width, chart.widths[index]) << "column " << index;
        }
    }
}

TEST_P(IndicatorPanel, ColumnHeightsAndMarksFollowTheLinesFigures)
{
    const Bitmap image = panel();
    // Line numbers start at 1 and the array at 0. The charts inside must stand in the order of
    // kCharts, since both are read with one index.
    const auto &expectedCharts = kColumnsOfLine[GetParam() - 1];
    for (std::size_t chartIndex = 0; chartIndex < kCharts.size(); ++chartIndex) {
        const ChartPlace &chart = kCharts[chartIndex];
        SCOPED_TRACE(chart.name);
        const std::vector<FoundColumn> found = columnsAlongRow(image, chart, kBaseLineRow - 3);
        ASSERT_EQ(found.size(), expectedCharts[chartIndex].size());
        for (std::size_t index = 0; index < found.size(); ++index) {
            const ExpectedColumn &expected = expectedCharts[chartIndex][index];
            // The height is measured in the middle of the column, away from its side edges. For a
            // column at 315 that is 14 wide, this is column 322.
            const int middle = found[index].left + found[index].width / 2;
            // The climb starts on the row just above the base line and goes on while the next
            // pixel up is tinted, stopping at the axis top at the latest. A red dash of the target
            // line is tinted as well, so it does not end the climb of a column that passes it.
            int top = kBaseLineRow - 1;
            while (top - 1 >= kAxisTopRow && isTinted(image.at(middle, top - 1))) {
                --top;
            }
            // Both ends are counted, so a top on row 18 gives 81 - 18 = 63 rows and a share of
            // 0.926, which matches an expected 93 %.
            const double share = (kBaseLineRow - top) / kAxisHeight;
            // The tolerance is about 1.4 rows. It absorbs rounding to whole pixels, but a column
            // two rows off its exact height fails.
            EXPECT_NEAR(share, expected.sharePercent / 100.0, 0.02) << "column " << index;

            // The mark is judged on row 79, close to the base line, by a wide lead of one channel
            // over the other and not by an exact colour.
            const Rgb foot = image.at(middle, kBaseLineRow - 2);
            if (expected.mark == Mark::Red) {
                EXPECT_GT(foot.red, foot.blue + 100)
                    << "column " << index << " should be red: " << describe(foot);
            } else {
                EXPECT_GT(foot.blue, foot.red + 100)
                    << "column " << index << " should be blue: " << describe(foot);
            }
        }
    }
}

TEST_P(IndicatorPanel, DashedTargetLineLiesOverTheScheduleColumns)
{
    const Bitmap image = panel();
    // The line runs from the shade column, one right of the axis at 582, to one pixel before the
    // block's last column, 676. Both ends must be red, so the pattern begins and ends with a dash.
    constexpr int kFirst = 583;
    constexpr int kLast = 675;
    EXPECT_EQ(image.at(kFirst, kTargetRow), kPureRed);
    EXPECT_EQ(image.at(kLast, kTargetRow), kPureRed);
    EXPECT_NE(image.at(kFirst - 1, kTargetRow), kPureRed);
    EXPECT_NE(image.at(kLast + 1, kTargetRow), kPureRed);
    EXPECT_NE(image.at(kFirst + 10, kTargetRow - 1), kPureRed) << "the line is 1 pixel high";
    EXPECT_NE(image.at(kFirst + 10, kTargetRow + 1), kPureRed) << "the line is 1 pixel high";

    // This counts pixels, not dashes: a red pixel counts when the pixel on the row below it is
    // tinted.
    int dashesOverColumns = 0;
    int x = kFirst;
    while (x <= kLast) {
        // Each outer round takes one whole run of red or of other pixels. The first pixel always
        // matches its own kind, so the run is at least 1 long and x always advances.
        const bool dash = image.at(x, kTargetRow) == kPureRed;
        int length = 0;
        while (x <= kLast && (image.at(x, kTargetRow) == kPureRed) == dash) {
            if (dash && isTinted(image.at(x, kTargetRow + 1))) {
                ++dashesOverColumns;
            }
            if (!dash) {
                // A gap shows what lies beneath the line: the same as the row below it.
                EXPECT_EQ(image.at(x, kTargetRow), image.at(x, kTargetRow + 1)) << "gap at column " << x;
            }
            ++length;
            ++x;
        }
        // The limits hold for the last run too, so the line may not end in a clipped dash of one
        // pixel.
        EXPECT_GE(length, 2) << (dash ? "dash" : "gap") << " ending at column " << x - 1;
        EXPECT_LE(length, 3) << (dash ? "dash" : "gap") << " ending at column " << x - 1;
    }
    if (GetParam() != 2) {
        // Lines 1 and 3 have columns above the target, so some dashes must cross them.
        EXPECT_GT(dashesOverColumns, 0);
    }
}

// The name function makes the cases appear as Line1, Line2 and Line3 in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Lines, IndicatorPanel, testing::Values(1, 2, 3),
                         [](const testing::TestParamInfo<int> &info) {
                             return "Line" + std::to_string(info.param);
                         });

struct Area
{
    const char *name;
    int left;
    int right;
    int top;
    int bottom;
    // All four limits are inclusive, so an area from 15 to 53 is 39 pixels wide.
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Where the lines' figures are drawn: whole blocks above the captions, and for the column charts
// the maximum label and the column area, leaving out the axis lines and their shades.
const Area kTitle{"title", 15, 53, 3, 86};
const Area kPie{"pie", 87, 167, 3, 86};
const Area kDial{"dial", 197, 275, 3, 86};
const Area kWastageLabel{"wastage maximum", 290, 304, 3, 80};
// The column area starts two pixels after the axis at 305, past its shade at 306, and ends on row
// 80, above the base line. Axis pixels thus stay outside the areas and must be equal on all
// panels.
const Area kWastageColumns{"wastage columns", 307, 419, 3, 80};
const Area kQualityLabel{"quality maximum", 429, 443, 3, 80};
const Area kQualityColumns{"quality columns", 446, 557, 3, 80};
const Area kScheduleLabel{"schedule maximum", 567, 581, 3, 80};
const Area kScheduleColumns{"schedule columns", 584, 676, 3, 80};
const Area kOee{"OEE", 705, 783, 3, 86};

struct PanelPair
{
    // Line numbers, from which the tests build the two file names.
    int first;
    int second;
    // The list is used in both directions: outside these areas no pixel may differ, and inside
    // each of them at least one must.
    std::vector<Area> differing;
};

// GoogleTest finds this function through the namespace of its argument and uses it to print the
// parameter, which would otherwise appear as raw bytes.
void PrintTo(const PanelPair &pair, std::ostream *out)
{
    *out << "line " << pair.first << " over line " << pair.second;
}

class PanelOverlay : public testing::TestWithParam<PanelPair>
{
};

TEST_P(PanelOverlay, PanelsCoincideOutsideTheDifferingBlocks)
{
    const PanelPair pair = GetParam();
    const Bitmap first("panel_line" + std::to_string(pair.first) + ".bmp");
    const Bitmap second("panel_line" + std::to_string(pair.second) + ".bmp");
    int mismatches = 0;
    for (int y = 0; y < kPanelHeight; ++y) {
        for (int x = 0; x < kPanelWidth; ++x) {
            const bool mayDiffer = std::any_of(pair.differing.begin(), pair.differing.end(),
                                               [&](const Area &area) { return area.contains(x, y); });
            // The order of the conditions matters: the counter grows only for a real difference
            // outside the areas. All such pixels are counted, but only the first 10 are described,
            // which keeps the output readable when a whole block has moved.
            if (!mayDiffer && !(first.at(x, y) == second.at(x, y)) && ++mismatches <= 10) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << describe(first.at(x, y)) << " vs "
                              << describe(second.at(x, y));
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(PanelOverlay, EachDifferingBlockReallyDiffers)
{
    const PanelPair pair = GetParam();
    const Bitmap first("panel_line" + std::to_string(pair.first) + ".bmp");
    const Bitmap second("panel_line" + std::to_string(pair.second) + ".bmp");
    for (const Area &area : pair.differing) {
        // One differing pixel is enough, and both loops stop there. An area listed although the
        // two panels agree in it fails here, which keeps the lists from growing wider than needed.
        bool differs = false;
        for (int y = area.top; y <= area.bottom && !differs; ++y) {
            for (int x = area.left; x <= area.right && !differs; ++x) {
                differs = !(first.at(x, y) == second.at(x, y));
            }
        }
        EXPECT_TRUE(differs) << area.name;
    }
}

const std::vector<Area> kAllFigureAreas = {kTitle,           kPie,          kDial,           kWastageLabel,
                                           kWastageColumns,  kQualityLabel, kQualityColumns, kScheduleLabel,
                                           kScheduleColumns, kOee};
// Lines 2 and 3 share the same pie.
const std::vector<Area> kAllButThePie = {kTitle,        kDial,           kWastageLabel,  kWastageColumns,
                                         kQualityLabel, kQualityColumns, kScheduleLabel, kScheduleColumns,
                                         kOee};

// The three pairs cover every combination of the panels. Pair 2 and 3 leaves the pie off its list,
// so there the pie must match pixel for pixel.
INSTANTIATE_TEST_SUITE_P(Lines, PanelOverlay,
                         testing::Values(PanelPair{1, 2, kAllFigureAreas}, PanelPair{1, 3, kAllFigureAreas},
                                         PanelPair{2, 3, kAllButThePie}),
                         [](const testing::TestParamInfo<PanelPair> &info) {
                             return "Line" + std::to_string(info.param.first) + "AndLine" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace korvanta::picture_tests
