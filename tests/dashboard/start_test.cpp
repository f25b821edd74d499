// The start: Load before the first show, the background colour, the default instance.
#include "korvanta_fixture.h"

#include "forms/colour.h"
#include "forms/form.h"

#include <QWidget>

namespace {

using testsupport::KorvantaFixture;

using StartTest = KorvantaFixture;

TEST_F(StartTest, LoadColoursTheStartUpWindowBeforeItIsShown)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(window().backColour(), forms::rgb(220, 220, 220));
    EXPECT_TRUE(window().window()->isVisible());
    EXPECT_EQ(runtime.createdOnFirstUse(), 0);
    ASSERT_FALSE(faults.log().empty());
    const forms::AccessRecord first{"Korvanta", forms::Property::BackColor, forms::Access::Set,
                                    double(forms::rgb(220, 220, 220)), false};
    EXPECT_EQ(faults.log().front(), first);
}

TEST_F(StartTest, FailingBackColorEndsTheProgramBeforeTheWindowShows)
{
    faults.failOn("Korvanta", forms::Property::BackColor, forms::Access::Set);
    EXPECT_FALSE(open());
    EXPECT_TRUE(runtime.ended());
    EXPECT_NE(runtime.exitCode(), 0);
    ASSERT_EQ(errorBox.messages.size(), 1u);
    EXPECT_EQ(errorBox.titles.front(), "Korvanta");
    EXPECT_NE(errorBox.messages.front().find("BackColor"), std::string::npos);
    EXPECT_FALSE(window().window()->isVisible());
    EXPECT_EQ(window().references(), 0);
}

} // namespace
