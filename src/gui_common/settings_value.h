#pragma once

#include <QString>

class QSettings;

// What a window remembers is read back with care: the stored value is used
// only when it reads as a number within [low, high] (ends included);
// anything else (absent, a word, out of range, not finite) gives fallback.
double RememberedNumber(const QSettings& settings, const QString& key, double fallback, double low, double high);

// The same for a whole number (an index, a count of hours).
int RememberedInteger(const QSettings& settings, const QString& key, int fallback, int low, int high);
