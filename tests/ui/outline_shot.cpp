// Test-only tool: paints the outline Generate makes of a text, as the window
// paints it, into a PNG of the window's client size, for looking at.
//   outline_shot OUT.png FAMILY TEXT [POINTS]   (\n in TEXT starts a row)
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/editor_state.h"
#include "paint_image.h"
#include "platform/font_substitutes.h"
#include "ui/application.h"
#include "ui/outline_generation.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png FAMILY TEXT [POINTS]\n", argv[0]);
        return EXIT_FAILURE;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication Application;
    Application.Initialize();
    pathedit::LoadBundledFonts({QStringLiteral(PATHEDIT_TEST_FONT_DIR)});

    pathedit::OutlineText text;
    text.family = QString::fromUtf8(argv[2]);
    text.text = QString::fromUtf8(argv[3]).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    if (argc > 4) text.points = std::atoi(argv[4]);
    QWidget window;
    TCanvas canvas(window);
    auto s = std::make_unique<pathedit::EditorState>();
    pathedit::InitEditorState(*s);
    const pathedit::GenerationResult result = pathedit::GenerateOutline(canvas, *s, text);
    const pathedit::FaceResolution face = pathedit::ResolveFace(text.family, text.weight, text.italic);
    std::fprintf(stderr, "%s: %d points recorded, %d kept; %s is %s, drawn with %s %s\n", argv[1], result.recorded,
                 result.kept, qPrintable(face.requested), face.installed ? "installed" : "not installed",
                 qPrintable(face.used), qPrintable(face.style));
    return pathedit::test::paintToImage(canvas, *s).save(QString::fromUtf8(argv[1])) ? EXIT_SUCCESS : EXIT_FAILURE;
}
