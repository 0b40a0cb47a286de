/*
 * Binds a memo to one field through a TFieldDataLink. The link's data event copies the field's
 * text into the memo, its editing event lifts the window's read-only state only while the link
 * edits, and its update event writes the memo's text back. A key that changes text first asks the
 * link to put the dataset into edit, and Change marks the link modified. Leaving the control makes
 * the link update the record, so a failed write takes the focus back. FShowing lets Change tell
 * the text the control shows apart from the user's edits, so only those edits mark the link.
 */
#include "platform/dbctrls/dbmemo.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"

const TMessageMap& TDBMemo::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TDBMemo::CMExit>(CM_EXIT),
        OnMessage<&TDBMemo::CMGetDataLink>(CM_GETDATALINK),
    });
    // CM_EXIT and CM_GETDATALINK are handled here; any other message goes on to TCustomMemo's map.
    static constexpr TMessageMap Map{Handlers, &TCustomMemo::ClassMessageMap};
    return Map;
}

TDBMemo::TDBMemo(TComponent* AOwner)
    : TCustomMemo(AOwner), FDataLink(std::make_unique<TFieldDataLink>())
{
    PublishDBMemo();
    // The window starts read-only; EditingChange lifts that only while the link edits.
    TCustomMemo::SetReadOnly(true);
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TObject* Sender) { DataChange(Sender); };
    FDataLink->OnEditingChange = [this](TObject* Sender) { EditingChange(Sender); };
    FDataLink->OnUpdateData = [this](TObject* Sender) { UpdateData(Sender); };
}

TDBMemo::~TDBMemo()
{
    // The handlers are cleared before the link is detached, because detaching sets the field to
    // nil and fires OnDataChange, which must not reach a memo being destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnEditingChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TDBMemo::DataSource() const
{
    return FDataLink->DataSource();
}

void TDBMemo::SetDataSource(TDataSource* Value)
{
    // The reference's callback calls SetDataSource(nullptr), so the link is detached when the
    // source goes.
    FDataSourceRef = Value;
    FDataLink->SetDataSource(Value);
}

const std::string& TDBMemo::DataField() const
{
    return FDataLink->FieldName();
}

void TDBMemo::SetDataField(const std::string& Value)
{
    FDataLink->SetFieldName(Value);
}

TField* TDBMemo::Field() const
{
    return FDataLink->Field();
}

bool TDBMemo::ReadOnly() const
{
    return FDataLink->ReadOnly();
}

void TDBMemo::SetReadOnly(bool Value)
{
    FDataLink->SetReadOnly(Value);
}

void TDBMemo::DataChange(TObject*)
{
    // A blob field is shown by AsString and any other by Text; with no field the memo is empty.
    TField* F = Field();
    // Every line break of the field is one in the memo, a lone LF or CR too.
    const std::string Shown = F == nullptr  ? std::string()
                              : F->IsBlob() ? AdjustLineBreaks(F->AsString())
                                            : AdjustLineBreaks(F->Text());
    // The same text again (the dataset only went into edit) keeps the caret where it is.
    if (Shown != Text()) {
        // FShowing keeps the Change raised by this SetText from marking the link modified.
        FShowing = true;
        SetText(Shown);
        FShowing = false;
    }
    // Runs even when the text was equal, so the shown value always counts as unchanged.
    SetModified(false);
}

void TDBMemo::EditingChange(TObject*)
{
    // The link edits only while the dataset edits and the field can be written.
    TCustomMemo::SetReadOnly(!FDataLink->Editing());
}

void TDBMemo::UpdateData(TObject*)
{
    // LineBreaksOf reads the field's current value to learn which line break to write the memo's
    // text with.
    TField* F = Field();
    if (F == nullptr)
        return;
    // Written back with the field's own kind of line break.
    if (F->IsBlob())
        F->SetAsString(LineBreaksOf(F->AsString(), Text()));
    else
        F->SetText(LineBreaksOf(F->Text(), Text()));
}

void TDBMemo::Change()
{
    // Only the user's edits mark the link, so that UpdateData writes them back.
    if (!FShowing)
        FDataLink->Modified();
    TCustomMemo::Change();
}

void TDBMemo::KeyDown(Word& Key, TShiftState Shift)
{
    TCustomMemo::KeyDown(Key, Shift);
    // Delete and Shift+Insert change the text without a character in KeyPress, so they ask for
    // edit here, after the memo's own handling.
    if (Key == VK_DELETE || (Key == VK_INSERT && Shift.Contains(ssShift)))
        FDataLink->Edit();
}

void TDBMemo::KeyPress(char& Key)
{
    TCustomMemo::KeyPress(Key);
    // For example, 'a' is 97, so it changes the field; Ctrl+V arrives as 0x16 and Ctrl+X as 0x18.
    // Escape is 27, below 32, so it reaches the Reset branch.
    const auto Code = static_cast<unsigned char>(Key);
    // Text, Backspace, Enter, and the paste and cut keys change the field.
    const bool Changes = Code >= 32 || Key == '\b' || Key == '\r' || Key == 0x16 || Key == 0x18;
    // If the dataset can't be put into edit, the key is swallowed. Escape shows the field's value
    // again and drops the pending change.
    if (Changes && Field() != nullptr && !FDataLink->Edit()) {
        Key = 0;
    } else if (Key == '\x1b') {
        FDataLink->Reset();
        Key = 0;
    }
}

void TDBMemo::CMExit(TMessage& Message)
{
    try {
        // A pending change is written before the focus leaves. If writing throws, the focus is
        // taken back, the error goes on, and the inherited exit handling is skipped.
        FDataLink->UpdateRecord();
    } catch (...) {
        SetFocus();
        throw;
    }
    Inherited(Message);
}

void TDBMemo::CMGetDataLink(TMessage& Message)
{
    AnswerDataLink(Message, FDataLink.get());
}

void PublishDBMemo()
{
    // Each constructor calls this, but the static initializer runs once, so the class and its
    // properties are registered only once.
    static const bool Done = [] {
        using C = TDBMemo;
        TPublished<C>()
            .Property("DataField", &C::DataField, &C::SetDataField)
            .Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Default(false);
        RegisterClass<C>();
        return true;
    }();
    (void)Done;
}
