// libFuzzer target for the SVG reader: any bytes, as a document and as text,
// are read without a crash, a hang or a leak; the pass over the XML writes
// well-formed SVG for Qt SVG or refuses in one line; whatever is read is in
// store form, and written out and read back gives the same store.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/editor_state.h"
#include <QXmlStreamReader>

#include "svg/svg_prepass.h"
#include "svg/svg_reader.h"
#include "svg/svg_writer.h"

namespace {

constexpr QSize kClient(655, 409);

void fail(const char* what)
{
    std::fprintf(stderr, "svg_fuzz: %s\n", what);
    std::abort();
}

/// Whole figures of the store's kinds: a move-to first, Bézier points in
/// threes with the close flag on the last only, nothing more than the store holds.
void checkForm(const pathedit::SvgOutline& read)
{
    if (read.points.size() != read.kinds.size()) fail("points and kinds differ in number");
    if (read.points.empty()) fail("read without points");
    if (read.points.size() > static_cast<std::size_t>(pathedit::kPointCapacity)) fail("more points than the store holds");
    if (read.found < static_cast<std::int32_t>(read.points.size())) fail("found fewer than kept");
    if (read.kinds[0] != PT_MOVETO) fail("no move-to first");
    for (std::size_t i = 1; i < read.kinds.size(); ++i) {
        const std::uint8_t k = read.kinds[i];
        if (k == PT_MOVETO || k == PT_LINETO || k == (PT_LINETO | PT_CLOSEFIGURE)) continue;
        if (k != PT_BEZIERTO || i + 2 >= read.kinds.size() || read.kinds[i + 1] != PT_BEZIERTO ||
            (read.kinds[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
            fail("a kind out of order");
        i += 2;
    }
}

void checkRead(const pathedit::SvgOutline& read, pathedit::EditorState& store, pathedit::EditorState& back)
{
    if (!read.ok()) {
        if (read.error.contains(u'\n') || read.error.contains(u'\r')) fail("a message of more than one line");
        if (read.error.size() > 400) fail("a message too long to read");
        return;
    }
    checkForm(read);
    pathedit::StoreSvgOutline(store, read);
    const pathedit::SvgOutline again = pathedit::ReadSvgDocument(pathedit::WriteSvgDocument(store, kClient), kClient);
    if (!again.ok()) fail("our own document is refused");
    pathedit::StoreSvgOutline(back, again);
    if (back.FPointCount != store.FPointCount) fail("the round trip changed the count");
    for (std::int32_t i = 0; i < store.FPointCount; ++i) {
        if (!(back.FPointArray[i] == store.FPointArray[i]) || back.FPointKindArray[i] != store.FPointKindArray[i])
            fail("the round trip changed an entry");
    }
}

/// What the pass over the XML writes is one well-formed SVG document, or each slice of it is.
void checkPrepared(const QByteArray& bytes)
{
    const pathedit::PreparedSvg prepared = pathedit::PrepareSvg(bytes, kClient);
    if (!prepared.error.isEmpty()) {
        if (prepared.error.contains(u'\n')) fail("a refusal of more than one line");
        return;
    }
    if (prepared.pixels.isEmpty()) fail("a document of no size");
    pathedit::EachSlice(prepared, [](const QByteArray& slice, double) {
        QXmlStreamReader xml(slice);
        int roots = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"svg" && ++roots > 1) break;
        }
        if (xml.hasError()) fail("the pass over the XML wrote XML that is not well-formed");
        if (roots != 1) fail("the pass over the XML wrote other than one <svg> root");
        return true;
    });
}

}  // namespace

// Fontconfig keeps a little for each font family it is first asked to match,
// for the process's lifetime, and documents name any family for their text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt keeps references to argc and argv for the application's lifetime.
    static int argc = 1;
    static char name[] = "svg_fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own exit handlers crash when the application
    // object is torn down among the static destructors.
    static QGuiApplication* const app = std::make_unique<QGuiApplication>(argc, argv).release();
    static_cast<void>(app);
    // Text makes Qt set up fontconfig, which keeps what it allocates for the
    // process: done once here, so that leak checks of the inputs see none of it.
    pathedit::ReadSvgDocument("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\">"
                              "<text x=\"1\" y=\"8\">Ag</text><rect width=\"2\" height=\"2\"/></svg>",
                              kClient);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto store = std::make_unique<pathedit::EditorState>();
    static const auto back = std::make_unique<pathedit::EditorState>();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkPrepared(bytes);
    checkRead(pathedit::ReadSvgDocument(bytes, kClient), *store, *back);
    checkRead(pathedit::ReadSvgText(QString::fromUtf8(bytes), kClient), *store, *back);
    return 0;
}
