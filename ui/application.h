// The application object: prepares the platform, owns the main window for the
// whole run and runs the event loop until that window closes.
#pragma once

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "ui/outline_text.h"

class TApplication {
public:
    /// Exits with a message when no display can be used: Qt would abort.
    TApplication();
    ~TApplication();

    /// Loads the shipped fonts and font configuration the window needs.
    void Initialize();
    /// The main window owns the taskbar button; an X11 top-level window with no
    /// owner always does, so this only records the request.
    bool MainFormOnTaskBar = false;

    /// Creates the main window and keeps it for the whole run.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        FMainForm = std::move(form);
    }

    /// One line on stderr when the text's family is not installed, naming the face used instead.
    void ReportMissingFamily(const pathedit::OutlineText& text);

    /// Shows the main window and runs the event loop until it closes.
    int Run();

private:
    // Qt's arguments, alive as long as the application object: the program
    // name and the platform the display check chose.
    std::string FPlatform;
    std::vector<char*> FArguments;
    int FArgumentCount = 0;
    std::unique_ptr<QApplication> FApplication;
    std::unique_ptr<QWidget> FMainForm;
};
