// Answers the end-to-end scripts' questions about screenshots (pixels, handles, letter
// blobs, caption glyphs) and makes the X requests xdotool cannot: close, maximise, flash, grab test.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Xlib last: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kHandleSize = 6;  // a handle covers X-3 .. X+2
constexpr int kHandleHalf = 3;
constexpr int kDarkLevel = 128;  // caption ink: every channel below this

void usage()
{
    std::fputs(
        "usage: e2e_screen_probe COMMAND ...\n"
        "  rectangles are L T R B with R and B exclusive; the whole image when left out\n"
        "  a colour match is RRGGBB, !RRGGBB (any other colour) or <N (every channel below N)\n"
        "  pixel FILE X Y                 the pixel's colour as RRGGBB\n"
        "  count FILE MATCH [RECT]        how many pixels match\n"
        "  bbox FILE MATCH [RECT]         bounding rectangle of the matching pixels, or 'none'\n"
        "  blobs FILE MATCH [RECT]        one 'L T R B N' line per 8-connected blob, by left edge\n"
        "  handles FILE [RECT]            one 'X Y' line per isolated 6 x 6 black square\n"
        "  row FILE Y [X0 X1]             'X LENGTH RRGGBB' per run of one colour along a row\n"
        "  diff FILE1 FILE2 [RECT]        'N L T R B' over the differing pixels, or '0 none'\n"
        "  caption FILE RECT FAMILY PIXELS TEXT\n"
        "                                 'MISMATCH INK' of TEXT drawn in that face against\n"
        "                                 the dark pixels in RECT, at the best offset\n"
        "  silhouette FILE RECT BACKGROUND FAMILY PIXELS TEXT\n"
        "                                 'MATCH OBSERVED REFERENCE': of the pixels in RECT other than\n"
        "                                 BACKGROUND (RRGGBB) and of those QPainter::drawText fills for\n"
        "                                 TEXT in that face (aliased, no kerning), the smaller share that\n"
        "                                 lies within 2 px of the other, boxes aligned\n"
        "  close WINDOW                   ask the window manager to close WINDOW\n"
        "  maximize WINDOW [vert]         ask the window manager to maximise WINDOW, both ways or\n"
        "                                 only vertically\n"
        "  drop WINDOW X Y URI...         drag the URIs (text/uri-list) onto WINDOW at screen X,Y and\n"
        "                                 drop them there, as a file manager does (XDND 5): 'dropped'\n"
        "                                 once the window took and finished the drop, 'refused' when\n"
        "                                 it did not accept it\n"
        "  expose X Y W H                 flash a magenta window over that screen area and take it away\n"
        "  grab                           'grabbed' while another client holds the pointer, else 'free'\n"
        "  popups PID                     one 'WINDOW L T R B' line per viewable pop-up (menu) of\n"
        "                                 class pathedit and process PID\n"
        "  mapped PID SECONDS             waits for a viewable window of class pathedit and process\n"
        "                                 PID; 'WINDOW TIME X Y': the wall-clock time (seconds since\n"
        "                                 the epoch) it was first seen so, and its place on screen\n",
        stderr);
}

[[noreturn]] void die(const std::string& message)
{
    std::fprintf(stderr, "e2e_screen_probe: %s\n", message.c_str());
    std::exit(2);
}

int toInt(const char* text)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end) die(std::string("not a number: ") + text);
    return static_cast<int>(v);
}

QImage load(const char* file)
{
    QImage image(QString::fromLocal8Bit(file));
    if (image.isNull()) die(std::string("cannot read image ") + file);
    return image.convertToFormat(QImage::Format_RGB32);
}

QString hex(QRgb c) { return QString::asprintf("%02x%02x%02x", qRed(c), qGreen(c), qBlue(c)); }

void print(const QString& line) { std::printf("%s\n", line.toLocal8Bit().constData()); }

/// The rectangle named by four arguments at argv[at], cut to the image.
QRect rectArg(const QImage& image, int argc, char** argv, int at)
{
    if (argc <= at) return image.rect();
    if (argc < at + 4) die("a rectangle needs four numbers");
    const int l = toInt(argv[at]), t = toInt(argv[at + 1]);
    const int r = toInt(argv[at + 2]), b = toInt(argv[at + 3]);
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1)).intersected(image.rect());
}

