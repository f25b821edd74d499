// The session bus address before the application is made: kept where a bus is configured, set to
// one that opens nothing where libdbus would otherwise run dbus-launch.
#include "forms/application_start.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs forms::disableSessionBusAutolaunch() on a table of environments and checks the bus address
// it leaves behind. For each row the entry named "bus" is made in a fresh temporary directory,
// scoped guards then set both variables, and the results are read while the guards still hold.
// Their destructors put the process's own values back before the next row. The environment belongs
// to the whole process, so nothing else may change these two variables meanwhile.
constexpr char kAddress[] = "DBUS_SESSION_BUS_ADDRESS";
constexpr char kRuntimeDir[] = "XDG_RUNTIME_DIR";

// Sets or unsets a variable for one test and puts back what was there.
class ScopedVariable
{
public:
    // The old value is read in the initialiser list, before set() overwrites it. nullopt stands
    // for unset, which stays distinct from set but empty when it is put back.
    ScopedVariable(const char *name, const std::optional<QByteArray> &value)
        : m_name(name), m_saved(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedVariable() { set(m_saved); }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    // Only the pointer is kept, so the name must outlive the guard.
    const char *m_name;
    std::optional<QByteArray> m_saved;
};

// A listening Unix socket at `path`, as a session bus daemon leaves it.
int bindSocket(const QString &path)
{
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    // Cuts a path that is too long and still ends it with a NUL, so the copy stays inside
    // sun_path.
    qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
    if (socketFd < 0 || bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        ADD_FAILURE() << "cannot bind " << name.constData();
    // The caller owns the descriptor and closes it; it is negative when socket() failed.
    return socketFd;
}

// NoDirectory leaves XDG_RUNTIME_DIR unset; the other values point it at a directory that exists.
enum class BusInRuntimeDir { NoDirectory, Nothing, RegularFile, Socket };

struct AddressCase
{
    const char *name = "";
    std::optional<QByteArray> address;
    BusInRuntimeDir bus = BusInRuntimeDir::NoDirectory;
    // nullopt means that the variable must still be unset afterwards, which an empty value would
    // not satisfy.
    std::optional<QByteArray> expected;
};

TEST(ApplicationStartTest, SessionBusAddressNamesNoBusOnlyWhereLibdbusWouldAutolaunch)
{
    // An empty address counts as a missing one: it becomes "disabled:" without a socket, yet stays
    // empty where the socket exists.
    const AddressCase cases[] = {
        {"address given", QByteArray("unix:path=/run/user/1000/bus"), BusInRuntimeDir::NoDirectory,
         QByteArray("unix:path=/run/user/1000/bus")},
        {"address given, runtime dir empty", QByteArray("unix:abstract=/tmp/dbus-x"),
         BusInRuntimeDir::Nothing, QByteArray("unix:abstract=/tmp/dbus-x")},
        {"bus socket in the runtime dir", std::nullopt, BusInRuntimeDir::Socket, std::nullopt},
        {"empty address, bus socket in the runtime dir", QByteArray(""), BusInRuntimeDir::Socket,
         QByteArray("")},
        {"no runtime dir", std::nullopt, BusInRuntimeDir::NoDirectory, QByteArray("disabled:")},
        {"empty address, no runtime dir", QByteArray(""), BusInRuntimeDir::NoDirectory,
         QByteArray("disabled:")},
        {"runtime dir without a bus", std::nullopt, BusInRuntimeDir::Nothing, QByteArray("disabled:")},
        {"a file named bus, not a socket", std::nullopt, BusInRuntimeDir::RegularFile,
         QByteArray("disabled:")},
    };
    for (const AddressCase &c : cases) {
        QTemporaryDir runtimeDir;
        ASSERT_TRUE(runtimeDir.isValid());
        const QString busPath = runtimeDir.filePath("bus");
        int socketFd = -1;
        if (c.bus == BusInRuntimeDir::Socket)
            socketFd = bindSocket(busPath);
        if (c.bus == BusInRuntimeDir::RegularFile) {
            QFile file(busPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        {
            const ScopedVariable address(kAddress, c.address);
            const ScopedVariable runtime(kRuntimeDir, c.bus == BusInRuntimeDir::NoDirectory
                                                          ? std::nullopt
                                                          : std::optional(runtimeDir.path().toLocal8Bit()));
            forms::disableSessionBusAutolaunch();
            const std::optional<QByteArray> after =
                qEnvironmentVariableIsSet(kAddress) ? std::optional(qgetenv(kAddress)) : std::nullopt;
            EXPECT_EQ(after, c.expected) << c.name;
            // qgetenv gives a null array for an unset variable, which equals QByteArray().
            EXPECT_EQ(qgetenv(kRuntimeDir),
                      c.bus == BusInRuntimeDir::NoDirectory ? QByteArray() : runtimeDir.path().toLocal8Bit())
                << c.name;
        }
        if (socketFd >= 0)
            close(socketFd);
    }
}

} // namespace
