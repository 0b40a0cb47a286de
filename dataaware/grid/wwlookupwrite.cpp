/*
 * Carries a lookup combo's choice from its popup list into the dataset it is bound to, and the
 * bound record's value back into the combo. TakeListSelection copies the highlighted lookup
 * record's display and value texts into the popup grid. CloseUp then accepts or rejects typed or
 * chosen text and writes it, either into the bound field or, for a linked lookup, into the key
 * fields through WriteLookupValues. DataChange and SetLookupValue work the other way: they
 * reposition the list and text when the bound data changes. The combo's FState flags (Found,
 * Suppress, WritingBack, InternalUpdate, SavedText and SavedValue) are shared by all of these, and
 * FWriting and FInDataChange guard against reentry.
 */
#include "dataaware/grid/wwlookupwrite.h"

#include "dataaware/base/wwcommon.h"
#include "dataaware/base/wwlookuplinks.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwgriddatalink.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tabledesc.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/input.h"

namespace {

// True only for a TTable whose MasterSource is set; any other dataset type, or null, gives false.
bool IsDetailLookupTable(TDataSet* Table)
{
    auto* T = dynamic_cast<TTable*>(Table);
    return T != nullptr && T->MasterSource() != nullptr;
}

} // namespace

// A lookup field gives its KeyFields directly. Otherwise the field's LookupLinks entry is read as
// pairs of bound key and lookup field, and the first name of each pair is kept. For example, names
// A, X, B, Y give A and B. A trailing unpaired name is dropped by the I + 1 bound. The result is
// empty without a bound field.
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

// Reads the same pairs as KeyFieldNames but keeps the second name of each pair, joined with ";":
// names A, X, B, Y give "X;Y". A lookup field gives its LookupKeyFields as they stand. LookupField
// is left unchanged when nothing is derived.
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

// This is the state that RestoreSaved and the rejection paths of CloseVisibleList and
// CloseHiddenList put back.
void TwwLookupWriter::SaveTextAndValue()
{
    FCombo.FState.SavedText = FCombo.Text();
    FCombo.FState.SavedValue = FCombo.List()->Value();
}

void TwwLookupWriter::RestoreSaved()
{
    TwwPopupGrid* List = FCombo.List();
    List->SetDisplayText(FCombo.FState.SavedText);
    List->SetValueText(0, FCombo.FState.SavedValue);
    FCombo.SetText(FCombo.FState.SavedText);
}

// A pending incremental search takes precedence: its timer is stopped, the search runs at once,
// and nothing is taken from the list. With the list showing but no row selected, or with no
// display field, the grid's texts stay as they are.
void TwwLookupWriter::TakeListSelection()
{
    if (FCombo.SearchTimer()->Enabled()) {
        FCombo.SearchTimer()->SetEnabled(false);
        FCombo.PerformSearch();
        return;
    }
    TwwPopupGrid* List = FCombo.List();
    if (FCombo.ListVisible() && List->SelectedRow() < 0)
        return;
    TField* Display = List->DisplayField();
    if (Display == nullptr)
        return;
    // The record of the highlighted row (the dialog's combo shows no list).
    TwwGridDataLink* Link = List->DataLink();
    // Moves the lookup dataset by the difference so that the field reads below come from the
    // highlighted row. For example, row 5 with active record 2 moves by 3.
    if (List->SelectedRow() >= 0 && Link->Active() && List->SelectedRow() != Link->ActiveRecord() &&
        !wwcommon::InheritsFromClassName(&FCombo, "TwwDBLookupComboDlg"))
        Link->DataSet()->MoveBy(List->SelectedRow() - Link->ActiveRecord());
    List->SetDisplayText(Display->AsString());
    // When value and display are one field, the value text is the display text just set.
    if (List->ValueIsDisplay())
        List->SetValueText(0, List->DisplayValue());
    else
        List->SetValueText(0, LookupFieldText(List->ValueField(0)));
    // The second and third value fields are optional; only the resolved ones are copied.
    for (int I = 1; I < 3; ++I)
        if (List->ValueField(I) != nullptr)
            List->SetValueText(I, LookupFieldText(List->ValueField(I)));
}