std::function<bool(QRgb)> matcher(std::string_view wanted)
{
    if (wanted.starts_with('<')) {
        const int level = toInt(std::string(wanted.substr(1)).c_str());
        return [level](QRgb c) { return qRed(c) < level && qGreen(c) < level && qBlue(c) < level; };
    }
    const bool negate = wanted.starts_with('!');
    if (negate) wanted.remove_prefix(1);
    if (wanted.size() != 6) die("a colour is six hex digits");
    const QRgb want = 0xff000000u | static_cast<QRgb>(std::strtoul(std::string(wanted).c_str(), nullptr, 16));
    return [want, negate](QRgb c) { return (c == want) != negate; };
}

QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

int commandPixel(int argc, char** argv)
{
    if (argc != 5) return usage(), 2;
    const QImage image = load(argv[2]);
    const QPoint p(toInt(argv[3]), toInt(argv[4]));
    if (!image.rect().contains(p)) die("the pixel is outside the image");
    print(hex(at(image, p.x(), p.y())));
    return 0;
}

int commandCount(int argc, char** argv, bool boundsOnly)
{
    if (argc < 4) return usage(), 2;
    const QImage image = load(argv[2]);
    const auto match = matcher(argv[3]);
    const QRect area = rectArg(image, argc, argv, 4);
    long n = 0;
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(at(image, x, y))) {
                ++n;
                bounds |= QRect(x, y, 1, 1);
            }
    if (!boundsOnly)
        print(QString::number(n));
    else if (n == 0)
        print(QStringLiteral("none"));
    else
        print(QString::asprintf("%d %d %d %d", bounds.left(), bounds.top(), bounds.right() + 1,
                                bounds.bottom() + 1));
    return 0;
}

int commandBlobs(int argc, char** argv)
{
    if (argc < 4) return usage(), 2;
    const QImage image = load(argv[2]);
    const auto match = matcher(argv[3]);
    const QRect area = rectArg(image, argc, argv, 4);
    const int w = image.width();
    std::vector<char> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(image.height()), 0);
    auto index = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    };
    struct Blob { QRect bounds; long pixels; };
    std::vector<Blob> blobs;
    std::vector<QPoint> stack;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (seen[index(x, y)] || !match(at(image, x, y))) continue;
            Blob blob{QRect(x, y, 1, 1), 0};
            seen[index(x, y)] = 1;
            stack.assign(1, QPoint(x, y));
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++blob.pixels;
                blob.bounds |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if (!area.contains(q) || seen[index(q.x(), q.y())]) continue;
                        if (!match(at(image, q.x(), q.y()))) continue;
                        seen[index(q.x(), q.y())] = 1;
                        stack.push_back(q);
                    }
            }
            blobs.push_back(blob);
        }
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) {
        if (a.bounds.left() != b.bounds.left()) return a.bounds.left() < b.bounds.left();
        return a.bounds.top() < b.bounds.top();
    });
    for (const Blob& b : blobs)
        print(QString::asprintf("%d %d %d %d %ld", b.bounds.left(), b.bounds.top(), b.bounds.right() + 1,
                                b.bounds.bottom() + 1, b.pixels));
    return 0;
}

