#include "dataaware/grid/wwlookupwrite.h"

#include "dataaware/base/wwlookuplinks.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tabledesc.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/input.h"

namespace {

bool IsDetailLookupTable(TDataSet* Table)
{
    auto* T = dynamic_cast<TTable*>(Table);
    return T != nullptr && T->MasterSource() != nullptr;
}

} // namespace

std::vector<std::string> TwwLookupWriter::KeyFieldNames() const
{
    TField* Bound = FCombo.BoundField();
    if (Bound == nullptr)
        return {};
    if (Bound->Lookup())
        return SplitFieldNames(Bound->KeyFields());
    const std::vector<std::string> Names =
        SplitFieldNames(wwcommon::GetLookupLinkForField(FCombo.BoundDataSet(), Bound->FieldName()));
    std::vector<std::string> Keys;
    for (std::size_t I = 0; I + 1 < Names.size(); I += 2)
        Keys.push_back(Names[I]);
    return Keys;
}

void TwwLookupWriter::DeriveLookupField()
{
    TField* Bound = FCombo.BoundField();
    if (Bound == nullptr)
        return;
    std::string Derived;
    if (Bound->Lookup()) {
        Derived = Bound->LookupKeyFields();
    } else {
        const std::vector<std::string> Names = SplitFieldNames(
            wwcommon::GetLookupLinkForField(FCombo.BoundDataSet(), Bound->FieldName()));
        for (std::size_t I = 0; I + 1 < Names.size(); I += 2)
            Derived += (Derived.empty() ? "" : ";") + Names[I + 1];
    }
    if (!Derived.empty())
        FCombo.SetLookupField(Derived);
}

void TwwLookupWriter::SaveTextAndValue()
{
    FCombo.FState.SavedText = FCombo.Text();
    FCombo.FState.SavedValue = FCombo.Values()->V1;
}

void TwwLookupWriter::RestoreSaved()
{
    TwwLookupValues* Values = FCombo.Values();
    Values->D = FCombo.FState.SavedText;
    Values->V1 = FCombo.FState.SavedValue;
    FCombo.SetText(FCombo.FState.SavedText);
}

void TwwLookupWriter::TakeListSelection()
{
    if (FCombo.SearchTimer()->Enabled()) {
        FCombo.SearchTimer()->SetEnabled(false);
        FCombo.PerformSearch();
        return;
    }
    TwwLookupValues* Values = FCombo.Values();
    if (FCombo.ListVisible() && Values->SelectedRow < 0)
        return;
    TField* Display = Values->DisplayField();
    if (Display == nullptr)
        return;
    Values->D = Display->AsString();
    Values->V1 = Values->ValueIsDisplay() ? Values->D : LookupFieldText(Values->ValueField(0));
    if (Values->ValueField(1) != nullptr)
        Values->V2 = LookupFieldText(Values->ValueField(1));
    if (Values->ValueField(2) != nullptr)
        Values->V3 = LookupFieldText(Values->ValueField(2));
}

void TwwLookupWriter::ApplyListSelection()
{
    TwwDBCustomLookupCombo& C = FCombo;
    C.FState.Found = true;
    TFieldDataLink* Link = C.DataLink();
    if (C.DataSource() != nullptr && !Link->Editing() && !C.Modified())
        return;
    if (C.DataSource() != nullptr && C.BoundField() != nullptr)
        Link->Edit();
    const bool Linked = C.IsLinkedLookup();
    if (C.DataSource() != nullptr && !Link->Editing() && !Linked)
        return;
    if (Linked) {
        auto* Table = dynamic_cast<TTable*>(C.BoundDataSet());
        if ((Table != nullptr && Table->ReadOnly()) || C.ReadOnly())
            return;
    }
    if (Link->Active() && Link->Editing())
        Link->Modified();
    {
        TFlagScope FromList(C.FState.SettingTextFromList);
        C.SetText(C.Values()->D);
    }
    C.SelectAll();
    C.FState.LastSearched = C.Text();
}

