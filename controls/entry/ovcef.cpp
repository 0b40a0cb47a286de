// controls/entry/ovcef.cpp: the entry field's data: construction, options and their rules,
// ranges as texts, value access, validation with its posted error report, and window creation.
#include "controls/entry/ovcef.h"

#include "controls/entry/ovccontroller.h"
#include "controls/entry/ovcexcpt.h"
#include "controls/entry/ovcintl.h"
#include "controls/entry/ovcmsgs.h"
#include "controls/entry/ovcsrmgr.h"
#include "controls/entry/ovcstr.h"
#include "controls/entry/ovcuser.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/ui/cursors.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/sound.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t MaxFieldText = 255;
const char MaskCharacters[] = "!#123456789ABDEHKLMNOSXYabdhilmnstxy";

// Cuts Text to Max bytes without splitting a UTF-8 character at the cut.
std::string CutText(const std::string& Text, std::size_t Max)
{
    // Text shorter than or equal to Max comes back whole, so Text[N] below is always a real byte,
    // never the terminator.
    if (Text.size() <= Max)
        return Text;
    std::size_t N = Max;
    std::size_t Back = 0;
    // Walks back over at most three UTF-8 continuation bytes (10xxxxxx). Example: "aé" is 61 C3 A9
    // and Max is 2. Text[2] is A9, a continuation byte, so N becomes 1. Text[1] is C3, a lead
    // byte, so the cut falls before it and "a" is returned.
    while (N > 0 && Back < 3 && (static_cast<Byte>(Text[N]) & 0xC0) == 0x80) {
        --N;
        ++Back;
    }
    if (Back > 0 && static_cast<Byte>(Text[N]) < 0xC0)
        N = Max; // not a character's lead byte: invalid bytes are cut where they stand
    return Text.substr(0, N);
}

// Sets a state flag for the life of one scope.
class TStateGuard {
public:
    // Includes Flag now and excludes it when the scope ends, also when an exception leaves the
    // scope. The flag is cleared at exit even if it was set before the guard.
    template <class TSetType, class TFlag>
    TStateGuard(TSetType& Set, TFlag Flag) : FRestore([&Set, Flag] { Set.Exclude(Flag); })
    {
        Set.Include(Flag);
    }
    ~TStateGuard() { FRestore(); }
    // Not copyable, so the restore runs exactly once.
    TStateGuard(const TStateGuard&) = delete;
    TStateGuard& operator=(const TStateGuard&) = delete;

private:
    // Holds Set by reference, so the set must outlive the guard.
    std::function<void()> FRestore;
};

} // namespace

TOvcEntryFieldOptions DefaultEntryFieldOptions()
{
    return {efoCaretToEnd, efoTrimBlanks};
}

Word EntryFieldOptionsToWord(TOvcEntryFieldOptions Options)
{
    return static_cast<Word>(Options.Bits());
}

TOvcEntryFieldOptions EntryFieldOptionsFromWord(Word Value)
{
    // Bits above the low twelve are dropped before the word becomes an option set.
    return TOvcEntryFieldOptions::FromBits(Value & 0x0FFFu);
}

// Borders, colours and the caret pair are owned through unique_ptr. Internationalisation and user
// data start at the shared global objects.
TOvcBaseEntryField::TOvcBaseEntryField(TComponent* AOwner)
    : TOvcCustomControlEx(AOwner), FBorders(std::make_unique<TOvcBorders>()),
      FEFColors(std::make_unique<TOvcEfColors>()), FIntlSup(&OvcIntlSup()),
      FOptions(DefaultEntryFieldOptions()), FUserData(&OvcUserData),
      FCaretPair(std::make_unique<TOvcCaretPair>(this))
{
    // Keeps the current position and gives the default size of 130 by 25.
    SetBounds(Left(), Top(), 130, 25);
    FAutoSize = true;
    SetTabStop(true);
    SetCursor(crIBeam);
    SetParentColor(false);
    SetColor(clWindow);
    // Once any border is enabled, the window-drawn border and the 3D edge are switched off. The
    // window is recreated so that CreateParams builds it without them. The text top is then
    // recomputed, because border widths move the text.
    const auto BorderChanged = [this](TObject*) {
        if (FBorders->AnyEnabled()) {
            FBorderStyle = bsNone;
            SetCtl3D(false);
            if (HandleAllocated())
                RecreateWnd();
        }
        ComputeTextTop();
        Invalidate();
    };
    for (TOvcBorder* B : {FBorders->LeftBorder(), FBorders->RightBorder(), FBorders->TopBorder(),
                          FBorders->BottomBorder()})
        B->OnChange = BorderChanged;
    // Colour changes only need a repaint.
    for (TOvcColors* C : {FEFColors->Disabled(), FEFColors->Error(), FEFColors->Highlight()})
        C->OnColorChange = [this] { Invalidate(); };
}

