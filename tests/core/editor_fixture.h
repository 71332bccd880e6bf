// A heap-held editor state (it is over half a megabyte) set up as window
// creation does, with helpers to load a short outline and drive the mouse.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/editor_events.h"
#include "core/path_store.h"
#include "recording_host.h"

namespace pathedit::test {

class EditorTest : public ::testing::Test {
protected:
    std::unique_ptr<EditorState> state = std::make_unique<EditorState>();
    EditorState& s = *state;
    RecordingHost host;

    void SetUp() override { InitEditorState(s); }

    /// Stores the points as one open figure of line-tos (kinds don't matter to picking).
    void load(std::initializer_list<TPoint> points)
    {
        std::vector<TPoint> p(points);
        std::vector<std::uint8_t> k(p.size(), PT_LINETO);
        if (!k.empty()) k.front() = PT_MOVETO;
        StoreOutline(s, static_cast<std::int32_t>(p.size()), p.data(), k.data());
    }
    void editing(std::initializer_list<TPoint> points)
    {
        load(points);
        s.FIsEdit = true;
    }
    void press(std::int32_t x, std::int32_t y, TMouseButton b = mbLeft, TShiftState sh = {})
    {
        FormMouseDown(s, host, b, sh, x, y);
    }
    void move(std::int32_t x, std::int32_t y) { FormMouseMove(s, host, {}, x, y); }
    void release(TMouseButton b = mbLeft) { FormMouseUp(s, host, b, {}, 0, 0); }
};

}  // namespace pathedit::test
