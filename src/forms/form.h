// Form: the top-level window, its controls, its outer size and its Load and Resize events.
#pragma once

#include "control.h"
#include "project.h"
#include "size_requests.h"

#include <memory>
#include <string_view>
#include <vector>

class QWidget;

namespace forms {

class CheckedForm;
class CheckedImage;
class CheckedTimer;
class FormWindow;
class ImageControl;
class Timer;

// A control of the window as a handler names it: looked up by name on its first use, then kept, as
// the window's controls live as long as the window itself.
template <class T> class NamedControl
{
public:
    explicit constexpr NamedControl(std::string_view name) : m_name(name) {}

private:
    friend class Form;
    const std::string_view m_name;
    mutable T *m_control = nullptr;
};

class Form : public Object, public Container
{
public:
    Form(Runtime &runtime, std::string className);
    ~Form() override;

    // Property calls.
    [[nodiscard]] Status setBackColor(Colour colour);
    [[nodiscard]] Status height(float *value) const;
    [[nodiscard]] Status setHeight(float value);
    [[nodiscard]] Status width(float *value) const;
    [[nodiscard]] Status setWidth(float value);

    Colour backColour() const { return m_backColour; }
    // The outer size in twips as last set or reported by the window system.
    float outerWidth() const { return m_width; }
    float outerHeight() const { return m_height; }

    // The window's widget: for the runtime, for painting and for tests that look at the window.
    QWidget *window() const;
    QWidget *surface() const override;

    // Hands out a control by name; nullptr when there is none of that name and type.
    template <class T> T *find(std::string_view name) const
    {
        for (const auto &control : m_controls) {
            if (control->name() == name)
                return dynamic_cast<T *>(control.get());
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }

    // Building, used by the runtime.
    void applySettings(const FormSpec &spec);
    void addControl(std::unique_ptr<Control> control) { m_controls.push_back(std::move(control)); }
    void setHandler(Event event, Handler handler);
    void raiseLoad();
    void show();
    void stopTimers();

    // Called by the window when the window system first exposes it, reports a new client size, or
    // moves it (a move can come with a new frame around the same client area).
    void windowExposed();
    void windowSystemResized(QSize clientSize);
    void windowSystemMoved();
    void paint(const QRegion &dirty) const;

protected:
    // What a handler uses: the default instance, looked at afresh on every use, and the window's
    // own controls by name, each as a counted reference with checked property calls.
    CheckedForm defaultInstance() const;
    CheckedImage image(const NamedControl<ImageControl> &named) const;
    CheckedTimer timer(const NamedControl<Timer> &named) const;

private:
    template <class T> T &control(const NamedControl<T> &named) const;
    Status setOuterDimension(Property property, float &dimension, float value);
    void applyOuterSize();
    void takeReportedOuterSize(QSize outer);
    void raiseResize();
    QSize frameSize() const;

    std::unique_ptr<FormWindow> m_window;
    std::vector<std::unique_ptr<Control>> m_controls;
    Handler m_loadHandler;
    Handler m_resizeHandler;
    Colour m_backColour = kControlSurfaceColour;
    Colour m_spareColour = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_exposed = false;
    SizeRequests m_sizeRequests;
};

} // namespace forms