namespace {

// A limit of fewer bytes (an older, shorter range storage) is taken with the rest zero.
TRangeType ReadRange(TStream* Stream)
{
    TRangeType Range;
    // Count is the bytes left in the stream. More than the storage holds is an error. Fewer fill
    // only the first bytes, and zero bytes leave the limit as constructed.
    const std::int64_t Count = Stream->Size() - Stream->Position();
    if (Count > static_cast<std::int64_t>(Range.Bytes.size()))
        throw EReadError("Range limit longer than its storage");
    if (Count > 0)
        Stream->ReadBuffer(Range.Bytes.data(), Count);
    return Range;
}

} // namespace

void TOvcBaseEntryField::DefineProperties(TFiler* Filer)
{
    TOvcCustomControlEx::DefineProperties(Filer);
    const Byte Type = DataType();
    // String, boolean and yes/no fields have no range, so their limits are neither written nor
    // read. The test uses the data type at the moment the filer asks.
    const bool HasRange = Type != fidString && Type != fidBoolean && Type != fidYesNo;
    Filer->DefineBinaryProperty(
        "RangeHigh", [this](TStream* Stream) { FRangeHi = ReadRange(Stream); },
        [this](TStream* Stream) {
            // The full storage is always written, whatever the field's type needs.
            Stream->WriteBuffer(FRangeHi.Bytes.data(), FRangeHi.Bytes.size());
        },
        HasRange);
    Filer->DefineBinaryProperty(
        "RangeLow", [this](TStream* Stream) { FRangeLo = ReadRange(Stream); },
        [this](TStream* Stream) {
            Stream->WriteBuffer(FRangeLo.Bytes.data(), FRangeLo.Bytes.size());
        },
        HasRange);
}

TOvcBaseEntryField::~TOvcBaseEntryField()
{
    // The focus leaves first; a field being destroyed is not validated any more.
    Destroying();
    // Focus moves to the parent form, or to no window, while the members still exist. The explicit
    // resets then run in this order.
    if (HandleAllocated() && GetFocus() == Handle()) {
        if (TCustomForm* Form = GetParentForm(this); Form != nullptr && Form->HandleAllocated())
            ::SetFocus(Form->Handle());
        else
            ::SetFocus(0);
    }
    FCaretPair.reset();
    FEFColors.reset();
    FBorders.reset();
    FSavedEditText.reset();
}

// Value access ---------------------------------------------------------------------------------

Word TOvcBaseEntryField::ReadValue(void* Data)
{
    // esInRead stays set across CheckEditText and the transfer, so a write during it skips
    // SelectAll.
    TStateGuard InRead(FState, esInRead);
    // A nonzero error code is returned before Data is touched.
    const Word Code = CheckEditText();
    if (Code != 0)
        return Code;
    if (DataType() > fidLastType)
        throw EOvcException(LibraryString(30188));
    // Mode 1 is a read. In this class TransferValue only returns the size.
    TransferValue(Data, 1);
    return 0;
}

void TOvcBaseEntryField::WriteValue(const void* Data)
{
    // Writes are ignored while OnUserValidation runs, so the handler cannot replace the text it is
    // checking.
    if (FState.Contains(esInUserValidation))
        return;
    // The window must exist first, since CreateWnd may write an initial value that would overwrite
    // this one.
    HandleNeeded();
    // esInWrite suppresses OnChange (see DoOnChange) for the whole transfer.
    TStateGuard InWrite(FState, esInWrite);
    if (DataType() > fidLastType)
        throw EOvcException(LibraryString(30188));
    TransferValue(const_cast<void*>(Data), 2);
}

std::int32_t TOvcBaseEntryField::GetIntegerValue()
{
    const Byte T = DataType();
    if (!IsIntegerType(T))
        throw EInvalidDataType();
    // A zeroed buffer large enough for any integer type. The switch reads only the bytes of the
    // field's width.
    alignas(8) Byte Buffer[16] = {};
    FLastError = ReadValue(Buffer);
    // When reading fails, 0 is returned and FLastError holds the code.
    if (FLastError != 0)
        return 0;
    switch (T) {
    // Narrow types are widened by their own signedness. The bytes FF FF give 65535 as a Word and
    // -1 as a SmallInt.
    case fidWord: {
        std::uint16_t V = 0;
        std::memcpy(&V, Buffer, sizeof V);
        return V;
    }
    case fidSmallInt: {
        std::int16_t V = 0;
        std::memcpy(&V, Buffer, sizeof V);
        return V;
    }
    case fidByte:
        return Buffer[0];
    case fidShortInt:
        return static_cast<std::int8_t>(Buffer[0]);
    default: {
        std::int32_t V = 0;
        std::memcpy(&V, Buffer, sizeof V);
        return V;
    }
    }
}

