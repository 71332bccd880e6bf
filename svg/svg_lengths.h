// SVG lengths, view boxes and preserveAspectRatio as browsers take them: the
// units at 96 per inch, percentages of the viewport, the view box's fit.
#pragma once

#include <QRectF>
#include <QStringView>
#include <QTransform>

#include <optional>

namespace pathedit {

/// The viewport lengths in percent refer to, in user units.
struct Viewport {
    double width = 100, height = 100;
};

/// Which side of the viewport a percentage is of: x and width go with its
/// width, y and height with its height, anything else (a radius, a stroke's
/// width) with its normalised diagonal, sqrt((w² + h²) / 2).
enum class LengthAxis { Horizontal, Vertical, Other };

/// A length with its unit in user units: none or px as they are, in 96, cm,
/// mm, Q, pt (4/3) and pc (16) at 96 per inch, em and ex of `fontSize`, and
/// percentages of `viewport` along `axis`. Nothing for text that is no length.
std::optional<double> ParseLength(QStringView text, LengthAxis axis, const Viewport& viewport, double fontSize);

/// Whether the text carries a unit or percent sign that Qt SVG would read
/// otherwise than a browser does: anything but a plain number or px.
bool HasUnit(QStringView text);

/// A view box, "min-x min-y width height"; nothing when it is not four numbers
/// or its width or height is not positive (which disables it).
std::optional<QRectF> ParseViewBox(QStringView text);

/// How preserveAspectRatio fits a view box into a viewport.
struct AspectRatio {
    bool none = false;   ///< stretched to fill, each way alone
    int alignX = 1;      ///< 0 min, 1 mid, 2 max
    int alignY = 1;
    bool slice = false;  ///< cover the viewport rather than fit inside it
};
/// The value of a preserveAspectRatio attribute; xMidYMid meet for anything unreadable.
AspectRatio ParseAspectRatio(QStringView text);

/// The transform that maps `viewBox` into `viewport` as `ratio` says.
QTransform ViewBoxTransform(const QRectF& viewBox, const QRectF& viewport, const AspectRatio& ratio);

/// A number as Qt SVG reads it back exactly, without an exponent it might misread.
QString SvgNumber(double v);

}  // namespace pathedit
