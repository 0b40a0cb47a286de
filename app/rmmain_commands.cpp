// app/rmmain_commands.cpp: the main window's buttons, keys, list events, status totals and the
// commands that open the settings windows and the help.
#include "app/about.h"
#include "app/activitylog.h"
#include "app/chartmain.h"
#include "app/general.h"
#include "app/optsmain.h"
#include "app/retrieving.h"
#include "app/rmmain.h"

#include "controls/decor/eslabel.h"
#include "controls/decor/explbtn.h"
#include "controls/entry/ovctimer.h"
#include "desktop/pgtray95.h"
#include "mail/agRasCmp.h"
#include "mail/mspop3.h"
#include "platform/forms/menus.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/files.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/listview.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

void TfrmMain::btExitClick(TObject* Sender)
{
    playAlarmSound(false);
    if (btExit->Caption() == "Cancel") {
        // The running check or deletion ends in its wait; a deletion that failed earlier left
        // the caption behind, and this puts the window back.
        msRemotePOP1->Cancel();
        if (SessionRunning)
            ListView1->Items()->Clear();
        SessionRunning = false;
        enableAllButtons();
        if (frmRetrieving != nullptr)
            frmRetrieving->Hide();
        if (!ServerBusy())
            RestoreExitButton();
        return;
    }
    CloseLogFile();
    if (Sender == Exit1) {
        // Ending the program during server work cancels it first: no QUIT in the middle of an
        // exchange.
        EndServerWork();
        try {
            msRemotePOP1->CloseSession();
        } catch (...) {
        }
        if (Application != nullptr)
            Application->Terminate();
    } else if (InTray) {
        trayIcon->HideApplication();
    } else {
        Close();
    }
}

void TfrmMain::enableAllButtons()
{
    btList->SetEnabled(true);
    btOptions->SetEnabled(true);
    if (ListView1->Items()->Count() > 0) {
        for (TExplorerButton* B : {btMark, btResetAll, btLaunch, btDelete, btRemark})
            B->SetVisible(true);
        lblAd->SetVisible(false);
        FitColumnsToTexts();
    }
}

namespace {

// The list keeps 6 pixels clear on each side of a cell's text.
constexpr int CellPadding = 12;

// Texts measured in the list's font.
class TListTextWidth {
public:
    explicit TListTextWidth(const TListView* List)
    {
        FBitmap.Canvas()->Font()->Assign(List->Font());
    }
    int operator()(const std::string& Text) { return FBitmap.Canvas()->TextWidth(Text); }

private:
    TBitmap FBitmap;
};

// What a text's width depends on besides the text.
std::tuple<std::string, int, int, TFontStyles, TFontCharset, TFontPitch, int, int>
FontKey(const TFont* Font)
{
    return {Font->Name(),    Font->Height(), Font->PixelsPerInch(), Font->Style(),
            Font->Charset(), Font->Pitch(),  Font->Escapement(),    Font->Orientation()};
}

} // namespace

struct TfrmMain::TTextWidths {
    decltype(FontKey(nullptr)) Font;
    std::unordered_map<std::string, int> Widths;
    // Enough for the cell texts of several large listings; past it the memory starts again.
    static constexpr std::size_t Most = 65536;
    // Each column's texts at the last fitting, by row, with their widths: a listing's rows
    // mostly stand where they stood, and one comparison costs less than a look-up above.
    struct TCell {
        std::string Text;
        int Width = 0;
    };
    std::vector<std::vector<TCell>> Cells;
};

