// Arbitrary bytes as a project file of `hygrovia-cli process` and of the
// page "Processos". The reader either refuses with a reason or gives a
// project whose names are UTF-8; the project either is refused with a reason
// that names where, or gives every state within the air's bounds and every
// load finite; a project written and read again is the same file. Then the
// command line's writers (text, CSV, the JSON list) are run with the file
// named by the input's first bytes and with every state and process renamed
// to a slice of the input, NUL bytes and bytes that are not UTF-8 included:
// whatever the names, each writer finishes and the JSON parses.
// Nothing is opened or printed.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text_utf8.h"
#include "processes/process_report.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool Finite(double x) { return std::isfinite(x); }

void CheckState(const AirState& a)
{
    Check(a.dryBulbC >= StateDryBulbMinC && a.dryBulbC <= StateDryBulbMaxC);
    Check(Finite(a.wetBulbC) && a.wetBulbC <= a.dryBulbC + 1e-3);
    Check(Finite(a.dewPointC) && a.dewPointC <= a.dryBulbC + 1e-3);
    Check(a.relativeHumidityPercent > 0 && a.relativeHumidityPercent <= 100.01);
    Check(a.humidityGPerKg > 0 && Finite(a.enthalpyKJPerKg));
    Check(a.specificVolumeM3PerKg > 0 && Finite(a.specificVolumeM3PerKg));
}

void CheckLoad(const std::optional<double>& v)
{
    if (v)
        Check(Finite(*v));
}

// The command line's three outputs of the answers; the JSON one a list of
// one element per answer, each naming its file.
void CheckWriters(const std::vector<ProjectAnswer>& answers)
{
    const std::string json = ProjectAnswersJson(answers);
    Check(IsUtf8(json));
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    Check(list.is_array() && list.size() == answers.size());
    for (const nlohmann::json& element : list)
        Check(element.is_object() && element.contains("file") && element["file"].is_string());
    const std::string csv = ProjectAnswersCsv(answers);
    Check(csv.rfind("Arquivo,", 0) == 0 && IsUtf8(csv));
    const std::string text = ProjectAnswersText(answers);
    Check(IsUtf8(text));
    for (const ProjectAnswer& a : answers) {
        if (!a.result)
            continue;
        Check(nlohmann::json::parse(ProjectResultJson(*a.result), nullptr, false).is_object());
        Check(!ProjectResultText(*a.result).empty());
        Check(!ProjectResultCsv(*a.result).empty());
    }
}

// The project with each state and process renamed to a slice of the input
// (any bytes) and a number that keeps the names apart, inputs following.
ProcessProject Renamed(const ProcessProject& project, std::string_view bytes)
{
    std::map<std::string, std::string> names;
    std::size_t at = 0;
    const auto rename = [&](std::string& name) {
        const std::size_t length = bytes.empty() ? 0 : 1 + (at * 7) % 9;
        const std::size_t from = bytes.empty() ? 0 : (at * 13) % bytes.size();
        std::string fresh(bytes.substr(from, length));
        fresh += "#" + std::to_string(at++);
        names.emplace(name, fresh);
        name = fresh;
    };
    ProcessProject p = project;
    for (StateDefinition& s : p.states)
        rename(s.name);
    for (ProcessDefinition& d : p.processes)
        rename(d.name);
    for (ProcessDefinition& d : p.processes)
        for (std::string& input : d.inputs) {
            const auto it = names.find(input);
            if (it != names.end())
                input = it->second;
        }
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The file's name: the input's first bytes, whatever they are.
    const std::string file(text.substr(0, std::min<std::size_t>(size, 12)));
    const ProjectReading reading = ReadProjectJson(text);
    if (!reading.ok) {
        Check(!reading.reason.empty() && IsUtf8(reading.reason));
        CheckWriters({{file, std::nullopt, "Projeto " + file + ": " + reading.reason}});
        return 0;
    }
    Check(!reading.project.states.empty());
    for (const StateDefinition& s : reading.project.states)
        Check(IsUtf8(s.name));
    for (const ProcessDefinition& d : reading.project.processes) {
        Check(IsUtf8(d.name));
        for (const std::string& input : d.inputs)
            Check(IsUtf8(input));
    }
    const ProjectResult result = ComputeProject(reading.project);
    if (!result.ok()) {
        Check(!ProjectRefusalText(result.refusal).empty());
        Check(!result.refusal.key.empty());
    } else {
        Check(result.states.size() == reading.project.states.size() + reading.project.processes.size());
        for (const ResultState& s : result.states) {
            CheckState(s.air);
            if (s.massFlowKgS)
                Check(*s.massFlowKgS > 0 && Finite(*s.massFlowKgS));
        }
        for (const ProcessResult& p : result.processes) {
            Check(p.massFlowKgS > 0 && Finite(p.massFlowKgS));
            Check(p.leavingState >= 0 && p.leavingState < static_cast<int>(result.states.size()));
            for (int i : p.inputStates)
                Check(i >= 0 && i < p.leavingState);
            for (const auto* v : {&p.totalKW, &p.sensibleKW, &p.latentKW, &p.shr, &p.waterKgH})
                CheckLoad(*v);
        }
    }
    const auto answer = [&file](const ProjectResult& r) {
        return r.ok() ? ProjectAnswer{file, r, ""} : ProjectAnswer{file, std::nullopt, ProjectRefusalText(r.refusal)};
    };
    CheckWriters({answer(result), {file + "\xff", std::nullopt, "Projeto " + file}});

    const std::string written = ProjectJson(reading.project);
    const ProjectReading again = ReadProjectJson(written);
    Check(again.ok);
    Check(ProjectJson(again.project) == written);

    // Names of any bytes, as a program may build a project: computed the
    // same way, written whole, and read back as UTF-8.
    const ProcessProject renamed = Renamed(reading.project, text);
    const ProjectResult renamedResult = ComputeProject(renamed);
    CheckWriters({answer(renamedResult)});
    if (result.ok())
        Check(renamedResult.ok() && renamedResult.states.size() == result.states.size());
    if (!renamedResult.ok())
        Check(IsUtf8(ProjectRefusalText(renamedResult.refusal)));
    const ProjectReading renamedAgain = ReadProjectJson(ProjectJson(renamed));
    Check(renamedAgain.ok);
    return 0;
}
