#pragma once

class PlotWindow;

// The window "Carta interativa", made at the first request of the chart
// window; null before.
extern PlotWindow* InteractiveChart;

// Start-up without the message loop: Qt's own Portuguese texts, the
// program's title and help file, the four windows created in their order (main window, properties dialog, TRY
// generation dialog, chart window) and only the main window shown. Needs
// the application object.
void StartUp();

// Qt's own words in Portuguese (Brazil), whatever the machine's language:
// installs Qt's translations, so that the standard dialogs and buttons (file
// dialog, Sim/Não) speak the program's language, and makes pt_BR the default
// language (the file types that the save dialog lists). Installed once per
// application object; false when no catalogue could be loaded (the texts
// stay in English).
bool UseQtPortuguese();

// Destroys the windows that StartUp created, the last first.
void ShutDown();

// The whole program: application object, start-up, message loop until the
// main window closes. An exception that escapes them is shown in an error
// box. Returns the exit code, always 0.
int RunHygrovia(int argc, char** argv);