void TfrmMain::FitColumnsToTexts()
{
    if (!CellTextWidths)
        CellTextWidths = std::make_shared<TTextWidths>();
    TTextWidths& Known = *CellTextWidths;
    if (const auto Font = FontKey(ListView1->Font()); Known.Font != Font) {
        Known.Font = Font;
        Known.Widths.clear();
        Known.Cells.clear();
    }
    std::optional<TListTextWidth> Measure;
    const auto TextWidth = [&](const std::string& Text) {
        if (Known.Widths.size() >= TTextWidths::Most)
            Known.Widths.clear();
        const auto [At, New] = Known.Widths.try_emplace(Text, 0);
        if (New) {
            if (!Measure)
                Measure.emplace(ListView1);
            At->second = (*Measure)(Text);
        }
        return At->second;
    };
    TListColumns* Columns = ListView1->Columns();
    const TListItems* Items = ListView1->Items();
    if (Known.Cells.size() < static_cast<std::size_t>(Columns->Count()))
        Known.Cells.resize(static_cast<std::size_t>(Columns->Count()));
    // A text measured and kept as the cell At of a column whose cells are Last.
    const auto KeepCell = [&](std::vector<TTextWidths::TCell>& Last, std::size_t At,
                              const std::string& Text) {
        const int Width = TextWidth(Text);
        if (At >= Last.size())
            Last.resize(At + 1);
        Last[At].Text = Text;
        Last[At].Width = Width;
        return Width;
    };
    // The width of the text in a row of the column whose cells are Last, from the last
    // fitting's cell when it holds it.
    const auto CellWidth = [&](std::vector<TTextWidths::TCell>& Last, int Row,
                               const std::string& Text) {
        const auto At = static_cast<std::size_t>(Row);
        if (At < Last.size() && Last[At].Text == Text)
            return Last[At].Width;
        return KeepCell(Last, At, Text);
    };
    // A column's need, measured over every row when first asked: the subjects' only where they
    // may lack room, as they seldom come again.
    std::vector<int> Needs(Columns->Count(), -1);
    const auto NeedOf = [&](int Index) {
        if (Needs[Index] >= 0)
            return Needs[Index];
        int Widest = TextWidth(Columns->Items(Index)->Caption());
        std::vector<TTextWidths::TCell>& Last = Known.Cells[static_cast<std::size_t>(Index)];
        for (int I = 0; I < Items->Count(); ++I) {
            // Read in place: the columns are fitted over every row at the end of each check.
            const TListItem* Item = Items->Item(I);
            if (Index == 0) {
                Widest = std::max(Widest, CellWidth(Last, I, Item->Caption()));
                continue;
            }
            const TStringList& Cells = Item->SubItemLines();
            if (Cells.Count() > Index - 1)
                Widest = std::max(Widest, CellWidth(Last, I, Cells.LineRef(Index - 1)));
        }
        Needs[Index] = Widest + CellPadding;
        // The subject stands after the message's state picture.
        if (Index == 0 && ListView1->StateImages() != nullptr)
            Needs[Index] += ListView1->StateImages()->Width();
        // A sender's address and name are the mail's own: an endless one does not push the
        // subjects out of the list.
        if (Index > 0 && Index < SizeColumn)
            Needs[Index] = std::min(Needs[Index], 2 * DefaultColumnWidths[Index]);
        return Needs[Index];
    };
    bool Changed = false;
    // The sizes and dates first, the program's own texts; a sender's columns then widen only as
    // far as the list holds them beside a Subject column as narrow as its heading.
    const int SubjectLeast = TextWidth(Columns->Items(0)->Caption()) + CellPadding;
    for (const int Index : {4, 3, 1, 2}) {
        if (Index >= Columns->Count())
            continue;
        TListColumn* Column = Columns->Items(Index);
        // A column the user closed stays closed.
        if (Column->Width() <= 0)
            continue;
        int Wanted = NeedOf(Index);
        if (Index < SizeColumn)
            Wanted = std::min(Wanted, Column->Width() + std::max(0, SubjectRoom() - SubjectLeast));
        if (Column->Width() < Wanted) {
            Column->SetWidth(Wanted);
            Changed = true;
        }
    }
    // Where the columns pass the list's edge and the subjects need the room, a column wider
    // than its texts gives what it has spare before the Subject column narrows; one the user
    // made wider than its first width keeps it.
    TListColumn* Subject = Columns->Items(0);
    int Short = Subject->Width() - SubjectRoom();
    if (Short > 0)
        Short = std::min(Subject->Width(), NeedOf(0)) - SubjectRoom();
    for (int Index = Columns->Count() - 1; Index >= FirstFittedColumn && Short > 0; --Index) {
        TListColumn* Column = Columns->Items(Index);
        if (Column->Width() <= 0 || Column->Width() > DefaultColumnWidths[Index])
            continue;
        const int Spare = std::min(Short, Column->Width() - NeedOf(Index));
        if (Spare > 0) {
            Column->SetWidth(Column->Width() - Spare);
            Short -= Spare;
            Changed = true;
        }
    }
    if (Changed)
        KeepColumnsInList();
}

