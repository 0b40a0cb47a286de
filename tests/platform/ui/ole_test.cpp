// The object layer of drag and drop: reference counts and interface look-up, format
// enumeration, storage media, initialisation, registration per window, and DoDragDrop between
// two registered windows with copy, move, Escape, a refusing target and handlers that throw.
#include "platform/ui/ole.h"

#include "platform/rtl/clipformats.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"
#include "tests/platform/ui/uitest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Both descriptions ask for the whole content (DVASPECT_CONTENT, lindex -1) in a global memory
// block. TTextData answers only the first, so the second serves as a format it refuses.
const FORMATETC TextFormat{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
const FORMATETC UnicodeFormat{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

// Text in CF_TEXT; counts its own destruction.
class TTextData : public TInterfacedObject<IDataObject> {
public:
    // Destroyed may be null. When it is given, the destructor increments it once, which lets a
    // test see the moment the last Release frees the object.
    TTextData(std::string Text, int* Destroyed) : FText(std::move(Text)), FDestroyed(Destroyed) {}
    ~TTextData() override
    {
        if (FDestroyed != nullptr)
            ++*FDestroyed;
    }
    // Checks the request with QueryGetData first, then copies the text and its terminating zero
    // into a new block. pUnkForRelease is null, so the caller owns the block and ReleaseStgMedium
    // frees it.
    HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) override
    {
        if (QueryGetData(Format) != S_OK)
            return DV_E_FORMATETC;
        // The size includes the terminator: "hello" takes 6 bytes.
        const HGLOBAL Mem = GlobalAlloc(GHND, FText.size() + 1);
        if (Mem == 0)
            return E_OUTOFMEMORY;
        std::memcpy(GlobalLock(Mem), FText.c_str(), FText.size() + 1);
        GlobalUnlock(Mem);
        Medium->tymed = TYMED_HGLOBAL;
        Medium->hGlobal = Mem;
        Medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    // Checks aspect, then medium, then format. A request with the wrong aspect is answered
    // DV_E_DVASPECT even if its format is wrong as well.
    HRESULT QueryGetData(const FORMATETC* Format) override
    {
        if (Format->dwAspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        if ((Format->tymed & TYMED_HGLOBAL) == 0)
            return DV_E_TYMED;
        return Format->cfFormat == CF_TEXT ? S_OK : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC* Out) override
    {
        Out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT SetData(const FORMATETC*, STGMEDIUM*, BOOL) override { return DV_E_FORMATETC; }
    // Only the get direction is listed, and it holds the single CF_TEXT description.
    HRESULT EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) override
    {
        if (Direction != DATADIR_GET)
            return E_NOTIMPL;
        return SHCreateStdEnumFmtEtc(1, &TextFormat, Enum);
    }
    HRESULT DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA** Enum) override
    {
        *Enum = nullptr;
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    std::string FText;
    int* FDestroyed;
};

// The classic source: Escape cancels, releasing the left button drops.
class TTestSource : public TInterfacedObject<IDropSource> {
public:
    // The checks run in order, so Escape cancels whether the button is still down or already up.
    // Only a released button without Escape drops.
    HRESULT QueryContinueDrag(BOOL EscapePressed, DWORD KeyState) override
    {
        if (EscapePressed)
            return DRAGDROP_S_CANCEL;
        if ((KeyState & MK_LBUTTON) == 0)
            return DRAGDROP_S_DROP;
        return S_OK;
    }
    // Every effect the loop reports is kept, so a test can check that feedback was given at least
    // once.
    HRESULT GiveFeedback(DWORD Effect) override
    {
        Feedback.push_back(Effect);
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
    std::vector<DWORD> Feedback;
};

// Logs its calls; offers Offer and reads the text on a drop.
class TTestTarget : public TInterfacedObject<IDropTarget> {
public:
    TTestTarget(std::vector<std::string>& Log, std::string Name) : FLog(Log), FName(std::move(Name))
    {
    }
    // Narrows the effect the loop proposes to what Offer allows. With Offer set to DROPEFFECT_NONE
    // the window refuses the drag.
    HRESULT DragEnter(IDataObject*, DWORD, TPoint, DWORD* Effect) override
    {
        FLog.push_back(FName + " enter");
        *Effect &= Offer;
        return S_OK;
    }
    HRESULT DragOver(DWORD, TPoint, DWORD* Effect) override
    {
        // A run of DragOver calls adds one log entry, not one per mouse move, so the expected logs
        // do not depend on how many moves the loop reports.
        if (FLog.empty() || FLog.back() != FName + " over")
            FLog.push_back(FName + " over");
        // The entry is logged before the throw, which is why a throwing target still shows "B
        // over" in the expected log.
        if (Throw == ThrowInDragOver)
            throw Exception("the target failed");
        *Effect &= Offer;
        return S_OK;
    }
    HRESULT DragLeave() override
    {
        FLog.push_back(FName + " leave");
        return S_OK;
    }
    // Reads the text through GetData and releases the medium itself. If the data object refuses
    // CF_TEXT, "?" is logged instead.
    HRESULT Drop(IDataObject* DataObj, DWORD, TPoint, DWORD* Effect) override
    {
        if (Throw == ThrowInDrop)
            throw Exception("the drop failed");
        STGMEDIUM Medium;
        std::string Text = "?";
        if (DataObj->GetData(&TextFormat, &Medium) == S_OK) {
            Text = static_cast<const char*>(GlobalLock(Medium.hGlobal));
            GlobalUnlock(Medium.hGlobal);
            ReleaseStgMedium(&Medium);
        }
        FLog.push_back(FName + " drop " + Text);
        *Effect &= Offer;
        return S_OK;
    }
    // Both effects by default; the drag test sets this for each case.
    DWORD Offer = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    TThrowAt Throw = ThrowNowhere;

private:
    std::vector<std::string>& FLog;
    std::string FName;
};

} // namespace

// A new object starts at a count of 0. AddRef gives 1, QueryInterface for IUnknown gives 2 and for
// IDataObject gives 3. The three Releases step back through 2, 1 and 0, and only the last one runs
// the destructor.
TEST(Ole, TheLastReleaseFreesTheObjectAndQueryInterfaceFindsOnlyItsInterfaces)
{
    int Destroyed = 0;
    auto* Data = new TTextData("x", &Destroyed);
    EXPECT_EQ(Data->AddRef(), 1u);
    IUnknown* Unknown = nullptr;
    ASSERT_EQ(Data->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&Unknown)), S_OK);
    EXPECT_EQ(Data->RefCount(), 2u);
    IDataObject* AsData = nullptr;
    ASSERT_EQ(Unknown->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&AsData)), S_OK);
    EXPECT_EQ(AsData, static_cast<IDataObject*>(Data));
    // Starts non-null so the next check proves that a failed QueryInterface clears the out
    // pointer.
    void* Other = reinterpret_cast<void*>(1);
    EXPECT_EQ(Data->QueryInterface(IID_IDropTarget, &Other), E_NOINTERFACE);
    EXPECT_EQ(Other, nullptr);
    EXPECT_EQ(Data->QueryInterface(IID_IDataObject, nullptr), E_POINTER);
    EXPECT_EQ(AsData->Release(), 2u);
    EXPECT_EQ(Unknown->Release(), 1u);
    EXPECT_EQ(Destroyed, 0);
    EXPECT_EQ(Data->Release(), 0u);
    EXPECT_EQ(Destroyed, 1);
}

