// Bad input gets one sentence for the user, never a crash, a hang or a
// silently cut outline: each row is a document or text and the message it gets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "svg/svg_reader.h"
#include "tests/svg/outlines.h"

namespace pathedit::test {
namespace {

// Wraps a body in a root with the SVG and xlink namespaces declared, so a row using it fails for
// its body and not for its root. The closing tag comes last, which lets a row cut the document
// short by chopping bytes off the end.
QByteArray Svg(const QByteArray& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"400\" height=\"300\">" +
           body + "</svg>";
}

// Each entity holds ten of the one before it, so lol9 would expand to 10^9 copies of "lol", about
// 3 GB, from a document of under a kilobyte. The rectangle gives the document something to draw,
// so the entities are what is left to refuse.
QByteArray BillionLaughs()
{
    QByteArray dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i < 10; ++i)
        dtd += "<!ENTITY lol" + QByteArray::number(i) + " \"" + ("&lol" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
    return dtd + "]>\n" + Svg("<text>&lol9;</text><rect width=\"5\" height=\"5\"/>");
}

// Real XML nesting, unlike UseChain: each <g> is opened inside the one before, and all are closed
// after the rectangle.
QByteArray Deep(int depth) { return Svg(QByteArray("<g>").repeated(depth) + "<rect width=\"5\" height=\"5\"/>" + QByteArray("</g>").repeated(depth)); }

// Ten rectangles, a group of ten uses of them, a group of ten uses of that...
QByteArray UseLaughs()
{
    // g0 draws 10 rectangles and each later group ten times the one before, so g8 stands for 10^9
    // rectangles, though the document itself has fewer than 200 elements.
    QByteArray body = "<defs><g id=\"g0\">" + QByteArray("<rect width=\"1\" height=\"1\"/>").repeated(10) + "</g>";
    for (int i = 1; i < 9; ++i)
        body += "<g id=\"g" + QByteArray::number(i) + "\">" +
                ("<use xlink:href=\"#g" + QByteArray::number(i - 1) + "\"/>").repeated(10) + "</g>";
    return Svg(body + "</defs><use xlink:href=\"#g8\"/>");
}

// A chain of uses, each drawing another: deep through references, flat as
// XML. Forwards, each refers to the one before it; backwards, to the next.
QByteArray UseChain(int length, bool backwards = false)
{
    // Maps a step of the chain to its id number. With length 3, forwards writes rectangle u0, u1
    // using u0, u2 using u1, and draws u2. Backwards writes u1 using u2, u0 using u1, then
    // rectangle u2, and draws u0. The rectangle is thus defined before its user in one case and
    // after it in the other.
    auto ref = [&](int i) { return QByteArray::number(backwards ? length - 1 - i : i); };
    QByteArray body = "<defs>";
    if (!backwards) body += "<rect id=\"u0\" width=\"1\" height=\"1\"/>";
    for (int i = 1; i < length; ++i)
        body += "<use id=\"u" + ref(i) + "\" xlink:href=\"#u" + ref(i - 1) + "\"/>";
    if (backwards) body += "<rect id=\"u" + ref(0) + "\" width=\"1\" height=\"1\"/>";
    return Svg(body + "</defs><use xlink:href=\"#u" + ref(length - 1) + "\"/>");
}

// One row of the table. The name also becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct Hostile {
    const char* name;
    QByteArray document;  // read as a document, or as text when `asText`
    bool asText;
    const char16_t* message;  // the whole sentence, or its start when it ends in "…"
};

class HostileInput : public ::testing::TestWithParam<Hostile> {};

// Sends the row to the document or the text reader, then requires an error, no points at all, and
// the expected sentence. A read that succeeds stops the test at once, as there is no message to
// compare.
TEST_P(HostileInput, GetsItsMessage)
{
    const Hostile& c = GetParam();
    const SvgOutline read = c.asText ? ReadSvgText(QString::fromUtf8(c.document), kClient)
                                     : ReadSvgDocument(c.document, kClient);
    ASSERT_FALSE(read.ok()) << "read " << read.points.size() << " points";
    EXPECT_TRUE(read.points.empty());
    const QStringView expected(c.message);
    // chopped(1) takes off the ellipsis, which is a single UTF-16 unit, and leaves the start to
    // compare. Any other message must match in full.
    if (expected.endsWith(u'…')) EXPECT_TRUE(read.error.startsWith(expected.chopped(1))) << qPrintable(read.error);
    else EXPECT_EQ(read.error, expected) << qPrintable(read.error);
    std::printf("%-28s %s\n", c.name, qPrintable(read.error));
}

// Rows sit just past or far beyond the limit they test. A million <g/> and the root make 1,000,001
// elements; 30000 scaled by 100000 is 3·10^9, beyond 2^31, although neither number is too large
// alone. Chopping 6 bytes in cut_short_xml removes exactly "</svg>", leaving the <rect> tag open.
// Rows with asText true go to ReadSvgText, which takes bare path data as well. Changing a message
// in the reader means changing its row here.
const Hostile kHostile[] = {
    {"not_xml", "this is plain text, not < markup", false, u"The document is not XML (line 1: Start tag expected)."},
    {"cut_short_xml", Svg("<rect width=\"5\"").chopped(6), false, u"The document is not well-formed XML (line 1: Premature end of document)."},
    {"html", "<!DOCTYPE html><html><body><p>hello</p></body></html>", false,
     u"The document is not SVG: it is a document of type “html”."},
    {"html_without_doctype", "<html><body><svg/></body></html>", false, u"The document is not SVG: its root element is <html>."},
    {"plain_xml", "<?xml version=\"1.0\"?><note><to>you</to></note>", false,
     u"The document is not SVG: its root element is <note>."},
    {"svg_without_namespace", "<svg width=\"5\" height=\"5\"><rect width=\"5\" height=\"5\"/></svg>", false,
     u"The document is not SVG: its <svg> root is not in the SVG namespace."},
    {"nothing_to_draw", Svg("<g><desc>empty</desc></g>"), false, u"The document has nothing to draw."},
    {"only_invisible_shapes", Svg("<rect width=\"5\" height=\"5\" fill=\"none\"/>"), false,
     u"The document has nothing to draw."},
    {"only_text", Svg("<text x=\"5\" y=\"20\">words</text>"), false,
     u"The document has only text or images, which are not taken."},
    {"billion_laughs", BillionLaughs(), false, u"The document declares entities, which are not read."},
    {"deep_nesting", Deep(10000), false, u"The document nests its elements more than 256 levels deep."},
    {"self_use", Svg("<g id=\"a\"><use xlink:href=\"#a\"/><rect width=\"5\" height=\"5\"/></g>"), false,
     u"Qt SVG could not read the document: link #a is recursive."},
    {"use_laughs", UseLaughs(), false, u"The document draws more than 1,000,000 elements, counting those <use> draws again."},
    {"clip_path_by_a_selector_not_followed",
     Svg("<style>g > rect { fill: red; clip-path: url(#c) }</style><clipPath id=\"c\"><rect width=\"2\" height=\"2\"/></clipPath>"
         "<g><rect width=\"5\" height=\"5\"/></g>"),
     false, u"The document sets clip-path in a style sheet, which is not read."},
    {"mask_in_a_style_sheet", Svg("<style>.m { mask: url(#k) }</style><mask id=\"k\"/><rect class=\"m\" width=\"5\" height=\"5\"/>"),
     false, u"The document has a mask (<mask id=\"k\">), which an outline cannot show."},
    {"million_elements_without_use", Svg(QByteArray("<g/>").repeated(1000000)), false,
     u"The document has more than 1,000,000 elements."},
    {"use_chain", UseChain(5000), false, u"The document nests its elements more than 256 levels deep through <use>."},
    {"use_chain_backwards", UseChain(5000, true), false,
     u"The document nests its elements more than 256 levels deep through <use>."},
    {"nan", Svg("<path d=\"M 10 10 L NaN 20 L 30 30 Z\"/>"), false,
     u"The document has a number that is not finite (in “d”)."},
    {"huge_number", Svg("<path d=\"M 10 10 L 1e300 20 L 30 30 Z\"/>"), false,
     u"The document has a number beyond ±2,147,483,648: 1e300."},
    {"infinity", Svg("<polygon points=\"0 0 inf 5 5 5\"/>"), false,
     u"The document has a number that is not finite (in “points”)."},
    {"out_of_range_after_transform", Svg("<g transform=\"scale(100000)\"><rect width=\"30000\" height=\"5\"/></g>"),
     false, u"The document places a point outside the pixels the outline can hold (±2^31)."},
    {"letters_in_path_data", Svg("<path d=\"M 10 10 L 20 20 X 5\"/>"), false,
     u"The document has path data it cannot be read from (“X” in it)."},
    {"empty_text", "  \n\t ", true, u"The text is empty."},
    {"empty_document", "", false, u"The document is empty."},
    {"text_neither_svg_nor_path", "hello, world", true, u"The text is neither an SVG document nor path data."},
    {"path_data_with_nan", "M 1 1 L nan 5", true, u"The document has a number that is not finite (in “d”)."},
};

// Makes one test of each row, named after it, so a single row can be run with a filter such as
// Svg/HostileInput.GetsItsMessage/nan.
INSTANTIATE_TEST_SUITE_P(Svg, HostileInput, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// Files: each failure names the path, and a file over the limit is refused by its size alone.
class SvgFiles : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each has its own folder, removed with its
    // files when the test ends.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // The path as the reader's messages spell it, with the platform's separators.
    QString shown(const char* name) const { return QDir::toNativeSeparators(path(name)); }
    // Returns void because the ASSERT macros need it. A failed one leaves this method only, not
    // the test that called it. The file is closed when f goes out of scope, so its data is on hand
    // before the reader opens it.
    void write(const char* name, const QByteArray& data) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(data), data.size());
    }
};

