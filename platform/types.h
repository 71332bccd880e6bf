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

/// How the document's pixels reach the client area's: a client position is
/// ScaledCoordinate(document position) + offset on each axis. The scale is
/// 2^(ZoomStep / 2), steps of the square root of two; offsets are whole
/// client pixels, so that panning moves every pixel of the picture by whole
/// pixels. All zero is the start view: document pixels on client pixels.
struct TView {
    std::int32_t ZoomStep = 0;
    std::int64_t OffsetX = 0;
    std::int64_t OffsetY = 0;
    friend constexpr bool operator==(const TView&, const TView&) = default;
};

/// The zoom steps a view may take: 1/16 to 64.
inline constexpr std::int32_t kMinZoomStep = -8;
inline constexpr std::int32_t kMaxZoomStep = 12;

/// 2^(step / 2); a step outside the range counts as its nearest end.
constexpr double ViewScale(std::int32_t step)
{
    step = step < kMinZoomStep ? kMinZoomStep : (step > kMaxZoomStep ? kMaxZoomStep : step);
    double s = 1;
    for (std::int32_t i = 0; i < (step >= 0 ? step : -step) / 2; ++i) s = step >= 0 ? s * 2 : s / 2;
    if (step % 2 != 0) s = step > 0 ? s * 1.4142135623730951 : s / 1.4142135623730951;
    return s;
}

/// A document coordinate scaled by the view, on the grid of 1/64 pixel that
/// Qt's rasterizer works in. Whole pixels added to it stay exact, so a
/// picture panned by whole pixels is the same picture moved.
inline double ScaledCoordinate(std::int32_t v, double scale)
{
    const double x = static_cast<double>(v) * scale * 64;
    // Half away from zero, as std::round, without the library call on the hot path.
    const double r = x >= 0 ? static_cast<double>(static_cast<std::int64_t>(x + 0.5))
                            : -static_cast<double>(static_cast<std::int64_t>(-x + 0.5));
    return r / 64;
}

/// The client pixel a document point's handle is centred on.
inline std::int64_t ScreenPixel(std::int32_t v, double scale, std::int64_t offset)
{
    const double x = ScaledCoordinate(v, scale) + 0.5;
    const auto i = static_cast<std::int64_t>(x);
    return (static_cast<double>(i) > x ? i - 1 : i) + offset;  // floor
}
