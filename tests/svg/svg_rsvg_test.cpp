// What the reader takes of foreign documents of every kind, drawn even-odd,
// against librsvg's drawing of the same document with every paint black: the
// silhouette a browser shows. Each kind agrees (IoU of at least 0.98) or is
// refused with a sentence that names what it cannot bring in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "svg/svg_reader.h"
#include "tests/svg/outlines.h"
#include "tests/svg/rsvg_reference.h"

namespace pathedit::test {
namespace {

QByteArray Fixture(const QString& name)
{
    QFile f(QStringLiteral(PATHEDIT_SVG_FIXTURES "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Kind {
    const char* kind;
    const char* file;
    qsizetype minCovered;  // the fixture draws at least this many pixels
};

class AgainstLibrsvg : public ::testing::TestWithParam<Kind> {};

TEST_P(AgainstLibrsvg, TheSilhouetteIsWhatLibrsvgDraws)
{
    const Kind& c = GetParam();
    const QByteArray document = Fixture(QLatin1String(c.file));
    ASSERT_FALSE(document.isEmpty()) << c.file;
    QString why;
    const QImage rsvg = RsvgDrawing(BlackSilhouetteDocument(document), why);
    ASSERT_FALSE(rsvg.isNull()) << qPrintable(why);
    const SvgOutline read = ReadSvgDocument(document, kClient);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    auto store = EmptyStore();
    StoreSvgOutline(*store, read);
    const QImage ours = Silhouette(*store, rsvg.size());
    qsizetype both = 0, either = 0, covered = 0;
    for (int y = 0; y < rsvg.height(); ++y) {
        for (int x = 0; x < rsvg.width(); ++x) {
            const bool a = qAlpha(rsvg.pixel(x, y)) >= 128, b = qRed(ours.pixel(x, y)) >= 128;
            both += a && b;
            either += a || b;
            covered += a;
        }
    }
    const double iou = either ? static_cast<double>(both) / static_cast<double>(either) : 0.0;
    EXPECT_GE(covered, c.minCovered);
    EXPECT_GE(iou, 0.98);
    std::printf("%-24s %-22s IoU %.4f over %lld pixels (%d shapes united, %d strokes)\n", c.kind, c.file, iou,
                static_cast<long long>(covered), read.united, read.stroked);
    if (qEnvironmentVariableIsSet("PATHEDIT_SVG_SHOTS")) {  // to look at them
        const QString stem = qEnvironmentVariable("PATHEDIT_SVG_SHOTS") + QLatin1Char('/') + QLatin1String(c.file);
        rsvg.save(stem + QStringLiteral("-rsvg.png"));
        ours.save(stem + QStringLiteral("-ours.png"));
    }
}

const Kind kKinds[] = {
    {"every shape element", "shapes.svg", 35000},
    {"groups and transforms", "groups.svg", 30000},
    {"transforms of every kind", "transforms.svg", 15000},
    {"polygons", "polygons.svg", 20000},
    {"arcs and relative data", "arcs.svg", 30000},
    {"use", "use.svg", 5000},
    {"use and symbol", "use_symbol.svg", 15000},
    {"view box", "viewbox.svg", 100000},
    {"view box, meet", "viewbox_aspect.svg", 60000},
    {"view box, slice", "viewbox_slice.svg", 40000},
    {"units", "units.svg", 30000},
    {"strokes", "strokes.svg", 15000},
    {"overlaps, nonzero", "overlap_nonzero.svg", 50000},
    {"overlaps, even-odd", "overlap_evenodd.svg", 30000},
    {"figures crossing themselves", "self_crossing.svg", 20000},
    {"gradients and patterns", "gradients.svg", 30000},
    {"images", "images.svg", 15000},
    {"text and images", "text_and_image.svg", 5000},
    {"nested svg", "nested_svg.svg", 20000},
    {"clip paths", "clip.svg", 30000},
};

INSTANTIATE_TEST_SUITE_P(Svg, AgainstLibrsvg, ::testing::ValuesIn(kKinds), [](const ::testing::TestParamInfo<Kind>& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

// What an outline cannot show is refused, the construct named.
TEST(AgainstLibrsvg, AMaskIsRefusedByName)
{
    const SvgOutline read = ReadSvgDocument(Fixture(QStringLiteral("mask.svg")), kClient);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.error.contains(u"<mask")) << qPrintable(read.error);
}

}  // namespace
}  // namespace pathedit::test
