// Value types shared by every layer: points, rectangles, colours, path point
// kinds and mouse input, in the platform's own layout. No Qt here, so the core
// can use them.
#pragma once

#include <cstdint>

/// A point in pixels: two signed 32-bit coordinates.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

/// A rectangle; Left/Top are inside, Right/Bottom are the first coordinates outside.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

/// The rectangle reaching `by` pixels from `p` on every side, saturated at the
/// 32-bit limits so that points near them cannot wrap around.
constexpr TRect InflatedRect(TPoint p, std::int32_t by)
{
    auto clamp = [](std::int64_t v) {
        if (v < INT32_MIN) return INT32_MIN;
        if (v > INT32_MAX) return INT32_MAX;
        return static_cast<std::int32_t>(v);
    };
    return {clamp(std::int64_t{p.X} - by), clamp(std::int64_t{p.Y} - by),
            clamp(std::int64_t{p.X} + by), clamp(std::int64_t{p.Y} + by)};
}

/// A colour laid out 0x00BBGGRR, or a system colour (kSystemColorFlag | index)
/// that is resolved from the desktop palette when drawn.
using TColor = std::uint32_t;

inline constexpr TColor kSystemColorFlag = 0xFF000000u;

constexpr TColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return TColor{r} | (TColor{g} << 8) | (TColor{b} << 16);
}
constexpr std::uint8_t RedOf(TColor c) { return c & 0xFFu; }
constexpr std::uint8_t GreenOf(TColor c) { return (c >> 8) & 0xFFu; }
constexpr std::uint8_t BlueOf(TColor c) { return (c >> 16) & 0xFFu; }
constexpr bool IsSystemColor(TColor c) { return (c & kSystemColorFlag) == kSystemColorFlag; }

inline constexpr TColor clBlack = 0x000000u;
inline constexpr TColor clWhite = 0xFFFFFFu;
inline constexpr TColor clWindowText = kSystemColorFlag | 8u;  ///< text on windows
inline constexpr TColor clBtnFace = kSystemColorFlag | 15u;    ///< face of buttons and dialogs

/// Kinds of path points, one byte per point. PT_CLOSEFIGURE is a flag OR-ed
/// into the kind of a figure's last point.
inline constexpr std::uint8_t PT_CLOSEFIGURE = 1;
inline constexpr std::uint8_t PT_LINETO = 2;
inline constexpr std::uint8_t PT_BEZIERTO = 4;
inline constexpr std::uint8_t PT_MOVETO = 6;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

enum TShiftStateFlag : std::uint16_t {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,  ///< set on the second press of a double-click
};

/// Modifier keys and buttons held with a mouse event.
struct TShiftState {
    std::uint16_t Bits = 0;
    constexpr bool Contains(TShiftStateFlag f) const { return (Bits & f) != 0; }
    constexpr TShiftState operator|(TShiftStateFlag f) const
    {
        return {static_cast<std::uint16_t>(Bits | f)};
    }
    friend constexpr bool operator==(const TShiftState&, const TShiftState&) = default;
};
