// The repaint of windowless controls that a handler moves: copied where all moved by one offset
// with nothing standing still among them, repainted otherwise; a move outside any handler repaints
// at once. Whichever way, the screen shows what a full repaint shows, also after a run-time error.
#include "korvanta_fixture.h"
#include "paint_recorder.h"

#include "forms/colour.h"
#include "forms/run_time_error.h"

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QWindow>
#include <array>
#include <functional>
#include <ostream>

namespace {

using testsupport::firstDifferentRow;
using testsupport::KorvantaFixture;
using testsupport::PaintRecorder;

// Twips of one pixel.
constexpr float kPixel = 15.0f;

// Moves panels inside a dispatched handler, or outside of one, and checks both how much was
// painted and that the backing store matches a fresh paint of the window. The fixture waits for
// the window's first paints to pass before it starts recording. The parameterised test takes the
// panels' boxes before and after the handler, builds the region that changed and holds the
// recorded paint region against it. The recorded region has to be copied before the two pictures
// are compared, because the comparison paints as well.
enum class Repaint { Copy, Boxes, Nothing };

// ImageKPI1, ImageKPI2 and ImageKPI3.
using Panels = std::array<forms::ImageControl *, 3>;

struct Case
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    // The handler's body: moves panels (ImageKPI1..3 by line) by whole pixels, and maybe more.
    std::function<void(const Panels &panels, forms::Form &window)> handler;
    Repaint expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const Case &testCase, std::ostream *out)
{
    *out << testCase.name;
}

// `line` counts from 1 and negative `pixels` go up. The new top builds on the current one, so
// repeated moves add up: -10 pixels takes 150 twips off the top.
void move(const Panels &panels, int line, float pixels)
{
    forms::CheckedImage panel(*panels[std::size_t(line - 1)]);
    panel.setTop(panel.top() + pixels * kPixel);
}

class MoveRepaintTest : public KorvantaFixture, public testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open());
        QWidget *const surface = window().window();
        // Exposure arrives as an event, so the loop is run for it, at most 100 times so that a
        // window that stays hidden fails the test instead of hanging it.
        for (int round = 0; round < 100 && !surface->windowHandle()->isExposed(); ++round)
            QApplication::processEvents();
        ASSERT_TRUE(surface->windowHandle()->isExposed());
        QApplication::processEvents();
        surface->installEventFilter(&recorder);
        QApplication::processEvents();
        // Drops what the opening of the window painted, so that a test sees only the paints its
        // own moves cause.
        recorder.painted = QRegion();
    }

    Panels panels() const { return {&panel(1), &panel(2), &panel(3)}; }
    std::array<QRect, 3> panelBoxes() const
    {
        return {panel(1).pixelBox(), panel(2).pixelBox(), panel(3).pixelBox()};
    }

    PaintRecorder recorder;
};

TEST_P(MoveRepaintTest, ScreenShowsWhatAFullRepaintShows)
{
    const auto before = panelBoxes();
    runtime.dispatch(window(), [this](forms::Form &form) { GetParam().handler(panels(), form); });
    const auto after = panelBoxes();
    QRegion changed;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // A panel that ends where it began adds nothing, so a move up and back leaves the region
        // empty.
        if (before[i] != after[i])
            changed += QRegion(before[i]) + after[i];
    }
    // Parts of a box outside the window get no paint event and must not be expected.
    changed &= window().window()->rect();

    // Painting afresh for the comparison sends paint events too: the handler's own ones first.
    QApplication::processEvents();
    const QRegion painted = recorder.painted;
    // -1 means that no row differs. This holds for the three kinds of repaint alike, so a copy
    // that leaves stale pixels fails even when little was painted.
    EXPECT_EQ(
        firstDifferentRow(testsupport::grabBackingStore(window()), testsupport::grabClientArea(window())),
        -1);
    switch (GetParam().expected) {
    case Repaint::Copy:
        EXPECT_FALSE(painted.isEmpty());
        // Compares the heights of bounding boxes: with 340 changed rows the painted ones must span
        // fewer than 85. Repainting the boxes in full would exceed that.
        EXPECT_LT(painted.boundingRect().height(), changed.boundingRect().height() / 4)
            << "only the rows that the copy uncovers are painted";
        break;
    case Repaint::Boxes:
        // Only rows from 23 down are checked, and only for being covered: painting more than the
        // changed boxes is allowed here.
        EXPECT_TRUE((changed - painted).intersected(QRect(0, 23, 10000, 10000)).isEmpty())
            << "the old and new boxes below the strips are painted";
        break;
    case Repaint::Nothing:
        EXPECT_TRUE(painted.isEmpty());
        break;
    }
}

