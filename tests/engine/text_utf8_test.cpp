// Names from files are shown as UTF-8 whatever encoding they came in.

#include "engine/text_utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextUtf8, WellFormedUtf8IsToldFromEverythingElse)
{
    // Cases from the Unicode standard's table of well-formed byte sequences
    // (Table 3-7) and its examples of ill-formed ones.
    struct Case {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"", true},
        {"S\xC3\xA3o Paulo", true},                  // São Paulo
        {std::string("Mia\0mi", 6), true},           // NUL is a character
        {"\xE2\x82\xAC", true},                      // €
        {"\xF0\x9F\x8C\xA1", true},                  // U+1F321 thermometer
        {"\xF4\x8F\xBF\xBF", true},                  // U+10FFFF, the last
        {"S\xE3o Paulo", false},                     // latin-1 ã
        {"\xC0\xAF", false},                         // overlong '/'
        {"\xE0\x80\xAF", false},                     // overlong '/'
        {"\xED\xA0\x80", false},                     // surrogate U+D800
        {"\xF4\x90\x80\x80", false},                 // above U+10FFFF
        {"\xC3", false},                             // cut short at the end
        {"\xE2\x82", false},                         // cut short at the end
        {"\x80", false},                             // a lone continuation byte
        {"\xFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(IsUtf8(c.bytes), c.utf8);
    }
}

TEST(TextUtf8, Latin1NamesBecomeTheirUtf8Letters)
{
    // Windows-1252 code chart: 0xE3 ã, 0xE7 ç, 0xC9 É, 0x80 €, 0x93/0x94 quotes,
    // 0x81 undefined.
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"S\xE3o Paulo", "S\xC3\xA3o Paulo"},
        {"Florian\xF3polis", "Florian\xC3\xB3polis"},
        {"Fortaleza \x80 \x93" "A\x94", "Fortaleza \xE2\x82\xAC \xE2\x80\x9C" "A\xE2\x80\x9D"},
        {"Bras\xEDlia \x81", "Bras\xC3\xADlia \xEF\xBF\xBD"},
        {"S\xC3\xA3o Paulo", "S\xC3\xA3o Paulo"},  // already UTF-8: unchanged
        {std::string("a\0\xE7", 3), std::string("a\0\xC3\xA7", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = TextAsUtf8(c.bytes);
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(IsUtf8(text));
    }
}