// A handle is a 6 x 6 black square that cannot grow by a whole black row or
// column: the 2-px outline runs through it but never along a full side, so
// squares that touch or overlap another one are left out.
int commandHandles(int argc, char** argv)
{
    if (argc < 3) return usage(), 2;
    const QImage image = load(argv[2]);
    const QRect area = rectArg(image, argc, argv, 3);
    const int w = image.width(), h = image.height();
    // Summed-area table of black pixels, one row and column of zeros in front.
    std::vector<int> sum(static_cast<std::size_t>(w + 1) * static_cast<std::size_t>(h + 1), 0);
    auto s = [&](int x, int y) -> int& {
        return sum[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s(x + 1, y + 1) = (at(image, x, y) == 0xff000000u ? 1 : 0) + s(x, y + 1) + s(x + 1, y) - s(x, y);
    // Black pixels in [x0, x1) x [y0, y1), zero outside the image.
    auto black = [&](int x0, int y0, int x1, int y1) {
        x0 = std::clamp(x0, 0, w), x1 = std::clamp(x1, 0, w);
        y0 = std::clamp(y0, 0, h), y1 = std::clamp(y1, 0, h);
        if (x1 <= x0 || y1 <= y0) return 0;
        return s(x1, y1) - s(x0, y1) - s(x1, y0) + s(x0, y0);
    };
    for (int y = 0; y + kHandleSize <= h; ++y)
        for (int x = 0; x + kHandleSize <= w; ++x) {
            const int x1 = x + kHandleSize, y1 = y + kHandleSize;
            if (black(x, y, x1, y1) != kHandleSize * kHandleSize) continue;
            if (black(x - 1, y, x, y1) == kHandleSize || black(x1, y, x1 + 1, y1) == kHandleSize) continue;
            if (black(x, y - 1, x1, y) == kHandleSize || black(x, y1, x1, y1 + 1) == kHandleSize) continue;
            const QPoint centre(x + kHandleHalf, y + kHandleHalf);
            if (area.contains(centre)) print(QString::asprintf("%d %d", centre.x(), centre.y()));
        }
    return 0;
}

int commandRow(int argc, char** argv)
{
    if (argc != 4 && argc != 6) return usage(), 2;
    const QImage image = load(argv[2]);
    const int y = toInt(argv[3]);
    if (y < 0 || y >= image.height()) die("the row is outside the image");
    const int from = argc == 6 ? std::max(0, toInt(argv[4])) : 0;
    const int to = argc == 6 ? std::min(image.width(), toInt(argv[5])) : image.width();
    for (int x = from; x < to;) {
        int end = x + 1;
        while (end < to && at(image, end, y) == at(image, x, y)) ++end;
        print(QString::asprintf("%d %d ", x, end - x) + hex(at(image, x, y)));
        x = end;
    }
    return 0;
}

int commandDiff(int argc, char** argv)
{
    if (argc < 4) return usage(), 2;
    const QImage a = load(argv[2]);
    const QImage b = load(argv[3]);
    if (a.size() != b.size()) die("the images differ in size");
    const QRect area = rectArg(a, argc, argv, 4);
    long n = 0;
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (at(a, x, y) != at(b, x, y)) {
                ++n;
                bounds |= QRect(x, y, 1, 1);
            }
    if (n == 0)
        print(QStringLiteral("0 none"));
    else
        print(QString::asprintf("%ld %d %d %d %d", n, bounds.left(), bounds.top(), bounds.right() + 1,
                                bounds.bottom() + 1));
    return 0;
}

using Mask = std::vector<QPoint>;

Mask darkPixels(const QImage& image, const QRect& area)
{
    Mask mask;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = at(image, x, y);
            if (qRed(c) < kDarkLevel && qGreen(c) < kDarkLevel && qBlue(c) < kDarkLevel)
                mask.emplace_back(x, y);
        }
    return mask;
}

// Draws the caption as the face would on the same display (the probe runs
// on xcb, so it reads the same font settings), then lays its dark pixels over
// the screenshot's at every offset: a missing glyph's box, another face or
// another size leaves many pixels unmatched at the best one. Glyphs land on
// fractional positions, so the reference is drawn at quarter-pixel steps too.
int commandCaption(int argc, char** argv)
{
    if (argc != 10) return usage(), 2;
    const QImage shot = load(argv[2]);
    const QRect area = rectArg(shot, 7, argv, 3);
    // Unscaled pixels at any dpi, as the program draws its captions; scaled,
    // Qt would also turn the hinting off.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QGuiApplication app(argc, argv);
    QFont font(QString::fromLocal8Bit(argv[7]));
    font.setPixelSize(toInt(argv[8]));
    const QString text = QString::fromLocal8Bit(argv[9]);
    const Mask observed = darkPixels(shot, area);
    const int stride = shot.width();
    std::vector<char> inShot(static_cast<std::size_t>(stride) * static_cast<std::size_t>(shot.height()), 0);
    for (const QPoint& p : observed) inShot[static_cast<std::size_t>(p.y() * stride + p.x())] = 1;
    std::size_t best = std::numeric_limits<std::size_t>::max();
    for (int quarter = 0; quarter < 8; ++quarter) {
        QImage drawn(area.size() * 2, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QPointF origin(area.width() / 2 + (quarter % 4) * 0.25, area.height() + (quarter / 4) * 0.5);
            painter.drawText(origin, text);
        }
        const Mask reference = darkPixels(drawn, drawn.rect());
        if (reference.empty()) die("the face drew nothing");
        QRect bounds;
        for (const QPoint& p : reference) bounds |= QRect(p, QSize(1, 1));
        for (int dy = area.top() - bounds.bottom(); dy <= area.bottom() - bounds.top(); ++dy)
            for (int dx = area.left() - bounds.right(); dx <= area.right() - bounds.left(); ++dx) {
                std::size_t hits = 0;
                for (const QPoint& p : reference) {
                    const QPoint q = p + QPoint(dx, dy);
                    if (area.contains(q) && inShot[static_cast<std::size_t>(q.y() * stride + q.x())]) ++hits;
                }
                // Reference pixels with no partner plus observed ones left over.
                best = std::min(best, (reference.size() - hits) + (observed.size() - hits));
            }
    }
    std::printf("%zu %zu\n", best, observed.size());
    return 0;
}

// The outline's silhouette against Qt's own text: both as pixel sets, their
// bounding boxes put on one another (and a pixel or two either way, for
// rounding); at the best of those offsets, the smaller of the two shares of
// pixels that have one of the other set within 2 px. The outline's stroke
// reaches a pixel past the glyph and its advances are rounded one by one, so
// an exact overlap would say little; another text or face scores far lower.
int commandSilhouette(int argc, char** argv)
{
    if (argc != 11) return usage(), 2;
    const QImage shot = load(argv[2]);
    const QRect area = rectArg(shot, 7, argv, 3);
    const auto background = matcher(argv[7]);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QGuiApplication app(argc, argv);
    QFont font(QString::fromLocal8Bit(argv[8]));
    font.setPixelSize(toInt(argv[9]));
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QString text = QString::fromLocal8Bit(argv[10]);
    QImage drawn(area.size() * 2, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(area.width() / 2.0, area.height()), text);
    }
    // Both sets on one grid the size of the drawing, the reference moved by its box.
    struct Ink {
        std::vector<QPoint> points;
        QRect box;
    };
    Ink observed, reference;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!background(at(shot, x, y))) {
                observed.points.push_back({x, y});
                observed.box |= QRect(x, y, 1, 1);
            }
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qRed(drawn.pixel(x, y)) < 128) {
                reference.points.push_back({x, y});
                reference.box |= QRect(x, y, 1, 1);
            }
    if (reference.points.empty()) die("the face drew nothing");
    if (observed.points.empty()) {
        std::printf("0 0 %zu\n", reference.points.size());
        return 0;
    }
    constexpr int kNear = 2;
    const QRect grid = area.adjusted(-kNear - 8, -kNear - 8, kNear + 8, kNear + 8);
    auto mask = [&grid](const std::vector<QPoint>& points, QPoint shift) {
        std::vector<char> m(static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.height()), 0);
        for (const QPoint& p : points) {
            const QPoint q = p + shift;
            if (grid.contains(q))
                m[static_cast<std::size_t>((q.y() - grid.top()) * grid.width() + (q.x() - grid.left()))] = 1;
        }
        return m;
    };
    auto near = [&grid](const std::vector<char>& m, QPoint p) {
        for (int dy = -kNear; dy <= kNear; ++dy)
            for (int dx = -kNear; dx <= kNear; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (grid.contains(q) &&
                    m[static_cast<std::size_t>((q.y() - grid.top()) * grid.width() + (q.x() - grid.left()))])
                    return true;
            }
        return false;
    };
    const std::vector<char> seen = mask(observed.points, {});
    double best = 0;
    const QPoint centre = observed.box.center() - reference.box.center();
    for (int oy = -2; oy <= 2; ++oy)
        for (int ox = -2; ox <= 2; ++ox) {
            const QPoint shift = centre + QPoint(ox, oy);
            const std::vector<char> drawnHere = mask(reference.points, shift);
            std::size_t referenceNear = 0, observedNear = 0;
            for (const QPoint& p : reference.points) referenceNear += near(seen, p + shift);
            for (const QPoint& p : observed.points) observedNear += near(drawnHere, p);
            best = std::max(best, std::min(static_cast<double>(referenceNear) / reference.points.size(),
                                           static_cast<double>(observedNear) / observed.points.size()));
        }
    std::printf("%.3f %zu %zu\n", best, observed.points.size(), reference.points.size());
    return 0;
}

