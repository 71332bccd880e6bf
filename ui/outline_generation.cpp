#include "ui/outline_generation.h"

#include <algorithm>
#include <vector>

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
    s.FStartFlag = false;
}

void CopyRecordedPath(DeviceContext& dc, EditorState& s)
{
    s.FPointCount = GetPath(dc, s.FPointArray, s.FPointKindArray, 0);
    if (s.FPointCount <= kPointCapacity) {
        GetPath(dc, s.FPointArray, s.FPointKindArray, s.FPointCount);
        return;
    }
    // Too long for the store: fetch it whole, then keep what fits without
    // cutting a figure or a Bézier run.
    const std::int32_t n = s.FPointCount;
    std::vector<TPoint> points(static_cast<std::size_t>(n));
    std::vector<std::uint8_t> kinds(static_cast<std::size_t>(n));
    GetPath(dc, points.data(), kinds.data(), n);
    s.FPointCount = WholeFiguresWithin(kinds.data(), n, kPointCapacity);
    std::copy_n(points.begin(), s.FPointCount, s.FPointArray);
    std::copy_n(kinds.begin(), s.FPointCount, s.FPointKindArray);
}

}  // namespace pathedit
