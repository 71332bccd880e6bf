// Outlines and comparisons the repaint tests share: a fixture of shapes with
// every kind of point, a page of text that fills the store, and a sentence
// for two pictures that differ.
#pragma once

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/path_store.h"
#include "platform/device_context.h"

namespace pathedit {

//   +--------------------------------------------+  0..3: a frame around everything
//   |   9---10.              ,4.         20 .    |  4..8: a pentagram, crossing itself,
//   |   |      )11..13     8'   `5               |        its centre enclosed twice
//   |   |     '         6---------7   16---.17   |  9..13: a line and a curve, closed; then
//   |  15     /                       |     )    |        14, 15 start again from 9
//   |    `14'              8'     `5  19---'18   |  16..19: an open figure painting closes
//   +--------------------------------------------+  20: a lone move-to
inline void loadShapes(EditorState& s)
{
    const TPoint points[] = {{60, 50},   {600, 50},  {600, 390}, {60, 390},  {300, 80},  {390, 350}, {160, 180},
                             {440, 180}, {210, 350}, {100, 100}, {250, 100}, {270, 120}, {270, 160}, {250, 180},
                             {120, 300}, {90, 250},  {480, 250}, {560, 240}, {560, 330}, {480, 330}, {520, 100}};
    const std::uint8_t kinds[] = {PT_MOVETO,  PT_LINETO,  PT_LINETO,   PT_LINETO | PT_CLOSEFIGURE,
                                  PT_MOVETO,  PT_LINETO,  PT_LINETO,   PT_LINETO,
                                  PT_LINETO | PT_CLOSEFIGURE,          PT_MOVETO,
                                  PT_LINETO,  PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE,
                                  PT_LINETO,  PT_LINETO | PT_CLOSEFIGURE,          PT_MOVETO,
                                  PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_MOVETO};
    StoreOutline(s, static_cast<std::int32_t>(std::size(points)), points, kinds);
}

// Lines of text in Arial Black, recorded in one path and cut to the store's
// capacity: a full store whose letters cover the window and run past it.
inline void loadPageOfText(EditorState& s)
{
    DeviceContext dc(nullptr, 96);
    TLogFont font;
    font.Height = -15;
    font.FaceName = QStringLiteral("Arial Black");
    SelectFont(dc, font);
    BeginPath(dc);
    const QString line = QStringLiteral("Outline editors keep drags smooth by repainting only what a change touches. ");
    for (int row = 0; row < 40; ++row) ExtTextOut(dc, 8 - 9 * row, 36 + 19 * row, line.repeated(2));
    EndPath(dc);
    const std::int32_t n = GetPath(dc, nullptr, nullptr, 0);
    std::vector<TPoint> points(static_cast<std::size_t>(std::max(n, 0)));
    std::vector<std::uint8_t> kinds(points.size());
    GetPath(dc, points.data(), kinds.data(), n);
    StoreOutline(s, n, points.data(), kinds.data());
}

inline std::string describeDifference(const QImage& got, const QImage& want)
{
    if (got.size() != want.size()) return "the images differ in size";
    int count = 0;
    QRect box;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y)) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
    return std::to_string(count) + " pixels differ, within x " + std::to_string(box.left()) + ".." +
           std::to_string(box.right()) + ", y " + std::to_string(box.top()) + ".." + std::to_string(box.bottom());
}

}  // namespace pathedit
