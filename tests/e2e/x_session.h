// A private X server (Xvfb, optionally with openbox) and the processes, windows and screenshots that
// the end-to-end tests and the benchmarks look at from outside the program.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace xsession {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Polls `condition` every `interval` until it holds or `timeout` has passed; true when it held.
bool pollUntil(const std::function<bool()> &condition, Clock::duration timeout,
               Clock::duration interval = 5ms);

enum class OutputStream { Stdout, Stderr };

// A child process, started with the current environment plus `environment` (NAME=VALUE entries that
// replace any of the same name). Terminated and reaped on destruction if it still runs.
class Process
{
public:
    Process(const std::vector<std::string> &argv, const std::vector<std::string> &environment);
    ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    pid_t pid() const { return m_pid; }
    Clock::time_point started() const { return m_started; }
    // The exit code once the process has ended (128 + signal when a signal ended it).
    std::optional<int> waitForExit(Clock::duration timeout);
    bool running();
    // The read end of the captured stream when one was asked for, else -1.
    int outputFd() const { return m_output; }

    // SIGTERM, then SIGKILL if it has not ended within a second.
    void terminate();

    // A process whose stdout or stderr the caller reads.
    static std::unique_ptr<Process> withOutput(const std::vector<std::string> &argv,
                                               const std::vector<std::string> &environment,
                                               OutputStream stream = OutputStream::Stdout);

private:
    Process(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
            std::optional<OutputStream> captured);

    pid_t m_pid = -1;
    int m_output = -1;
    std::optional<int> m_exitCode;
    Clock::time_point m_started;
};

struct CommandResult
{
    std::optional<int> exitCode; // empty when the command did not end in time and was killed
    std::string output;
};

// Runs a command to its end (or kills it at `timeout`), giving its exit code and what it wrote on
// `stream`.
CommandResult runCommand(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
                         Clock::duration timeout, OutputStream stream = OutputStream::Stdout);

// A top-level window's geometry on the screen: the client area and the outer rectangle, which is the
// window manager's frame around it (the client area itself when there is no window manager).
struct WindowGeometry
{
    QRect client;
    QRect outer;
};

// A private Xvfb on a free display (it picks the number itself), with a connection for looking at
// it. Stops the window manager and the server on destruction.
class XServer
{
public:
    static constexpr int kScreenWidth = 1600;
    static constexpr int kScreenHeight = 1000;

    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // ":N"
    const std::string &display() const { return m_display; }
    // The environment for programs on this server: DISPLAY, the xcb platform, a private runtime dir.
    std::vector<std::string> environment() const;

    // Starts openbox and waits until it manages windows; false when it did not within 10 s.
    bool startWindowManager();

    // Xvfb draws the pointer into the picture: parks it in the screen's far corner.
    void movePointerAway() const;

    // The mapped top-level window named `name` of process `pid`, found by xdotool within `timeout`.
    std::optional<unsigned long> findWindow(pid_t pid, const std::string &name,
                                            Clock::duration timeout) const;
    std::optional<WindowGeometry> geometry(unsigned long window) const;
    bool isViewable(unsigned long window) const;
    // What the screen shows in `rect` (screen coordinates), as the root window has it.
    QImage grab(const QRect &rect) const;
    QRgb pixel(QPoint point) const;

    // What a window manager or task bar sends: the close request, the maximised state.
    void sendDeleteWindow(unsigned long window) const;
    void sendNetCloseWindow(unsigned long window) const;
    void setMaximised(unsigned long window, bool maximised) const;

    // Runs xdotool on this server.
    CommandResult xdotool(const std::vector<std::string> &arguments) const;

private:
    std::unique_ptr<Process> m_server;
    std::unique_ptr<Process> m_windowManager;
    std::string m_display;
    std::string m_runtimeDir;
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace xsession
