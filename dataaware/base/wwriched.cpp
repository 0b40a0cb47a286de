/*
 * Implements the library's rich edit control and its data-aware descendant. TwwCustomRichEdit owns
 * helper objects for lines, link clicks, frame, print settings, OLE, focus colour, find, popup and
 * object items, and forwards to them. Its setters store a value and, when a window exists, refresh
 * the format rect or recreate the window. Form streaming saves the version and, for unbound
 * controls, the rich content; content read before a window can exist is parked in a pending
 * stream. TwwDBRichEdit attaches a field data link, and its read-only state combines the link, the
 * dataset and the field.
 */
#include "dataaware/base/wwriched.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwrichfind.h"
#include "dataaware/base/wwrichfocus.h"
#include "dataaware/base/wwrichformatrect.h"
#include "dataaware/base/wwrichframestrip.h"
#include "dataaware/base/wwrichlinks.h"
#include "dataaware/base/wwrichmemorystream.h"
#include "dataaware/base/wwrichobjectitems.h"
#include "dataaware/base/wwricholelink.h"
#include "dataaware/base/wwrichpaintcopy.h"
#include "dataaware/base/wwrichpopup.h"
#include "dataaware/base/wwrichprint.h"
#include "dataaware/base/wwrichstreaming.h"
#include "dataaware/base/wwrichstrings.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/dialogs/fontdialog.h"
#include "platform/forms/form.h"
#include "platform/gfx/device.h"
#include "platform/gfx/devmode.h"
#include "platform/gfx/fontengine.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/globalmemory.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/windowdc.h"

TwwCustomRichEdit::TwwCustomRichEdit(TComponent* AOwner)
    : TCustomRichEdit(AOwner), FLines(std::make_unique<TwwRichEditStrings>(this)),
      FLinks(std::make_unique<TwwRichLinkClicks>(
          this,
          [this](const std::string& Link, bool& UseDefault) { DoURLOpen(Link, UseDefault); })),
      FFrame(std::make_unique<TwwEditFrame>(this)),
      FPrintMargins(std::make_unique<TwwPrintMargins>()),
      FPrintHeader(std::make_unique<TwwRTFHeaderFooter>()),
      FPrintFooter(std::make_unique<TwwRTFHeaderFooter>()),
      FEditorPosition(std::make_unique<TwwFormPosition>()),
      FOleLink(std::make_unique<TwwRichOleLink>(this)),
      FFocusColor(std::make_unique<TwwRichFocusColor>(this)),
      FFrameStrip(std::make_unique<TwwRichFrameStrip>(this)),
      FFinder(std::make_unique<TwwRichFinder>(this)), FPopup(std::make_unique<TwwRichPopup>(this)),
      FObjectItems(std::make_unique<TwwRichObjectItems>(this))
{
    PublishDBRichEdit();
    SetWordWrap(true);
    CreateDialogs();
    // The screen's vertical pixels per inch are read once here; UpdateFormatRect uses the value
    // for every format rect.
    if (const HDC ScreenDC = GetDC(0)) {
        FScreenPixelsPerInch = GetDeviceCaps(ScreenDC, LOGPIXELSY);
        ReleaseDC(0, ScreenDC);
    }
    if (Application != nullptr)
        FPrintJobName = Application->Title();
}

TwwCustomRichEdit::~TwwCustomRichEdit()
{
    // The window goes while this class still answers its last messages.
    Destroying();
    if (HandleAllocated())
        DestroyHandle();
}

void TwwCustomRichEdit::SetLines(const TStrings* Value)
{
    TCustomRichEdit::SetLines(Value);
}

void TwwCustomRichEdit::SetRichEditVersion(int Value)
{
    // The window is recreated only for a real change on a live window, since the version takes
    // effect when the window is created.
    const bool Changed = Value != FRichEditVersion;
    FRichEditVersion = Value;
    if (Changed && HandleAllocated())
        RecreateWnd();
}

void TwwCustomRichEdit::SetController(TwwController* Value)
{
    // Old shows whether LinkToController actually changed FController. A new, non-null controller
    // passes on its frame settings and recreates a live window.
    TwwController* Old = FController;
    LinkToController(FController, Value, this);
    FControllerRef = FController;
    if (FController != nullptr && FController != Old) {
        FFrame->Assign(FController->Frame());
        if (HandleAllocated())
            RecreateWnd();
    }
}

