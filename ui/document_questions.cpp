/*
 * Asks, in modal message boxes, what to do before unsaved work or a foreign file is lost, and
 * finds out whether a file is foreign by streaming through its XML. Both questions turn the button
 * pressed into an enum value, and anything but an explicit choice counts as Cancel. Neither
 * question runs the file check itself, so that is left to the caller.
 */
#include "ui/document_questions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QXmlStreamReader>

#include "svg/svg_limits.h"

namespace pathedit {

KeepWork AskToKeepWork(QWidget* parent, const QString& title, const QString& what, const QString& question)
{
    QMessageBox box(QMessageBox::Warning, title, what, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    parent);
    box.setInformativeText(question);
    box.setObjectName(QStringLiteral("closePrompt"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return KeepWork::Save;
    case QMessageBox::Discard:
        return KeepWork::Discard;
    default:
        return KeepWork::Cancel;
    }
}

ForeignFile AskBeforeOverwriting(QWidget* parent, const QString& title, const QString& path)
{
    QMessageBox box(QMessageBox::Warning, title,
                    QCoreApplication::translate("DocumentQuestions",
                                                "%1 was made by another program. Saving writes only the outline: "
                                                "its text, images and colours are lost.")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("foreignPrompt"));
    // The box owns the buttons added to it, so these pointers are good only while the box lives.
    QPushButton* saveAs =
        box.addButton(QCoreApplication::translate("DocumentQuestions", "Save &As…"), QMessageBox::AcceptRole);
    saveAs->setObjectName(QStringLiteral("saveAs"));
    QPushButton* overwrite =
        box.addButton(QCoreApplication::translate("DocumentQuestions", "&Overwrite"), QMessageBox::DestructiveRole);
    overwrite->setObjectName(QStringLiteral("overwrite"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    // Buttons with their own text have no standard code for exec() to return, so the choice is
    // read by comparing pointers.
    if (box.clickedButton() == saveAs) return ForeignFile::SaveAs;
    if (box.clickedButton() == overwrite) return ForeignFile::Overwrite;
    return ForeignFile::Cancel;
}

bool MadeByAnotherProgram(const QString& path)
{
    QFile file(path);
    // Must come before the open below, which would otherwise report a missing file as foreign.
    if (!file.exists() || file.size() == 0) return false;
    if (!file.open(QIODevice::ReadOnly)) return true;  // unreadable: nothing says it is ours
    QXmlStreamReader xml(&file);
    // Counts the open elements: an svg holding one path goes 1, 2, 1, 0 and passes, while a g
    // inside the svg fails on reaching 2.
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1) {
                if (xml.name() != u"svg" ||
                    xml.attributes().value(QLatin1String(kSvgGeneratorNamespace), QStringLiteral("outline")) != u"1")
                    return true;
            } else if (depth > 2 || xml.name() != u"path") {
                return true;  // anything of another program's in a document of ours
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Invalid:
            return true;
        default:
            break;
        }
    }
    return depth != 0 || xml.hasError();
}

}  // namespace pathedit
