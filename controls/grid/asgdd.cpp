// The grid's drag-and-drop objects: the drop target, the drag source, the data object of a drag
// with its format list, and the reader of another drag's data.
#include "controls/grid/asgdd.h"

#include "platform/rtl/clipformats.h"
#include "platform/rtl/globalmemory.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/shelldata.h"
#include "platform/ui/window.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace asgdd {

namespace {

// Process-wide and shared by every grid, so the most recent SetRichTextDrops call decides for all
// drop targets and data objects in the process.
bool RichTextSwitch = false;

constexpr UINT WM_REPORTFAILURES = WM_USER + 1;

// Failures wait here between ReportDragFailure and the posted message that hands them on, so a
// handler's exception never unwinds through a COM drag method.
std::vector<std::exception_ptr>& PendingFailures()
{
    static std::vector<std::exception_ptr> Failures;
    return Failures;
}

void ReportPending()
{
    asgdd::HandleDragFailures(PendingFailures(), nullptr);
}

// The hidden window is created on first use and created again if it was destroyed, so a posted
// report always has a receiver.
HWND ReporterWindow()
{
    static HWND Wnd = 0;
    if (Wnd == 0 || !IsWindow(Wnd))
        Wnd = AllocateHWnd([](TMessage& Message) {
            Message.Result = 0;
            // Each post sends its own message, but the first one handled empties the whole list,
            // so later messages find nothing left to report.
            if (Message.Msg == WM_REPORTFAILURES)
                ReportPending();
        });
    return Wnd;
}

} // namespace

CLIPFORMAT RichTextFormat()
{
    // The id is registered once, on the first call, and cached; the system gives the same id for
    // the same name in every process, so a drag between grids of two programs still matches.
    static const CLIPFORMAT Format =
        static_cast<CLIPFORMAT>(RegisterClipboardFormat("Rich Text Format"));
    return Format;
}

CLIPFORMAT GridColumnFormat()
{
    static const CLIPFORMAT Format =
        static_cast<CLIPFORMAT>(RegisterClipboardFormat("Grid Column"));
    return Format;
}

bool RichTextDrops()
{
    return RichTextSwitch;
}

void SetRichTextDrops(bool Value)
{
    RichTextSwitch = Value;
}

std::string CellTextToUtf16(const std::string& Text)
{
    return Utf8ToUtf16Le(TextAsUtf8(Text));
}

void HandleDragFailures(std::vector<std::exception_ptr>& Failures, TObject* Sender)
{
    std::vector<std::exception_ptr> Taken;
    // Swapping the list out first means failures reported while HandleException runs go into a
    // fresh list and do not disturb this loop.
    Taken.swap(Failures);
    for (const std::exception_ptr& Failure : Taken) {
        // Without an application object the failures are discarded, since they have nowhere to go.
        if (Application == nullptr)
            continue;
        try {
            // The exception is rethrown so that HandleException runs inside a catch block, where
            // the current exception can be inspected.
            std::rethrow_exception(Failure);
        } catch (...) {
            try {
                Application->HandleException(Sender);
            } catch (...) {
                // Not one of the program's exceptions: nothing more can tell of it.
            }
        }
    }
}

void ReportDragFailure(std::exception_ptr Failure)
{
    // A null pointer is ignored, so no empty message is posted.
    if (!Failure)
        return;
    PendingFailures().push_back(Failure);
    // Posting, rather than reporting now, delays the report until the message loop turns after the
    // COM call has returned.
    PostMessage(ReporterWindow(), WM_REPORTFAILURES, 0, 0);
}

} // namespace asgdd

