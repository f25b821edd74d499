// The running cost against its floor: Korvanta at its design size, Korvanta tall (the static stack,
// its scroll timer still ticking), the floor program (an empty window with a 10 ms precise timer
// that does nothing) and the empty window, side by side at the same time, each on its own Xvfb with
// openbox, so that the machine's noise falls on all alike. After a warm-up, over one carousel period:
// the run time of all threads, wake-ups and threads; resident memory at the end. Prints the figures
// of each round and the medians of the ratios; judges nothing.
#include "x_session.h"

#include <QSize>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace xsession;

constexpr int kRounds = 3;
constexpr auto kWarmUp = 3s;
// One carousel period: three pauses of 5 s and three scroll runs of 1.8 s.
constexpr auto kPeriod = 20400ms;
// Taller than the height at which the panels stand still in their slots.
constexpr QSize kTallClient(944, 600);

std::vector<std::string> tasks(pid_t pid)
{
    std::vector<std::string> names;
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *dir = opendir(folder.c_str())) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] != '.')
                names.push_back(folder + "/" + entry->d_name);
        }
        closedir(dir);
    }
    return names;
}

long statusField(const std::string &status, const std::string &field)
{
    std::ifstream in(status);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

struct Sample
{
    double cpuSeconds = 0; // run time of all threads (schedstat's first field)
    long voluntarySwitches = 0;
    int threads = 0;
};

Sample sample(pid_t pid)
{
    Sample result;
    for (const std::string &task : tasks(pid)) {
        std::ifstream schedstat(task + "/schedstat");
        unsigned long long runNs = 0;
        if (schedstat >> runNs) {
            result.cpuSeconds += double(runNs) / 1e9;
            result.voluntarySwitches += statusField(task + "/status", "voluntary_ctxt_switches");
            ++result.threads;
        }
    }
    return result;
}

double residentMiB(pid_t pid)
{
    return double(statusField("/proc/" + std::to_string(pid) + "/status", "VmRSS")) / 1024.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Subject
{
    const char *label;
    std::vector<std::string> argv;
    std::string windowName;
    QSize client; // empty: the size the program gives itself
};

struct Running
{
    std::unique_ptr<XServer> server;
    std::unique_ptr<Process> process;
    Sample before;
};

struct Figures
{
    double cpuPercent = 0;
    double wakeUpsPerSecond = 0;
    int threads = 0;
    double rssMiB = 0;
};

// One round: every subject started at once, measured over the same span. Empty on a failure.
std::vector<Figures> round(const std::vector<Subject> &subjects)
{
    std::vector<Running> running(subjects.size());
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        running[i].server = std::make_unique<XServer>();
        if (!running[i].server->startWindowManager()) {
            std::printf("  openbox did not start for %s\n", subjects[i].label);
            return {};
        }
    }
    for (std::size_t i = 0; i < subjects.size(); ++i)
        running[i].process = std::make_unique<Process>(subjects[i].argv, running[i].server->environment());
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        const XServer &server = *running[i].server;
        const auto window = server.findWindow(running[i].process->pid(), subjects[i].windowName, 10s);
        if (!window) {
            std::printf("  no window of %s (%s)\n", subjects[i].label,
                        running[i].process->running() ? "still running" : "ended");
            return {};
        }
        if (subjects[i].client.isEmpty())
            continue;
        const QSize client = subjects[i].client;
        server.xdotool({"windowsize", std::to_string(*window), std::to_string(client.width()),
                        std::to_string(client.height())});
        if (!pollUntil(
                [&] { return server.geometry(*window).value_or(WindowGeometry{}).client.size() == client; },
                5s)) {
            std::printf("  %s did not take the client size %dx%d\n", subjects[i].label, client.width(),
                        client.height());
            return {};
        }
    }
    std::this_thread::sleep_for(kWarmUp);
    for (Running &r : running)
        r.before = sample(r.process->pid());
    const auto start = Clock::now();
    std::this_thread::sleep_for(kPeriod);
    const double span = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<Figures> figures;
    for (Running &r : running) {
        const Sample after = sample(r.process->pid());
        figures.push_back({100.0 * (after.cpuSeconds - r.before.cpuSeconds) / span,
                           double(after.voluntarySwitches - r.before.voluntarySwitches) / span, after.threads,
                           residentMiB(r.process->pid())});
    }
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s KORVANTA MINIMAL_WINDOW\n", argv[0]);
        return 2;
    }
    const std::string korvanta = argv[1], minimal = argv[2];
    enum { kDesign, kTall, kFloor, kEmpty };
    const std::vector<Subject> subjects = {
        {"korvanta, design size", {korvanta}, "Korvanta", {}},
        {"korvanta, tall 944x600", {korvanta}, "Korvanta", kTallClient},
        {"floor: 10 ms timer", {minimal, "--tick"}, "Minimal", {}},
        {"empty window", {minimal}, "Minimal", {}},
    };

    std::printf("Running cost: the four programs at the same time, each on its own Xvfb with openbox;\n"
                "%.0f s warm-up, then one carousel period (%.1f s). CPU: run time of all threads\n"
                "(/proc/PID/task/*/schedstat), %% of one core; wake-ups: voluntary context switches of all\n"
                "threads a second; threads at the end; VmRSS at the end.\n",
                std::chrono::duration<double>(kWarmUp).count(),
                std::chrono::duration<double>(kPeriod).count());
    std::vector<double> designRatios, tallRatios, memoryRatios;
    for (int r = 1; r <= kRounds; ++r) {
        std::vector<Figures> figures = round(subjects);
        // A program that did not come up on a fresh server is started again once.
        if (figures.empty())
            figures = round(subjects);
        if (figures.empty())
            return 1;
        std::printf("round %d\n", r);
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            std::printf("  %-24s CPU %5.2f %%  wake-ups %6.1f/s  threads %2d  VmRSS %6.1f MiB\n",
                        subjects[i].label, figures[i].cpuPercent, figures[i].wakeUpsPerSecond,
                        figures[i].threads, figures[i].rssMiB);
        }
        designRatios.push_back(figures[kDesign].cpuPercent / figures[kFloor].cpuPercent);
        tallRatios.push_back(figures[kTall].cpuPercent / figures[kFloor].cpuPercent);
        memoryRatios.push_back(figures[kDesign].rssMiB / figures[kEmpty].rssMiB);
        std::printf("  design/floor %.2f  tall/floor %.2f  memory korvanta/empty %.2f\n", designRatios.back(),
                    tallRatios.back(), memoryRatios.back());
    }
    std::printf("medians of %d rounds: design/floor %.2f (goal <= 1.10)  tall/floor %.2f (goal <= 1.10)  "
                "memory korvanta/empty %.2f (goal <= 1.25)\n",
                kRounds, median(designRatios), median(tallRatios), median(memoryRatios));
    return 0;
}
