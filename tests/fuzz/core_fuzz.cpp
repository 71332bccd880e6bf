// libFuzzer target for the editing core: stores, edit toggles, presses, moves
// and releases, checked against a model of the editor: its fields and the
// host's requests after every step (a move's damaged rectangle against the
// model's walk of the whole store as painting replays it), the entry a move
// writes, and the whole store after the last step. Mixed in, the selection's
// presses, moves, releases, Select All, Deselect, nudges and Esc, checked for
// what they keep: a valid selection that gains no point past the store, only
// selected points moving and all of them by one offset, the damage holding
// each moved handle, Esc and undo giving back exactly what the press found.
// And the structural edits, on stores of any kinds and on stores of valid
// figures, in random sequences among the rest: each keeps the store's rule
// (or refuses a store that breaks it, or a result too large, changing
// nothing), leaves a valid selection of stored points, and becomes the
// model's store for the steps after it.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "core/edit_choices.h"
#include "core/editor_events.h"
#include "core/editor_host.h"
#include "core/editor_state.h"
#include "core/path_store.h"
#include "core/point_damage.h"
#include "core/selection.h"
#include "core/figure_edits.h"
#include "core/point_edits.h"
#include "core/segment_picking.h"
#include "core/selection_drag.h"
#include "core/store_edit.h"
#include "fuzz_input.h"
#include "geometry/edit_geometry.h"
#include "geometry/overlap_removal.h"

namespace {

using namespace pathedit;
using namespace pathedit::fuzz;

constexpr const char* kFuzzTarget = "core_fuzz";

int gStep = 0;

// Entries one input may store or scan: three passes over a full store. Past
// it the input ends, so that no input costs more than a few milliseconds and
// the fuzzer keeps its pace; a full store, a press that scans it all and a
// drag step, whose damage the model finds by walking the store, still fit.
constexpr std::int64_t kWorkBudget = 3 * std::int64_t{kPointCapacity};
std::int64_t gWorkLeft = 0;

/// Takes `cost` from this input's budget; false when it is spent.
bool spend(std::int64_t cost)
{
    if (cost > gWorkLeft) return false;
    gWorkLeft -= cost;
    return true;
}

class RecordingHost final : public EditorHost {
public:
    TRect outer{100, 50, 771, 504};
    std::int32_t reach = 4;
    int repaints = 0;
    int frees = 0;
    std::vector<TRect> confines;  // this step's requests
    std::vector<TRect> damaged;   // this step's requests