void TwwLookupWriter::HideList()
{
    FCombo.DropDownPart()->Hide();
}

void TwwLookupWriter::CloseUp(bool Accept)
{
    TwwDBCustomLookupCombo& C = FCombo;
    if (C.FState.Closing)
        return;
    TFlagScope Closing(C.FState.Closing);
    if (C.ListVisible())
        CloseVisibleList(Accept);
    else
        CloseHiddenList();
}

void TwwLookupWriter::CloseVisibleList(bool Accept)
{
    TwwDBCustomLookupCombo& C = FCombo;
    TwwLookupValues* Values = C.Values();
    TDataSet* BoundSet = C.BoundDataSet();
    TField* Bound = C.BoundField();
    const bool Linked = C.IsLinkedLookup();
    try {
        const bool Matched = C.FState.Found;
        bool TextAccepted = false;
        bool WritePath = true;
        if (Accept && !Matched) {
            if (!Linked && !C.DataLink()->Editing() && BoundSet != nullptr) {
                WritePath = false;
            } else {
                HideList();
                C.Invalidate();
                C.FState.Found = true;
                if ((C.Style() == csDropDown && Values->ValueIsDisplay()) || C.OnUnmatchedText) {
                    TextAccepted = true;
                    if (C.OnUnmatchedText && !C.Text().empty()) {
                        TFlagScope Suppress(C.FState.Suppress);
                        C.OnUnmatchedText(&C, C.LookupTable(), C.Text(), TextAccepted);
                    }
                    if (!TextAccepted) {
                        const std::string Saved = C.FState.SavedText;
                        SetDisplayValue(Saved);
                        C.SetText(Saved);
                        SetLookupValue(C.FState.SavedValue);
                        C.DropDownPart()->Finish();
                        return;
                    }
                    C.FState.SavedText = C.Text();
                    if (Values->ValueIsDisplay()) {
                        const std::string Text = C.Text();
                        SetLookupValue(Text);
                        SetDisplayValue(Text);
                        Values->V1 = Text;
                        Values->D = Text;
                        if (Bound != nullptr && Bound->AsString() != Text &&
                            C.DataLink()->Editing())
                            Bound->SetAsString(Text);
                    } else if (!Linked) {
                        Values->V1 = LookupFieldText(Values->ValueField(0));
                        if (BoundSet == nullptr)
                            C.SetText(C.FState.TextAtLastSearch);
                    }
                } else if (C.Style() == csDropDown && !Values->ValueIsDisplay() &&
                           C.Text() != C.FState.SavedText) {
                    C.SetText(C.FState.SavedText);
                    Values->D = C.FState.SavedText;
                    if (!Linked)
                        Values->V1 = C.FState.SavedValue;
                }
            }
        }
        if (WritePath && Accept && (C.DataLink()->Editing() || Linked || BoundSet == nullptr)) {
            if (BoundSet == nullptr) {
                if (Matched && !TextAccepted)
                    C.SetText(Values->ValueIsDisplay() ? Values->D
                                                       : LookupFieldText(Values->DisplayField()));
                if (Matched) {
                    ApplyListSelection();
                } else if ((C.Style() == csDropDownList && !TextAccepted) ||
                           !Values->ValueIsDisplay()) {
                    if (C.AllowClearKey()) {
                        if (!TextAccepted) {
                            C.SetText("");
                            Values->V1.clear();
                        }
                    } else if (!TextAccepted) {
                        RestoreSaved();
                    }
                }
            } else if (Linked) {
                C.Update();
                HideList();
                bool Changed = false;
                WriteLookupValues(Changed);
                Accept = Changed;
                C.SetText(LookupFieldText(Bound));
                C.SelectAll();
            } else {
                bool Changed = false;
                for (int I = 1; I < 3; ++I) {
                    TField* Extra = Values->ValueField(I);
                    TField* Same =
                        Extra != nullptr ? BoundSet->FindField(Extra->FieldName()) : nullptr;
                    if (Same != nullptr && Values->SelectedRow >= 0 &&
                        Same->AsString() != Extra->AsString()) {
                        Changed = true;
                        Same->SetAsString(Extra->AsString());
                    }
                }
                if (Bound != nullptr && Bound->AsString() != Values->V1)
                    Changed = true;
                if (Changed && Bound != nullptr) {
                    try {
                        TFlagScope Writing(C.FState.WritingBack);
                        if (C.Style() == csDropDownList && !Matched && !Values->ValueIsDisplay())
                            C.SetText(Values->D);
                        Bound->SetAsString(Values->V1);
                    } catch (...) {
                        if (!C.Focused())
                            RestoreSaved();
                        C.Repaint();
                        throw;
                    }
                }
                if (!Changed && C.Style() == csDropDownList && !Matched) {
                    Values->D = C.FState.SavedText;
                    if (C.OnUnmatchedText && !TextAccepted)
                        Values->V1 = C.FState.SavedValue;
                    C.SetText(C.FState.SavedText);
                }
                Accept = Changed;
                C.Repaint();
            }
        } else {
            Accept = false;
        }
        HideList();
        C.Invalidate();
        if (!C.TextEditable() && C.HandleAllocated())
            HideCaret(C.Handle());
        if (Accept) {
            TDataSet* Table = C.LookupTable();
            if (Table != nullptr && Table->Active()) {
                TwwSearchScope Scope(dynamic_cast<TwwTable*>(Table));
                Table->UpdateCursorPos();
                Table->Resync({});
            }
            SaveTextAndValue();
        }
        C.TCustomEdit::SetModified(Accept);
        if (C.OnCloseUp)
            C.OnCloseUp(&C, C.LookupTable(), BoundSet, Accept);
        C.DropDownPart()->Finish();
    } catch (...) {
        HideList();
        C.FState.Suppress = false;
        C.FState.WritingBack = false;
        C.Invalidate();
        C.DropDownPart()->Finish();
        throw;
    }
}

