/*
 * Keeps the selection in two forms that must agree, an ascending index list and a bitmap, so a
 * change to the list is matched by a call of mark for the same index. Functions that build a new
 * selection clear the old one first, while the others edit the list in place or merge into it. The
 * list's order is what the binary searches and the merge rely on.
 */
#include "core/selection.h"

#include <algorithm>

namespace pathedit {
namespace {

void mark(Selection& sel, std::int32_t i, bool on) { sel.marked.set(static_cast<std::size_t>(i), on); }

bool usable(std::int32_t i, std::int32_t count)
{
    // The clamp keeps a count larger than the arrays from letting an index past the bitmap through
    // to mark.
    return i >= 0 && i < std::clamp(count, std::int32_t{0}, kPointCapacity);
}

}  // namespace

bool IsValidSelection(const Selection& sel, std::int32_t count)
{
    const std::int32_t n = std::clamp(count, std::int32_t{0}, kPointCapacity);
    std::int32_t previous = -1;
    for (const std::int32_t i : sel.indices) {
        if (i <= previous || i >= n || !IsSelected(sel, i)) return false;
        previous = i;
    }
    // The listed indices are distinct and have their bits set, so equal counts prove that no bit
    // is set without being listed.
    return sel.marked.count() == sel.indices.size();
}

void ClearSelection(Selection& sel)
{
    // Must run before the list is emptied, as the list is what tells which bits to reset.
    for (const std::int32_t i : sel.indices) mark(sel, i, false);
    sel.indices.clear();
    sel.byPress = false;
}

void SetSelection(Selection& sel, const SelectedPoints& points, std::int32_t count)
{
    ClearSelection(sel);
    for (const std::int32_t i : points.indices) {
        // An ascending list, read as one: anything out of order or range is skipped.
        if (!usable(i, count) || (!sel.indices.empty() && i <= sel.indices.back())) continue;
        sel.indices.push_back(i);
        mark(sel, i, true);
    }
    sel.byPress = points.byPress && !sel.indices.empty();
}

SelectedPoints SelectedPointsOf(const Selection& sel) { return {sel.indices, sel.byPress}; }

void SelectOnly(Selection& sel, std::int32_t i, std::int32_t count, bool byPress)
{
    ClearSelection(sel);
    if (!usable(i, count)) return;
    sel.indices.push_back(i);
    mark(sel, i, true);
    sel.byPress = byPress;
}

void ToggleSelected(Selection& sel, std::int32_t i, std::int32_t count)
{
    if (!usable(i, count)) return;
    // The first index not below i is either i itself or the place where inserting i keeps the list
    // ascending: 4 goes before 7 in {2, 7}.
    const auto at = std::lower_bound(sel.indices.begin(), sel.indices.end(), i);
    if (at != sel.indices.end() && *at == i) {
        sel.indices.erase(at);
        mark(sel, i, false);
    } else {
        sel.indices.insert(at, i);
        mark(sel, i, true);
    }
    sel.byPress = false;
}

void SelectAll(Selection& sel, const EditorState& s)
{
    ClearSelection(sel);
    const std::int32_t n = UsablePointCount(s);
    sel.indices.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        sel.indices[static_cast<std::size_t>(i)] = i;
        mark(sel, i, true);
    }
}

FigureRange FigureAround(const std::uint8_t* kinds, std::int32_t n, std::int32_t i)
{
    if (i < 0 || i >= n) return {};
    // The walk back ends at 0 even when no move-to is found, and the walk forward starts past i,
    // so that a move-to at i doesn't end its own figure.
    std::int32_t start = i;
    while (start > 0 && kinds[start] != PT_MOVETO) --start;
    std::int32_t end = i + 1;
    while (end < n && kinds[end] != PT_MOVETO) ++end;
    return {start, end};
}

void SelectFigure(Selection& sel, const EditorState& s, std::int32_t i)
{
    ClearSelection(sel);
    const std::int32_t n = UsablePointCount(s);
    if (!usable(i, n)) return;
    const FigureRange f = FigureAround(s.FPointKindArray, n, i);
    for (std::int32_t j = f.start; j < f.end; ++j) {
        sel.indices.push_back(j);
        mark(sel, j, true);
    }
}

void SelectInRect(Selection& sel, const EditorState& s, TRect r, bool add)
{
    const std::int32_t n = UsablePointCount(s);
    if (!add) ClearSelection(sel);
    // Walking the store in index order gives the merged list in order too.
    std::vector<std::int32_t> merged;
    merged.reserve(sel.indices.size());
    auto kept = sel.indices.begin();
    for (std::int32_t i = 0; i < n; ++i) {
        const TPoint p = s.FPointArray[i];
        const bool inside = r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
        // `kept` moves along the old list in step with i: with {2, 5} selected and points 3 and 5
        // inside, the merge gives {2, 3, 5}, with 5 taken once.
        const bool was = kept != sel.indices.end() && *kept == i;
        if (was) ++kept;
        if (inside || was) {
            merged.push_back(i);
            mark(sel, i, true);
        }
    }
    for (; kept != sel.indices.end(); ++kept) mark(sel, *kept, false);  // past the store
    sel.indices = std::move(merged);
    sel.byPress = false;
}

void KeepSelectionWithin(Selection& sel, std::int32_t count)
{
    const std::int32_t n = std::clamp(count, std::int32_t{0}, kPointCapacity);
    // The list ascends, so everything from the first index at or past n goes in one cut; the bits
    // are reset first, while the indices can still be read.
    const auto past = std::lower_bound(sel.indices.begin(), sel.indices.end(), n);
    for (auto it = past; it != sel.indices.end(); ++it) mark(sel, *it, false);
    sel.indices.erase(past, sel.indices.end());
    if (sel.indices.empty()) sel.byPress = false;
}

}  // namespace pathedit
