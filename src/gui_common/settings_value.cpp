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
