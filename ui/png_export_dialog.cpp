/*
 * Asks for a PNG's path and scale and shows the pixel size that results. The field's text is
 * free-form; value() turns it into an absolute path with a suffix, and browse() and accept() both
 * work from that result, not from the raw text. browse() remembers the file picked in confirmed_,
 * which lets accept() skip a second question about replacing it. accept() closes the dialog only
 * when its checks pass.
 */
#include "ui/png_export_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

#include "ui/png_export.h"

namespace pathedit {

PngExportDialog::PngExportDialog(const PngExportChoice& choice, QSize area, const QString& folder, QWidget* parent)
    : QDialog(parent), area_(area), folder_(folder), file_(new QLineEdit(this)),
      browse_(new QPushButton(tr("&Browse…"), this)), scale_(new QDoubleSpinBox(this)), size_(new QLabel(this))
{
    setObjectName(QStringLiteral("pngExportDialog"));
    setWindowTitle(tr("Export PNG"));
    file_->setText(QDir::toNativeSeparators(choice.path.isEmpty() ? QDir(folder).filePath(QStringLiteral("outline.png"))
                                                                  : choice.path));
    // Range and decimals come before the value, because the spin box clamps and rounds what it is
    // given by the settings in force.
    scale_->setRange(kMinPngScale, kMaxPngScale);
    scale_->setDecimals(2);
    scale_->setSingleStep(0.5);
    scale_->setValue(choice.scale);
    scale_->setSuffix(tr(" ×"));
    size_->setObjectName(QStringLiteral("pixelSize"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse_);
    auto* form = new QFormLayout;
    // A row of two has no buddy of its own: the label takes the name field.
    auto* fileLabel = new QLabel(tr("&File:"), this);
    fileLabel->setBuddy(file_);
    form->addRow(fileLabel, fileRow);
    form->addRow(tr("S&cale:"), scale_);
    form->addRow(QString(), size_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Export"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PngExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PngExportDialog::reject);
    connect(browse_, &QPushButton::clicked, this, &PngExportDialog::browse);
    connect(scale_, &QDoubleSpinBox::valueChanged, this, &PngExportDialog::updateSize);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The scale was set before its signal was connected, so the label needs this first fill.
    updateSize();
}

// An empty or blank field gives an empty path, which accept() refuses. Otherwise a relative name
// goes under folder_ and a name without a suffix gets .png: "logo" becomes folder_/logo.png, while
// "logo.img" keeps its suffix.
PngExportChoice PngExportDialog::value() const
{
    QString path = QDir::fromNativeSeparators(file_->text().trimmed());
    if (!path.isEmpty()) {
        if (QFileInfo(path).isRelative()) path = QDir(folder_).filePath(path);
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
        path = QFileInfo(path).absoluteFilePath();
    }
    return {path, scale_->value()};
}

void PngExportDialog::updateSize()
{
    // The same rounding as DrawPng uses, so 655 units at 0.1 show as 66 pixels.
    const QSize pixels = PngSize(area_.width(), area_.height(), scale_->value());
    size_->setText(tr("%1 × %2 pixels").arg(pixels.width()).arg(pixels.height()));
}

void PngExportDialog::browse()
{
    QFileDialog dialog(this, tr("Export PNG"), QFileInfo(value().path).absolutePath(), tr("PNG images (*.png)"));
    dialog.setObjectName(QStringLiteral("pngFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(QFileInfo(value().path).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // Kept as the file dialog returned it; typing another name later makes the paths differ, and
    // accept() asks again.
    confirmed_ = dialog.selectedFiles().constFirst();
    file_->setText(QDir::toNativeSeparators(confirmed_));
}

// Returning without QDialog::accept() leaves the dialog open for a correction.
void PngExportDialog::accept()
{
    const QString path = value().path;
    if (path.isEmpty()) {
        file_->setFocus();
        return;
    }
    if (QFileInfo(path).isDir()) {
        QMessageBox::warning(this, windowTitle(), tr("%1 is a folder.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Compared as absolute paths, since the field holds native separators and may hold a relative
    // name.
    if (QFileInfo::exists(path) && QFileInfo(path).absoluteFilePath() != QFileInfo(confirmed_).absoluteFilePath()) {
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        tr("%1 already exists. Replace it?").arg(QFileInfo(path).fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setObjectName(QStringLiteral("replacePrompt"));
        box.setDefaultButton(QMessageBox::No);
        // Closing the prompt by any way but Yes counts as No.
        if (box.exec() != QMessageBox::Yes) return;
    }
    QDialog::accept();
}

}  // namespace pathedit
