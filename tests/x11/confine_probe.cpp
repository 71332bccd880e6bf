// A window that confines the pointer to its frame while the left button is
// held and reports what it sees on stdout, for confinement_test.sh to drive.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

#include "platform/x11/display_check.h"
#include "platform/x11/frame_extents.h"
#include "platform/x11/pointer_confinement.h"

namespace {

using namespace pathedit;

class ProbeWindow : public QWidget {
public:
    ProbeWindow() : confinement_(*this) { setMouseTracking(true); }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QRect outer = frameGeometry();
        const TRect rect{outer.x(), outer.y(), outer.x() + outer.width(),
                         outer.y() + outer.height()};
        const bool held = confinement_.confine(rect);
        std::printf("confined %d %d,%d,%d,%d\n", held ? 1 : 0, rect.Left, rect.Top, rect.Right,
                    rect.Bottom);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint p = event->position().toPoint();
        std::printf("move %d %d\n", p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        confinement_.free();
        std::printf("released\n");
    }

private:
    X11PointerConfinement confinement_;
};

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (auto problem = X11DisplayProblem()) {
        std::fprintf(stderr, "x11_confine_probe: %s\n", problem->c_str());
        return 1;
    }
    QApplication app(argc, argv);
    ProbeWindow window;
    window.setWindowTitle("confine-probe");
    window.resize(400, 300);
    // Away from the screen corners, which the test uses as far-away targets.
    window.move(400, 300);
    window.winId();
    if (auto extents = RequestFrameExtents(window, std::chrono::milliseconds(2000)))
        std::printf("extents %d %d %d %d\n", extents->left, extents->right, extents->top,
                    extents->bottom);
    else
        std::printf("extents none\n");
    window.show();
    return app.exec();
}
