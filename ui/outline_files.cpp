// The window's files and clipboard: copy, paste, open, save, drops, the
// title that names the file, and the question before work would be lost.
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QSessionManager>
#include <QUrl>

#include "svg/c_arrays.h"
#include "svg/svg_writer.h"
#include "ui/Unit1.h"
#include "ui/form_title.h"
#include "ui/background_work.h"
#include "ui/clipboard_outline.h"
#include "ui/document_questions.h"
#include "ui/file_writing.h"
#include "ui/outline_file_dialog.h"
#include "ui/png_export.h"
#include "ui/read_notes.h"

namespace {

// Copy and Paste share this type, so an outline copied here comes back through Paste's first
// choice, the SVG data.
const QString kSvgType = QStringLiteral("image/svg+xml");

/// The form's own title, the same in every language.
QString formTitle() { return pathedit::FormTitle(); }

/// The one local file a drop carries, when it looks like an SVG file; else empty.
QString droppedSvgFile(const QMimeData* data)
{
    // Several files, or a remote URL, give an empty path. Only the name is tested, so "Logo.SVG"
    // passes; whether the content is an outline shows when OpenFile reads it.
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    const QString path = urls.front().toLocalFile();
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ? path : QString();
}

}  // namespace

void TForm1::connectFileActions()
{
    connect(FActions.copy, &QAction::triggered, this, &TForm1::Copy);
    connect(FActions.copyCArrays, &QAction::triggered, this, &TForm1::CopyCArrays);
    connect(FActions.paste, &QAction::triggered, this, &TForm1::Paste);
    connect(FActions.open, &QAction::triggered, this, &TForm1::Open);
    connect(FActions.save, &QAction::triggered, this, &TForm1::Save);
    connect(FActions.saveAs, &QAction::triggered, this, &TForm1::SaveAs);
    connect(FActions.exportPng, &QAction::triggered, this, &TForm1::ExportPng);
    connect(FActions.quit, &QAction::triggered, this, &QWidget::close);
    setAcceptDrops(true);
    // The session ending asks as a close does. Without leave to ask, work
    // that would be lost stops the session rather than being thrown away.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!HasUnsavedChanges() && !FMoveFlag) return;
        if (!manager.allowsInteraction()) {
            manager.cancel();
            return;
        }
        const bool agreed = ConfirmClose();
        manager.release();
        if (!agreed) {
            manager.cancel();
            return;
        }
        // Qt closes the window once the session ends: not a second question.
        FDiscardAgreed = true;
    });
}

// Modified: not the outline of the file (or, with no file, of the last
// Generate). An empty outline holds nothing to lose, and there is nothing to
// save of it either.
bool TForm1::HasUnsavedChanges() const { return isModified() && UsablePointCount(*this) > 0; }

bool TForm1::isModified() const { return !FStartFlag && !FHistory->isClean(); }

void TForm1::updateTitle()
{
    const bool modified = isModified();
    if (FFileName.isEmpty()) {
        // The flag alone: the title is the form's own and carries no mark for
        // it, which is all Qt's setWindowModified would add, with a warning.
        setWindowTitle(formTitle());
        if (isWindowModified() != modified) {
            setAttribute(Qt::WA_WindowModified, modified);
            QEvent changed(QEvent::ModifiedChange);
            QCoreApplication::sendEvent(this, &changed);
        }
        return;
    }
    // "[*][*]" is Qt's way of writing a literal "[*]" in a title.
    QString name = QFileInfo(FFileName).fileName();
    name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(name, formTitle()));
    setWindowModified(modified);
}

