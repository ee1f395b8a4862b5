#include "funcoes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

bool CloseField(std::FILE*& field)
{
    if (!field)
        return true;
    bool ok = !std::ferror(field);
    ok = (std::fclose(field) == 0) && ok;
    field = nullptr;
    return ok;
}

// Bytes of an input stream's buffer: stdio's own is the file system's block
// (4 KiB), a read call each; a year of hours takes a quarter of the calls.
constexpr std::size_t InputBufferBytes = 16 * 1024;

bool OpenInput(std::FILE*& field, std::unique_ptr<char[]>& buffer, const char* path)
{
    field = nullptr;
    if (!path)
        return false;
    // O_NONBLOCK: a FIFO without a writer would block the open.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    field = ::fdopen(fd, "r");
    if (!field) {
        ::close(fd);
        return false;
    }
    if (!buffer)
        buffer = std::make_unique_for_overwrite<char[]>(InputBufferBytes);
    std::setvbuf(field, buffer.get(), _IOFBF, InputBufferBytes);
    return true;
}

bool OpenOutput(AtomicFile& file, std::FILE*& field, const char* path)
{
    field = nullptr;
    int error = 0;
    if (!path || !file.Open(path, error))
        return false;
    field = file.Stream();
    return true;
}

bool CommitOutput(AtomicFile& file, std::FILE*& field)
{
    if (field != file.Stream() || !field)
        return CloseField(field);  // an attached stream, or none
    field = nullptr;
    int error = 0;
    return file.Commit(error);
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

bool TFuncoes::OpenTryInput(const char* path) { return OpenInput(TryInFile, tryInBuffer_, path); }
bool TFuncoes::OpenPropsOutput(const char* path) { return OpenOutput(propsOutput_, PropsFile, path); }
bool TFuncoes::OpenRawInput(const char* path) { return OpenInput(RawFile, rawBuffer_, path); }
bool TFuncoes::OpenTryOutput(const char* path) { return OpenOutput(tryOutput_, TryOutFile, path); }
bool TFuncoes::AttachPropsOutput(std::FILE* stream) { return Attach(PropsFile, stream); }
bool TFuncoes::AttachTryOutput(std::FILE* stream) { return Attach(TryOutFile, stream); }

bool TFuncoes::CloseTryInput() { return CloseField(TryInFile); }
bool TFuncoes::ClosePropsOutput() { return CommitOutput(propsOutput_, PropsFile); }
bool TFuncoes::CloseRawInput() { return CloseField(RawFile); }
bool TFuncoes::CloseTryOutput() { return CommitOutput(tryOutput_, TryOutFile); }

void TFuncoes::DiscardPropsOutput()
{
    if (PropsFile == propsOutput_.Stream())
        PropsFile = nullptr;
    propsOutput_.Abandon();
    CloseField(PropsFile);
}

void TFuncoes::DiscardTryOutput()
{
    if (TryOutFile == tryOutput_.Stream())
        TryOutFile = nullptr;
    tryOutput_.Abandon();
    CloseField(TryOutFile);
}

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
