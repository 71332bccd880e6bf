#include "ui/form_properties.h"

#include <QPalette>
#include <QVariant>

#include "platform/qt_types.h"

namespace pathedit {
namespace {

constexpr int kLargestWindow = 32767;  // X11 sizes are 16-bit signed

struct NamedColor {
    const char* name;
    TColor color;
};
constexpr NamedColor kColorNames[] = {
    {"clBlack", clBlack},
    {"clWhite", clWhite},
    {"clBtnFace", clBtnFace},
    {"clWindowText", clWindowText},
};

TColor colorNamed(const QVariant& v, TColor otherwise)
{
    const QString name = v.toString();
    for (const NamedColor& c : kColorNames) {
        if (name == QLatin1String(c.name)) return c.color;
    }
    return otherwise;
}

Qt::WindowFlags flagsFor(const QStringList& icons)
{
    // Title and border always; each icon only when the form asks for it.
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons.contains(QLatin1String("biSystemMenu")))
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons.contains(QLatin1String("biMinimize"))) f |= Qt::WindowMinimizeButtonHint;
    if (icons.contains(QLatin1String("biMaximize"))) f |= Qt::WindowMaximizeButtonHint;
    return f;
}

}  // namespace

FormProperties ReadFormProperties(const QWidget& form)
{
    FormProperties p;
    p.color = colorNamed(form.property("Color"), clBtnFace);
    p.font.Name = form.font().family();
    p.font.Height = form.property("FontHeight").isValid() ? form.property("FontHeight").toInt() : -12;
    p.font.Charset = static_cast<std::uint8_t>(form.property("FontCharset").toInt());
    p.font.Color = colorNamed(form.property("FontColor"), clWindowText);
    p.windowFlags = flagsFor(form.property("BorderIcons").toString().split(QLatin1Char(','), Qt::SkipEmptyParts));
    p.centerOnScreen = form.property("Position").toString() == QLatin1String("poMainFormCenter");
    return p;
}

void ApplyFormProperties(QWidget& form, const FormProperties& p)
{
    QFont font = form.font();
    // A negative height is the character height; either way pixels, never points.
    font.setPixelSize(std::max(1, p.font.Height < 0 ? -p.font.Height : p.font.Height));
    form.setFont(font);
    form.setWindowFlags(p.windowFlags);
    // Without a maximise button, a maximum size larger than any screen (the
    // largest X11 allows): fluxbox takes maximising out of the actions it
    // allows a window only when its size hints carry a maximum, and the
    // window stays sizeable to any screen's size.
    if (!(p.windowFlags & Qt::WindowMaximizeButtonHint)) form.setMaximumSize(kLargestWindow, kLargestWindow);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, ToQColor(p.color));
    palette.setColor(QPalette::WindowText, ToQColor(p.font.Color));
    form.setPalette(palette);
}

}  // namespace pathedit
