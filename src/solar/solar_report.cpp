#include "solar_report.h"

ReportTable SolarSiteTable(const FileSolar&) { return {}; }
ReportTable SolarRadiationTable(const FileSolar&) { return {}; }
ReportTable SolarShadingTable(const FileSolar&) { return {}; }
std::vector<ReportTable> SolarTables(const FileSolar&) { return {}; }
nlohmann::json SolarJson(const FileSolar&) { return nlohmann::json::object(); }
std::string SolarText(const FileSolar&) { return {}; }