void TOvcBaseEntryField::SetIntegerValue(std::int32_t Value)
{
    const Byte T = DataType();
    if (!IsIntegerType(T))
        throw EInvalidDataType();
    alignas(8) Byte Buffer[16] = {};
    // Only the low bytes of Value are kept. For example, 70000 written to a Word field becomes
    // 4464, and 300 written to a Byte field becomes 44.
    if (T == fidWord || T == fidSmallInt) {
        const auto V = static_cast<std::uint16_t>(Value);
        std::memcpy(Buffer, &V, sizeof V);
    } else if (T == fidByte || T == fidShortInt)
        Buffer[0] = static_cast<Byte>(Value);
    else
        std::memcpy(Buffer, &Value, sizeof Value);
    WriteValue(Buffer);
}

void TOvcBaseEntryField::AssignFromString(const std::string& Text)
{
    // Ignored during user validation, like WriteValue.
    if (FState.Contains(esInUserValidation))
        return;
    const Byte T = DataType();
    alignas(16) Byte Buffer[MaxFieldText + 1] = {};
    if (T == fidString) {
        // The zeroed buffer leaves the string NUL-terminated after at most 255 bytes.
        const std::string S = CutText(Text, MaxFieldText);
        std::memcpy(Buffer, S.data(), S.size());
        WriteValue(Buffer);
        return;
    }
    if (T == fidBoolean || T == fidYesNo) {
        // Only the first character counts, uppercased and compared with the locale's true and yes
        // characters. Empty text gives false.
        const char C = Text.empty() ? '\0' : AsciiUpper(Text[0]);
        Buffer[0] = C != '\0' && (C == FIntlSup->TrueChar() || C == FIntlSup->YesChar()) ? 1 : 0;
        WriteValue(Buffer);
        return;
    }
    // The text is parsed with the field's picture, epoch and locale, and a failure throws. X feeds
    // the double, single and comp cases.
    const std::optional<TRangeType> Raw = RangeTextToRaw(T, Text, FPicture, Epoch(), *FIntlSup);
    if (!Raw)
        throw EEntryFieldError(LibraryString(30180));
    const long double X = Raw->AsExtended();
    switch (T) {
    case fidChar:
        Buffer[0] = Raw->Bytes[0];
        break;
    case fidReal: {
        const double V = Raw->AsReal();
        std::memcpy(Buffer, &V, sizeof V);
        break;
    }
    case fidExtended:
        std::memcpy(Buffer, Raw->Bytes.data(), Raw->Bytes.size());
        break;
    case fidDouble: {
        const double V = static_cast<double>(X);
        std::memcpy(Buffer, &V, sizeof V);
        break;
    }
    case fidSingle: {
        const float V = static_cast<float>(X);
        std::memcpy(Buffer, &V, sizeof V);
        break;
    }
    case fidComp: {
        // Comp takes the nearest integer of the parsed value.
        const std::int64_t V = static_cast<std::int64_t>(std::llround(X));
        std::memcpy(Buffer, &V, sizeof V);
        break;
    }
    default: { // the integer types, Date and Time: the low bytes of the 32-bit value
        const std::int32_t V = Raw->AsLong();
        std::memcpy(Buffer, &V, sizeof V);
        break;
    }
    }
    WriteValue(Buffer);
}

// Ranges ---------------------------------------------------------------------------------------

std::string TOvcBaseEntryField::RangeHi() const
{
    // Formats the stored raw limit with the field's picture, decimal places and maximum length.
    return RawToRangeText(FType, FRangeHi, FPicture, FDecimalPlaces, FMaxLength, *FIntlSup);
}

std::string TOvcBaseEntryField::RangeLo() const
{
    return RawToRangeText(FType, FRangeLo, FPicture, FDecimalPlaces, FMaxLength, *FIntlSup);
}

namespace {

// A range text as the raw limit of the field's type; EInvalidRangeValue when it does not convert.
TRangeType ConvertRangeText(Byte T, const std::string& Text, const std::string& Mask, int Epoch,
                            const TOvcIntlSup& Intl)
{
    // The date or time picture goes into the exception so the expected format can be shown. Other
    // types pass an empty picture.
    const std::optional<TRangeType> Raw = RangeTextToRaw(T, Text, Mask, Epoch, Intl);
    if (!Raw)
        throw EInvalidRangeValue(T, T == fidDate   ? Intl.DatePicture(true)
                                    : T == fidTime ? Intl.TimePicture(false)
                                                   : std::string());
    return *Raw;
}

} // namespace

