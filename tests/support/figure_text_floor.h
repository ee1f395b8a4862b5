#pragma once

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "draw/plot_figure.h"
#include "recording_plot_painter.h"

// Every text of figure, drawn at a window's, a picture's and an A4 page's
// size, is at least the floor the caller asks for (12 px on screen, 37.5 px
// on a page at 300 dpi).
inline void ExpectTextsNotBelowTheFloor(const PlotFigure& figure)
{
    for (const auto& [w, h] : {std::pair{400.0, 300.0}, {1600.0, 1000.0}, {3508.0, 2480.0}}) {
        SCOPED_TRACE(figure.Title() + " " + std::to_string(w));
        const double floor = w > 3000 ? 37.5 : 12;
        RecordingPainter painter;
        figure.Draw(painter, w, h, floor);
        ASSERT_FALSE(painter.texts.empty());
        for (const auto& [text, style] : painter.texts)
            EXPECT_GE(style.sizePx, floor - 1e-9) << text;
    }
}
