// The canvas: settings reach the context when its handle is read or a canvas
// call draws, text moves the current position, the brush style decides the
// background mode.
#include <gtest/gtest.h>

#include <QWidget>

#include <vector>

#include "image_dc.h"
#include "platform/canvas.h"

namespace pathedit::test {
namespace {

class CanvasTest : public ::testing::Test {
protected:
    QWidget window;
    TCanvas canvas{window};
    QImage image{200, 200, QImage::Format_RGB32};

    void SetUp() override
    {
        image.fill(kBackground);
        canvas.Font.Name = QStringLiteral("Arial Black");
        canvas.Font.SetSize(40);
        canvas.Font.Color = clBlack;
    }
    void square(DeviceContext& dc)
    {
        const TPoint p[] = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
        const std::uint8_t k[] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
        BeginPath(dc);
        PolyDraw(dc, p, k, 4);
        EndPath(dc);
    }
};

TEST_F(CanvasTest, ABrushChangeTakesEffectAtTheNextHandleRead)
{
    QPainter painter(&image);
    {
        TCanvas::PaintScope scope(canvas, painter);
        canvas.Brush.Color = RGBColor(255, 0, 0);
        DeviceContext& dc = canvas.Handle();
        canvas.Brush.Color = RGBColor(0, 0, 255);  // not selected yet
        square(dc);
        StrokeAndFillPath(dc);
        canvas.FillRect({100, 100, 120, 120});  // a canvas call selects it
    }
    painter.end();
    EXPECT_EQ(image.pixel(30, 30), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(110, 110), 0xFF0000FFu);
}

// A font change reaches the context at the next handle read, not before.
TEST_F(CanvasTest, AFontChangeTakesEffectAtTheNextHandleRead)
{
    DeviceContext& dc = canvas.Handle();
    const std::int32_t at40 = GetTextWidth(dc, u"TOLVAN");
    canvas.Font.SetSize(80);
    EXPECT_EQ(GetTextWidth(dc, u"TOLVAN"), at40) << "not selected yet";
    const std::int32_t at80 = GetTextWidth(canvas.Handle(), u"TOLVAN");
    EXPECT_NEAR(at80, 2 * at40, 6) << "twice the size, twice as wide, but for rounding";
    canvas.Font.Name = QStringLiteral("DejaVu Sans");
    EXPECT_EQ(GetTextWidth(dc, u"TOLVAN"), at80);
    EXPECT_NE(GetTextWidth(canvas.Handle(), u"TOLVAN"), at80) << "another face, another width";
}

// Any weight reaches the context, and the bold style makes it at least 700:
// Inter has faces from thin to black, each with outlines of its own.
TEST_F(CanvasTest, TheFontWeightReachesTheContext)
{
    auto outline = [](DeviceContext& dc) {
        BeginPath(dc);
        ExtTextOut(dc, 0, 0, u"TOLVAN");
        EndPath(dc);
        std::vector<TPoint> p(static_cast<std::size_t>(GetPath(dc, nullptr, nullptr, 0)));
        std::vector<std::uint8_t> k(p.size());
        GetPath(dc, p.data(), k.data(), static_cast<std::int32_t>(p.size()));
        return p;
    };
    struct Case { const char* name; std::int32_t weight; std::uint8_t style; std::int32_t reaches; };
    const Case cases[] = {
        {"regular", 400, 0, 400},
        {"light", 300, 0, 300},
        {"black", 900, 0, 900},
        {"bold style", 400, fsBold, 700},
        {"bold style on a black weight", 900, fsBold, 900},
        {"beyond the scale", 5000, 0, 1000},
    };
    canvas.Font.Name = QStringLiteral("Inter");
    std::vector<std::vector<TPoint>> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Font.Weight = c.weight;
        canvas.Font.Style = c.style;
        const std::vector<TPoint> drawn = outline(canvas.Handle());
        DeviceContext dc(nullptr, 96);
        SelectFont(dc, {canvas.Font.Height, c.reaches, false, canvas.Font.Charset, canvas.Font.Name, {}});
        EXPECT_EQ(drawn, outline(dc));
        seen.push_back(drawn);
    }
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NE(seen[i], seen[0]) << cases[i].name << " is not regular";
}

TEST_F(CanvasTest, TextOutMovesThePositionToTheEndOfTheText)
{
    canvas.TextOut(40, 40, u"TOLVAN");
    DeviceContext& dc = canvas.Handle();
    EXPECT_EQ(CurrentPosition(dc), (TPoint{40 + GetTextWidth(dc, u"TOLVAN"), 40}));
    EXPECT_GT(GetTextWidth(dc, u"TOLVAN"), 6 * 20);
}

// Outside a path the text is filled in the font colour; a solid brush also
// paints the text cell behind it, a clear one leaves the background.
TEST_F(CanvasTest, TextOutsideAPathDrawsWithTheBrushsBackgroundMode)
{
    struct Case { const char* name; TBrushStyle style; QRgb corner; };
    const Case cases[] = {{"clear brush", bsClear, kBackground}, {"solid brush", bsSolid, 0xFF00FF00u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(kBackground);
        QPainter painter(&image);
        {
            TCanvas::PaintScope scope(canvas, painter);
            canvas.Brush.Style = c.style;
            canvas.Brush.Color = RGBColor(0, 255, 0);
            canvas.TextOut(5, 5, u"T");
        }
        painter.end();
        EXPECT_EQ(image.pixel(6, 6), c.corner) << "the cell's corner, clear of the glyph";
        int black = 0;
        for (int y = 5; y < 60; ++y)
            for (int x = 5; x < 60; ++x) black += image.pixel(x, y) == kBlack;
        EXPECT_GT(black, 100) << "the glyph itself";
    }
}

}  // namespace
}  // namespace pathedit::test
