#include "platform/qt_types.h"

#include <QGuiApplication>
#include <QPalette>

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

}  // namespace pathedit
