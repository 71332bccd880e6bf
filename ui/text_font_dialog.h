// The Text and Font dialog: the text to generate, an installed family with
// its styles, and a size in points.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "ui/outline_text.h"

namespace pathedit {

class TextFontDialog : public QDialog {
    Q_OBJECT

public:
    TextFontDialog(const OutlineText& value, QWidget* parent);

    /// What the fields hold now.
    OutlineText value() const;

    /// Closes with OK unless the text is too long; then it says so and stays.
    void accept() override;

    QPlainTextEdit* textEdit() const { return text_; }
    QFontComboBox* familyBox() const { return family_; }
    QComboBox* styleBox() const { return style_; }
    QSpinBox* sizeBox() const { return size_; }
    /// Which face draws the family when it is not installed, or why OK is refused.
    QLabel* noteLabel() const { return note_; }

private:
    /// The family's styles, `style` chosen when it has one of that name, else the nearest.
    void fillStyles(std::int32_t weight, bool italic, const QString& style);
    void updateNote();

    QPlainTextEdit* text_;
    QFontComboBox* family_;
    QComboBox* style_;
    QSpinBox* size_;
    QLabel* note_;
};

/// One line for the user when `text`'s family is not installed: which face
/// draws it instead. Empty when the family is there.
QString MissingFamilyNote(const OutlineText& text);

}  // namespace pathedit
