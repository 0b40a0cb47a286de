// dataaware/dialogs/wwricheditor.cpp
#include "dataaware/dialogs/wwricheditor.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichedhook.h"
#include "dataaware/dialogs/wwrchdlg.h"
#include "dataaware/dialogs/wwrich.h"
#include "dataaware/dialogs/wwrichtb.h"
#include "dataaware/dialogs/wwrulerpanel.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"

#include <utility>

TControl* AddRichEditorRuler(TForm* Form, TwwCustomRichEdit* Control)
{
    auto* Window = dynamic_cast<TwwRichEditForm*>(Form);
    // A form that is not the editor window gets no ruler, and nullptr is returned.
    if (Window == nullptr)
        return nullptr;
    auto* Ruler = new TwwRulerPanel(Control);
    Ruler->SetParent(Window);
    Ruler->SetTop(Window->FormatBar->Top() + Window->FormatBar->Height() + 10);
    // The ruler is 27 pixels high above 96 pixels per inch, otherwise 25.
    Ruler->SetHeight(Screen->PixelsPerInch() > 96 ? 27 : 25);
    // The ruler is aligned to the top, has its drawing rect reset, and is then freed from
    // alignment before its final width is set.
    Ruler->SetAlign(alTop);
    Ruler->SetBevelOuter(bvNone);
    Ruler->SetCaption("");
    Ruler->ResetDrawingRect();
    Ruler->SetAlign(alNone);
    if (Control->UsesPrinterWidth())
        Ruler->SetWidthFromPrinter(Control);
    else
        Ruler->SetWidth(Window->Width());
    // The drawing rect is reset again after the final width, so the markers are created at that
    // size.
    Ruler->ResetDrawingRect();
    Ruler->CreateMarkers(Control);
    // The window keeps the ruler so that the ruler menu item, bevel and page setup can reach it.
    Window->SetRuler(Ruler);
    return Ruler;
}

void InstallRichEditorWindow()
{
    TwwRichEditorHook Hook;
    Hook.CreateEditorForm = [](TwwCustomRichEdit*) -> TForm* {
        return new TwwRichEditForm(Application);
    };
    Hook.AddRuler = AddRichEditorRuler;
    // Edit becomes the window's working FRichEdit1 and takes focus. Control is kept as the edited
    // control, whose menu handlers and print job name the commands consult.
    Hook.AttachRichEdit = [](TForm* Form, TwwCustomRichEdit* Edit, TwwCustomRichEdit* Control) {
        auto* Window = dynamic_cast<TwwRichEditForm*>(Form);
        if (Window == nullptr)
            return;
        Window->SetRichEdit1(Edit);
        Window->SetEditedRichEdit(Control);
        Window->SetActiveControl(Edit);
    };
    Hook.ExecuteParagraphDialog = ExecuteRichParagraphDialog;
    Hook.ExecuteTabDialog = ExecuteRichTabDialog;
    InstallRichEditorHook(std::move(Hook));
}
