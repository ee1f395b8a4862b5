#pragma once

// Small EPW files written by tests: a header with a LOCATION line of one's
// own and consecutive hourly records.

#include <string>

// The eight header lines, LOCATION given whole (without its line end).
inline std::string EpwHeaderText(
    const std::string& location = "LOCATION,Teste,SP,BRA,Teste,000001,-23.5,-46.6,-3.0,760")
{
    return location + "\n"
           "DESIGN CONDITIONS,0\n"
           "TYPICAL/EXTREME PERIODS,0\n"
           "GROUND TEMPERATURES,0\n"
           "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
           "COMMENTS 1,\n"
           "COMMENTS 2,\n"
           "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
}

// `hours` consecutive records from 1 January 1 h, dry bulb 20.5 + k mod 10
// degC (or `dryBulb` when given), dew point 12 degC, RH 60 %.
inline std::string EpwRecordsText(int hours, const char* dryBulb = nullptr)
{
    std::string text;
    int month = 1, day = 1, hour = 1;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int k = 0; k < hours; ++k) {
        const std::string db = dryBulb ? std::string(dryBulb) : std::to_string(20 + k % 10) + ".5";
        text += "2026," + std::to_string(month) + "," + std::to_string(day) + "," + std::to_string(hour) + ",60,*," +
                db + ",12.0,60,92697,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0," +
                "0,0,0,0,0,0,0,0,0,0\n";  // the 35 fields of an EPW record
        if (++hour > 24) {
            hour = 1;
            if (++day > days[month - 1]) {
                day = 1;
                ++month;
            }
        }
    }
    return text;
}
