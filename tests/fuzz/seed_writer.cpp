// Writes the small seed corpus of core_fuzz and dc_fuzz: the outline the
// program generates, boundary counts, far coordinates and malformed data.
// Usage: fuzz_seed_writer <tests/fuzz/corpus>
#include <QGuiApplication>
#include <QString>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "platform/device_context.h"
#include "platform/font_substitutes.h"

namespace {

using namespace pathedit;
using namespace pathedit::fuzz;

// "TOLVAN" in Arial Black at 100 points (133 px at 96 dpi) from (40, 40), as generation records it.
PointBlock tolvan()
{
    // Between BeginPath and EndPath the text is recorded as a path instead of drawn, and it must
    // be closed by EndPath before GetPath reads it. The height follows from 100 * 96 / 72 = 133.3,
    // rounded to 133; by GDI's convention the minus sign makes it the character height and not the
    // cell height.
    DeviceContext dc(nullptr, 96);
    BeginPath(dc);
    SelectFont(dc, {-133, 400, false, 0, QStringLiteral("Arial Black"), {}});
    ExtTextOut(dc, 40, 40, u"TOLVAN");
    EndPath(dc);
    PointBlock b;
    // Called with size 0 to learn the number of points; the second call fills arrays of that size.
    const std::int32_t n = GetPath(dc, nullptr, nullptr, 0);
    // An empty block stands for failure: main tests for it and stops before any seed is written.
    if (n <= 0) return b;
    b.points.resize(static_cast<std::size_t>(n));
    b.kinds.resize(static_cast<std::size_t>(n));
    GetPath(dc, b.points.data(), b.kinds.data(), n);
    return b;
}

//   (100,100) +----+ (140,100)
//             |    |
//   (100,140) +----+ (140,140)
PointBlock square(std::int32_t stepX = 0, std::int32_t stepY = 0)
{
    // The steps travel in the block beside the four listed points, for callers that ask for more
    // entries than are listed, such as 1000 with steps 9 and -5.
    return {{{100, 100}, {140, 100}, {140, 140}, {100, 140}},
            {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE},
            stepX,
            stepY};
}

// A closed curve, then a line that resumes after the close without a move-to.
PointBlock curveThenLine()
{
    // Index 0 starts the figure, 1 and 2 are the curve's control points and 3 is its end, which
    // also closes it. Indices 4 and 5 are the lines after the close. The drag_damage seed walks
    // over these six.
    return {{{200, 200}, {260, 150}, {320, 250}, {380, 200}, {300, 300}, {250, 320}},
            {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE, PT_LINETO,
             PT_LINETO | PT_CLOSEFIGURE}};
}

// Points 1 to 4 are the four corners of the 32-bit range and 0 and 7 are ordinary places; the
// far_coordinates seed counts on those indices. Point 1 is reached by a line and 2 to 4 form one
// curve, so both kinds of segment span the whole range.
PointBlock farCorners()
{
    return {{{10, 10}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN},
             {INT_MAX - 2, 5}, {INT_MIN + 1, INT_MAX - 1}, {600, 400}},
            {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_LINETO, PT_LINETO,
             PT_LINETO | PT_CLOSEFIGURE}};
}

