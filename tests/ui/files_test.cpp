// The window's files and clipboard: what is saved or copied comes back
// exactly, paste and open are one step each, bad input changes nothing and
// is said, the close prompt's three answers, the title, and drops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/outline_snapshot.h"
#include "core/path_store.h"
#include "ui/Unit1.h"
#include "ui/document_questions.h"

// Failures name the strings, not their bytes.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using pathedit::OutlineSnapshot;

// The whole title of a window that has no file yet. Once there is a file its name goes in front,
// as in "first.svg — " followed by this text.
const QString kTitle = QStringLiteral("パスデータの編集");

// Equality as these tests mean it: points, kinds, count and start flag must all match. It serves
// both ways, to show that an outline came back and, negated, that a paste really changed
// something.
bool same(const OutlineSnapshot& a, const OutlineSnapshot& b)
{
    return a.points == b.points && a.kinds == b.kinds && a.count == b.count && a.startFlag == b.startFlag;
}

/// A figure as the store holds it: (x, y, kind) a point.
struct P { std::int32_t x, y; std::uint8_t kind; };

// Writes a figure straight into the editor's state, without going through any of the window's
// commands. It replaces the whole outline, so cases can start from known points instead of from
// what Generate makes.
void store(TForm1& form, const std::vector<P>& figure)
{
    // StoreOutline takes two parallel arrays and one count, so the figure is split here and the
    // two vectors must grow in step: point i belongs to kind i.
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    for (const P& p : figure) {
        points.push_back({p.x, p.y});
        kinds.push_back(p.kind);
    }
    pathedit::StoreOutline(form.EditorForTesting(), static_cast<std::int32_t>(points.size()), points.data(),
                           kinds.data());
    // The state was changed behind the window's back, so the window has to be told to repaint.
    form.Invalidate();
}

// Short names that let a figure read like path data. Z is a flag and not a kind of its own: it is
// or-ed into the last point's kind, so a closed triangle is M, L, L | Z with three points. C comes
// in threes, two control points and then the end point.
constexpr std::uint8_t M = PT_MOVETO, L = PT_LINETO, C = PT_BEZIERTO, Z = PT_CLOSEFIGURE;

/// Outlines that must come back exactly; each is put into a window that has generated once.
struct OutlineCase {
    const char* name;
    // Replaces the outline of the window it is given. It must leave at least one point, as the
    // round-trip test stops on an empty outline.
    std::function<void(TForm1&)> make;
};
// Between them the cases cover Generate's own output, edited points, figures left open, straight
// lines with two closed figures, and a single closed curve. A new kind of outline that has to
// survive a file and the clipboard belongs in this table.
const OutlineCase kOutlines[] = {
    {"the seed outline", [](TForm1& f) { f.Button1Click(); }},
    {"an edited outline, a control point far away",
     [](TForm1& f) {
         f.Button1Click();
         pathedit::EditorState& s = f.EditorForTesting();
         // The first, the eighth and the last point are moved, so the outline must have at least
         // eight. The last one is found through FPointCount, which says how many entries of the
         // array are in use.
         s.FPointArray[0] = {12, 300};
         // Far outside the window, and negative in y, so a format that clipped to the window or
         // dropped the sign would not bring it back.
         s.FPointArray[7] = {5000, -3000};
         s.FPointArray[s.FPointCount - 1] = {640, 400};
     }},
    {"open figures", [](TForm1& f) { store(f, {{50, 60, M}, {200, 60, L}, {200, 200, L}, {300, 100, M},
                                                {350, 50, C}, {400, 150, C}, {450, 100, C}}); }},
    {"lines only", [](TForm1& f) { store(f, {{50, 50, M}, {150, 50, L}, {100, 140, L | Z}, {300, 300, M},
                                              {400, 300, L}, {400, 380, L}, {300, 380, L | Z}}); }},
    {"one Bézier", [](TForm1& f) { store(f, {{100, 200, M}, {150, 50, C}, {350, 50, C}, {400, 200, C | Z}}); }},
};

/// Runs `act` on the dialog or box named `name` once it is up, from inside
/// the event loop that shows it; a dialog that never comes is a failure, and
/// anything modal left up after a while is closed so that the test ends.
class WhenShown : public QObject {
public:
    // Polling starts at construction, so the object must exist before the call that opens the
    // dialog: that call blocks in the dialog's own event loop, and the timer firing inside it is
    // what lets `act` run. Going out of scope ends the watch, which is why many cases put one in a
    // block of its own.
    WhenShown(const char* name, std::function<void(QWidget*)> act) : name_(QLatin1String(name)), act_(std::move(act))
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // The list of top-level widgets includes hidden ones, so the name alone is not
                // enough: a dialog made but not yet shown, or already closed, must not be acted
                // on.
                if (w->objectName() == name_ && w->isVisible()) {
                    // Stopping and marking come before `act`, because `act` may run an event loop
                    // itself, as the save dialog's handlers do while they wait for the folder
                    // listing. With the timer still running, the next tick would start `act` again
                    // on the same dialog.
                    timer_.stop();
                    done_ = true;
                    act_(w);
                    return;
                }
            }
            // At 10 ms a tick this gives up after about five seconds. done() then stays false, so
            // a test that expects the dialog fails, and closing the modal widget lets the blocked
            // call return instead of hanging the run.
            if (++ticks_ > 500) {
                timer_.stop();
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            }
        });
        timer_.start();
    }
    // True from the moment the dialog was found, which is before `act` has finished. Tests also
    // use it the other way round, to show that no question was asked.
    bool done() const { return done_; }

private:
    QString name_;
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    int ticks_ = 0;
    bool done_ = false;
};

/// Types `path` into a file dialog's name field, as a user would, and accepts it.
void choose(QWidget* dialog, const QString& path)
{
    // The field is found by the object name Qt's own file dialog gives it, so this works with that
    // dialog and not with a platform's native one.
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    // accept() is virtual, so the call through QDialog still runs QFileDialog's version, with its
    // checks of the name and its default suffix.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own is protected
}

