#include "bit_btn.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TBitBtn::TBitBtn(const QIcon& glyph, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), glyph(glyph)
{
}

bool TBitBtn::GlyphShown() const
{
    const int needed = GlyphSize + Spacing + fontMetrics().horizontalAdvance(text());
    return needed <= width() - 2 * Margin;
}

void TBitBtn::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The frame and the focus mark from the style; glyph and caption here.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const bool shown = GlyphShown();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int contentWidth = shown ? GlyphSize + Spacing + textWidth : textWidth;
    const bool down = isDown() || isChecked();
    const int shift = down ? 1 : 0;
    int x = (width() - contentWidth) / 2 + shift;
    const int centreY = height() / 2 + shift;
    if (shown) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        painter.drawPixmap(x, centreY - GlyphSize / 2, glyph.pixmap(GlyphSize, GlyphSize, mode));
        x += GlyphSize + Spacing;
    }
    const QRect textRect(std::max(x, Margin), 0, std::min(textWidth, width() - 2 * Margin), height());
    painter.drawItemText(textRect.translated(0, shift), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                         text(), QPalette::ButtonText);
}
