// SizeRequests: the client sizes that a window has asked the window system for and that it has
// not yet reported back, and what each report of a size means for them.
#pragma once

#include <QSize>

#include <array>
#include <cstddef>

namespace forms {

// The window system answers size requests in the order they reach it and reports every change in
// that order. A size that it chose itself (a drag of the frame, another program's request) and that
// it reports while one of our requests is still unanswered was applied before that request: when the
// request is answered, it has put back a size of ours over the newer one.
class SizeRequests
{
public:
    enum class Report {
        Answer,              // the answer to one of our requests
        AnswerOverNewerSize, // the answer to our last request, which replaced a newer foreign size
        Foreign,             // a size of the window system's own
    };

    // A request has gone to the window system.
    void sent(QSize size);
    // The window system reports `size`.
    Report reported(QSize size);
    bool outstanding() const { return m_count > 0; }

private:
    // Only a few requests are in flight at a time; one that is never answered (a window manager
    // that refuses a size without a word) is pushed out by later ones.
    static constexpr std::size_t kCapacity = 8;
    std::array<QSize, kCapacity> m_sizes; // oldest first
    std::size_t m_count = 0;
    bool m_lastOvertaken = false; // a foreign size was reported after the last request was sent
};

} // namespace forms
