/*
 * Records text as a path on a canvas, copies its points into the editor's arrays, then looks for
 * characters the font has no outline for. The font is set before the metrics are read, because the
 * row spacing comes from it, and the path is ended before it is queried. One split into rows
 * serves both the drawing and the search.
 */
#include "ui/outline_generation.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

#include "core/path_store.h"
#include "platform/text_outline.h"

namespace pathedit {
namespace {

constexpr std::int32_t kTextLeft = 40;
constexpr std::int32_t kTextTop = 40;

bool endsRow(QChar c)
{
    return c == QChar::LineFeed || c == QChar::CarriageReturn || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

}  // namespace

QString MissingCharactersNote(const QStringList& missing)
{
    QStringList quoted;
    for (const QString& c : missing)
        quoted << QCoreApplication::translate("OutlineGeneration", "“%1”").arg(c);
    const QString list = quoted.join(QCoreApplication::translate("OutlineGeneration", ", "));
    return missing.size() == 1
               ? QCoreApplication::translate("OutlineGeneration", "No installed font has an outline for %1: it is left out.")
                     .arg(list)
               : QCoreApplication::translate("OutlineGeneration",
                                             "No installed font has an outline for %1: they are left out.")
                     .arg(list);
}

// The views point into `text`, which must outlive the list. Rows number one more than breaks, so
// empty text gives one empty row.
QList<QStringView> TextLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!endsRow(text[i])) continue;
        lines.append(text.sliced(start, i - start));
        // In "a", CR, LF, "b" the CR at 1 moves i on to 2 and start becomes 3; without the skip an
        // empty row would come between.
        if (text[i] == QChar::CarriageReturn && i + 1 < text.size() && text[i + 1] == QChar::LineFeed) ++i;
        start = i + 1;
    }
    lines.append(text.sliced(start));
    return lines;
}

GenerationResult GenerateOutline(TCanvas& Canvas, EditorState& s, const OutlineText& text)
{
    BeginPath(Canvas.Handle());
    Canvas.Brush.Style = bsClear;
    Canvas.Font.SetSize(text.points);
    Canvas.Font.Charset = 0;
    Canvas.Font.Name = text.family;
    Canvas.Font.Weight = text.weight;
    Canvas.Font.Style = text.italic ? fsItalic : 0;
    Canvas.Font.StyleName = text.style;
    const QList<QStringView> lines = TextLines(text.text);
    std::int64_t lineSpacing = 0;
    if (lines.size() > 1) {
        TTextMetric tm;
        GetTextMetrics(Canvas.Handle(), tm);
        lineSpacing = std::int64_t{tm.tmHeight} + tm.tmExternalLeading;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;  // draws nothing, but still takes its row
        // With a height of 100 and a leading of 5, row 2 starts at 40 + 2 * 105 = 250. The sum is
        // 64-bit, so it can be tested before it is narrowed.
        const std::int64_t top = kTextTop + i * lineSpacing;
        // Rows after this one would lie lower still, so the loop ends.
        if (top > std::numeric_limits<std::int32_t>::max()) break;
        Canvas.TextOut(kTextLeft, static_cast<std::int32_t>(top), lines[i]);
    }
    EndPath(Canvas.Handle());
    const std::int32_t recorded = CopyRecordedPath(Canvas.Handle(), s);
    // FPointCount is read after the copy, which sets it to the points kept.
    GenerationResult made{recorded, s.FPointCount, {}};
    const ScaledFont font = ResolveFont({Canvas.Font.Height, Canvas.Font.Weight, text.italic, 0, text.family, text.style});
    for (const QStringView line : lines) {
        for (const QString& c : CharactersWithoutOutline(font, line))
            if (!made.missing.contains(c)) made.missing << c;
    }
    return made;
}

std::int32_t CopyRecordedPath(DeviceContext& dc, EditorState& s)
{
    // A size of 0 asks GetPath for the count alone; the lambda below calls it again to copy.
    const std::int32_t count = GetPath(dc, s.FPointArray, s.FPointKindArray, 0);
    StoreRecordedPath(s, count,
                      [&dc](TPoint* points, std::uint8_t* kinds, std::int32_t n) { GetPath(dc, points, kinds, n); });
    return count;
}

}  // namespace pathedit
