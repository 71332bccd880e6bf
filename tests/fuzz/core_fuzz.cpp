// libFuzzer target for the editing core: stores, edit toggles, presses, moves
// and releases, each checked against a model of the editor after every step.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "core/editor_events.h"
#include "core/editor_host.h"
#include "core/editor_state.h"
#include "core/path_store.h"
#include "fuzz_input.h"

namespace {

using namespace pathedit;
using namespace pathedit::fuzz;

constexpr const char* kFuzzTarget = "core_fuzz";

int gStep = 0;

class RecordingHost final : public EditorHost {
public:
    TRect outer{100, 50, 771, 504};
    int repaints = 0;
    int frees = 0;
    std::vector<TRect> confines;  // this step's requests

    void startStep()
    {
        repaints = 0;
        frees = 0;
        confines.clear();
    }
    void invalidate() override { ++repaints; }
    TRect windowRect() override { return outer; }
    void confinePointer(const TRect& r) override { confines.push_back(r); }
    void freePointer() override { ++frees; }
};

// Whether a press at (x, y) lies in the hit rectangle of point p, in 64 bits:
// left/top edges p - grab - 1 inside, right/bottom edges p + grab + 1 outside.
bool modelHit(TPoint p, std::int32_t grab, std::int32_t x, std::int32_t y)
{
    const std::int64_t reach = std::int64_t{grab} + 1;
    return std::int64_t{p.X} - reach <= x && x < std::int64_t{p.X} + reach &&
           std::int64_t{p.Y} - reach <= y && y < std::int64_t{p.Y} + reach;
}

std::int32_t modelUsable(const EditorState& s)
{
    if (s.FPointCount < 1) return 0;
    return s.FPointCount > kPointCapacity ? kPointCapacity : s.FPointCount;
}

// The first point, in index order, whose hit rectangle holds the press; -1 for none.
PATHEDIT_FUZZ_NO_COVERAGE std::int32_t modelPick(const EditorState& m, std::int32_t x, std::int32_t y)
{
    for (std::int32_t i = 0; i < modelUsable(m); ++i) {
        if (modelHit(m.FPointArray[i], m.FGrabSize, x, y)) return i;
    }
    return -1;
}

PATHEDIT_FUZZ_NO_COVERAGE void checkSame(const EditorState& real, const EditorState& want)
{
    FUZZ_CHECK(std::memcmp(real.FPointKindArray, want.FPointKindArray, sizeof want.FPointKindArray) == 0,
               "kinds changed other than by storing an outline");
    FUZZ_CHECK(std::memcmp(real.FPointArray, want.FPointArray, sizeof want.FPointArray) == 0,
               "coordinates changed other than at FPointNumber during a move, or a store copied wrongly");
    FUZZ_CHECK(real.FPointCount == want.FPointCount, "FPointCount differs from the stored count");
    FUZZ_CHECK(real.FPointNumber == want.FPointNumber, "FPointNumber differs from the picking rule");
    FUZZ_CHECK(real.FGrabSize == want.FGrabSize, "FGrabSize changed");
    FUZZ_CHECK(real.FStartFlag == want.FStartFlag, "FStartFlag differs");
    FUZZ_CHECK(real.FIsEdit == want.FIsEdit, "FIsEdit differs");
    FUZZ_CHECK(real.FMoveFlag == want.FMoveFlag, "FMoveFlag differs");
}

TMouseButton button(std::uint8_t b) { return static_cast<TMouseButton>(b % 3); }

struct Buffers {
    std::unique_ptr<EditorState> blank = std::make_unique<EditorState>();
    std::unique_ptr<EditorState> real = std::make_unique<EditorState>();
    // The editor as its documented rules say it must be, driven by this file alone.
    std::unique_ptr<EditorState> model = std::make_unique<EditorState>();
    // Exactly the capacity, each its own allocation, so a read past them is an ASan report.
    // Between stores the part past the stored count stays poisoned.
    std::unique_ptr<TPoint[]> points = std::make_unique<TPoint[]>(kPointCapacity);
    std::unique_ptr<std::uint8_t[]> kinds = std::make_unique<std::uint8_t[]>(kPointCapacity);
};

Buffers& buffers()
{
    static Buffers b;  // ~1.7 MB, made once and reused by every input
    return b;
}

void press(EditorState& s, EditorState& m, RecordingHost& host, TMouseButton b, TShiftState shift,
           std::int32_t x, std::int32_t y)
{
    const TRect outerNow = host.outer;
    FormMouseDown(s, host, b, shift, x, y);
    bool picked = false;
    if (!m.FStartFlag && b == mbLeft && m.FIsEdit) {
        m.FPointNumber = modelPick(m, x, y);
        picked = m.FPointNumber != -1;
        if (picked) m.FMoveFlag = true;
    }
    FUZZ_CHECK(host.repaints == 0, "a press requested a repaint");
    FUZZ_CHECK(host.frees == 0, "a press freed the pointer");
    if (picked) {
        FUZZ_CHECK(host.confines.size() == 1, "a picking press did not confine the pointer once");
        FUZZ_CHECK(host.confines[0] == outerNow, "confinement is not the host's outer rectangle");
        FUZZ_CHECK(s.FPointNumber >= 0 && s.FPointNumber < UsablePointCount(s),
                   "picked index outside the usable points");
    } else {
        FUZZ_CHECK(host.confines.empty(), "a press that picked nothing confined the pointer");
    }
}

void move(EditorState& s, EditorState& m, RecordingHost& host, TShiftState shift, std::int32_t x,
          std::int32_t y)
{
    FormMouseMove(s, host, shift, x, y);
    const bool drags = !m.FStartFlag && m.FMoveFlag && m.FPointNumber != -1;
    if (drags) m.FPointArray[m.FPointNumber] = {x, y};
    FUZZ_CHECK(host.repaints == (drags ? 1 : 0),
               drags ? "a move of a point did not request exactly one repaint"
                     : "a move that changed nothing requested a repaint");
    FUZZ_CHECK(host.confines.empty() && host.frees == 0, "a move confined or freed the pointer");
}

void release(EditorState& s, EditorState& m, RecordingHost& host, TMouseButton b, TShiftState shift,
             std::int32_t x, std::int32_t y)
{
    FormMouseUp(s, host, b, shift, x, y);
    m.FMoveFlag = false;
    // Every release frees, so any earlier confinement is lifted by the next release.
    FUZZ_CHECK(host.frees == 1, "a release did not free the pointer exactly once");
    FUZZ_CHECK(host.confines.empty(), "a release confined the pointer");
    FUZZ_CHECK(host.repaints == 0, "a release requested a repaint");
}

void store(EditorState& s, EditorState& m, RecordingHost& host, std::int32_t count,
           const PointBlock& block)
{
    Buffers& b = buffers();
    m.FPointCount = count;
    const std::int32_t n = modelUsable(m);
    // Only the entries the count covers are readable: a read of any other is an ASan report.
    const auto used = static_cast<std::size_t>(n);
    ASAN_UNPOISON_MEMORY_REGION(b.points.get(), sizeof(TPoint) * kPointCapacity);
    ASAN_UNPOISON_MEMORY_REGION(b.kinds.get(), kPointCapacity);
    block.expand(b.points.get(), b.kinds.get(), used);
    ASAN_POISON_MEMORY_REGION(b.points.get() + used, sizeof(TPoint) * (kPointCapacity - used));
    ASAN_POISON_MEMORY_REGION(b.kinds.get() + used, kPointCapacity - used);
    StoreOutline(s, count, b.points.get(), b.kinds.get());
    std::memcpy(m.FPointArray, b.points.get(), sizeof(TPoint) * static_cast<std::size_t>(n));
    std::memcpy(m.FPointKindArray, b.kinds.get(), static_cast<std::size_t>(n));
    m.FStartFlag = false;
    FUZZ_CHECK(host.repaints == 0 && host.confines.empty() && host.frees == 0,
               "storing an outline asked something of the host");
}

// Kinds of an outline too long for the store, in an array of exactly `count`
// entries: the cut must be `count` itself when it fits, else 0 or the largest
// move-to index within the limit, and nothing at or past `count` is read.
PATHEDIT_FUZZ_NO_COVERAGE void wholeFigures(std::int32_t count, std::int32_t limit, const PointBlock& block)
{
    constexpr std::int32_t kLongest = 2 * kPointCapacity;
    if (count > kLongest) count = 1 + (count - 1) % kLongest;  // the array must hold the count
    const std::size_t size = count > 0 ? static_cast<std::size_t>(count) : 0;
    std::unique_ptr<TPoint[]> unused = std::make_unique<TPoint[]>(size);
    std::unique_ptr<std::uint8_t[]> kinds = std::make_unique<std::uint8_t[]>(size);
    block.expand(unused.get(), kinds.get(), size);

    const std::int32_t got = WholeFiguresWithin(kinds.get(), count, limit);
    if (count <= limit) {
        FUZZ_CHECK(got == (count > 0 ? count : 0), "an outline within the limit was cut");
        return;
    }
    auto isMoveTo = [&](std::int32_t i) { return (kinds[static_cast<std::size_t>(i)] & ~PT_CLOSEFIGURE) == PT_MOVETO; };
    FUZZ_CHECK(got >= 0 && got <= std::max(limit, 0), "the cut lies outside 0 .. limit");
    FUZZ_CHECK(got == 0 || isMoveTo(got), "the cut is not at a move-to, so it splits a figure");
    for (std::int32_t i = got + 1; i <= limit; ++i) {
        FUZZ_CHECK(!isMoveTo(i), "a later move-to within the limit would keep more whole figures");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Buffers& b = buffers();
    EditorState& s = *b.real;
    EditorState& m = *b.model;
    s = *b.blank;
    InitEditorState(s);
    m = *b.blank;
    m.FGrabSize = 3;
    m.FPointNumber = -1;
    m.FStartFlag = true;
    m.FIsEdit = false;
    checkSame(s, m);

    RecordingHost host;
    ByteReader in(data, size);
    for (gStep = 0; !in.empty(); ++gStep) {
        host.startStep();
        switch (in.u8() % kCoreOpCount) {
        case kStore: {
            const std::int32_t count = in.i32();
            store(s, m, host, count, PointBlock::read(in));
            break;
        }
        case kToggle:
            Button2Click(s, host);
            m.FIsEdit = !m.FIsEdit;
            FUZZ_CHECK(host.repaints == 1, "the edit toggle did not request exactly one repaint");
            FUZZ_CHECK(host.confines.empty() && host.frees == 0, "the edit toggle touched the pointer");
            break;
        case kPress: {
            const TMouseButton bt = button(in.u8());
            const TShiftState shift{in.u16()};
            const std::int32_t x = in.i32();
            press(s, m, host, bt, shift, x, in.i32());
            break;
        }
        case kPressAt: {
            const TMouseButton bt = button(in.u8());
            const TShiftState shift{in.u16()};
            const TPoint at = m.FPointArray[in.u16()];
            const std::int32_t x = SaturatingAdd(at.X, in.i8());
            press(s, m, host, bt, shift, x, SaturatingAdd(at.Y, in.i8()));
            break;
        }
        case kMove: {
            const TShiftState shift{in.u16()};
            const std::int32_t x = in.i32();
            move(s, m, host, shift, x, in.i32());
            break;
        }
        case kRelease: {
            const TMouseButton bt = button(in.u8());
            const TShiftState shift{in.u16()};
            const std::int32_t x = in.i32();
            release(s, m, host, bt, shift, x, in.i32());
            break;
        }
        case kOuter: {
            TRect r;
            r.Left = in.i32();
            r.Top = in.i32();
            r.Right = in.i32();
            r.Bottom = in.i32();
            host.outer = r;
            break;
        }
        case kWholeFigures: {
            const std::int32_t count = in.i32();
            const std::int32_t limit = in.i32();
            wholeFigures(count, limit, PointBlock::read(in));
            break;
        }
        }
        // Ahead of the full comparison, for the plainer message: a move indexes the array with it.
        if (s.FMoveFlag) {
            FUZZ_CHECK(s.FPointNumber == -1 || (s.FPointNumber >= 0 && s.FPointNumber < kPointCapacity),
                       "FPointNumber outside the arrays while a drag is on");
        }
        checkSame(s, m);
    }
    return 0;
}
