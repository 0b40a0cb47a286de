// Drag and drop with another program on a private X server: Tk's tkdnd under wish, driven by
// xdotool (press, stepped moves, release). Text and files dragged from tkdnd land in a
// registered window as CF_TEXT, CF_UNICODETEXT and CF_HDROP; this program's drag of text drops
// into a tkdnd window, with copy and move.
#include "tests/gui/xserver.h"

#include "platform/rtl/clipformats.h"
#include "platform/ui/ole.h"
#include "platform/ui/shelldata.h"
#include "tests/platform/ui/uitest.h"
#include "tests/support/globalblocks.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;
using guitest::RunTool;
using TestSupport::BytesOf;

// Both rectangles are 200 by 150 and sit side by side with a gap from x 300 to x 600, so a drag
// between their middles leaves one window before it enters the other.
const TRect OurWindow{100, 100, 300, 250};
const TRect TheirWindow{600, 100, 800, 250};

// Builds the WxH+X+Y string that the wish scripts take as their window geometry. For example,
// OurWindow gives "200x150+100+100" and TheirWindow gives "200x150+600+100".
std::string Geometry(const TRect& R)
{
    return std::to_string(R.Width()) + "x" + std::to_string(R.Height()) + "+" +
           std::to_string(R.Left) + "+" + std::to_string(R.Top);
}

// Returns the whole file, or an empty string when the file does not exist. The report checks rely
// on this when they test for a report that was removed and never written again.
std::string ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