// Does nothing during a drag, like the other file and clipboard commands, so no half-finished move
// is copied or saved. The document is offered both as SVG data and as plain text, for programs
// that know only one of them.
void TForm1::Copy()
{
    if (FMoveFlag) return;
    const QByteArray document = pathedit::WriteSvgDocument(*this, size());
    auto* data = new QMimeData;  // the clipboard takes it
    data->setData(kSvgType, document);
    data->setText(QString::fromUtf8(document));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TForm1::CopyCArrays()
{
    if (FMoveFlag) return;
    QGuiApplication::clipboard()->setText(pathedit::WriteCArrays(*this));
}

void TForm1::Paste()
{
    if (FMoveFlag) return;
    // What the clipboard holds is taken here, on the GUI thread; the read goes on another.
    const pathedit::ClipboardContents contents = pathedit::TakeClipboard(QGuiApplication::clipboard()->mimeData());
    const QSize client = size();
    const std::optional<pathedit::ClipboardOutline> taken = pathedit::RunInBackground<pathedit::ClipboardOutline>(
        this, tr("Reading the clipboard…"), "readProgress", [&](const pathedit::WorkProgress& progress) {
            return pathedit::ReadClipboardOutline(contents, client, progress);
        });
    if (!taken) return;  // cancelled: the outline stays as it was
    const pathedit::ClipboardOutline& read = *taken;
    if (!read.nothing.isEmpty()) {
        showProblem("pasteError", read.nothing, {});
        return;
    }
    if (!read.outline.ok()) {
        showProblem("pasteError", tr("The clipboard holds nothing that can be pasted as an outline."),
                    read.outline.error);
        return;
    }
    takeOutline(tr("Paste"), read.outline);
}

void TForm1::Open()
{
    if (FMoveFlag) return;
    const QString path = askFileName(false);
    if (!path.isEmpty()) OpenFile(path);
}

bool TForm1::OpenFile(const QString& path)
{
    if (FMoveFlag || FAsking || FStructure->busy()) return false;
    const QSize client = size();
    const std::optional<pathedit::SvgOutline> read = pathedit::RunInBackground<pathedit::SvgOutline>(
        this, tr("Reading “%1”…").arg(QFileInfo(path).fileName()), "readProgress",
        [&](const pathedit::WorkProgress& progress) { return pathedit::ReadSvgFile(path, client, progress); });
    if (!read) return false;  // cancelled: the outline stays as it was
    const pathedit::SvgOutline& outline = *read;
    if (!outline.ok()) {
        showProblem("openError", tr("“%1” could not be opened.").arg(QDir::toNativeSeparators(path)), outline.error);
        return false;
    }
    // Only once the file is read: a file that cannot be read replaces nothing.
    if (!settleUnsavedWork(tr("Save them before opening “%1”?").arg(QFileInfo(path).fileName()))) return false;
    startDocument(path, outline);
    showReadNote(outline);
    return true;
}

void TForm1::ShowFileAtStart(const QString& path, const pathedit::SvgOutline& outline)
{
    startDocument(path, outline);
    // Once the window is up, which the note is about.
    QMetaObject::invokeMethod(this, [this, outline] { showReadNote(outline); }, Qt::QueuedConnection);
}

// A document of its own: undo never reaches back into the one before.
void TForm1::startDocument(const QString& path, const pathedit::SvgOutline& outline)
{
    FHistory->clear();
    pathedit::StoreSvgOutline(*this, outline);
    pathedit::ClearSelection(FSelection);  // of points that are no more
    becomeCurrentFile(path);
    Invalidate();
    fitIfHidden();
    updateActions();
}

void TForm1::takeOutline(const QString& step, const pathedit::SvgOutline& outline)
{
    auto before = FHistory->beforeReplacement();
    pathedit::StoreSvgOutline(*this, outline);
    pathedit::ClearSelection(FSelection);  // of points that are no more
    FHistory->pushReplacement(step, std::move(before));
    Invalidate();
    fitIfHidden();
    updateActions();
    showReadNote(outline);
}

void TForm1::showReadNote(const pathedit::SvgOutline& outline)
{
    QStringList said;
    const auto kept = static_cast<std::int32_t>(outline.points.size());
    if (outline.found > kept)
        said << tr("The document makes %1 points, more than the %2 the outline can hold. "
                   "The first %3 points are kept, whole figures only.")
                    .arg(outline.found)
                    .arg(pathedit::kPointCapacity)
                    .arg(kept);
    said << pathedit::ReadNotes(outline);
    if (said.isEmpty()) return;
    auto* box = new QMessageBox(QMessageBox::Information, formTitle(), said.join(QLatin1Char(' ')), QMessageBox::Ok,
                                this);
    box->setObjectName(QStringLiteral("readNote"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// `name` becomes the box's object name, which tells the problem boxes apart; `why` appears below
// the main text.
void TForm1::showProblem(const char* name, const QString& text, const QString& why)
{
    auto* box = new QMessageBox(QMessageBox::Warning, formTitle(), text, QMessageBox::Ok, this);
    box->setInformativeText(why);
    box->setObjectName(QLatin1String(name));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QString TForm1::askFileName(bool forSaving)
{
    const QString folder = !FFileName.isEmpty()     ? QFileInfo(FFileName).absolutePath()
                           : !FLastFolder.isEmpty() ? FLastFolder
                                                    : QDir::homePath();
    pathedit::OutlineFileDialog dialog(this, forSaving ? tr("Save Outline") : tr("Open Outline"), folder,
                       tr("SVG images (*.svg)"));
    dialog.setObjectName(forSaving ? QStringLiteral("saveDialog") : QStringLiteral("openDialog"));
    if (forSaving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("svg"));
        dialog.selectFile(FFileName.isEmpty() ? QStringLiteral("outline.svg") : QFileInfo(FFileName).fileName());
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    FLastFolder = dialog.directory().absolutePath();
    return dialog.selectedFiles().constFirst();
}

// True only once the file is written. ConfirmClose relies on this: a cancelled dialog or a failed
// write gives false and keeps the window open.
bool TForm1::Save()
{
    if (FMoveFlag) return false;
    return FFileName.isEmpty() ? SaveAs() : SaveFile(FFileName);
}

bool TForm1::SaveAs()
{
    if (FMoveFlag) return false;
    const QString path = askFileName(true);
    return !path.isEmpty() && SaveFile(path);
}

bool TForm1::SaveFile(const QString& path)
{
    if (FMoveFlag) return false;
    if (pathedit::MadeByAnotherProgram(path)) {
        switch (pathedit::AskBeforeOverwriting(this, formTitle(), path)) {
        case pathedit::ForeignFile::SaveAs:
            return SaveAs();
        case pathedit::ForeignFile::Overwrite:
            break;
        case pathedit::ForeignFile::Cancel:
            return false;
        }
    }
    const QString why = pathedit::WriteWholeFile(path, pathedit::WriteSvgDocument(*this, size()));
    if (!why.isEmpty()) {
        showProblem("saveError", tr("“%1” could not be saved.").arg(QDir::toNativeSeparators(path)), why);
        return false;
    }
    becomeCurrentFile(path);
    return true;
}

void TForm1::ExportPng()
{
    if (FMoveFlag || UsablePointCount(*this) < 1) return;
    const QString folder = !FFileName.isEmpty()     ? QFileInfo(FFileName).absolutePath()
                           : !FLastFolder.isEmpty() ? FLastFolder
                                                    : QDir::homePath();
    pathedit::PngExportChoice offered = FPngExport;
    // The current file's name as a PNG, beside it, until a PNG file was chosen.
    if (offered.path.isEmpty() && !FFileName.isEmpty())
        offered.path = QFileInfo(FFileName).dir().filePath(QFileInfo(FFileName).completeBaseName() +
                                                          QStringLiteral(".png"));
    const pathedit::SvgFrame frame = pathedit::SvgFrameOf(*this, size());
    auto* dialog = new pathedit::PngExportDialog(offered, QSize(static_cast<int>(std::min<qint64>(frame.width, INT32_MAX)),
                                                                static_cast<int>(std::min<qint64>(frame.height, INT32_MAX))),
                                                 folder, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        FPngExport = dialog->value();
        exportPngTo(FPngExport);
    });
    dialog->open();
}

bool TForm1::exportPngTo(const pathedit::PngExportChoice& choice)
{
    const QString shown = QDir::toNativeSeparators(choice.path);
    const pathedit::PngImage image = pathedit::DrawPng(pathedit::WriteSvgDocument(*this, size()), choice.scale);
    const QString why = image.error.isEmpty() ? pathedit::WriteWholeFile(choice.path, image.bytes) : image.error;
    if (!why.isEmpty()) {
        showProblem("exportError", tr("“%1” could not be exported.").arg(shown), why);
        return false;
    }
    FLastFolder = QFileInfo(choice.path).absolutePath();
    return true;
}

void TForm1::becomeCurrentFile(const QString& path)
{
    const QFileInfo file(path);
    // Kept absolute, so a later change of the working directory cannot send Save elsewhere.
    FFileName = file.absoluteFilePath();
    FLastFolder = file.absolutePath();
    // Comes before updateTitle, which reads the clean state to decide on the modified mark.
    FHistory->setClean();
    updateTitle();
}

bool TForm1::ConfirmClose()
{
    if (FAsking) return false;
    // A drag going on ends as its release would end it, its move one step.
    endDrag();
    if (FDiscardAgreed) return true;
    return settleUnsavedWork(tr("Save them before closing?"));
}

bool TForm1::settleUnsavedWork(const QString& question)
{
    if (FAsking) return false;
    if (!HasUnsavedChanges()) return true;
    const QString what = FFileName.isEmpty()
                             ? tr("The outline has changes that are not saved.")
                             : tr("“%1” has changes that are not saved.").arg(QFileInfo(FFileName).fileName());
    FAsking = true;
    const pathedit::KeepWork answer = pathedit::AskToKeepWork(this, formTitle(), what, question);
    FAsking = false;
    switch (answer) {
    case pathedit::KeepWork::Save:
        return Save();
    case pathedit::KeepWork::Discard:
        return true;
    case pathedit::KeepWork::Cancel:
        break;
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent* e)
{
    if (ConfirmClose())
        e->accept();
    else
        e->ignore();
}

void TForm1::dragEnterEvent(QDragEnterEvent* e)
{
    if (!FMoveFlag && !FStructure->busy() && !droppedSvgFile(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TForm1::dropEvent(QDropEvent* e)
{
    const QString path = droppedSvgFile(e->mimeData());
    if (FMoveFlag || path.isEmpty()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // Once the drop is over: the question it may bring would hold up the
    // program the file came from, which waits for the drop to end.
    QMetaObject::invokeMethod(this, [this, path] { OpenFile(path); }, Qt::QueuedConnection);
}
