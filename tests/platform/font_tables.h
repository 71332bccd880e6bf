// Reads a TrueType font's own metrics straight from its tables (head, hhea,
// hmtx, OS/2, loca, glyf), so outline tests can derive expected values
// without going through the code under test.
#pragma once

#include <QByteArray>
#include <QRawFont>

#include <cstdint>
#include <optional>

namespace pathedit::test {

struct GlyphBox {
    int xMin, yMin, xMax, yMax;  ///< design units, y up
};

struct FirstPoint {
    int x, y;  ///< design units, y up
    bool onCurve;
};

class FontTables {
public:
    // Copies of the tables are taken once here, and a table the font lacks comes back empty.
    explicit FontTables(const QRawFont& font)
        : head_(font.fontTable("head")), hhea_(font.fontTable("hhea")), hmtx_(font.fontTable("hmtx")),
          os2_(font.fontTable("OS/2")), loca_(font.fontTable("loca")), glyf_(font.fontTable("glyf"))
    {
    }

    // Check this before asking for a box or a first point, as both index head, loca and glyf
    // directly.
    bool isTrueType() const { return !glyf_.isEmpty() && !loca_.isEmpty() && !head_.isEmpty(); }
    int unitsPerEm() const { return u16(head_, 18); }
    int winAscent() const { return u16(os2_, 74); }
    int winDescent() const { return u16(os2_, 76); }
    int hheaLineGap() const { return s16(hhea_, 8); }
    /// OS/2 fsSelection bit 7: the typographic metrics are the ones to use.
    bool useTypoMetrics() const { return (u16(os2_, 62) & 0x80) != 0; }
    int typoAscender() const { return s16(os2_, 68); }
    // Signed and normally negative, below the baseline, while winDescent is a positive distance;
    // negate one to compare them.
    int typoDescender() const { return s16(os2_, 70); }
    int typoLineGap() const { return s16(os2_, 72); }
    int advanceWidth(std::uint32_t glyph) const
    {
        const int metrics = u16(hhea_, 34);
        // Glyphs past the last full hmtx record share its advance: with 3 records, glyph 7 reads
        // record 2, at byte 8.
        const int i = static_cast<int>(glyph) < metrics ? static_cast<int>(glyph) : metrics - 1;
        return u16(hmtx_, 4 * i);
    }
    std::optional<GlyphBox> box(std::uint32_t glyph) const
    {
        const qsizetype at = glyphOffset(glyph);
        if (at < 0) return std::nullopt;
        // The box follows the two-byte contour count, and composite glyphs carry one too.
        return GlyphBox{s16(glyf_, at + 2), s16(glyf_, at + 4), s16(glyf_, at + 6), s16(glyf_, at + 8)};
    }
    /// The first point of a simple glyph's first contour.
    std::optional<FirstPoint> firstPoint(std::uint32_t glyph) const
    {
        const qsizetype at = glyphOffset(glyph);
        if (at < 0 || s16(glyf_, at) <= 0) return std::nullopt;  // empty or composite
        const int contours = s16(glyf_, at);
        const qsizetype instrLen = u16(glyf_, at + 10 + 2 * contours);
        // Skips the 10-byte header, one two-byte end point per contour, the instruction length and
        // the instructions. With 2 contours and 5 instruction bytes the flags start at 21.
        const qsizetype flagsAt = at + 10 + 2 * contours + 2 + instrLen;
        const std::uint8_t flag = static_cast<std::uint8_t>(glyf_[flagsAt]);
        // Count flags up to the x coordinates to find the first x and y.
        const int points = u16(glyf_, at + 10 + 2 * (contours - 1)) + 1;
        qsizetype p = flagsAt;
        int xBytes = 0;
        std::uint8_t firstFlag = flag;
        // The inner loop advances n, since one stored flag can cover several points.
        for (int n = 0; n < points;) {
            const std::uint8_t f = static_cast<std::uint8_t>(glyf_[p++]);
            int repeat = 1;
            if (f & 8) repeat += static_cast<std::uint8_t>(glyf_[p++]);
            // Bit 2 means a one-byte x; without it, bit 16 means x is unchanged and takes no
            // bytes. Flag 10 with repeat count 3 gives 4 points and 4 bytes.
            for (int r = 0; r < repeat; ++r, ++n) xBytes += (f & 2) ? 1 : ((f & 16) ? 0 : 2);
        }
        const qsizetype xAt = p;
        const qsizetype yAt = p + xBytes;
        // Coordinates are stored as deltas from the origin, so the first delta is the position
        // itself. For a one-byte x, bit 16 is the sign: byte 5 gives 5 with it, -5 without.
        const int x = (firstFlag & 2) ? ((firstFlag & 16) ? 1 : -1) * static_cast<std::uint8_t>(glyf_[xAt])
                                      : ((firstFlag & 16) ? 0 : s16(glyf_, xAt));
        const int y = (firstFlag & 4) ? ((firstFlag & 32) ? 1 : -1) * static_cast<std::uint8_t>(glyf_[yAt])
                                      : ((firstFlag & 32) ? 0 : s16(glyf_, yAt));
        return FirstPoint{x, y, (firstFlag & 1) != 0};
    }

private:
    static int u16(const QByteArray& b, qsizetype o)
    {
        return (static_cast<std::uint8_t>(b[o]) << 8) | static_cast<std::uint8_t>(b[o + 1]);
    }
    // Narrowing restores the sign: bytes FF 38 read as 65336 become -200.
    static int s16(const QByteArray& b, qsizetype o) { return static_cast<std::int16_t>(u16(b, o)); }
    static qsizetype u32(const QByteArray& b, qsizetype o)
    {
        // Widened before the shift, so a high half of 0x8000 or more cannot overflow an int.
        return (qsizetype{u16(b, o)} << 16) | u16(b, o + 2);
    }
    qsizetype glyphOffset(std::uint32_t glyph) const
    {
        const bool longOffsets = s16(head_, 50) == 1;
        const qsizetype g = glyph;
        // Short loca entries hold half the byte offset.
        const qsizetype start = longOffsets ? u32(loca_, 4 * g) : 2 * qsizetype{u16(loca_, 2 * g)};
        const qsizetype end = longOffsets ? u32(loca_, 4 * g + 4) : 2 * qsizetype{u16(loca_, 2 * g + 2)};
        // Equal neighbouring offsets mark a glyph without an outline, such as a space.
        return end > start ? start : -1;
    }

    QByteArray head_, hhea_, hmtx_, os2_, loca_, glyf_;
};

}  // namespace pathedit::test