void TOvcBaseEntryField::SetRangeHi(const std::string& Value)
{
    // While loading, the limits arrive through the RangeHigh and RangeLow binary properties
    // instead.
    if (!Loading())
        FRangeHi = ConvertRangeText(DataType(), Value, FPicture, Epoch(), *FIntlSup);
}

void TOvcBaseEntryField::SetRangeLo(const std::string& Value)
{
    if (!Loading())
        FRangeLo = ConvertRangeText(DataType(), Value, FPicture, Epoch(), *FIntlSup);
}

// Properties -----------------------------------------------------------------------------------

Word TOvcBaseEntryField::DataSize()
{
    // Zero means the size is stale. SetMaxLength, SetOptions, SetPicture and CreateWnd reset it to
    // zero.
    if (FDataSize == 0) {
        int Length = FMaxLength;
        if (FFieldClass == fcPicture && DataType() == fidString &&
            FOptions.Contains(efoStripLiterals)) {
            // With literals stripped, every picture character outside MaskCharacters within the
            // first FMaxLength positions is not stored. A picture "999-99" with a maximum length
            // of 6 gives a length of 5.
            const std::size_t Used = std::min<std::size_t>(FPicture.size(), FMaxLength);
            for (std::size_t I = 0; I < Used; ++I)
                if (std::strchr(MaskCharacters, FPicture[I]) == nullptr)
                    --Length;
        }
        FDataSize = DataSizeOf(FType, Length);
    }
    return FDataSize;
}

bool TOvcBaseEntryField::Modified() const
{
    return FState.Contains(esModified);
}

void TOvcBaseEntryField::SetModified(bool Value)
{
    if (Value) {
        FState.Include(esModified);
        // esEverModified is cleared only by a write transfer, not by SetModified(false).
        FState.Include(esEverModified);
    } else
        FState.Exclude(esModified);
}

int TOvcBaseEntryField::Epoch()
{
    // OnGetEpoch may override FEpoch. A result still at zero falls back to the controller's epoch
    // when there is one.
    int Result = FEpoch;
    if (OnGetEpoch)
        OnGetEpoch(this, Result);
    if (Result == 0 && Controller() != nullptr)
        Result = Controller()->GetEpoch();
    return Result;
}

void TOvcBaseEntryField::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    // During loading, height is adjusted later, by CreateWnd.
    if (!Loading())
        AdjustHeight();
}

void TOvcBaseEntryField::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // The border comes from CreateParams, so only a new window shows the change.
    if (HandleAllocated())
        RecreateWnd();
}

void TOvcBaseEntryField::SetControlCharColor(TColor Value)
{
    if (FCtrlColor == Value)
        return;
    FCtrlColor = Value;
    Invalidate();
}