// Marks the choice as matched, tries to put the bound record into edit mode, and shows the list's
// display text. It returns early in three cases: the combo is bound but neither editing nor
// modified; a non-linked combo could not enter edit mode; or, for a linked lookup, the bound table
// or the combo is read-only.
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
        // SettingTextFromList is raised only for this SetText call, and the scope lowers it at the
        // end of the block.
        TFlagScope FromList(C.FState.SettingTextFromList);
        C.SetText(C.List()->DisplayValue());
    }
    C.SelectAll();
    // The applied text becomes the latest searched text.
    C.FState.LastSearched = C.Text();
}

void TwwLookupWriter::HideList()
{
    FCombo.DropDownPart()->Hide();
}

// The Closing flag makes a nested call, such as one from a handler fired during the close, return
// at once; the scope clears the flag again on exit.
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

// Works in two stages. First, for an accepted close whose text matched no record: a non-linked
// combo whose bound dataset is not editing writes nothing. Otherwise the text is either accepted
// (drop-down style with value as display, or an OnUnmatchedText handler that agrees) or reverted
// to the saved text. Second, the result is written: only the combo's own text and value without a
// bound dataset, the key fields for a linked lookup, or else the bound field and same-named extra
// fields.
void TwwLookupWriter::CloseVisibleList(bool Accept)
{
    TwwDBCustomLookupCombo& C = FCombo;
    TwwPopupGrid* List = C.List();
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
                if ((C.Style() == csDropDown && List->ValueIsDisplay()) || C.OnUnmatchedText) {
                    TextAccepted = true;
                    if (C.OnUnmatchedText && !C.Text().empty()) {
                        TFlagScope Suppress(C.FState.Suppress);
                        // Suppress stays raised while the handler runs; UpdateData and
                        // CloseHiddenList check it before acting on the text.
                        C.OnUnmatchedText(&C, C.LookupTable(), C.Text(), TextAccepted);
                    }
                    // On rejected text the saved display, text and value come back and the close
                    // ends here, without SetModified, OnCloseUp or any write.
                    if (!TextAccepted) {
                        const std::string Saved = C.FState.SavedText;
                        SetDisplayValue(Saved);
                        C.SetText(Saved);
                        SetLookupValue(C.FState.SavedValue);
                        C.DropDownPart()->Finish();
                        return;
                    }
                    // Accepted text becomes the remembered text, so a later restore returns to it.
                    C.FState.SavedText = C.Text();
                    if (List->ValueIsDisplay()) {
                        const std::string Text = C.Text();
                        SetLookupValue(Text);
                        SetDisplayValue(Text);
                        List->SetValueText(0, Text);
                        List->SetDisplayText(Text);
                        // The field itself is overwritten only while the bound link is editing and
                        // only when it holds a different string.
                        if (Bound != nullptr && Bound->AsString() != Text &&
                            C.DataLink()->Editing())
                            Bound->SetAsString(Text);
                    } else if (!Linked) {
                        // A separate value field takes its text from the lookup table's current
                        // record; without a bound dataset the text returns to what it was at the
                        // last search.
                        List->SetValueText(0, LookupFieldText(List->ValueField(0)));
                        if (BoundSet == nullptr)
                            C.SetText(C.FState.TextAtLastSearch);
                    }
                } else if (C.Style() == csDropDown && !List->ValueIsDisplay() &&
                           C.Text() != C.FState.SavedText) {
                    // In drop-down style with a separate value field and no handler, unmatched
                    // typed text is replaced by the saved text; a linked lookup keeps its value
                    // text.
                    C.SetText(C.FState.SavedText);
                    List->SetDisplayText(C.FState.SavedText);
                    if (!Linked)
                        List->SetValueText(0, C.FState.SavedValue);
                }
            }
        }
        // Writing needs an accepted close and a target: an editing link, a linked lookup, or no
        // bound dataset at all. Any other case ends with Accept false.
        if (WritePath && Accept && (C.DataLink()->Editing() || Linked || BoundSet == nullptr)) {
            if (BoundSet == nullptr) {
                // Without a bound dataset, a match shows its display text. With no match in
                // drop-down-list style, or with a separate value field, text and value are cleared
                // when AllowClearKey is set and restored otherwise, unless a handler accepted the
                // text.
                if (Matched && !TextAccepted)
                    C.SetText(List->ValueIsDisplay() ? List->DisplayValue()
                                                     : LookupFieldText(List->DisplayField()));
                if (Matched) {
                    ApplyListSelection();
                } else if ((C.Style() == csDropDownList && !TextAccepted) ||
                           !List->ValueIsDisplay()) {
                    if (C.AllowClearKey()) {
                        if (!TextAccepted) {
                            C.SetText("");
                            List->SetValueText(0, "");
                        }
                    } else if (!TextAccepted) {
                        RestoreSaved();
                    }
                }
            } else if (Linked) {
                // The combo is updated and the list hidden before the key fields are written; the
                // text then shows the bound field. Accept becomes whether any key changed.
                C.Update();
                HideList();
                bool Changed = false;
                WriteLookupValues(Changed);
                Accept = Changed;
                C.SetText(LookupFieldText(Bound));
                C.SelectAll();
            } else {
                // Extra value fields are copied into same-named bound fields when a row is
                // selected and the strings differ. Such a copy counts as a change even when the
                // bound field already holds the list value.
                bool Changed = false;
                for (int I = 1; I < 3; ++I) {
                    TField* Extra = List->ValueField(I);
                    TField* Same =
                        Extra != nullptr ? BoundSet->FindField(Extra->FieldName()) : nullptr;
                    if (Same != nullptr && List->SelectedRow() >= 0 &&
                        Same->AsString() != Extra->AsString()) {
                        Changed = true;
                        Same->SetAsString(Extra->AsString());
                    }
                }
                if (Bound != nullptr && Bound->AsString() != List->Value())
                    Changed = true;
                // WritingBack is raised while the bound field is set, and SetLookupValue does not
                // move the list while it is raised. If the write throws, an unfocused combo gets
                // its saved state back before the exception goes on.
                if (Changed && Bound != nullptr) {
                    try {
                        TFlagScope Writing(C.FState.WritingBack);
                        if (C.Style() == csDropDownList && !Matched && !List->ValueIsDisplay())
                            C.SetText(List->DisplayValue());
                        Bound->SetAsString(List->Value());
                    } catch (...) {
                        if (!C.Focused())
                            RestoreSaved();
                        C.Repaint();
                        throw;
                    }
                }
                // If nothing was written after an unmatched close in drop-down-list style, the
                // display and text return to the saved text. The saved value is restored only when
                // a handler exists and did not accept the text.
                if (!Changed && C.Style() == csDropDownList && !Matched) {
                    List->SetDisplayText(C.FState.SavedText);
                    if (C.OnUnmatchedText && !TextAccepted)
                        List->SetValueText(0, C.FState.SavedValue);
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
        // After an accepted close, the lookup table's cursor is resynced inside a TwwSearchScope,
        // and the new text and value are remembered.
        if (Accept) {
            TDataSet* Table = C.LookupTable();
            if (Table != nullptr && Table->Active()) {
                TwwSearchScope Scope(dynamic_cast<TwwTable*>(Table));
                Table->UpdateCursorPos();
                Table->Resync({});
            }
            SaveTextAndValue();
        }
        // The edit's Modified flag, and the Accept passed to OnCloseUp, both reflect whether the
        // close was accepted.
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

// Acts only on text that differs from SavedText. With an OnUnmatchedText handler, and either a
// linked lookup or a display field that is not calculated, the text is searched in lookup order;
// an unmatched non-empty text goes to the handler, which can reject it. Empty text counts as
// unmatched but is not passed on. Without a handler, drop-down style with a separate value field
// restores the saved state when nothing was found.
void TwwLookupWriter::CloseHiddenList()
{
    TwwDBCustomLookupCombo& C = FCombo;
    TwwPopupGrid* List = C.List();
    TField* Display = List->DisplayField();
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
        // SavedText takes the current text, which after a rejection is the restored one.
        C.FState.SavedText = C.Text();
    } else if (C.Style() == csDropDown && !List->ValueIsDisplay() && Changed &&
               !C.FState.Suppress && !C.FState.Found) {
        RestoreSaved();
    }
}

// Writes the combo's state into the bound field; it does nothing without a bound field. Unless
// Suppress is raised, non-empty text with the list hidden is first resolved through CloseUp(true).
// A linked lookup writes only its key fields, and only with a selected row.
void TwwLookupWriter::UpdateData()
{
    TwwDBCustomLookupCombo& C = FCombo;
    TField* Bound = C.BoundField();
    if (Bound == nullptr)
        return;
    TwwPopupGrid* List = C.List();
    if (!C.FState.Suppress && !C.Text().empty() && !C.ListVisible())
        C.CloseUp(true);
    if (C.IsLinkedLookup()) {
        if (List->SelectedRow() >= 0) {
            bool Changed = false;
            WriteLookupValues(Changed);
        }
        return;
    }
    // When value and display are one field, the bound field takes the text as edit text; otherwise
    // it takes the list value. While TypingDropDown is raised, the list value is not moved to the
    // typed text.
    if (List->ValueIsDisplay()) {
        if (Bound->AsString() != C.Text())
            Bound->SetEditText(C.Text());
        if (List->Value() != C.Text() && !C.FState.TypingDropDown)
            List->SetValue(C.Text());
    } else if (Bound->AsString() != List->Value()) {
        Bound->SetAsString(List->Value());
    }
    // Extra value fields go into same-named bound fields only with a selected row or in dialog
    // style.
    if (List->SelectedRow() >= 0 || C.IsDialogStyle())
        for (int I = 1; I < 3; ++I)
            if (TField* Extra = List->ValueField(I))
                if (TField* Same = C.BoundDataSet()->FindField(Extra->FieldName()))
                    Same->Assign(Extra);
}

// Compares the list's Value, Value2 and Value3 with the key fields by edit text; the second and
// third count only when their value field is resolved. Changed is also true when there are no key
// names. FWriting makes a nested call return at once with Changed false.
void TwwLookupWriter::WriteLookupValues(bool& Changed)
{
    TwwDBCustomLookupCombo& C = FCombo;
    Changed = false;
    if (FWriting)
        return;
    TFlagScope Writing(FWriting);
    TwwPopupGrid* List = C.List();
    TDataSet* BoundSet = C.BoundDataSet();
    const std::vector<std::string> Names = KeyFieldNames();
    std::vector<TField*> Keys;
    for (const std::string& Name : Names)
        Keys.push_back(BoundSet != nullptr ? BoundSet->FindField(Name) : nullptr);
    const std::string* Texts[3] = {&List->Value(), &List->Value2(), &List->Value3()};
    auto Differs = [&](std::size_t I) {
        return I < Keys.size() && Keys[I] != nullptr && Keys[I]->EditText() != *Texts[I];
    };
    Changed = Keys.empty() || Differs(0) || (List->ValueField(1) != nullptr && Differs(1)) ||
              (List->ValueField(2) != nullptr && Differs(2));
    // This object's destructor invalidates the combo on every return from here on.
    struct TRepaint {
        TwwDBCustomLookupCombo& C;
        ~TRepaint() { C.Invalidate(); }
    } Repaint{C};
    // Nothing is written when there is no change or no bound dataset. The same holds when the
    // table is read-only, the dataset cannot be modified, the combo is read-only, or Edit does not
    // reach dsEdit or dsInsert. InternalUpdate makes DataChange ignore these writes.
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
    // For example, with keys A and B and a detail lookup table, First is 1 and only B is set. At
    // most three keys are written, and the second and third only when their value field exists.
    for (std::size_t I = First; I < Keys.size() && I < 3; ++I) {
        if (I > 0 && List->ValueField(static_cast<int>(I)) == nullptr)
            continue;
        if (Keys[I] != nullptr && Keys[I]->EditText() != *Texts[I])
            Keys[I]->SetEditText(*Texts[I]);
    }
}

// Shows the bound record in the combo after bound data changes. It returns during the combo's own
// writes or while closing up. Without a bound field, or while loading, it clears the text unless a
// custom search handler is set. ShowOnly shows the raw bound text without moving the list. This
// happens for a linked lookup on a detail wwTable when not nested in another DataChange. It also
// happens for a table mastered by the combo's data source whose first index field does not match
// the master field of a non-null bound value.
void TwwLookupWriter::DataChange()
{
    TwwDBCustomLookupCombo& C = FCombo;
    if (C.FState.InternalUpdate || C.ClosingUp())
        return;
    TField* Bound = C.BoundField();
    TwwPopupGrid* List = C.List();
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
    } else if (List->LookupActive() && DetailWw && WwTable->MasterSource() == C.DataSource()) {
        const std::vector<std::string> Masters = SplitFieldNames(WwTable->MasterFields());
        TField* Master = !Masters.empty() ? C.BoundDataSet()->FindField(Masters[0]) : nullptr;
        if (Master != nullptr && WwTable->IndexFieldCount() > 0 &&
            Master->AsString() != WwTable->IndexFields(0)->AsString() && !Bound->IsNull())
            ShowOnly = true;
    }
    if (!ShowOnly) {
        TFlagScope InChange(FInDataChange);
        // This object's destructor ends the bound change on every exit, including an exception.
        List->BeginBoundChange();
        struct TDone {
            TwwPopupGrid* List;
            ~TDone() { List->EndBoundChange(); }
        } Done{List};
        // With extra value fields, the list is first positioned on the full bound key, so the
        // display comes from the record matching all of them.
        if (List->ValueField(1) != nullptr || List->ValueField(2) != nullptr) {
            List->FindCurrent(false);
            List->SetDisplayText(LookupFieldText(List->DisplayField()));
            C.SetText(List->DisplayValue());
        }
        const std::string Value = Bound->AsString();
        SetLookupValue(Value);
        // An empty bound value with a separate value field clears the display and the text.
        if (List->LookupActive() && !List->ValueIsDisplay() && List->ValueField(0) &&
            Value.empty()) {
            List->SetDisplayText("");
            C.SetText("");
        }
        for (int I = 1; I < 3; ++I) {
            TField* Extra = List->ValueField(I);
            TField* Same =
                Extra != nullptr ? C.BoundDataSet()->FindField(Extra->FieldName()) : nullptr;
            if (Same == nullptr)
                continue;
            // A same-named bound field that differs from the held second or third value makes the
            // display be re-read; the held value then takes the bound text.
            const std::string& Held = I == 1 ? List->Value2() : List->Value3();
            if (Same->AsString() != Held) {
                List->SetDisplayText(LookupFieldText(List->DisplayField()));
                C.SetText(List->DisplayValue());
            }
            List->SetValueText(I, Same->AsString());
        }
        // The texts are remembered only in browse state, so an edit in progress does not replace
        // them.
        if (C.BoundDataSet()->State() == dsBrowse)
            SaveTextAndValue();
        if (DetailWw && Linked)
            C.SetText(Bound->AsString());
    }
    if (C.Focused() && C.TextEditable())
        C.SelectAll();
}

// Refuses a combo whose lookup table is its own bound dataset. It skips the update when the list
// already holds Value, unless the text is empty for a non-empty value or differs while value is
// display. An active lookup moves the list (except while WritingBack) and shows its display. With
// neither lookup field nor table, the value is shown as is. An inactive table uses
// OnPerformCustomSearch when it is set and otherwise shows the value.
void TwwLookupWriter::SetLookupValue(const std::string& Value)
{
    TwwDBCustomLookupCombo& C = FCombo;
    TwwPopupGrid* List = C.List();
    if (C.DataLink()->Active() && List->LookupActive() && C.BoundDataSet() == C.LookupTable())
        throw EInvalidOperation(wwDuplicateSourceText);
    const bool Force =
        (C.Text().empty() && !Value.empty()) || (List->ValueIsDisplay() && C.Text() != Value);
    if (List->Value() == Value && !Force)
        return;
    if (List->LookupActive()) {
        if (!C.FState.WritingBack)
            List->SetValue(Value);
        C.SetText(List->DisplayValue());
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
                // InternalUpdate makes DataChange ignore changes made by the handler. A found
                // record's display field supplies the display text, falling back to the value when
                // that field is absent.
                C.OnPerformCustomSearch(&C, C.LookupTable(), C.LookupField(), Value, true, Found);
            }
            List->SetValueText(0, Value);
            if (Found) {
                TField* Display = C.LookupTable()->FindField(List->DisplayFieldName());
                List->SetDisplayText(Display != nullptr ? Display->DisplayText() : Value);
            }
        } else {
            C.SetText(Value);
        }
    }
}

// Acts only with an active lookup and a different display. The combo then shows whatever display
// the search leaves, which may not be Text.
void TwwLookupWriter::SetDisplayValue(const std::string& Text)
{
    TwwPopupGrid* List = FCombo.List();
    if (List->DisplayValue() != Text && List->LookupActive()) {
        List->SearchDisplay(Text);
        FCombo.SetText(List->DisplayValue());
    }
}

// Clears the list value, repositions on the bound record, and shows the found display text or
// clears it when nothing is found. The original value text is put back at the end.
void TwwLookupWriter::SyncTextWithLookup()
{
    TwwPopupGrid* List = FCombo.List();
    const std::string Before = List->Value();
    SetLookupValue("");
    List->FindCurrent(false);
    if (List->Found()) {
        List->SetDisplayText(LookupFieldText(List->DisplayField()));
        FCombo.SetText(List->DisplayValue());
    } else {
        List->SetDisplayText("");
        FCombo.SetText("");
    }
    List->SetValueText(0, Before);
}