// Sends the window manager a client message of `type` about `window`, as a
// pager sends its user's requests (EWMH); `fill` writes the data words, with
// the display at hand for the atoms they name.
template <class Fill>
void askManager(const char* window, const char* type, Fill&& fill)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) die("cannot open the display");
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::strtoul(window, nullptr, 0));
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    fill(display, event.xclient.data.l);
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(display, False);
    XCloseDisplay(display);
}

constexpr long kSourcePager = 2;  // the request is a user's own

int commandClose(int argc, char** argv)
{
    if (argc != 3) return usage(), 2;
    askManager(argv[2], "_NET_CLOSE_WINDOW", [](Display*, long* data) {
        data[0] = CurrentTime;
        data[1] = kSourcePager;
    });
    return 0;
}

// As a pager or a key binding asks it (EWMH _NET_WM_STATE).
int commandMaximize(int argc, char** argv)
{
    const bool both = argc == 3;
    if (!both && !(argc == 4 && std::string_view(argv[3]) == "vert")) return usage(), 2;
    askManager(argv[2], "_NET_WM_STATE", [both](Display* display, long* data) {
        data[0] = 1;  // add
        data[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        if (both) data[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        data[3] = kSourcePager;
    });
    return 0;
}

// A drag source of XDND version 5, just enough for one drop of a
// text/uri-list on a window that is known to take drops: enter, one
// position, then the drop (or leave, when the target does not accept), the
// data handed over through the XdndSelection as the target asks for it.
int commandDrop(int argc, char** argv)
{
    if (argc < 6) return usage(), 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) die("cannot open the display");
    const Window target = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const int x = toInt(argv[3]), y = toInt(argv[4]);
    std::string uris;
    for (int i = 5; i < argc; ++i) uris += std::string(argv[i]) + "\r\n";
    const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    const Atom selection = atom("XdndSelection"), uriList = atom("text/uri-list"), copy = atom("XdndActionCopy");

    // The source window, never mapped; its property change gives a server time
    // for the selection's ownership and the drop, which Qt converts at.
    const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, source, PropertyChangeMask);
    XChangeProperty(display, source, atom("_PATHEDIT_TIME"), XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent event{};
    do XNextEvent(display, &event);
    while (event.type != PropertyNotify);
    const Time now = event.xproperty.time;
    XSetSelectionOwner(display, selection, source, now);

    const auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = target;
        message.xclient.message_type = atom(type);
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(source);
        message.xclient.data.l[1] = l1;
        message.xclient.data.l[2] = l2;
        message.xclient.data.l[3] = l3;
        message.xclient.data.l[4] = l4;
        XSendEvent(display, target, False, NoEventMask, &message);
        XFlush(display);
    };
    // Answers the target's requests for the data until `done` holds; false on the deadline.
    const auto serve = [&](const std::function<bool(const XEvent&)>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!XPending(display)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            XEvent e{};
            XNextEvent(display, &e);
            if (e.type == SelectionRequest) {
                const XSelectionRequestEvent& r = e.xselectionrequest;
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = r.requestor;
                reply.xselection.selection = r.selection;
                reply.xselection.target = r.target;
                reply.xselection.time = r.time;
                reply.xselection.property = 0;  // refused, unless it is the one type there is
                if (r.target == uriList && r.property) {
                    XChangeProperty(display, r.requestor, r.property, uriList, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(uris.data()),
                                    static_cast<int>(uris.size()));
                    reply.xselection.property = r.property;
                }
                XSendEvent(display, r.requestor, False, NoEventMask, &reply);
                XFlush(display);
                continue;
            }
            if (done(e)) return true;
        }
        return false;
    };
    const auto isMessage = [&](const XEvent& e, const char* type) {
        return e.type == ClientMessage && e.xclient.message_type == atom(type);
    };

    send("XdndEnter", 5L << 24, static_cast<long>(uriList), 0, 0);
    send("XdndPosition", 0, (long{x} << 16) | y, static_cast<long>(now), static_cast<long>(copy));
    bool accepted = false;
    if (!serve([&](const XEvent& e) {
            if (!isMessage(e, "XdndStatus")) return false;
            accepted = (e.xclient.data.l[1] & 1) != 0;
            return true;
        }))
        die("the window did not answer the drag's position");
    if (!accepted) {
        send("XdndLeave", 0, 0, 0, 0);
        std::puts("refused");
        XCloseDisplay(display);
        return 0;
    }
    send("XdndDrop", 0, static_cast<long>(now), 0, 0);
    bool finished = false;
    if (!serve([&](const XEvent& e) {
            if (!isMessage(e, "XdndFinished")) return false;
            finished = (e.xclient.data.l[1] & 1) != 0;
            return true;
        }))
        die("the window did not finish the drop");
    std::puts(finished ? "dropped" : "refused");
    XCloseDisplay(display);
    return 0;
}

