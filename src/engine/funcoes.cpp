#include "funcoes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool OpenInto(std::FILE*& field, const char* path, const char* mode)
{
    field = path ? std::fopen(path, mode) : nullptr;
    return field != nullptr;
}

bool OpenInput(std::FILE*& field, const char* path)
{
    if (!OpenInto(field, path, "r"))
        return false;
    struct stat info;
    if (::fstat(::fileno(field), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(field);
        field = nullptr;
        return false;
    }
    return true;
}

bool Attach(std::FILE*& field, std::FILE* stream)
{
    field = nullptr;
    if (!stream)
        return false;
    std::fflush(stream);
    int fd = ::dup(::fileno(stream));
    if (fd < 0)
        return false;
    field = ::fdopen(fd, "w");
    if (!field)
        ::close(fd);
    return field != nullptr;
}

bool CloseField(std::FILE*& field)
{
    if (!field)
        return true;
    bool ok = !std::ferror(field);
    ok = (std::fclose(field) == 0) && ok;
    field = nullptr;
    return ok;
}

void SkipLine(std::FILE* f)
{
    if (!f || std::feof(f))
        return;
    int c;
    do {
        c = std::fgetc(f);
    } while (c != '\n' && c != EOF);
}

}  // namespace

bool TFuncoes::OpenTryInput(const char* path) { return OpenInput(TryInFile, path); }
bool TFuncoes::OpenPropsOutput(const char* path) { return OpenInto(PropsFile, path, "w"); }
bool TFuncoes::OpenRawInput(const char* path) { return OpenInput(RawFile, path); }
bool TFuncoes::OpenTryOutput(const char* path) { return OpenInto(TryOutFile, path, "w"); }
bool TFuncoes::AttachPropsOutput(std::FILE* stream) { return Attach(PropsFile, stream); }
bool TFuncoes::AttachTryOutput(std::FILE* stream) { return Attach(TryOutFile, stream); }

bool TFuncoes::CloseTryInput() { return CloseField(TryInFile); }
bool TFuncoes::ClosePropsOutput() { return CloseField(PropsFile); }
bool TFuncoes::CloseRawInput() { return CloseField(RawFile); }
bool TFuncoes::CloseTryOutput() { return CloseField(TryOutFile); }

void TFuncoes::SetPressure(float pressureKPa) { Pressure = pressureKPa; }

bool TFuncoes::SetInterval(int startDay, int startMonth, int startHour, int endDay, int endMonth, int endHour)
{
    if (CompareDates(startDay, startMonth, startHour, endDay, endMonth, endHour) == 1)
        return false;
    StartDay = startDay;
    StartMonth = startMonth;
    StartHour = startHour;
    EndDay = endDay;
    EndMonth = endMonth;
    EndHour = endHour;
    return true;
}

bool TFuncoes::SetDataStart(int day, int month, int hour)
{
    if (CompareDates(day, month, hour, StartDay, StartMonth, StartHour) == 1)
        return false;
    DataDay = day;
    DataMonth = month;
    DataHour = hour;
    return true;
}

void TFuncoes::SetRhInput(bool flag) { RhInput = flag; }

int TFuncoes::CompareDates(int day1, int month1, int hour1, int day2, int month2, int hour2)
{
    if (month1 != month2)
        return month1 > month2 ? 1 : -1;
    if (day1 != day2)
        return day1 > day2 ? 1 : -1;
    if (hour1 != hour2)
        return hour1 > hour2 ? 1 : -1;
    return 0;
}

int TFuncoes::DaysInMonth(int month)
{
    if (month < 1)
        month = 1;
    if (month > 12)
        month = 12;
    return DaysPerMonth[month];
}

void TFuncoes::NextHour(int& day, int& month, int& hour)
{
    ++hour;
    if (hour > 23) {
        hour = 0;
        ++day;
        // Month 13 is past the end of the year; it only ever compares as later.
        if (day > DaysInMonth(month)) {
            day = 1;
            ++month;
        }
    }
}

int TFuncoes::SkipToIntervalStart(std::FILE* in, int& day, int& month, int& hour, ProgressSink& progress) const
{
    int count = 0;
    while (CompareDates(day, month, hour, StartDay, StartMonth, StartHour) == -1 && !std::feof(in)) {
        NextHour(day, month, hour);
        ++count;
        SkipLine(in);
        progress.StepIt();
    }
    return count;
}

bool TFuncoes::BeforeIntervalEnd(int count, int day, int month, int hour) const
{
    return count < HoursPerYear && CompareDates(day, month, hour, EndDay, EndMonth, EndHour) != 1;
}

void TFuncoes::SkipTryLine() { SkipLine(TryInFile); }
void TFuncoes::SkipRawLine() { SkipLine(RawFile); }
