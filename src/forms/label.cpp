// Label: its font, its text and its background, drawn on the container's surface.
#include "label.h"

#include <QPainter>
#include <cmath>

namespace forms {
namespace {

// A point is 1/72 inch and the grid has 96 pixels to the inch, so one point is 4/3 of a pixel.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

QColor toQColor(Colour colour)
{
    return QColor(red(colour), green(colour), blue(colour));
}

} // namespace

QFont makeFont(const FontSpec &spec)
{
    QFont font;
    // The asked-for face first; where it is absent, a sans-serif face of Debian's font packages.
    font.setFamilies({QString::fromStdString(spec.face), "Liberation Sans", "DejaVu Sans"});
    // Qt takes whole pixels only, so the size is rounded to the nearest: 8 points give 10.67,
    // which becomes 11.
    font.setPixelSize(int(std::lround(spec.points * kPixelsPerPoint)));
    // The cast maps nothing: the number must already be on Qt's own weight scale, where 400 is
    // normal.
    font.setWeight(QFont::Weight(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeout);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

Label::Label(Form &form, Container &container, const ControlSpec &spec)
    : WindowlessControl(form, container, spec, "Label"), m_caption(spec.caption), m_fontSpec(spec.font),
      m_font(makeFont(spec.font)), m_alignment(spec.alignment), m_opaqueBackground(spec.opaqueBackground)
{
}

// The dirty region is ignored, so the whole label is drawn even when only a corner of it needs
// paint.
void Label::paint(QPainter &painter, const QRegion &) const
{
    const QRect box = pixelBox();
    // Without this fill, whatever was painted beneath stays visible around the letters.
    if (m_opaqueBackground)
        painter.fillRect(box, toQColor(kControlSurfaceColour));
    const Qt::Alignment horizontal = m_alignment == Alignment::Right    ? Qt::AlignRight
                                     : m_alignment == Alignment::Center ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft;
    // The painter is shared with the caller, so the clip, font and pen set below must not outlast
    // this call.
    painter.save();
    painter.setClipRect(box);
    painter.setFont(m_font);
    painter.setPen(toQColor(kControlTextColour));
    // A line break in the caption is drawn as a space, and long text does not wrap.
    painter.drawText(box, int(horizontal | Qt::AlignTop | Qt::TextSingleLine),
                     QString::fromStdString(m_caption));
    painter.restore();
}

} // namespace forms