// In the handlers `f` is the array of panels, not the form; the form is the second argument.
INSTANTIATE_TEST_SUITE_P(Moves, MoveRepaintTest,
                         testing::Values(Case{"AllUpOnePixel",
                                              [](auto &f, auto &) {
                                                  for (int line = 1; line <= 3; ++line)
                                                      move(f, line, -1);
                                              },
                                              Repaint::Copy},
                                         Case{"AllDownFivePixels",
                                              [](auto &f, auto &) {
                                                  for (int line = 1; line <= 3; ++line)
                                                      move(f, line, 5);
                                              },
                                              Repaint::Copy},
                                         Case{"AllUpTwiceInOneRun",
                                              [](auto &f, auto &) {
                                                  // Both steps run in one dispatch, so each panel is 2
                                                  // pixels higher at its end and a single copy by that
                                                  // sum is enough.
                                                  for (int step = 0; step < 2; ++step) {
                                                      for (int line = 1; line <= 3; ++line)
                                                          move(f, line, -1);
                                                  }
                                              },
                                              Repaint::Copy},
                                         Case{"OnePanelAlone", [](auto &f, auto &) { move(f, 1, -1); },
                                              Repaint::Copy},
                                         Case{"OnePanelUpToOneThatStandsStill",
                                              [](auto &f, auto &) { move(f, 2, -10); }, Repaint::Boxes},
                                         Case{"DifferentOffsets",
                                              [](auto &f, auto &) {
                                                  // Offsets of -1 and -2 cannot be served by one copy,
                                                  // so the boxes are painted.
                                                  move(f, 1, -1);
                                                  move(f, 2, -2);
                                              },
                                              Repaint::Boxes},
                                         Case{"MovesAndANewBackColour",
                                              [](auto &f, auto &window) {
                                                  for (int line = 1; line <= 3; ++line)
                                                      move(f, line, -1);
                                                  // The moves alone would be a copy, as in the first
                                                  // case. The new colour changes pixels that a copy
                                                  // would carry over, so the boxes must be painted.
                                                  forms::check(window.setBackColor(forms::rgb(200, 120, 40)),
                                                               window, forms::Property::BackColor,
                                                               forms::Access::Set);
                                              },
                                              Repaint::Boxes},
                                         Case{"UpAndBackAgain",
                                              [](auto &f, auto &) {
                                                  // The offsets cancel out within the run, and even
                                                  // the intermediate position must cause no paint.
                                                  move(f, 1, -1);
                                                  move(f, 1, 1);
                                              },
                                              Repaint::Nothing},
                                         Case{"ARunTimeErrorAfterTheMoves",
                                              [](auto &f, auto &) {
                                                  for (int line = 1; line <= 3; ++line)
                                                      move(f, line, -1);
                                                  // Leaves the handler after the moves are made; they
                                                  // must still reach the screen, and by a copy as
                                                  // without the error.
                                                  forms::raiseFloatError();
                                              },
                                              Repaint::Copy}),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

TEST_F(MoveRepaintTest, ARunTimeErrorEndsTheProgramWithTheMovesBeforeItOnTheScreen)
{
    runtime.dispatch(window(), [this](forms::Form &) {
        move(panels(), 1, -1);
        forms::raiseFloatError();
    });
    EXPECT_TRUE(runtime.ended());
    EXPECT_EQ(errorBox.messages.size(), 1u);
    // One pixel above the 24 where the panel started: the move made before the error is kept.
    EXPECT_EQ(panel(1).pixelBox().top(), 23);
    EXPECT_EQ(
        firstDifferentRow(testsupport::grabBackingStore(window()), testsupport::grabClientArea(window())),
        -1);
}

// Outside any handler there is nothing to collect the move with: its boxes are repainted at once.
TEST_F(MoveRepaintTest, AMoveOutsideAnyHandlerRepaintsItsBoxes)
{
    const QRect before = panel(1).pixelBox();
    ASSERT_EQ(panel(1).setTop(panel(1).box().top - kPixel), forms::kStatusOk);
    // The box the panel left and the one it now has, again from row 23 down.
    const QRegion expected = (QRegion(before) + panel(1).pixelBox()) & QRect(0, 23, 10000, 10000);
    // Lets pending paint events reach the recorder before it is read.
    QApplication::processEvents();
    EXPECT_TRUE((expected - recorder.painted).isEmpty());
    EXPECT_EQ(
        firstDifferentRow(testsupport::grabBackingStore(window()), testsupport::grabClientArea(window())),
        -1);
}

} // namespace
