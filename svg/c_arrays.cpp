/*
 * Turns the usable points of the editor state into C source text, built in one string as a points
 * array, a parallel kinds array and a count.
 */
#include "svg/c_arrays.h"

namespace pathedit {
namespace {

QString KindName(std::uint8_t kind)
{
    QString name;
    // The close flag is masked off here and appended after the switch, so a closing Bézier entry
    // gives "PT_BEZIERTO | PT_CLOSEFIGURE".
    switch (kind & ~PT_CLOSEFIGURE) {
    case PT_MOVETO: name = QStringLiteral("PT_MOVETO"); break;
    case PT_LINETO: name = QStringLiteral("PT_LINETO"); break;
    case PT_BEZIERTO: name = QStringLiteral("PT_BEZIERTO"); break;
    default: name = QString::number(kind & ~PT_CLOSEFIGURE); break;  // not a kind; kept as its value
    }
    if (kind & PT_CLOSEFIGURE) name += QStringLiteral(" | PT_CLOSEFIGURE");
    return name;
}

}  // namespace

QString WriteCArrays(const EditorState& s, const QString& name)
{
    // Both loops and the written count share this n, which keeps the two arrays index for index.
    const std::int32_t n = UsablePointCount(s);
    // C has no empty arrays: an empty outline keeps one unused entry and a count of 0.
    const std::int32_t size = n > 0 ? n : 1;
    QString out;
    out.reserve(64 + n * 40);
    // Each arg() fills the lowest marker left, wherever it occurs: n takes %1, then name all three
    // %2.
    out += QStringLiteral("/* %1 points for PolyDraw(hdc, %2_points, %2_kinds, %2_count). */\n").arg(n).arg(name);
    out += QStringLiteral("const POINT %1_points[%2] = {\n").arg(name).arg(size);
    for (std::int32_t i = 0; i < n; ++i)
        out += QStringLiteral("    {%1, %2},\n").arg(s.FPointArray[i].X).arg(s.FPointArray[i].Y);
    if (n == 0) out += QStringLiteral("    {0, 0},\n");
    out += QStringLiteral("};\n");
    out += QStringLiteral("const BYTE %1_kinds[%2] = {\n").arg(name).arg(size);
    for (std::int32_t i = 0; i < n; ++i) out += QStringLiteral("    %1,\n").arg(KindName(s.FPointKindArray[i]));
    if (n == 0) out += QStringLiteral("    0,\n");
    out += QStringLiteral("};\n");
    // Writes n, not size: for an empty outline the arrays have length 1 but the count is 0.
    out += QStringLiteral("const int %1_count = %2;\n").arg(name).arg(n);
    return out;
}

}  // namespace pathedit
