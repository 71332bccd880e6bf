/*
 * Builds editor stores for the SVG tests and gives them two ways to compare results: entry by
 * entry, or by the pixels filled. Tolvan and Squares only gather points and kinds; both pass them
 * to StoreOf, which copies nothing itself but hands them to StoreOutline on a fresh EmptyStore.
 * Each call returns a separate store that the caller owns, so tests share no outline.
 */
#include "tests/svg/outlines.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "core/path_store.h"
#include "platform/device_context.h"
#include "platform/font_substitutes.h"
#include "platform/path_data.h"

namespace pathedit::test {

std::unique_ptr<EditorState> EmptyStore()
{
    auto s = std::make_unique<EditorState>();
    InitEditorState(*s);
    return s;
}

std::unique_ptr<EditorState> StoreOf(const std::vector<TPoint>& points, const std::vector<std::uint8_t>& kinds)
{
    auto s = EmptyStore();
    StoreOutline(*s, static_cast<std::int32_t>(points.size()), points.data(), kinds.data());
    return s;
}

std::unique_ptr<EditorState> Tolvan(std::int32_t pixels)
{
    // The static initialiser runs once per process, on the first call, and must come before
    // SelectFont asks for the font by name.
    static const bool loaded = !LoadBundledFonts({QStringLiteral(PATHEDIT_TEST_FONT_DIR)}).isEmpty();
    (void)loaded;
    DeviceContext dc(nullptr, 96);
    SelectFont(dc, {-pixels, 400, false, 0, QStringLiteral("Arial Black"), {}});
    BeginPath(dc);
    ExtTextOut(dc, 40, 40, u"TOLVAN");
    EndPath(dc);
    // Asks with null buffers for the count first, then again with buffers of that size. A negative
    // count becomes 0 here, since as a size_t it would ask for an enormous vector.
    const std::int32_t n = GetPath(dc, nullptr, nullptr, 0);
    std::vector<TPoint> points(static_cast<std::size_t>(std::max(n, 0)));
    std::vector<std::uint8_t> kinds(points.size());
    GetPath(dc, points.data(), kinds.data(), n);
    return StoreOf(points, kinds);
}

std::unique_ptr<EditorState> Squares(std::int32_t figures, std::int32_t tail)
{
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    for (std::int32_t f = 0; f < figures; ++f) {
        // Lays 120 squares in a row, 5 pixels apart, so side 4 leaves a gap of 1. Figure 121
        // starts at (15, 15). After 75 rows, 9000 figures, positions repeat from the top.
        const std::int32_t x = 10 + (f % 120) * 5, y = 10 + (f / 120 % 75) * 5;
        const TPoint corners[] = {{x, y}, {x + 4, y}, {x + 4, y + 4}, {x, y + 4}, {x + 2, y + 2}};
        const std::uint8_t k[] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
        points.insert(points.end(), std::begin(corners), std::end(corners));
        kinds.insert(kinds.end(), std::begin(k), std::end(k));
    }
    for (std::int32_t i = 0; i < tail; ++i) {
        points.push_back({300 + i, 200 + (i % 2) * 7});
        kinds.push_back(i == 0 ? PT_MOVETO : PT_LINETO);
    }
    return StoreOf(points, kinds);
}

bool SameStore(const EditorState& a, const EditorState& b)
{
    // The counts are compared before the arrays, so b is not read when its count differs.
    const std::int32_t n = UsablePointCount(a);
    return a.FPointCount == b.FPointCount && std::equal(a.FPointArray, a.FPointArray + n, b.FPointArray) &&
           std::equal(a.FPointKindArray, a.FPointKindArray + n, b.FPointKindArray);
}

QImage Silhouette(const EditorState& s, QSize size, QPoint origin)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    AppendToPainterPath(path, s.FPointArray, s.FPointKindArray, UsablePointCount(s), true);
    QPainter painter(&image);
    // Without antialiasing each pixel is plain black or white, so images can be compared exactly.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(-origin);
    painter.fillPath(path, Qt::white);
    return image;
}

}  // namespace pathedit::test
