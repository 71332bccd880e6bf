// What a read says it left out or made of the shapes: only what it did.
#include <gtest/gtest.h>

#include "ui/read_notes.h"

namespace {

using pathedit::SvgOutline;

// Each row sets a few fields of a fresh outline, passes it to ReadNotes and checks the number of
// notes, their order and a telling fragment of each, so the full wording can change without
// breaking the test.
TEST(ReadNotes, SayOnlyWhatTheReadDid)
{
    struct Case {
        const char* name;
        SvgOutline read;
        std::vector<const char*> said;     // each note holds one of these, in order
        std::vector<const char*> notSaid;  // and none of these
    };
    // Starts from a default SvgOutline, so a row names only what differs. The parameter is auto
    // because every lambda passed in has its own type.
    auto read = [](auto set) {
        SvgOutline o;
        set(o);
        return o;
    };
    // Matching is case-sensitive: "mage" catches both "Images" and "images". Text and images
    // together must give one joint note, not two.
    const Case cases[] = {
        {"all taken as it is", read([](SvgOutline&) {}), {}, {}},
        {"text only", read([](SvgOutline& o) { o.text = true; }), {"Text in the document"}, {"mage"}},
        {"images only", read([](SvgOutline& o) { o.images = true; }), {"Images in the document"}, {"Text"}},
        {"text and images", read([](SvgOutline& o) { o.text = o.images = true; }), {"Text and images"}, {}},
        {"paint", read([](SvgOutline& o) { o.paint = true; }), {"gradients"}, {"Text", "mage"}},
        {"markers", read([](SvgOutline& o) { o.decorations = true; }), {"markers"}, {}},
        {"one shape united", read([](SvgOutline& o) { o.united = 1; }), {"One shape"}, {"stroke"}},
        {"shapes united and strokes", read([](SvgOutline& o) { o.united = 3, o.stroked = 2; }),
         {"3 shapes", "2 strokes"}, {"One"}},
        {"one stroke", read([](SvgOutline& o) { o.stroked = 1; }), {"One stroke"}, {"shapes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList notes = pathedit::ReadNotes(c.read);
        // Must stop the test on a mismatch, since the loop below indexes notes by positions in
        // said.
        ASSERT_EQ(static_cast<std::size_t>(notes.size()), c.said.size()) << qPrintable(notes.join(u'|'));
        for (std::size_t i = 0; i < c.said.size(); ++i)
            EXPECT_TRUE(notes[static_cast<qsizetype>(i)].contains(QLatin1String(c.said[i]))) << qPrintable(notes[static_cast<qsizetype>(i)]);
        for (const char* absent : c.notSaid) EXPECT_FALSE(notes.join(u' ').contains(QLatin1String(absent))) << absent;
    }
}

}  // namespace
