// The private X server, child processes and screenshots of x_session.h, on posix_spawn and Xlib.
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts child programs with a merged environment, reads their output through pipes, and runs a
// private X server that it drives over its own Xlib connection and through xdotool. Almost every
// wait goes through pollUntil or readUntil, so it is bounded by a deadline rather than by the
// child's behaviour. An XServer must have read its display number before it can connect, and must
// be connected before any window call. Window queries report a vanished window as an empty or
// false result, which relies on the error handler installed before the connection opens.
extern char **environ;

namespace xsession {
namespace {

// Each override replaces the inherited variable of the same name; the others pass through. With
// DISPLAY=:0 inherited and DISPLAY=:5 given, the child gets just DISPLAY=:5. Names are compared up
// to the equals sign, so DISPLAY does not hide DISPLAY_X. An override can set a variable but not
// remove one.
std::vector<std::string> mergedEnvironment(const std::vector<std::string> &overrides)
{
    std::vector<std::string> merged;
    for (char **entry = environ; *entry; ++entry) {
        const std::string current = *entry;
        const std::string name = current.substr(0, current.find('='));
        bool overridden = false;
        for (const std::string &o : overrides)
            overridden = overridden || o.substr(0, o.find('=')) == name;
        if (!overridden)
            merged.push_back(current);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

// Builds the null-terminated array that posix_spawnp expects. The pointers borrow the strings' own
// buffers, so the strings must outlive the array and stay unmodified while it is in use.
std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    result.reserve(strings.size() + 1);
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Reads what is available on `fd` into `into` until end of file or `deadline`.
void readUntil(int fd, std::string &into, Clock::time_point deadline, const std::function<bool()> &enough)
{
    char buffer[4096];
    // The test comes before each wait, so data that already satisfies it causes no further
    // blocking. Bytes that arrived in the same read after the wanted part are kept in the result.
    while (!enough()) {
        // Rounded down to whole milliseconds: with 0.9 ms left the count is 0 and reading ends.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return;
        pollfd watched{fd, POLLIN, 0};
        if (poll(&watched, 1, int(left.count())) <= 0)
            return;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // Zero means that all write ends of the pipe are closed, which is the normal end of a
        // command's output.
        if (got <= 0)
            return;
        into.append(buffer, size_t(got));
    }
}

// Xlib reports errors about windows that went away while we looked; the callers see failed calls.
int ignoreXError(Display *, XErrorEvent *)
{
    // Xlib ignores the value. What matters is returning at all, since the default handler would
    // end the whole test process.
    return 0;
}

} // namespace

// Tests the condition at least once, even with a zero timeout, and once more after the last sleep.
// A call can therefore last longer than the timeout by up to one interval plus the time the
// condition itself takes.
bool pollUntil(const std::function<bool()> &condition, Clock::duration timeout, Clock::duration interval)
{
    const auto deadline = Clock::now() + timeout;
    while (true) {
        if (condition())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(interval);
    }
}

Process::Process(const std::vector<std::string> &argv, const std::vector<std::string> &environment)
    : Process(argv, environment, std::nullopt)
{
}

std::unique_ptr<Process> Process::withOutput(const std::vector<std::string> &argv,
                                             const std::vector<std::string> &environment, OutputStream stream)
{
    return std::unique_ptr<Process>(new Process(argv, environment, stream));
}

Process::Process(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
                 std::optional<OutputStream> captured)
{
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = mergedEnvironment(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (captured) {
        // Close-on-exec keeps both pipe ends out of programs started later; an inherited write end
        // would hold off end of file. The copy that dup2 makes in the child lacks the flag, so it
        // survives the exec.
        if (pipe2(pipeEnds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1],
                                         *captured == OutputStream::Stdout ? STDOUT_FILENO : STDERR_FILENO);
    }
    // Taken before the spawn, so the recorded time is never later than the program's real start.
    m_started = Clock::now();
    // The two temporary pointer arrays live until the end of this full expression, which is long
    // enough for the call. The error comes back as the return value, not in errno.
    const int error = posix_spawnp(&m_pid, arguments[0].c_str(), &actions, nullptr,
                                   pointers(arguments).data(), pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    if (captured) {
        // The parent must drop its own write end, or a read would never see end of file after the
        // child exits.
        close(pipeEnds[1]);
        m_output = pipeEnds[0];
    }
    if (error != 0)
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
}

// A Process owns its child: destroying it stops a child that still runs, and may block for several
// seconds while doing so.
Process::~Process()
{
    terminate();
    if (m_output >= 0)
        close(m_output);
}

// Returns nothing if the child still runs at the timeout. A normal exit gives its own code and a
// signal gives 128 plus its number, so SIGTERM (15) reads as 143.
std::optional<int> Process::waitForExit(Clock::duration timeout)
{
    pollUntil(
        [&] {
            // A child can be reaped only once, so its code is kept and later calls answer from it
            // without calling waitpid again.
            if (m_exitCode)
                return true;
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_exitCode.has_value();
        },
        timeout, 2ms);
    return m_exitCode;
}

// A zero timeout still makes one check, which also reaps a child that has just ended.
bool Process::running()
{
    return !waitForExit(0ms).has_value();
}

// Asks with SIGTERM and allows 1 s, then forces with SIGKILL and waits up to 5 s to reap. The
// check first avoids signalling a process id that has been reaped and may belong to another
// process.
void Process::terminate()
{
    if (!running())
        return;
    kill(m_pid, SIGTERM);
    if (!waitForExit(1s)) {
        kill(m_pid, SIGKILL);
        waitForExit(5s);
    }
}

// One deadline covers both reading and waiting. On a timeout the exit code stays empty, the output
// holds what came so far, and the child is stopped when the local process object is destroyed.
CommandResult runCommand(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
                         Clock::duration timeout, OutputStream stream)
{
    const auto deadline = Clock::now() + timeout;
    auto process = Process::withOutput(argv, environment, stream);
    CommandResult result;
    // Output is drained before the wait, because a child that fills the pipe would block and never
    // exit.
    readUntil(process->outputFd(), result.output, deadline, [] { return false; });
    // Reading may have used up all the time; the floor of zero still allows one look at the exit
    // status.
    result.exitCode = process->waitForExit(std::max<Clock::duration>(deadline - Clock::now(), 0ms));
    return result;
}

struct XServer::Connection
{
    ~Connection()
    {
        if (display)
            XCloseDisplay(display);
    }
    Display *display = nullptr;
    Window root = 0;

    Atom atom(const char *name) const { return XInternAtom(display, name, False); }

    // Window managers receive requests about a window as messages to the root, selected by these
    // two event masks. XSync then waits until the server has processed the message, though not
    // until the manager has acted on it.
    void sendToRoot(Window window, Atom type, long l0, long l1, long l2, long l3 = 0) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = type;
        event.xclient.format = 32;
        event.xclient.data.l[0] = l0;
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(display, False);
    }
};

XServer::XServer() : m_connection(std::make_unique<Connection>())
{
    char runtimeDir[] = "/tmp/korvanta-e2e-XXXXXX";
    if (!mkdtemp(runtimeDir))
        throw std::runtime_error("mkdtemp failed");
    m_runtimeDir = runtimeDir;

    // -displayfd 1: Xvfb picks a free display and writes its number to our pipe.
    const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    m_server = Process::withOutput({"Xvfb", "-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp"}, {});
    std::string number;
    // The number may arrive in pieces, such as 1 and then 2 for display 12, so only the newline
    // shows that it is complete.
    readUntil(m_server->outputFd(), number, Clock::now() + 10s,
              [&] { return number.find('\n') != std::string::npos; });
    const std::size_t newline = number.find('\n');
    if (newline == std::string::npos)
        throw std::runtime_error("Xvfb did not report its display");
    number.erase(newline);
    m_display = ":" + number;

    // The handler applies to the whole process, not to one connection.
    XSetErrorHandler(ignoreXError);
    m_connection->display = XOpenDisplay(m_display.c_str());
    if (!m_connection->display)
        throw std::runtime_error("cannot connect to " + m_display);
    m_connection->root = DefaultRootWindow(m_connection->display);
}

// The order matters: our connection closes while the server is alive, since Xlib treats a lost
// server as fatal, and the window manager stops before the server it depends on. rmdir removes the
// directory only if it is empty.
XServer::~XServer()
{
    m_connection.reset();
    m_windowManager.reset();
    m_server.reset();
    rmdir(m_runtimeDir.c_str());
}

std::vector<std::string> XServer::environment() const
{
    return {"DISPLAY=" + m_display, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + m_runtimeDir};
}

bool XServer::startWindowManager()
{
    m_windowManager =
        std::make_unique<Process>(std::vector<std::string>{"openbox", "--sm-disable"}, environment());
    // openbox claims the screen (and names itself on the root window) before it has finished
    // starting, and a window mapped in between stays unmapped for good. So a window manager is
    // ready once it has taken a probe window under its management; a probe whose map request fell
    // into that gap is made again.
    Display *const display = m_connection->display;
    const Atom state = m_connection->atom("WM_STATE");
    // A window manager sets WM_STATE on the client windows it manages, so the property's presence
    // on the probe is the evidence of management.
    const auto managed = [&](Window probe) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        const bool found = XGetWindowProperty(display, probe, state, 0, 1, False, AnyPropertyType, &type,
                                              &format, &count, &after, &data) == Success &&
                           count > 0;
        if (data)
            XFree(data);
        return found;
    };
    const auto deadline = Clock::now() + 10s;
    // Each round makes a new probe and gives it 500 ms, so a missed map request costs one round
    // rather than the whole 10 s. The probe is destroyed either way.
    while (Clock::now() < deadline) {
        const Window probe = XCreateSimpleWindow(display, m_connection->root, 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(display, probe);
        XFlush(display);
        const bool ready = pollUntil([&] { return managed(probe); }, 500ms, 10ms);
        XDestroyWindow(display, probe);
        XSync(display, False);
        if (ready)
            return true;
    }
    return false;
}

void XServer::movePointerAway() const
{
    xdotool({"mousemove", std::to_string(kScreenWidth - 1), std::to_string(kScreenHeight - 1)});
}

CommandResult XServer::xdotool(const std::vector<std::string> &arguments) const
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runCommand(argv, environment(), 10s);
}

std::optional<unsigned long> XServer::findWindow(pid_t pid, const std::string &name,
                                                 Clock::duration timeout) const
{
    // --all: by default xdotool matches windows that meet any one of the conditions.
    std::vector<std::string> argv{
        "xdotool",           "search", "--sync",        "--all", "--onlyvisible", "--pid",
        std::to_string(pid), "--name", "^" + name + "$"};
    // xdotool ends with an X error when a window that it looks at is destroyed meanwhile (a window
    // manager's frame, say): such a search is made again.
    const auto deadline = Clock::now() + timeout;
    // Runs at least once. Each search gets just the time that remains, so repeats do not extend
    // the overall timeout.
    do {
        const CommandResult found = runCommand(argv, environment(), deadline - Clock::now());
        // stoul stops at the first newline, so if several windows match, the first one listed is
        // returned.
        if (found.exitCode == 0 && !found.output.empty())
            return std::stoul(found.output);
        std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return std::nullopt;
}

// Gives the client area and the outer window, both in root coordinates. Any failed query, as when
// the window vanishes midway, gives an empty result instead of a partial one.
std::optional<WindowGeometry> XServer::geometry(unsigned long window) const
{
    Display *display = m_connection->display;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be a frame, so the
    // client's origin is translated to the root instead.
    if (!XTranslateCoordinates(display, window, m_connection->root, 0, 0, &x, &y, &child))
        return std::nullopt;
    // The outer window is the client's ancestor that is a child of the root: the frame, if any.
    Window outer = window;
    // Without a frame the first parent is already the root, and the outer window is the client
    // itself.
    while (true) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, outer, &root, &parent, &children, &count))
            return std::nullopt;
        if (children)
            XFree(children);
        if (parent == root)
            break;
        outer = parent;
    }
    XWindowAttributes outerAttributes{};
    if (!XGetWindowAttributes(display, outer, &outerAttributes))
        return std::nullopt;
    // X reports width and height without the border, while x and y name the border's outer corner.
    // A 100 px wide window with a 1 px border is thus 102 px wide outside.
    const int border = outerAttributes.border_width;
    return WindowGeometry{QRect(x, y, attributes.width, attributes.height),
                          QRect(outerAttributes.x, outerAttributes.y, outerAttributes.width + 2 * border,
                                outerAttributes.height + 2 * border)};
}

// Viewable means that the window and all its ancestors are mapped, so a client inside an unmapped
// frame counts as hidden. A window that no longer exists gives false.
bool XServer::isViewable(unsigned long window) const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_connection->display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

// The picture has the size of the requested rectangle, and parts beyond the screen stay black. It
// is read from the root, so a window that covers another shows up in it.
QImage XServer::grab(const QRect &rect) const
{
    const QRect onScreen = rect.intersected(QRect(0, 0, kScreenWidth, kScreenHeight));
    QImage picture(rect.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    if (onScreen.isEmpty())
        return picture;
    XImage *image = XGetImage(m_connection->display, m_connection->root, onScreen.x(), onScreen.y(),
                              unsigned(onScreen.width()), unsigned(onScreen.height()), AllPlanes, ZPixmap);
    if (!image)
        return picture;
    // Xvfb at depth 24 keeps 8 bits per channel; the masks say where each one is.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        // Shifts the mask down to its lowest set bit, then applies the same shift to the pixel.
        // For pixel 0xDCDCDC and mask 0xFF00 the shift is 8 and the result is 0xDC, or 220.
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return int((pixel >> shift) & mask);
    };
    for (int y = 0; y < onScreen.height(); ++y) {
        // Places the visible part at its offset in the request: if the rectangle starts at y = -5,
        // screen row 0 lands in picture row 5.
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(onScreen.y() - rect.y() + y));
        for (int x = 0; x < onScreen.width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            line[onScreen.x() - rect.x() + x] = qRgb(
                channel(p, image->red_mask), channel(p, image->green_mask), channel(p, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

// A point outside the screen reads as black.
QRgb XServer::pixel(QPoint point) const
{
    return grab(QRect(point, QSize(1, 1))).pixel(0, 0);
}

// Sent straight to the window, so it works without a window manager. With an empty event mask the
// server delivers it to the client that created the window, and that program decides how to close.
void XServer::sendDeleteWindow(unsigned long window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_connection->atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(m_connection->atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_connection->display, window, False, NoEventMask, &event);
    XSync(m_connection->display, False);
}

// Goes to the root for a window manager to act on, so it has no effect on a bare server.
void XServer::sendNetCloseWindow(unsigned long window) const
{
    // Source 2: a pager or task bar, that is, the user.
    m_connection->sendToRoot(window, m_connection->atom("_NET_CLOSE_WINDOW"), CurrentTime, 2, 0);
}

// One message carries both directions, so they change together. The final 2 marks the request as
// coming from the user, as in the close request above.
void XServer::setMaximised(unsigned long window, bool maximised) const
{
    constexpr long kRemove = 0, kAdd = 1;
    m_connection->sendToRoot(window, m_connection->atom("_NET_WM_STATE"), maximised ? kAdd : kRemove,
                             long(m_connection->atom("_NET_WM_STATE_MAXIMIZED_VERT")),
                             long(m_connection->atom("_NET_WM_STATE_MAXIMIZED_HORZ")), 2);
}

} // namespace xsession
