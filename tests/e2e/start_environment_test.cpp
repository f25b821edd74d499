// The real program in the environments a service manager gives it: with no login session it creates
// nothing and starts nothing; with a session bus its accessibility reaches the accessibility bus;
// with no display it ends with exit code 1 and a one-line message, not an abort.
#include "korvanta_session.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

namespace e2e {
namespace {

std::string path(const QTemporaryDir &dir)
{
    return dir.path().toStdString();
}

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The system calls that start a program or make a file, a directory, a link or a socket.
const char kStartingOrCreatingCalls[] = "trace=execve,execveat,mkdir,mkdirat,creat,open,openat,link,linkat,"
                                        "symlink,symlinkat,rename,renameat,renameat2,mknod,mknodat,bind";

// One traced call that started a program or created something, as strace printed it.
bool startsOrCreates(const QString &call)
{
    static const QRegularExpression creating(
        R"(^(execve|execveat|mkdir|mkdirat|creat|link|linkat|symlink|symlinkat|rename|renameat|renameat2|mknod|mknodat)\(|)"
        R"(^open(at)?\(.*O_CREAT|^bind\(.*sun_path=")");
    return creating.match(call).hasMatch();
}

// The successful calls of every traced thread, one file per thread (strace -ff).
QStringList tracedCalls(const QString &traceDir)
{
    QStringList calls;
    for (const QString &name : entries(traceDir)) {
        QFile file(traceDir + "/" + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                calls << QString::fromUtf8(line);
        }
    }
    return calls;
}

// The program's own process: the one whose trace starts with its execve.
std::optional<pid_t> programPid(const QString &traceDir)
{
    for (const QString &name : entries(traceDir)) {
        QFile file(traceDir + "/" + name);
        if (file.open(QIODevice::ReadOnly) && file.readLine().startsWith("execve(\"" KORVANTA_PROGRAM "\""))
            return pid_t(name.section('.', -1).toInt());
    }
    return std::nullopt;
}

std::string userName()
{
    const passwd *entry = getpwuid(geteuid());
    return entry ? entry->pw_name : "";
}

struct NoSessionCase
{
    const char *name;
    bool runtimeDirectory; // whether XDG_RUNTIME_DIR names a (fresh, empty) directory
    friend void PrintTo(const NoSessionCase &c, std::ostream *out) { *out << c.name; }
};

class NoSessionTest : public testing::TestWithParam<NoSessionCase>
{
};

// No session bus and a fresh, empty home and temporary directory, as a service manager starts a
// kiosk: the program runs under strace from its start to the close of its window.
TEST_P(NoSessionTest, CreatesNothingAndStartsNothing)
{
    XServer server;
    QTemporaryDir home, temp, runtime, traces;
    ASSERT_TRUE(home.isValid() && temp.isValid() && runtime.isValid() && traces.isValid());
    std::vector<std::string> argv{"env", "-u", "DBUS_SESSION_BUS_ADDRESS"};
    // LeakSanitizer cannot run under ptrace (in a sanitizer build).
    std::vector<std::string> environment{"DISPLAY=" + server.display(), "QT_QPA_PLATFORM=xcb",
                                         "HOME=" + path(home), "TMPDIR=" + path(temp),
                                         "ASAN_OPTIONS=detect_leaks=0"};
    if (GetParam().runtimeDirectory)
        environment.push_back("XDG_RUNTIME_DIR=" + path(runtime));
    else
        argv.insert(argv.end(), {"-u", "XDG_RUNTIME_DIR"});
    argv.insert(argv.end(), {"strace", "-ff", "-qq", "-z", "-e", "signal=none", "-e",
                             kStartingOrCreatingCalls, "-o", path(traces) + "/trace", KORVANTA_PROGRAM});
    Process tracer(argv, environment);

    std::optional<pid_t> pid;
    ASSERT_TRUE(pollUntil([&] { return (pid = programPid(traces.path())).has_value(); }, 10s))
        << "the program did not start under strace";
    const auto window = server.findWindow(*pid, "Korvanta", 15s);
    ASSERT_TRUE(window) << "no window named Korvanta";
    server.sendDeleteWindow(*window);
    const std::optional<int> exitCode = tracer.waitForExit(10s);
    // strace runs on while a program that the traced one started runs: the calls below name it.
    tracer.terminate();
    EXPECT_EQ(exitCode, std::optional<int>(0))
        << "the program, and all it started, did not end with exit code 0 within 10 s";

    // Qt 6.4 looks for a sandbox marker in the runtime directory while it makes the application, and
    // with XDG_RUNTIME_DIR unset it creates its fallback for that directory first: nothing in Qt turns
    // that off. It is the one creation allowed, and only in that case.
    const QString qtRuntimeFallback = QString::fromStdString(path(temp) + "/runtime-" + userName());
    const QString allowedCreation =
        GetParam().runtimeDirectory ? QString() : "mkdir(\"" + qtRuntimeFallback + "\"";
    QStringList unexpected;
    int programStarts = 0;
    for (const QString &call : tracedCalls(traces.path())) {
        if (call.startsWith("execve(\"" KORVANTA_PROGRAM "\"") && programStarts++ == 0)
            continue;
        if (startsOrCreates(call) && (allowedCreation.isEmpty() || !call.startsWith(allowedCreation)))
            unexpected << call;
    }
    EXPECT_EQ(programStarts, 1);
    EXPECT_TRUE(unexpected.isEmpty()) << "started or created:\n" << unexpected.join('\n').toStdString();

    EXPECT_EQ(entries(home.path()), QStringList()) << "the home directory is no longer empty";
    EXPECT_EQ(entries(runtime.path()), QStringList()) << "the runtime directory is no longer empty";
    const QStringList expectedTemp =
        GetParam().runtimeDirectory ? QStringList() : QStringList{QFileInfo(qtRuntimeFallback).fileName()};
    EXPECT_EQ(entries(temp.path()), expectedTemp);
}

INSTANTIATE_TEST_SUITE_P(NoSessionBus, NoSessionTest,
                         testing::Values(NoSessionCase{"NoRuntimeDirectory", false},
                                         NoSessionCase{"EmptyRuntimeDirectory", true}),
                         [](const auto &info) { return std::string(info.param.name); });

struct SessionBusCase
{
    const char *name;
    bool addressInEnvironment; // else libdbus finds the bus as the socket $XDG_RUNTIME_DIR/bus
    friend void PrintTo(const SessionBusCase &c, std::ostream *out) { *out << c.name; }
};

class SessionBusTest : public testing::TestWithParam<SessionBusCase>
{
};

// A private session bus with the accessibility bus launcher on it and accessibility switched on, as
// a desktop session with a screen reader has: the program's accessibility tree, named after its
// window, is served on the accessibility bus.
TEST_P(SessionBusTest, AccessibilityReachesTheAccessibilityBus)
{
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    XServer server;
    QTemporaryDir runtime, home;
    ASSERT_TRUE(runtime.isValid() && home.isValid());
    const std::string address = "unix:path=" + path(runtime) + "/bus";
    Process daemon({"dbus-daemon", "--session", "--nofork", "--syslog-only", "--address=" + address}, {});
    ASSERT_TRUE(pollUntil([&] { return QFileInfo::exists(runtime.path() + "/bus"); }, 5s))
        << "no session bus";
    // With no display the launcher is found only through the session bus.
    Process launcher(
        {"env", "-u", "DISPLAY", "/usr/libexec/at-spi-bus-launcher", "--launch-immediately"},
        {"DBUS_SESSION_BUS_ADDRESS=" + address, "XDG_RUNTIME_DIR=" + path(runtime), "HOME=" + path(home)});

    // Named after the case: a connection's name stays taken after its bus has gone.
    const QString connectionName = GetParam().name;
    QDBusConnection session = QDBusConnection::connectToBus(QString::fromStdString(address), connectionName);
    ASSERT_TRUE(session.isConnected());
    ASSERT_TRUE(
        pollUntil([&] { return session.interface()->isServiceRegistered("org.a11y.Bus").value(); }, 5s))
        << "the accessibility bus launcher did not start";
    // What a screen reader does when it starts.
    QDBusMessage enable = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                         "org.freedesktop.DBus.Properties", "Set");
    enable << QString("org.a11y.Status") << QString("IsEnabled") << QVariant::fromValue(QDBusVariant(true));
    ASSERT_EQ(session.call(enable).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage reply = session.call(
        QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    QDBusConnection accessibility =
        QDBusConnection::connectToBus(reply.arguments().value(0).toString(), connectionName + "-a11y");
    ASSERT_TRUE(accessibility.isConnected());

    std::vector<std::string> environment{"DISPLAY=" + server.display(), "QT_QPA_PLATFORM=xcb",
                                         "XDG_RUNTIME_DIR=" + path(runtime), "HOME=" + path(home)};
    std::vector<std::string> argv{KORVANTA_PROGRAM};
    if (GetParam().addressInEnvironment)
        environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
    else
        argv = {"env", "-u", "DBUS_SESSION_BUS_ADDRESS", KORVANTA_PROGRAM};
    Process korvanta(argv, environment);

    const auto servesKorvanta = [&] {
        for (const QString &name : accessibility.interface()->registeredServiceNames().value()) {
            QDBusMessage get = QDBusMessage::createMethodCall(name, "/org/a11y/atspi/accessible/root",
                                                              "org.freedesktop.DBus.Properties", "Get");
            get << QString("org.a11y.atspi.Accessible") << QString("Name");
            const QDBusMessage answer = accessibility.call(get, QDBus::Block, 1000);
            if (answer.type() == QDBusMessage::ReplyMessage &&
                answer.arguments().value(0).value<QDBusVariant>().variant().toString() == "Korvanta")
                return true;
        }
        return false;
    };
    EXPECT_TRUE(pollUntil(servesKorvanta, 10s, 100ms))
        << "no application named Korvanta on the accessibility bus";
    EXPECT_TRUE(korvanta.running());
}

INSTANTIATE_TEST_SUITE_P(PrivateSessionBus, SessionBusTest,
                         testing::Values(SessionBusCase{"AddressInEnvironment", true},
                                         SessionBusCase{"SocketInRuntimeDirectory", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A display number that no X server holds here.
std::string unusedDisplay()
{
    for (int number = 900;; ++number) {
        if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number)))
            return ":" + std::to_string(number);
    }
}

struct NoDisplayCase
{
    const char *name;
    std::vector<std::string> argv;
    std::vector<std::string> environment;
    std::string reason; // the line of Qt's that says why
    friend void PrintTo(const NoDisplayCase &c, std::ostream *out) { *out << c.name; }
};

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase>
{
};

// Qt's own lines say why; its closing message stands on one line; the process ends with exit code 1
// (a signal, such as the abort that dumps a core, would give 128 and more).
TEST_P(NoDisplayTest, EndsWithExitCodeOneAndAOneLineMessage)
{
    const CommandResult result =
        runCommand(GetParam().argv, GetParam().environment, 10s, OutputStream::Stderr);
    EXPECT_EQ(result.exitCode, std::optional<int>(1)) << result.output;

    const QStringList lines = QString::fromStdString(result.output).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(
        lines.last().startsWith("This application failed to start because no Qt platform plugin could be "
                                "initialized.") &&
        lines.last().contains("Available platform plugins are: "))
        << "the closing message is not one line:\n"
        << result.output;
    EXPECT_EQ(lines.filter("This application failed to start").size(), 1) << result.output;
    EXPECT_FALSE(QString::fromStdString(result.output).contains("\n\n")) << "a blank line:\n"
                                                                         << result.output;
    EXPECT_TRUE(lines.contains(QString::fromStdString(GetParam().reason))) << result.output;
}

const std::string kDisplayWithNoServer = unusedDisplay();

INSTANTIATE_TEST_SUITE_P(
    NoPlatform, NoDisplayTest,
    testing::Values(NoDisplayCase{"DisplayWithNoServer",
                                  {KORVANTA_PROGRAM},
                                  {"DISPLAY=" + kDisplayWithNoServer, "QT_QPA_PLATFORM=xcb"},
                                  "qt.qpa.xcb: could not connect to display " + kDisplayWithNoServer},
                    NoDisplayCase{"NoDisplay",
                                  {"env", "-u", "DISPLAY", KORVANTA_PROGRAM},
                                  {"QT_QPA_PLATFORM=xcb"},
                                  "qt.qpa.xcb: could not connect to display "},
                    NoDisplayCase{
                        "UnknownPlatform",
                        {KORVANTA_PROGRAM},
                        {"QT_QPA_PLATFORM=nonsense"},
                        "qt.qpa.plugin: Could not find the Qt platform plugin \"nonsense\" in \"\""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e