void TwwCustomRichEdit::SetAutoURLDetect(bool Value)
{
    FAutoURLDetect = Value;
    if (!HandleAllocated())
        return;
    SendMessage(WindowHandle(), EM_AUTOURLDETECT, Value ? 1 : 0, 0);
    // The event mask is read back and only ENM_LINK is changed, so other notifications stay as
    // they were.
    const auto Mask = static_cast<DWORD>(SendMessage(WindowHandle(), EM_GETEVENTMASK, 0, 0));
    SendMessage(WindowHandle(), EM_SETEVENTMASK, 0,
                Value ? (Mask | ENM_LINK) : (Mask & ~DWORD(ENM_LINK)));
}

void TwwCustomRichEdit::SetGutterWidth(int Value)
{
    if (Value == FGutterWidth)
        return;
    FGutterWidth = Value;
    if (HandleAllocated())
        UpdateFormatRect();
}

void TwwCustomRichEdit::SetOleOptions(TwwRichEditOleOptions Value)
{
    if (Value == FOleOptions)
        return;
    FOleOptions = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TwwCustomRichEdit::SetPrintPageSize(int Value)
{
    FPrintPageSize = Value;
    // The paper size matters only when the control sits on a form and its width follows the
    // printer.
    if (GetParentForm(this) != nullptr && UsesPrinterWidth()) {
        ApplyPrintPageSize();
        if (HandleAllocated())
            UpdateFormatRect();
    }
}

void TwwCustomRichEdit::SetUserSpeedButton1(TSpeedButton* Value)
{
    FUserSpeedButton1 = Value;
    if (Value != nullptr)
        Value->SetVisible(false);
}

void TwwCustomRichEdit::SetUserSpeedButton2(TSpeedButton* Value)
{
    FUserSpeedButton2 = Value;
    if (Value != nullptr)
        Value->SetVisible(false);
}

void TwwCustomRichEdit::SetEditWidth(TwwRichEditWidth Value)
{
    if (Value == FEditWidth)
        return;
    FEditWidth = Value;
    if (HandleAllocated())
        UpdateFormatRect();
}

IRichEditOleCallback* TwwCustomRichEdit::OleCallback() const
{
    return FOleLink->Callback();
}

IRichEditOle* TwwCustomRichEdit::RichEditOle() const
{
    return FOleLink->Ole();
}

bool TwwCustomRichEdit::HasFocus() const
{
    return FFocusColor->Focused();
}

bool TwwCustomRichEdit::LinkArmed() const
{
    return FLinks->Armed();
}

void TwwCustomRichEdit::HandleLinkNotify(const ENLINK& Link)
{
    FLinks->Notify(Link);
}

TwwRichSelectionTypes TwwCustomRichEdit::SelectionTypeOf() const
{
    TwwRichSelectionTypes Types;
    if (!HandleAllocated())
        return Types;
    const auto Bits = static_cast<WORD>(SendMessage(WindowHandle(), EM_SELECTIONTYPE, 0, 0));
    static const struct {
        WORD Bit;
        TwwRichSelectionType Type;
    } Kinds[] = {{SEL_TEXT, rstText},
                 {SEL_OBJECT, rstObject},
                 {SEL_MULTICHAR, rstMultiChar},
                 {SEL_MULTIOBJECT, rstMultiObject}};
    for (const auto& K : Kinds)
        if (Bits & K.Bit)
            Types.Include(K.Type);
    return Types;
}

bool TwwCustomRichEdit::UsesPrinterWidth() const
{
    // With no printer installed, the printer-size width is not used.
    return FEditWidth == rewPrinterSize && Printer()->Printers()->Count() > 0;
}

TFontCharset TwwCustomRichEdit::CharsetForFace(const std::string& FaceName) const
{
    return static_cast<TFontCharset>(::CharsetForFace(FaceName, Font()->Charset()));
}

TRect TwwCustomRichEdit::GetPrintArea() const
{
    return RichPrintArea(PrinterPage(Printer()->Handle()), *FPrintMargins, FMeasurementUnits);
}

void TwwCustomRichEdit::ApplyPrintPageSize()
{
    TPrinter* P = Printer();
    // The current printer is reselected before its DEVMODE is fetched and again after the change,
    // so the new paper size is picked up.
    P->SetPrinterIndex(P->PrinterIndex());
    std::string Device;
    std::string Driver;
    std::string Port;
    HGLOBAL Mode = 0;
    P->GetPrinter(Device, Driver, Port, Mode);
    if (Mode != 0) {
        if (auto* Settings = static_cast<DEVMODE*>(GlobalLock(Mode))) {
            // The DM_PAPERSIZE flag must be set as well, or dmPaperSize is not read.
            Settings->dmFields |= DM_PAPERSIZE;
            Settings->dmPaperSize = static_cast<short>(FPrintPageSize);
            GlobalUnlock(Mode);
        }
    }
    P->SetPrinterIndex(P->PrinterIndex());
}

void TwwCustomRichEdit::Print(const std::string& Caption)
{
    PrintRichEdit(this, Caption);
}

void TwwCustomRichEdit::StreamInRichText(TStream* Stream, bool SelectionOnly, int ChunkLimit)
{
    StreamInRichChunks(this, Stream, SelectionOnly, ChunkLimit);
}

void TwwCustomRichEdit::DoURLOpen(const std::string& URLLink, bool& UseDefault)
{
    if (OnURLOpen)
        OnURLOpen(this, URLLink, UseDefault);
}

bool TwwCustomRichEdit::IsTransparentFrameActive() const
{
    return FFrame->Transparent() && FFrame->IsEditFrameInEffect() && !wwcommon::IsInDesigner(this);
}

void TwwCustomRichEdit::DoPrintHeader(const TRect& DrawRect, int PageNumber, std::string& LeftText,
                                      std::string& CenterText, std::string& RightText,
                                      bool& DoDefault)
{
    if (OnPrintHeader)
        OnPrintHeader(this, DrawRect, PageNumber, LeftText, CenterText, RightText, DoDefault);
}

void TwwCustomRichEdit::DoPrintFooter(const TRect& DrawRect, int PageNumber, std::string& LeftText,
                                      std::string& CenterText, std::string& RightText,
                                      bool& DoDefault)
{
    if (OnPrintFooter)
        OnPrintFooter(this, DrawRect, PageNumber, LeftText, CenterText, RightText, DoDefault);
}

bool TwwCustomRichEdit::PrintThroughWord(const std::string&)
{
    const TwwIntl* Intl = DefaultIntl();
    // Falls back to built-in texts when no default intl object exists; the result is always false.
    MessageDlg(Intl != nullptr ? Intl->UserMessages()->RichEditMSWordNotFound()
                               : TwwUserMessagesIntl().RichEditMSWordNotFound(),
               mtInformation, {mbOK}, 0);
    return false;
}

// ---- the form's "RichEditVersion" and "Data"

bool TwwCustomRichEdit::CanHaveWindow() const
{
    // A window can exist once one is allocated or there is a parent control or parent window
    // handle; before that, content cannot go into the control.
    return HandleAllocated() || Parent() != nullptr || ParentWindow() != 0;
}

void TwwCustomRichEdit::DefineProperties(TFiler* Filer)
{
    Filer->DefineProperty(
        "RichEditVersion", [this](TReader* Reader) { ReadRichEditVersion(Reader); },
        [this](TWriter* Writer) {
            // Writing always stamps version 2; reading goes through SetRichEditVersion, so a live
            // window is recreated.
            FRichEditVersion = 2;
            Writer->WriteInteger(FRichEditVersion);
        },
        true);
    TCustomRichEdit::DefineProperties(Filer);
    // Data is stored only when no field is bound; a bound control takes its content from the
    // field.
    Filer->DefineBinaryProperty(
        "Data", [this](TStream* Stream) { ReadData(Stream); },
        [this](TStream* Stream) { WriteData(Stream); }, GetBoundField() == nullptr);
}

void TwwCustomRichEdit::ReadRichEditVersion(TReader* Reader)
{
    SetRichEditVersion(Reader->ReadInteger());
}

void TwwCustomRichEdit::ReadData(TStream* Stream)
{
    SetPlainText(false);
    TwwRichMemoryStream Content;
    ReadRichFormData(Stream, &Content);
    // Content read before a window can exist is parked in FPending; loading straight into FLines
    // drops any parked copy.
    if (Content.Size() > 0 && GetBoundField() == nullptr) {
        Content.SetPosition(0);
        if (CanHaveWindow()) {
            FPending.reset();
            FLines->LoadFromStream(&Content);
        } else {
            FPending = std::make_unique<TwwRichMemoryStream>();
            FPending->CopyFrom(&Content, 0);
        }
    }
    // ReadState checks this afterwards to tell whether the form held Data.
    FFormContentRead = true;
}

void TwwCustomRichEdit::WriteData(TStream* Stream)
{
    TwwRichMemoryStream Content;
    // Writes the live lines when possible, otherwise the parked copy, otherwise empty content.
    if (CanHaveWindow())
        FLines->SaveToStream(&Content);
    else if (FPending)
        Content.CopyFrom(FPending.get(), 0);
    WriteRichFormData(Stream, &Content);
}

void TwwCustomRichEdit::ReadState(TReader* Reader)
{
    // Forms without a RichEditVersion entry read as version 1; when the entry is present, it
    // resets the version during the inherited ReadState.
    FRichEditVersion = 1;
    // A bound control gets its text from the field, so the plain inherited read is enough.
    if (HasDataField()) {
        TCustomRichEdit::ReadState(Reader);
        return;
    }
    const TCursor Saved = Screen != nullptr ? Screen->Cursor() : crDefault;
    if (Screen != nullptr)
        Screen->SetCursor(crHourGlass);
    // TRestore puts the saved cursor back on every exit, including an exception from the read.
    struct TRestore {
        TCursor Saved;
        ~TRestore()
        {
            if (Screen != nullptr)
                Screen->SetCursor(Saved);
        }
    } Restore{Saved};
    FFormContentRead = false;
    // With plain text on, stored lines arrive as source text for the conversion below; plain text
    // is switched off again whichever path follows.
    SetPlainText(true);
    TCustomRichEdit::ReadState(Reader);
    if (!FFormContentRead && CanHaveWindow()) {
        // Rich-text source stored as lines becomes formatted text.
        TwwRichMemoryStream Source;
        FLines->SaveToStream(&Source);
        SetPlainText(false);
        Source.SetPosition(0);
        FLines->LoadFromStream(&Source);
    }
    SetPlainText(false);
}

// ---- TwwDBRichEdit

TwwDBRichEdit::TwwDBRichEdit(TComponent* AOwner)
    : TwwCustomRichEdit(AOwner), FDataLink(std::make_unique<TFieldDataLink>())
{
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    SetMSVersion(3);
    FDataLink->SetControl(this);
    BindDataLink();
}

TwwDBRichEdit::~TwwDBRichEdit()
{
    Destroying();
    UnbindDataLink();
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TwwDBRichEdit::DataSource() const
{
    return FDataLink->DataSource();
}

void TwwDBRichEdit::SetDataSource(TDataSource* Value)
{
    FDataLink->SetDataSource(Value);
    FDataSourceRef = Value;
}

const std::string& TwwDBRichEdit::DataField() const
{
    return FDataLink->FieldName();
}

void TwwDBRichEdit::SetReadOnly(bool Value)
{
    // Without a field, the control's own read-only flag changes as well; the link's flag is stored
    // in every case.
    if (FDataLink->Field() == nullptr)
        TwwCustomRichEdit::SetReadOnly(Value);
    FDataLink->SetReadOnly(Value);
}

bool TwwDBRichEdit::GetReadOnly() const
{
    // Unbound, with no field and no field name, the control's own flag decides. Otherwise the
    // link's flag wins. In the designer, or without a field or dataset, the control is editable. A
    // dataset that can modify defers to the field, and one that cannot makes the control
    // read-only.
    TField* Field = FDataLink->Field();
    if (Field == nullptr && DataField().empty())
        return TwwCustomRichEdit::GetReadOnly();
    if (FDataLink->ReadOnly())
        return true;
    TDataSet* DataSet = FDataLink->DataSet();
    if (wwcommon::IsInDesigner(this) || Field == nullptr || DataSet == nullptr)
        return false;
    if (DataSet->CanModify())
        return Field->ReadOnly();
    return true;
}

void TwwDBRichEdit::LoadPartialFromField(TField* Field, int ChunkLimit)
{
    std::unique_ptr<TStream> Blob(Field->DataSet()->CreateBlobStream(Field, bmRead));
    // A later display loads the whole text.
    FMemoLoaded = false;
    if (PlainText()) {
        StreamInRichText(Blob.get(), false, ChunkLimit);
        return;
    }
    // The source's beginning as plain text, then that text read as rich text.
    SetPlainText(true);
    try {
        StreamInRichText(Blob.get(), false, ChunkLimit);
    } catch (...) {
        SetPlainText(false);
        throw;
    }
    TwwRichMemoryStream Source;
    Lines()->SaveToStream(&Source);
    SetPlainText(false);
    // The lines are cleared first, so the rich read replaces them instead of adding to the plain
    // source.
    Lines()->Clear();
    Source.SetPosition(0);
    StreamInRichText(&Source, true, 0);
}

TField* TwwDBRichEdit::GetBoundField() const
{
    return FDataLink->Field();
}

void TwwCustomRichEdit::UpdateFormatRect()
{
    if (!HandleAllocated())
        return;
    FLoading = true;
    // RichFormatRect builds the rect from the control and the screen's pixels per inch read at
    // construction.
    TRect Rect = RichFormatRect(this, FScreenPixelsPerInch);
    SendMessage(WindowHandle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&Rect));
    FLoading = false;
}
