#include "ui/outline_file_dialog.h"

#include "ui/document_questions.h"

namespace pathedit {

void OutlineFileDialog::accept()
{
    // The dialog's own "replace?" for our files; none for another program's,
    // which Save asks about next.
    if (acceptMode() == QFileDialog::AcceptSave) {
        const QStringList files = selectedFiles();
        setOption(QFileDialog::DontConfirmOverwrite, !files.isEmpty() && MadeByAnotherProgram(files.constFirst()));
    }
    QFileDialog::accept();
}

}  // namespace pathedit
