// Measures the program and the minimal window from outside, each on a private Xvfb: the time from
// exec to the first painted frame, resident memory, CPU over one carousel period and wake-ups in a
// pause. Prints figures; judges nothing.
#include "x_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace xsession;

// Both windows open at the screen's top left (no window manager); this point of their client area
// shows the background colour in both, and the bare screen is black.
const QPoint kProbe(4, 100);
const QRgb kPainted = qRgb(220, 220, 220);
constexpr int kStartUpRuns = 5;
// One carousel period: three pauses of 5 s and three scroll runs of 1.8 s.
constexpr auto kPeriod = 20400ms;

long statusField(pid_t pid, const std::string &task, const std::string &field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + task + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// Voluntary context switches of all the process's threads: each is a sleep that something woke.
long voluntarySwitches(pid_t pid)
{
    long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] != '.')
                total += statusField(pid, std::string("/task/") + entry->d_name, "voluntary_ctxt_switches");
        }
        closedir(dir);
    }
    return total;
}

// utime + stime of all threads, in seconds.
double cpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::stol(field);
        if (index == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct StartUp
{
    double medianMs = 0;
    std::vector<double> runsMs;
    double rssMiB = 0;
};

StartUp startUp(const std::string &program)
{
    XServer server;
    StartUp result;
    for (int run = 0; run < kStartUpRuns; ++run) {
        pollUntil([&] { return server.pixel(kProbe) != kPainted; }, 5s);
        Process process({program}, server.environment());
        if (!pollUntil([&] { return server.pixel(kProbe) == kPainted; }, 10s, 200us)) {
            std::printf("  %s: no painted frame within 10 s\n", program.c_str());
            return result;
        }
        result.runsMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - process.started()).count());
    }
    result.medianMs = median(result.runsMs);
    Process process({program}, server.environment());
    std::this_thread::sleep_until(process.started() + 10s);
    result.rssMiB = double(statusField(process.pid(), "", "VmRSS")) / 1024.0;
    return result;
}

struct Carousel
{
    double cpuPercent = 0;
    double wakeUpsPause1 = 0;
    double wakeUpsPause2 = 0;
};

// Time from the start: the first pause is about 0-5 s, the second about 6.8-11.8 s.
Carousel carousel(const std::string &program)
{
    XServer server;
    Process process({program}, server.environment());
    const auto start = process.started();
    auto switchesPerSecond = [&](Clock::duration from, Clock::duration to) {
        std::this_thread::sleep_until(start + from);
        const long before = voluntarySwitches(process.pid());
        std::this_thread::sleep_until(start + to);
        return double(voluntarySwitches(process.pid()) - before) /
               std::chrono::duration<double>(to - from).count();
    };
    Carousel result;
    std::this_thread::sleep_until(start + 1s);
    const double cpuBefore = cpuSeconds(process.pid());
    result.wakeUpsPause1 = switchesPerSecond(1500ms, 4500ms);
    result.wakeUpsPause2 = switchesPerSecond(8000ms, 11000ms);
    std::this_thread::sleep_until(start + 1s + kPeriod);
    result.cpuPercent =
        100.0 * (cpuSeconds(process.pid()) - cpuBefore) / std::chrono::duration<double>(kPeriod).count();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s KORVANTA MINIMAL_WINDOW\n", argv[0]);
        return 2;
    }
    const std::string korvanta = argv[1], minimal = argv[2];

    std::printf(
        "Start-up: exec to the first painted frame, seen from outside: a private Xvfb, no window\n"
        "manager, the pixel at client (%d,%d) polled every 0.2 ms with XGetImage on the root window\n"
        "until it turns RGB(220,220,220); median of %d runs. Resident memory: VmRSS 10 s after start.\n",
        kProbe.x(), kProbe.y(), kStartUpRuns);
    const StartUp program = startUp(korvanta), yardstick = startUp(minimal);
    auto runs = [](const StartUp &s) {
        std::string text;
        for (double ms : s.runsMs)
            text += std::to_string(std::lround(ms)) + " ";
        return text;
    };
    std::printf("  korvanta:       %7.1f ms (runs: %s)  VmRSS %6.1f MiB\n", program.medianMs,
                runs(program).c_str(), program.rssMiB);
    std::printf("  minimal window: %7.1f ms (runs: %s)  VmRSS %6.1f MiB\n", yardstick.medianMs,
                runs(yardstick).c_str(), yardstick.rssMiB);
    std::printf("  ratio korvanta / minimal: start-up %.2f, memory %.2f (goal 1.15 or better)\n\n",
                program.medianMs / yardstick.medianMs, program.rssMiB / yardstick.rssMiB);

    std::printf(
        "Carousel: CPU (utime+stime of all threads, /proc/PID/stat) over one period of %.1f s from 1 s\n"
        "after start, as a share of one core; voluntary context switches of all threads a second\n"
        "(/proc/PID/task/*/status) over 3 s inside the first pause (1.5-4.5 s) and the second (8-11 s).\n",
        std::chrono::duration<double>(kPeriod).count());
    const Carousel running = carousel(korvanta), still = carousel(minimal);
    std::printf("  korvanta:       CPU %.2f %% of a core; wake-ups %.1f/s (pause 1), %.1f/s (pause 2)\n",
                running.cpuPercent, running.wakeUpsPause1, running.wakeUpsPause2);
    std::printf("  minimal window: CPU %.2f %% of a core; wake-ups %.1f/s, %.1f/s over the same spans\n",
                still.cpuPercent, still.wakeUpsPause1, still.wakeUpsPause2);
    std::printf("  goals: under 1 %% of a core over the period; at most 2 wake-ups a second in a pause\n");
    return 0;
}
