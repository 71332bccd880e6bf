// libFuzzer target for the device context: path brackets, replay of arbitrary
// point data, fill and stroke, rectangles and path retrieval on a small
// image, checked against a model of the recorded path.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "fuzz_input.h"
#include "platform/device_context.h"

namespace {

using namespace pathedit;
using namespace pathedit::fuzz;

constexpr const char* kFuzzTarget = "dc_fuzz";

int gStep = 0;

// Smaller than the window: what is under test is the context's logic
// (brackets, replay, clipping, batching, retrieval), which a smaller view
// exercises as well, with more of the geometry reaching past its edges, at a
// fraction of the cost of the pixels behind it.
constexpr int kWidth = kDcImageWidth;
constexpr int kHeight = kDcImageHeight;
constexpr QRgb kBackground = 0xFFF0F0F0;
constexpr TColor kOutlineFill = 0x00D5EFFF;
// Arrays reach the store's capacity. What one input may draw is bounded, so
// that no input costs more than a few milliseconds under ASan whatever its
// operations: points replayed or given handles, pixels that fills, strokes
// and rectangles may cover, and rows that the edges of filled or stroked
// paths may cross (the rasterizer's work). Past any budget the input ends.
// Arrays of any length still reach PolyDraw when their data is refused: that
// draws nothing.
constexpr std::int32_t kMaxCount = 65536;
constexpr std::int64_t kPointBudget = 2048;  // some 20 repaints of the generated outline
constexpr std::int64_t kPixelBudget = 4 * std::int64_t{kWidth} * kHeight;
constexpr std::int64_t kEdgeRowBudget = kPointBudget * kHeight / 4;

/// Point and kind arrays made once and reused by every input. Only the part a
/// call is given is unpoisoned while it runs, so ASan reports any access past
/// it as it would for an array of exactly that size.
class Arrays {
public:
    explicit Arrays(std::size_t capacity)
        : capacity_(capacity), points_(std::make_unique<TPoint[]>(capacity)),
          kinds_(std::make_unique<std::uint8_t[]>(capacity))
    {
        open(0);
    }
    Arrays(const Arrays&) = delete;
    Arrays& operator=(const Arrays&) = delete;
    ~Arrays() { open(0); }

