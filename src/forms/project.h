// The project description that the start service runs: start-up window, layout and event wiring.
#pragma once

#include "layout.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms {

class Form;
class Runtime;

enum class Event { Load, Resize, Timer };

using Handler = std::function<void(Form &form)>;

struct EventBinding
{
    std::string source{}; // empty: the window; otherwise a control's name
    Event event{};
    Handler handler{};
};

struct Project
{
    std::string title{};         // the program's name: error box title and application name
    std::string version{};       // as the desktop shows it
    std::string applicationId{}; // reverse-DNS name of its desktop entry: the window's app id
    // Makes an empty instance of the start-up window class; the runtime builds its controls.
    std::function<std::unique_ptr<Form>(Runtime &runtime)> createForm{};
    FormSpec form{};
    std::vector<ControlSpec> layout{};
    std::vector<EventBinding> events{};
};

} // namespace forms
