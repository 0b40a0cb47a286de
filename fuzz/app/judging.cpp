// Arbitrary header blocks listed as messages (the listing's row filling) and judged against a
// rule set that holds every operator of every grid, the size, non-English, unknown-domain (from
// the caches only) and known-spammer rules: nothing may crash, every verdict is one of the
// verdicts, every hits cell stays a decimal count, and the reasons mode counts nothing.
#include "app/listrows.h"
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "controls/grid/advgrid.h"
#include "fuzz/fuzzinput.h"
#include "mail/mspop3.h"
#include "mail/mspop3cl.h"
#include "platform/gfx/fontengine.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/application.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using TRow = std::vector<std::string>;

// Row 0 is left as the grid's header, so three rows give a row count of 4 and fill rows 1 to 3,
// from column FromCol onwards.
void SetRows(TAdvStringGrid* Grid, const std::vector<TRow>& Rows, int FromCol)
{
    Grid->SetRowCount(static_cast<int>(Rows.size()) + 1);
    for (std::size_t R = 0; R < Rows.size(); ++R)
        for (std::size_t C = 0; C < Rows[R].size(); ++C)
            Grid->SetCells(FromCol + static_cast<int>(C), static_cast<int>(R) + 1, Rows[R][C]);
}

// Built once per process by the entry point, so its windows, grids and lists stay shared by every
// input that follows.
struct TJudge {
    TJudge()
    {
        ::setenv("TARNWICK_BACKEND", "headless", 0);
        SetDeterministicFontMetrics(true);
        // mkdtemp fills in the X's of Template in place; if it fails, the shared /tmp/ is used
        // instead.
        char Template[] = "/tmp/tarnwick-judging-XXXXXX";
        Folder = ::mkdtemp(Template) ? std::string(Template) + "/" : "/tmp/";
        ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", (Folder + "registry").c_str(), 1);
        App = new TApplication(nullptr);
        Application = App;
        Main = new TfrmMain(App);
        Opts = new TfrmOptionsMain(App);

        // Each of the five operators gives two subject rules (one with empty text), one header
        // rule and three white list rows, whose last cells are non-numeric, numeric and empty.
        const std::vector<std::string> Ops{"Contains", "Contains (whole word)", "Equals",
                                           "Ends with", "Starts with"};
        std::vector<TRow> Subject, Sender, Header, White;
        for (const std::string& Op : Ops) {
            Subject.push_back({Op, "free", "No", "No", "0"});
            Subject.push_back({Op, "", "Yes", "No", "0"});
            Header.push_back({Op, "x-spam", "No", "No", "0"});
            White.push_back({"Subject:", Op, "friend", "No", "0", "", "oops"});
            White.push_back({"Any Header", Op, "trusted", "Yes", "0", "", "14"});
            White.push_back({"X-List", Op, "club", "No", "0", "", ""});
        }
        // These rules hold "many" as their hits, which IsCount rejects, so the entry point's check
        // accepts "many" explicitly.
        for (const char* Op : {"Is blank", "Is UPPERCASE", "Contains >= 3 spaces"})
            Subject.push_back({Op, "", "No", "No", "many"});
        // Three targets times ten operators give thirty sender rules.
        for (const char* Target : {"E-mail address", "Domain name", "Real name"})
            for (const char* Op :
                 {"Contains", "Equals", "Contains (whole word)", "Ends with", "Starts with",
                  "Is blank", "Is UPPERCASE", "All numeric", "50% numeric", "First char numeric"})
                Sender.push_back({Target, Op, "spam", "No", "0"});
        Header.push_back({"To does not contain", "me@home.test - MailBox #0", "No", "No", "0"});
        Header.push_back({"To does not contain", "me - MailBox #", "No", "No", "0"});
        Header.push_back({"Sender", "does not match Reply-to", "No", "No", "0"});
        Header.push_back({"Sender", "equals To field", "No", "No", "0"});
        White.push_back({"Domain name", "Equals", "pal.test", "No", "0", "", "5"});
        White.push_back({"E-mail address", "Equals", "friend@", "No", "0", "", ""});
        White.push_back({"Real name", "Equals", "Friend", "No", "0", "", ""});
        // Differs from the other subject rules only in its fourth column.
        Subject.push_back({"Contains", "delete", "No", "Yes", "0"});
        // The rule grids start at column 1 and the exception grid at column 0, so their hits land
        // in columns 5 and 4, the columns HitCells reads.
        SetRows(Opts->gridSubject, Subject, 1);
        SetRows(Opts->gridFrom, Sender, 1);
        SetRows(Opts->gridHeader, Header, 1);
        SetRows(Opts->gridExcept, White, 0);
        for (TCheckBox* Box :
             {Opts->cbSmaller, Opts->cbLarger, Opts->cbAscii, Opts->cbValid, Opts->cbKnownSpammers})
            Box->SetChecked(true);
        Opts->cbWhite->SetChecked(false);
        // Each input's message size is 0 to 255000 in steps of 1000, so it can fall below 50,
        // between the limits (50000) or above 100000 (200000).
        Opts->nSmaller->SetIntegerValue(50);
        Opts->nLarger->SetIntegerValue(100000);
        for (const char* Entry : {"bulk.test", "spam@x.test", "Zed@Z.test"})
            Main->lbKnown->Items()->Add(Entry);
        Main->lbOkDomains->Items()->Add("good.test");
        Main->lbBadDomains->Items()->Add("bad.test");
        // No DNS server is asked: the caches decide, other domains give no hit.
        Main->ResetDomainLookups();
        Main->DomainLookupsStopped = true;
    }

