// The session bus where none is configured, and the exit on a failure to make the application.
#include "application_start.h"

#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {
namespace {

constexpr char kSessionBusAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// No transport has this name: libdbus fails to open it at once, with no system call, and as it is
// set, libdbus does not fall back to autolaunch.
constexpr char kNoSessionBusAddress[] = "disabled:";

// The same test libdbus makes before it falls back to autolaunch.
bool userBusSocketExists()
{
    const char *runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (!runtimeDir)
        return false;
    const std::string socketPath = std::string(runtimeDir) + "/bus";
    struct stat status = {};
    return lstat(socketPath.c_str(), &status) == 0 && status.st_uid == getuid() && S_ISSOCK(status.st_mode);
}

QtMessageHandler previousHandler = nullptr;

void exitOnFatalMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    // Qt aborts once a handler returns from a fatal message; nothing of the half-made application
    // may run after it, so the process ends here without running destructors.
    previousHandler(type, context, message.simplified());
    std::_Exit(kStartFailureExitCode);
}

} // namespace

void disableSessionBusAutolaunch()
{
    if (!qEnvironmentVariableIsEmpty(kSessionBusAddressVariable) || userBusSocketExists())
        return;
    qputenv(kSessionBusAddressVariable, kNoSessionBusAddress);
}

void beginApplicationStart()
{
    previousHandler = qInstallMessageHandler(exitOnFatalMessage);
}

void endApplicationStart()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

} // namespace forms