void TwwLookupWriter::CloseHiddenList()
{
    TwwDBCustomLookupCombo& C = FCombo;
    TwwLookupValues* Values = C.Values();
    TField* Display = Values->DisplayField();
    if (Display == nullptr)
        return;
    const bool Changed = C.Text() != C.FState.SavedText;
    if (C.OnUnmatchedText && Changed && !C.FState.Suppress &&
        (C.IsLinkedLookup() || !Display->Calculated())) {
        C.SetLookupOrder(true);
        if (!C.Text().empty())
            C.PerformSearch();
        else
            C.FState.Found = false;
        if (!C.FState.Found && !C.Text().empty()) {
            bool Accept = true;
            {
                TFlagScope Suppress(C.FState.Suppress);
                C.OnUnmatchedText(&C, C.LookupTable(), C.Text(), Accept);
            }
            if (!Accept)
                RestoreSaved();
        }
        C.FState.SavedText = C.Text();
    } else if (C.Style() == csDropDown && !Values->ValueIsDisplay() && Changed &&
               !C.FState.Suppress && !C.FState.Found) {
        RestoreSaved();
    }
}

void TwwLookupWriter::UpdateData()
{
    TwwDBCustomLookupCombo& C = FCombo;
    TField* Bound = C.BoundField();
    if (Bound == nullptr)
        return;
    TwwLookupValues* Values = C.Values();
    if (!C.FState.Suppress && !C.Text().empty() && !C.ListVisible())
        C.CloseUp(true);
    if (C.IsLinkedLookup()) {
        if (Values->SelectedRow >= 0) {
            bool Changed = false;
            WriteLookupValues(Changed);
        }
        return;
    }
    if (Values->ValueIsDisplay()) {
        if (Bound->AsString() != C.Text())
            Bound->SetEditText(C.Text());
        if (Values->V1 != C.Text() && !C.FState.TypingDropDown)
            Values->SetValue(C.Text());
    } else if (Bound->AsString() != Values->V1) {
        Bound->SetAsString(Values->V1);
    }
    if (Values->SelectedRow >= 0 || C.IsDialogStyle())
        for (int I = 1; I < 3; ++I)
            if (TField* Extra = Values->ValueField(I))
                if (TField* Same = C.BoundDataSet()->FindField(Extra->FieldName()))
                    Same->Assign(Extra);
}