// Next(10) over two entries fetches 2 and answers S_FALSE for the shortfall. After Reset and
// Skip(1) the position is 1. The clone starts there, so its Next fetches the Unicode entry.
// Skip(5) from position 1 runs past the end, so the following Next fetches nothing.
TEST(Ole, AFormatEnumeratorStepsSkipsResetsAndClones)
{
    const FORMATETC Formats[] = {TextFormat, UnicodeFormat};
    TComPtr<IEnumFORMATETC> Enum;
    ASSERT_EQ(SHCreateStdEnumFmtEtc(2, Formats, Enum.Put()), S_OK);
    FORMATETC Got[10];
    ULONG Fetched = 99;
    EXPECT_EQ(Enum->Next(10, Got, &Fetched), S_FALSE);
    EXPECT_EQ(Fetched, 2u);
    EXPECT_EQ(Got[1].cfFormat, CF_UNICODETEXT);
    EXPECT_EQ(Enum->Reset(), S_OK);
    EXPECT_EQ(Enum->Skip(1), S_OK);
    TComPtr<IEnumFORMATETC> Clone;
    ASSERT_EQ(Enum->Clone(Clone.Put()), S_OK);
    EXPECT_EQ(Clone->Next(1, Got, &Fetched), S_OK);
    EXPECT_EQ(Got[0].cfFormat, CF_UNICODETEXT);
    EXPECT_EQ(Enum->Skip(5), S_FALSE);
    EXPECT_EQ(Enum->Next(1, Got, &Fetched), S_FALSE);
    EXPECT_EQ(Fetched, 0u);
}

