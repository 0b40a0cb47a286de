// The program's entry: the splash, then the five long-lived windows in their order, and the
// message loop. The main window shows itself from its creation unless it starts in the tray; a
// tray that is not there cannot hide it.
#include "app/general.h"
#include "app/import.h"
#include "app/optsmain.h"
#include "app/retrieving.h"
#include "app/rmmain.h"
#include "app/settingstable.h"
#include "app/splash.h"

#include "chart/core/basicseriestypes.h"
#include "chart/core/functiontypes.h"
#include "desktop/cfirstin.h"
#include "desktop/pgappwnd.h"
#include "desktop/pghide32.h"
#include "desktop/pgtray95.h"

#include "imaging/gif/gifimage.h"
#include "mail/dialogs/msaddred.h"
#include "platform/dialogs/formdialogs.h"
#include "platform/loop/wait.h"
#include "platform/ui/application.h"
#include "platform/ui/displaydriver.h"

#include <cstdlib>
#include <iostream>
#include <memory>

int main()
{
    // Picture formats whose units the program may not name anywhere else.
    RegisterGIFImage();
    // The series and function types of the statistics charts.
    RegisterBasicSeriesTypes();
    RegisterCurveFittingFunctions();
    InitMessageLoop();
    InstallFormDialogs();
    InstallMailAddressEditor();
    // Where nobody sees the windows, nothing could ever close them: say so and end.
    if (!DisplayDriver().CanShowWindows()) {
        // The back ends have told why when a display could not be opened.
        const char* Display = std::getenv("DISPLAY");
        std::cerr << "tarnwick: no display to show a window on"
                  << (Display == nullptr || *Display == 0 ? " (DISPLAY is not set)" : "") << "\n";
        return EXIT_FAILURE;
    }
    // The application window is parked under the hidden owner window as it is created, so
    // that the program never shows a taskbar entry of its own making at start-up.
    PGHide32Initialize();
    auto App = std::make_unique<TApplication>(nullptr);
    Application = App.get();
    Application->Initialize();
    Application->SetTitle("Tarnwick");

    frmSplash = new TfrmSplash(Application);
    frmSplash->Show();
    frmSplash->Update();
    Application->SetHelpFile("tarnwick.hlp");

    CreateForm(Application, frmMain);
    // A copy that gave way to an earlier one makes nothing more and runs no loop: it only ends.
    if (!frmMain->FirstInstance1->GaveWay()) {
        CreateForm(Application, frmOptionsMain);
        CreateForm(Application, frmRetrieving);
        CreateForm(Application, frmGeneral);
        CreateForm(Application, frmImportSpam);
        // Values of a kind the settings cannot be read as were taken as missing: said once.
        TellReplacedSettings();
        // Hidden behind the tray icon only where a tray shows it.
        RunApplicationHidden();
    }
    App.reset();
    PGHide32Finalize();
    PGAppWndFinalize();
    return 0;
}
