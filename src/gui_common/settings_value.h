#pragma once

#include <QString>

class QSettings;

// What a window remembers is read back with care: the stored value is used
// only when it reads as a number within [low, high] (ends included);
// anything else (absent, a word, out of range, not finite) gives fallback.
double RememberedNumber(const QSettings& settings, const QString& key, double fallback, double low, double high);

// The same for a whole number (an index, a count of hours).
int RememberedInteger(const QSettings& settings, const QString& key, int fallback, int low, int high);

// The settings of earlier versions under their Portuguese names, moved once
// to the names the windows read now (English, as every key): "analise/met"
// -> "analysis/met", "analise/estrategias/cloVerao" ->
// "analysis/strategies/cloSummer". A key already under its new name keeps
// its value; the old one is removed either way. Returns how many keys moved.
int MoveRenamedSettings(QSettings& settings);
