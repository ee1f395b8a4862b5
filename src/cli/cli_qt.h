#pragma once

#include <memory>

#include <QGuiApplication>

// Fonts and painting need a GUI application; the command line uses the
// offscreen platform, so no display is needed. Null when one exists already.
// Qt's own notes are kept off standard error; critical ones get through.
std::unique_ptr<QGuiApplication> StartGui();
