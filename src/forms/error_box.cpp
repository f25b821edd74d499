// The error box on the screen: a modal critical message box.
#include "error_box.h"

#include <QMessageBox>
#include <cstdio>

namespace forms {

void MessageErrorBox::show(const std::string &title, const std::string &message)
{
    // Also on standard error, for a screen that nobody watches.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(message));
}

} // namespace forms