// The program under the flash gets an expose after everything the server sent
// it before, and repaints only once it has handled those: until then the
// magenta stays, because Qt's windows have no background for the server to paint.
int commandExpose(int argc, char** argv)
{
    if (argc != 6) return usage(), 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) die("cannot open the display");
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xff00ff;  // the 24-bit TrueColor of every test display
    const Window flash = XCreateWindow(display, DefaultRootWindow(display), toInt(argv[2]), toInt(argv[3]),
                                       static_cast<unsigned>(toInt(argv[4])), static_cast<unsigned>(toInt(argv[5])),
                                       0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, flash);
    XSync(display, False);
    XUnmapWindow(display, flash);
    XDestroyWindow(display, flash);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

// Tells whether a drag still holds the pointer without moving it: a move
// would drag the point along if it did.
int commandGrab(int argc, char**)
{
    if (argc != 2) return usage(), 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) die("cannot open the display");
    const int status = XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync, GrabModeAsync,
                                    None, None, CurrentTime);
    if (status == GrabSuccess) XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    std::puts(status == GrabSuccess ? "free" : "grabbed");
    return 0;
}


// Ignores the errors of windows that go away between listing and reading them.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

bool isProgramWindow(Display* display, Window window, long pid)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) return false;
    const bool named = hint.res_class && std::string_view(hint.res_class) == "pathedit";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    if (!named) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                                         XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success;
    const bool same = read && type == XA_CARDINAL && format == 32 && count == 1 &&
                      *reinterpret_cast<const long*>(data) == pid;
    if (data) XFree(data);
    return same;
}

