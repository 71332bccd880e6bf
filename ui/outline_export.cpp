/*
 * Fills an editor store from the command line's text or from an SVG file, builds the whole output
 * in memory as C arrays, a PNG or an SVG document, and only then writes it. A failure found before
 * the writing returns 2 with no output begun, while losses that still leave something to write are
 * reported and the run goes on. Messages go to stderr, which keeps standard output free for the
 * document itself.
 */
#include "ui/outline_export.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/editor_state.h"
#include "svg/c_arrays.h"
#include "svg/svg_reader.h"
#include "svg/svg_writer.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/file_writing.h"
#include "ui/outline_generation.h"
#include "ui/png_export.h"
#include "ui/read_notes.h"

namespace pathedit {
namespace {

void say(const QString& line) { std::fprintf(stderr, "pathedit: %s\n", qPrintable(line)); }

}  // namespace

int RunExport(const CommandLine& options)
{
    // Generation needs fonts and a paint device, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads QT_QPA_PLATFORM while its application object is constructed, so the variable has to
    // be set before this point.
    TApplication application;
    application.Initialize();
    if (options.familyGiven) application.ReportMissingFamily(options.text);
    // The window, never shown, for its client size and the canvas Generate draws with.
    TForm1 form;
    // Both branches below fill this store and each writer reads from it; the form's own outline
    // takes no part.
    auto store = std::make_unique<EditorState>();
    InitEditorState(*store);
    if (options.file.isEmpty()) {
        const GenerationResult made = GenerateOutline(form.Canvas, *store, options.text);
        if (!made.missing.isEmpty()) {
            const QString note = MissingCharactersNote(made.missing);
            // Text made of them alone would be an empty picture, written as if all went well.
            if (UsablePointCount(*store) < 1) {
                say(QCoreApplication::translate("OutlineExport", "%1 Nothing is left to write.").arg(note));
                return 2;
            }
            say(note);
        }
        if (made.recorded > made.kept)
            say(QCoreApplication::translate("OutlineExport", "the text makes %1 points, more than the %2 the outline can hold; the first %3 are written, "
                   "whole letters only.")
                    .arg(made.recorded)
                    .arg(kPointCapacity)
                    .arg(made.kept));
    } else {
        const SvgOutline outline = ReadSvgFile(options.file, form.size());
        if (!outline.ok()) {
            say(FileProblem(options.file, outline.error));
            return 2;
        }
        // `found` counts the points the document makes and `points` holds those kept, so the two
        // differ only when the outline was cut.
        if (outline.found > static_cast<std::int32_t>(outline.points.size()))
            say(QCoreApplication::translate("OutlineExport", "the document makes %1 points, more than the %2 the outline can hold; the first %3 are written, "
                   "whole figures only.")
                    .arg(outline.found)
                    .arg(kPointCapacity)
                    .arg(outline.points.size()));
        for (const QString& note : ReadNotes(outline)) say(note);
        StoreSvgOutline(*store, outline);
    }

    const QString& out = options.exportPath;
    QByteArray bytes;
    switch (ExportKindOf(out)) {
    case ExportKind::CArrays:
        bytes = WriteCArrays(*store).toUtf8();
        break;
    case ExportKind::Png: {
        // The PNG is drawn from the same SVG document an SVG export would write, so both show one
        // picture.
        const PngImage image = DrawPng(WriteSvgDocument(*store, form.size()), options.scale);
        if (!image.error.isEmpty()) {
            say(QCoreApplication::translate("OutlineExport", "cannot write “%1”: %2").arg(out, image.error));
            return 2;
        }
        bytes = image.bytes;
        break;
    }
    case ExportKind::Svg:
    case ExportKind::None:  // refused with the options
        bytes = WriteSvgDocument(*store, form.size());
        break;
    }
    if (out == QLatin1String("-")) {
        // fwrite may only fill a buffer, so a full disk can first show up in fflush. The flush is
        // tried only when fwrite took every byte, and success needs both.
        const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
                                 static_cast<std::size_t>(bytes.size()) &&
                             std::fflush(stdout) == 0;
        if (!written) {
            say(QCoreApplication::translate("OutlineExport", "cannot write to standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
            return 2;
        }
        return 0;
    }
    // The reason comes back as text, and an empty string means the file was written.
    const QString why = WriteWholeFile(out, bytes);
    if (!why.isEmpty()) {
        say(QCoreApplication::translate("OutlineExport", "cannot write “%1”: %2").arg(out, why));
        return 2;
    }
    return 0;
}

}  // namespace pathedit
