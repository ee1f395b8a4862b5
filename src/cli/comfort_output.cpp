#include "comfort_output.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "report/report_number.h"
#include "convert/conversion_messages.h"
#include "summary/summary_report.h"

namespace {

// A value of the JSON answer, to 0.01 as the text gives it.
double Hundredths(double value) { return RoundedNumber(value, kComfortIndexDecimals); }

nlohmann::json Reason(const std::string& why) { return {{"reason", why}}; }

// Dumped with indent 2; bytes that are not UTF-8 become U+FFFD rather than
// an exception.
std::string Dumped(const nlohmann::json& j)
{
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

const char* const CategoryNames[En16798Categories] = {"I", "II", "III"};
const char* const CategoryKeys[En16798Categories] = {"category_i", "category_ii", "category_iii"};

std::string EnCategory(const En16798Comfort& c)
{
    const std::optional<int> category = En16798CategoryOf(c);
    return category ? CategoryNames[*category] : "fora";
}

nlohmann::json AnswerJson(const ComfortCase& in, const ComfortAnswer& a)
{
    nlohmann::json j;
    j["model"] = PmvModelKey(a.model);
    if (a.PmvOk()) {
        j["pmv"] = Hundredths(a.Pmv());
        j["ppd"] = RoundedNumber(a.Ppd(), kPpdDecimals);
    } else {
        j["pmv"] = Reason(a.PmvReason());
        j["ppd"] = Reason(a.PmvReason());
        j["pmv_outside_model"] = a.PmvReason();
    }
    j["set"] = a.set.ok() ? nlohmann::json(Hundredths(a.set.setC)) : Reason(SetRangeText(a.set.range));
    if (a.model == PmvModel::Ashrae55) {
        j["cooling_effect"] = a.PmvOk() ? nlohmann::json(Hundredths(a.ashrae.coolingEffectK)) : Reason(a.PmvReason());
        j["relative_air_speed"] = Hundredths(RelativeAirSpeedMS(in.settings.airSpeedMS, in.settings.met));
        j["clo_dynamic"] = Hundredths(DynamicClothingClo(in.settings.clo, in.settings.met));
    }
    if (a.adaptiveAshrae) {
        const AdaptiveAirSpeedComfort& r = *a.adaptiveAshrae;
        nlohmann::json adaptive;
        if (r.ok()) {
            const AdaptiveComfort& c = r.comfort;
            adaptive = {{"operative_temperature", Hundredths(r.operativeTempC)},
                        {"comfort_temperature", Hundredths(c.comfortTempC)},
                        {"limits_80", {Hundredths(c.limits80.lowC), Hundredths(c.limits80.highC)}},
                        {"limits_90", {Hundredths(c.limits90.lowC), Hundredths(c.limits90.highC)}},
                        {"acceptable_80", c.acceptable80},
                        {"acceptable_90", c.acceptable90}};
        } else {
            adaptive = Reason(AdaptiveAshrae55RangeText(r.range));
        }
        j["adaptive_ashrae"] = adaptive;
        j["adaptive"] = adaptive;  // the name this object had first
    }
    if (a.adaptiveEn) {
        const En16798Comfort& c = *a.adaptiveEn;
        if (c.ok()) {
            nlohmann::json en = {{"running_mean", Hundredths(*in.trmC)},
                                 {"operative_temperature", Hundredths(a.operativeC)},
                                 {"comfort_temperature", Hundredths(c.comfortTempC)},
                                 {"category", EnCategory(c)}};
            for (size_t i = 0; i < En16798Categories; ++i)
                en[CategoryKeys[i]] = {c.lowerLimitsGiven ? nlohmann::json(Hundredths(c.lowerC[i])) : nlohmann::json(),
                                       Hundredths(c.upperC[i])};
            j["adaptive_en"] = en;
        } else {
            j["adaptive_en"] = Reason(AdaptiveEn16798RangeText(c.range));
        }
    }
    if (a.utci) {
        const UtciResult& u = *a.utci;
        j["utci"] = u.ok() ? nlohmann::json{{"value", Hundredths(u.utciC)}, {"category", UtciStressName(u.stress)}}
                           : Reason(UtciRangeText(u.range));
    }
    return j;
}

nlohmann::json RowJson(const ComfortCaseRow& row, const std::optional<ComfortAnswer>& answer)
{
    nlohmann::json j = answer ? AnswerJson(row.values, *answer) : Reason(row.reason);
    j["row"] = row.line;
    return j;
}

std::string Comma(double value) { return DecimalComma(value, "%.2f"); }

// The CSV of a table of cases: one line per row, decimal points, a cell
// left empty where a model was not asked for or did not answer.
const char* const CsvHeader =
    "row,model,pmv,ppd,set,cooling_effect,operative_temperature,adaptive_ashrae_comfort_temperature,"
    "adaptive_ashrae_acceptable_80,adaptive_ashrae_acceptable_90,adaptive_en_comfort_temperature,adaptive_en_category,"
    "utci,utci_category,reason\n";

std::string Fixed(double value, const char* format) { return PrintfNumber(value, format); }

// The reasons of the models that did not answer, each named.
std::string Reasons(const ComfortAnswer& a)
{
    std::string text;
    const auto add = [&text](const std::string& model, const char* why) {
        text += (text.empty() ? "" : "; ") + model + ": " + why;
    };
    if (!a.PmvOk())
        add(std::string("PMV ") + PmvModelName(a.model), a.PmvReason());
    if (!a.set.ok())
        add("SET", SetRangeText(a.set.range));
    if (a.adaptiveAshrae && !a.adaptiveAshrae->ok())
        add("adaptativo ASHRAE 55", AdaptiveAshrae55RangeText(a.adaptiveAshrae->range));
    if (a.adaptiveEn && !a.adaptiveEn->ok())
        add("adaptativo EN 16798-1", AdaptiveEn16798RangeText(a.adaptiveEn->range));
    if (a.utci && !a.utci->ok())
        add("UTCI", UtciRangeText(a.utci->range));
    return text;
}

std::string CsvLine(const ComfortCaseRow& row, const std::optional<ComfortAnswer>& answer, PmvModel model)
{
    std::string line = std::to_string(row.line) + "," + PmvModelKey(model);
    if (!answer)
        return line + ",,,,,,,,,,,,," + CsvField(row.reason) + "\n";
    const ComfortAnswer& a = *answer;
    const auto cell = [&line](const std::string& text) { line += "," + text; };
    const bool pmv = a.PmvOk();
    cell(pmv ? Fixed(a.Pmv(), "%.2f") : "");
    cell(pmv ? Fixed(a.Ppd(), "%.1f") : "");
    cell(a.set.ok() ? Fixed(a.set.setC, "%.2f") : "");
    cell(pmv && a.model == PmvModel::Ashrae55 ? Fixed(a.ashrae.coolingEffectK, "%.2f") : "");
    cell(Fixed(a.operativeC, "%.2f"));
    const bool ashrae = a.adaptiveAshrae && a.adaptiveAshrae->ok();
    cell(ashrae ? Fixed(a.adaptiveAshrae->comfort.comfortTempC, "%.2f") : "");
    cell(ashrae ? (a.adaptiveAshrae->comfort.acceptable80 ? "true" : "false") : "");
    cell(ashrae ? (a.adaptiveAshrae->comfort.acceptable90 ? "true" : "false") : "");
    const bool en = a.adaptiveEn && a.adaptiveEn->ok();
    cell(en ? Fixed(a.adaptiveEn->comfortTempC, "%.2f") : "");
    cell(en ? EnCategory(*a.adaptiveEn) : "");
    const bool utci = a.utci && a.utci->ok();
    cell(utci ? Fixed(a.utci->utciC, "%.2f") : "");
    cell(utci ? CsvField(UtciStressName(a.utci->stress)) : "");
    cell(CsvField(Reasons(a)));
    return line + "\n";
}

// Every line of the dumped object indented by two more blanks, as an
// element of an array dumped with indent 2 has them. A dumped string holds
// its line ends escaped, so every line end of the text is the layout's.
std::string AsArrayElement(const std::string& dumped)
{
    std::string out = "  ";
    out.reserve(dumped.size() + dumped.size() / 8);
    for (const char c : dumped) {
        out += c;
        if (c == '\n')
            out += "  ";
    }
    return out;
}

}  // namespace

std::string ComfortAnswerText(const ComfortCase& in, const ComfortAnswer& a)
{
    std::string t = std::string("Modelo: ") + PmvModelName(a.model) + " (PMV e PPD)\n";
    if (a.PmvOk()) {
        t += "PMV: " + Comma(a.Pmv()) + "\nPPD: " + DecimalComma(a.Ppd(), "%.1f") + " %\n";
        if (!a.PmvInRecommendedRange())
            t += std::string("(a ") + PmvModelName(a.model) + " recomenda o PMV só entre -2 e +2)\n";
    } else {
        t += std::string("PMV: fora do domínio do modelo (") + a.PmvReason() + ")\n";
    }
    if (a.set.ok())
        t += "SET: " + Comma(a.set.setC) + " °C\n";
    else
        t += std::string("SET: fora do domínio do modelo (") + SetRangeText(a.set.range) + ")\n";
    if (a.model == PmvModel::Ashrae55) {
        if (a.PmvOk())
            t += "Efeito de resfriamento: " + Comma(a.ashrae.coolingEffectK) + " K\n";
        t += "Velocidade relativa do ar: " + Comma(RelativeAirSpeedMS(in.settings.airSpeedMS, in.settings.met)) +
             " m/s\nVestimenta dinâmica: " + Comma(DynamicClothingClo(in.settings.clo, in.settings.met)) + " clo\n";
    }
    if (a.adaptiveAshrae) {
        const AdaptiveAirSpeedComfort& r = *a.adaptiveAshrae;
        if (r.ok()) {
            const AdaptiveComfort& c = r.comfort;
            t += "Temperatura operativa de conforto: " + Comma(c.comfortTempC) + " °C\n";
            t += "Aceitável 80 %: " + Comma(c.limits80.lowC) + " a " + Comma(c.limits80.highC) + " °C (" +
                 (c.acceptable80 ? "sim" : "não") + ")\n";
            t += "Aceitável 90 %: " + Comma(c.limits90.lowC) + " a " + Comma(c.limits90.highC) + " °C (" +
                 (c.acceptable90 ? "sim" : "não") + ")\n";
        } else {
            t += std::string("Modelo adaptativo: fora do domínio (") + AdaptiveAshrae55RangeText(r.range) + ")\n";
        }
    }
    if (a.adaptiveEn) {
        const En16798Comfort& c = *a.adaptiveEn;
        if (c.ok()) {
            t += "EN 16798-1, temperatura de conforto: " + Comma(c.comfortTempC) + " °C (t_rm " + Comma(*in.trmC) +
                 " °C, operativa " + Comma(a.operativeC) + " °C)\n";
            for (size_t i = 0; i < En16798Categories; ++i) {
                t += std::string("Categoria ") + CategoryNames[i] + ": ";
                if (c.lowerLimitsGiven)
                    t += Comma(c.lowerC[i]) + " a " + Comma(c.upperC[i]) + " °C\n";
                else
                    t += "até " + Comma(c.upperC[i]) + " °C\n";
            }
            t += "Categoria EN 16798-1: " + EnCategory(c) + "\n";
        } else {
            t += std::string("Modelo adaptativo EN 16798-1: fora do domínio (") + AdaptiveEn16798RangeText(c.range) +
                 ")\n";
        }
    }
    if (a.utci) {
        const UtciResult& u = *a.utci;
        if (u.ok()) {
            t += "UTCI: " + Comma(u.utciC) + " °C (" + UtciStressName(u.stress) + ")\n";
            if (u.windRaisedToMinimum)
                t += "(vento abaixo de 0,5 m/s tomado como 0,5 m/s)\n";
        } else {
            t += std::string("UTCI: fora do domínio do modelo (") + UtciRangeText(u.range) + ")\n";
        }
    }
    return t;
}

std::string ComfortAnswerJsonText(const ComfortCase& c, const ComfortAnswer& a)
{
    return Dumped(AnswerJson(c, a)) + "\n";
}

nlohmann::json ComfortRowJson(const ComfortCaseRow& row)
{
    std::optional<ComfortAnswer> answer;
    if (row.ok())
        answer = AnswerComfortCase(row.values);
    return RowJson(row, answer);
}

bool WriteComfortCaseAnswers(const ComfortCaseTable& table, PmvModel model, ComfortFormat format,
                             const std::function<bool(const std::string&)>& write, bool& answered)
{
    answered = true;
    if (format == ComfortFormat::Csv && !write(CsvHeader))
        return false;
    bool first = true;
    for (const ComfortCaseRow& row : table.rows) {
        std::optional<ComfortAnswer> answer;
        if (row.ok())
            answer = AnswerComfortCase(row.values);
        answered = answered && answer && answer->Answered();
        std::string text;
        switch (format) {
        case ComfortFormat::Json:
            text = (first ? "[\n" : ",\n") + AsArrayElement(Dumped(RowJson(row, answer)));
            break;
        case ComfortFormat::Csv:
            text = CsvLine(row, answer, model);
            break;
        case ComfortFormat::Text:
            text = "Linha " + std::to_string(row.line) + ":\n" +
                   (answer ? ComfortAnswerText(row.values, *answer) : "Linha ilegível: " + row.reason + "\n") + "\n";
            break;
        }
        first = false;
        if (!write(text))
            return false;
    }
    if (format == ComfortFormat::Json)
        return write(first ? "[]\n" : "\n]\n");
    return true;
}
