#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "air_processes.h"
#include "report/report_table.h"

// Project files (JSON) and the results as JSON, text and CSV. Every
// Portuguese word of the processes is here.

struct ProjectReading {
    bool ok = false;
    ProcessProject project;
    std::string reason;  // Portuguese, naming the state or process and the key
};

// The deepest nesting of objects and lists a project file may have (a
// project needs four: project, list, process, its leaving state) and the
// most values it may hold; both are checked before the document is built.
inline constexpr int ProjectMaxDepth = 64;
inline constexpr long ProjectMaxValues = 1000000;

// Reads a project file's text (UTF-8, or Windows-1252 when it is not valid
// UTF-8); refuses what is not JSON, nesting deeper than ProjectMaxDepth or
// more than ProjectMaxValues values, a key repeated in one object, a key
// unknown where it stands (project, state, process, a coil's leaving state),
// a key of the wrong type, an unknown process type, a number that is not
// finite and a project without states. The names read are valid UTF-8.
ProjectReading ReadProjectJson(std::string_view text);
// The project as a project file (ReadProjectJson reads it back the same
// when it has states); names that are not UTF-8 are written as
// Windows-1252 read into UTF-8 (text_utf8.h).
std::string ProjectJson(const ProcessProject& project);

// The refusal in Portuguese: "Estado EXT, chave \"rh\": ...".
std::string ProjectRefusalText(const ProjectRefusal& refusal);
// The reason of a state problem alone ("mais água do que o ar saturado
// contém a essa temperatura").
std::string StateProblemText(StateProblem problem);

// Portuguese label of a property with its unit, for tables and forms:
// "TBS (°C)", "TBU (°C)", "TO (°C)", "UR (%)", "W (g/kg)", "h (kJ/kg)".
const char* StateKeyLabel(StateKey key);
// Portuguese name of a process type: "Mistura", "Aquecimento",
// "Resfriamento sensível", "Serpentina de resfriamento",
// "Umidificação evaporativa", "Umidificação a vapor".
const char* ProcessTypeName(ProcessType type);
// The note of a process result ("mistura além da saturação: condensa",
// "serpentina seca"), empty when there is none.
std::string ProcessNote(const ProcessResult& process);

// The writers below give every name as UTF-8 (names that are not are read
// as Windows-1252) and whole, NUL bytes included.

// {"pressure_kPa", "states": [...], "processes": [...]}, the figures that do
// not apply as null.
std::string ProjectResultJson(const ProjectResult& result);
// The tables of the states ("Estados": the eight properties, volume,
// vapour pressure and air flow of each state, the pressure in the note) and
// of the processes ("Processos": type, inputs, loads, SHR, water, note),
// each number to its kind's decimals (report_number.h); the text, the CSV
// and the window's copy are written from them.
std::vector<ReportTable> ProjectResultTables(const ProjectResult& result);
// The same tables with a row for every state and process of the project, in
// its order (the leaving states after the defined ones), also for those the
// result refused (ComputeProjectEach): their name (a process's type and
// inputs too) and every figure absent. For a project computed without
// refusal they are ProjectResultTables(result).
std::vector<ReportTable> ProjectResultTables(const ProcessProject& project, const ProjectResult& result);
// Readable Portuguese tables of the states and the processes.
std::string ProjectResultText(const ProjectResult& result);
// Two CSV tables, each a block of its title line ("Estados", "Processos"),
// its header, its rows and its note, an empty line between them; decimal
// points, ',' between fields, text quoted where it needs it.
std::string ProjectResultCsv(const ProjectResult& result);

// What the command line says of one project file: the file's name as given
// (any bytes) and the project's result, or the program's message when the
// file or the project was refused.
struct ProjectAnswer {
    std::string file;
    std::optional<ProjectResult> result;  // none when refused
    std::string error;
};

// The answers as one JSON array, also for one project, an element per
// project in order: {"file", "pressure_kPa", "states", "processes"}, or
// {"file", "error"} for a refused one.
std::string ProjectAnswersJson(const std::vector<ProjectAnswer>& answers);
// The answers as CSV, a block per project in order with an empty line
// between blocks: the line "Arquivo,NOME", then the project's two tables
// (ProjectResultCsv) or, for a refused one, the line "Erro,MENSAGEM".
std::string ProjectAnswersCsv(const std::vector<ProjectAnswer>& answers);
// The answers' tables as text; with several projects each under a line
// "# NOME". Refused projects are left out (the command line says why on
// standard error).
std::string ProjectAnswersText(const std::vector<ProjectAnswer>& answers);
