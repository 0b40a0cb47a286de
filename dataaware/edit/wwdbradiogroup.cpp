// dataaware/edit/wwdbradiogroup.cpp: TwwRadioGroup, the radio group bound to a field: the value
// each item stands for, the field shown as the chosen item, and the choice written back.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/edit/wwradiogroup.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/ui/messages.h"

namespace {

// Publishes the streamed properties once per process: the static local's initializer runs on the
// first call only, though every constructor calls this function. Entries with Default mark the
// value that is not written out, and ItemIndex is written only when IsItemIndexStored agrees.
void PublishRadioGroup()
{
    static const bool Done = [] {
        // The indents and controller types are published first, because the Indents and Controller
        // properties below refer to them.
        PublishWinButtonIndents();
        RegisterWwController();
        using G = TwwRadioGroup;
        TPublished<G>()
            .Property("Controller", &G::Controller, &G::SetController)
            .Property("DisableThemes", &G::DisableThemes, &G::SetDisableThemes)
            .Default(false)
            .Property("ItemIndex", &G::ItemIndex, &G::SetItemIndex)
            .Default(-1)
            .Stored(&G::IsItemIndexStored)
            .Property("TransparentActiveItem", &G::TransparentActiveItem,
                      &G::SetTransparentActiveItem)
            .Default(false)
            .Property("Frame", &G::Frame, &G::SetFrame)
            .Property("ButtonFrame", &G::ButtonFrame, &G::SetButtonFrame)
            .Property("Indents", &G::Indents, &G::SetIndents)
            .Property("Images", &G::Images, &G::SetImages)
            .Property("GlyphImages", &G::GlyphImages, &G::SetGlyphImages)
            .Property("ShowBorder", &G::ShowBorder, &G::SetShowBorder)
            .Default(true)
            .Property("ShowGroupCaption", &G::ShowGroupCaption, &G::SetShowGroupCaption)
            .Default(true)
            .Property("ShowFocusRect", &G::ShowFocusRect, &G::SetShowFocusRect)
            .Default(true)
            .Property("Transparent", &G::Transparent, &G::SetTransparent)
            .Default(false)
            .Property("ShowText", &G::ShowText, &G::SetShowText)
            .Default(true)
            .Property("NoSpacing", &G::NoSpacing, &G::SetNoSpacing)
            .Default(false)
            .Property("ArrowsModifySelection", &G::ArrowsModifySelection,
                      &G::SetArrowsModifySelection)
            .Default(false)
            .Property("Caption", &G::Caption, &G::SetCaption, "TCaption")
            .Property("Columns", &G::Columns, &G::SetColumns)
            .Default(1)
            .Property("DataField", &G::DataField, &G::SetDataField)
            .Property("DataSource", &G::DataSource, &G::SetDataSource)
            .Property("Items", &G::Items, &G::SetItems)
            .Property("ReadOnly", &G::ReadOnly, &G::SetReadOnly)
            .Default(false)
            .Property("TabStop", &G::TabStop, &G::SetTabStop)
            .Default(true)
            .Property("WordWrap", &G::WordWrap, &G::SetWordWrap)
            .Default(false)
            .Property("Alignment", &G::Alignment, &G::SetAlignment, "TAlignment")
            .Default(taRightJustify)
            .Property("Values", &G::Values, &G::SetValues)
            .Field("OnChange", &G::OnChange, "TNotifyEvent")
            .Field("OnClick", &G::OnClick, "TNotifyEvent")
            .Field("OnCreateRadioButton", &G::OnCreateRadioButton, "TwwCreateRadioButton");
        return true;
    }();
    (void)Done;
}

} // namespace

// Registers the radio button class first, then this class only when no class of that name is
// registered yet, so repeated calls from each constructor register it once.
void RegisterWwRadioGroup()
{
    RegisterWwRadioButton();
    if (GetClass("TwwRadioGroup") == nullptr)
        RegisterClass<TwwRadioGroup>();
}

namespace wwradiogroup {

// The value an item stands for: a non-empty Values entry at that index wins, else the item's
// caption. For example, with Items {"Yes","No","Maybe"} and Values {"Y",""}, index 0 gives "Y", 1
// gives "No" (empty entry), 2 gives "Maybe" (past the Values list) and 3 or -1 gives "".
std::string GetItemValue(const TwwRadioGroup* Group, int Index)
{
    if (Index < 0)
        return "";
    if (Index < Group->Values()->Count() && !Group->Values()->Strings(Index).empty())
        return Group->Values()->Strings(Index);
    if (Index < Group->Items()->Count())
        return Group->Items()->Strings(Index);
    return "";
}

// Finds the first item whose value equals Value. The caption comes from its button when that
// button exists, else from the item text. No match gives "".
std::string ValueToCaption(const TwwRadioGroup* Group, const std::string& Value)
{
    for (int I = 0; I < Group->Items()->Count(); ++I)
        if (GetItemValue(Group, I) == Value)
            return I < Group->ButtonCount() ? Group->Buttons(I)->Caption()
                                            : Group->Items()->Strings(I);
    return "";
}

} // namespace wwradiogroup

