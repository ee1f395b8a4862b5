#pragma once

#include <string>
#include <string_view>

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF). NUL bytes are well-formed.
bool IsUtf8(std::string_view bytes);

// The text as UTF-8: unchanged when it already is, otherwise read as
// Windows-1252 (latin-1 with the printable 0x80-0x9F of Windows), the way
// files written in Brazil usually are; the five bytes Windows-1252 leaves
// undefined become U+FFFD. Never fails, so a name can always be shown.
std::string TextAsUtf8(std::string_view bytes);