void TwwLookupWriter::WriteLookupValues(bool& Changed)
{
    TwwDBCustomLookupCombo& C = FCombo;
    Changed = false;
    if (FWriting)
        return;
    TFlagScope Writing(FWriting);
    TwwLookupValues* Values = C.Values();
    TDataSet* BoundSet = C.BoundDataSet();
    const std::vector<std::string> Names = KeyFieldNames();
    std::vector<TField*> Keys;
    for (const std::string& Name : Names)
        Keys.push_back(BoundSet != nullptr ? BoundSet->FindField(Name) : nullptr);
    const std::string* Texts[3] = {&Values->V1, &Values->V2, &Values->V3};
    auto Differs = [&](std::size_t I) {
        return I < Keys.size() && Keys[I] != nullptr && Keys[I]->EditText() != *Texts[I];
    };
    Changed = Keys.empty() || Differs(0) || (Values->ValueField(1) != nullptr && Differs(1)) ||
              (Values->ValueField(2) != nullptr && Differs(2));
    struct TRepaint {
        TwwDBCustomLookupCombo& C;
        ~TRepaint() { C.Invalidate(); }
    } Repaint{C};
    if (!Changed || BoundSet == nullptr)
        return;
    TFlagScope Update(C.FState.InternalUpdate);
    auto* Table = dynamic_cast<TTable*>(BoundSet);
    if (Table != nullptr && Table->ReadOnly())
        return;
    if (!BoundSet->CanModify() || C.ReadOnly())
        return;
    C.DataSource()->Edit();
    if (BoundSet->State() != dsEdit && BoundSet->State() != dsInsert)
        return;
    // A detail lookup table is positioned by its master: only the last key is the combo's.
    const std::size_t First =
        IsDetailLookupTable(C.LookupTable()) && !Keys.empty() ? Keys.size() - 1 : 0;
    for (std::size_t I = First; I < Keys.size() && I < 3; ++I) {
        if (I > 0 && Values->ValueField(static_cast<int>(I)) == nullptr)
            continue;
        if (Keys[I] != nullptr && Keys[I]->EditText() != *Texts[I])
            Keys[I]->SetEditText(*Texts[I]);
    }
}

