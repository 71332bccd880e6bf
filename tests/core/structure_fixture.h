// A store and selection loaded from the outline notation, an edit run on
// them, and the result written back in the notation, for the tables of
// structural edits.
#pragma once

#include <functional>
#include <string>

#include "core/path_store.h"
#include "core/store_edit.h"
#include "editor_fixture.h"
#include "outline_notation.h"
#include "stand_in_geometry.h"

namespace pathedit::test {

class StructureTest : public EditorTest {
protected:
    Selection sel;
    StandInGeometry geometry;

    void loadNotation(const std::string& text)
    {
        const Notated n = ReadNotation(text);
        StoreOutline(s, static_cast<std::int32_t>(n.points.size()), n.points.data(), n.kinds.data());
        SetSelection(sel, {n.selected, false}, s.FPointCount);
        s.FIsEdit = true;
    }
    /// The edit's result in the notation, or "unchanged", "too large" or "not valid"; a
    /// changed store must keep the rule every store keeps.
    std::string result(const StoreEdit& e)
    {
        switch (e.outcome) {
        case EditOutcome::Unchanged: return "unchanged";
        case EditOutcome::TooLarge: return "too large";
        case EditOutcome::NotValid: return "not valid";
        case EditOutcome::Changed: break;
        }
        EXPECT_TRUE(IsValidStore(e.kinds.data(), static_cast<std::int32_t>(e.kinds.size())))
            << WriteNotation(e.points, e.kinds, e.selection.indices);
        EXPECT_EQ(e.size, e.points.size());
        return WriteNotation(e.points, e.kinds, e.selection.indices);
    }
};

/// One row: the outline before, and after the edit.
struct EditCase {
    const char* name;
    const char* before;
    const char* after;
};

}  // namespace pathedit::test
