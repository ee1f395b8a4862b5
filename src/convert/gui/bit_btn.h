#pragma once

#include <QIcon>
#include <QPushButton>

// A button with a glyph beside its caption, both centred. When the button is
// too narrow for both, the glyph gives way to the caption.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(const QIcon& glyph, const QString& caption, QWidget* parent = nullptr);

    // Whether the glyph is drawn at the button's present width.
    bool GlyphShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int GlyphSize = 12;
    static constexpr int Spacing = 3;
    static constexpr int Margin = 3;

    QIcon glyph;
};
