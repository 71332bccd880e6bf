// The Export PNG dialog: the file to write and the scale, with the size in
// pixels that scale gives.
#pragma once

#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>

namespace pathedit {

/// What the dialog asks for; the window keeps the last one for the next time.
struct PngExportChoice {
    QString path;        ///< absolute, or empty for none yet
    double scale = 1.0;  ///< kMinPngScale .. kMaxPngScale
};

class PngExportDialog : public QDialog {
    Q_OBJECT

public:
    /// `area` is the document's size in pixels at 100%; `folder` where a file without a folder goes.
    PngExportDialog(const PngExportChoice& choice, QSize area, const QString& folder, QWidget* parent);

    PngExportChoice value() const;

    /// Closes with OK once there is a file name and any file there may be replaced.
    void accept() override;

    QLineEdit* fileEdit() const { return file_; }
    QDoubleSpinBox* scaleBox() const { return scale_; }
    QLabel* sizeLabel() const { return size_; }

private:
    void browse();
    void updateSize();

    QSize area_;
    QString folder_;
    QString confirmed_;  ///< a file the file dialog already asked to replace
    QLineEdit* file_;
    QPushButton* browse_;
    QDoubleSpinBox* scale_;
    QLabel* size_;
};

}  // namespace pathedit
