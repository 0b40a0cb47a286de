/*
 * A check box bound to one field through the TFieldDataLink it owns. The link's data-change
 * callback sets the box's state from the field, and its update-data callback writes that state
 * back. A toggle first asks the link to Edit and then marks it Modified, so the field is written
 * when the link updates the record, which CMExit forces on leaving the control. For a field that
 * is not Boolean, ValueChecked and ValueUnchecked map texts to states through their ';'
 * alternatives, and the first alternative is the one written. Setting either text redisplays the
 * field at once.
 */
#include "platform/dbctrls/dbcheckbox.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"
#include "platform/ui/messages.h"

namespace {

// Whether Text is one of the ";"-separated alternatives of Values, case ignored.
bool CheckBoxValueMatches(const std::string& Text, const std::string& Values)
{
    // Empty alternatives count, so Values "" or "Yes;" match an empty Text. Example: with "Yes;Y",
    // the Text "y" fails the first part and matches the second.
    std::size_t Start = 0;
    while (Start <= Values.size()) {
        std::size_t End = Values.find(';', Start);
        if (End == std::string::npos)
            End = Values.size();
        if (SameText(Text, Values.substr(Start, End - Start)))
            return true;
        Start = End + 1;
    }
    return false;
}

std::string CheckBoxFirstValue(const std::string& Values)
{
    // find gives npos when there is no ';', and substr then takes the whole string: "Yes;Y" gives
    // "Yes", and "Yes" gives "Yes".
    return Values.substr(0, Values.find(';'));
}

} // namespace

const TMessageMap& TDBCheckBox::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TDBCheckBox::CMExit>(CM_EXIT),
        OnMessage<&TDBCheckBox::CMGetDataLink>(CM_GETDATALINK),
    });
    // Messages not listed in Handlers go on to TCustomCheckBox's map, given as the next one.
    static constexpr TMessageMap Map{Handlers, &TCustomCheckBox::ClassMessageMap};
    return Map;
}

TDBCheckBox::TDBCheckBox(TComponent* AOwner)
    : TCustomCheckBox(AOwner), FDataLink(std::make_unique<TFieldDataLink>())
{
    PublishDBCheckBox();
    SetState(cbUnchecked);
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TObject* Sender) { DataChange(Sender); };
    FDataLink->OnUpdateData = [this](TObject* Sender) { UpdateData(Sender); };
}

TDBCheckBox::~TDBCheckBox()
{
    // The callbacks capture this, so they are cleared before the link is detached. Detaching then
    // cannot call DataChange or UpdateData on a control that is being destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TDBCheckBox::DataSource() const
{
    return FDataLink->DataSource();
}

void TDBCheckBox::SetDataSource(TDataSource* Value)
{
    // The callback in FDataSourceRef's declaration calls SetDataSource(nullptr), which clears both
    // the ref and the link together.
    FDataSourceRef = Value;
    FDataLink->SetDataSource(Value);
}

const std::string& TDBCheckBox::DataField() const
{
    return FDataLink->FieldName();
}

void TDBCheckBox::SetDataField(const std::string& Value)
{
    FDataLink->SetFieldName(Value);
}

TField* TDBCheckBox::Field() const
{
    return FDataLink->Field();
}

bool TDBCheckBox::ReadOnly() const
{
    return FDataLink->ReadOnly();
}

void TDBCheckBox::SetReadOnly(bool Value)
{
    FDataLink->SetReadOnly(Value);
}

void TDBCheckBox::SetValueChecked(const std::string& Value)
{
    FValueChecked = Value;
    // Re-reading the field makes the box reflect the new mapping at once.
    DataChange(this);
}

void TDBCheckBox::SetValueUnchecked(const std::string& Value)
{
    FValueUnchecked = Value;
    DataChange(this);
}

TCheckBoxState TDBCheckBox::FieldState() const
{
    TField* F = Field();
    // No field or a null value gives grayed, and a Boolean field ignores the texts. The checked
    // texts are tried first, so a text in both lists checks the box. A text in neither list, such
    // as "maybe" with the defaults, gives grayed.
    if (F == nullptr || F->IsNull())
        return cbGrayed;
    if (F->DataType() == ftBoolean)
        return F->AsBoolean() ? cbChecked : cbUnchecked;
    const std::string Text = F->Text();
    if (CheckBoxValueMatches(Text, FValueChecked))
        return cbChecked;
    if (CheckBoxValueMatches(Text, FValueUnchecked))
        return cbUnchecked;
    return cbGrayed;
}

void TDBCheckBox::DataChange(TObject*)
{
    // The field's value shown is no click of the user's.
    const bool Disabled = ClicksDisabled();
    // The previous flag is restored rather than cleared, so a disabling set by an outer caller
    // survives. An unbound box shows unchecked, not grayed.
    SetClicksDisabled(true);
    SetState(Field() != nullptr ? FieldState() : cbUnchecked);
    SetClicksDisabled(Disabled);
}

void TDBCheckBox::UpdateData(TObject*)
{
    TField* F = Field();
    if (F == nullptr)
        return;
    // Grayed writes null. Otherwise a Boolean field takes Checked(), and any other field takes the
    // first alternative, so a ValueUnchecked of "No;N" writes "No".
    if (State() == cbGrayed)
        F->Clear();
    else if (F->DataType() == ftBoolean)
        F->SetAsBoolean(Checked());
    else
        F->SetText(CheckBoxFirstValue(Checked() ? FValueChecked : FValueUnchecked));
}

void TDBCheckBox::Toggle()
{
    // A click changes the box only where it can change the field.
    if (!FDataLink->Edit())
        return;
    TCustomCheckBox::Toggle();
    // Marking the link modified after the toggle makes its next record update call UpdateData with
    // the new state.
    FDataLink->Modified();
}

void TDBCheckBox::KeyPress(char& Key)
{
    TCustomCheckBox::KeyPress(Key);
    // Escape makes the link reset and redisplay the field's stored value, and Key = 0 consumes the
    // key.
    if (Key == '\x1b') {
        FDataLink->Reset();
        Key = 0;
    }
}

void TDBCheckBox::CMExit(TMessage& Message)
{
    try {
        // If the write fails, for example on a rejected value, focus returns here and the
        // exception propagates, so the inherited exit handling does not run.
        FDataLink->UpdateRecord();
    } catch (...) {
        SetFocus();
        throw;
    }
    Inherited(Message);
}

void TDBCheckBox::CMGetDataLink(TMessage& Message)
{
    AnswerDataLink(Message, FDataLink.get());
}

void PublishDBCheckBox()
{
    // The static local makes the registration run once. The text defaults equal the initializers
    // of FValueChecked and FValueUnchecked.
    static const bool Done = [] {
        using C = TDBCheckBox;
        TPublished<C>()
            .Property("DataField", &C::DataField, &C::SetDataField)
            .Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Default(false)
            .Property("ValueChecked", &C::ValueChecked, &C::SetValueChecked)
            .Default(std::string("True"))
            .Property("ValueUnchecked", &C::ValueUnchecked, &C::SetValueUnchecked)
            .Default(std::string("False"));
        RegisterClass<C>();
        return true;
    }();
    (void)Done;
}
