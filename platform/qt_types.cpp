#include "platform/qt_types.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace pathedit {
namespace {

// System colour indices as the platform numbers them, with the palette role
// that plays the same part on this desktop.
struct SystemColor {
    TColor index;
    QPalette::ColorRole role;
};
constexpr SystemColor kSystemColors[] = {
    {clWindowText & ~kSystemColorFlag, QPalette::WindowText},
    {clBtnFace & ~kSystemColorFlag, QPalette::Button},
};

}  // namespace

QColor ToQColor(TColor c)
{
    if (!IsSystemColor(c)) return QColor(RedOf(c), GreenOf(c), BlueOf(c));
    const TColor index = c & ~kSystemColorFlag;
    for (const SystemColor& s : kSystemColors) {
        if (s.index == index) return QGuiApplication::palette().color(QPalette::Active, s.role);
    }
    return QColor(Qt::black);
}

QRect ClippedRect(const TRect& r, const QRect& bounds)
{
    const std::int64_t left = std::max<std::int64_t>(r.Left, bounds.left());
    const std::int64_t top = std::max<std::int64_t>(r.Top, bounds.top());
    const std::int64_t right = std::min<std::int64_t>(r.Right, std::int64_t{bounds.right()} + 1);
    const std::int64_t bottom = std::min<std::int64_t>(r.Bottom, std::int64_t{bounds.bottom()} + 1);
    if (left >= right || top >= bottom) return {};
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

}  // namespace pathedit