void TOvcBaseEntryField::SetDecimalPlaces(Byte Value)
{
    if (FDecimalPlaces == Value)
        return;
    FDecimalPlaces = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TOvcBaseEntryField::SetIntlSupport(TOvcIntlSup* Value)
{
    // Null restores the global support, so FIntlSup is never null.
    FIntlSup = Value != nullptr ? Value : &OvcIntlSup();
    Invalidate();
}

void TOvcBaseEntryField::SetMaxLength(Word Value)
{
    // Stored values are taken unchecked while loading.
    if (Loading()) {
        FMaxLength = Value;
        return;
    }
    // Rejected silently: values outside 1..255, values below the picture length, and the current
    // value.
    if (Value < 1 || Value > MaxFieldText || Value < FPictureLen || Value == FMaxLength)
        return;
    FMaxLength = Value;
    // The edit text is cut to the new length, and the data size is recomputed on next use.
    FEditText = CutText(FEditText, FMaxLength);
    FDataSize = 0;
    if (HandleAllocated())
        RecreateWnd();
}

void TOvcBaseEntryField::SetOptions(TOvcEntryFieldOptions Value)
{
    // Forced insert wins over forced overtype.
    if (Value.Contains(efoForceInsert))
        Value.Exclude(efoForceOvertype);
    // Right-justified string fields always trim blanks.
    if (Value.Contains(efoRightJustify) && DataType() == fidString)
        Value.Include(efoTrimBlanks);
    FOptions = Value;
    if (FOptions.Contains(efoRightAlign))
        PlaceCaret(true);
    if (FFieldClass == fcPicture && DataType() == fidString && !FOptions.Contains(efoTrimBlanks))
        FOptions.Exclude(efoRightJustify);
    FDataSize = 0;
    // AdjustOptions may still remove flags the caller passed.
    AdjustOptions();
    Invalidate();
}

void TOvcBaseEntryField::SetPadChar(char Value)
{
    if (FPadChar == Value)
        return;
    FPadChar = Value;
    Invalidate();
}

void TOvcBaseEntryField::SetPasswordChar(char Value)
{
    if (FPasswordChar == Value)
        return;
    FPasswordChar = Value;
    Invalidate();
}

void TOvcBaseEntryField::SetTextMargin(int Value)
{
    // Margins below 2 are ignored.
    if (Value < 2 || Value == FTextMargin)
        return;
    FTextMargin = Value;
    Invalidate();
}

void TOvcBaseEntryField::SetUninitialized(bool Value)
{
    FUninitialized = Value;
    // AdjustOptions is rerun here with the new flag.
    AdjustOptions();
    Invalidate();
}

void TOvcBaseEntryField::SetUserData(TOvcUserData* Value)
{
    // Null restores the global user data.
    FUserData = Value != nullptr ? Value : &OvcUserData;
    Invalidate();
}

void TOvcBaseEntryField::SetZeroDisplay(TZeroDisplay Value)
{
    if (FZeroDisplay == Value)
        return;
    FZeroDisplay = Value;
    Invalidate();
}

void TOvcBaseEntryField::SetZeroDisplayValue(double Value)
{
    // The comparison is exact, so any different double repaints.
    if (FZeroDisplayValue == Value)
        return;
    FZeroDisplayValue = Value;
    Invalidate();
}

TOvcCaret* TOvcBaseEntryField::CaretIns() const
{
    return FCaretPair->InsertCaret();
}

TOvcCaret* TOvcBaseEntryField::CaretOvr() const
{
    return FCaretPair->OverwriteCaret();
}

bool TOvcBaseEntryField::InsertMode() const
{
    return FState.Contains(esInsertMode);
}

void TOvcBaseEntryField::AdjustOptions()
{
    const Byte T = DataType();
    const bool Character = T == fidChar || T == fidBoolean || T == fidYesNo;
    // Relies on the numeric type ids lying contiguously from fidLongInt to fidComp.
    const bool Number = T >= fidLongInt && T <= fidComp;
    const TOvcEntryFieldOptions CharacterRule = {efoCaretToEnd, efoForceInsert, efoTrimBlanks,
                                                 efoRightJustify, efoStripLiterals};
    TOvcEntryFieldOptions Removed;
    // Each field class strips the options that make no sense for the data type. Classes not listed
    // keep every option.
    switch (FFieldClass) {
    case fcSimple:
        if (T == fidString)
            Removed = {efoRightJustify, efoStripLiterals};
        else if (Character)
            Removed = CharacterRule;
        else if (Number)
            Removed = {efoTrimBlanks, efoRightJustify, efoStripLiterals};
        break;
    case fcPicture:
        if (Character)
            Removed = CharacterRule;
        else if (Number)
            Removed = {efoTrimBlanks, efoStripLiterals};
        else if (T == fidDate || T == fidTime)
            Removed = {efoTrimBlanks, efoRightJustify, efoStripLiterals};
        break;
    case fcNumeric:
        // The numeric class drops the character rule and right alignment for every data type.
        Removed = CharacterRule;
        Removed.Include(efoRightAlign);
        break;
    default:
        break;
    }
    FOptions -= Removed;
}

// Validation -----------------------------------------------------------------------------------

bool TOvcBaseEntryField::ValidateContents(bool ReportError)
{
    // A hidden or disabled field always passes.
    if (!Visible() || !Enabled())
        return true;
    HandleNeeded();
    FLastError = 0;
    // Empty text, or an uninitialized field the user never modified, fails a required field before
    // the text is checked at all.
    if (FOptions.Contains(efoInputRequired) && !IsReadOnly() &&
        (IsEmpty() || (FUninitialized && !Modified())))
        FLastError = oeRequiredField;
    else {
        TStateGuard Validating(FState, esValidating);
        FLastError = CheckEditText();
    }
    // CheckEditText may shorten the text, so the caret is pulled back inside it.
    if (FCaretPos > static_cast<int>(FEditText.size()))
        CaretToEnd();
    if (FLastError == 0) {
        FState.Exclude(esErrorState);
        return true;
    }
    // Soft validation with reporting only marks and paints the error, and returns true so focus
    // may leave.
    if (ReportError && FOptions.Contains(efoSoftValidation)) {
        FState.Include(esErrorState);
        Invalidate();
        return true;
    }
    // Without reporting, soft validation still marks the error but fails like hard validation.
    if (FOptions.Contains(efoSoftValidation))
        FState.Include(esErrorState);
    FState.Include(esErrorPosted);
    if (FState.Contains(esFocused))
        FState.Include(esLeftForm);
    // The controller brings this field back into view and focus. An error report is posted only
    // when none is pending, so one report shows at a time. Without a controller nothing is posted,
    // but false is still returned.
    if (TOvcController* C = Controller(); C != nullptr) {
        PostMessage(C->Handle(), OM_SHOWANDFOCUS, 0,
                    reinterpret_cast<LPARAM>(static_cast<TWinControl*>(this)));
        if (!C->ErrorPending())
            PostMessage(Handle(), OM_REPORTERROR, FLastError, 0);
        C->SetErrorPending(true);
    }
    return false;
}

void TOvcBaseEntryField::OMReportError(TMessage& Message)
{
    const Word Code = static_cast<Word>(Message.WParam);
    if (Code == 0)
        return;
    TOvcController* C = Controller();
    std::string Text;
    // Codes from oeRangeError to oePartialEntry map to consecutive library strings. oeRangeError
    // gives 30179, and the next code gives 30180.
    if (Code >= oeRangeError && Code <= oePartialEntry)
        Text = LibraryString(static_cast<std::uint16_t>(30179 + (Code - oeRangeError)));
    else if (Code >= oeCustomError)
        Text = C != nullptr ? C->LastErrorText() : std::string();
    else
        Text = LibraryString(30278);
    // The controller keeps the text that was last reported.
    if (C != nullptr && C->LastErrorText() != Text)
        C->SetLastErrorText(Text);
    DoOnError(Code, Text);
    // OM_ERRORREPORTED follows, posted after the error handler has run.
    if (HandleAllocated())
        PostMessage(Handle(), OM_ERRORREPORTED, 0, 0);
}

Word TOvcBaseEntryField::Revalidate(bool Post)
{
    // A disabled field keeps its previous result. Unlike ValidateContents, visibility is not
    // checked here.
    if (!Enabled())
        return FLastError;
    const bool WasError = FState.Contains(esErrorState);
    FLastError = 0;
    if (FOptions.Contains(efoInputRequired) && !IsReadOnly() &&
        (IsEmpty() || (FUninitialized && !Modified())))
        FLastError = oeRequiredField;
    else {
        TStateGuard Validating(FState, esValidating);
        FLastError = CheckEditText();
    }
    // With Post set, the report goes out without the controller's pending flag or any focus move.
    if (Post && FLastError != 0 && HandleAllocated())
        PostMessage(Handle(), OM_REPORTERROR, FLastError, 0);
    if (FLastError == 0)
        FState.Exclude(esErrorState);
    else if (FOptions.Contains(efoSoftValidation))
        FState.Include(esErrorState);
    // A repaint happens only when the error state flips.
    if (WasError != FState.Contains(esErrorState))
        Invalidate();
    return FLastError;
}

// Operations -----------------------------------------------------------------------------------

Word TOvcBaseEntryField::TransferValue(void*, int Mode)
{
    // Mode 0 is a size query. In the designer nothing is transferred.
    if (Mode == 0 || Designing())
        return DataSize();
    // A write outside validation resets the caret. It selects everything unless a read is in
    // progress, and clears both modified flags.
    if (Mode == 2 && !FState.Contains(esValidating)) {
        FState.Exclude(esLeftForm);
        if (FState.Contains(esFocused)) {
            PlaceCaretOnEntry();
            PlaceCaret(true);
            if (!FState.Contains(esInRead))
                SelectAll();
        } else
            FState.Exclude(esErrorState);
        FState.Exclude(esModified);
        FState.Exclude(esEverModified);
        Invalidate();
    }
    return DataSize();
}

void TOvcBaseEntryField::CaretToEnd()
{
    FCaretPos = static_cast<int>(FEditText.size());
}

void TOvcBaseEntryField::CaretToStart()
{
    FCaretPos = 0;
    FHOffset = 0;
}

bool TOvcBaseEntryField::IsEmpty()
{
    // A field holding only spaces, or no text at all, is empty.
    return FEditText.find_first_not_of(' ') == std::string::npos;
}

void TOvcBaseEntryField::PlaceCaretOnEntry()
{
    if (FOptions.Contains(efoCaretToEnd))
        CaretToEnd();
    else
        CaretToStart();
}

void TOvcBaseEntryField::SetCaretPosition(int Pos)
{
    // Ignored while the field lacks focus. Otherwise the position is clamped to the text.
    if (!FState.Contains(esFocused))
        return;
    FCaretPos = std::clamp(Pos, 0, static_cast<int>(FEditText.size()));
    PlaceCaret(true);
}

void TOvcBaseEntryField::SetSelection(int Start, int End)
{
    // A reversed range is ignored. Both ends are clamped to the text.
    if (End < Start)
        return;
    const int Length = static_cast<int>(FEditText.size());
    Start = std::clamp(Start, 0, Length);
    End = std::clamp(End, 0, Length);
    // Numeric fields widen any nonempty selection to the whole text. In "1234", a request for
    // (1,2) becomes (0,4).
    if (FState.Contains(esNumericClass) && Start != End) {
        Start = 0;
        End = Length;
    }
    FSelStart = Start;
    FSelEnd = End;
    Invalidate();
}

int TOvcBaseEntryField::ClippedSelEnd() const
{
    return std::min(FSelEnd, static_cast<int>(FEditText.size()));
}

void TOvcBaseEntryField::StepValueUp(bool Wrap, double Delta)
{
    StepValue(Wrap, Delta);
    // The selection is cleared after the step.
    FSelStart = FSelEnd = 0;
    Invalidate();
}

void TOvcBaseEntryField::StepValueDown(bool Wrap, double Delta)
{
    StepValue(Wrap, -Delta);
    FSelStart = FSelEnd = 0;
    Invalidate();
}

void TOvcBaseEntryField::MoveCaret(int Count)
{
    if (!FState.Contains(esFocused))
        return;
    TMessage Msg{};
    // Sends the caret command |Count| times with an empty message. An unfocused field ignores it.
    const Word Cmd = Count >= 0 ? ccRight : ccLeft;
    for (int I = 0; I < std::abs(Count); ++I)
        DoCommand(Msg, Cmd);
}

void TOvcBaseEntryField::DoOnChange()
{
    // Writes from code do not raise OnChange.
    if (!FState.Contains(esInWrite) && OnChange)
        OnChange(this);
}

void TOvcBaseEntryField::DoOnError(Word ErrorCode, const std::string& ErrorMsg)
{
    // The field's handler takes precedence over the controller. With neither, the error goes
    // unreported.
    if (OnError)
        OnError(this, ErrorCode, ErrorMsg);
    else if (Controller() != nullptr)
        Controller()->ReportError(this, ErrorCode, ErrorMsg);
}

void TOvcBaseEntryField::DoOnUserCommand(Word Command)
{
    if (OnUserCommand)
        OnUserCommand(this, Command);
}

void TOvcBaseEntryField::DoOnUserValidation(Word& ErrorCode)
{
    // ErrorCode is in and out. esInUserValidation blocks value writes from the handler.
    if (FState.Contains(esUserValidationOff) || !OnUserValidation)
        return;
    TStateGuard InUserValidation(FState, esInUserValidation);
    OnUserValidation(this, ErrorCode);
}

void TOvcBaseEntryField::DoRestore()
{
    RestoreSavedText();
    PlaceCaretOnEntry();
    PlaceCaret(true);
    Invalidate();
}

void TOvcBaseEntryField::SetPicture(const std::string& Mask)
{
    // At most 255 characters are kept. The picture length is also the minimum that SetMaxLength
    // accepts.
    FPicture = Mask.substr(0, MaxFieldText);
    FPictureLen = static_cast<Word>(FPicture.size());
    FDataSize = 0;
    // The mask flags follow the new picture.
    MarkMaskFlags();
    Invalidate();
}

std::string TOvcBaseEntryField::GetDesignText()
{
    return FPicture;
}

void TOvcBaseEntryField::MoveToNextControl()
{
    if (TCustomForm* Form = GetParentForm(this))
        Form->SelectNext(this, true, true);
}

void TOvcBaseEntryField::MoveToPreviousControl()
{
    if (TCustomForm* Form = GetParentForm(this))
        Form->SelectNext(this, false, true);
}

void TOvcBaseEntryField::GetStrippedText(std::string& Text)
{
    // At this level, nothing is stripped: the whole edit text is returned.
    Text = FEditText;
}

void TOvcBaseEntryField::SetEditText(const std::string& Text)
{
    // The text is cut to the maximum length, and never to more than 255 bytes. Caret and selection
    // are pulled back inside the result.
    FEditText = CutText(Text, std::min<std::size_t>(FMaxLength, MaxFieldText));
    FCaretPos = std::min(FCaretPos, static_cast<int>(FEditText.size()));
    FSelStart = std::min(FSelStart, static_cast<int>(FEditText.size()));
    FSelEnd = std::min(FSelEnd, static_cast<int>(FEditText.size()));
    Invalidate();
}

void TOvcBaseEntryField::RestoreSavedText()
{
    // Nothing happens when no text was saved.
    if (FSavedEditText)
        SetEditText(*FSavedEditText);
}

void TOvcBaseEntryField::MarkMaskFlags()
{
    // Each flag is set or cleared from the current picture, so a removed letter clears its flag.
    const auto Mark = [this](TEntryState Flag, char C) {
        if (FPicture.find(C) != std::string::npos)
            FState.Include(Flag);
        else
            FState.Exclude(Flag);
    };
    Mark(esHexMask, 'K');
    Mark(esOctalMask, 'O');
    Mark(esBinaryMask, 'b');
}

void TOvcBaseEntryField::ErrorBeep()
{
    // Beeps only if the controller enables BeepOnError. With no controller, the field is silent.
    if (Controller() != nullptr && Controller()->EntryOptions().Contains(efoBeepOnError))
        MessageBeep(0);
}

// Window ---------------------------------------------------------------------------------------

void TOvcBaseEntryField::CreateParams(TCreateParams& Params)
{
    TOvcCustomControlEx::CreateParams(Params);
    // Only a single border adds a frame: a client edge for 3D, otherwise a plain border.
    if (FBorderStyle == bsSingle) {
        if (Ctl3D())
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            Params.Style |= WS_BORDER;
    }
}

void TOvcBaseEntryField::CreateWnd()
{
    TOvcCustomControlEx::CreateWnd();
    // A new window starts in insert mode, and all other state flags, such as modified or error,
    // are dropped.
    FState = TEntryStates{esInsertMode, esKeyNotCommand};
    if (FFieldClass == fcNumeric)
        FState.Include(esNumericClass);
    FHOffset = 0;
    FCaretPos = 0;
    FSelStart = FSelEnd = 0;
    FDataSize = 0;
    // Recomputes the cached data size for the current picture and options.
    DataSize();
    MarkMaskFlags();
    // Equal limits, for instance both zero on a new field, are replaced by the type's default
    // range.
    if (FRangeLo == FRangeHi)
        DefaultRange(FType, FRangeLo, FRangeHi);
    AdjustOptions();
    const Byte T = DataType();
    // Required char and numeric fields start uninitialized, so ValidateContents fails them until
    // the user modifies them.
    if (FOptions.Contains(efoInputRequired) && T >= fidChar && T <= fidComp)
        FUninitialized = true;
    Canvas()->Font()->Assign(Font());
    AdjustHeight();
    ComputeTextTop();
    // A recreated window keeps the text it had.
    if (FFieldClass != fcNumeric && !FValueLoaded) {
        WriteInitialValue();
        FValueLoaded = true;
    }
}

void TOvcBaseEntryField::WriteInitialValue()
{
    if (Designing())
        return;
    alignas(16) Byte Buffer[MaxFieldText + 1] = {};
    const Byte T = DataType();
    if (T == fidChar) {
        const Byte Lo = FRangeLo.Bytes[0];
        const Byte Hi = FRangeHi.Bytes[0];
        // A space is chosen when it lies within the range. Otherwise the low limit is used.
        Buffer[0] = Lo > ' ' || Hi < ' ' ? Lo : ' ';
    } else if (IsIntegerType(T)) {
        const std::int32_t Lo = FRangeLo.AsLong();
        const std::int32_t Hi = FRangeHi.AsLong();
        // Zero is used when the range contains it, otherwise the low limit. Ranges 5..10 give 5,
        // -3..7 gives 0, and -10..-2 gives -10.
        const std::int32_t V = Lo > 0 || Hi < 0 ? Lo : 0;
        std::memcpy(Buffer, &V, sizeof V); // little-endian: the low bytes are the narrow value
    } else if (T == fidReal) {
        const double Lo = FRangeLo.AsReal();
        const double Hi = FRangeHi.AsReal();
        const double V = Lo > 0 || Hi < 0 ? Lo : 0;
        std::memcpy(Buffer, &V, sizeof V);
    } else if (T >= fidExtended && T <= fidComp) {
        const long double Lo = FRangeLo.AsExtended();
        const long double Hi = FRangeHi.AsExtended();
        const long double V = Lo > 0 || Hi < 0 ? Lo : 0;
        if (T == fidExtended)
            std::memcpy(Buffer, TRangeType::FromExtended(V).Bytes.data(), 10);
        else if (T == fidDouble) {
            const double D = static_cast<double>(V);
            std::memcpy(Buffer, &D, sizeof D);
        } else if (T == fidSingle) {
            const float F = static_cast<float>(V);
            std::memcpy(Buffer, &F, sizeof F);
        } else {
            const std::int64_t C = static_cast<std::int64_t>(std::llround(V));
            std::memcpy(Buffer, &C, sizeof C);
        }
    } else if (T == fidDate || T == fidTime) {
        const std::int32_t None = -1;
        std::memcpy(Buffer, &None, sizeof None);
    }
    TransferValue(Buffer, 2);
}

void TOvcBaseEntryField::DestroyWnd()
{
    // The carets are unlinked before the window handle goes away.
    FCaretPair->SetLinked(false);
    TOvcCustomControlEx::DestroyWnd();
}

void TOvcBaseEntryField::SetName(const std::string& NewName)
{
    TOvcCustomControlEx::SetName(NewName);
    Invalidate();
}

void TOvcBaseEntryField::OMGetDataSize(TMessage& Message)
{
    // Answers with the data size, recomputing it when stale.
    Message.Result = DataSize();
}