// Builds one seed as a plain run of operations: each method appends an opcode byte and then its
// operands. Nothing marks a length or an end, so the order and width of the fields are the format.
// A field changed here shifts everything after it for a reader that is not changed alike.
class CoreSeed {
public:
    ByteWriter w;
    // The count is written apart from the block and need not match its number of points; the
    // boundary seeds depend on that.
    void store(std::int32_t count, const PointBlock& b) { w.u8(kStore); w.i32(count); b.write(w); }
    void toggle() { w.u8(kToggle); }
    void press(std::int32_t x, std::int32_t y, std::uint8_t button = mbLeft)
    {
        w.u8(kPress); w.u8(button); w.u16(0); w.i32(x); w.i32(y);
    }
    // Gives the place as a point's index and a small offset, so a seed can aim at an outline point
    // without knowing its coordinates. The index reaches 65535 and the offsets -128 to 127.
    void pressAt(std::uint16_t index, std::int8_t dx, std::int8_t dy, std::uint8_t button = mbLeft)
    {
        w.u8(kPressAt); w.u8(button); w.u16(0); w.u16(index); w.i8(dx); w.i8(dy);
    }
    void move(std::int32_t x, std::int32_t y) { w.u8(kMove); w.u16(0); w.i32(x); w.i32(y); }
    // The position is fixed at (0, 0); the seeds set the end of a drag by the last move before the
    // release.
    void release(std::uint8_t button = mbLeft) { w.u8(kRelease); w.u8(button); w.u16(0); w.i32(0); w.i32(0); }
    void outer(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
    {
        w.u8(kOuter); w.i32(l); w.i32(t); w.i32(r); w.i32(b);
    }
    void wholeFigures(std::int32_t count, std::int32_t limit, const PointBlock& b)
    {
        w.u8(kWholeFigures); w.i32(count); w.i32(limit); b.write(w);
    }
    void reach(std::int32_t r) { w.u8(kReach); w.i32(r); }
    void selPress(std::uint16_t index, std::int8_t dx, std::int8_t dy, std::uint16_t shift = 0)
    {
        w.u8(kSelPress); w.u8(mbLeft); w.u16(shift); w.u16(index); w.i8(dx); w.i8(dy);
    }
    void selMoveNear(std::uint16_t index, std::int8_t dx, std::int8_t dy, std::uint16_t shift = 0)
    {
        // The byte after the shift state tells the two forms of this operation apart: 0 is
        // followed by an index and two 8-bit offsets, 1 by two 32-bit coordinates. The forms
        // differ in length, 8 bytes against 12, so a wrong tag would misalign the rest of the
        // seed.
        w.u8(kSelMove); w.u16(shift); w.u8(0); w.u16(index); w.i8(dx); w.i8(dy);
    }
    void selMoveTo(std::int32_t x, std::int32_t y, std::uint16_t shift = 0)
    {
        w.u8(kSelMove); w.u16(shift); w.u8(1); w.i32(x); w.i32(y);
    }
    void selRelease() { w.u8(kSelRelease); w.u8(mbLeft); w.u16(0); }
    void selectAll() { w.u8(kSelectAll); }
    void selectNone() { w.u8(kSelectNone); }
    void nudge(std::int8_t dx, std::int8_t dy) { w.u8(kNudge); w.i8(dx); w.i8(dy); }
    void cancel() { w.u8(kSelCancel); }
    void storeFigures(std::int32_t count, const PointBlock& b) { w.u8(kStoreFigures); w.i32(count); b.write(w); }
    void edit(StructureEdit e) { w.u8(kEdit); w.u8(e); }
    void insertAt(std::uint16_t index, std::int8_t dx, std::int8_t dy)
    {
        w.u8(kInsertAt); w.u16(index); w.i8(dx); w.i8(dy);
    }
    void removeOverlaps(bool all) { w.u8(kRemoveOverlaps); w.u8(all ? 1 : 0); }
};

// Works like CoreSeed, one opcode and its operands per call, but with the operations of the device
// context. The two sets belong to different fuzz targets, so their seeds go to different
// directories.
class DcSeed {
public:
    ByteWriter w;
    void begin() { w.u8(kBeginPath); }
    void end() { w.u8(kEndPath); }
    void polyDraw(std::int32_t count, const PointBlock& b) { w.u8(kPolyDraw); w.i32(count); b.write(w); }
    void getPath(std::int32_t size) { w.u8(kGetPath); w.i32(size); }
    void strokeFill() { w.u8(kStrokeFill); }
    void fillRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, std::uint8_t flags,
                  TColor color = clBlack)
    {
        // The flags come before the colour, the reverse of what a caller might expect, and the
        // whole operation takes 1 + 16 + 1 + 4 = 22 bytes.
        w.u8(kFillRect); w.i32(l); w.i32(t); w.i32(r); w.i32(b); w.u8(flags); w.u32(color);
    }
    void paint(bool edit, std::int32_t count, const PointBlock& b)
    {
        w.u8(kPaint); w.u8(edit ? 1 : 0); w.i32(count); b.write(w);
    }
};

void save(const std::filesystem::path& dir, const std::string& name, const ByteWriter& w)
{
    // Makes missing parents too and accepts a directory that is already there; on failure it
    // throws, which ends the program.
    std::filesystem::create_directories(dir);
    // Binary mode keeps the bytes as they are, and opening truncates, so a second run replaces a
    // seed instead of adding to it.
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
    std::printf("%s: %zu bytes\n", (dir / name).c_str(), w.bytes.size());
}