// Records what a drop brings: the effects offered and the data in each format.
class TRecordingTarget : public TInterfacedObject<IDropTarget> {
public:
    // Counts each entry and narrows the offered effects to copy and move, so that any other effect
    // is refused.
    HRESULT DragEnter(IDataObject*, DWORD, TPoint, DWORD* Effect) override
    {
        ++Entered;
        *Effect &= DROPEFFECT_COPY | DROPEFFECT_MOVE;
        return S_OK;
    }
    HRESULT DragOver(DWORD, TPoint, DWORD* Effect) override
    {
        *Effect &= DROPEFFECT_COPY | DROPEFFECT_MOVE;
        return S_OK;
    }
    HRESULT DragLeave() override { return S_OK; }
    // Keeps the effects as offered before narrowing them. It then reads each of the three formats
    // and skips any that the data object does not give.
    HRESULT Drop(IDataObject* DataObj, DWORD, TPoint, DWORD* Effect) override
    {
        ++Drops;
        Offered = *Effect;
        for (CLIPFORMAT Format :
             {CLIPFORMAT(CF_TEXT), CLIPFORMAT(CF_UNICODETEXT), CLIPFORMAT(CF_HDROP)}) {
            const FORMATETC Wanted{Format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
            STGMEDIUM Medium;
            if (DataObj->GetData(&Wanted, &Medium) != S_OK)
                continue;
            // CF_TEXT is cut at its first NUL by c_str. CF_UNICODETEXT keeps the whole block,
            // terminator included, which is why the test compares it with two NULs appended.
            // CF_HDROP is locked only while ReadDropFiles parses it.
            if (Format == CF_TEXT)
                Text = BytesOf(Medium.hGlobal).c_str();
            else if (Format == CF_UNICODETEXT)
                Unicode = BytesOf(Medium.hGlobal);
            else
                Files = ReadDropFiles(GlobalLock(Medium.hGlobal), GlobalSize(Medium.hGlobal));
            if (Format == CF_HDROP)
                GlobalUnlock(Medium.hGlobal);
            ReleaseStgMedium(&Medium);
        }
        *Effect &= (*Effect & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
        return S_OK;
    }

    // Filled in by the callbacks above and read by the test after pumping.
    int Entered = 0;
    int Drops = 0;
    DWORD Offered = 0;
    std::string Text;
    std::string Unicode;
    std::vector<std::string> Files;
};

// Text in CF_TEXT and CF_UNICODETEXT.
class TTextData : public TInterfacedObject<IDataObject> {
public:
    explicit TTextData(std::string Text) : FText(std::move(Text)) {}
    HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) override
    {
        if (QueryGetData(Format) != S_OK)
            return DV_E_FORMATETC;
        // CF_TEXT gets the UTF-8 bytes plus one NUL, and CF_UNICODETEXT gets UTF-16LE plus two
        // NULs. For example, "held" becomes a 5-byte or a 10-byte block.
        const std::string Bytes = Format->cfFormat == CF_TEXT
                                      ? FText + '\0'
                                      : Utf8ToUtf16Le(FText) + std::string(2, '\0');
        // A fresh block is made on each call, and the receiver frees it through ReleaseStgMedium,
        // since pUnkForRelease is null.
        Medium->hGlobal = GlobalAlloc(GHND, Bytes.size());
        std::memcpy(GlobalLock(Medium->hGlobal), Bytes.data(), Bytes.size());
        GlobalUnlock(Medium->hGlobal);
        Medium->tymed = TYMED_HGLOBAL;
        Medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(const FORMATETC* Format) override
    {
        return (Format->cfFormat == CF_TEXT || Format->cfFormat == CF_UNICODETEXT) &&
                       (Format->tymed & TYMED_HGLOBAL)
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(const FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    // No format list is given, so a receiver has to ask for formats one by one through
    // QueryGetData or GetData.
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC** Enum) override
    {
        *Enum = nullptr;
        return E_NOTIMPL;
    }
    HRESULT DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    std::string FText;
};

// Releasing the left button drops.
class TButtonSource : public TInterfacedObject<IDropSource> {
public:
    // Escape cancels the drag. The drag goes on while the left button is down and drops once it is
    // released.
    HRESULT QueryContinueDrag(BOOL Escape, DWORD KeyState) override
    {
        if (Escape)
            return DRAGDROP_S_CANCEL;
        return (KeyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

class XdndTkdnd : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        XServerAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The probe makes wish load tkdnd and print its version. A nonzero status or no output
        // skips every test of this fixture.
        const auto Probe = RunTool(Display, {"wish"}, "puts [package require tkdnd]; exit\n");
        if (Probe.Status != 0 || Probe.Output.empty())
            GTEST_SKIP() << "wish with tkdnd is not installed (scripts/setup --test)";
        // The process id keeps the report names of concurrent runs apart. OLE is started only when
        // the fixture is not skipped.
        Report = testing::TempDir() + "xdnd_report_" + std::to_string(getpid());
        std::remove(Report.c_str());
        OleInitialize(nullptr);
    }

    void TearDown() override
    {
        // The wish processes are ended before their report is removed and before OLE is shut down.
        EndWish();
        if (!Report.empty())
            std::remove(Report.c_str());
        if (!FFile.empty())
            std::remove(FFile.c_str());
        OleUninitialize();
        XServerAppTest::TearDown();
    }

    // Starts a tkdnd script of tests/fixtures/xdnd/ at Where and waits until it is shown.
    void StartWish(const std::string& Script, const TRect& Where, std::vector<std::string> Args)
    {
        // The arguments are the script, the report path, the geometry, and then the script's own
        // arguments.
        std::vector<std::string> Argv{"wish", std::string(TARNWICK_FIXTURES) + "/xdnd/" + Script,
                                      Report, Geometry(Where)};
        Argv.insert(Argv.end(), Args.begin(), Args.end());
        const pid_t Pid = guitest::StartTool(Display, Argv, "");
        ASSERT_NE(Pid, 0);
        FTools.push_back(Pid);
        // Waits until the script writes its "ready" line to the report. Callers remove the report
        // first, so an older line cannot satisfy this wait.
        ASSERT_TRUE(PumpUntil([&] {
            return ReadFile(Report).find("ready\n") != std::string::npos;
        })) << Script
            << " did not show its window";
    }

    // The tkdnd windows stop answering: their program is stopped.
    void StopWish()
    {
        // SIGSTOP freezes the process, so its windows stay mapped but answer no XDND messages.
        for (pid_t Pid : FTools)
            kill(Pid, SIGSTOP);
    }

    void EndWish()
    {
        // SIGCONT comes first so that a stopped process can act on SIGTERM. EndTool then waits for
        // the process to end.
        for (pid_t Pid : FTools) {
            kill(Pid, SIGCONT);
            kill(Pid, SIGTERM);
            guitest::EndTool(Pid);
        }
        // Cleared so that the second call from TearDown signals no process twice.
        FTools.clear();
    }

    // Only the last path made is remembered, so only that file is removed in TearDown.
    std::string TempFile(const std::string& Name)
    {
        FFile = testing::TempDir() + Name;
        std::ofstream(FFile) << "dragged";
        return FFile;
    }

    std::string Report;

private:
    std::vector<pid_t> FTools;
    std::string FFile;
};

// For example, OurWindow gives (200, 175) and TheirWindow gives (700, 175).
TPoint Middle(const TRect& R)
{
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

TEST_F(XdndTkdnd, TextAndAFileFromTkdndLandInARegisteredWindow)
{
    struct TCase {
        const char* Name;
        const char* Action; // what tkdnd asks for
        bool Files;
        DWORD Offered; // what the drop target is offered
    };
    const std::vector<TCase> Cases = {
        {"text, copied", "copy", false, DROPEFFECT_COPY},
        {"a file, moved", "move", true, DROPEFFECT_COPY | DROPEFFECT_MOVE},
    };
    TRecordingWindow Ours(WS_POPUP | WS_VISIBLE, 0, "TRecordingWindow", "", 0, 0, OurWindow);
    const std::string Text = "h\xc3\xa9llo w\xc3\xb6rld";
    const std::string File = TempFile("xdnd dragged \xe2\x82\xac.txt");
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::remove(Report.c_str());
        // Each case registers a new target, so the counts from one case do not carry into the
        // next.
        TComPtr<TRecordingTarget> Target(new TRecordingTarget);
        ASSERT_EQ(RegisterDragDrop(Ours.Handle, Target.Get()), S_OK);
        StartWish("dragsource.tcl", TheirWindow,
                  {Case.Action, Case.Files ? "files" : "text", Case.Files ? File : Text});
        // The report is removed again once the window is ready, so on failure it shows only what
        // the drag wrote.
        std::remove(Report.c_str());
        // RunTool is enough here because the drop reaches our window only when PumpUntil pumps the
        // queued X events.
        const auto Gesture =
            RunTool(Display, guitest::DragGesture(Middle(TheirWindow), Middle(OurWindow)));
        EXPECT_EQ(Gesture.Status, 0);
        ASSERT_TRUE(PumpUntil([&] { return Target->Drops > 0; })) << ReadFile(Report);
        EXPECT_EQ(Target->Drops, 1);
        // A copy request offers only COPY, and a move request offers COPY|MOVE.
        EXPECT_EQ(Target->Offered, Case.Offered);
        if (Case.Files) {
            EXPECT_EQ(Target->Files, std::vector<std::string>{File});
        } else {
            EXPECT_EQ(Target->Text, Text);
            EXPECT_EQ(Target->Unicode, Utf8ToUtf16Le(Text) + std::string(2, '\0'));
        }
        EndWish();
        // Revoking lets the next case register the same window again.
        EXPECT_EQ(RevokeDragDrop(Ours.Handle), S_OK);
    }
}

TEST_F(XdndTkdnd, OurDragOfTextDropsIntoATkdndWindow)
{
    struct TCase {
        const char* Name;
        DWORD OkEffects;
        DWORD Effect;
        const char* Action; // what the tkdnd window answers
    };
    const std::vector<TCase> Cases = {
        {"a copy", DROPEFFECT_COPY, DROPEFFECT_COPY, "copy"},
        {"a move", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, "move"},
    };
    const std::string Text = "dragged t\xc3\xa9xt";
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::remove(Report.c_str());
        StartWish("droptarget.tcl", TheirWindow, {Case.Action});
        std::remove(Report.c_str());
        bool Done = false;
        HRESULT Result = S_OK;
        // 0xFF is no result that DoDragDrop gives, so the check shows that the effect was written.
        DWORD Effect = 0xFF;
        TRecordingWindow Ours(WS_POPUP | WS_VISIBLE, 0, "TRecordingWindow", "", 0, 0, OurWindow);
        // The press only posts WM_USER, so DoDragDrop runs its nested loop from a later message,
        // after the press has been handled.
        Ours.OnMessage = [&](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
            if (Msg == WM_LBUTTONDOWN) {
                // The drag starts once the press has been handled, as a control's would.
                PostMessage(Wnd, WM_USER, 0, 0);
            } else if (Msg == WM_USER) {
                TComPtr<IDataObject> Data(new TTextData(Text));
                TComPtr<IDropSource> Source(new TButtonSource);
                // The drag loop runs nested inside this handler, and Done becomes true only once
                // it returns.
                Result = DoDragDrop(Data.Get(), Source.Get(), Case.OkEffects, &Effect);
                Done = true;
            }
            return DefWindowProc(Wnd, Msg, WParam, LParam);
        };
        ASSERT_TRUE(guitest::Settle());
        // The gesture runs in the background so that this process keeps pumping messages, and with
        // them the drag loop, while xdotool moves the pointer.
        const pid_t Tool = guitest::StartTool(
            Display, guitest::DragGesture(Middle(OurWindow), Middle(TheirWindow)), "");
        ASSERT_NE(Tool, 0);
        ASSERT_TRUE(PumpUntil([&] { return Done; }));
        EXPECT_EQ(guitest::EndTool(Tool), 0);
        EXPECT_EQ(Result, DRAGDROP_S_DROP);
        EXPECT_EQ(Effect, Case.Effect);
        // Once the drag has ended, no window of ours may still hold the capture.
        EXPECT_EQ(GetCapture(), HWND(0));
        ASSERT_TRUE(PumpUntil([&] { return ReadFile(Report).find("data ") != std::string::npos; }));
        // The report must hold exactly the type, the action the script answered with, and the
        // dropped data, in that order.
        EXPECT_EQ(ReadFile(Report), std::string("type {text/plain;charset=utf-8}\naction ") +
                                        Case.Action + "\ndata {" + Text + "}\n");
        EndWish();
    }
}

TEST_F(XdndTkdnd, ADragFromAWindowHoldingTheCaptureStillReachesTkdnd)
{
    // A control takes the capture on its press, as the grids do; the drag loop then takes it.
    StartWish("droptarget.tcl", TheirWindow, {"copy"});
    std::remove(Report.c_str());
    bool Done = false;
    HRESULT Result = S_OK;
    DWORD Effect = 0xFF;
    TRecordingWindow Ours(WS_POPUP | WS_VISIBLE, 0, "TRecordingWindow", "", 0, 0, OurWindow);
    bool Started = false;
    Ours.OnMessage = [&](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        if (Msg == WM_LBUTTONDOWN) {
            // The press takes the capture. The first move made while the capture is held starts
            // the drag.
            SetCapture(Wnd);
        } else if (Msg == WM_MOUSEMOVE && GetCapture() == Wnd && !Started) {
            // Set before DoDragDrop because its loop can deliver further moves to this handler,
            // and those must not start a second drag.
            Started = true;
            TComPtr<IDataObject> Data(new TTextData("held"));
            TComPtr<IDropSource> Source(new TButtonSource);
            Result = DoDragDrop(Data.Get(), Source.Get(), DROPEFFECT_COPY, &Effect);
            Done = true;
        }
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    };
    ASSERT_TRUE(guitest::Settle());
    const pid_t Tool = guitest::StartTool(
        Display, guitest::DragGesture(Middle(OurWindow), Middle(TheirWindow)), "");
    ASSERT_NE(Tool, 0);
    ASSERT_TRUE(PumpUntil([&] { return Done; }));
    EXPECT_EQ(guitest::EndTool(Tool), 0);
    EXPECT_EQ(Result, DRAGDROP_S_DROP);
    EXPECT_EQ(Effect, DWORD(DROPEFFECT_COPY));
    ASSERT_TRUE(PumpUntil([&] { return ReadFile(Report).find("data ") != std::string::npos; }));
    EXPECT_NE(ReadFile(Report).find("data held\n"), std::string::npos) << ReadFile(Report);
}

TEST_F(XdndTkdnd, APeerThatStopsAnsweringEndsOurDragAfterATimeOut)
{
    // The window is stopped only after it has reported ready, so it exists on the display but
    // cannot answer.
    StartWish("droptarget.tcl", TheirWindow, {"copy"});
    StopWish();
    std::remove(Report.c_str());
    bool Done = false;
    HRESULT Result = S_OK;
    DWORD Effect = 0xFF;
    // The timestamps surround DoDragDrop alone, so the start of the gesture and the time spent
    // pumping are not counted.
    auto Started = std::chrono::steady_clock::now();
    auto Ended = Started;
    TRecordingWindow Ours(WS_POPUP | WS_VISIBLE, 0, "TRecordingWindow", "", 0, 0, OurWindow);
    Ours.OnMessage = [&](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        if (Msg == WM_LBUTTONDOWN) {
            PostMessage(Wnd, WM_USER, 0, 0);
        } else if (Msg == WM_USER) {
            TComPtr<IDataObject> Data(new TTextData("unread"));
            TComPtr<IDropSource> Source(new TButtonSource);
            Started = std::chrono::steady_clock::now();
            Result = DoDragDrop(Data.Get(), Source.Get(), DROPEFFECT_COPY, &Effect);
            Ended = std::chrono::steady_clock::now();
            Done = true;
        }
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    };
    ASSERT_TRUE(guitest::Settle());
    const pid_t Tool = guitest::StartTool(
        Display, guitest::DragGesture(Middle(OurWindow), Middle(TheirWindow)), "");
    ASSERT_NE(Tool, 0);
    ASSERT_TRUE(PumpUntil([&] { return Done; }));
    EXPECT_EQ(guitest::EndTool(Tool), 0);
    EXPECT_EQ(Result, DRAGDROP_S_CANCEL);
    EXPECT_EQ(Effect, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(GetCapture(), HWND(0));
    const auto Waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Ended - Started).count();
    // The drag must have waited at least 4 seconds, and less than 12, before it gave up.
    EXPECT_GE(Waited, 4000);
    EXPECT_LT(Waited, 12000);
    // The report was removed after the window started, and the stopped program writes nothing, so
    // it reads as empty.
    EXPECT_EQ(ReadFile(Report), "") << "nothing was dropped";
}

} // namespace
