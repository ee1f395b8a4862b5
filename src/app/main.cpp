// Hygrovia: hourly weather data to psychrometric properties, TRY files and
// the psychrometric chart.

#include "startup.h"

int main(int argc, char** argv) { return RunHygrovia(argc, argv); }
