// The start: Load before the first show, the background colour, the default instance.
#include "korvanta_fixture.h"

#include "forms/colour.h"
#include "forms/form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <optional>

namespace {

using testsupport::KorvantaFixture;

using StartTest = KorvantaFixture;

int topLevelWindowsCaptioned(const QString &caption)
{
    int count = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        count += widget->windowTitle() == caption;
    return count;
}

// Watches the window from the BackColor set of Form_Load on: what the window was like then, and the
// background colour at the first show and the first paint that follow.
class StartWatcher : public forms::FaultInjector, public QObject
{
public:
    forms::Status onAccess(const forms::Object &object, forms::Property property, forms::Access access,
                           double value) override
    {
        if (property == forms::Property::BackColor && !form) {
            form = dynamic_cast<const forms::Form *>(&object);
            visibleAtBackColor = form->window()->isVisible();
            form->window()->installEventFilter(this);
        }
        return FaultInjector::onAccess(object, property, access, value);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !colourAtFirstShow)
            colourAtFirstShow = form->backColour();
        if (event->type() == QEvent::Paint && !colourAtFirstPaint)
            colourAtFirstPaint = form->backColour();
        return false;
    }

    const forms::Form *form = nullptr;
    bool visibleAtBackColor = true;
    std::optional<forms::Colour> colourAtFirstShow;
    std::optional<forms::Colour> colourAtFirstPaint;
};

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

TEST_F(StartTest, BackColorIsSetBeforeTheFirstShowAndTheFirstPaint)
{
    StartWatcher watcher;
    runtime.setPropertyHook(&watcher);
    ASSERT_TRUE(open());
    QCoreApplication::processEvents();
    (void)window().window()->grab(); // paints the whole window at least once

    ASSERT_EQ(watcher.form, &window()) << "Form_Load colours the start-up window";
    EXPECT_FALSE(watcher.visibleAtBackColor) << "Load comes before the first show";
    ASSERT_TRUE(watcher.colourAtFirstShow.has_value());
    EXPECT_EQ(*watcher.colourAtFirstShow, forms::rgb(220, 220, 220));
    ASSERT_TRUE(watcher.colourAtFirstPaint.has_value());
    EXPECT_EQ(*watcher.colourAtFirstPaint, forms::rgb(220, 220, 220));
    const QImage picture = window().window()->grab().toImage();
    EXPECT_EQ(picture.pixel(0, picture.height() - 1) & 0xFFFFFF, 0xDCDCDCu);
}

// Form_Load runs once, on the start-up window, which is also the default instance: its use of the
// default instance makes no second window, neither at the start nor while the program runs.
TEST_F(StartTest, LoadRunsOnceOnTheDefaultInstance)
{
    ASSERT_TRUE(open());
    QCoreApplication::processEvents(); // the first exposure and its Resize
    for (int tick = 0; tick < 200; ++tick)
        ASSERT_TRUE(nextTick());
    ASSERT_FALSE(runtime.ended());

    int backColorSets = 0;
    for (const forms::AccessRecord &record : faults.log()) {
        if (record.property == forms::Property::BackColor) {
            ++backColorSets;
            EXPECT_EQ(record.object, "Korvanta");
        }
    }
    EXPECT_EQ(backColorSets, 1);
    EXPECT_EQ(runtime.createdOnFirstUse(), 0);
    EXPECT_EQ(runtime.defaultInstanceReference(), &runtime.defaultInstance());
    EXPECT_EQ(&timerScroll().form(), runtime.defaultInstanceReference())
        << "the window that raises the events is the default instance";
    EXPECT_EQ(topLevelWindowsCaptioned("Korvanta"), 1);
    EXPECT_EQ(window().window()->windowTitle(), "Korvanta");
}

// Create-on-first-use runs only for an empty reference: asked before the start, the runtime makes
// and loads one window, and later uses find it filled.
TEST_F(StartTest, DefaultInstanceAskedForBeforeTheStartIsCreatedOnFirstUse)
{
    ASSERT_EQ(runtime.defaultInstanceReference(), nullptr);
    forms::Form &created = runtime.defaultInstance();
    EXPECT_EQ(runtime.createdOnFirstUse(), 1);
    EXPECT_EQ(runtime.defaultInstanceReference(), &created);
    EXPECT_EQ(created.backColour(), forms::rgb(220, 220, 220)) << "the new instance is loaded";
    EXPECT_NE(created.find<forms::ImageControl>("ImageKPI1"), nullptr) << "with its controls";

    EXPECT_EQ(&runtime.defaultInstance(), &created);
    EXPECT_EQ(runtime.createdOnFirstUse(), 1);
    EXPECT_EQ(topLevelWindowsCaptioned("Korvanta"), 1);
    EXPECT_EQ(created.references(), 0);
}

TEST_F(StartTest, FailingBackColorEndsTheProgramBeforeTheWindowShows)
{
    faults.failOn("Korvanta", forms::Property::BackColor, forms::Access::Set);
    EXPECT_NE(runtime.run(), 0);
    EXPECT_TRUE(runtime.ended());
    EXPECT_NE(runtime.exitCode(), 0);
    ASSERT_EQ(errorBox.messages.size(), 1u);
    EXPECT_EQ(errorBox.titles.front(), "Korvanta");
    for (const char *part : {"BackColor", "Korvanta", "Form", "setting", "-2147418113"})
        EXPECT_NE(errorBox.messages.front().find(part), std::string::npos) << errorBox.messages.front();
    EXPECT_NE(window().backColour(), forms::rgb(220, 220, 220));

    // It never shows, and no handler runs afterwards.
    const auto accesses = faults.log().size();
    QCoreApplication::processEvents();
    runtime.deliverTick(timerScrollRestart());
    runtime.deliverTick(timerScroll());
    EXPECT_FALSE(window().window()->isVisible());
    EXPECT_EQ(faults.log().size(), accesses);
    EXPECT_EQ(errorBox.messages.size(), 1u);
    EXPECT_EQ(runtime.createdOnFirstUse(), 0);

    EXPECT_EQ(window().references(), 0);
    for (const auto &control : window().controls())
        EXPECT_EQ(control->references(), 0) << control->name();
}

} // namespace
