// The program's options: what Generate draws (--text, --font, --size), the
// file to open, --export with --scale, and --help and --version, which need no display.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "ui/outline_text.h"

namespace pathedit {

struct CommandLine {
    bool run = true;     ///< false: print `message` and exit with `exitCode`
    int exitCode = 0;    ///< 0 for --help and --version, 2 for a bad option or value
    QString message;     ///< for stdout when exitCode is 0, else for stderr; ends in a newline
    OutlineText text;    ///< what Generate draws when the program runs
    bool familyGiven = false;  ///< --font named the family
    QString file;              ///< the SVG file to open, empty for none
    QString exportPath;        ///< --export: write the outline there ("-": stdout) instead of opening a window
    double scale = 1.0;        ///< --scale: pixels a unit of a PNG export
};

/// What --export writes, by the name's extension.
enum class ExportKind { None, Svg, Png, CArrays };
ExportKind ExportKindOf(const QString& path);

/// One line for stderr about `file`: `problem` as it is when it names the file, else after the name.
QString FileProblem(const QString& file, const QString& problem);

/// Reads `arguments`, the program name first. Needs no application object;
/// with one, help and messages follow its translators.
CommandLine ParseCommandLine(const QStringList& arguments);

/// The arguments as the program got them, decoded from the locale's encoding.
QStringList ArgumentsOf(int argc, char** argv);

}  // namespace pathedit