// `which` must be a button the box has, as button() gives null for one it lacks.
void press(QWidget* box, QMessageBox::StandardButton which)
{
    static_cast<QMessageBox*>(box)->button(which)->click();
}

/// A shown window with a generated outline, and a folder of its own.
class Files : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no window, history or file name carries
    // over from one test to the next.
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    QTemporaryDir folder;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        form->show();
        // Later steps send mouse events to windowHandle() and keys to the window, which need a
        // native window that is up and active. A fatal failure here keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Every test starts from this outline. With no file it counts as nothing to lose, so a
        // test that needs unsaved work has to make some, usually with dragAPoint().
        form->Button1Click();
    }
    void TearDown() override
    {
        // Whatever a case left, the window goes without asking.
        if (form->isVisible()) {
            // The answer is armed before close() because the prompt would block it. If there is
            // nothing to lose no prompt comes, and the watcher just goes out of scope.
            WhenShown discard("closePrompt", [](QWidget* box) { press(box, QMessageBox::Discard); });
            form->close();
        }
        // The clipboard belongs to the application and not to the fixture, so without this a copy
        // from one test would be there for the next.
        QApplication::clipboard()->clear();
    }
    const pathedit::EditorState& s() const { return form->Editor(); }
    // Taken before a step and compared after it, this is how the tests tell whether the outline
    // changed. It reads the editor's state, not the screen.
    OutlineSnapshot now() const { return pathedit::TakeSnapshot(s()); }
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    // The ampersands that mark a menu text's access key are dropped, so the tests compare the
    // words the user reads.
    QString undoText() const { return form->Actions().undo->text().remove(QLatin1Char('&')); }
    // Gives null when no such box exists, which tests use to show that nothing went wrong. It
    // looks among the form's children, so an error box has to be parented to the form to be found.
    QMessageBox* box(const char* name) const { return form->findChild<QMessageBox*>(QLatin1String(name)); }
    void closeBoxes()
    {
        for (auto* b : form->findChildren<QMessageBox*>()) b->close();
        // processEvents() alone does not deliver deferred deletions posted outside a running event
        // loop, so they are sent by hand. Otherwise a closed box could still be a child of the
        // form, and box() would find it in the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    /// Some outline other than the one in the store, so that what comes back is told apart.
    void somethingElse() { store(*form, {{10, 10, M}, {20, 10, L}, {15, 20, L | Z}}); }
    // Makes one real, undoable edit through mouse events, moving point 3 by (30, 40). The outline
    // needs at least four points, so it cannot follow somethingElse() or any stored triangle
    // directly; tests generate first. The fatal check at the end leaves this helper but not the
    // test that called it.
    void dragAPoint()
    {
        form->Button2Click();
        // A copy and not a reference: the array entry changes during the drag, and the old
        // position is needed to work out the targets and the final check.
        const TPoint p = s().FPointArray[3];
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
        QTest::mouseMove(form->windowHandle(), QPoint(p.X + 30, p.Y + 40));
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, QPoint(p.X + 30, p.Y + 40));
        form->Button2Click();
        ASSERT_EQ(s().FPointArray[3], (TPoint{p.X + 30, p.Y + 40}));
    }
};