// The program's top-level window is created as a child of the root, before a
// window manager reparents it: the root's children, and any created later,
// are the only candidates. A window is named before it is mapped, so one
// seen viewable under another name is never looked at again.
int commandMapped(int argc, char** argv)
{
    if (argc != 4) return usage(), 2;
    const long pid = toInt(argv[2]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(toInt(argv[3]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) die("cannot open the display");
    XSetErrorHandler(ignoreXError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    std::vector<Window> candidates, others;
    Window parent = 0, rootReturn = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) && children) {
        candidates.assign(children, children + count);
        XFree(children);
    }
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root)
                candidates.push_back(event.xcreatewindow.window);
        }
        for (const Window window : candidates) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) continue;
            const auto seen = std::chrono::system_clock::now().time_since_epoch();
            if (std::find(others.begin(), others.end(), window) != others.end()) continue;
            if (!isProgramWindow(display, window, pid)) {
                others.push_back(window);
                continue;
            }
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(seen).count();
            std::printf("%lu %lld.%06lld %d %d\n", window, static_cast<long long>(micros / 1000000),
                        static_cast<long long>(micros % 1000000), x, y);
            XCloseDisplay(display);
            return 0;
        }
        if (std::chrono::steady_clock::now() >= deadline) die("no viewable window of the program appeared");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Pop-ups (menus) are override-redirect children of the root: the window
// manager never frames them.
int commandPopups(int argc, char** argv)
{
    if (argc != 3) return usage(), 2;
    const long pid = toInt(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) die("cannot open the display");
    XSetErrorHandler(ignoreXError);
    Window root = DefaultRootWindow(display), parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) && children) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable || !a.override_redirect)
                continue;
            if (!isProgramWindow(display, children[i], pid)) continue;
            std::printf("%lu %d %d %d %d\n", children[i], a.x, a.y, a.x + a.width, a.y + a.height);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return usage(), 2;
    const std::string_view command = argv[1];
    if (command == "pixel") return commandPixel(argc, argv);
    if (command == "count") return commandCount(argc, argv, false);
    if (command == "bbox") return commandCount(argc, argv, true);
    if (command == "blobs") return commandBlobs(argc, argv);
    if (command == "handles") return commandHandles(argc, argv);
    if (command == "row") return commandRow(argc, argv);
    if (command == "diff") return commandDiff(argc, argv);
    if (command == "caption") return commandCaption(argc, argv);
    if (command == "silhouette") return commandSilhouette(argc, argv);
    if (command == "close") return commandClose(argc, argv);
    if (command == "maximize") return commandMaximize(argc, argv);
    if (command == "drop") return commandDrop(argc, argv);
    if (command == "expose") return commandExpose(argc, argv);
    if (command == "grab") return commandGrab(argc, argv);
    if (command == "mapped") return commandMapped(argc, argv);
    if (command == "popups") return commandPopups(argc, argv);
    usage();
    return 2;
}
