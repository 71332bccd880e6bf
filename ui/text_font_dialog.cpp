/*
 * Lets the user edit a text, a font family, one of its styles and a size, and hands them back
 * together as an OutlineText. The style box carries the data: fillStyles stores weight, slant and
 * style name on its rows, and value() reads them from the current row. A change of family reads
 * the old choice through value(), refills the rows with the closest match and then refreshes the
 * note. The same note label also shows why accept() refuses to close.
 */
#include "ui/text_font_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QVBoxLayout>

#include <cstdlib>
#include <limits>

#include "platform/font_styles.h"
#include "platform/font_substitutes.h"

namespace pathedit {
namespace {

constexpr int kWeightRole = Qt::UserRole;
constexpr int kItalicRole = Qt::UserRole + 1;
constexpr int kStyleRole = Qt::UserRole + 2;  // the face's own style name; none for the four below

/// The family's own styles in its order, or the four every face can be asked for.
QList<FontStyle> stylesOf(const QString& family)
{
    QList<FontStyle> styles = FamilyStyles(family);
    if (styles.isEmpty()) {
        styles = {{QCoreApplication::translate("pathedit::TextFontDialog", "Regular"), QFont::Normal, false},
                  {QCoreApplication::translate("pathedit::TextFontDialog", "Italic"), QFont::Normal, true},
                  {QCoreApplication::translate("pathedit::TextFontDialog", "Bold"), QFont::Bold, false},
                  {QCoreApplication::translate("pathedit::TextFontDialog", "Bold Italic"), QFont::Bold, true}};
        // Width 0 keeps fillStyles from storing a style name, so value() returns an empty one and
        // the face is described by weight and slant alone.
        for (FontStyle& s : styles) s.width = 0;  // marks them as not the family's own
    }
    return styles;
}

}  // namespace

QString MissingFamilyNote(const OutlineText& text)
{
    const FaceResolution face = ResolveFace(text.family, text.weight, text.italic, text.style);
    if (face.installed) return {};
    // Both names go into one arg call, so a family name that itself contains "%2" is not
    // substituted again.
    return QCoreApplication::translate("pathedit::TextFontDialog", "“%1” is not installed; the outline is drawn in “%2”.")
        .arg(text.family, face.used);
}

TextFontDialog::TextFontDialog(const OutlineText& value, QWidget* parent)
    : QDialog(parent), text_(new QPlainTextEdit(this)), family_(new QFontComboBox(this)),
      style_(new QComboBox(this)), size_(new QSpinBox(this)), note_(new QLabel(this))
{
    setObjectName(QStringLiteral("textFontDialog"));
    setWindowTitle(tr("Text and Font"));
    text_->setPlainText(value.text);
    // Tab moves on to the next field instead of typing a tab into the text.
    text_->setTabChangesFocus(true);
    family_->setEditable(true);
    family_->setCurrentFont(QFont(value.family));
    // A family that is not installed stays as asked, so the note can say what draws it.
    family_->setEditText(value.family);
    // The range comes before the value, because a spin box clamps a value to the range it has at
    // that moment.
    size_->setRange(kMinPoints, kMaxPoints);
    size_->setValue(value.points);
    size_->setSuffix(tr(" pt"));
    note_->setWordWrap(true);
    note_->setObjectName(QStringLiteral("note"));

    auto* form = new QFormLayout;
    form->addRow(tr("&Text:"), text_);
    form->addRow(tr("&Font:"), family_);
    form->addRow(tr("St&yle:"), style_);
    form->addRow(tr("&Size:"), size_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TextFontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TextFontDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note_);
    layout->addWidget(buttons);

    // Uses the caller's style directly, since the style box is still empty and value() would give
    // only defaults.
    fillStyles(value.weight, value.italic, value.style);
    // Runs on each edit of the family name, typed or picked. The old style must be read before
    // fillStyles clears the rows; the note is updated by hand because fillStyles silences the
    // style box.
    connect(family_, &QComboBox::editTextChanged, this, [this] {
        const OutlineText now = this->value();
        fillStyles(now.weight, now.italic, now.style);
        updateNote();
    });
    connect(style_, &QComboBox::currentIndexChanged, this, &TextFontDialog::updateNote);
    updateNote();
}

OutlineText TextFontDialog::value() const
{
    OutlineText v;
    v.text = text_->toPlainText();
    v.family = family_->currentText().trimmed();
    // Without a current row the data is invalid and toInt would give weight 0, so Normal stands
    // in; slant and name fall back to false and empty by themselves.
    v.weight = style_->currentData(kWeightRole).isValid() ? style_->currentData(kWeightRole).toInt() : QFont::Normal;
    v.italic = style_->currentData(kItalicRole).toBool();
    v.style = style_->currentData(kStyleRole).toString();
    v.points = size_->value();
    return v;
}

void TextFontDialog::fillStyles(std::int32_t weight, bool italic, const QString& style)
{
    // Clearing and adding rows moves the current index, which would otherwise run updateNote on a
    // half-filled list.
    const QSignalBlocker quiet(style_);
    style_->clear();
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (const FontStyle& s : stylesOf(family_->currentText().trimmed())) {
        style_->addItem(s.name);
        const int row = style_->count() - 1;
        style_->setItemData(row, s.weight, kWeightRole);
        style_->setItemData(row, s.italic, kItalicRole);
        if (s.width > 0) style_->setItemData(row, s.name, kStyleRole);
        // The style used last by its name; else the one nearest to the weight
        // asked for, the slant matching first and normal width before others.
        const int distance = !style.isEmpty() && s.name == style
                                 ? -1
                                 : std::abs(s.weight - weight) + (s.italic == italic ? 0 : 10000) +
                                       (s.width == 5 || s.width == 0 ? 0 : 1000);
        // Strictly less, so the earlier row wins a tie. Row 0 is a valid start because stylesOf
        // does not return an empty list.
        if (distance < bestDistance) {
            best = row;
            bestDistance = distance;
        }
    }
    style_->setCurrentIndex(best);
}

void TextFontDialog::updateNote() { note_->setText(MissingFamilyNote(value())); }

void TextFontDialog::accept()
{
    const OutlineText v = value();
    // Returning without calling QDialog::accept keeps the dialog open with the fields as they are.
    if (v.text.size() > kMaxTextLength) {
        note_->setText(tr("The text has %1 characters; at most %2 can be drawn.")
                           .arg(v.text.size())
                           .arg(kMaxTextLength));
        return;
    }
    // A name of spaces alone counts as empty too, as value() trims it; a family that is merely not
    // installed is accepted.
    if (v.family.isEmpty()) {
        note_->setText(tr("Choose a font."));
        return;
    }
    QDialog::accept();
}

}  // namespace pathedit
