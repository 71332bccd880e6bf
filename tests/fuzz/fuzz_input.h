// The byte format both fuzz targets read, and the writer the seed maker uses,
// kept together so hand-made seeds decode exactly as intended.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/types.h"

// For the harness's own loops over whole arrays: their comparisons teach the
// fuzzer nothing, and tracing them would cost most of each run.
#define PATHEDIT_FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage"), noinline))
// For the harness's bulk fills of buffers it owns and has just unpoisoned:
// checking each of up to 65,536 stores would cost more than the code under test.
#define PATHEDIT_FUZZ_BULK __attribute__((no_sanitize("coverage", "address", "undefined"), noinline))

// Reports the broken rule and the step it broke at, then aborts so libFuzzer
// keeps the input. Each target defines kFuzzTarget (its name) and gStep.
#define FUZZ_CHECK(cond, what)                                                   \
    do {                                                                         \
        if (!(cond)) {                                                           \
            std::fprintf(stderr, "%s: %s (step %d)\n", kFuzzTarget, what, gStep); \
            std::abort();                                                        \
        }                                                                        \
    } while (false)

namespace pathedit::fuzz {

/// Little-endian fields from the front of the input; bytes past the end read as zero,
/// so every input decodes to some sequence of operations.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::size_t remaining() const { return empty() ? 0 : size_ - pos_; }

