#pragma once

// Portuguese month abbreviations of the reports and charts, capitalised
// ("Jan" ... "Dez") and in lower case ("jan" ... "dez"); "" out of 1-12.
inline constexpr const char* MonthAbbreviations[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                                        "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
inline constexpr const char* MonthAbbreviationsLower[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                             "jul", "ago", "set", "out", "nov", "dez"};

inline const char* MonthAbbreviation(int month) { return month >= 1 && month <= 12 ? MonthAbbreviations[month - 1] : ""; }
inline const char* MonthAbbreviationLower(int month)
{
    return month >= 1 && month <= 12 ? MonthAbbreviationsLower[month - 1] : "";
}
