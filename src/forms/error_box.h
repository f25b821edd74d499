// The error box: how the runtime tells the user of the run-time error that ends the program.
#pragma once

#include <string>

namespace forms {

class ErrorBox
{
public:
    virtual ~ErrorBox() = default;
    // Shows the message and returns when the user has dismissed it.
    virtual void show(const std::string &title, const std::string &message) = 0;
};

// A modal message box on the screen.
class MessageErrorBox : public ErrorBox
{
public:
    void show(const std::string &title, const std::string &message) override;
};

} // namespace forms
