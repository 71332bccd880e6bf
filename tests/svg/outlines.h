// Outlines the SVG tests write, read and compare: TOLVAN as generation
// records it, edits of it, and small hand-made stores.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/editor_state.h"

namespace pathedit::test {

/// The form's client area.
inline constexpr QSize kClient(655, 409);

/// A store of its own, zeroed and initialised as the window's is.
std::unique_ptr<EditorState> EmptyStore();
/// A store holding these entries as generation stores them.
std::unique_ptr<EditorState> StoreOf(const std::vector<TPoint>& points, const std::vector<std::uint8_t>& kinds);
/// "TOLVAN" in Arial Black from (40, 40), as generation records it: a character
/// height of 133 pixels is 100 points at 96 dpi.
std::unique_ptr<EditorState> Tolvan(std::int32_t pixels = 133);
/// `figures` closed squares of side 4, one line figure after another, 5 points
/// each, then an open figure of `tail` points (none for 0).
std::unique_ptr<EditorState> Squares(std::int32_t figures, std::int32_t tail = 0);

/// Whether the valid entries of a and b are the same: count, points and kinds.
bool SameStore(const EditorState& a, const EditorState& b);

/// What the window fills of the store: every figure closed, alternate rule,
/// white on black, in an image of `size` whose top-left pixel is `origin`.
QImage Silhouette(const EditorState& s, QSize size, QPoint origin = {0, 0});

}  // namespace pathedit::test
