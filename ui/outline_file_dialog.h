// The file dialog Open and Save As show. Saving onto a file another program
// made, it leaves the question to the window's own, which names what is lost,
// so that one file gets one question.
#pragma once

#include <QFileDialog>

namespace pathedit {

class OutlineFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override;
};

}  // namespace pathedit