void TwwLookupWriter::DataChange()
{
    TwwDBCustomLookupCombo& C = FCombo;
    if (C.FState.InternalUpdate || C.ClosingUp())
        return;
    TField* Bound = C.BoundField();
    TwwLookupValues* Values = C.Values();
    if (Bound == nullptr || C.ComponentState().Contains(csLoading)) {
        if (!C.OnPerformCustomSearch)
            C.SetText("");
        return;
    }
    auto* WwTable = dynamic_cast<TwwTable*>(C.LookupTable());
    const bool DetailWw = WwTable != nullptr && WwTable->MasterSource() != nullptr;
    const bool Linked = C.IsLinkedLookup();
    bool ShowOnly = false;
    if (DetailWw && Linked && !FInDataChange) {
        C.SetText(Bound->AsString());
        ShowOnly = true;
    } else if (Values->LookupActive() && DetailWw && WwTable->MasterSource() == C.DataSource()) {
        const std::vector<std::string> Masters = SplitFieldNames(WwTable->MasterFields());
        TField* Master = !Masters.empty() ? C.BoundDataSet()->FindField(Masters[0]) : nullptr;
        if (Master != nullptr && WwTable->IndexFieldCount() > 0 &&
            Master->AsString() != WwTable->IndexFields(0)->AsString() && !Bound->IsNull())
            ShowOnly = true;
    }
    if (!ShowOnly) {
        TFlagScope InChange(FInDataChange);
        ++C.FState.ListUpdating;
        ++Values->ShowingBound;
        struct TDone {
            TwwDBCustomLookupCombo& C;
            ~TDone()
            {
                --C.FState.ListUpdating;
                --C.Values()->ShowingBound;
            }
        } Done{C};
        if (Values->ValueField(1) != nullptr || Values->ValueField(2) != nullptr) {
            Values->FindCurrent(false);
            Values->D = LookupFieldText(Values->DisplayField());
            C.SetText(Values->D);
        }
        const std::string Value = Bound->AsString();
        SetLookupValue(Value);
        if (Values->LookupActive() && !Values->ValueIsDisplay() && Values->ValueField(0) &&
            Value.empty()) {
            Values->D.clear();
            C.SetText("");
        }
        for (int I = 1; I < 3; ++I) {
            TField* Extra = Values->ValueField(I);
            TField* Same =
                Extra != nullptr ? C.BoundDataSet()->FindField(Extra->FieldName()) : nullptr;
            if (Same == nullptr)
                continue;
            std::string& Held = I == 1 ? Values->V2 : Values->V3;
            if (Same->AsString() != Held) {
                Values->D = LookupFieldText(Values->DisplayField());
                C.SetText(Values->D);
            }
            Held = Same->AsString();
        }
        if (C.BoundDataSet()->State() == dsBrowse)
            SaveTextAndValue();
        if (DetailWw && Linked)
            C.SetText(Bound->AsString());
    }
    if (C.Focused() && C.TextEditable())
        C.SelectAll();
}

void TwwLookupWriter::SetLookupValue(const std::string& Value)
{
    TwwDBCustomLookupCombo& C = FCombo;
    TwwLookupValues* Values = C.Values();
    if (C.DataLink()->Active() && Values->LookupActive() && C.BoundDataSet() == C.LookupTable())
        throw EInvalidOperation(wwDuplicateSourceText);
    const bool Force =
        (C.Text().empty() && !Value.empty()) || (Values->ValueIsDisplay() && C.Text() != Value);
    if (Values->V1 == Value && !Force)
        return;
    if (Values->LookupActive()) {
        if (!C.FState.WritingBack)
            Values->SetValue(Value);
        C.SetText(Values->D);
        return;
    }
    if (C.LookupField().empty() && C.LookupTable() == nullptr) {
        C.SetText(Value);
        return;
    }
    if (C.LookupTable() != nullptr && !C.LookupTable()->Active()) {
        if (C.OnPerformCustomSearch) {
            bool Found = false;
            {
                TFlagScope Running(C.FState.CustomSearchRunning);
                TFlagScope Update(C.FState.InternalUpdate);
                C.OnPerformCustomSearch(&C, C.LookupTable(), C.LookupField(), Value, true, Found);
            }
            Values->V1 = Value;
            if (Found) {
                TField* Display = C.LookupTable()->FindField(Values->DisplayFieldName());
                Values->D = Display != nullptr ? Display->DisplayText() : Value;
            }
        } else {
            C.SetText(Value);
        }
    }
}

void TwwLookupWriter::SetDisplayValue(const std::string& Text)
{
    TwwLookupValues* Values = FCombo.Values();
    if (Values->D != Text && Values->LookupActive()) {
        Values->SearchDisplay(Text);
        FCombo.SetText(Values->D);
    }
}

void TwwLookupWriter::SyncTextWithLookup()
{
    TwwLookupValues* Values = FCombo.Values();
    const std::string Before = Values->V1;
    SetLookupValue("");
    if (Values->FindCurrent(false)) {
        Values->D = LookupFieldText(Values->DisplayField());
        FCombo.SetText(Values->D);
    } else {
        Values->D.clear();
        FCombo.SetText("");
    }
    Values->V1 = Before;
}
