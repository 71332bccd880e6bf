#include "ui/outline_generation.h"

#include "core/path_store.h"

namespace pathedit {
namespace {

constexpr std::int32_t kTextLeft = 40;
constexpr std::int32_t kTextTop = 40;
constexpr std::int32_t kTextPoints = 100;

}  // namespace

void GenerateOutline(TCanvas& Canvas, EditorState& s)
{
    BeginPath(Canvas.Handle());
    Canvas.Brush.Style = bsClear;
    Canvas.Font.SetSize(kTextPoints);
    Canvas.Font.Charset = 0;
    Canvas.Font.Name = QStringLiteral("Arial Black");
    Canvas.TextOut(kTextLeft, kTextTop, u"TOLVAN");
    EndPath(Canvas.Handle());
    CopyRecordedPath(Canvas.Handle(), s);
}

GenerationResult GenerateOutline(TCanvas& Canvas, EditorState& s, const OutlineText&)
{
    GenerateOutline(Canvas, s);
    return {s.FPointCount, s.FPointCount};
}

void CopyRecordedPath(DeviceContext& dc, EditorState& s)
{
    StoreRecordedPath(s, GetPath(dc, s.FPointArray, s.FPointKindArray, 0),
                      [&dc](TPoint* points, std::uint8_t* kinds, std::int32_t n) { GetPath(dc, points, kinds, n); });
}

}  // namespace pathedit
