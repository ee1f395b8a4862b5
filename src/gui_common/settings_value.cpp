#include "settings_value.h"

#include <cmath>

#include <QSettings>

double RememberedNumber(const QSettings& settings, const QString& key, double fallback, double low, double high)
{
    bool ok = false;
    const double v = settings.value(key).toDouble(&ok);
    return ok && std::isfinite(v) && v >= low && v <= high ? v : fallback;
}

int RememberedInteger(const QSettings& settings, const QString& key, int fallback, int low, int high)
{
    bool ok = false;
    const int v = settings.value(key).toInt(&ok);
    return ok && v >= low && v <= high ? v : fallback;
}

namespace {

// Old names and the new ones, whole keys or groups (a group renames every
// key below it; the longest match wins, so a key inside a renamed group can
// be renamed too).
struct Rename {
    const char* from;
    const char* to;
};
constexpr Rename kRenames[] = {
    {"analise", "analysis"},
    {"analise/pressao", "analysis/pressure"},
    {"analise/pressaoKPa", "analysis/pressureKPa"},
    {"analise/umidade", "analysis/humidity"},
    {"analise/inicio", "analysis/start"},
    {"analise/fim", "analysis/end"},
    {"analise/inicioDados", "analysis/dataStart"},
    {"analise/modelo", "analysis/comfortModel"},
    {"analise/velocidadeAr", "analysis/airSpeed"},
    {"analise/baseAquecimento", "analysis/heatingBase"},
    {"analise/baseResfriamento", "analysis/coolingBase"},
    {"analise/geometria", "analysis/geometry"},
    {"analise/pagina", "analysis/page"},
    {"analise/recentes", "analysis/recentFiles"},
    {"analise/pasta", "analysis/folder"},
    {"analise/carta", "analysis/chart"},
    {"analise/estrategias", "analysis/strategies"},
    {"analise/estrategias/cloVerao", "analysis/strategies/cloSummer"},
    {"analise/estrategias/cloInverno", "analysis/strategies/cloWinter"},
    {"analise/estrategias/velocidadeVentilacao", "analysis/strategies/ventSpeed"},
    {"analise/estrategias/efetividadeEvaporativa", "analysis/strategies/evapEffectiveness"},
    {"analise/estrategias/massaExcesso", "analysis/strategies/massDelta"},
    {"analise/estrategias/massaHoras", "analysis/strategies/massLag"},
    {"analise/estrategias/massaQueda", "analysis/strategies/massDrop"},
    {"analise/estrategias/pontoEquilibrio", "analysis/strategies/balancePoint"},
    {"analise/estrategias/solarCapacidade", "analysis/strategies/solarCapacity"},
    {"analise/estrategias/solarHoras", "analysis/strategies/solarHours"},
    {"analise/processos", "analysis/processes"},
    {"analise/processos/projeto", "analysis/processes/project"},
    {"analise/processos/arquivo", "analysis/processes/file"},
    {"analise/processos/pressaoEscolhida", "analysis/processes/pressureChosen"},
    {"analise/processos/divisor", "analysis/processes/splitter"},
    {"analise/processos/divisorTabelas", "analysis/processes/tableSplitter"},
    {"processos/pasta", "processes/folder"},
    {"relatorio/estiloCsv", "report/csvStyle"},
    {"estrategias/estiloCsv", "strategies/csvStyle"},
    {"mapaAnual/grandeza", "annualMap/quantity"},
};

// key under its new name; itself when no rename reaches it.
QString Renamed(const QString& key)
{
    const Rename* best = nullptr;
    qsizetype bestLength = -1;
    for (const Rename& r : kRenames) {
        const QString from = QString::fromLatin1(r.from);
        const bool reaches = key == from || key.startsWith(from + QLatin1Char('/'));
        if (reaches && from.size() > bestLength) {
            best = &r;
            bestLength = from.size();
        }
    }
    return best ? QString::fromLatin1(best->to) + key.mid(bestLength) : key;
}

}  // namespace

int MoveRenamedSettings(QSettings& settings)
{
    int moved = 0;
    for (const QString& key : settings.allKeys()) {
        const QString to = Renamed(key);
        if (to == key)
            continue;
        if (!settings.contains(to))
            settings.setValue(to, settings.value(key));
        settings.remove(key);
        ++moved;
    }
    return moved;
}