// Only the exit and data link queries are answered here. Every other message falls through to the
// base class's map.
const TMessageMap& TwwRadioGroup::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwRadioGroup::CMExit>(CM_EXIT),
        OnMessage<&TwwRadioGroup::CMGetDataLink>(CM_GETDATALINK),
    });
    static constexpr TMessageMap Map{Handlers, &TwwCustomRadioGroup::ClassMessageMap};
    return Map;
}

// The link callbacks and the Values callback all capture this, so the destructor must clear them
// before the members go.
TwwRadioGroup::TwwRadioGroup(TComponent* AOwner)
    : TwwCustomRadioGroup(AOwner), FDataLink(std::make_unique<TFieldDataLink>()),
      FValues(std::make_unique<TStringList>())
{
    PublishRadioGroup();
    RegisterWwRadioGroup();
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TObject*) { DataChange(); };
    FDataLink->OnUpdateData = [this](TObject*) { UpdateData(); };
    // Editing the Values list changes what each item stands for, so the field's value is shown
    // again under the new mapping.
    FValues->OnChange = [this](TObject*) { DataChange(); };
}

TwwRadioGroup::~TwwRadioGroup()
{
    // The callbacks are cleared before the link is detached, so that detaching cannot call
    // DataChange or UpdateData on an object being destroyed.
    FValues->OnChange = nullptr;
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
    if (FController != nullptr)
        LinkToController(FController, nullptr, this);
}

void TwwRadioGroup::SetDataSource(TDataSource* Value)
{
    // FreeNotification makes the source report its destruction to Notification, which then drops
    // the link's pointer to it.
    FDataLink->SetDataSource(Value);
    if (Value != nullptr)
        Value->FreeNotification(this);
}

void TwwRadioGroup::SetController(TwwController* Value)
{
    // Once linked, the group takes a copy of the controller's frame. It recreates an existing
    // window so that the new frame is drawn.
    LinkToController(FController, Value, this);
    if (FController != nullptr) {
        Frame()->Assign(FController->Frame());
        if (HandleAllocated())
            RecreateWnd();
    }
}

void TwwRadioGroup::Notification(TComponent* AComponent, TOperation Operation)
{
    TwwCustomRadioGroup::Notification(AComponent, Operation);
    // Only removals matter. A source or controller being destroyed is forgotten here so that no
    // dangling pointer is kept.
    if (Operation != opRemove)
        return;
    if (AComponent == DataSource())
        FDataLink->SetDataSource(nullptr);
    if (AComponent == FController)
        FController = nullptr;
}

bool TwwRadioGroup::IsItemIndexStored() const
{
    // A bound group gets its selection from the field, so ItemIndex is streamed only when there is
    // no data source.
    return DataSource() == nullptr;
}

// Read-only refuses. With a dataset, the answer is whether the link could put the dataset into
// edit. An unbound group can always be changed.
bool TwwRadioGroup::CanModify()
{
    if (ReadOnly())
        return false;
    if (DataSource() != nullptr && DataSource()->DataSet() != nullptr)
        return FDataLink->Edit();
    return true;
}

bool TwwRadioGroup::ExecuteAction(TBasicAction* Action)
{
    // The base class gets the action first. The data link sees it only when the base did not
    // handle it.
    return TwwCustomRadioGroup::ExecuteAction(Action) || FDataLink->ExecuteAction(Action);
}

bool TwwRadioGroup::UpdateAction(TBasicAction* Action)
{
    return TwwCustomRadioGroup::UpdateAction(Action) || FDataLink->UpdateAction(Action);
}

void TwwRadioGroup::SetItemIndex(int Value)
{
    TwwCustomRadioGroup::SetItemIndex(Value);
}

// Selects the first item whose value equals Text, or no item (-1) when none matches.
// SettingButtons is raised for the duration and its earlier value is put back on both the normal
// and the throwing path.
void TwwRadioGroup::ChooseItemOf(const std::string& Text)
{
    const bool Was = SettingButtons();
    SetSettingButtons(true);
    try {
        int Found = -1;
        for (int I = 0; I < Items()->Count() && Found < 0; ++I)
            if (wwradiogroup::GetItemValue(this, I) == Text)
                Found = I;
        SetItemIndex(Found);
    } catch (...) {
        SetSettingButtons(Was);
        throw;
    }
    SetSettingButtons(Was);
}

