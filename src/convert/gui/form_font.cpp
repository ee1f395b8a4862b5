#include "form_font.h"

#include <QStringList>

namespace {

// The designs ask for Windows fonts; the metric-compatible free fonts take
// their place, so that captions fill their controls as designed.
void InstallSubstitutes()
{
    static const bool done = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                    QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        return true;
    }();
    (void)done;
}

}  // namespace

QFont NamedFont(const QString& family, int pixelSize)
{
    InstallSubstitutes();
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

QFont FormFont()
{
    QFont font = NamedFont(QStringLiteral("MS Sans Serif"), 11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
