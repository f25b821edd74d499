// The real program on a private X server, as the end-to-end tests start, look at and close it.
#pragma once

#include "x_session.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace e2e {

using namespace xsession;

// What the layout fixes, in pixels of the client area.
constexpr int kPanelLeft = 120;
constexpr std::array<int, 3> kSlotTops = {24, 144, 264}; // top, middle and bottom slot
constexpr QSize kPanelSize(813, 112);
constexpr QSize kMinimumOuterSize(946, 174);
constexpr QRgb kBackground = qRgb(220, 220, 220);

// The pictures the program was built with, one per line, as the screen shows them.
inline const QImage &panelPicture(int line)
{
    static const std::array<QImage, 3> pictures = [] {
        std::array<QImage, 3> loaded;
        for (int i = 0; i < 3; ++i) {
            const QString path = QStringLiteral(KORVANTA_ASSET_DIR "/panel_line%1.bmp").arg(i + 1);
            loaded[size_t(i)] = QImage(path).convertToFormat(QImage::Format_RGB32);
        }
        return loaded;
    }();
    return pictures[size_t(line - 1)];
}

// One running copy of the program and its window.
class RunningKorvanta
{
public:
    RunningKorvanta(const XServer &server)
        : m_server(server), m_process(std::make_unique<Process>(std::vector<std::string>{KORVANTA_PROGRAM},
                                                                server.environment()))
    {
    }

    // Waits up to 15 s for the window (a loaded machine starts it slowly); false when none appeared.
    bool waitForWindow()
    {
        const auto found = m_server.findWindow(m_process->pid(), "Korvanta", 15s);
        if (found)
            m_window = *found;
        return found.has_value();
    }

    Process &process() { return *m_process; }
    unsigned long window() const { return m_window; }
    std::string windowId() const { return std::to_string(m_window); }
    WindowGeometry geometry() const { return m_server.geometry(m_window).value_or(WindowGeometry{}); }

    // The part of a slot that lies inside the client area, in screen coordinates.
    QRect slot(int index) const
    {
        const QRect client = geometry().client;
        const QRect panel(client.topLeft() + QPoint(kPanelLeft, kSlotTops[size_t(index)]), kPanelSize);
        return panel.intersected(client);
    }

    // Which line's panel the slot shows exactly, or 0 while it shows none (in motion, or not drawn).
    int lineInSlot(int index) const
    {
        const QRect visible = slot(index);
        if (visible.isEmpty())
            return 0;
        const QImage shown = m_server.grab(visible);
        for (int line = 1; line <= 3; ++line) {
            if (shown == panelPicture(line).copy(QRect(QPoint(0, 0), visible.size())))
                return line;
        }
        return 0;
    }
    int lineOnShow() const { return lineInSlot(0); }

    // Every pixel of the client area's bare background (around the gauge and the top slot's panel,
    // below the strips) is the background colour.
    bool showsBackground() const
    {
        const QPoint origin = geometry().client.topLeft();
        for (const QRect &area : {QRect(0, 24, 8, 115), QRect(8, 24, 105, 8), QRect(113, 24, 7, 115),
                                  QRect(933, 24, 5, 115), QRect(0, 136, 938, 3)}) {
            const QImage shown = m_server.grab(area.translated(origin));
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixel(x, y) != kBackground)
                        return false;
                }
            }
        }
        return true;
    }

private:
    const XServer &m_server;
    std::unique_ptr<Process> m_process;
    unsigned long m_window = 0;
};

inline double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

} // namespace e2e
