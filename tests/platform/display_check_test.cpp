// The display check before the application object: the platforms Qt will try,
// in its order, and one line that explains why none of them can start.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_check.h"

namespace {

using namespace pathedit;
using Names = std::vector<std::string>;

// Environment rows: NAME=VALUE words; a word without '=' is unset.
struct OrderCase {
    const char* name;
    std::map<std::string, std::string> environment;
    Names expected;
};
// "Wayland-EGL:foo;;xcb:bar" is cut at the semicolons, the empty piece is dropped, each name loses
// what follows its colon, and "wayland-egl" and "xcb" remain in lower case. Where no platform is
// named, xcb still stands behind wayland, even with DISPLAY unset.
const OrderCase kOrderCases[] = {
    {"nothing set: the built-in default", {}, {"xcb"}},
    {"X11 session", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, {"xcb"}},
    {"empty DISPLAY still counts as set", {{"DISPLAY", ""}}, {"xcb"}},
    {"Wayland session with Xwayland", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}},
     {"wayland", "xcb"}},
    {"Wayland session without Xwayland", {{"WAYLAND_DISPLAY", "wayland-1"}}, {"wayland", "xcb"}},
    {"session type alone", {{"XDG_SESSION_TYPE", "wayland"}}, {"wayland", "xcb"}},
    {"session type alone, with DISPLAY", {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":1"}},
     {"wayland", "xcb"}},
    {"tty session with DISPLAY", {{"XDG_SESSION_TYPE", "tty"}, {"DISPLAY", ":1"}}, {"xcb"}},
    {"named platform wins", {{"QT_QPA_PLATFORM", "offscreen"}, {"WAYLAND_DISPLAY", "w"}}, {"offscreen"}},
    {"named list, options and case dropped",
     {{"QT_QPA_PLATFORM", "Wayland-EGL:foo;;xcb:bar"}, {"DISPLAY", ":0"}}, {"wayland-egl", "xcb"}},
    {"empty name counts as unset", {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":0"}}, {"xcb"}},
};

TEST(QtPlatformOrder, FollowsQtsChoice)
{
    for (const OrderCase& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        const auto lookup = [&c](const char* name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        EXPECT_EQ(QtPlatformOrder(lookup), c.expected);
    }
}

TEST(QtPlatformOrder, AWaylandDefaultMovesToTheFront)
{
    const auto lookup = [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "DISPLAY") return ":0";
        if (std::string(name) == "WAYLAND_DISPLAY") return "wayland-0";
        return std::nullopt;
    };
    // The second argument replaces the built-in default, which kOrderCases leaves at xcb. These
    // variables alone would give wayland, then xcb; a default that is itself a Wayland platform
    // takes the first place under its own name, and plain wayland is not listed beside it.
    EXPECT_EQ(QtPlatformOrder(lookup, "wayland-egl"), (Names{"wayland-egl", "xcb"}));
    // With nothing set, the default is the whole order, and no xcb is added behind it.
    EXPECT_EQ(QtPlatformOrder([](const char*) { return std::optional<std::string>(); }, "wayland"),
              (Names{"wayland"}));
}

// Sets or unsets a variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, and the destructor uses it again, so the name must
    // outlive the object; the callers here pass string literals.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before setenv or unsetenv runs, because the pointer from getenv
        // may not survive a change to the variable. A variable that was unset leaves old_ without
        // a value, which the destructor tells apart from an empty string.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A listening Unix socket at `path`: all a compositor shows a client before
