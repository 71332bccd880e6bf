// Outlines written as short text for the tables of structural edits, and the
// store and selection written back the same way, so that a case reads as
// its before and after:
//   "M0,0 L10,0* B15,0 20,5 20,10 Z"
// M, L and B start a move-to, a line-to or a run of three Bézier points; Z puts
// the close flag on the point before it; a * marks a selected point.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "core/selection.h"

namespace pathedit::test {

struct Notated {
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    std::vector<std::int32_t> selected;
};

/// Reads the notation; a word it cannot read fails the test.
inline Notated ReadNotation(const std::string& text)
{
    Notated out;
    std::istringstream in(text);
    std::string word;
    std::uint8_t kind = PT_MOVETO;
    int runLeft = 0;
    while (in >> word) {
        if (word == "Z") {
            EXPECT_FALSE(out.kinds.empty()) << text;
            if (!out.kinds.empty()) out.kinds.back() |= PT_CLOSEFIGURE;
            continue;
        }
        std::size_t at = 0;
        if (word[0] == 'M' || word[0] == 'L' || word[0] == 'B') {
            kind = word[0] == 'M' ? PT_MOVETO : word[0] == 'L' ? PT_LINETO : PT_BEZIERTO;
            runLeft = kind == PT_BEZIERTO ? 3 : 1;
            at = 1;
        } else {
            EXPECT_GT(runLeft, 0) << "a point with no kind in \"" << text << "\"";
        }
        int x = 0, y = 0, used = 0;
        const std::string rest = word.substr(at);
        EXPECT_EQ(std::sscanf(rest.c_str(), "%d,%d%n", &x, &y, &used), 2) << "\"" << word << "\" in \"" << text << "\"";
        if (rest.size() > static_cast<std::size_t>(used) && rest[static_cast<std::size_t>(used)] == '*')
            out.selected.push_back(static_cast<std::int32_t>(out.points.size()));
        out.points.push_back({x, y});
        out.kinds.push_back(kind);
        --runLeft;
    }
    return out;
}

/// Writes points and kinds (and the selected ones) in the notation.
inline std::string WriteNotation(const std::vector<TPoint>& points, const std::vector<std::uint8_t>& kinds,
                                 const std::vector<std::int32_t>& selected)
{
    std::string out;
    int runLeft = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!out.empty()) out += ' ';
        const std::uint8_t base = kinds[i] & ~PT_CLOSEFIGURE;
        if (runLeft == 0 || base != PT_BEZIERTO) {
            out += base == PT_MOVETO ? "M" : base == PT_LINETO ? "L" : base == PT_BEZIERTO ? "B" : "?";
            runLeft = base == PT_BEZIERTO ? 3 : 1;
        }
        --runLeft;
        out += std::to_string(points[i].X) + "," + std::to_string(points[i].Y);
        for (const std::int32_t s : selected)
            if (s == static_cast<std::int32_t>(i)) out += '*';
        if (kinds[i] & PT_CLOSEFIGURE) out += " Z";
    }
    return out;
}

inline std::string WriteNotation(const EditorState& s, const Selection& sel)
{
    const std::int32_t n = UsablePointCount(s);
    return WriteNotation({s.FPointArray, s.FPointArray + n}, {s.FPointKindArray, s.FPointKindArray + n},
                         sel.indices);
}

}  // namespace pathedit::test
