// What the exports hold: the SVG written holds the whole outline as another
// renderer (librsvg) draws it, and the PNG is that drawing, at any scale.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/editor_state.h"
#include "platform/canvas.h"
#include "svg/svg_writer.h"
#include "ui/outline_generation.h"
#include "ui/Unit1.h"
#include "ui/png_export.h"
#include "ui/png_export_dialog.h"

namespace {

using pathedit::EditorState;
using pathedit::OutlineText;

/// The outline Generate makes of `text` at `points` in the form's client size.
std::unique_ptr<EditorState> generated(const QString& text, std::int32_t points)
{
    QWidget window;
    window.resize(655, 409);
    TCanvas canvas(window);
    auto s = std::make_unique<EditorState>();
    pathedit::InitEditorState(*s);
    OutlineText t;
    t.text = text;
    t.points = points;
    pathedit::GenerateOutline(canvas, *s, t);
    return s;
}

/// `svg` drawn by rsvg-convert at `zoom`; a null image when it cannot run.
QImage rsvg(const QByteArray& svg, double zoom)
{
    QProcess p;
    p.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-z"), QString::number(zoom), QStringLiteral("-f"),
                                             QStringLiteral("png")});
    if (!p.waitForStarted()) return {};
    p.write(svg);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

/// Coverage shared over coverage of either, pixel by pixel by alpha: 1 for
/// the same drawing, lower as edges and shapes part.
double intersectionOverUnion(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 both = 0, either = 0;
    for (int row = 0; row < std::max(x.height(), y.height()); ++row) {
        for (int col = 0; col < std::max(x.width(), y.width()); ++col) {
            const int in = x.valid(col, row) ? qAlpha(x.pixel(col, row)) : 0;
            const int out = y.valid(col, row) ? qAlpha(y.pixel(col, row)) : 0;
            both += std::min(in, out);
            either += std::max(in, out);
        }
    }
    return either ? static_cast<double>(both) / either : 0;
}

/// The covered pixels' bounds.
QRect ink(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 127) r |= QRect(x, y, 1, 1);
    return r;
}

class Export : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
            GTEST_FAIL() << "rsvg-convert (librsvg2-bin) is one of the tests' tools";
    }
};

// "H" at 1000 points reaches far below the client area's 409 pixels.
TEST_F(Export, ALargeOutlineIsWrittenWholeAsAnotherRendererDrawsIt)
{
    const auto s = generated(QStringLiteral("H"), 1000);
    QRect points;
    for (std::int32_t i = 0; i < s->FPointCount; ++i)
        points |= QRect(s->FPointArray[i].X, s->FPointArray[i].Y, 1, 1);
    ASSERT_GT(points.bottom(), 409);
    const QImage drawn = rsvg(pathedit::WriteSvgDocument(*s, {655, 409}), 1);
    ASSERT_FALSE(drawn.isNull());
    const QRect covered = ink(drawn);
    // The letter's straight edges are points; the stroke reaches one pixel past them.
    EXPECT_TRUE(covered.contains(points.adjusted(0, 0, -1, -1))) << "every point drawn";
    // The stroke reaches one pixel past the last point: the picture ends there, not before.
    EXPECT_EQ(drawn.width(), std::max(655, points.right() + 1));
    EXPECT_EQ(drawn.height(), points.bottom() + 1);
    EXPECT_EQ(covered.bottom(), drawn.height() - 1);
}

