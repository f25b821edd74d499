// SizeRequests: matching the window system's reports to the requests still in flight.
#include "size_requests.h"

#include <algorithm>

namespace forms {

void SizeRequests::sent(QSize size)
{
    if (m_count == kCapacity) {
        std::move(m_sizes.begin() + 1, m_sizes.end(), m_sizes.begin());
        --m_count;
    }
    m_sizes[m_count++] = size;
    m_lastOvertaken = false;
}

SizeRequests::Report SizeRequests::reported(QSize size)
{
    const auto begin = m_sizes.begin(), end = m_sizes.begin() + std::ptrdiff_t(m_count);
    // Answers come in order: the oldest request of that size is the one answered, and any older one
    // was answered otherwise or not at all.
    const auto answered = std::find(begin, end, size);
    if (answered == end) {
        m_lastOvertaken = m_lastOvertaken || m_count > 0;
        return Report::Foreign;
    }
    std::move(answered + 1, end, begin);
    m_count -= std::size_t(answered - begin) + 1;
    if (m_count > 0 || !m_lastOvertaken)
        return Report::Answer;
    m_lastOvertaken = false;
    return Report::AnswerOverNewerSize;
}

} // namespace forms