int TfrmMain::SubjectRoom() const
{
    TListColumns* Columns = ListView1->Columns();
    int Others = 0;
    for (int I = 1; I < Columns->Count(); ++I)
        Others += std::max(0, Columns->Items(I)->Width());
    // Room for a vertical scroll bar stays, so that a long list does not cut the dates.
    return ListView1->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL) - Others;
}

void TfrmMain::KeepColumnsInList()
{
    TListColumns* Columns = ListView1->Columns();
    TListColumn* Subject = Columns->Items(0);
    if (Subject->Width() <= 0)
        return;
    const int Room = SubjectRoom();
    if (Subject->Width() <= Room)
        return;
    // Never narrower than its heading, unless it was already.
    const int Least = TListTextWidth(ListView1)(Subject->Caption()) + CellPadding;
    Subject->SetWidth(std::max(Room, std::min(Least, Subject->Width())));
}

void TfrmMain::disableAllButtons()
{
    btList->SetEnabled(false);
    btOptions->SetEnabled(false);
    for (TExplorerButton* B : {btMark, btResetAll, btLaunch, btDelete, btRemark})
        B->SetVisible(false);
    lblAd->SetVisible(true);
}

void TfrmMain::ShowTotalCount()
{
    const TListItems* Items = ListView1->Items();
    int Marked = 0;
    for (int I = 0; I < Items->Count(); ++I) {
        const int State = Items->Item(I)->StateIndex();
        if (State == 0 || State == 2)
            ++Marked;
    }
    SetStatus("Message Total: " + std::to_string(Items->Count()) +
              " Number Marked: " + std::to_string(Marked));
}

namespace {

// The letters FormKeyUp acts on, pressed without Shift, Ctrl or Alt.
bool IsCommandKey(Word Key, TShiftState Shift)
{
    if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt))
        return false;
    switch (Key) {
    case 'C':
    case 'D':
    case 'X':
    case 'L':
    case 'M':
    case 'R':
    case 'A':
        return true;
    default:
        return false;
    }
}

} // namespace

void TfrmMain::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    FCommandKeyDown = IsCommandKey(Key, Shift);
}

void TfrmMain::FormKeyPress(TObject*, char& Key)
{
    if (FCommandKeyDown)
        Key = 0;
    FCommandKeyDown = false;
}

void TfrmMain::FormKeyUp(TObject*, Word& Key, TShiftState Shift)
{
    if (!IsCommandKey(Key, Shift))
        return;
    switch (Key) {
    case 'C':
        btListClick(this);
        break;
    case 'D':
        btDeleteClick(this);
        break;
    case 'X':
        btExitClick(this);
        break;
    case 'L':
        btLaunchClick(this);
        break;
    case 'M':
        btMarkClick(this);
        break;
    case 'R':
        ResetButtonClick(this);
        break;
    case 'A':
        btRemarkClick(this);
        break;
    default:
        break;
    }
}

void TfrmMain::FormResize(TObject*)
{
    Bevel1->SetWidth(Width());
    FitStatusPanels();
}

void TfrmMain::WMGetMinMaxInfo(TMessage& Message)
{
    Inherited(Message);
    auto* Info = reinterpret_cast<TMinMaxInfo*>(Message.LParam);
    if (Info == nullptr)
        return;
    Info->ptMinTrackSize.X = 476 + GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXFRAME);
    Info->ptMinTrackSize.Y = 70 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
}

