// Painting a container's surface, and repainting the windowless controls that a handler moved.
#include "repaint.h"

#include "control.h"

#include <QColor>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace forms {

void paintSurface(QPainter &painter, const QRegion &dirty, Colour ground, const Container &container)
{
    // The ground under an opaque picture would be painted over at once.
    QRegion bare = dirty;
    for (const WindowlessControl *control : container.windowless()) {
        if (control->coversBoxOpaquely())
            bare -= control->pixelBox();
    }
    const QColor colour(red(ground), green(ground), blue(ground));
    paintByRectangle(painter, bare, [&](const QRect &rect) { painter.fillRect(rect, colour); });
    container.paintWindowless(painter, dirty);
}

void MoveRepaint::moved(const WindowlessControl &control, const QRect &from, const QRect &to)
{
    if (!m_collecting) {
        control.container().invalidate(QRegion(from) + to);
        return;
    }
    // A control moved twice in one run needs only its first and its last box repainted.
    for (Move &move : m_moves) {
        if (move.control == &control) {
            move.to = to;
            return;
        }
    }
    m_moves.push_back({&control, from, to, control.container().surface()->size()});
}

void MoveRepaint::changed(const Container &container)
{
    if (m_collecting && std::find(m_changed.begin(), m_changed.end(), &container) == m_changed.end())
        m_changed.push_back(&container);
}

void MoveRepaint::repaintCollected()
{
    m_collecting = false;
    for (std::size_t i = 0; i < m_moves.size(); ++i) {
        const Container &container = m_moves[i].control->container();
        const bool first =
            std::none_of(m_moves.begin(), m_moves.begin() + std::ptrdiff_t(i),
                         [&](const Move &move) { return &move.control->container() == &container; });
        if (first)
            repaint(container);
    }
    m_moves.clear();
    m_changed.clear();
}

void MoveRepaint::repaint(const Container &container) const
{
    if (copy(container))
        return;
    QRegion boxes;
    for (const Move &move : m_moves) {
        if (&move.control->container() == &container && move.from != move.to)
            boxes += QRegion(move.from) + move.to;
    }
    container.invalidate(boxes);
}

// The copy is right only where the surface shows nothing but the moved controls on flat ground:
// QWidget::scroll copies whatever the backing store holds, child surfaces' pixels included, and does
// not move the children.
bool MoveRepaint::copy(const Container &container) const
{
    if (std::find(m_changed.begin(), m_changed.end(), &container) != m_changed.end())
        return false;
    QWidget *const surface = container.surface();
    std::optional<QPoint> offset;
    QRegion boxes;
    for (const Move &move : m_moves) {
        if (&move.control->container() != &container)
            continue;
        const QPoint step = move.to.topLeft() - move.from.topLeft();
        if (move.to.size() != move.from.size() || move.surfaceSize != surface->size() || step.isNull() ||
            (offset && step != *offset))
            return false;
        offset = step;
        boxes += QRegion(move.from) + move.to;
    }
    const QRegion open =
        container.uncovered((boxes & surface->rect()).boundingRect(), Container::ChildSurfaces::All);
    if (open.rectCount() != 1)
        return false;
    const QRect copied = open.boundingRect();
    for (const WindowlessControl *control : container.windowless()) {
        const bool moving = std::any_of(m_moves.begin(), m_moves.end(),
                                        [&](const Move &move) { return move.control == control; });
        if (!moving && control->pixelBox().intersects(copied))
            return false;
    }
    surface->scroll(offset->x(), offset->y(), copied);
    // What lies outside the copy: off the surface, or under a child surface.
    container.invalidate(boxes - copied);
    return true;
}

} // namespace forms
