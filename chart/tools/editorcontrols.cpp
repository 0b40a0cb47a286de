#include "chart/tools/editorcontrols.h"

#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/updown.h"

#include <string>

TUpDown* AttachUpDown(TComponent* Owner, TEdit* Edit, const char* Name, int Min, int Max,
                      int Position)
{
    Edit->SetText(std::to_string(Position));
    auto* UpDown = new TUpDown(Owner);
    UpDown->SetName(Name);
    UpDown->SetParent(Edit->Parent());
    UpDown->SetMin(Min);
    UpDown->SetMax(Max);
    UpDown->SetPosition(Position);
    UpDown->SetAssociate(Edit);
    return UpDown;
}
