/*
 * Builds the line of text that describes the pointer position or a point of the outline, and the
 * small label meant to show it over the window. ReadoutText only reads the store, and a valid drag
 * takes precedence over a hovered point. PlaceReadout sizes the label from its current text, so it
 * has to run after a text change as well as after a resize.
 */
#include "ui/structure_readout.h"

#include <QCoreApplication>
#include <QWidget>

#include <vector>

#include "core/point_roles.h"

namespace pathedit {
namespace {

// Indexes the kind array unchecked, so callers must first test the index against UsablePointCount.
QString kindName(const EditorState& s, std::int32_t index)
{
    QString name;
    switch (RoleOf(s, index).role) {
    case PointRole::FigureStart: name = QCoreApplication::translate("StructureReadout", "figure start"); break;
    case PointRole::LineEnd: name = QCoreApplication::translate("StructureReadout", "line end"); break;
    case PointRole::FirstControl: name = QCoreApplication::translate("StructureReadout", "first control point"); break;
    case PointRole::SecondControl: name = QCoreApplication::translate("StructureReadout", "second control point"); break;
    case PointRole::CurveEnd: name = QCoreApplication::translate("StructureReadout", "curve end"); break;
    }
    // The close flag is a bit beside the point's type, so it wraps whichever name was chosen:
    // "line end, closes the figure".
    if (s.FPointKindArray[index] & PT_CLOSEFIGURE) name = QCoreApplication::translate("StructureReadout", "%1, closes the figure").arg(name);
    return name;
}

// The minus comes with the number itself: 5 gives "+5", -3 gives "-3", 0 stays "0".
QString signedNumber(std::int64_t v) { return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v); }

}  // namespace

QString ReadoutText(const EditorState& s, TPoint pointer, std::int32_t over, const DragOrigin* drag)
{
    const QString at = QCoreApplication::translate("StructureReadout", "x %1, y %2").arg(pointer.X).arg(pointer.Y);
    const std::int32_t n = UsablePointCount(s);
    // A stale index past the usable points falls through to the simpler lines instead of reading
    // beyond them.
    if (drag && drag->index >= 0 && drag->index < n) {
        const TPoint p = s.FPointArray[drag->index];
        // Subtracts in 64 bits, as the distance between two extreme coordinates may not fit their
        // own type.
        return QCoreApplication::translate("StructureReadout", "Point %1 (%2): %3, %4, moved %5, %6")
            .arg(drag->index)
            .arg(kindName(s, drag->index))
            .arg(p.X)
            .arg(p.Y)
            .arg(signedNumber(std::int64_t{p.X} - drag->at.X))
            .arg(signedNumber(std::int64_t{p.Y} - drag->at.Y));
    }
    if (over >= 0 && over < n) {
        const TPoint p = s.FPointArray[over];
        return QCoreApplication::translate("StructureReadout", "%1 — point %2 (%3): %4, %5").arg(at).arg(over).arg(kindName(s, over)).arg(p.X).arg(p.Y);
    }
    return at;
}

QLabel* MakeReadout(QWidget& window)
{
    auto* label = new QLabel(&window);
    label->setObjectName(QStringLiteral("readout"));
    // Over the picture, readable on the fill, the stroke and the window colour alike.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 240));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setContentsMargins(4, 1, 4, 1);
    // Moves and clicks over the label reach the window beneath, so it never blocks the picture.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

void PlaceReadout(QLabel& readout, const QWidget& window)
{
    const QSize size = readout.sizeHint();
    readout.setGeometry(2, window.height() - size.height() - 2, size.width(), size.height());
}

}  // namespace pathedit