TEST_F(Export, APngIsTheSvgWrittenAsAnotherRendererDrawsIt)
{
    // At a tenth the picture is 66 x 41 pixels and the pen a fifth of one:
    // the two renderers' antialiasing of the edges is a larger share of it.
    struct Case { const char* name; const char* text; std::int32_t points; double scale; double iou = 0.99; };
    const Case cases[] = {
        {"TOLVAN at 100%", "TOLVAN", 100, 1},
        {"TOLVAN at the smallest scale", "TOLVAN", 100, 0.1, 0.95},
        {"TOLVAN doubled", "TOLVAN", 100, 2},
        {"a large H, beyond the client area", "H", 1000, 1},
        {"two rows at 2.5", "Ag\nÅß", 60, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = generated(QString::fromUtf8(c.text), c.points);
        const QByteArray svg = pathedit::WriteSvgDocument(*s, {655, 409});
        const pathedit::PngImage png = pathedit::DrawPng(svg, c.scale);
        ASSERT_TRUE(png.error.isEmpty()) << png.error.toStdString();
        const QImage ours = QImage::fromData(png.bytes, "PNG");
        ASSERT_FALSE(ours.isNull());
        const pathedit::SvgFrame frame = pathedit::SvgFrameOf(*s, {655, 409});
        EXPECT_EQ(ours.size(), pathedit::PngSize(frame.width, frame.height, c.scale)) << "the SVG's area, scaled";
        EXPECT_TRUE(ours.hasAlphaChannel());
        EXPECT_EQ(qAlpha(ours.pixel(0, 0)), 0) << "a transparent background";
        const QImage theirs = rsvg(svg, c.scale);
        ASSERT_FALSE(theirs.isNull());
        EXPECT_EQ(ours.size(), theirs.size());
        const double iou = intersectionOverUnion(ours, theirs);
        EXPECT_GE(iou, c.iou);
        std::printf("%s: IoU %.4f\n", c.name, iou);
        if (c.scale == 1) {
            // Antialiased: the stroke's edges are partly covered.
            bool partial = false;
            for (int x = 0; x < ours.width() && !partial; ++x)
                for (int y = 0; y < ours.height() && !partial; ++y)
                    partial = qAlpha(ours.pixel(x, y)) > 0 && qAlpha(ours.pixel(x, y)) < 255;
            EXPECT_TRUE(partial);
        }
    }
}

TEST_F(Export, AnImageTooLargeIsRefusedWithItsSize)
{
    const auto s = generated(QStringLiteral("H"), 1000);
    const pathedit::PngImage png = pathedit::DrawPng(pathedit::WriteSvgDocument(*s, {655, 409}), 16);
    const pathedit::SvgFrame frame = pathedit::SvgFrameOf(*s, {655, 409});
    EXPECT_TRUE(png.bytes.isEmpty());
    EXPECT_TRUE(png.error.contains(QString::number(frame.width * 16))) << png.error.toStdString();
}

// Export PNG in the window: the file and scale asked for, the size in pixels
// shown, an existing file replaced only when the user says so, and the
// choice offered again.
TEST_F(Export, TheWindowsExportWritesThePngAtTheScaleAskedFor)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TForm1 form;
    form.Button1Click();
    const auto dialog = [&form] { return form.findChild<pathedit::PngExportDialog*>(); };
    form.Actions().exportPng->trigger();
    ASSERT_NE(dialog(), nullptr);
    const QString path = folder.filePath(QStringLiteral("tolvan.png"));
    dialog()->fileEdit()->setText(path);
    dialog()->scaleBox()->setValue(2);
    EXPECT_EQ(dialog()->sizeLabel()->text(), QStringLiteral("1310 × 818 pixels"));
    dialog()->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QImage written(path);
    ASSERT_FALSE(written.isNull()) << "written";
    EXPECT_EQ(written.size(), QSize(1310, 818));
    EXPECT_EQ(written, QImage::fromData(pathedit::DrawPng(pathedit::WriteSvgDocument(form.Editor(), form.size()), 2).bytes))
        << "the image --export writes";

    form.Actions().exportPng->trigger();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->fileEdit()->text(), QDir::toNativeSeparators(path)) << "the last choice again";
    EXPECT_EQ(dialog()->scaleBox()->value(), 2);
    dialog()->scaleBox()->setValue(1);
    bool asked = false;
    QTimer::singleShot(0, [&asked] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"replacePrompt" && w->isVisible()) {
                asked = true;
                static_cast<QMessageBox*>(w)->button(QMessageBox::No)->click();
            }
        }
    });
    dialog()->accept();
    EXPECT_TRUE(asked) << "an existing file is replaced only when the user says so";
    ASSERT_NE(dialog(), nullptr) << "No keeps the dialog";
    dialog()->reject();
    EXPECT_EQ(QImage(path).size(), QSize(1310, 818)) << "No leaves the file";
}

}  // namespace