    std::uint8_t u8() { return empty() ? 0 : data_[pos_++]; }
    std::uint16_t u16()
    {
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (std::uint16_t{u8()} << 8));
    }
    std::uint32_t u32()
    {
        const std::uint32_t lo = u16();
        return lo | (std::uint32_t{u16()} << 16);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

class ByteWriter {
public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
};

/// A few explicit points and kinds that stand for arrays of any length: entry i
/// is explicit entry i % m shifted by (i / m) steps. One block of input thus
/// fills 65,536 entries, and a whole figure repeats as whole figures.
/// Encoded as: u16 m, i32 stepX, i32 stepY, then m times (i32 x, i32 y, u8 kind);
/// m is cut to the entries the input still holds.
struct PointBlock {
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    std::int32_t stepX = 0;
    std::int32_t stepY = 0;

    static constexpr std::size_t kEntryBytes = 9;

    static PointBlock read(ByteReader& in)
    {
        PointBlock b;
        std::size_t m = in.u16();
        b.stepX = in.i32();
        b.stepY = in.i32();
        if (m > in.remaining() / kEntryBytes) m = in.remaining() / kEntryBytes;
        for (std::size_t i = 0; i < m; ++i) {
            const std::int32_t x = in.i32();
            const std::int32_t y = in.i32();
            b.points.push_back({x, y});
            b.kinds.push_back(in.u8());
        }
        return b;
    }

    void write(ByteWriter& out) const
    {
        out.u16(static_cast<std::uint16_t>(points.size()));
        out.i32(stepX);
        out.i32(stepY);
        for (std::size_t i = 0; i < points.size(); ++i) {
            out.i32(points[i].X);
            out.i32(points[i].Y);
            out.u8(kinds[i]);
        }
    }

    /// Fills n entries; all zero when the block has no explicit entries.
    PATHEDIT_FUZZ_BULK void expand(TPoint* outPoints, std::uint8_t* outKinds, std::size_t n) const
    {
        // Plain loops and mem* only: the library templates would not be inlined
        // here and would trace every comparison.
        const std::size_t m = points.size();
        if (m == 0) {
            std::memset(static_cast<void*>(outPoints), 0, n * sizeof(TPoint));
            std::memset(outKinds, 0, n);
            return;
        }
        const TPoint* src = points.data();
        // Shifts wrap modulo 2^32 on purpose: far repeats reach both ends of the range.
        std::uint32_t dx = 0;
        std::uint32_t dy = 0;
        for (std::size_t i = 0; i < n; i += m) {
            const std::size_t run = m < n - i ? m : n - i;
            for (std::size_t j = 0; j < run; ++j) {
                outPoints[i + j].X = static_cast<std::int32_t>(static_cast<std::uint32_t>(src[j].X) + dx);
                outPoints[i + j].Y = static_cast<std::int32_t>(static_cast<std::uint32_t>(src[j].Y) + dy);
            }
            dx += static_cast<std::uint32_t>(stepX);
            dy += static_cast<std::uint32_t>(stepY);
        }
        expandKinds(outKinds, n);
    }

    /// The kinds alone, as expand() fills them.
    PATHEDIT_FUZZ_BULK void expandKinds(std::uint8_t* outKinds, std::size_t n) const
    {
        const std::size_t m = kinds.size();
        if (m == 0) {
            std::memset(outKinds, 0, n);
            return;
        }
        // The pattern repeats: copy what is filled onto what follows, doubling each time.
        const std::size_t first = m < n ? m : n;
        std::memcpy(outKinds, kinds.data(), first);
        for (std::size_t done = first; done < n;) {
            const std::size_t whole = done - done % m;
            const std::size_t chunk = whole < n - done ? whole : n - done;
            std::memcpy(outKinds + done, outKinds, chunk);
            done += chunk;
        }
    }

};

/// Adds a small offset to a coordinate, held at the 32-bit ends.
constexpr std::int32_t SaturatingAdd(std::int32_t v, std::int32_t by)
{
    const std::int64_t r = std::int64_t{v} + by;
    if (r < INT32_MIN) return INT32_MIN;
    if (r > INT32_MAX) return INT32_MAX;
    return static_cast<std::int32_t>(r);
}

/// Operation codes of core_fuzz; each is followed by its fields.
enum CoreOp : std::uint8_t {
    kStore,        ///< i32 count, PointBlock
    kToggle,       ///< (nothing)
    kPress,        ///< u8 button, u16 shift, i32 x, i32 y
    kPressAt,      ///< u8 button, u16 shift, u16 index, i8 dx, i8 dy: near a stored point
    kMove,         ///< u16 shift, i32 x, i32 y
    kRelease,      ///< u8 button, u16 shift, i32 x, i32 y
    kOuter,        ///< i32 left, top, right, bottom: the host's new outer rectangle
    kWholeFigures, ///< i32 count, i32 limit, PointBlock (kinds only): the cut of a long outline
    kReach,        ///< i32 reach: what the host answers for the stroke's reach from now on
    kSelPress,     ///< u8 button, u16 shift, u16 index, i8 dx, i8 dy: the selection's press near a stored point
    kSelMove,      ///< u16 shift, u8 far, then i32 x, i32 y (far) or u16 index, i8 dx, i8 dy
    kSelRelease,   ///< u8 button, u16 shift
    kSelectAll,    ///< (nothing)
    kSelectNone,   ///< (nothing)
    kNudge,        ///< i8 dx, i8 dy: an arrow key's move of the selection
    kSelCancel,    ///< (nothing): Esc
    kStoreFigures, ///< i32 count, PointBlock whose kinds are read as figures (see ValidKinds)
    kEdit,         ///< u8 edit: a structural edit of the selection (StructureEdit % kStructureEditCount)
    kInsertAt,     ///< u16 index, i8 dx, i8 dy: a double-click's insertion near a stored point
    kRemoveOverlaps, ///< u8 all: the selected figures' union, or every figure's
    kCoreOpCount,
};

/// The structural edits kEdit runs.
enum StructureEdit : std::uint8_t {
    kDeleteKeepingShape,
    kDeleteWithLines,
    kInsertMidpoints,
    kMakeLines,
    kMakeCurves,
    kSmooth,
    kCloseFigures,
    kOpenFigures,
    kReverseFigures,
    kDeleteFigures,
    kStructureEditCount,
};

/// Kinds that keep the rule every edit keeps, from any bytes: bits 0-1 of
/// each byte choose a move-to (0), a line-to (1 or 3) or a run of three
/// Bézier points (2) where three still fit; bit 7 closes the figure there,
/// and a figure's last point before a move-to. The first is always a move-to.
PATHEDIT_FUZZ_BULK inline void ValidKinds(std::uint8_t* kinds, std::size_t n)
{
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t raw = kinds[i];
        const bool close = (raw & 0x80) != 0;
        std::uint8_t choice = i == 0 ? 0 : raw & 3;
        if (choice == 2 && n - i < 3) choice = 1;
        if (choice == 0) {
            kinds[i++] = PT_MOVETO;
            continue;
        }
        std::size_t last = i;
        if (choice == 2) {
            kinds[i] = kinds[i + 1] = kinds[i + 2] = PT_BEZIERTO;
            last = i + 2;
        } else {
            kinds[i] = PT_LINETO;
        }
        i = last + 1;
        // A closed point ends its figure: what follows starts another.
        if (close) {
            kinds[last] |= PT_CLOSEFIGURE;
            if (i < n) kinds[i++] = PT_MOVETO;
        }
    }
}

/// The image dc_fuzz draws into.
inline constexpr int kDcImageWidth = 164;
inline constexpr int kDcImageHeight = 103;

/// Operation codes of dc_fuzz; each is followed by its fields.
enum DcOp : std::uint8_t {
    kBeginPath,    ///< (nothing)
    kEndPath,      ///< (nothing)
    kPolyDraw,     ///< i32 count, PointBlock
    kGetPath,      ///< i32 size
    kStrokeFill,   ///< (nothing): 2 px black pen, solid brush, StrokeAndFillPath
    kFillRect,     ///< i32 left, top, right, bottom, u8 flags (bit 0 clear brush, bit 1 check
                   ///< pixels in a colour of its own), u32 colour when not checking
    kPaint,        ///< u8 edit, i32 count, PointBlock: a whole repaint of an outline
    kDcOpCount,
};

}  // namespace pathedit::fuzz
