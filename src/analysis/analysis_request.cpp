#include "analysis_request.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

bool AnalysisRequest::SameReading(const AnalysisRequest& other) const
{
    AnalysisRequest a = *this;
    a.comfort = other.comfort;
    a.heatingBaseC = other.heatingBaseC;
    a.coolingBaseC = other.coolingBaseC;
    return a == other;
}

namespace {

// Shortest "%.*f" that reads back to the same float the engine keeps.
std::string ValueText(double value)
{
    char text[64];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (static_cast<float>(std::strtod(text, nullptr)) == static_cast<float>(value))
            break;
    }
    return text;
}

}  // namespace

ConversionEntries AnalysisEntries(const AnalysisRequest& r, const std::string& path)
{
    ConversionEntries e;
    e.inputPath = path;
    e.standardOutput = true;  // never written: the hours are only read
    e.start = r.start;
    e.end = r.end;
    e.humidity = r.humidity;
    switch (r.pressure) {
    case AnalysisRequest::Pressure::FileElevation:
        e.pressureSource = PressureSource::FileElevation;
        break;
    case AnalysisRequest::Pressure::TypedPressure:
        e.pressureSource = PressureSource::Entered;
        e.pressureGiven = true;
        e.valueText = ValueText(r.pressureKPa);
        break;
    case AnalysisRequest::Pressure::TypedAltitude:
        e.pressureSource = PressureSource::Entered;
        e.valueText = ValueText(r.altitudeM);
        break;
    case AnalysisRequest::Pressure::StationHourly:
        e.pressureSource = PressureSource::StationHourly;
        break;
    }
    if (r.otherKind != AnalysisRequest::OtherKind::Try) {
        e.kind = ConversionKind::Try;
        e.dataStart = r.dataStart;
        e.rhInput = r.otherKind == AnalysisRequest::OtherKind::RawHumidity;
    }
    return e;
}

AnalysisRequest::OtherKind OtherKindOfName(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".raw") != 0)
        return AnalysisRequest::OtherKind::Try;
    return RawNameSaysRelativeHumidity(name) ? AnalysisRequest::OtherKind::RawHumidity
                                                  : AnalysisRequest::OtherKind::RawWetBulb;
}