TEST_F(SvgFiles, AMissingFile)
{
    EXPECT_EQ(ReadSvgFile(path("none.svg"), kClient).error,
              QStringLiteral("The file %1 does not exist.").arg(shown("none.svg")));
}

// The folder's name ends in .svg, so the name alone cannot give it away.
TEST_F(SvgFiles, AFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.svg")));
    EXPECT_EQ(ReadSvgFile(path("folder.svg"), kClient).error,
              QStringLiteral("%1 is a folder, not a file.").arg(shown("folder.svg")));
}

TEST_F(SvgFiles, AnUnreadableFile)
{
    // Root may read a file whatever its permissions, so the open would succeed and the expected
    // error never come.
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    write("locked.svg", Svg("<rect width=\"5\" height=\"5\"/>"));
    ASSERT_TRUE(QFile::setPermissions(path("locked.svg"), QFileDevice::WriteOwner));
    const QString error = ReadSvgFile(path("locked.svg"), kClient).error;
    EXPECT_TRUE(error.startsWith(QStringLiteral("The file %1 could not be opened: ").arg(shown("locked.svg"))))
        << qPrintable(error);
    // Leaves out the first letter so that either case of "Permission" matches.
    EXPECT_TRUE(error.contains(u"ermission")) << "the system's reason: " << qPrintable(error);
}

