// The questions asked before work or a file would be lost: changes not saved
// before a close or an open replaces them, and a file another program made
// before Save overwrites it with the outline alone.
#pragma once

#include <QString>
#include <QWidget>

namespace pathedit {

enum class KeepWork { Save, Discard, Cancel };

/// Save, Discard or Cancel (the default Save, Esc cancels), as a modal box named
/// "closePrompt"; `what` says which work, `question` what would replace it.
KeepWork AskToKeepWork(QWidget* parent, const QString& title, const QString& what, const QString& question);

enum class ForeignFile { SaveAs, Overwrite, Cancel };

/// Save As…, Overwrite or Cancel (the default Save As…, Esc cancels) before
/// `path`, which another program made, is overwritten; a modal box named "foreignPrompt".
ForeignFile AskBeforeOverwriting(QWidget* parent, const QString& title, const QString& path);

/// Whether `path` holds something this program did not write, which a save
/// would lose: a file that is not empty and is not an SVG document of ours
/// (our mark on its root and nothing in it but paths). False for no file.
bool MadeByAnotherProgram(const QString& path);

}  // namespace pathedit
