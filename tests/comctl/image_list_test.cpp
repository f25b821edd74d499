// The window's image list: its settings, its one image found by index 1 and by the key "Exit", and
// nothing else; it is never shown.
#include "korvanta_fixture.h"

#include "comctl/image_list.h"
#include "forms/picture.h"

namespace {

using testsupport::KorvantaFixture;

// Opens the fixture's window for each fixture test and checks the image list found there by name.
// Lookup by index counts from 1, lookup by key needs the exact text, and a miss gives null. The
// description test stands apart and needs no window.
class ImageListTest : public KorvantaFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open());
        images = window().find<comctl::ImageList>("ImageList2");
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // unchecked.
        ASSERT_NE(images, nullptr);
    }

    const comctl::ImageList *images = nullptr;
};

TEST_F(ImageListTest, HoldsSixteenPixelImagesMaskedInLightGreyOnTheWindowColour)
{
    const comctl::ImageListSettings &settings = images->settings();
    EXPECT_EQ(settings.imageWidth, 16);
    EXPECT_EQ(settings.imageHeight, 16);
    EXPECT_EQ(settings.maskColour, forms::rgb(192, 192, 192));
    EXPECT_TRUE(settings.useMaskColour);
    EXPECT_EQ(settings.backColour, forms::kSystemWindowBackground);
}

TEST_F(ImageListTest, FindsItsOneImageByIndexOneAndByItsKey)
{
    const comctl::ImageList::Image *first = images->image(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->index, 1);
    EXPECT_EQ(first->key, "Exit");
    // Compares addresses: both lookups must give the same entry, not an equal copy.
    EXPECT_EQ(images->image("Exit"), first);
    EXPECT_EQ(first->picture.size(), QSize(16, 16));
    EXPECT_EQ(first->picture, forms::loadPicture(":/assets/toolbar_exit.ico"));
}

TEST_F(ImageListTest, FindsNothingElse)
{
    // 0 would succeed if counting began at zero; 2 is the first index past the single image.
    for (int index : {-1, 0, 2, 3})
        EXPECT_EQ(images->image(index), nullptr) << index;
    // Case and a trailing space count, and "1" must not be read as an index.
    for (const char *key : {"", "exit", "EXIT", "Exit ", "1"})
        EXPECT_EQ(images->image(key), nullptr) << '"' << key << '"';
}

TEST_F(ImageListTest, HasNoSurfaceOfItsOwn)
{
    EXPECT_EQ(dynamic_cast<const forms::WindowedControl *>(images), nullptr);
    // The cast makes both sides Container pointers, so the comparison is of the same base object.
    EXPECT_EQ(&images->container(), static_cast<const forms::Container *>(&window()));
}

TEST(ImageListDescription, NamesItsComponentFileProgIdAndClass)
{
    const comctl::ComponentDescription &description = comctl::ImageList::description();
    EXPECT_EQ(description.file, "MSCOMCTL.OCX");
    EXPECT_EQ(description.progId, "MSComctlLib.ImageList");
    EXPECT_EQ(description.className, "ImageList");
    EXPECT_TRUE(description.properties.empty());
}

} // namespace