// A sparse file: 40 MiB long without taking the disk, refused before it is read.
TEST_F(SvgFiles, AFileOverTheLimit)
{
    write("large.svg", Svg("<rect width=\"5\" height=\"5\"/>"));
    // truncate lengthens the file to 40 MiB, above the limit of 32, and the added part reads as
    // zero bytes. The start is still a good document.
    ASSERT_EQ(truncate(path("large.svg").toLocal8Bit().constData(), off_t{40} << 20), 0);
    EXPECT_EQ(ReadSvgFile(path("large.svg"), kClient).error,
              QStringLiteral("The file %1 is larger than 32 MiB.").arg(shown("large.svg")));
    // And a document passed whole is held to the same limit.
    EXPECT_EQ(ReadSvgDocument(QByteArray(kMaxSvgFileBytes + 1, ' '), kClient).error,
              u"The document is larger than 32 MiB.");
}

// An image of the document itself, by a relative address: Qt SVG would load
// it again and again; it is never loaded, wherever the program was started.
TEST_F(SvgFiles, AnImageIsNeverLoaded)
{
    // Covers both spellings of the reference, xlink:href and plain href.
    write("self.svg", Svg("<image xlink:href=\"self.svg\" width=\"50\" height=\"50\"/><image href=\"self.svg\" width=\"9\" height=\"9\"/>"
                          "<rect x=\"60\" y=\"60\" width=\"20\" height=\"20\"/>"));
    // From the file's own folder the relative address leads to the file itself; from the root
    // folder it does not. Both must give the same result.
    for (const QString& folder : {dir.path(), QDir::rootPath()}) {
        SCOPED_TRACE(qPrintable(folder));
        const QString before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder));
        const SvgOutline read = ReadSvgFile(path("self.svg"), kClient);
        // Goes back before any assertion on the result, since a failed ASSERT leaves the test and
        // would strand later tests in this folder.
        QDir::setCurrent(before);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error);
        // The images are reported as present, yet the outline holds only the rectangle's corners,
        // from 60 to 60 + 20.
        EXPECT_TRUE(read.images);
        EXPECT_EQ(read.points, (std::vector<TPoint>{{60, 60}, {80, 60}, {80, 80}, {60, 80}}));
    }
}

// The counterpart to the refusals: an ordinary file gives the corners clockwise from the top left,
// with 3 + 5 = 8 and 4 + 6 = 10 as the far edges.
TEST_F(SvgFiles, AGoodFileIsRead)
{
    write("ok.svg", Svg("<rect x=\"3\" y=\"4\" width=\"5\" height=\"6\"/>"));
    const SvgOutline read = ReadSvgFile(path("ok.svg"), kClient);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    EXPECT_EQ(read.points, (std::vector<TPoint>{{3, 4}, {8, 4}, {8, 10}, {3, 10}}));
}

}  // namespace
}  // namespace pathedit::test