const TMessageMap& TfrmMain::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TfrmMain::WMGetMinMaxInfo>(WM_GETMINMAXINFO),
        OnMessage<&TfrmMain::WMPopupCommand>(WM_POPUPCOMMAND),
    });
    static constexpr TMessageMap Map{Handlers, &TForm::ClassMessageMap};
    return Map;
}

void TfrmMain::WMPopupCommand(TMessage&)
{
    const std::function<void()> Command = std::move(FPopupCommand);
    FPopupCommand = nullptr;
    if (Command)
        Command();
}

void TfrmMain::ListView1Click(TObject*)
{
    playAlarmSound(false);
}

void TfrmMain::ListView1KeyUp(TObject*, Word&, TShiftState)
{
    playAlarmSound(false);
}

void TfrmMain::ListView1Editing(TObject*, TListItem*, bool& AllowEdit)
{
    AllowEdit = false;
}

void TfrmMain::btSpamSetupClick(TObject*)
{
    playAlarmSound(false);
    const bool WasEnabled = TimerPool->GetTriggerEnabled(CheckTrigger);
    TimerPool->SetTriggerEnabled(CheckTrigger, false);
    if (frmOptionsMain != nullptr)
        trayIcon->ShowModalForm(frmOptionsMain);
    TimerPool->SetTriggerEnabled(CheckTrigger, WasEnabled);
}

void TfrmMain::btGeneralClick(TObject*)
{
    playAlarmSound(false);
    TimerPool->SetTriggerEnabled(CheckTrigger, false);
    if (frmGeneral == nullptr)
        return;
    trayIcon->ShowModalForm(frmGeneral);
    const int Minutes = frmGeneral->MinutesBetweenChecks();
    // The countdown starts over at the minutes the window leaves.
    MinutesLeft = Minutes;
    RestartMinuteTrigger();
    UpdateAutomaticCaptions(frmGeneral->ChecksAutomatically(), Minutes);
    WhichMailbox = frmGeneral->PreferredMailbox;
    msRemotePOP1->SetRAS(frmGeneral->DialsUp() ? agRas1 : nullptr);
}

TQuietCommand::TQuietCommand(TfrmMain* Main, bool* Busy) : FMain(Main), FBusy(Busy)
{
    if (FBusy != nullptr)
        *FBusy = true;
    Main->TimerPool->SetTriggerEnabled(CheckTrigger, false);
    Main->playAlarmSound(false);
}

TQuietCommand::~TQuietCommand()
{
    // A check or deletion that runs meanwhile restores the trigger at its own end.
    if (frmGeneral != nullptr && frmGeneral->ChecksAutomatically() && !FMain->ServerBusy())
        FMain->TimerPool->SetTriggerEnabled(CheckTrigger, true);
    if (FBusy != nullptr)
        *FBusy = false;
}

void TfrmMain::btAboutClick(TObject* Sender)
{
    if (InAbout)
        return;
    TQuietCommand Quiet(this, &InAbout);
    auto About = std::make_unique<TfrmAbout>(this);
    if (Sender == btBlammo)
        About->StartOnGamePage();
    trayIcon->ShowModalForm(About.get());
}

void TfrmMain::btStatsClick(TObject*)
{
    ShowStatistics(this);
}

void TfrmMain::Statistics1Click(TObject*)
{
    ShowStatistics(this);
}

void TfrmMain::btHelpClick(TObject*)
{
    playAlarmSound(false);
    TimerPool->SetTriggerEnabled(CheckTrigger, false);
    const std::string HelpFile = PathJoin(ProgramFolder(), "tarnwick.hlp");
    if (ShellExecute(0, "open", HelpFile, "", "", 1) <= 32)
        MessageDlg("Unable to open help file - tarnWick.hlp.", mtError, TMsgDlgButtons{mbOK}, 0);
    if (frmGeneral != nullptr && frmGeneral->ChecksAutomatically())
        TimerPool->SetTriggerEnabled(CheckTrigger, true);
}