// GlobalBlockCount counts live blocks. GetData adds one, and ReleaseStgMedium on a medium without
// a keeper frees it and marks the medium TYMED_NULL.
TEST(Ole, ReleaseStgMediumFreesTheBlockOrReleasesItsKeeper)
{
    const std::size_t Before = GlobalBlockCount();
    TComPtr<IDataObject> Data(new TTextData("hello", nullptr));
    STGMEDIUM Medium;
    ASSERT_EQ(Data->GetData(&TextFormat, &Medium), S_OK);
    EXPECT_EQ(GlobalBlockCount(), Before + 1);
    ReleaseStgMedium(&Medium);
    EXPECT_EQ(GlobalBlockCount(), Before);
    EXPECT_EQ(Medium.tymed, TYMED_NULL);
    EXPECT_EQ(Data->GetData(&UnicodeFormat, &Medium), DV_E_FORMATETC);

    // With pUnkForRelease set, releasing the medium only releases the keeper. Its count falls from
    // 1 to 0 and it is destroyed, while the block stays allocated until the test frees it;
    // GlobalFree answers 0 on success.
    int Destroyed = 0;
    auto* Keeper = new TTextData("", &Destroyed);
    Keeper->AddRef();
    STGMEDIUM Kept;
    Kept.tymed = TYMED_HGLOBAL;
    const HGLOBAL Block = GlobalAlloc(GHND, 4);
    Kept.hGlobal = Block;
    Kept.pUnkForRelease = Keeper;
    ReleaseStgMedium(&Kept);
    EXPECT_EQ(Destroyed, 1);
    EXPECT_EQ(GlobalBlockCount(), Before + 1); // the keeper's block is its own to free
    EXPECT_EQ(GlobalFree(Block), HGLOBAL(0));
}

// Initialisation nests. A second call answers S_FALSE, and two OleUninitialize calls are needed
// before the next call counts as a first one again.
TEST(Ole, OleInitializeAnswersSFalseWhenAlreadyInitialised)
{
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    OleUninitialize();
    OleUninitialize();
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    OleUninitialize();
}