namespace {

// Runs a handler; what it throws is reported after the drag instead of leaving the COM method.
template <class T, class F>
void Guarded(T& Object, F&& Handler)
{
    try {
        Handler();
    } catch (...) {
        Object.ReportFailure(std::current_exception());
    }
}

FORMATETC HGlobalFormat(CLIPFORMAT Format)
{
    // This asks for content in global memory at index -1, meaning all of the data, not one piece
    // of it.
    return FORMATETC{Format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The names of a file-drop block; empty when its offset, or any name or the list's end, lies
// outside the block.
bool ParseDropFiles(const std::string& Block, std::vector<std::string>& Names)
{
    Names.clear();
    DROPFILES Header{};
    // A block too short to hold the header has no names.
    if (Block.size() < sizeof Header)
        return false;
    std::memcpy(&Header, Block.data(), sizeof Header);
    // fWide selects two-byte UTF-16 names; otherwise the names are one-byte characters.
    const std::size_t Unit = Header.fWide != 0 ? 2 : 1;
    std::size_t At = Header.pFiles;
    // The names must begin after the header and inside the block; an offset pointing back into the
    // header is rejected.
    if (At < sizeof Header || At > Block.size())
        return false;
    const auto* Bytes = reinterpret_cast<const unsigned char*>(Block.data());
    for (;;) {
        std::size_t End = At;
        // This scans one character at a time from At and stops on a zero character, which for wide
        // names means two zero bytes at a step boundary.
        while (End + Unit <= Block.size() &&
               !(Bytes[End] == 0 && (Unit == 1 || Bytes[End + 1] == 0)))
            End += Unit;
        // There was no terminator before the block ended, so every name found so far is dropped as
        // well.
        if (End + Unit > Block.size()) {
            Names.clear();
            return false;
        }
        // Two zeros in a row end the list. For example, the one-byte block "a\0bc\0\0" gives "a"
        // and "bc" and then stops here; a list whose first name is empty yields false.
        if (End == At)
            return !Names.empty();
        Names.push_back(Unit == 2 ? Utf16LeToUtf8(Bytes + At, End - At)
                                  : Block.substr(At, End - At));
        At = End + Unit;
    }
}

} // namespace

// ---- TEnumFormats ---------------------------------------------------------------------------

TEnumFormats::TEnumFormats(IDataObject* DataObject) : FDataObject(DataObject)
{
    // With no data object there is no enumerator, so every Has… query answers false.
    if (FDataObject)
        FDataObject->EnumFormatEtc(DATADIR_GET, FEnumerator.Put());
}

bool TEnumFormats::HasFormat(CLIPFORMAT Format)
{
    FValid = false;
    if (!FEnumerator)
        return false;
    // Rewinding on each call lets the queries run in any order and rescan from the first format;
    // the first matching record wins.
    FEnumerator->Reset();
    for (;;) {
        FORMATETC Record;
        ULONG Fetched = 0;
        // The scan ends on the end of the list or on any error.
        if (FEnumerator->Next(1, &Record, &Fetched) != S_OK || Fetched != 1)
            return false;
        if (Record.cfFormat == Format) {
            FFormatEtc = Record;
            FValid = true;
            return true;
        }
    }
}

bool TEnumFormats::HasText()
{
    return HasFormat(CF_TEXT);
}

bool TEnumFormats::HasRichText()
{
    return HasFormat(asgdd::RichTextFormat());
}

bool TEnumFormats::HasColumn()
{
    return HasFormat(asgdd::GridColumnFormat());
}

bool TEnumFormats::HasFiles()
{
    return HasFormat(CF_HDROP);
}

bool TEnumFormats::ReadBlock(CLIPFORMAT Format, std::string& Bytes)
{
    Bytes.clear();
    // The offered record must include global memory as a medium, because only that medium is read
    // below.
    if (!HasFormat(Format) || (FFormatEtc.tymed & TYMED_HGLOBAL) == 0)
        return false;
    const FORMATETC Wanted = HGlobalFormat(Format);
    STGMEDIUM Medium;
    if (FDataObject->GetData(&Wanted, &Medium) != S_OK)
        return false;
    bool Read = false;
    if (Medium.tymed == TYMED_HGLOBAL && Medium.hGlobal != 0) {
        if (const void* Data = GlobalLock(Medium.hGlobal)) {
            // GlobalSize can be larger than what was written, so the whole allocation is copied;
            // the text readers cut it at the first zero.
            Bytes.assign(static_cast<const char*>(Data), GlobalSize(Medium.hGlobal));
            GlobalUnlock(Medium.hGlobal);
            Read = true;
        }
    }
    // The medium is released on every path after a successful GetData, whether or not the lock
    // worked.
    ReleaseStgMedium(&Medium);
    return Read;
}

std::string TEnumFormats::ReadZeroEnded(CLIPFORMAT Format)
{
    std::string Bytes;
    if (!ReadBlock(Format, Bytes))
        return std::string();
    // If there is no zero, find returns npos and the whole block is kept.
    return Bytes.substr(0, Bytes.find('\0'));
}

std::string TEnumFormats::ReadText()
{
    return ReadZeroEnded(CF_TEXT);
}

std::string TEnumFormats::ReadRichText()
{
    return ReadZeroEnded(asgdd::RichTextFormat());
}

int TEnumFormats::ReadColumn()
{
    std::string Bytes;
    // A missing block, or one shorter than four bytes, reads as -1; any extra bytes are ignored.
    if (!ReadBlock(asgdd::GridColumnFormat(), Bytes) || Bytes.size() < sizeof(std::int32_t))
        return -1;
    std::int32_t Column = 0;
    std::memcpy(&Column, Bytes.data(), sizeof Column);
    return Column;
}

bool TEnumFormats::ReadFiles(TStrings* Files)
{
    // Files must not be null; it is emptied even when nothing can be read.
    Files->Clear();
    std::string Bytes;
    std::vector<std::string> Names;
    if (!ReadBlock(CF_HDROP, Bytes) || !ParseDropFiles(Bytes, Names))
        return false;
    for (const std::string& Name : Names)
        Files->Add(Name);
    return Files->Count() > 0;
}

// ---- TASGDropTarget -------------------------------------------------------------------------

DWORD TASGDropTarget::EffectFor(DWORD KeyState, DWORD Allowed)
{
    const DWORD Wanted = (KeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    const DWORD Other = Wanted == DROPEFFECT_COPY ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    // For example, with Ctrl held and only move allowed, copy is not possible, so move is
    // returned.
    if (Allowed & Wanted)
        return Wanted;
    if (Allowed & Other)
        return Other;
    return DROPEFFECT_NONE;
}

HRESULT TASGDropTarget::DragEnter(IDataObject* DataObj, DWORD KeyState, TPoint, DWORD* Effect)
{
    TEnumFormats Formats(DataObj);
    // A mask is built up; a drag carrying both text and files gives DragText|DragFiles = 3.
    FFormats = 0;
    if (Formats.HasText())
        FFormats |= asgdd::DragText;
    if (Formats.HasFiles())
        FFormats |= asgdd::DragFiles;
    if (Formats.HasColumn())
        FFormats |= asgdd::DragColumn;
    if (Formats.HasRichText())
        FFormats |= asgdd::DragRichText;
    FAccepted = ((FFormats & asgdd::DragText) && AcceptText) ||
                ((FFormats & asgdd::DragFiles) && AcceptFiles) ||
                ((FFormats & asgdd::DragRichText) && asgdd::RichTextDrops() && AcceptText) ||
                ((FFormats & asgdd::DragColumn) && AcceptColumns);
    if (Effect != nullptr)
        *Effect = FAccepted ? EffectFor(KeyState, *Effect) : DWORD(DROPEFFECT_NONE);
    // The effect is already set before the handler runs, so a throwing handler cannot change the
    // answer.
    Guarded(*this, [this] { DragEntered(); });
    return S_OK;
}

HRESULT TASGDropTarget::DragOver(DWORD KeyState, TPoint Point, DWORD* Effect)
{
    // With no effect pointer, both copy and move are assumed to be allowed.
    const DWORD Allowed = Effect != nullptr ? *Effect : DWORD(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    DWORD Answer = FAccepted ? EffectFor(KeyState, Allowed) : DWORD(DROPEFFECT_NONE);
    if (FAccepted) {
        // The handler can clear Allow to refuse the drop at this point, but it cannot turn a
        // refusal into an acceptance.
        bool Allow = Answer != DROPEFFECT_NONE;
        Guarded(*this, [&] { DragMoving(Point, Allow, FFormats); });
        if (!Allow)
            Answer = DROPEFFECT_NONE;
    }
    if (Effect != nullptr)
        *Effect = Answer;
    return S_OK;
}

HRESULT TASGDropTarget::DragLeave()
{
    Guarded(*this, [this] { DragLeft(); });
    return S_OK;
}

HRESULT TASGDropTarget::Drop(IDataObject* DataObj, DWORD KeyState, TPoint Point, DWORD* Effect)
{
    const DWORD Allowed = Effect != nullptr ? *Effect : DWORD(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    if (Effect != nullptr)
        *Effect = DROPEFFECT_NONE;
    if (!FAccepted)
        return S_OK;
    // This is cleared before the handlers run, so a later DragOver without a new DragEnter is
    // refused.
    FAccepted = false;
    // The tests run in the order column, rich text, plain text, so at most one of those is
    // delivered; the files come in a separate guarded step, so a failing text drop does not stop
    // them.
    Guarded(*this, [&] {
        TEnumFormats Formats(DataObj);
        if (Formats.HasColumn()) {
            DropColumn(Point, Formats.ReadColumn());
        } else if (Formats.HasRichText() && asgdd::RichTextDrops() && AcceptText) {
            DropRichText(Point, Formats.ReadRichText());
        } else if (Formats.HasText() && AcceptText) {
            DropText(Point, Formats.ReadText());
        }
    });
    Guarded(*this, [&] {
        TEnumFormats Formats(DataObj);
        if (AcceptFiles && Formats.HasFiles()) {
            TStringList Files;
            Formats.ReadFiles(&Files);
            DropFiles(Point, &Files);
        }
    });
    if (Effect != nullptr)
        *Effect = EffectFor(KeyState, Allowed);
    return S_OK;
}

void TASGDropTarget::ReportFailure(std::exception_ptr Failure)
{
    asgdd::ReportDragFailure(Failure);
}

void TASGDropTarget::DropText(TPoint, const std::string&) {}
void TASGDropTarget::DropColumn(TPoint, int) {}
void TASGDropTarget::DropRichText(TPoint, const std::string&) {}
void TASGDropTarget::DropFiles(TPoint, TStrings*) {}
void TASGDropTarget::DragMoving(TPoint, bool&, int) {}
void TASGDropTarget::DragEntered() {}
void TASGDropTarget::DragLeft() {}

// ---- TASGDropSource -------------------------------------------------------------------------

HRESULT TASGDropSource::QueryContinueDrag(BOOL EscapePressed, DWORD KeyState)
{
    // The handler runs on every poll of the drag loop, before any decision is made, so it sees
    // even the last step.
    Guarded(*this, [this] { DragStepped(); });
    // Escape cancels even when the button has also been released.
    if (EscapePressed)
        return DRAGDROP_S_CANCEL;
    if ((KeyState & MK_LBUTTON) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

HRESULT TASGDropSource::GiveFeedback(DWORD Effect)
{
    // This records whether the most recent answer from a target offered no usable effect; Run
    // reads it once the drag has ended.
    FNoEffect = (Effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK)) == 0;
    Guarded(*this, [&] { FeedbackReceived(Effect); });
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

HRESULT TASGDropSource::Run(IDataObject* Data, DWORD AllowedEffects, DWORD& Effect)
{
    // Keep and Self wrap the data object and this source for the whole time DoDragDrop runs.
    TComPtr<IDataObject> Keep(Data);
    TComPtr<IDropSource> Self(this);
    // This is reset so that the last feedback of an earlier drag cannot carry over into this one.
    FNoEffect = false;
    const HRESULT Result = DoDragDrop(Data, this, AllowedEffects, &Effect);
    // When the last feedback had no effect, the drag reports a cancel even if DoDragDrop answered
    // with a drop.
    return FNoEffect ? DRAGDROP_S_CANCEL : Result;
}

HRESULT TASGDropSource::StartTextDrag(const std::string& Text, const std::string& RichText,
                                      DWORD& Effect, DWORD AllowedEffects)
{
    return Run(new TSourceDataObject(Text, RichText, -1), AllowedEffects, Effect);
}

HRESULT TASGDropSource::StartColumnDrag(int Column, DWORD AllowedEffects, DWORD& Effect)
{
    // With empty text, only the column format passes QueryGetData.
    return Run(new TSourceDataObject(std::string(), std::string(), Column), AllowedEffects, Effect);
}

void TASGDropSource::ReportFailure(std::exception_ptr Failure)
{
    asgdd::ReportDragFailure(Failure);
}

void TASGDropSource::FeedbackReceived(DWORD) {}
void TASGDropSource::DragStepped() {}

// ---- TSourceDataObject ----------------------------------------------------------------------

TSourceDataObject::TSourceDataObject(std::string Text, std::string RichText, int Column)
    : FText(std::move(Text)), FRichText(std::move(RichText)), FColumn(Column)
{
}

HRESULT TSourceDataObject::QueryGetData(const FORMATETC* Format)
{
    if (Format == nullptr)
        return E_INVALIDARG;
    if (Format->dwAspect != DVASPECT_CONTENT || (Format->tymed & TYMED_HGLOBAL) == 0)
        return DV_E_FORMATETC;
    // The text formats are offered only when there is text; rich text also needs the switch, and
    // it is tested against FText, not FRichText.
    if (!FText.empty() && (Format->cfFormat == CF_TEXT || Format->cfFormat == CF_UNICODETEXT ||
                           (Format->cfFormat == asgdd::RichTextFormat() && asgdd::RichTextDrops())))
        return S_OK;
    if (FColumn != -1 && Format->cfFormat == asgdd::GridColumnFormat())
        return S_OK;
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetData(const FORMATETC* Format, STGMEDIUM* Medium)
{
    if (Medium == nullptr || QueryGetData(Format) != S_OK)
        return DV_E_FORMATETC;
    std::string Bytes;
    if (Format->cfFormat == CF_TEXT) {
        Bytes = FText + '\0';
    } else if (Format->cfFormat == CF_UNICODETEXT) {
        // Two zero bytes end the UTF-16 string with one full zero character.
        Bytes = asgdd::CellTextToUtf16(FText) + std::string(2, '\0');
    } else if (Format->cfFormat == asgdd::RichTextFormat()) {
        Bytes = FRichText + '\0';
    } else {
        const std::int32_t Column = FColumn;
        // For example, column 3 becomes four bytes in the machine's byte order, which ReadColumn
        // copies back.
        Bytes.assign(reinterpret_cast<const char*>(&Column), sizeof Column);
    }
    const HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, Bytes.size());
    if (Mem == 0)
        return DV_E_FORMATETC;
    void* Data = GlobalLock(Mem);
    if (Data == nullptr) {
        GlobalFree(Mem);
        return DV_E_FORMATETC;
    }
    std::memcpy(Data, Bytes.data(), Bytes.size());
    GlobalUnlock(Mem);
    Medium->tymed = TYMED_HGLOBAL;
    Medium->hGlobal = Mem;
    // With no release object, the receiver frees the memory through ReleaseStgMedium.
    Medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT TSourceDataObject::GetDataHere(const FORMATETC*, STGMEDIUM*)
{
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetCanonicalFormatEtc(const FORMATETC*, FORMATETC* FormatOut)
{
    if (FormatOut != nullptr)
        FormatOut->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT TSourceDataObject::SetData(const FORMATETC*, STGMEDIUM*, BOOL)
{
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum)
{
    if (Enum == nullptr)
        return E_POINTER;
    *Enum = nullptr;
    if (Direction != DATADIR_GET)
        return E_NOTIMPL;
    *Enum = new TSourceEnumFormatEtc(FColumn != -1);
    (*Enum)->AddRef();
    return S_OK;
}

HRESULT TSourceDataObject::DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TSourceDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TSourceDataObject::EnumDAdvise(IEnumSTATDATA** Enum)
{
    if (Enum != nullptr)
        *Enum = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

// ---- TSourceEnumFormatEtc -------------------------------------------------------------------

HRESULT TSourceEnumFormatEtc::Next(ULONG Count, FORMATETC* Formats, ULONG* Fetched)
{
    if (Formats == nullptr && Count > 0)
        return E_POINTER;
    // The order is fixed, with the column format last, so a count of 3 leaves it out.
    const CLIPFORMAT List[4] = {CLIPFORMAT(CF_TEXT), CLIPFORMAT(CF_UNICODETEXT),
                                asgdd::RichTextFormat(), asgdd::GridColumnFormat()};
    ULONG Filled = 0;
    // For example, asking for 5 records with the column format present fills 4 and answers
    // S_FALSE.
    while (Filled < Count && FPosition < FormatCount())
        Formats[Filled++] = HGlobalFormat(List[FPosition++]);
    if (Fetched != nullptr)
        *Fetched = Filled;
    return Filled == Count ? S_OK : S_FALSE;
}

HRESULT TSourceEnumFormatEtc::Skip(ULONG Count)
{
    // Comparing against the number of formats left avoids overflow. For example, at position 1 of
    // 3, skipping 5 clamps the position to 3 and answers S_FALSE.
    if (Count > FormatCount() - FPosition) {
        FPosition = FormatCount();
        return S_FALSE;
    }
    FPosition += Count;
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Reset()
{
    FPosition = 0;
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Clone(IEnumFORMATETC** Enum)
{
    if (Enum == nullptr)
        return E_POINTER;
    *Enum = new TSourceEnumFormatEtc(FWithColumn, FPosition);
    (*Enum)->AddRef();
    return S_OK;
}