// Each block below builds its own CoreSeed and saves it under its own name, so no seed depends on
// another. The outline must not be empty, since indices such as n - 1 are taken from it; main sees
// to that.
void writeCore(const std::filesystem::path& dir, const PointBlock& outline)
{
    const auto n = static_cast<std::int32_t>(outline.points.size());
    {
        CoreSeed s;  // generate, edit, drag the first point and one in the middle
        s.store(n, outline);
        s.toggle();
        s.pressAt(0, 0, 0);
        s.move(300, 200);
        s.move(-20, 500);
        s.release();
        s.pressAt(static_cast<std::uint16_t>(n / 2), 3, -4);
        s.move(400, 100);
        // The drag was begun with the left button and is released with the right one, so the pair
        // does not match.
        s.release(mbRight);
        s.store(n, outline);
        s.toggle();
        save(dir, "tolvan_drag", s.w);
    }
    {
        CoreSeed s;  // Shift+clicks, a drag of them, nudges, a band, a double-click, Select All and Esc
        s.store(n, outline);
        s.toggle();
        s.selPress(1, 0, 0, ssShift);
        s.selRelease();
        s.selPress(static_cast<std::uint16_t>(n / 2), 1, 1, ssShift);
        s.selRelease();
        // A press without Shift on one of the points that were Shift+clicked, which is what lets
        // the moves after it drag the selection.
        s.selPress(1, 2, -2);
        s.selMoveNear(1, 30, 20);
        s.selMoveNear(1, 40, 5, ssShift);
        s.selRelease();
        s.nudge(1, 0);
        s.nudge(0, -10);
        // Lands 20 units up and left of point 0 instead of on it and so begins the band, which the
        // next move stretches to (400, 300).
        s.selPress(0, -20, -20);
        s.selMoveTo(400, 300);
        s.selRelease();
        s.selPress(5, 0, 0);
        s.selRelease();
        s.selPress(5, 0, 0, ssDouble | ssLeft);
        s.selRelease();
        s.selectAll();
        s.selPress(3, 0, 0);
        s.selMoveTo(INT_MAX, INT_MIN);
        // Comes between the move and the release, so the release arrives when the drag has already
        // been cancelled.
        s.cancel();
        s.selRelease();
        s.selectNone();
        save(dir, "selection", s.w);
    }
    {
        CoreSeed s;  // every structural edit on TOLVAN, an insertion near a curve, a union of all and of the selected
        s.store(n, outline);
        s.toggle();
        s.selPress(1, 0, 0, ssShift);
        s.selRelease();
        s.selPress(2, 0, 0, ssShift);
        s.selRelease();
        // Goes through the edits by number, so a new one below kStructureEditCount is covered
        // without a change here. The first edit works on the two points clicked above; selectAll
        // then gives every later edit a selection, whatever the one before it left.
        for (std::uint8_t e = 0; e < kStructureEditCount; ++e) {
            s.edit(static_cast<StructureEdit>(e));
            s.selectAll();
        }
        // The edits above have changed the outline, so it is stored afresh before the insertion
        // and the unions.
        s.store(n, outline);
        s.insertAt(9, 2, 2);
        s.selectAll();
        s.edit(kMakeCurves);
        s.edit(kSmooth);
        s.removeOverlaps(true);
        s.selPress(5, 0, 0, ssShift);
        s.selRelease();
        s.removeOverlaps(false);
        save(dir, "structure", s.w);
    }
    {
        CoreSeed s;  // two overlapping squares as figures, a union of them, and a delete of every point
        PointBlock squares = square();
        // The second square is the first moved by (20, 20), so the two share the area from (120,
        // 120) to (140, 140).
        squares.points.insert(squares.points.end(), {{120, 120}, {160, 120}, {160, 160}, {120, 160}});
        squares.kinds.insert(squares.kinds.end(), {0x00, 0x01, 0x01, 0x81});
        // storeFigures is given other kind values than store, so the first square's are
        // translated: move-to, line, line, closing line become 0x00, 0x01, 0x01, 0x81. The second
        // square has these values already, and since they equal none of the PT_ values tested,
        // they pass through unchanged.
        for (std::uint8_t& k : squares.kinds) k = k == PT_MOVETO ? 0x00 : k == (PT_LINETO | PT_CLOSEFIGURE) ? 0x81 : k == PT_LINETO ? 0x01 : k;
        s.storeFigures(8, squares);
        s.toggle();
        s.removeOverlaps(true);
        s.selectAll();
        s.edit(kDeleteKeepingShape);
        save(dir, "structure_squares", s.w);
    }
    {
        CoreSeed s;  // the whole selection pushed against the 32-bit ends
        s.store(8, farCorners());
        s.toggle();
        s.selectAll();
        // Runs through the four diagonals: (100, 100), (-100, 100), (100, -100), (-100, -100).
        // Every outer corner is thus pushed past its end of the range once.
        for (int i = 0; i < 4; ++i) s.nudge(i % 2 ? -100 : 100, i < 2 ? 100 : -100);
        s.selPress(1, 0, 0);
        // Point 1 starts at the INT_MAX end, so this move spans nearly 2^32 in x, more than a
        // 32-bit difference can hold.
        s.selMoveTo(INT_MIN, INT_MAX);
        s.selRelease();
        save(dir, "selection_far", s.w);
    }
    // Counts on both sides of 0 and of the capacity; one seed per count that
    // fills the store, since an input stores and scans at most three full stores.
    const std::pair<const char*, std::vector<std::int32_t>> boundaries[] = {
        {"boundary_counts_small", {-1, 0, 1, INT_MIN}},  {"boundary_count_65535", {65535}},
        {"boundary_count_65536", {65536}},               {"boundary_count_65537", {65537}},
        {"boundary_count_int_max", {INT_MAX}},
    };
    for (const auto& [name, counts] : boundaries) {
        CoreSeed s;
        s.toggle();
        for (std::int32_t count : counts) {
            s.store(count, square(7, 3));
            // 65535 is the last index of a full store of 65536 entries; for the smaller counts it
            // lies past the end.
            s.pressAt(65535, 0, 0);
            s.move(1, 2);
            s.release();
        }
        save(dir, name, s.w);
    }
    {
        CoreSeed s;  // hit squares at the 32-bit ends: -4 and +3 inside, -5 and +4 outside
        s.store(8, farCorners());
        s.toggle();
        // Four corners with four offsets each make 16 presses. Sums such as INT_MAX + 3 have no
        // 32-bit value, which is why the presses are given as offsets and not as coordinates.
        for (std::uint16_t i = 1; i <= 4; ++i) {
            for (std::int8_t d : {-5, -4, 3, 4}) {
                s.pressAt(i, d, d);
                s.move(INT_MAX, INT_MIN);
                s.release();
            }
        }
        s.press(INT_MAX, INT_MAX);
        s.press(INT_MIN, INT_MIN);
        save(dir, "far_coordinates", s.w);
    }
    {
        CoreSeed s;  // a store during a drag leaves FPointNumber past the new count
        s.store(65536, square(1, 1));
        s.toggle();
        // The order matters: 60000 is a valid index among the 65536 points stored above but not
        // among the 4 stored next, so the press has to come between the two stores.
        s.pressAt(60000, 0, 0);
        s.store(4, square());
        s.move(10, 10);
        s.pressAt(3, 50, 50);  // a miss: FMoveFlag stays on with no point
        s.move(20, 20);
        s.release();
        save(dir, "store_while_dragging", s.w);
    }
    {
        CoreSeed s;  // ignored presses: before any outline, outside edit mode, other buttons
        s.pressAt(0, 0, 0);
        s.store(4, square());
        s.pressAt(0, 0, 0);
        s.toggle();
        s.pressAt(0, 0, 0, mbRight);
        s.pressAt(0, 0, 0, mbMiddle);
        // The first rectangle covers the whole range; the one after it, from -5 to 0, holds no
        // point of the square.
        s.outer(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        s.pressAt(1, 0, 0);
        s.outer(-5, -5, 0, 0);
        s.pressAt(2, 0, 0);
        s.release(mbMiddle);
        s.toggle();
        s.move(1, 1);
        save(dir, "buttons_and_outer", s.w);
    }
    {
        CoreSeed s;  // drag every kind of point, far and back: its damage, at several reaches
        s.store(6, curveThenLine());
        s.toggle();
        for (std::uint16_t i = 0; i < 6; ++i) {
            s.pressAt(i, 0, 0);
            s.move(INT_MIN, INT_MAX);
            s.move(210, 200);
            s.release();
        }
        // A negative reach is set before a press and the largest one in the middle of that drag,
        // so the value changes between two moves.
        s.reach(-3);
        s.pressAt(0, 0, 0);
        s.move(205, 205);
        s.reach(INT_MAX);
        s.move(INT_MAX, INT_MIN);
        s.release();
        PointBlock open = square();  // left open: painting closes it
        open.kinds.back() = PT_LINETO;
        s.store(4, open);
        // Points 0 and 3 are the two ends of the side that the missing close flag leaves out.
        for (std::uint16_t i : {0, 3}) {
            s.pressAt(i, 0, 0);
            s.move(500, 20);
            s.release();
        }
        s.store(n, outline);
        s.pressAt(static_cast<std::uint16_t>(n - 1), 0, 0);  // the point that closes the last figure
        s.move(-32768, 32767);
        s.release();
        save(dir, "drag_damage", s.w);
    }
    {
        CoreSeed s;  // cutting outlines longer than the store at figure starts
        // 65540 is four more than the store holds, and the limits 3, 4 and 5 lie around the length
        // of one square.
        for (std::int32_t limit : {-1, 0, 3, 4, 5, 65536}) s.wholeFigures(65540, limit, square());
        // Here the limit stays at the store's capacity and the count varies instead, from negative
        // to exactly full.
        for (std::int32_t count : {-5, 0, 4, 65536}) s.wholeFigures(count, 65536, outline);
        // The limit is one entry short of twice the outline's length.
        s.wholeFigures(3 * n, 2 * n - 1, outline);
        save(dir, "whole_figures", s.w);
    }
}

void writeDc(const std::filesystem::path& dir, const PointBlock& outline)
{
    const auto n = static_cast<std::int32_t>(outline.points.size());
    {
        DcSeed s;  // the repaints of the window, outline as generated
        s.paint(false, n, outline);
        s.paint(true, n, outline);
        save(dir, "tolvan_paint", s.w);
    }
    {
        DcSeed s;  // retrieval on both sides of the path's length, and without a bracket
        s.getPath(0);
        s.begin();
        s.polyDraw(4, square());
        s.getPath(0);
        s.end();
        // The path has four points, so 3, 4 and 5 are one too few, just enough and one too many.
        for (std::int32_t size : {0, 1, 3, 4, 5, 20, -1, INT_MIN, INT_MAX}) s.getPath(size);
        // No bracket is open any more, so this is an end without a begin; the calls after it read
        // and draw the path once it has been drawn already.
        s.end();
        s.strokeFill();
        s.getPath(0);
        s.strokeFill();
        save(dir, "get_path_sizes", s.w);
    }
    {
        DcSeed s;  // a line after a closed curve records a move-to first
        s.begin();
        s.polyDraw(6, curveThenLine());
        s.polyDraw(4, square());
        s.end();
        // Six entries and four make ten; the move-to recorded before the line after the close is
        // the eleventh.
        s.getPath(11);
        s.strokeFill();
        save(dir, "close_then_line", s.w);
    }
    {
        DcSeed s;  // far geometry filled, stroked and replayed outside a bracket
        s.begin();
        s.polyDraw(8, farCorners());
        s.end();
        s.strokeFill();
        s.polyDraw(8, farCorners());
        s.fillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 2);
        s.fillRect(INT_MAX - 1, INT_MIN, INT_MAX, 10, 2);
        // Of the image this touches the top left pixel alone, since right and bottom edges are
        // exclusive in GDI; the two rectangles built from w and h below do the same for the last
        // pixel.
        s.fillRect(-10, -10, 1, 1, 2);
        constexpr std::int32_t w = kDcImageWidth, h = kDcImageHeight;
        s.fillRect(w - 1, h - 1, w, h, 2);
        s.fillRect(w - 1, h - 1, INT_MAX, INT_MAX, 2);
        // Left equals right here, and in the next call right is less than left: an empty and a
        // reversed rectangle.
        s.fillRect(100, 50, 100, 60, 2);
        s.fillRect(110, 50, 100, 60, 2);
        s.fillRect(10, 10, 20, 20, 3);
        s.fillRect(10, 10, 20, 20, 0);
        s.fillRect(30, 10, 40, 20, 0);
        s.fillRect(50, 10, 60, 20, 2);
        s.fillRect(70, 10, 80, 20, 0, clBtnFace);
        s.fillRect(90, 10, 100, 20, 0, clWindowText);
        s.fillRect(110, 10, 120, 20, 0, kSystemColorFlag | 3u);
        save(dir, "far_coordinates", s.w);
    }
    {
        DcSeed s;  // counts below 1, past the explicit entries, and refused data up to the store's capacity
        s.begin();
        // Counts 1 and 3 stop before the entry that closes the square; 5 and 1000 go past its four
        // listed entries.
        for (std::int32_t count : {-1, 0, INT_MIN, 1, 3, 5, 1000}) s.polyDraw(count, square(9, -5));
        PointBlock unknownKind = square();
        // The unknown kind is the fifth entry, so a count of 4 leaves it out and is good data,
        // while 5 takes it in.
        unknownKind.kinds.push_back(8);
        unknownKind.points.push_back({1, 1});
        for (std::int32_t count : {4, 5, 65536, INT_MAX}) s.polyDraw(count, unknownKind);
        s.end();
        s.getPath(0);
        s.strokeFill();
        save(dir, "counts", s.w);
    }
    {
        DcSeed s;  // malformed data is refused whole
        // In order: no move-to first; two curve points where three are needed; a close flag on the
        // first curve point; one on the leading move-to; one on a later move-to; one on the second
        // curve point; a curve with one point left over; and two values that are no kind at all.
        const std::vector<std::vector<std::uint8_t>> bad = {
            {PT_LINETO, PT_LINETO},
            {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO},
            {PT_MOVETO, PT_BEZIERTO | PT_CLOSEFIGURE, PT_BEZIERTO, PT_BEZIERTO},
            {PT_MOVETO | PT_CLOSEFIGURE, PT_LINETO},
            {PT_MOVETO, PT_LINETO, PT_MOVETO | PT_CLOSEFIGURE, PT_LINETO},
            {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE, PT_BEZIERTO},
            {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO},
            {PT_MOVETO, 0},
            {PT_MOVETO, 8},
        };
        // All the rows go into one bracket, so anything wrongly recorded from any of them would be
        // in the path that getPath asks for at the end.
        s.begin();
        for (const std::vector<std::uint8_t>& kinds : bad) {
            PointBlock b;
            b.kinds = kinds;
            // The places are ordinary, (0, 5), (10, 5) and so on, and the count matches, so the
            // kinds are the only thing wrong with a row.
            for (std::size_t i = 0; i < kinds.size(); ++i) b.points.push_back({static_cast<std::int32_t>(i) * 10, 5});
            s.polyDraw(static_cast<std::int32_t>(kinds.size()), b);
        }
        s.end();
        s.getPath(0);
        save(dir, "malformed", s.w);
    }
}

}  // namespace

// Returns 2 for wrong usage, 1 when the font or the outline is missing and 0 once the seeds are
// written. Both checks come before the first save, so a failed one leaves the corpus as it was.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    // Must precede the application object, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The outline asks for Arial Black, but the bundled font required is Archivo Black. Going on
    // without it could record another font's outline, and the seeds would then vary with the fonts
    // of the machine.
    if (!LoadBundledFonts({QStringLiteral(PATHEDIT_FUZZ_FONT_DIR)}).contains(QStringLiteral("Archivo Black"))) {
        std::fprintf(stderr, "fuzz_seed_writer: no Archivo Black in %s (run scripts/fetch-font.sh)\n",
                     PATHEDIT_FUZZ_FONT_DIR);
        return 1;
    }
    const PointBlock outline = tolvan();
    if (outline.points.empty()) {
        std::fprintf(stderr, "fuzz_seed_writer: the text gave no outline\n");
        return 1;
    }
    const std::filesystem::path top(argv[1]);
    writeCore(top / "core_fuzz", outline);
    writeDc(top / "dc_fuzz", outline);
    return 0;
}