    void startStep()
    {
        repaints = 0;
        frees = 0;
        confines.clear();
        damaged.clear();
    }
    void invalidate() override { ++repaints; }
    void invalidateRect(const TRect& r) override { damaged.push_back(r); }
    std::int32_t strokeReach() override { return reach; }
    TRect windowRect() override { return outer; }
    void confinePointer(const TRect& r) override { confines.push_back(r); }
    void freePointer() override { ++frees; }
};

std::int32_t modelUsable(const EditorState& s)
{
    if (s.FPointCount < 1) return 0;
    return s.FPointCount > kPointCapacity ? kPointCapacity : s.FPointCount;
}

// The first point, in index order, whose hit rectangle holds the press; -1 for none.
// Its test written out here: a helper would not be inlined into this loop.
PATHEDIT_FUZZ_NO_COVERAGE std::int32_t modelPick(const EditorState& m, std::int32_t x, std::int32_t y)
{
    const std::int32_t n = modelUsable(m);
    const std::int64_t reach = std::int64_t{m.FGrabSize} + 1;
    for (std::int32_t i = 0; i < n; ++i) {
        const TPoint p = m.FPointArray[i];
        if (std::int64_t{p.X} - reach <= x && x < std::int64_t{p.X} + reach &&
            std::int64_t{p.Y} - reach <= y && y < std::int64_t{p.Y} + reach)
            return i;
    }
    return -1;
}

// Replayable as painting requires, by the layout the path data documents: a
// move-to first, then move-tos and line-tos (a line-to may close), and Bézier
// points in runs of three whose last alone may close. Other data is not drawn.
PATHEDIT_FUZZ_NO_COVERAGE bool modelReplayable(const std::uint8_t* kinds, std::int32_t count)
{
    if (count < 1 || kinds[0] != PT_MOVETO) return false;
    for (std::int32_t i = 0; i < count;) {
        const std::uint8_t k = kinds[i];
        if (k == PT_MOVETO || k == PT_LINETO || k == (PT_LINETO | PT_CLOSEFIGURE)) {
            ++i;
        } else if (k == PT_BEZIERTO && i + 2 < count && kinds[i + 1] == PT_BEZIERTO &&
                   (kinds[i + 2] == PT_BEZIERTO || kinds[i + 2] == (PT_BEZIERTO | PT_CLOSEFIGURE))) {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

std::int32_t saturated(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// What a move of point `index` from `before` to `after` may change in a
// repaint: replayable data replayed as the device context records it (a
// move-to inserted at the last move-to's point where a line or curve follows
// a close) and filled and stroked with every figure closed; each segment,
// curve and closing segment whose points include the moved one adds all its
// points. Grown by the larger of the reach and the grab. For data painting
// refuses, only the handle squares are drawn: the function gives some
// rectangle, which must hold both squares.
struct ModelDamage {
    bool exact = false;  // false: only the squares' containment is known
    TRect rect;
};

PATHEDIT_FUZZ_NO_COVERAGE ModelDamage modelDamage(const EditorState& m, std::int32_t index, TPoint before,
                                                  TPoint after, std::int32_t reach)
{
    const std::int32_t n = modelUsable(m);
    if (index < 0 || index >= n) return {true, TRect{}};
    const std::int64_t grow = std::max<std::int64_t>({reach, m.FGrabSize, 0});
    std::int64_t left = std::min(before.X, after.X), right = std::max(before.X, after.X);
    std::int64_t top = std::min(before.Y, after.Y), bottom = std::max(before.Y, after.Y);
    auto box = [&] {
        return TRect{saturated(left - grow), saturated(top - grow), saturated(right + grow + 1),
                     saturated(bottom + grow + 1)};
    };
    if (!modelReplayable(m.FPointKindArray, n)) return {false, box()};
    // Source index of each recorded entry, and its kind.
    std::vector<std::int32_t> source;
    std::vector<std::uint8_t> kinds;
    source.reserve(static_cast<std::size_t>(n) + 16);
    std::int32_t lastMoveTo = 0;
    bool closed = false;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::uint8_t k = m.FPointKindArray[i];
        if (closed && k != PT_MOVETO) {
            source.push_back(lastMoveTo);
            kinds.push_back(PT_MOVETO);
        }
        if (k == PT_MOVETO) lastMoveTo = i;
        source.push_back(i);
        kinds.push_back(k);
        closed = (k & PT_CLOSEFIGURE) != 0;
    }
    auto add = [&](std::int32_t i) {
        const TPoint p = i == index ? before : m.FPointArray[i];
        left = std::min<std::int64_t>(left, p.X);
        right = std::max<std::int64_t>(right, p.X);
        top = std::min<std::int64_t>(top, p.Y);
        bottom = std::max<std::int64_t>(bottom, p.Y);
    };
    auto element = [&](std::initializer_list<std::int32_t> points) {
        bool uses = false;
        for (const std::int32_t i : points) uses = uses || i == index;
        if (uses)
            for (const std::int32_t i : points) add(i);
    };
    // The recorded path, every figure closed back to its move-to.
    const std::size_t count = source.size();
    std::int32_t start = 0, current = 0;
    bool open = false;
    for (std::size_t r = 0; r < count; ++r) {
        const std::uint8_t base = kinds[r] & ~PT_CLOSEFIGURE;
        if (base == PT_MOVETO) {
            if (open) element({current, start});
            start = current = source[r];
            open = true;
            continue;
        }
        if (base == PT_LINETO) {
            element({current, source[r]});
        } else {
            element({current, source[r], source[r + 1], source[r + 2]});
            r += 2;
        }
        current = source[r];
        if (kinds[r] & PT_CLOSEFIGURE) {
            element({current, start});
            open = false;
        }
    }
    if (open) element({current, start});
    return {true, box()};
}

bool contains(const TRect& outer, const TRect& inner)
{
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
           outer.Bottom >= inner.Bottom;
}

// The flags and numbers, after every step.
void checkFields(const EditorState& real, const EditorState& want)
{
    FUZZ_CHECK(real.FPointCount == want.FPointCount, "FPointCount differs from the stored count");
    FUZZ_CHECK(real.FPointNumber == want.FPointNumber, "FPointNumber differs from the picking rule");
    FUZZ_CHECK(real.FGrabSize == want.FGrabSize, "FGrabSize changed");
    FUZZ_CHECK(real.FStartFlag == want.FStartFlag, "FStartFlag differs");
    FUZZ_CHECK(real.FIsEdit == want.FIsEdit, "FIsEdit differs");
    FUZZ_CHECK(real.FMoveFlag == want.FMoveFlag, "FMoveFlag differs");
}

// Entries [first, last) of both arrays.
PATHEDIT_FUZZ_NO_COVERAGE void checkEntries(const EditorState& real, const EditorState& want, std::size_t first,
                                            std::size_t last)
{
    if (first >= last) return;
    FUZZ_CHECK(std::memcmp(real.FPointKindArray + first, want.FPointKindArray + first, last - first) == 0,
               "kinds changed other than by storing an outline");
    FUZZ_CHECK(std::memcmp(real.FPointArray + first, want.FPointArray + first, sizeof(TPoint) * (last - first)) == 0,
               "coordinates changed other than at FPointNumber during a move, or a store copied wrongly");
}

TMouseButton button(std::uint8_t b) { return static_cast<TMouseButton>(b % 3); }

struct Buffers {
    std::unique_ptr<EditorState> real = std::make_unique<EditorState>();
    // The editor as its documented rules say it must be, driven by this file alone.
    std::unique_ptr<EditorState> model = std::make_unique<EditorState>();
    // An outline longer than the store, for StoreOutline (points) and for it and
    // WholeFiguresWithin (kinds), poisoned but for what a call may read.
    std::unique_ptr<TPoint[]> longPoints = std::make_unique<TPoint[]>(kPointCapacity + 1);
    std::unique_ptr<std::uint8_t[]> longKinds = std::make_unique<std::uint8_t[]>(2 * kPointCapacity);
    // Entries [0, touched) are those this input stored: the most any store
    // copied. Past it, the real arrays are poisoned, so a stray access by the
    // code under test is an ASan report; within it the arrays are compared at
    // each move's entry, and whole after the last step.
    std::size_t touched = 0;
    // The selection and its gesture, as the window keeps them beside the store.
    Selection sel;
    SelectionDrag drag;
    DragOrigin origin;
    // Where every point stood when a press grabbed the selection; only while
    // nothing but the selection's own moves ran since (groupClean).
    std::vector<TPoint> groupStart;
    bool groupClean = false;
    // The structural edits' curve geometry, and a selection of nothing for Remove Overlaps of all.
    geometry::EditGeometry geometry;
    Selection none;

    Buffers()
    {
        ASAN_POISON_MEMORY_REGION(real->FPointArray, sizeof real->FPointArray);
        ASAN_POISON_MEMORY_REGION(real->FPointKindArray, sizeof real->FPointKindArray);
        ASAN_POISON_MEMORY_REGION(longPoints.get(), sizeof(TPoint) * (kPointCapacity + 1));
        ASAN_POISON_MEMORY_REGION(longKinds.get(), 2 * kPointCapacity);
    }

    /// Opens entries up to n of the real arrays to the code under test.
    void touch(std::size_t n)
    {
        if (n <= touched) return;
        ASAN_UNPOISON_MEMORY_REGION(real->FPointArray + touched, sizeof(TPoint) * (n - touched));
        ASAN_UNPOISON_MEMORY_REGION(real->FPointKindArray + touched, n - touched);
        touched = n;
    }

    /// Both editors as a window object fresh from zeroed memory, for the code
    /// under test. Entries past what this input stores are never read by it
    /// (they are poisoned) and read as zero by the harness (atModel), so the
    /// arrays need no clearing: whatever an earlier input left there is equal
    /// in both, as its last check found.
    void reset()
    {
        for (EditorState* e : {real.get(), model.get()}) {
            e->FPointCount = 0;
            e->FPointNumber = 0;
            e->FGrabSize = 0;
            e->FStartFlag = false;
            e->FIsEdit = false;
            e->FMoveFlag = false;
        }
        ASAN_POISON_MEMORY_REGION(real->FPointArray, sizeof(TPoint) * touched);
        ASAN_POISON_MEMORY_REGION(real->FPointKindArray, touched);
        touched = 0;
        ClearSelection(sel);
        drag = {};
        origin = {};
        groupClean = false;
    }

    /// Entry i of the model's points as this input made it: zero past what it stored.
    TPoint atModel(std::size_t i) const { return i < touched ? model->FPointArray[i] : TPoint{}; }
};

Buffers& buffers()
{
    static Buffers b;  // ~1.9 MB, made once and reused by every input
    return b;
}

// How many points of an outline of `count` the store keeps: all of them when
// they fit; otherwise up to the last figure start (a move-to, closed or not)
// at or before the capacity, so that no figure is cut; 0 when there is none.
PATHEDIT_FUZZ_NO_COVERAGE std::int32_t modelKept(const std::uint8_t* kinds, std::int32_t count)
{
    if (count <= kPointCapacity) return count;
    std::int32_t start = kPointCapacity;
    while (start > 0 && (kinds[start] | PT_CLOSEFIGURE) != (PT_MOVETO | PT_CLOSEFIGURE)) --start;
    return start;
}

// The count a store is given: as read when it is below 1, up to a few
// thousand, within 1024 of the capacity either way, or at the top of the
// range; other values fold into 0 .. 4096. Most stores are then the size of
// generated outlines, and full or over-long stores, each pass over which
// costs a millisecond here, stay a small share that the boundaries still reach.
constexpr std::int32_t kSmallCount = 4096;
constexpr std::int32_t kNearCapacity = 1024;
std::int32_t storeCount(std::int32_t raw)
{
    if (raw <= kSmallCount || raw >= INT32_MAX - 16) return raw;
    if (raw >= kPointCapacity - kNearCapacity && raw <= kPointCapacity + kNearCapacity) return raw;
    return raw % (kSmallCount + 1);
}

/// For an outline longer than the arrays: its first kPointCapacity + 1 entries
/// in the long buffers, left poisoned; returns how many points the store keeps.
std::int32_t prepareLong(std::int32_t count, const PointBlock& block)
{
    Buffers& b = buffers();
    ASAN_UNPOISON_MEMORY_REGION(b.longPoints.get(), sizeof(TPoint) * (kPointCapacity + 1));
    ASAN_UNPOISON_MEMORY_REGION(b.longKinds.get(), kPointCapacity + 1);
    block.expand(b.longPoints.get(), b.longKinds.get(), kPointCapacity + 1);
    const std::int32_t kept = modelKept(b.longKinds.get(), count);
    ASAN_POISON_MEMORY_REGION(b.longPoints.get(), sizeof(TPoint) * (kPointCapacity + 1));
    ASAN_POISON_MEMORY_REGION(b.longKinds.get(), kPointCapacity + 1);
    return kept;
}

// Entries a store copies, and for an outline longer than the arrays the kinds
// it scans back from the capacity to the last figure start.
std::int64_t storeCost(std::int32_t count, std::int32_t kept)
{
    if (count < 1) return 0;
    if (count <= kPointCapacity) return count;
    return std::int64_t{kPointCapacity} + (kPointCapacity - kept);
}

// The model's pick for a press, or -2 when the press is ignored.
std::int32_t modelPress(const EditorState& m, TMouseButton b, std::int32_t x, std::int32_t y)
{
    if (m.FStartFlag || b != mbLeft || !m.FIsEdit) return -2;
    return modelPick(m, x, y);
}

// Entries a press scans: up to the one it picks, or all when it misses; none when ignored.
std::int64_t pressCost(const EditorState& m, std::int32_t pick)
{
    return pick == -2 ? 0 : (pick == -1 ? modelUsable(m) : pick + 1);
}

/// `pick` is modelPress() for this press.
void press(EditorState& s, EditorState& m, RecordingHost& host, TMouseButton b, TShiftState shift,
           std::int32_t x, std::int32_t y, std::int32_t pick)
{
    const TRect outerNow = host.outer;
    FormMouseDown(s, host, b, shift, x, y);
    bool picked = false;
    if (pick != -2) {
        m.FPointNumber = pick;
        picked = pick != -1;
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

/// A move; for a drag, the damage is checked against modelDamage. While the
/// move runs, the entries past the usable points are poisoned but for the
/// dragged one, so that reading any other is an ASan report.
void move(EditorState& s, EditorState& m, RecordingHost& host, TShiftState shift, std::int32_t x,
          std::int32_t y)
{
    const bool drags = !m.FStartFlag && m.FMoveFlag && m.FPointNumber != -1;
    const std::int32_t index = m.FPointNumber;
    const TPoint before = drags ? m.FPointArray[index] : TPoint{};
    Buffers& b = buffers();
    const auto usable = std::min(static_cast<std::size_t>(modelUsable(m)), b.touched);
    ASAN_POISON_MEMORY_REGION(s.FPointArray + usable, sizeof(TPoint) * (b.touched - usable));
    ASAN_POISON_MEMORY_REGION(s.FPointKindArray + usable, b.touched - usable);
    if (drags) ASAN_UNPOISON_MEMORY_REGION(s.FPointArray + index, sizeof(TPoint));
    FormMouseMove(s, host, shift, x, y);
    ASAN_UNPOISON_MEMORY_REGION(s.FPointArray + usable, sizeof(TPoint) * (b.touched - usable));
    ASAN_UNPOISON_MEMORY_REGION(s.FPointKindArray + usable, b.touched - usable);
    if (drags) {
        m.FPointArray[index] = {x, y};
        const auto at = static_cast<std::size_t>(index);
        checkEntries(s, m, at, at + 1);
    }
    FUZZ_CHECK(host.repaints == 0, "a move requested a repaint of the whole window");
    FUZZ_CHECK(host.damaged.size() == (drags ? 1u : 0u),
               drags ? "a move of a point did not request exactly one repaint"
                     : "a move that changed nothing requested a repaint");
    FUZZ_CHECK(host.confines.empty() && host.frees == 0, "a move confined or freed the pointer");
    if (!drags) return;
    const ModelDamage want = modelDamage(m, index, before, {x, y}, host.reach);
    const TRect got = host.damaged[0];
    if (want.exact) {
        FUZZ_CHECK(got == want.rect, "the damaged rectangle is not the bounds of the moved point's segments and curves");
    } else {
        FUZZ_CHECK(contains(got, InflatedRect(before, m.FGrabSize)) && contains(got, InflatedRect({x, y}, m.FGrabSize)),
                   "the damaged rectangle misses a handle square of data painting refuses");
    }
    // The function itself, at the reach the input last chose, agrees with the request.
    FUZZ_CHECK(PointDamage(s, index, before, {x, y}, host.reach) == got, "PointDamage differs from the request");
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

/// `kept` is prepareLong()'s answer for a count above the capacity.
void store(EditorState& s, EditorState& m, RecordingHost& host, std::int32_t count,
           const PointBlock& block, std::int32_t kept)
{
    Buffers& b = buffers();
    if (count <= kPointCapacity) {
        m.FPointCount = count;
        const auto used = static_cast<std::size_t>(modelUsable(m));
        // The model's arrays are the source: the entries the count covers are
        // what the store must hold. The rest keep their earlier values in the
        // model, and are poisoned while the store runs, so reading any of them
        // is an ASan report.
        block.expand(m.FPointArray, m.FPointKindArray, used);
        b.touch(used);
        ASAN_POISON_MEMORY_REGION(m.FPointArray + used, sizeof(TPoint) * (kPointCapacity - used));
        ASAN_POISON_MEMORY_REGION(m.FPointKindArray + used, kPointCapacity - used);
        StoreOutline(s, count, m.FPointArray, m.FPointKindArray);
        ASAN_UNPOISON_MEMORY_REGION(m.FPointArray + used, sizeof(TPoint) * (kPointCapacity - used));
        ASAN_UNPOISON_MEMORY_REGION(m.FPointKindArray + used, kPointCapacity - used);
    } else {
        // Longer than the arrays: the store may read the points it keeps and
        // the kinds up to the capacity, where the next figure would start.
        m.FPointCount = kept;
        const auto used = static_cast<std::size_t>(kept);
        ASAN_UNPOISON_MEMORY_REGION(b.longPoints.get(), sizeof(TPoint) * kPointCapacity);
        ASAN_UNPOISON_MEMORY_REGION(b.longKinds.get(), kPointCapacity + 1);
        b.touch(kPointCapacity);  // what it keeps, and where a wrong cut would write
        StoreOutline(s, count, b.longPoints.get(), b.longKinds.get());
        std::memcpy(m.FPointArray, b.longPoints.get(), sizeof(TPoint) * used);
        std::memcpy(m.FPointKindArray, b.longKinds.get(), used);
        ASAN_POISON_MEMORY_REGION(b.longPoints.get(), sizeof(TPoint) * kPointCapacity);
        ASAN_POISON_MEMORY_REGION(b.longKinds.get(), kPointCapacity + 1);
    }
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
    std::uint8_t* kinds = buffers().longKinds.get();
    ASAN_UNPOISON_MEMORY_REGION(kinds, size);
    block.expandKinds(kinds, size);

    const std::int32_t got = WholeFiguresWithin(kinds, count, limit);
    struct Repoison {
        std::uint8_t* kinds;
        std::size_t size;
        ~Repoison() { ASAN_POISON_MEMORY_REGION(kinds, size); }
    } repoison{kinds, size};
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


// The selection's operations. The model has no rules of its own for them:
// each is checked for what it must keep, then the model takes the real
// editor's points, drag flag and pick, so that the other operations go on
// checking against it.

/// The poisoning a move uses: entries past the usable points are closed to
/// the code under test while it runs, so that touching a stale index is an
/// ASan report; only the entry a drag of one point holds stays open, as the
/// drag writes it wherever it is.
struct UsableOnly {
    EditorState& s;
    std::size_t usable, touched;
    UsableOnly(EditorState& state, std::size_t n, std::size_t t) : s(state), usable(std::min(n, t)), touched(t)
    {
        ASAN_POISON_MEMORY_REGION(s.FPointArray + usable, sizeof(TPoint) * (touched - usable));
        ASAN_POISON_MEMORY_REGION(s.FPointKindArray + usable, touched - usable);
        if (s.FMoveFlag && s.FPointNumber >= 0 && static_cast<std::size_t>(s.FPointNumber) < touched)
            ASAN_UNPOISON_MEMORY_REGION(s.FPointArray + s.FPointNumber, sizeof(TPoint));
    }
    ~UsableOnly()
    {
        ASAN_UNPOISON_MEMORY_REGION(s.FPointArray + usable, sizeof(TPoint) * (touched - usable));
        ASAN_UNPOISON_MEMORY_REGION(s.FPointKindArray + usable, touched - usable);
    }
};

/// What one selection operation may move: the selection by one offset, or
/// the point `alone` (a drag of one point, or its Esc); -1 for neither.
PATHEDIT_FUZZ_NO_COVERAGE void checkSelectionStep(EditorState& s, EditorState& m, const RecordingHost& host,
                                                  const std::vector<std::int32_t>& selectedBefore, bool groupMay,
                                                  std::int32_t alone, std::optional<PointOffset>* movedBy)
{
    Buffers& b = buffers();
    const Selection& sel = b.sel;
    const std::int32_t n = modelUsable(m);
    FUZZ_CHECK(IsValidSelection(sel, kPointCapacity), "the selection's list and bitmap disagree or are out of order");
    for (const std::int32_t i : sel.indices) {
        FUZZ_CHECK(i < n || std::binary_search(selectedBefore.begin(), selectedBefore.end(), i),
                   "a point past the store became selected");
    }
    std::optional<PointOffset> offset;
    bool any = false;
    for (std::int32_t i = 0; i < n; ++i) {
        const TPoint was = m.FPointArray[i], now = s.FPointArray[i];
        if (was == now) continue;
        any = true;
        if (i == alone) continue;
        FUZZ_CHECK(groupMay && IsSelected(sel, i), "a point that is not selected moved");
        const PointOffset d{std::int64_t{now.X} - was.X, std::int64_t{now.Y} - was.Y};
        if (!offset) offset = d;
        FUZZ_CHECK(*offset == d, "selected points moved by different offsets");
    }
    if (offset) {
        for (const std::int32_t i : sel.indices) {
            if (i >= n) break;
            const PointOffset d{std::int64_t{s.FPointArray[i].X} - m.FPointArray[i].X,
                                std::int64_t{s.FPointArray[i].Y} - m.FPointArray[i].Y};
            FUZZ_CHECK(d == *offset, "a selected point stayed behind");
        }
    }
    // Each moved handle, before and after, lies in a rectangle asked to be repainted.
    for (std::int32_t i = 0; any && i < n; ++i) {
        if (m.FPointArray[i] == s.FPointArray[i]) continue;
        for (const TRect square : {InflatedRect(m.FPointArray[i], m.FGrabSize), InflatedRect(s.FPointArray[i], m.FGrabSize)}) {
            bool held = host.repaints > 0;
            for (const TRect& r : host.damaged) held = held || contains(r, square);
            FUZZ_CHECK(held, "a moved point's handle lies outside every rectangle asked to be repainted");
        }
    }
    if (movedBy) *movedBy = offset;
    std::memcpy(static_cast<void*>(m.FPointArray), s.FPointArray, sizeof(TPoint) * static_cast<std::size_t>(n));
    // A drag of one point writes its entry even past the usable points.
    if (alone >= n && static_cast<std::size_t>(alone) < b.touched) m.FPointArray[alone] = s.FPointArray[alone];
    m.FMoveFlag = s.FMoveFlag;
    m.FPointNumber = s.FPointNumber;
}

/// Where the points stand now, for a grab that starts here.
PATHEDIT_FUZZ_NO_COVERAGE void rememberGroupStart(const EditorState& s)
{
    Buffers& b = buffers();
    const std::int32_t n = modelUsable(s);
    b.groupStart.assign(s.FPointArray, s.FPointArray + n);
    b.groupClean = true;
}

/// The selected points stand where the grab found them (Esc), or the move
/// undone and redone lands exactly back there and here (a release's step).
PATHEDIT_FUZZ_NO_COVERAGE void checkGroupBack(EditorState& s, const GroupMove* move)
{
    Buffers& b = buffers();
    const std::int32_t n = modelUsable(s);
    if (!b.groupClean || static_cast<std::size_t>(n) != b.groupStart.size()) return;
    const std::vector<TPoint> now(s.FPointArray, s.FPointArray + n);
    if (move) ApplyGroupMove(s, *move, false);
    FUZZ_CHECK(std::memcmp(s.FPointArray, b.groupStart.data(), sizeof(TPoint) * b.groupStart.size()) == 0,
               move ? "undoing a drag of the selection does not give back where its press found it"
                    : "Esc does not put the selection back where the press found it");
    if (move) {
        ApplyGroupMove(s, *move, true);
        FUZZ_CHECK(std::memcmp(s.FPointArray, now.data(), sizeof(TPoint) * now.size()) == 0,
                   "redoing a drag of the selection does not give back where it ended");
    }
}

void selectionPress(EditorState& s, EditorState& m, RecordingHost& host, TMouseButton bt, TShiftState shift,
                    std::int32_t x, std::int32_t y)
{
    Buffers& b = buffers();
    const std::vector<std::int32_t> before = b.sel.indices;
    const TRect outerNow = host.outer;
    // Presses that are ignored leave the gesture as it was, whatever the editor's own press did to it.
    const bool scans = !m.FStartFlag && bt == mbLeft && m.FIsEdit;
    DragResult ended;
    {
        UsableOnly guard(s, static_cast<std::size_t>(modelUsable(m)), b.touched);
        ended = SelectionMouseDown(s, host, b.sel, b.drag, b.origin, bt, shift, x, y);
    }
    if (ended.group) checkGroupBack(s, &*ended.group);
    checkSelectionStep(s, m, host, before, false, -1, nullptr);
    for (const TRect& r : host.confines) FUZZ_CHECK(r == outerNow, "confinement is not the host's outer rectangle");
    if (!scans) {
        FUZZ_CHECK(host.confines.empty() && host.damaged.empty(), "an ignored press confined or repainted");
        b.groupClean = false;
        return;
    }
    if (b.drag.kind == SelectionDrag::kBand)
        FUZZ_CHECK(host.confines.empty() && !s.FMoveFlag, "a band confined the pointer or set the drag flag");
    if (b.drag.kind == SelectionDrag::kGroup) {
        FUZZ_CHECK(s.FMoveFlag && IsSelected(b.sel, s.FPointNumber), "a grab of the selection is not on a selected point");
        FUZZ_CHECK(host.confines.size() == 1, "a grab of the selection did not confine the pointer once");
        rememberGroupStart(s);
    } else {
        b.groupClean = false;
    }
}

void selectionMove(EditorState& s, EditorState& m, RecordingHost& host, TShiftState shift, std::int32_t x,
                   std::int32_t y)
{
    Buffers& b = buffers();
    const std::vector<std::int32_t> before = b.sel.indices;
    const std::int32_t alone = b.drag.kind == SelectionDrag::kGroup || b.drag.kind == SelectionDrag::kBand ? -1 : m.FPointNumber;
    {
        UsableOnly guard(s, static_cast<std::size_t>(modelUsable(m)), b.touched);
        SelectionMouseMove(s, host, b.sel, b.drag, shift, x, y);
    }
    checkSelectionStep(s, m, host, before, b.drag.kind == SelectionDrag::kGroup, alone, nullptr);
    FUZZ_CHECK(host.confines.empty() && host.frees == 0, "a move confined or freed the pointer");
}

void selectionRelease(EditorState& s, EditorState& m, RecordingHost& host, TMouseButton bt, TShiftState shift)
{
    Buffers& b = buffers();
    const std::vector<std::int32_t> before = b.sel.indices;
    DragResult r;
    {
        UsableOnly guard(s, static_cast<std::size_t>(modelUsable(m)), b.touched);
        r = SelectionMouseUp(s, host, b.sel, b.drag, b.origin, bt, shift, 0, 0);
    }
    FUZZ_CHECK(host.frees == 1 && !s.FMoveFlag, "a release did not end the drag and free the pointer once");
    if (r.group) checkGroupBack(s, &*r.group);
    b.groupClean = false;
    checkSelectionStep(s, m, host, before, false, -1, nullptr);
}

void selectionCancel(EditorState& s, EditorState& m, RecordingHost& host)
{
    Buffers& b = buffers();
    const std::vector<std::int32_t> before = b.sel.indices;
    const bool group = b.drag.kind == SelectionDrag::kGroup && s.FMoveFlag;
    const std::int32_t alone = group || b.drag.kind == SelectionDrag::kBand ? -1 : b.origin.index;
    bool cancelled = false;
    {
        UsableOnly guard(s, static_cast<std::size_t>(modelUsable(m)), b.touched);
        cancelled = CancelSelectionDrag(s, host, b.drag, b.origin, b.sel);
    }
    if (group) checkGroupBack(s, nullptr);
    b.groupClean = false;
    FUZZ_CHECK(!s.FMoveFlag, "Esc left a drag on");
    FUZZ_CHECK(cancelled || (host.repaints == 0 && host.frees == 0), "Esc with nothing to end asked something of the host");
    checkSelectionStep(s, m, host, before, group, alone, nullptr);
}

void nudge(EditorState& s, EditorState& m, RecordingHost& host, std::int32_t dx, std::int32_t dy)
{
    Buffers& b = buffers();
    const std::vector<std::int32_t> before = b.sel.indices;
    std::optional<GroupMove> moved;
    {
        UsableOnly guard(s, static_cast<std::size_t>(modelUsable(m)), b.touched);
        moved = NudgeSelection(s, host, b.sel, dx, dy);
    }
    std::optional<PointOffset> by;
    checkSelectionStep(s, m, host, before, true, -1, &by);
    b.groupClean = false;
    if (!moved) {
        FUZZ_CHECK(!by, "a nudge that reports no move moved points");
        return;
    }
    FUZZ_CHECK(by && *by == moved->offset, "a nudge moved its points by another offset than it reports");
    // Short of (dx, dy) only where a selected point reached the 32-bit end that way.
    auto reached = [&](bool x, std::int64_t toward) {
        for (const std::int32_t i : b.sel.indices) {
            if (i >= modelUsable(m)) break;
            const std::int32_t v = x ? s.FPointArray[i].X : s.FPointArray[i].Y;
            if ((toward > 0 && v == INT32_MAX) || (toward < 0 && v == INT32_MIN)) return true;
        }
        return false;
    };
    FUZZ_CHECK(moved->offset.dx == dx || reached(true, dx), "a nudge fell short across without reaching the end");
    FUZZ_CHECK(moved->offset.dy == dy || reached(false, dy), "a nudge fell short down without reaching the end");
}

void selectAllOrNone(EditorState& s, EditorState& m, RecordingHost& host, bool all)
{
    Buffers& b = buffers();
    const std::vector<std::int32_t> before = b.sel.indices;
    {
        UsableOnly guard(s, static_cast<std::size_t>(modelUsable(m)), b.touched);
        if (all) {
            SelectAllPoints(s, host, b.sel);
        } else {
            SelectNoPoints(s, host, b.sel);
        }
    }
    checkSelectionStep(s, m, host, before, false, -1, nullptr);
    if (m.FMoveFlag) {
        FUZZ_CHECK(b.sel.indices == before, "the selection changed during a drag of its points");
        return;
    }
    FUZZ_CHECK(b.sel.indices.size() == (all ? static_cast<std::size_t>(modelUsable(m)) : 0u),
               all ? "Select All missed points" : "Deselect left points selected");
}

// The structural edits. The model has no rules of its own for them either:
// each result is checked for the store's rule and a valid selection, then
// both editors take it.

/// Checks edit `e` made from the store as it is, and puts it into both editors.
void takeEdit(EditorState& s, EditorState& m, const StoreEdit& e, bool wasValid)
{
    Buffers& b = buffers();
    const std::int32_t n = modelUsable(m);
    if (m.FStartFlag || n < 1) FUZZ_CHECK(e.outcome == EditOutcome::Unchanged, "an edit of no outline did something");
    if (!wasValid) FUZZ_CHECK(e.outcome != EditOutcome::Changed, "an edit took a store that breaks the rule");
    if (wasValid) FUZZ_CHECK(e.outcome != EditOutcome::NotValid, "an edit refused a valid store");
    switch (e.outcome) {
    case EditOutcome::Unchanged:
    case EditOutcome::NotValid:
        FUZZ_CHECK(e.points.empty() && e.kinds.empty(), "an edit that changes nothing gave points");
        return;
    case EditOutcome::TooLarge:
        FUZZ_CHECK(e.size > static_cast<std::size_t>(kPointCapacity) && e.points.empty(),
                   "a result that fits the store was called too large, or a too large one given");
        return;
    case EditOutcome::Changed:
        break;
    }
    const std::size_t size = e.points.size();
    FUZZ_CHECK(size == e.kinds.size() && size == e.size && size <= static_cast<std::size_t>(kPointCapacity),
               "an edit's result does not fit the store or its arrays disagree");
    FUZZ_CHECK(IsValidStore(e.kinds.data(), static_cast<std::int32_t>(size)), "an edit broke the store's rule");
    for (std::size_t i = 0; i < e.selection.indices.size(); ++i) {
        const std::int32_t at = e.selection.indices[i];
        FUZZ_CHECK(at >= 0 && static_cast<std::size_t>(at) < size && (i == 0 || at > e.selection.indices[i - 1]),
                   "an edit's selection is not ascending within its points");
    }
    b.touch(size);
    ApplyStoreEdit(s, b.sel, e);
    FUZZ_CHECK(s.FPointCount == static_cast<std::int32_t>(size), "the edit's count was not stored");
    FUZZ_CHECK(IsValidSelection(b.sel, s.FPointCount), "the selection after an edit is not valid");
    FUZZ_CHECK(IsValidStore(s), "the store after an edit breaks the rule");
    std::memcpy(static_cast<void*>(m.FPointArray), s.FPointArray, sizeof(TPoint) * size);
    std::memcpy(m.FPointKindArray, s.FPointKindArray, size);
    m.FPointCount = s.FPointCount;
    m.FPointNumber = s.FPointNumber;
    b.groupClean = false;
}

void structureEdit(EditorState& s, EditorState& m, std::uint8_t which)
{
    Buffers& b = buffers();
    const bool valid = IsValidStore(s);
    const std::int32_t n = modelUsable(m);
    StoreEdit e;
    {
        UsableOnly guard(s, static_cast<std::size_t>(n), b.touched);
        switch (static_cast<StructureEdit>(which % kStructureEditCount)) {
        case kDeleteKeepingShape: e = DeletePoints(s, b.sel, true, b.geometry); break;
        case kDeleteWithLines: e = DeletePoints(s, b.sel, false, b.geometry); break;
        case kInsertMidpoints: e = InsertMidpoints(s, b.sel, b.geometry); break;
        case kMakeLines: e = MakeLines(s, b.sel); break;
        case kMakeCurves: e = MakeCurves(s, b.sel); break;
        case kSmooth: e = SmoothPoints(s, b.sel); break;
        case kCloseFigures: e = CloseFigures(s, b.sel); break;
        case kOpenFigures: e = OpenFigures(s, b.sel); break;
        case kReverseFigures: e = ReverseFigures(s, b.sel); break;
        case kDeleteFigures: e = DeleteFigures(s, b.sel); break;
        case kStructureEditCount: break;
        }
        // What the menu offers is read from the same store.
        (void)ChoicesFor(s, b.sel);
    }
    const auto edit = static_cast<StructureEdit>(which % kStructureEditCount);
    if (e.outcome == EditOutcome::Changed) {
        if (edit == kDeleteKeepingShape || edit == kDeleteWithLines) {
            FUZZ_CHECK(e.selection.indices.empty(), "points stayed selected after Delete");
            FUZZ_CHECK(e.size <= static_cast<std::size_t>(n), "Delete made the store longer");
        }
        if (edit == kSmooth || edit == kCloseFigures || edit == kOpenFigures)
            FUZZ_CHECK(e.size == static_cast<std::size_t>(n), "an edit that moves points or flags changed the count");
    }
    takeEdit(s, m, e, valid);
}

void insertAt(EditorState& s, EditorState& m, TPoint press)
{
    Buffers& b = buffers();
    const bool valid = IsValidStore(s);
    const std::int32_t n = modelUsable(m);
    const double reach = double(m.FGrabSize) + 1;
    StoreEdit e;
    std::optional<SegmentHit> hit;
    {
        UsableOnly guard(s, static_cast<std::size_t>(n), b.touched);
        hit = NearestSegment(s, press, reach, b.geometry);
        if (hit) e = InsertPoint(s, b.sel, *hit, b.geometry);
    }
    if (!hit) return;
    FUZZ_CHECK(valid && hit->distance < reach, "a segment was found beyond the reach, or in a store that breaks the rule");
    if (e.outcome == EditOutcome::Changed) {
        FUZZ_CHECK(e.size == static_cast<std::size_t>(n) + 1 || e.size == static_cast<std::size_t>(n) + 3,
                   "an insertion did not add one point on a line or three on a curve");
        FUZZ_CHECK(e.selection.indices.size() == 1, "an insertion did not select its new point alone");
        const TPoint p = e.points[static_cast<std::size_t>(e.selection.indices[0])];
        const double dx = double(p.X) - press.X, dy = double(p.Y) - press.Y;
        FUZZ_CHECK(std::sqrt(dx * dx + dy * dy) <= reach + 1, "the new point is not where the press was");
    }
    takeEdit(s, m, e, valid);
}

// Unions only of small stores, as geometry_fuzz takes them (which fuzzes the
// union itself): at coordinates anywhere in the 32-bit range, a few hundred
// points can cost a second under the sanitizers.
constexpr std::int32_t kLargestUnion = 96;
// What one fitted curve of Delete costs, in entries of the budget: a fit
// through some sixty samples, tried at eight error bounds.
constexpr std::int64_t kFitCost = 2048;

void removeOverlaps(EditorState& s, EditorState& m, bool all)
{
    Buffers& b = buffers();
    const bool valid = IsValidStore(s);
    const std::int32_t n = modelUsable(m);
    if (!valid || m.FStartFlag || n < 1 || n > kLargestUnion) return;
    std::vector<FigureRange> spans;
    geometry::Figures figures;
    {
        UsableOnly guard(s, static_cast<std::size_t>(n), b.touched);
        spans = SelectedFigures(s, all ? b.none : b.sel, true);
        figures = geometry::FiguresOfStore(s, spans);
    }
    const geometry::RemovedOverlaps r = geometry::RemoveOverlaps(figures);
    if (r.status != geometry::BooleanStatus::Done) {
        FUZZ_CHECK(r.status == geometry::BooleanStatus::Failed && !r.why.empty() && r.points.empty(),
                   "a union that did not finish gave points or no reason");
        return;
    }
    FUZZ_CHECK(IsValidStore(r.kinds.data(), static_cast<std::int32_t>(r.kinds.size())),
               "the union's figures break the store's rule");
    StoreEdit e;
    {
        UsableOnly guard(s, static_cast<std::size_t>(n), b.touched);
        e = ReplaceFigures(s, spans, r.points, r.kinds, !all && !b.sel.indices.empty());
    }
    takeEdit(s, m, e, valid);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Buffers& b = buffers();
    b.reset();
    EditorState& s = *b.real;
    EditorState& m = *b.model;
    InitEditorState(s);
    m.FGrabSize = 3;
    m.FPointNumber = -1;
    m.FStartFlag = true;
    m.FIsEdit = false;
    checkFields(s, m);

    RecordingHost host;
    ByteReader in(data, size);
    gWorkLeft = kWorkBudget;
    bool spent = false;
    for (gStep = 0; !in.empty() && !spent; ++gStep) {
        host.startStep();
        const auto op = static_cast<CoreOp>(in.u8() % kCoreOpCount);
        // The editor's own presses, moves, releases and stores move points behind the selection's back.
        if (op == kStore || op == kPress || op == kPressAt || op == kMove || op == kRelease) b.groupClean = false;
        switch (op) {
        case kStore: {
            const std::int32_t count = storeCount(in.i32());
            const PointBlock block = PointBlock::read(in);
            const std::int32_t kept = count > kPointCapacity ? prepareLong(count, block) : count;
            if (!(spent = !spend(storeCost(count, kept)))) store(s, m, host, count, block, kept);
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
            const std::int32_t y = in.i32();
            const std::int32_t pick = modelPress(m, bt, x, y);
            if (!(spent = !spend(pressCost(m, pick)))) press(s, m, host, bt, shift, x, y, pick);
            break;
        }
        case kPressAt: {
            const TMouseButton bt = button(in.u8());
            const TShiftState shift{in.u16()};
            const TPoint at = b.atModel(in.u16());
            const std::int32_t x = SaturatingAdd(at.X, in.i8());
            const std::int32_t y = SaturatingAdd(at.Y, in.i8());
            const std::int32_t pick = modelPress(m, bt, x, y);
            if (!(spent = !spend(pressCost(m, pick)))) press(s, m, host, bt, shift, x, y, pick);
            break;
        }
        case kMove: {
            const TShiftState shift{in.u16()};
            const std::int32_t x = in.i32();
            const std::int32_t y = in.i32();
            // The damage walks the dragged point's figure; its model, the whole store.
            const bool drags = !m.FStartFlag && m.FMoveFlag && m.FPointNumber != -1;
            if (!(spent = !spend(drags ? modelUsable(m) : 0))) move(s, m, host, shift, x, y);
            break;
        }
        case kReach:
            host.reach = in.i32();
            break;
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
        case kSelPress: {
            const TMouseButton bt = button(in.u8());
            const TShiftState shift{in.u16()};
            const TPoint at = b.atModel(in.u16());
            const std::int32_t x = SaturatingAdd(at.X, in.i8());
            const std::int32_t y = SaturatingAdd(at.Y, in.i8());
            // A press scans the store and the selection; its step, compares and copies the store.
            if (!(spent = !spend(3 * std::int64_t{modelUsable(m)}))) selectionPress(s, m, host, bt, shift, x, y);
            break;
        }
        case kSelMove: {
            const TShiftState shift{in.u16()};
            std::int32_t x, y;
            if (in.u8() & 1) {
                x = in.i32();
                y = in.i32();
            } else {
                const TPoint at = b.atModel(in.u16());
                x = SaturatingAdd(at.X, in.i8());
                y = SaturatingAdd(at.Y, in.i8());
            }
            if (!(spent = !spend(3 * std::int64_t{modelUsable(m)}))) selectionMove(s, m, host, shift, x, y);
            break;
        }
        case kSelRelease: {
            const TMouseButton bt = button(in.u8());
            const TShiftState shift{in.u16()};
            if (!(spent = !spend(4 * std::int64_t{modelUsable(m)}))) selectionRelease(s, m, host, bt, shift);
            break;
        }
        case kSelectAll:
            if (!(spent = !spend(3 * std::int64_t{modelUsable(m)}))) selectAllOrNone(s, m, host, true);
            break;
        case kSelectNone:
            if (!(spent = !spend(2 * std::int64_t{modelUsable(m)}))) selectAllOrNone(s, m, host, false);
            break;
        case kNudge: {
            const std::int32_t dx = in.i8();
            const std::int32_t dy = in.i8();
            if (!(spent = !spend(4 * std::int64_t{modelUsable(m)}))) nudge(s, m, host, dx, dy);
            break;
        }
        case kSelCancel:
            if (!(spent = !spend(3 * std::int64_t{modelUsable(m)}))) selectionCancel(s, m, host);
            break;
        case kStoreFigures: {
            std::int32_t count = storeCount(in.i32());
            if (count > kPointCapacity) count = kPointCapacity;
            const PointBlock block = PointBlock::read(in);
            if ((spent = !spend(storeCost(count, count)))) break;
            m.FPointCount = count;
            const auto used = static_cast<std::size_t>(modelUsable(m));
            block.expand(m.FPointArray, m.FPointKindArray, used);
            ValidKinds(m.FPointKindArray, used);
            b.touch(used);
            StoreOutline(s, count, m.FPointArray, m.FPointKindArray);
            m.FStartFlag = false;
            FUZZ_CHECK(IsValidStore(s), "figures read as valid kinds break the store's rule");
            b.groupClean = false;
            break;
        }
        case kEdit: {
            const std::uint8_t which = in.u8();
            if (Gesturing(s, b.drag)) break;  // as in the window: only the mouse and Esc act
            // Delete keeping the shape fits a curve for each run of selected points at most.
            const bool fits = which % kStructureEditCount == kDeleteKeepingShape;
            const std::int64_t cost = 8 * std::int64_t{modelUsable(m)} +
                                      (fits ? kFitCost * static_cast<std::int64_t>(b.sel.indices.size()) : 0);
            if (!(spent = !spend(cost))) structureEdit(s, m, which);
            break;
        }
        case kInsertAt: {
            const TPoint at = b.atModel(in.u16());
            const TPoint press{SaturatingAdd(at.X, in.i8()), SaturatingAdd(at.Y, in.i8())};
            if (Gesturing(s, b.drag)) break;
            if (!(spent = !spend(8 * std::int64_t{modelUsable(m)}))) insertAt(s, m, press);
            break;
        }
        case kRemoveOverlaps: {
            const bool all = (in.u8() & 1) != 0;
            if (Gesturing(s, b.drag) || modelUsable(m) > kLargestUnion) break;
            if (!(spent = !spend(512 * std::int64_t{modelUsable(m)}))) removeOverlaps(s, m, all);
            break;
        }
        case kCoreOpCount:
            break;
        case kWholeFigures: {
            const std::int32_t count = in.i32();
            const std::int32_t limit = in.i32();
            const PointBlock block = PointBlock::read(in);
            // Filling the kinds is a copy; the cut scans back from the limit, up to the whole count.
            if (!(spent = !spend(count < 1 ? 0 : std::min(count, 2 * kPointCapacity) / 2)))
                wholeFigures(count, limit, block);
            break;
        }
        }
        // Ahead of the comparison, for the plainer message: a move indexes the array with it.
        if (s.FMoveFlag) {
            FUZZ_CHECK(s.FPointNumber == -1 || (s.FPointNumber >= 0 && s.FPointNumber < kPointCapacity),
                       "FPointNumber outside the arrays while a drag is on");
        }
        checkFields(s, m);
    }
    // Every entry either side could have written, once: a write at the wrong
    // index shows here even when the step's own entries agree.
    checkEntries(s, m, 0, b.touched);
    return 0;
}