    /// Makes the first n entries (at most the capacity) accessible, the rest
    /// not; only the entries whose state changes are touched.
    void open(std::size_t n)
    {
        n = std::min(n, capacity_);
        if (n < size_) {
            ASAN_POISON_MEMORY_REGION(points_.get() + n, sizeof(TPoint) * (size_ - n));
            ASAN_POISON_MEMORY_REGION(kinds_.get() + n, size_ - n);
        } else {
            ASAN_UNPOISON_MEMORY_REGION(points_.get() + size_, sizeof(TPoint) * (n - size_));
            ASAN_UNPOISON_MEMORY_REGION(kinds_.get() + size_, n - size_);
        }
        size_ = n;
    }
    std::size_t size() const { return size_; }
    TPoint* points() const { return points_.get(); }
    std::uint8_t* kinds() const { return kinds_.get(); }

private:
    std::size_t capacity_;
    std::size_t size_ = capacity_;  // all of it, until the constructor closes it
    std::unique_ptr<TPoint[]> points_;
    std::unique_ptr<std::uint8_t[]> kinds_;
};

// Replayable by the documented layout: a move-to first, then move-tos and
// line-tos (a line-to may close), and Bézier points in runs of three whose
// last alone may close.
PATHEDIT_FUZZ_NO_COVERAGE bool modelReplayable(const std::uint8_t* kinds, std::int32_t count)
{
    if (count < 1 || kinds[0] != PT_MOVETO) return false;
    std::int32_t i = 0;
    while (i < count) {
        const std::uint8_t k = kinds[i];
        if (k == PT_MOVETO || k == PT_LINETO || k == (PT_LINETO | PT_CLOSEFIGURE)) {
            ++i;
        } else if (k == PT_BEZIERTO) {
            if (i + 2 >= count) return false;
            if (kinds[i + 1] != PT_BEZIERTO) return false;
            if (kinds[i + 2] != PT_BEZIERTO && kinds[i + 2] != (PT_BEZIERTO | PT_CLOSEFIGURE))
                return false;
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

enum class Bracket { None, Open, Closed };

// The arrays replayed: up to the largest count.
Arrays& replayArrays()
{
    static Arrays a(kMaxCount);
    return a;
}

// The arrays GetPath copies into: a recorded path holds at most twice the
// points drawn (a move-to before each line after a close), and sizes run a
// little past the path.
Arrays& pathArrays()
{
    static Arrays a(2 * static_cast<std::size_t>(kPointBudget) + 16);
    return a;
}

struct Session {
    Session(QImage& i, DeviceContext& d) : image(i), dc(d) {}

    QImage& image;
    DeviceContext& dc;
    Bracket bracket = Bracket::None;
    std::vector<TPoint> points;  // the path the model says is recorded
    std::vector<std::uint8_t> kinds;
    std::int64_t pointsLeft = kPointBudget;  // points this input may still draw
    std::int64_t pixelsLeft = kPixelBudget;  // pixels it may still cover
    std::int64_t edgeRowsLeft = kEdgeRowBudget;  // rows its edges may still cross
    bool spent = false;                      // a budget ran out: the input ends here

    /// What drawing a path may cost: pixels and edge rows, both bounded by its
    /// bounding box within the image, grown by a pen's reach.
    struct Cost {
        std::int64_t pixels = 0;
        std::int64_t edgeRows = 0;
    };

    /// Takes the cost of the next call from the budgets; false, and the input
    /// ends, when it does not fit.
    bool spend(std::int64_t points, Cost cost)
    {
        if (spent || points > pointsLeft || cost.pixels > pixelsLeft || cost.edgeRows > edgeRowsLeft)
            return !(spent = true);
        pointsLeft -= points;
        pixelsLeft -= cost.pixels;
        edgeRowsLeft -= cost.edgeRows;
        return true;
    }

    PATHEDIT_FUZZ_NO_COVERAGE static Cost pathCost(const TPoint* p, std::size_t n)
    {
        if (n == 0) return {};
        std::int64_t l = p[0].X, t = p[0].Y, r = p[0].X, b = p[0].Y;
        for (std::size_t i = 1; i < n; ++i) {
            l = p[i].X < l ? p[i].X : l;
            t = p[i].Y < t ? p[i].Y : t;
            r = p[i].X > r ? p[i].X : r;
            b = p[i].Y > b ? p[i].Y : b;
        }
        const Cost box = rectCost(l - 4, t - 4, r + 5, b + 5);
        return {box.pixels, box.edgeRows * static_cast<std::int64_t>(n)};
    }
    /// Pixels of a rectangle within the image, and its rows there.
    static Cost rectCost(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
    {
        const std::int64_t w = std::min<std::int64_t>(r, kWidth) - std::max<std::int64_t>(l, 0);
        const std::int64_t h = std::min<std::int64_t>(b, kHeight) - std::max<std::int64_t>(t, 0);
        if (w <= 0 || h <= 0) return {};
        return {w * h, h};
    }
    TColor nextColor = 0x010101;  // distinct from black, the fill and the background

    void beginPath()
    {
        FUZZ_CHECK(BeginPath(dc), "BeginPath failed");
        bracket = Bracket::Open;
        points.clear();
        kinds.clear();
    }

    void endPath()
    {
        const bool ok = EndPath(dc);
        FUZZ_CHECK(ok == (bracket == Bracket::Open), "EndPath result disagrees with the bracket");
        if (ok) bracket = Bracket::Closed;
    }

    // A line or curve after a closed figure starts a new figure at the closed
    // one's start, so a move-to is recorded before it.
    PATHEDIT_FUZZ_NO_COVERAGE void record(const TPoint* p, const std::uint8_t* k, std::int32_t count)
    {
        TPoint start;
        for (std::int32_t i = 0; i < count; ++i) {
            if (i > 0 && (k[i - 1] & PT_CLOSEFIGURE) && k[i] != PT_MOVETO) {
                points.push_back(start);
                kinds.push_back(PT_MOVETO);
            }
            if (k[i] == PT_MOVETO) start = p[i];
            points.push_back(p[i]);
            kinds.push_back(k[i]);
        }
    }

    /// Point data for one replay: arrays of exactly the entries the count
    /// covers (the explicit entries for a count <= 0), so ASan sees any access
    /// past them.
    struct Data {
        std::int32_t count = 0;
        const TPoint* points = nullptr;
        const std::uint8_t* kinds = nullptr;
    };

    /// The data, or none (count 0) when drawing it would overrun the budgets.
    Data makeData(std::int32_t count, const PointBlock& block, bool withPoints = false)
    {
        if (count > 0) count = 1 + (count - 1) % kMaxCount;
        Arrays& a = replayArrays();
        a.open(count > 0 ? static_cast<std::size_t>(count) : block.points.size());
        // Refused data draws nothing, and its points are not read, so only
        // its kinds are filled in unless handles are to go on its points.
        block.expandKinds(a.kinds(), a.size());
        const bool replayable = modelReplayable(a.kinds(), count);
        if (replayable || withPoints) block.expand(a.points(), a.kinds(), a.size());
        // Data that is drawn costs its points, and outside a bracket (a
        // stroke) the pixels it may reach.
        std::int64_t points = 0;
        Cost cost;
        if (replayable) {
            points = count;
            if (bracket != Bracket::Open) cost = pathCost(a.points(), a.size());
        }
        if (!spend(points, cost)) return {};
        return {count, a.points(), a.kinds()};
    }

    void polyDraw(const Data& d)
    {
        if (spent) return;
        const bool want = modelReplayable(d.kinds, d.count);
        const bool ok = PolyDraw(dc, d.points, d.kinds, d.count);
        FUZZ_CHECK(ok == want, want ? "PolyDraw refused replayable data" : "PolyDraw accepted malformed data");
        if (ok && bracket == Bracket::Open) record(d.points, d.kinds, d.count);
    }

    void getPath(std::int32_t raw)
    {
        const auto n = static_cast<std::int32_t>(points.size());
        // Sizes past the path are cut to a little beyond it; <= 0 stay as they come.
        const std::int32_t size =
            raw <= 0 ? raw : 1 + static_cast<std::int32_t>((static_cast<std::uint32_t>(raw) - 1) %
                                                           (static_cast<std::uint32_t>(n) + 16));
        Arrays& a = pathArrays();
        a.open(size > 0 ? static_cast<std::size_t>(size) : 0);
        const std::size_t alloc = a.size();
        TPoint* const p = a.points();
        std::uint8_t* const k = a.kinds();
        fillSentinels(p, k, alloc);

        std::int32_t want = -1;
        if (bracket == Bracket::Closed && size == 0) want = n;
        if (bracket == Bracket::Closed && size > 0 && size >= n) want = n;
        const std::int32_t got = GetPath(dc, p, k, size);
        FUZZ_CHECK(got == want, "GetPath result disagrees with the bracket, the size or the path length");

        const std::size_t copied = (got > 0 && size > 0) ? static_cast<std::size_t>(got) : 0;
        FUZZ_CHECK(equalsRecorded(p, k, copied), "GetPath copied something other than the recorded path");
        FUZZ_CHECK(untouched(p + copied, k + copied, alloc - copied),
                   "GetPath wrote past the path or copied on failure");
    }

    static constexpr TPoint kSentinel{0x5A5A5A5A, -0x5A5A5A5A};
    static constexpr std::uint8_t kSentinelKind = 0xEE;

    PATHEDIT_FUZZ_BULK static void fillSentinels(TPoint* p, std::uint8_t* k, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) p[i] = kSentinel;
        std::memset(k, kSentinelKind, n);
    }

    PATHEDIT_FUZZ_NO_COVERAGE bool equalsRecorded(const TPoint* p, const std::uint8_t* k, std::size_t n) const
    {
        return n <= points.size() && std::equal(p, p + n, points.begin()) && std::equal(k, k + n, kinds.begin());
    }

    PATHEDIT_FUZZ_NO_COVERAGE static bool untouched(const TPoint* p, const std::uint8_t* k, std::size_t n)
    {
        return std::all_of(p, p + n, [](TPoint q) { return q == kSentinel; }) &&
               std::all_of(k, k + n, [](std::uint8_t q) { return q == kSentinelKind; });
    }

    void strokeAndFill()
    {
        if (bracket == Bracket::Closed && !spend(0, pathCost(points.data(), points.size()))) return;
        SelectBrush(dc, {bsSolid, kOutlineFill});
        SelectPen(dc, {psSolid, 2, clBlack});
        const bool ok = StrokeAndFillPath(dc);
        FUZZ_CHECK(ok == (bracket == Bracket::Closed), "StrokeAndFillPath result disagrees with the bracket");
        if (ok) {
            bracket = Bracket::None;
            points.clear();
            kinds.clear();
        }
    }

    bool hasColor(int x, int y, TColor c) const
    {
        const QRgb px = image.pixel(x, y);
        return qRed(px) == RedOf(c) && qGreen(px) == GreenOf(c) && qBlue(px) == BlueOf(c);
    }

    /// With `check`, a colour no other call uses, drawn at once: the clipped
    /// rectangle's corners take it and the pixels just outside each edge do not.
    /// Otherwise the colour asked, system colours included, batched with its neighbours.
    void fillRect(const TRect& r, bool clear, bool check, TColor asked)
    {
        if (!clear && !spend(0, {rectCost(r.Left, r.Top, r.Right, r.Bottom).pixels, 0})) return;
        const TColor color = check ? nextColor++ : asked;
        FillRect(dc, r, {clear ? bsClear : bsSolid, color});
        if (!check) return;
        GdiFlush(dc);
        const std::int64_t left = std::max<std::int64_t>(r.Left, 0);
        const std::int64_t top = std::max<std::int64_t>(r.Top, 0);
        const std::int64_t right = std::min<std::int64_t>(r.Right, kWidth);
        const std::int64_t bottom = std::min<std::int64_t>(r.Bottom, kHeight);
        if (left >= right || top >= bottom) return;
        const int l = static_cast<int>(left), t = static_cast<int>(top);
        const int rr = static_cast<int>(right) - 1, b = static_cast<int>(bottom) - 1;
        if (clear) {
            FUZZ_CHECK(!hasColor(l, t, color), "a clear brush filled a rectangle");
            return;
        }
        FUZZ_CHECK(hasColor(l, t, color) && hasColor(rr, t, color) && hasColor(l, b, color) &&
                       hasColor(rr, b, color),
                   "FillRect left a corner of the visible rectangle unfilled");
        FUZZ_CHECK(l == 0 || !hasColor(l - 1, t, color), "FillRect filled left of its rectangle");
        FUZZ_CHECK(t == 0 || !hasColor(l, t - 1, color), "FillRect filled above its rectangle");
        FUZZ_CHECK(rr == kWidth - 1 || !hasColor(rr + 1, b, color), "FillRect filled its right edge");
        FUZZ_CHECK(b == kHeight - 1 || !hasColor(rr, b + 1, color), "FillRect filled its bottom edge");
    }

    /// A whole repaint as the window does it, handles included in edit mode.
    void paint(bool edit, std::int32_t count, const PointBlock& block)
    {
        beginPath();
        const Data d = makeData(count, block, edit);
        polyDraw(d);
        endPath();
        strokeAndFill();
        if (!edit || d.count < 1) return;
        // Every point gets a handle, whether or not the replay took the data.
        if (!spend(d.count, {36 * std::int64_t{d.count}, 0})) return;
        for (std::int32_t i = 0; i < d.count; ++i) FillRect(dc, InflatedRect(d.points[i], 3), {bsSolid, clBlack});
    }

    /// The count query after every step: no side effects, and it must agree with the model.
    void checkCount()
    {
        const std::int32_t want = bracket == Bracket::Closed ? static_cast<std::int32_t>(points.size()) : -1;
        // Buffers with nothing accessible: any write to them is an ASan report.
        Arrays& a = pathArrays();
        a.open(0);
        FUZZ_CHECK(GetPath(dc, a.points(), a.kinds(), 0) == want, "the count query disagrees with the model");
    }
};

QImage& canvasImage()
{
    static QImage image(kWidth, kHeight, QImage::Format_RGB32);
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt keeps references to argc and argv for the application's lifetime.
    static int argc = 1;
    static char name[] = "dc_fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own exit handlers crash when the application
    // object is torn down among the static destructors.
    static QGuiApplication* const app = std::make_unique<QGuiApplication>(argc, argv).release();
    static_cast<void>(app);
    canvasImage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QImage& image = canvasImage();
    image.fill(kBackground);
    QPainter painter(&image);
    DeviceContext dc(&painter, 96);
    Session run(image, dc);

    ByteReader in(data, size);
    for (gStep = 0; !in.empty() && !run.spent; ++gStep) {
        switch (in.u8() % kDcOpCount) {
        case kBeginPath:
            run.beginPath();
            break;
        case kEndPath:
            run.endPath();
            break;
        case kPolyDraw: {
            const std::int32_t count = in.i32();
            run.polyDraw(run.makeData(count, PointBlock::read(in)));
            break;
        }
        case kGetPath:
            run.getPath(in.i32());
            break;
        case kStrokeFill:
            run.strokeAndFill();
            break;
        case kFillRect: {
            TRect r;
            r.Left = in.i32();
            r.Top = in.i32();
            r.Right = in.i32();
            r.Bottom = in.i32();
            const std::uint8_t flags = in.u8();
            run.fillRect(r, (flags & 1) != 0, (flags & 2) != 0, in.u32());
            break;
        }
        case kPaint: {
            const bool edit = (in.u8() & 1) != 0;
            const std::int32_t count = in.i32();
            run.paint(edit, count, PointBlock::read(in));
            break;
        }
        }
        run.checkCount();
    }
    return 0;
}
