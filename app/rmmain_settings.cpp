// app/rmmain_settings.cpp: the general settings window's controls, read by name.
#include "app/rmmain_settings.h"

#include "app/general.h"
#include "controls/entry/ovcef.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiobutton.h"

namespace {

// Every lookup goes through frmGeneral, so while that window does not exist each reader below gets
// nullptr and falls back to its default.
TComponent* Find(const std::string& Name)
{
    return frmGeneral != nullptr ? frmGeneral->FindComponent(Name) : nullptr;
}

} // namespace

std::string GeneralText(const std::string& Name)
{
    if (auto* Edit = dynamic_cast<TCustomEdit*>(Find(Name)))
        return Edit->Text();
    return "";
}

bool GeneralChecked(const std::string& Name)
{
    TComponent* Control = Find(Name);
    // A name may belong to either kind of button; any other control type, or a missing one, reads
    // as unchecked.
    if (auto* Box = dynamic_cast<TCheckBox*>(Control))
        return Box->Checked();
    if (auto* Radio = dynamic_cast<TRadioButton*>(Control))
        return Radio->Checked();
    return false;
}

int GeneralMinutes(int Default)
{
    TComponent* Control = Find("nMinutes");
    try {
        // The entry field is tried first; a plain edit's text goes through std::stoi, which throws
        // on text such as "abc", so the catch returns Default.
        if (auto* Field = dynamic_cast<TOvcBaseEntryField*>(Control))
            return Field->GetIntegerValue();
        if (auto* Edit = dynamic_cast<TCustomEdit*>(Control))
            return std::stoi(Edit->Text());
    } catch (const std::exception&) {
    }
    return Default;
}

int GeneralItemIndex(const std::string& Name)
{
    // A missing control reads as index 0, the first item.
    if (auto* Combo = dynamic_cast<TCustomComboBox*>(Find(Name)))
        return Combo->ItemIndex();
    return 0;
}