// the client's first request.
class ListeningSocket {
public:
    explicit ListeningSocket(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A failure leaves listening_ false instead of throwing, and the fixture checks it later.
        // The comparison is >= because the terminating zero needs room too: a path exactly as long
        // as sun_path does not fit.
        if (fd_ < 0 || path.size() >= sizeof(address.sun_path)) return;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // bind creates the socket file, and listen lets a client's connect succeed though nothing
        // here calls accept. Such connections wait in the queue, whose backlog is 4.
        listening_ = bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                     listen(fd_, 4) == 0;
    }
    ~ListeningSocket()
    {
        if (fd_ >= 0) close(fd_);
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool listening() const { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

// nullptr unsets the variable. Display :4093 is far above any test server's;
// the runtime directory holds one listening socket, "wayland-live", and nothing else.
// A runtime folder where "wayland-live" is a listening compositor socket and
// "wayland-dead" is not, and no socket handed down in WAYLAND_SOCKET.
class DisplayCheckWithCompositor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members are built before SetUp runs, in a constructor where a fatal assertion cannot
        // be used, so their success is checked here. A failure keeps the test body from running.
        ASSERT_TRUE(runtime_.isValid());
        ASSERT_TRUE(compositor_.listening());
    }

private:
    // Declaration order matters: the folder must exist before the socket is bound in it and before
    // XDG_RUNTIME_DIR points at it. Destruction runs backwards, so the variables are restored and
    // the socket is closed before the folder is removed.
    QTemporaryDir runtime_;
    const ListeningSocket compositor_{runtime_.filePath(QStringLiteral("wayland-live")).toStdString()};
    ScopedEnv runtimeDir_{"XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit().constData()};
    // libwayland takes a descriptor number from this variable ahead of WAYLAND_DISPLAY, so an
    // inherited value would bypass the display names the rows set.
    ScopedEnv socket_{"WAYLAND_SOCKET", nullptr};
};

struct DisplayCase {
    const char* name;
    const char* platform;
    const char* display;
    const char* waylandDisplay;
    const char* sessionType;
    const char* message;  ///< nullptr: no problem expected
};
// One platform that can start is enough: "wayland-live" with DISPLAY unset expects no problem,
// although xcb would fail. When all fail, the reasons are joined with "; " in the order tried, so
// "wayland-dead" with ":4093" names the Wayland display first.
const DisplayCase kDisplayCases[] = {
    {"xcb by default, DISPLAY unset", nullptr, nullptr, nullptr, nullptr,
     "cannot open the display: DISPLAY is not set"},
    {"xcb by default, DISPLAY empty", "", "", nullptr, nullptr, "cannot open the display: DISPLAY is not set"},
    {"xcb by default, no such display", nullptr, ":4093", nullptr, nullptr, "cannot open display ':4093'"},
    {"xcb named with options, no such display", "xcb:foo", ":4093.0", nullptr, nullptr,
     "cannot open display ':4093.0'"},
    {"offscreen never needs a display", "offscreen", nullptr, nullptr, nullptr, nullptr},
    {"offscreen with a dead display", "offscreen", ":4093", "wayland-dead", nullptr, nullptr},
    {"no such plugin", "nosuchplatform", ":4093", nullptr, nullptr,
     "the Qt platform plugin 'nosuchplatform' is not installed"},
    {"eglfs cannot be checked first", "eglfs", nullptr, nullptr, nullptr,
     "the Qt platform plugin 'eglfs' cannot be checked before it starts "
     "(pathedit starts on xcb, wayland, offscreen, minimal or vnc)"},
    {"Wayland without Xwayland", nullptr, nullptr, "wayland-live", nullptr, nullptr},
    {"Wayland named, compositor there", "wayland", nullptr, "wayland-live", nullptr, nullptr},
    {"Wayland session, default socket absent", nullptr, nullptr, nullptr, "wayland",
     "cannot connect to the Wayland display 'wayland-0'; cannot open the display: DISPLAY is not set"},
    {"Wayland named, compositor gone", "wayland", nullptr, "wayland-dead", nullptr,
     "cannot connect to the Wayland display 'wayland-dead'"},
    {"Wayland gone, X11 falls back but is gone too", nullptr, ":4093", "wayland-dead", nullptr,
     "cannot connect to the Wayland display 'wayland-dead'; cannot open display ':4093'"},
    {"Wayland fine, the fallback never asked", nullptr, ":4093", "wayland-live", "wayland", nullptr},
};

TEST_F(DisplayCheckWithCompositor, ExplainsAnUnusableDisplay)
{
    for (const DisplayCase& c : kDisplayCases) {
        SCOPED_TRACE(c.name);
        // DisplayProblem takes no arguments, so a row reaches it through the process environment.
        // The four objects live for one pass of the loop and hand the old values back before the
        // next row is set.
        ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.waylandDisplay);
        ScopedEnv session("XDG_SESSION_TYPE", c.sessionType);
        const std::optional<std::string> problem = DisplayProblem();
        if (c.message)
            EXPECT_EQ(problem, std::optional<std::string>(c.message));
        else
            EXPECT_EQ(problem, std::nullopt);
    }
}

// The platform Qt is told to start on: the first of its order shown to
// start, as given, options and all; those that fail or cannot be checked are
// passed over, so Qt never tries them.
struct ChoiceCase {
    const char* name;
    const char* platform;
    const char* waylandDisplay;
    const char* chosen;
};
const ChoiceCase kChoiceCases[] = {
    {"offscreen with its options", "offscreen:fontengine=freetype", nullptr, "offscreen:fontengine=freetype"},
    {"eglfs passed over", "eglfs;offscreen", nullptr, "offscreen"},
    {"a gone compositor passed over", "wayland;minimal", "wayland-dead", "minimal"},
    {"a live compositor first", "wayland:foo;offscreen", "wayland-live", "wayland:foo"},
    {"Wayland session, compositor there", nullptr, "wayland-live", "wayland"},
};

TEST_F(DisplayCheckWithCompositor, ChoosesTheFirstPlatformShownToStart)
{
    // Both stay unset for the whole table, so that the session the tests run in cannot alter the
    // order; in the last row wayland comes first through WAYLAND_DISPLAY alone.
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv session("XDG_SESSION_TYPE", nullptr);
    for (const ChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE(c.name);
        ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.waylandDisplay);
        const PlatformChoice choice = ChoosePlatform();
        EXPECT_EQ(choice.platform, c.chosen);
        // The problem is empty even where an earlier entry failed: for "wayland;minimal" the dead
        // compositor leaves no message, because minimal can start.
        EXPECT_EQ(choice.problem, "");
    }
}

}  // namespace