void TwwRadioGroup::SetValue(const std::string& Text)
{
    // An unchanged value returns early, so OnChange fires only on a real change. The item is
    // chosen before FValue is stored.
    if (Text == FValue)
        return;
    ChooseItemOf(Text);
    FValue = Text;
    if (OnChange)
        OnChange(this);
}

void TwwRadioGroup::Click()
{
    // FSettingValue is true only while this method is setting the value, so a Click reached during
    // that does nothing.
    if (FSettingValue)
        return;
    TwwCustomRadioGroup::Click();
    if (ItemIndex() >= 0) {
        FSettingValue = true;
        try {
            SetValue(wwradiogroup::GetItemValue(this, ItemIndex()));
        } catch (...) {
            FSettingValue = false;
            throw;
        }
        FSettingValue = false;
    }
    // The record is flagged as modified only when the dataset is already editing. A click while
    // browsing changes the shown value alone.
    if (FDataLink->Editing())
        FDataLink->Modified();
}

void TwwRadioGroup::ItemsChanged()
{
    TwwCustomRadioGroup::ItemsChanged();
    // While the component is being read from its stream, the items may arrive before the data
    // source and values, so the field is not applied yet.
    if (!Reading())
        DataChange();
}

void TwwRadioGroup::DataChange()
{
    // With a data source but no field found, Text is "". The group then selects the item whose
    // value is empty, or none.
    if (FDataLink->Field() == nullptr && DataSource() == nullptr)
        return; // unbound: the chosen item stays as set
    // Example: the field's edit text "Y" with Values {"Y","N"} selects item 0. If FValue was
    // already "Y", the item is only chosen again, and OnChange does not fire.
    const std::string Text = FDataLink->Field() != nullptr ? FDataLink->Field()->EditText() : "";
    if (Text == FValue)
        ChooseItemOf(Text); // the items or values may have changed
    else
        SetValue(Text);
}

void TwwRadioGroup::UpdateData()
{
    // Writes the value of the last chosen item back as the field's edit text.
    if (FDataLink->Field() != nullptr)
        FDataLink->Field()->SetEditText(FValue);
}

void TwwRadioGroup::KeyPress(char& Key)
{
    // The base class sees the key first. Backspace (8) or space puts the dataset into edit, and
    // Escape (27) resets the link so that the field's value is shown again.
    TwwCustomRadioGroup::KeyPress(Key);
    if (Key == 8 || Key == ' ')
        FDataLink->Edit();
    else if (Key == 27)
        FDataLink->Reset();
}

void TwwRadioGroup::CMExit(TMessage& Message)
{
    try {
        // Writes the chosen value to the record before leaving. If that throws, the focus goes
        // back to the chosen button, or to the first button when none is chosen, and the exception
        // propagates without the inherited exit.
        FDataLink->UpdateRecord();
    } catch (...) {
        TWinControl* Target = ItemIndex() >= 0 && ItemIndex() < ButtonCount()
                                  ? static_cast<TWinControl*>(Buttons(ItemIndex()))
                                  : (ButtonCount() > 0 ? Buttons(0) : nullptr);
        if (Target != nullptr && Target->CanFocus())
            Target->SetFocus();
        throw;
    }
    Inherited(Message);
}

void TwwRadioGroup::CMGetDataLink(TMessage& Message)
{
    AnswerDataLink(Message, FDataLink.get());
}

void TwwRadioGroup::Paint()
{
    // The grid fill is reset on every paint. It is set to a colour only when the highlight below
    // is drawn.
    SetGridFillColor(clNone);
    TWinControl* Host = Parent();
    const bool CopyInGrid = ControlState().Contains(csPaintCopy);
    // The highlight is drawn only inside a focused grid and not while a copy is painted for the
    // grid. In a TwwDBGrid the fill is the highlight colour with highlight text, elsewhere the
    // control's own colour. The base paint then draws over it.
    if (wwcommon::ParentIsGrid(this) && Host->Focused() && !CopyInGrid) {
        TCanvas* C = Canvas();
        TColor Fill = Color();
        if (wwcommon::InheritsFromClassName(Host, "TwwDBGrid")) {
            Fill = clHighlight;
            C->Font()->SetColor(clHighlightText);
        }
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Fill);
        C->FillRect(ClientRect());
        SetGridFillColor(Fill);
        DrawHighlightFocusRect(C, ClientRect());
    }
    TwwCustomRadioGroup::Paint();
}
