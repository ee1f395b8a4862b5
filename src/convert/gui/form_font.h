#pragma once

#include <QFont>

// The font of the program's windows: "MS Sans Serif", 11 pixels high, or
// the nearest font the system has.
QFont FormFont();
// The font of a window's title text in the given family and pixel height,
// or the nearest font the system has ("Times New Roman" and the like).
QFont NamedFont(const QString& family, int pixelSize);