// Registration takes a reference to the target, raising the count from 1 to 2, and revoking drops
// it. A null target, a handle naming no window and a second registration for the same window are
// all refused without changing the count.
TEST(Ole, RegisterDragDropHoldsOneTargetPerWindowUntilRevoked)
{
    std::vector<std::string> Log;
    TRecordingWindow Window;
    auto* Target = new TTestTarget(Log, "t");
    Target->AddRef();
    EXPECT_EQ(RegisterDragDrop(Window.Handle, nullptr), E_INVALIDARG);
    // A handle value that names no window.
    EXPECT_EQ(RegisterDragDrop(HWND(0x7FFFFFF), Target), DRAGDROP_E_INVALIDHWND);
    EXPECT_EQ(RegisterDragDrop(Window.Handle, Target), S_OK);
    EXPECT_EQ(Target->RefCount(), 2u);
    EXPECT_EQ(RegisterDragDrop(Window.Handle, Target), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(RegisteredDropTarget(Window.Handle), Target);
    EXPECT_EQ(RevokeDragDrop(Window.Handle), S_OK);
    EXPECT_EQ(Target->RefCount(), 1u);
    EXPECT_EQ(RevokeDragDrop(Window.Handle), DRAGDROP_E_NOTREGISTERED);
    // A window destroyed without revoking lets its target go.
    {
        // Brief's destructor destroys the window, which must drop the registration's reference, so
        // the count is back to 1 afterwards.
        TRecordingWindow Brief;
        EXPECT_EQ(RegisterDragDrop(Brief.Handle, Target), S_OK);
    }
    EXPECT_EQ(RegisteredDropTarget(Window.Handle), nullptr);
    EXPECT_EQ(Target->RefCount(), 1u);
    Target->Release();
}

// Each case drags text with the left button from window A to window B. The input is injected from
// inside the drag loop. The order of the logged target calls shows how the loop moved between the
// windows, and the result and effect show how the key, Escape, the target's offer or a throw ended
// the drag.
TEST(Ole, DoDragDropBetweenTwoRegisteredWindows)
{
    struct TCase {
        const char* Name;
        int Key;     // held during the drag (0: none)
        bool Escape; // pressed over the target
        DWORD Offer; // what the target takes
        TThrowAt Throw;
        HRESULT Result;
        DWORD Effect;
        std::vector<std::string> Log;
        const char* Failure; // what reached the application's handler
    };
    // Without a key, a drag allowed to copy or move moves, and Ctrl narrows it to a copy. A
    // refusing target ends with DRAGDROP_S_CANCEL and gets DragLeave instead of Drop. A throw
    // reaches App.OnException, and the call then answers E_UNEXPECTED with no effect.
    const std::vector<TCase> Cases = {
        {"a plain drag moves",
         0,
         false,
         DROPEFFECT_COPY | DROPEFFECT_MOVE,
         ThrowNowhere,
         DRAGDROP_S_DROP,
         DROPEFFECT_MOVE,
         {"A enter", "A over", "A leave", "B enter", "B over", "B drop text"},
         ""},
        {"Ctrl copies",
         VK_CONTROL,
         false,
         DROPEFFECT_COPY | DROPEFFECT_MOVE,
         ThrowNowhere,
         DRAGDROP_S_DROP,
         DROPEFFECT_COPY,
         {"A enter", "A over", "A leave", "B enter", "B over", "B drop text"},
         ""},
        {"Shift moves",
         VK_SHIFT,
         false,
         DROPEFFECT_COPY | DROPEFFECT_MOVE,
         ThrowNowhere,
         DRAGDROP_S_DROP,
         DROPEFFECT_MOVE,
         {"A enter", "A over", "A leave", "B enter", "B over", "B drop text"},
         ""},
        {"a copy-only target copies",
         0,
         false,
         DROPEFFECT_COPY,
         ThrowNowhere,
         DRAGDROP_S_DROP,
         DROPEFFECT_COPY,
         {"A enter", "A over", "A leave", "B enter", "B over", "B drop text"},
         ""},
        {"Escape cancels",
         0,
         true,
         DROPEFFECT_COPY | DROPEFFECT_MOVE,
         ThrowNowhere,
         DRAGDROP_S_CANCEL,
         DROPEFFECT_NONE,
         {"A enter", "A over", "A leave", "B enter", "B over", "B leave"},
         ""},
        {"a refusing target gets no drop",
         0,
         false,
         DROPEFFECT_NONE,
         ThrowNowhere,
         DRAGDROP_S_CANCEL,
         DROPEFFECT_NONE,
         {"A enter", "A over", "A leave", "B enter", "B over", "B leave"},
         ""},
        {"a throwing DragOver ends the drag",
         0,
         false,
         DROPEFFECT_MOVE,
         ThrowInDragOver,
         E_UNEXPECTED,
         DROPEFFECT_NONE,
         {"A enter", "A over", "A leave", "B enter", "B over", "B leave"},
         "the target failed"},
        {"a throwing Drop ends the drag",
         0,
         false,
         DROPEFFECT_MOVE,
         ThrowInDrop,
         E_UNEXPECTED,
         DROPEFFECT_NONE,
         {"A enter", "A over", "A leave", "B enter", "B over", "B leave"},
         "the drop failed"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TApplication App(nullptr);
        // Points the global application pointer at this case's object, so exceptions raised inside
        // the drag loop reach the OnException handler below, which records the message for the
        // Failure check.
        Application = &App;
        std::string Failure;
        App.OnException = [&Failure](TObject*, const Exception& E) { Failure = E.Message(); };
        std::vector<std::string> Log;
        TRecordingWindow A(WS_POPUP | WS_VISIBLE, 0, "TRecordingWindow", "", 0, 0,
                           TRect{0, 0, 200, 100});
        TRecordingWindow B(WS_POPUP | WS_VISIBLE, 0, "TRecordingWindow", "", 0, 0,
                           TRect{300, 0, 500, 100});
        TComPtr<TTestTarget> TargetA(new TTestTarget(Log, "A"));
        TComPtr<TTestTarget> TargetB(new TTestTarget(Log, "B"));
        TargetA->Offer = DROPEFFECT_NONE; // the source's own window takes nothing
        TargetB->Offer = Case.Offer;
        TargetB->Throw = Case.Throw;
        ASSERT_EQ(RegisterDragDrop(A.Handle, TargetA.Get()), S_OK);
        ASSERT_EQ(RegisterDragDrop(B.Handle, TargetB.Get()), S_OK);
        // Taken after both windows exist, so the later check shows that the drag loop leaves no
        // window of its own behind.
        const int Windows = WindowCount();

        // The press in A has been handled when the drag starts; the rest of the input comes
        // once the drag loop runs.
        InjectMouseMove(A.Handle, 50, 50);
        InjectMouseButton(A.Handle, 0, true, 50, 50);
        // Dispatches the move and the press now, so the button is already down when DoDragDrop
        // starts.
        PumpPending();
        // Runs when the posted WM_USER is dispatched, which happens only inside DoDragDrop's loop.
        // It queues the rest of the drag: a move within A, two moves over B, an optional Escape
        // and the release over B. When Case.Key is set, the key goes down before these and up
        // after them.
        A.OnMessage = [&](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
            if (Msg != WM_USER)
                return DefWindowProc(Wnd, Msg, WParam, LParam);
            if (Case.Key != 0)
                InjectKeyDown(Case.Key);
            InjectMouseMove(A.Handle, 60, 50);
            InjectMouseMove(B.Handle, 20, 50);
            InjectMouseMove(B.Handle, 30, 50);
            if (Case.Escape)
                InjectKeyPress(VK_ESCAPE);
            InjectMouseButton(B.Handle, 0, false, 30, 50);
            if (Case.Key != 0)
                InjectKeyUp(Case.Key);
            return 0;
        };
        PostMessage(A.Handle, WM_USER, 0, 0);

        int Destroyed = 0;
        TComPtr<IDataObject> Data(new TTextData("text", &Destroyed));
        TComPtr<TTestSource> Source(new TTestSource);
        // Starts at a value no case expects, so each case shows that the call wrote Effect.
        DWORD Effect = 0xFF;
        const HRESULT Result =
            DoDragDrop(Data.Get(), Source.Get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, &Effect);
        EXPECT_EQ(Result, Case.Result);
        EXPECT_EQ(Effect, Case.Effect);
        EXPECT_EQ(Log, Case.Log);
        EXPECT_EQ(Failure, Case.Failure);
        // However the drag ended, capture must be released and the source must have been asked for
        // feedback at least once.
        EXPECT_EQ(GetCapture(), HWND(0));
        EXPECT_EQ(WindowCount(), Windows);
        EXPECT_FALSE(Source->Feedback.empty());
        // Delivers any input the loop left queued before the windows are revoked.
        PumpPending();
        EXPECT_EQ(RevokeDragDrop(A.Handle), S_OK);
        EXPECT_EQ(RevokeDragDrop(B.Handle), S_OK);
        // Dropping the test's own reference must destroy the data object, which Destroyed counts.
        Data = TComPtr<IDataObject>();
        EXPECT_EQ(Destroyed, 1); // the loop holds no reference after it
    }
}

// Even when the call refuses a null data object, it sets Effect to DROPEFFECT_NONE.
TEST(Ole, DoDragDropRefusesMissingObjects)
{
    TComPtr<TTestSource> Source(new TTestSource);
    DWORD Effect = 0xFF;
    EXPECT_EQ(DoDragDrop(nullptr, Source.Get(), DROPEFFECT_COPY, &Effect), E_INVALIDARG);
    EXPECT_EQ(Effect, DROPEFFECT_NONE);
}