// Each outline makes two round trips, through a file and through the clipboard, with a different
// outline put in between, so an open or paste that did nothing would be noticed. The file from the
// first trip is then the yardstick for what Copy puts on the clipboard.
TEST_F(Files, SavedThenOpenedAndCopiedThenPastedOutlinesComeBackExactly)
{
    for (const OutlineCase& c : kOutlines) {
        SCOPED_TRACE(c.name);
        c.make(*form);
        const OutlineSnapshot made = now();
        // Two empty outlines would compare equal and prove nothing, so the case stops here if none
        // was made.
        ASSERT_GT(made.count, 0);

        ASSERT_TRUE(form->SaveFile(path("round.svg")));
        somethingElse();
        ASSERT_TRUE(form->OpenFile(path("round.svg")));
        EXPECT_TRUE(same(now(), made)) << "save and open";
        EXPECT_EQ(box("openError"), nullptr);

        form->Copy();
        // The clipboard owns this object, so it is used up before anything else is put on the
        // clipboard.
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        EXPECT_TRUE(copied->hasFormat(QStringLiteral("image/svg+xml")));
        // The same document is offered twice, as an SVG type and as plain text, and the two must
        // not differ by a byte.
        EXPECT_EQ(copied->text().toUtf8(), copied->data(QStringLiteral("image/svg+xml")));
        QFile saved(path("round.svg"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied->data(QStringLiteral("image/svg+xml")), saved.readAll()) << "Copy puts what Save writes";
        somethingElse();
        form->Paste();
        EXPECT_TRUE(same(now(), made)) << "copy and paste";
        EXPECT_EQ(box("pasteError"), nullptr);
    }
}

TEST_F(Files, PastedTextOfEitherKindAndOpenAreOneStepEach)
{
    const OutlineSnapshot generated = now();
    struct Step { const char* name; std::function<void()> act; const char* undo; };
    // `act` fills the clipboard and leaves the paste to the loop, so a document and bare path data
    // go through the same checks. Both describe a triangle, which is why one expected list of
    // kinds does for both.
    const Step steps[] = {
        {"a document as plain text",
         [] {
             QApplication::clipboard()->setText(QStringLiteral(
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"655\" height=\"409\"><path d=\"M 100 100 "
                 "L 300 100 L 200 300 Z\"/></svg>"));
         },
         "Undo Paste"},
        {"bare path data", [] { QApplication::clipboard()->setText(QStringLiteral("M 10 10 L 50 10 L 30 40 Z")); },
         "Undo Paste"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const OutlineSnapshot before = now();
        step.act();
        form->Paste();
        EXPECT_EQ(box("pasteError"), nullptr);
        const OutlineSnapshot pasted = now();
        EXPECT_FALSE(same(pasted, before));
        // The Z of the path data does not become a fourth point. It shows as the close flag on the
        // third.
        EXPECT_EQ(pasted.kinds, (std::vector<std::uint8_t>{M, L, L | Z})) << "a triangle, closed";
        EXPECT_EQ(undoText(), QString::fromUtf8(step.undo));
        form->Undo();
        EXPECT_TRUE(same(now(), before));
        // Redo puts the paste back and leaves it there, so the next step starts from it and both
        // pastes are on the history when the loop ends.
        form->Redo();
        EXPECT_TRUE(same(now(), pasted));
    }
    // The store holds the second paste here, "M 10 10 L 50 10 L 30 40 Z". Its second point must be
    // exactly (50, 10), with no scaling to the window.
    EXPECT_EQ(s().FPointArray[1], (TPoint{50, 10})) << "bare path data in the window's own pixels";

    // Two undos for two pastes: the first goes back to the pasted document, the second to the
    // generated outline. If a paste took more than one step, this would stop short.
    form->Undo();
    form->Undo();
    EXPECT_TRUE(same(now(), generated)) << "each paste was one step";
}

// Open makes a document of its own: its history starts empty, so no undo
// reaches back into the outline before, nor puts that outline under the
// new file's name.
TEST_F(Files, OpenStartsADocumentWithAHistoryOfItsOwn)
{
    store(*form, {{60, 60, M}, {120, 60, L}, {90, 120, L | Z}});
    ASSERT_TRUE(form->SaveFile(path("tri.svg")));
    const OutlineSnapshot triangle = now();
    QFile file(path("tri.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // The drag needs a point 3, which the triangle does not have, so the outline is generated
    // again first. The window keeps tri.svg as its file meanwhile, so the edit is unsaved work on
    // that file.
    form->Button1Click();
    dragAPoint();
    ASSERT_TRUE(form->Actions().undo->isEnabled());

    WhenShown discard("closePrompt", [](QWidget* b) { press(b, QMessageBox::Discard); });
    ASSERT_TRUE(form->OpenFile(path("tri.svg")));
    EXPECT_TRUE(discard.done()) << "the drag was not saved: asked first";
    EXPECT_TRUE(same(now(), triangle));
    EXPECT_FALSE(form->Actions().undo->isEnabled());
    EXPECT_FALSE(form->Actions().redo->isEnabled());
    // Called directly, since a disabled action would not run it. Undo on an empty history must
    // leave the outline alone.
    form->Undo();
    EXPECT_TRUE(same(now(), triangle)) << "nothing to undo";
    EXPECT_FALSE(form->isWindowModified());
    ASSERT_TRUE(form->Save());
    // Reopening the QFile starts reading from the beginning, so this is the whole file as Save has
    // just left it.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written) << "the file byte for byte as it was";
}

// Work that would be lost is asked about before an open replaces it; its
// three answers, and no question when there is nothing to lose.
TEST_F(Files, OpenAsksBeforeItReplacesUnsavedWork)
{
    // Sets up two files: b.svg holds the triangle, and a.svg the generated outline, which is the
    // window's current file. The drag then makes the work differ from a.svg, so opening b.svg
    // would lose it.
    store(*form, {{60, 60, M}, {120, 60, L}, {90, 120, L | Z}});
    ASSERT_TRUE(form->SaveFile(path("b.svg")));
    const OutlineSnapshot b = now();
    form->Button1Click();
    ASSERT_TRUE(form->SaveFile(path("a.svg")));
    dragAPoint();
    const OutlineSnapshot work = now();
    {
        // Each answer lives in its own block, so two watchers for the same prompt never run at
        // once and compete for it.
        WhenShown cancel("closePrompt", [](QWidget* w) { press(w, QMessageBox::Cancel); });
        EXPECT_FALSE(form->OpenFile(path("b.svg")));
        EXPECT_TRUE(cancel.done());
        EXPECT_TRUE(same(now(), work)) << "Cancel keeps the work";
        EXPECT_EQ(form->FileName(), QFileInfo(path("a.svg")).absoluteFilePath());
        // The number is the point's zero-based index, the 3 that dragAPoint() uses. The step still
        // being there shows that Cancel left the history alone too.
        EXPECT_EQ(undoText(), QStringLiteral("Undo Move Point 3"));
    }
    {
        WhenShown save("closePrompt", [](QWidget* w) { press(w, QMessageBox::Save); });
        EXPECT_TRUE(form->OpenFile(path("b.svg")));
        EXPECT_TRUE(save.done());
        EXPECT_TRUE(same(now(), b));
        // A second window reads a.svg back, so the saved work can be checked without disturbing
        // the window under test, which now holds b.svg.
        auto check = std::make_unique<TForm1>();
        ASSERT_TRUE(check->OpenFile(path("a.svg")));
        EXPECT_TRUE(same(pathedit::TakeSnapshot(check->Editor()), work)) << "Save wrote the work first";
    }
    {
        // Armed though no question is expected: if one came, Cancel would make the open return
        // false and the test would fail instead of waiting for an answer.
        WhenShown unexpected("closePrompt", [](QWidget* w) { press(w, QMessageBox::Cancel); });
        EXPECT_TRUE(form->OpenFile(path("a.svg")));
        EXPECT_FALSE(unexpected.done()) << "nothing to lose";
        EXPECT_TRUE(same(now(), work));
    }
    {
        WhenShown unexpected("closePrompt", [](QWidget* w) { press(w, QMessageBox::Cancel); });
        dragAPoint();
        // There is unsaved work again here, so the prompt would be due if the file could be read.
        // That it stays away shows reading comes before asking.
        EXPECT_FALSE(form->OpenFile(path("missing.svg")));
        EXPECT_FALSE(unexpected.done()) << "a file that cannot be read replaces nothing";
        closeBoxes();
    }
}

// With a file, any change is one, Generate and Text and Font too; with no
// file, Generate leaves nothing to lose, as it makes the same again.
TEST_F(Files, AFilesOutlineChangedByGenerateIsModifiedAndClosingAsks)
{
    EXPECT_FALSE(form->HasUnsavedChanges()) << "no file: right after Generate";
    store(*form, {{60, 60, M}, {120, 60, L}, {90, 120, L | Z}});
    ASSERT_TRUE(form->SaveFile(path("c.svg")));
    QFile file(path("c.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    struct Case { const char* name; std::function<void()> change; };
    const Case cases[] = {
        {"Generate", [this] { form->Button1Click(); }},
        {"Text and Font", [this] {
             // Works on a copy of the current text and font settings, so the text changes and the
             // rest is passed back as it was.
             pathedit::OutlineText t = form->OutlineText();
             t.text = QStringLiteral("AB");
             form->ApplyOutlineText(t);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again for each case gives an unmodified outline and an empty history, so the
        // single undo below can lead back only to the file's outline.
        ASSERT_TRUE(form->OpenFile(path("c.svg")));
        c.change();
        EXPECT_TRUE(form->isWindowModified());
        EXPECT_EQ(form->windowHandle()->title(), QStringLiteral("c.svg* — パスデータの編集"));
        WhenShown cancel("closePrompt", [](QWidget* b) { press(b, QMessageBox::Cancel); });
        EXPECT_FALSE(form->close());
        EXPECT_TRUE(cancel.done()) << "closing asks";
        form->Undo();
        EXPECT_FALSE(form->isWindowModified()) << "undone: the file's outline again";
    }
    // Through both cases the file was opened, changed in the window and refused closing, but never
    // saved, so it must hold the same bytes as at the start.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
}

// Save onto a file another program made asks first; each answer does its job.
TEST_F(Files, SaveOntoAFileOfAnotherProgramAsksFirst)
{
    const QByteArray foreign =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
        "<rect x=\"10\" y=\"10\" width=\"80\" height=\"50\" fill=\"red\"/>"
        "<text x=\"10\" y=\"90\">words</text></svg>\n";
    // The file is flushed and closed when `f` goes out of scope, so the window can read it as soon
    // as this returns. A failed open ends the lambda and is reported, but the test goes on.
    const auto write = [this](const char* name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto read = [this](const char* name) {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    write("b.svg", foreign);
    // Ours, then touched by another program, which added an element of its own.
    store(*form, {{60, 60, M}, {120, 60, L}, {90, 120, L | Z}});
    ASSERT_TRUE(form->SaveFile(path("ours.svg")));
    QByteArray touched = read("ours.svg");
    // The element goes in just before the closing tag, so the rest of the document is still what
    // the window wrote. One added element has to be enough to bring the question.
    touched.replace("</svg>", "<metadata>notes</metadata></svg>");
    write("touched.svg", touched);

    struct Case { const char* name; const char* file; bool asks; };
    const Case asking[] = {
        {"a document of another program", "b.svg", true},
        {"ours with an element added", "touched.svg", true},
        {"ours as written", "ours.svg", false},
    };
    // Every case answers Cancel. Where the question is due, Save must return false and leave the
    // bytes alone; for the window's own file the watcher stays idle and Save returns true, which
    // is the pair !c.asks and c.asks below.
    for (const Case& c : asking) {
        SCOPED_TRACE(c.name);
        const QByteArray before = read(c.file);
        ASSERT_TRUE(form->OpenFile(path(c.file))) << "opened with nothing to lose";
        closeBoxes();
        // The text is copied while the box is up, as the box may be gone once Save() returns.
        // `said` is declared before the watcher that writes to it, so it outlives it.
        QString said;
        WhenShown cancel("foreignPrompt", [&said](QWidget* b) {
            said = static_cast<QMessageBox*>(b)->text();
            static_cast<QMessageBox*>(b)->button(QMessageBox::Cancel)->click();
        });
        EXPECT_EQ(form->Save(), !c.asks);
        EXPECT_EQ(cancel.done(), c.asks);
        if (c.asks) {
            EXPECT_EQ(said, QStringLiteral("%1 was made by another program. Saving writes only the outline: its text, "
                                           "images and colours are lost.").arg(QLatin1String(c.file)));
            EXPECT_EQ(read(c.file), before) << "Cancel writes nothing";
        }
    }

    ASSERT_TRUE(form->OpenFile(path("b.svg")));
    closeBoxes();
    // What the window reads out of the other program's file. After the overwrite at the end,
    // opening b.svg must give this same outline.
    const OutlineSnapshot opened = now();
    WhenShown saveAs("foreignPrompt", [](QWidget* b) { b->findChild<QPushButton*>(QStringLiteral("saveAs"))->click(); });
    // The dialog offers b.svg, which is there: once its folder is read it
    // selects it again, over a name typed before: the name is typed once it is read.
    WhenShown name("saveDialog", [this](QWidget* d) {
        const auto* model = d->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // This runs an event loop inside the dialog's own until the folder's rows are in the
        // model. The folder already holds files here, so the count does rise above zero.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(folder.path())) > 0; }));
        QTest::qWait(20);  // the selection follows the listing
        choose(d, path("mine.svg"));
    });
    EXPECT_TRUE(form->Save());
    EXPECT_TRUE(saveAs.done() && name.done());
    EXPECT_EQ(read("b.svg"), foreign) << "Save As… leaves the other program's file";
    EXPECT_EQ(form->FileName(), QFileInfo(path("mine.svg")).absoluteFilePath());

    ASSERT_TRUE(form->OpenFile(path("b.svg")));
    closeBoxes();
    // The third answer writes over the file in place. Afterwards it must no longer count as
    // another program's, so a later Save has nothing left to ask about.
    WhenShown overwrite("foreignPrompt",
                        [](QWidget* b) { b->findChild<QPushButton*>(QStringLiteral("overwrite"))->click(); });
    EXPECT_TRUE(form->Save());
    EXPECT_TRUE(overwrite.done());
    EXPECT_FALSE(pathedit::MadeByAnotherProgram(path("b.svg"))) << "ours now";
    ASSERT_TRUE(form->OpenFile(path("b.svg")));
    EXPECT_TRUE(same(now(), opened));
}

// Save As onto a file that is there asks one question: for another program's
// file the one that names what is lost, for one of ours the dialog's "replace?".
TEST_F(Files, SaveAsOntoAFileThatIsThereAsksOnce)
{
    QFile foreign(path("b.svg"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"40\">"
                  "<text x=\"5\" y=\"30\">words</text></svg>\n");
    foreign.close();
    store(*form, {{60, 60, M}, {120, 60, L}, {90, 120, L | Z}});
    ASSERT_TRUE(form->SaveFile(path("ours.svg")));

    struct Case { const char* file; bool foreign; };
    for (const Case c : {Case{"b.svg", true}, Case{"ours.svg", false}}) {
        SCOPED_TRACE(c.file);
        // Every box that comes up, answered so that the file is written.
        std::vector<QString> asked;
        // A box can still be visible on the next tick after its button was clicked. Remembering
        // the ones already answered keeps it from being counted twice, which would spoil the check
        // for a single question.
        std::vector<QWidget*> seen;
        // Unlike WhenShown this keeps going after the first box, because the test has to notice a
        // second question if one comes. The lists it writes to are declared before it and so
        // outlive it.
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                // The file dialog is a top-level widget too, but no QMessageBox, so it is passed
                // over here and left to the watcher below.
                if (!box || !box->isVisible() || std::find(seen.begin(), seen.end(), w) != seen.end()) continue;
                // Recorded before the click, since the click may run further events and bring
                // another tick before it returns.
                seen.push_back(w);
                asked.push_back(box->objectName());
                if (box->objectName() == u"foreignPrompt")
                    box->findChild<QPushButton*>(QStringLiteral("overwrite"))->click();
                else
                    press(box, QMessageBox::Yes);
            }
        });
        answer.start();
        WhenShown name("saveDialog", [this, &c](QWidget* d) {
            const auto* model = d->findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(folder.path())) > 0; }));
            QTest::qWait(20);  // the selection follows the listing
            choose(d, path(c.file));
        });
        EXPECT_TRUE(form->SaveAs());
        EXPECT_TRUE(name.done());
        // Fatal, because front() on an empty list is undefined. Two entries would mean that the
        // dialog's "replace?" and the foreign prompt both came up for the same file.
        ASSERT_EQ(asked.size(), 1u) << "one question for one file";
        EXPECT_EQ(asked.front() == u"foreignPrompt", c.foreign);
        EXPECT_FALSE(pathedit::MadeByAnotherProgram(path(c.file))) << "the outline is written";
        EXPECT_EQ(form->FileName(), QFileInfo(path(c.file)).absoluteFilePath());
    }
}

// Bad input: the outline stays exactly as it was, and a message says why.
TEST_F(Files, BadPasteOrOpenKeepsTheOutlineAndSaysWhy)
{
    // The bad inputs all carry an .svg name, the folder included, so it is their content or nature
    // that must be refused and not the suffix.
    QFile text(path("notes.svg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some words, not a drawing\n");
    text.close();
    QFile html(path("page.svg"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write("<html><body><p>hello</p></body></html>\n");
    html.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.svg")));

    // A paste of what `clipboard` puts there, or an open of the file `open`;
    // a clipboard with nothing to read is said in `says` alone.
    struct Case { const char* name; std::function<void()> clipboard; const char* open; const char* says = nullptr; };
    const auto put = [](std::function<void(QMimeData&)> fill) {
        auto* data = new QMimeData;  // the clipboard takes it
        fill(*data);
        QApplication::clipboard()->setMimeData(data);
    };
    QImage picture(8, 8, QImage::Format_RGB32);
    // QImage leaves its pixels uninitialised, so they are set before the picture is used.
    picture.fill(Qt::red);
    // When the clipboard offers several forms, the cases fix which one counts: a picture with its
    // address as text is still reported as a picture, not tried as path data. HTML under an SVG
    // type is handed to the reader, so its reason is expected and not a fixed sentence.
    const Case cases[] = {
        {"paste of plain words", [] { QApplication::clipboard()->setText(QStringLiteral("hello there")); }, nullptr},
        {"paste of an empty clipboard", [] { QApplication::clipboard()->clear(); }, nullptr,
         "The clipboard is empty."},
        {"paste of a picture", [&] { put([&](QMimeData& d) { d.setImageData(picture); }); }, nullptr,
         "The clipboard holds a picture, not an outline."},
        {"paste of a picture with its address as text",
         [&] { put([&](QMimeData& d) { d.setImageData(picture); d.setText(QStringLiteral("https://example.org/a.png")); }); },
         nullptr, "The clipboard holds a picture, not an outline."},
        {"paste of other data", [&] { put([](QMimeData& d) { d.setData(QStringLiteral("application/x-thing"), "1"); }); },
         nullptr, "The clipboard holds neither an SVG document nor text."},
        {"paste of blank text", [] { QApplication::clipboard()->setText(QStringLiteral(" \n\t")); }, nullptr,
         "The clipboard holds only blank text."},
        {"paste of an SVG type holding HTML",
         [&] { put([](QMimeData& d) { d.setData(QStringLiteral("image/svg+xml"), "<html><body/></html>"); }); },
         nullptr},
        {"open of a missing file", {}, "missing.svg"},
        {"open of a folder", {}, "folder.svg"},
        {"open of words", {}, "notes.svg"},
        {"open of HTML", {}, "page.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineSnapshot before = now();
        // An equal outline is not enough: a failed paste that added an undo step would leave the
        // user a step that does nothing.
        const int steps = form->History().steps();
        const QString name = form->FileName();
        if (c.open) {
            EXPECT_FALSE(form->OpenFile(path(c.open)));
        } else {
            c.clipboard();
            form->Paste();
        }
        EXPECT_TRUE(same(now(), before));
        EXPECT_EQ(form->History().steps(), steps);
        EXPECT_EQ(form->FileName(), name);
        QMessageBox* shown = box(c.open ? "openError" : "pasteError");
        ASSERT_NE(shown, nullptr);
        // The box is still up after the call has returned, so the message does not block the
        // caller. That is why no watcher is needed here.
        EXPECT_TRUE(shown->isVisible());
        if (c.says)
            EXPECT_EQ(shown->text(), QString::fromUtf8(c.says));
        else
            EXPECT_FALSE(shown->informativeText().isEmpty()) << "the reader's reason";
        if (c.open) {
            EXPECT_TRUE(shown->text().contains(QLatin1String(c.open))) << shown->text().toStdString();
        }
        // Without this, box() could find the message of an earlier case and the next one would
        // pass on it.
        closeBoxes();
    }
}

TEST_F(Files, TheTitleNamesTheFileOnceOpenedOrSavedAndMarksChanges)
{
    EXPECT_EQ(form->windowTitle(), kTitle);
    EXPECT_FALSE(form->isWindowModified()) << "nothing to lose right after Generate";
    dragAPoint();
    EXPECT_EQ(form->windowTitle(), kTitle) << "no file yet: the form's own title";
    EXPECT_TRUE(form->isWindowModified());

    ASSERT_TRUE(form->SaveFile(path("first.svg")));
    // windowTitle() gives the text as set, with Qt's [*] placeholder still in it. The native
    // window's title has it resolved, to a star when modified and to nothing otherwise, so both
    // are checked.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("first.svg[*] — パスデータの編集"));
    EXPECT_EQ(form->windowHandle()->title(), QStringLiteral("first.svg — パスデータの編集"));
    EXPECT_FALSE(form->isWindowModified());
    dragAPoint();
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(form->windowHandle()->title(), QStringLiteral("first.svg* — パスデータの編集"));
    form->Undo();
    EXPECT_FALSE(form->isWindowModified()) << "undone back to what was saved";

    store(*form, {{10, 10, M}, {90, 10, L}, {50, 80, L | Z}});
    // A file name that contains the placeholder itself. Qt shows a literal [*] only where it is
    // doubled, so the name has to be escaped on its way into the title; the last check of this
    // test expects it to read as typed.
    ASSERT_TRUE(form->SaveFile(path("second [*].svg")));
    ASSERT_TRUE(form->OpenFile(path("first.svg")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("first.svg[*] — パスデータの編集"));
    EXPECT_FALSE(form->isWindowModified());
    form->Button1Click();
    EXPECT_TRUE(form->isWindowModified()) << "generated: not the file's outline";
    WhenShown discard("closePrompt", [](QWidget* b) { press(b, QMessageBox::Discard); });
    ASSERT_TRUE(form->OpenFile(path("second [*].svg")));
    EXPECT_EQ(form->windowHandle()->title(), QStringLiteral("second [*].svg — パスデータの編集"));
}

TEST_F(Files, SaveWithoutAFileAsksForOneStartingAtOutlineSvg)
{
    // Filled in from inside the dialog's event loop, because the dialog's name field has to be
    // read before the dialog is dismissed.
    QString offered;
    WhenShown cancel("saveDialog", [&offered](QWidget* w) {
        auto* dialog = static_cast<QFileDialog*>(w);
        offered = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    });
    // Dismissing the dialog makes Save return false, and the window must still have no file.
    EXPECT_FALSE(form->Save());
    EXPECT_TRUE(cancel.done());
    EXPECT_EQ(offered, QStringLiteral("outline.svg"));
    EXPECT_TRUE(form->FileName().isEmpty());

    // The name is typed without a suffix, so the ".svg" found afterwards has to come from the
    // dialog or the window.
    WhenShown accept("saveDialog", [this](QWidget* w) { choose(w, path("chosen")); });
    EXPECT_TRUE(form->Save());
    EXPECT_TRUE(accept.done());
    EXPECT_EQ(form->FileName(), QFileInfo(path("chosen.svg")).absoluteFilePath()) << "the suffix added";
    EXPECT_TRUE(QFileInfo::exists(path("chosen.svg")));

    // The edit gives Save something to write. If a dialog came up here nothing would answer it, as
    // no watcher is armed.
    dragAPoint();
    EXPECT_TRUE(form->Save()) << "with a file, Save asks nothing";
    EXPECT_FALSE(form->isWindowModified());
    QString again;
    WhenShown offer("saveDialog", [&again](QWidget* w) {
        again = static_cast<QFileDialog*>(w)->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        static_cast<QFileDialog*>(w)->reject();
    });
    EXPECT_FALSE(form->SaveAs());
    EXPECT_EQ(again, QStringLiteral("chosen.svg")) << "Save As offers the current file";
}

// One window goes through the answers in turn, each block starting from the state the last one
// left. A closed window is hidden, not destroyed, so it can be shown again and carries its outline
// and file on.
TEST_F(Files, ClosingAsksOnlyWhenWorkWouldBeLostAndEachAnswerDoesItsJob)
{
    // Right after Generate: closes at once.
    {
        WhenShown unexpected("closePrompt", [](QWidget* b) { press(b, QMessageBox::Cancel); });
        EXPECT_TRUE(form->close());
        EXPECT_FALSE(unexpected.done()) << "no question with nothing to lose";
        EXPECT_FALSE(form->isVisible());
    }
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    dragAPoint();
    {
        WhenShown cancel("closePrompt", [](QWidget* b) { press(b, QMessageBox::Cancel); });
        EXPECT_FALSE(form->close());
        EXPECT_TRUE(cancel.done());
        EXPECT_TRUE(form->isVisible()) << "Cancel keeps the window";
        EXPECT_TRUE(form->isWindowModified());
    }
    {
        // Save with no file asks for one; cancelling that keeps the window too.
        WhenShown save("closePrompt", [](QWidget* b) { press(b, QMessageBox::Save); });
        // Both watchers are armed before close(), since the file dialog opens as a consequence of
        // the prompt's answer, inside the same call.
        WhenShown noName("saveDialog", [](QWidget* d) { static_cast<QFileDialog*>(d)->reject(); });
        EXPECT_FALSE(form->close());
        EXPECT_TRUE(save.done());
        EXPECT_TRUE(noName.done());
        EXPECT_TRUE(form->isVisible());
    }
    {
        WhenShown save("closePrompt", [](QWidget* b) { press(b, QMessageBox::Save); });
        WhenShown name("saveDialog", [this](QWidget* d) { choose(d, path("kept.svg")); });
        // Taken before closing, so what a second window reads from kept.svg can be compared with
        // what was on screen.
        const OutlineSnapshot work = now();
        EXPECT_TRUE(form->close());
        EXPECT_FALSE(form->isVisible()) << "Save that writes closes";
        auto check = std::make_unique<TForm1>();
        ASSERT_TRUE(check->OpenFile(path("kept.svg")));
        EXPECT_TRUE(same(pathedit::TakeSnapshot(check->Editor()), work));
    }
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The last block saved everything, so a new edit is needed before closing will ask again.
    dragAPoint();
    {
        WhenShown discard("closePrompt", [](QWidget* b) { press(b, QMessageBox::Discard); });
        EXPECT_TRUE(form->close());
        EXPECT_TRUE(discard.done());
        EXPECT_FALSE(form->isVisible()) << "Discard closes";
    }
}

TEST_F(Files, ClosingMidDragEndsTheDragAndAsksForWhatItMoved)
{
    form->Button2Click();
    const TPoint p = s().FPointArray[5];
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
    // No release follows, so the window is still in the middle of the drag when close() is called.
    QTest::mouseMove(form->windowHandle(), QPoint(p.X + 50, p.Y + 20));
    ASSERT_TRUE(s().FMoveFlag);
    WhenShown cancel("closePrompt", [](QWidget* b) { press(b, QMessageBox::Cancel); });
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(cancel.done()) << "the moved point is work to lose";
    // Cancel keeps the window but does not resume the drag: closing has already ended it and put
    // the move on the history as a step of its own.
    EXPECT_FALSE(s().FMoveFlag);
    EXPECT_EQ(undoText(), QStringLiteral("Undo Move Point 5"));
    // The press gets its release even though the drag is over, so that the button does not stay
    // down for the tests that follow.
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, QPoint(p.X + 50, p.Y + 20));
}

// Their texts and keys are in the editing test's table of the menu.
TEST_F(Files, TheFileActionsFollowTheMenusItemsInTwoGroupsAndAreHeldDuringADrag)
{
    // Object names, used with findChild, so these cases depend on the names as well as on the
    // members of Actions().
    const char* const items[] = {"actionCopy", "actionCopyCArrays", "actionPaste",
                                 "actionOpen", "actionSave",        "actionSaveAs"};
    const QList<QAction*> menu = form->Actions().menu->actions();
    // The layout is checked by offset from Copy: +2 Paste, +3 a separator, +4 Open, +6 Save As, +7
    // the PNG export and +8 a separator. An item inserted in between moves the later offsets.
    const qsizetype first = menu.indexOf(form->Actions().copy);
    // indexOf() gives -1 for an action that is not there, so a missing Copy fails here, before any
    // offset from it is used.
    ASSERT_GT(first, menu.indexOf(form->Actions().textAndFont)) << "after the existing items";
    EXPECT_TRUE(menu.at(first - 1)->isSeparator());
    EXPECT_EQ(menu.at(first + 2), form->Actions().paste);
    EXPECT_TRUE(menu.at(first + 3)->isSeparator()) << "a separator between the clipboard and the files";
    EXPECT_EQ(menu.at(first + 4), form->Actions().open);
    EXPECT_EQ(menu.at(first + 6), form->Actions().saveAs);
    EXPECT_EQ(menu.at(first + 7), form->Actions().exportPng);
    EXPECT_TRUE(menu.at(first + 8)->isSeparator()) << "the view's items follow in a group of their own";
    EXPECT_FALSE(menu.contains(form->Actions().quit));
    EXPECT_TRUE(form->Actions().quit->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));

    // During a drag none of them acts, by key or otherwise.
    QApplication::clipboard()->setText(QStringLiteral("M 10 10 L 50 10 L 30 40 Z"));
    form->Button2Click();
    const TPoint p = s().FPointArray[2];
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
    QTest::mouseMove(form->windowHandle(), QPoint(p.X + 10, p.Y + 10));
    ASSERT_TRUE(s().FMoveFlag);
    const OutlineSnapshot during = now();
    for (const char* name : items) EXPECT_FALSE(form->findChild<QAction*>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_FALSE(form->Actions().quit->isEnabled());
    // Each key would leave a trace if it acted: paste would change the outline, copy would replace
    // the clipboard's text, and quit would close the window. The checks below look for the three
    // in that order.
    QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(same(now(), during));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("M 10 10 L 50 10 L 30 40 Z"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(s().FMoveFlag);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, QPoint(p.X + 10, p.Y + 10));
    // The release alone must enable them again; nothing else happens in between.
    for (const char* name : items) EXPECT_TRUE(form->findChild<QAction*>(QLatin1String(name))->isEnabled()) << name;

    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QLatin1String("outline_points")))
        << "Ctrl+Shift+C: the C arrays";
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml"))) << "Ctrl+C";
}

TEST_F(Files, ADroppedSvgFileOpensAndOtherDropsAreRefused)
{
    store(*form, {{60, 60, M}, {120, 60, L}, {90, 120, L | Z}});
    ASSERT_TRUE(form->SaveFile(path("dropped.svg")));
    const OutlineSnapshot triangle = now();
    // The same triangle under a second name gives the two-file case real, readable files, so their
    // number is the reason for refusing them.
    ASSERT_TRUE(form->SaveFile(path("other.svg")));
    QFile png(path("picture.png"));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write("not really");
    png.close();
    form->Button1Click();
    const OutlineSnapshot generated = now();

    struct Case { const char* name; QList<QUrl> urls; };
    const Case refused[] = {
        {"not an .svg name", {QUrl::fromLocalFile(path("picture.png"))}},
        {"two files", {QUrl::fromLocalFile(path("dropped.svg")), QUrl::fromLocalFile(path("other.svg"))}},
        {"not a local file", {QUrl(QStringLiteral("https://example.org/a.svg"))}},
        {"nothing", {}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setUrls(c.urls);
        // The event holds a pointer to `data` without owning it, so `data` is declared first and
        // lives until both events are done.
        QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &enter);
        EXPECT_FALSE(enter.isAccepted());
        // Sent although the enter was refused, which a real drag would not do. It shows that the
        // drop handler checks for itself and does not rely on the enter.
        QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &drop);
        EXPECT_FALSE(drop.isAccepted());
        EXPECT_TRUE(same(now(), generated));
    }

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("dropped.svg"))});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    // Makes unsaved work, so the accepted drop has something to ask about.
    dragAPoint();
    WhenShown discard("closePrompt", [](QWidget* b) { press(b, QMessageBox::Discard); });
    QApplication::sendEvent(form.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // sendEvent() has returned and the prompt has not been answered, so the open is put off until
    // the drop event has been dealt with. The wait below runs the event loop that brings the
    // question.
    EXPECT_FALSE(discard.done()) << "asked once the drop is over";
    ASSERT_TRUE(QTest::qWaitFor([&] { return discard.done(); })) << "a drop over unsaved work asks as Open does";
    QApplication::processEvents();
    EXPECT_TRUE(same(now(), triangle));
    EXPECT_FALSE(form->Actions().undo->isEnabled()) << "a document of its own";
    EXPECT_EQ(form->FileName(), QFileInfo(path("dropped.svg")).absoluteFilePath());
}

}  // namespace

namespace {

/// Run by save_faults_test.sh in a mount namespace of its own, where
/// PATHEDIT_FULL_DIR is a full tmpfs and PATHEDIT_READ_ONLY_DIR a read-only
/// one, each holding an outline saved as old.svg.
class SaveFault : public Files {};

// Runs the same checks against each folder that cannot be written, first for the old name and then
// for a new one, and then by way of the close prompt. After each failure the file, the folder's
// listing, the file name and the work in the window must be as before.
TEST_F(SaveFault, AFailedSaveKeepsTheOldFileWholeSaysWhyAndLeavesTheWorkUnsaved)
{
    // Qt words a read-only old file its own way; a new file gets the system's reason.
    struct Case { const char* name; const char* variable; QStringList reasons; };
    // Each reason is looked for as part of the box's informative text, and one match is enough.
    // The wording is the system's and Qt's in English, so the case depends on messages in that
    // language.
    const Case cases[] = {
        {"a full disk", "PATHEDIT_FULL_DIR", {QStringLiteral("No space left on device")}},
        {"a read-only folder", "PATHEDIT_READ_ONLY_DIR",
         {QStringLiteral("is not writable"), QStringLiteral("Read-only file system")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = qEnvironmentVariable(c.variable);
        // Ends the whole test as skipped and not as failed, so an ordinary run without these
        // folders still passes.
        if (dir.isEmpty()) GTEST_SKIP() << "needs the folders save_faults_test.sh makes";
        const QString old = QDir(dir).filePath(QStringLiteral("old.svg"));
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // Hidden files are listed too, so that a temporary file left behind by a failed write
        // would show up as a new entry.
        const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden);

        // Reading works in both folders, so the outline opens normally and the window has old.svg
        // as its file before the first save fails.
        ASSERT_TRUE(form->OpenFile(old));
        dragAPoint();
        const OutlineSnapshot work = now();
        for (const char* step : {"Save", "Save to a new name there"}) {
            SCOPED_TRACE(step);
            if (QLatin1String(step) == QLatin1String("Save"))
                EXPECT_FALSE(form->Save());
            else
                EXPECT_FALSE(form->SaveFile(QDir(dir).filePath(QStringLiteral("new.svg"))));
            QMessageBox* shown = box("saveError");
            ASSERT_NE(shown, nullptr);
            // The text must contain the folder, so the user can see where the save failed, while
            // the cause is in the informative text.
            EXPECT_TRUE(shown->text().contains(dir)) << shown->text().toStdString();
            EXPECT_TRUE(std::any_of(c.reasons.begin(), c.reasons.end(),
                                    [&](const QString& r) { return shown->informativeText().contains(r); }))
                << shown->informativeText().toStdString();
            closeBoxes();
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), before) << "the old file stays whole";
            file.close();
            EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), entries) << "nothing left behind";
            EXPECT_TRUE(form->isWindowModified());
            EXPECT_TRUE(form->HasUnsavedChanges());
            // This matters most after the second step: a failed save to new.svg must not make
            // new.svg the window's file.
            EXPECT_EQ(form->FileName(), QFileInfo(old).absoluteFilePath());
            EXPECT_TRUE(same(now(), work));
        }
        // The same failure reached through the close prompt: answering Save is not enough to
        // close, the save has to succeed, or the work would go with the window.
        WhenShown save("closePrompt", [](QWidget* b) { press(b, QMessageBox::Save); });
        EXPECT_FALSE(form->close()) << "a Save that fails keeps the window";
        EXPECT_TRUE(save.done());
        EXPECT_TRUE(form->isVisible());
        ASSERT_NE(box("saveError"), nullptr);
        closeBoxes();
        form->Undo();  // back to the file's outline: the next case opens without a question
    }
}

}  // namespace
