// Program entry: the application object creates the main window and runs
// until it closes.
#include "ui/Unit1.h"
#include "ui/application.h"

int main()
{
    TApplication Application;
    Application.Initialize();
    Application.MainFormOnTaskBar = true;
    Application.CreateForm(Form1);
    return Application.Run();
}
