// dataaware/dialogs/wwricheditor.cpp
#include "dataaware/dialogs/wwricheditor.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichedhook.h"
#include "dataaware/dialogs/wwrich.h"
#include "platform/ui/application.h"

void InstallRichEditorWindow()
{
    TwwRichEditorHook Hook;
    Hook.CreateEditorForm = [](TwwCustomRichEdit*) -> TForm* {
        return new TwwRichEditForm(Application);
    };
    Hook.AttachRichEdit = [](TForm* Form, TwwCustomRichEdit* Edit, TwwCustomRichEdit* Control) {
        auto* Window = dynamic_cast<TwwRichEditForm*>(Form);
        if (Window == nullptr)
            return;
        Window->SetRichEdit1(Edit);
        Window->SetEditedRichEdit(Control);
        Window->SetActiveControl(Edit);
    };
    InstallRichEditorHook(std::move(Hook));
}