    // Every hits cell of every grid, for the reasons mode's check.
    std::vector<std::string> HitCells() const
    {
        // Collected from row 1 of each grid in turn, so the order stays the same between two calls
        // while the row counts are unchanged.
        std::vector<std::string> Out;
        for (TAdvStringGrid* Grid :
             {Opts->gridSubject, Opts->gridFrom, Opts->gridHeader, Opts->gridExcept}) {
            const int Col = Grid == Opts->gridExcept ? 4 : 5;
            for (int R = 1; R < Grid->RowCount(); ++R)
                Out.push_back(Grid->Cells(Col, R));
        }
        return Out;
    }

    std::string Folder;
    TApplication* App = nullptr;
    TfrmMain* Main = nullptr;
    TfrmOptionsMain* Opts = nullptr;
};

// Accepts 1 to 19 decimal digits and nothing else: "007" passes, while "", "-1", " 5" and "many"
// do not.
bool IsCount(const std::string& Text)
{
    if (Text.empty() || Text.size() > 19)
        return false;
    for (char C : Text)
        if (C < '0' || C > '9')
            return false;
    return true;
}

} // namespace

// The hits cells are never reset here, so counts left by earlier inputs are checked again by later
// ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static TJudge* Judge = new TJudge();
    TfrmMain* Main = Judge->Main;
    TByteReader Bytes(Data, Size);
    Judge->Opts->AsciiRange = Bytes.Pick(0, 3);
    const int MessageSize = Bytes.Pick(0, 255) * 1000;
    // The text starts after the first two bytes; with two bytes or fewer it is empty.
    const std::string Text = Size > 2 ? InputText(Data + 2, Size - 2) : std::string();

    // Messages separated by a line holding "--", each header block up to its empty line.
    auto Message = std::make_unique<ZevRemoteInfoItem>();
    std::vector<std::unique_ptr<ZevRemoteInfoItem>> Messages;
    std::size_t At = 0;
    bool InBody = false;
    // At <= size lets a last line without a newline be read; the cap stops the loop at 20
    // messages, and the push after it makes at most 21.
    while (At <= Text.size() && Messages.size() < 20) {
        std::size_t End = Text.find('\n', At);
        if (End == std::string::npos)
            End = Text.size();
        std::string Line = Text.substr(At, End - At);
        // A CRLF line reads the same as an LF line, so "--\r" also separates messages.
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        At = End + 1;
        // A "--" found inside a body still ends the message, and the next one starts in its header
        // block again.
        if (Line == "--") {
            Messages.push_back(std::move(Message));
            Message = std::make_unique<ZevRemoteInfoItem>();
            InBody = false;
        } else if (Line.empty()) {
            InBody = true;
        } else if (!InBody) {
            Message->Headers()->Add(Line);
        }
    }
    // The last message is always pushed, even when empty, so empty text still lists one message.
    Messages.push_back(std::move(Message));

    ZevRemoteInfo* Info = Main->msRemotePOP1->RemoteInfo();
    // Both are cleared and then filled in the same order, so list row R and remote item R describe
    // the same message.
    Info->Clear();
    Main->ListView1->Items()->Clear();
    for (auto& M : Messages) {
        M->Size = MessageSize;
        TListItem* Row = Main->ListView1->Items()->Add();
        FillMessageRow(Row, MessageRowTexts(*M->Headers(), M->Size));
        Info->Add(std::move(M));
        // Judges the row that was just added, using its index.
        Main->MarkForDeletion(Main->ListView1->Items()->Count() - 1);
    }
    Main->MarkForDeletion(-1);
    for (int R = 0; R < Main->ListView1->Items()->Count(); ++R) {
        // Every verdict must be a state index from -1 to 14.
        const int Verdict = Main->ListView1->Items()->Item(R)->StateIndex();
        Check(Verdict >= -1 && Verdict <= 14);
    }

    // Taken after the first judging; the reasons pass below must leave every cell unchanged.
    const std::vector<std::string> Before = Judge->HitCells();
    for (const std::string& Cell : Before)
        Check(Cell == "many" || IsCount(Cell));
    // Cleared first, so only the lines from the reasons pass are checked.
    Main->memoWhy->Lines()->Clear();
    Main->WhyMode = true;
    for (int R = 0; R < Main->ListView1->Items()->Count(); ++R)
        Main->MarkForDeletion(R);
    Main->WhyMode = false;
    // After the reasons pass, no white list reason may be left set.
    Check(!Main->WhiteListReason);
    Check(Judge->HitCells() == Before);
    for (int I = 0; I < Main->memoWhy->Lines()->Count(); ++I) {
        const std::string Line = Main->memoWhy->Lines()->Strings(I);
        Check(Line.rfind("Delete   :  ", 0) == 0 || Line.rfind("Question :  ", 0) == 0 ||
              Line.rfind("White List :  ", 0) == 0);
    }
    return 0;
}
