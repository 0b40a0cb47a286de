// app/about.cpp: the about box built in code, one function per area, and its handlers: the game's
// score (kept in the registry), its sounds and pictures, the recommendation mail, the maker's home
// page and the way to the version check.
#include "app/about.h"

#include "app/ruledialog.h"
#include "app/settingstable.h"
#include "app/versioncheck.h"

#include "controls/decor/rzcommon.h"
#include "controls/decor/rzlabel.h"
#include "platform/gfx/bitmap.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/resources.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/sound.h"

#include <climits>
#include <cstdint>
#include <string>

using ruledialog::Place;

namespace {

// What a click on the mascot is worth, with and without sound.
constexpr int LoudClick = 10;
constexpr int QuietClick = 1;
// The gains that earn a word at closing.
constexpr std::int64_t WowGain = 60;
constexpr std::int64_t SighGain = 30;
constexpr std::int64_t SteamGain = 10;

// Placed straight after the address in the mailto link that btRecommendClick builds. It starts
// with '?' so it opens the query part, and the body below joins it with '&'.
constexpr const char* RecommendSubject = "?subject=Software recommendation";
// The body is already percent-encoded for the link: each %0D%0A pair becomes a line break in the
// new mail.
constexpr const char* RecommendBody =
    "&body=Dear [name of friend],%0D%0A%0D%0A"
    "Here is a great software product called Tarnwick that I want to share with you. "
    "%0D%0A%0D%0A"
    "You can read all about it and try it for yourself at the Ombrel Corporation web site, "
    "www.ombrel.example.%0D%0A";

// The sound of the game's wave resource Name, as the program's module plays it.
void PlayGameSound(const char* Name)
{
    // SND_RESOURCE looks Name up among the module's wave resources, which is why the module handle
    // is 0. SND_ASYNC returns before the sound ends, so the handler that plays it is not held up.
    PlaySound(Name, 0, SND_RESOURCE | SND_ASYNC);
}

// Points plus Gain, held at the ends of the 32-bit range.
int AddPoints(int Points, int Gain)
{
    // The sum is taken in 64 bits so it cannot overflow before the clamp. For example, 2147483645
    // + 10 gives 2147483655, which is above INT_MAX, so 2147483647 is returned.
    const std::int64_t Sum = static_cast<std::int64_t>(Points) + Gain;
    if (Sum > INT_MAX)
        return INT_MAX;
    if (Sum < INT_MIN)
        return INT_MIN;
    return static_cast<int>(Sum);
}

// The bitmap is loaded only when a bitmap resource of that name exists. Otherwise the image keeps
// no picture and its panel shows blank.
void LoadPicture(TImage* Image, const std::string& Name)
{
    if (FindResource(RT_BITMAP, Name))
        Image->Picture()->Bitmap()->LoadFromResourceName(Name);
}

std::string ContactText()
{
    // The contact text is an RCDATA resource. When it is absent the label is made with empty text.
    const auto Text = FindResource(RT_RCDATA, "CONTACT");
    return Text ? std::string(*Text) : std::string();
}

// AutoSize is turned off so the label keeps the given Width and Height, and word wrap keeps long
// text inside that width.
TLabel* NewLabel(TfrmAbout* Form, TWinControl* Parent, const char* Name, const std::string& Text,
                 int Left, int Top, int Width, int Height)
{
    auto* Label = Place<TLabel>(Form, Parent, Name, Left, Top, Width, Height);
    Label->SetAutoSize(false);
    Label->SetWordWrap(true);
    Label->SetCaption(Text);
    return Label;
}

// Unlike the other helpers it takes no parent. Its buttons sit in one row at top 292, below the
// page control, which ends at 280 (8 + 272).
TButton* NewButton(TfrmAbout* Form, const char* Name, const char* Caption, int Left, int Top,
                   int Width)
{
    auto* Button = Place<TButton>(Form, Name, Left, Top, Width, 28);
    Button->SetCaption(Caption);
    return Button;
}

// Used for both the "Points:" caption and the score. Right justification puts the caption's end
// beside the score box, and the score's digits fill that box from its right edge.
TRzLabel* NewRaisedLabel(TfrmAbout* Form, TWinControl* Parent, const char* Name,
                         const char* Caption, int Left, int Top, int Width)
{
    auto* Label = Place<TRzLabel>(Form, Parent, Name, Left, Top, Width, 20);
    Label->SetAutoSize(false);
    Label->SetAlignment(taRightJustify);
    Label->SetTextStyle(tsRaised);
    Label->SetCaption(Caption);
    return Label;
}

} // namespace

// The order is needed. The pages must exist before the builders put controls on tsAbout, tsGame
// and tsVersion. BindHandlers comes last because it hooks events on im1, Timer1, edPoints,
// RzLabel2 and the buttons, and those stay null until their builders run.
TfrmAbout::TfrmAbout(TComponent* AOwner) : TForm(AOwner)
{
    ruledialog::SetUpDialog(this, "frmAbout", "How to contact us", 420, 330);
    CreatePages();
    CreateAboutPage();
    CreateGamePanels();
    CreateVersionPage();
    CreateButtons();
    BindHandlers();
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::CreatePages()
{
    PageControl1 = Place<TPageControl>(this, "PageControl1", 8, 8, 404, 272);
    auto NewSheet = [this](const char* Name, const char* Caption) {
        auto* Sheet = new TTabSheet(this);
        Sheet->SetName(Name);
        Sheet->SetPageControl(PageControl1);
        Sheet->SetCaption(Caption);
        return Sheet;
    };
    tsAbout = NewSheet("tsAbout", "About");
    tsGame = NewSheet("tsGame", "Bust a spam");
    tsVersion = NewSheet("tsVersion", "Version Check");
    // The box always opens on the About page. StartOnGamePage can switch to the game page after
    // construction.
    PageControl1->SetActivePage(tsAbout);
}

void TfrmAbout::CreateAboutPage()
{
    lblProduct = NewLabel(this, tsAbout, "lblProduct", "Tarnwick", 16, 12, 360, 32);
    lblProduct->Font()->SetHeight(-27);
    lblProduct->Font()->SetStyle(TFontStyles{fsBold});
    lblProduct->Font()->SetColor(clNavy);
    // Left empty here. FormShow fills it with the version each time the box is shown.
    lblVersion = NewLabel(this, tsAbout, "lblVersion", "", 16, 50, 360, 18);
    lblContact = NewLabel(this, tsAbout, "lblContact", ContactText(), 16, 80, 360, 140);
}

void TfrmAbout::CreateGamePanels()
{
    // Top 120 puts the text just under the picture panels, which end at 112 (8 + 104).
    lblGame = NewLabel(this, tsGame, "lblGame",
                       "Frustrated by junk e-mail? Click on the Thumpkin  above to 'bust' a spam "
                       "and relieve some tension.",
                       16, 120, 370, 36);
    // Both panels get the same rectangle at 140,8. The handlers keep exactly one of them visible,
    // so swapping their visibility looks like the picture changing.
    auto NewPicturePanel = [this](const char* PanelName, const char* ImageName, const char* Picture,
                                  TImage*& Image) {
        auto* Panel = Place<TPanel>(this, tsGame, PanelName, 140, 8, 104, 104);
        Panel->SetBevelOuter(bvNone);
        Image = Place<TImage>(this, Panel, ImageName, 4, 4, 96, 96);
        Image->SetCenter(true);
        // The pictures' corner colour is see-through: the page shows around the mascot.
        Image->SetTransparent(true);
        LoadPicture(Image, Picture);
        return Panel;
    };
    pnl1 = NewPicturePanel("pnl1", "im1", "THUMPKIN", im1);
    pnl2 = NewPicturePanel("pnl2", "im2", "THUMPKINHIT", im2);
    // The hit picture starts hidden. im1Click shows it and Timer1Timer hides it again.
    pnl2->SetVisible(false);
    RzLabel2 = NewRaisedLabel(this, tsGame, "RzLabel2", "Points:", 60, 170, 60);
    edPoints = NewRaisedLabel(this, tsGame, "edPoints", "0", 124, 170, 90);
    cbSound = Place<TCheckBox>(this, tsGame, "cbSound", 260, 170, 100, 20);
    cbSound->SetCaption("Sound?");
    cbSound->SetChecked(true);
    // The timer starts disabled with a 500 ms interval. im1Click enables it, and its first tick
    // swaps the pictures back and disables it again, so it acts as a one-shot delay of half a
    // second. im1 is hidden until that tick, so no second click can arrive before it.
    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetEnabled(false);
    Timer1->SetInterval(500);
}

void TfrmAbout::CreateVersionPage()
{
    lblCurrent =
        NewLabel(this, tsVersion, "lblCurrent", "You currently have version:", 16, 24, 360, 18);
    lblVers = NewLabel(this, tsVersion, "lblVers", "", 16, 48, 360, 18);
    lblVers->Font()->SetStyle(TFontStyles{fsBold});
    // lblVers is filled by FormShow with the same text as lblVersion on the About page.
    btVers = Place<TButton>(this, tsVersion, "btVers", 100, 100, 200, 28);
    btVers->SetCaption("Click to check your version");
}

void TfrmAbout::CreateButtons()
{
    btClose = NewButton(this, "btClose", "Close", 8, 292, 90);
    // mrOk ends the modal loop, and SetCancel makes Escape press this button too. Either way the
    // box closes and FormClose stores the score.
    btClose->SetModalResult(mrOk);
    btClose->SetCancel(true);
    btWeb = NewButton(this, "btWeb", "Ombrel home page", 106, 292, 140);
    btRecommend = NewButton(this, "btRecommend", "Recommend to a friend", 254, 292, 158);
}

void TfrmAbout::BindHandlers()
{
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    im1->OnClick = [this](TObject* Sender) { im1Click(Sender); };
    Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };
    // A double click on either the score or its "Points:" caption resets the score.
    edPoints->OnDblClick = [this](TObject* Sender) { RzLabel2DblClick(Sender); };
    RzLabel2->OnDblClick = [this](TObject* Sender) { RzLabel2DblClick(Sender); };
    btRecommend->OnClick = [this](TObject* Sender) { btRecommendClick(Sender); };
    btWeb->OnClick = [this](TObject* Sender) { btWebClick(Sender); };
    btVers->OnClick = [this](TObject* Sender) { btVersClick(Sender); };
}

void TfrmAbout::StartOnGamePage()
{
    PageControl1->SetActivePage(tsGame);
}

void TfrmAbout::FormShow(TObject*)
{
    // The score is reread from the registry (section General, value Points, 0 when absent) on
    // every showing. PointsAtOpening keeps that value so FormClose can measure what this session
    // added.
    Points = TRegIniFile(ProductKey).ReadInteger("General", "Points", 0);
    PointsAtOpening = Points;
    edPoints->SetCaption(std::to_string(Points));
    const std::string Version = std::string("Version - ") + ProgramVersion;
    lblVersion->SetCaption(Version);
    lblVers->SetCaption(Version);
}

void TfrmAbout::im1Click(TObject*)
{
    // The box is read once, so the score and the sound follow the same state. A loud click adds 10
    // and plays sp1; a quiet click adds 1 and plays nothing.
    const bool Loud = cbSound->Checked();
    Points = AddPoints(Points, Loud ? LoudClick : QuietClick);
    edPoints->SetCaption(std::to_string(Points));
    if (Loud)
        PlayGameSound("sp1");
    pnl2->SetVisible(true);
    pnl1->SetVisible(false);
    Timer1->SetEnabled(true);
}

void TfrmAbout::Timer1Timer(TObject*)
{
    pnl2->SetVisible(false);
    pnl1->SetVisible(true);
    Timer1->SetEnabled(false);
}

void TfrmAbout::RzLabel2DblClick(TObject*)
{
    // Only the score and its label are reset, not PointsAtOpening. If the box opened at 40 and is
    // reset, closing gives a gain of -40, so no sound or box follows, and 0 is stored.
    Points = 0;
    edPoints->SetCaption("0");
}

void TfrmAbout::FormClose(TObject*, TCloseAction&)
{
    // The score is parsed back from the label's caption, with 0 if it does not parse. The registry
    // value is written before any sound or message.
    Points = StrToIntDef(edPoints->Caption(), 0);
    TRegIniFile(ProductKey).WriteInteger("General", "Points", Points);
    // Both ends of the range can be stored: the difference needs more than 32 bits.
    const std::int64_t Gain = static_cast<std::int64_t>(Points) - PointsAtOpening;
    const bool Loud = cbSound->Checked();
    const char* Sound = nullptr;
    const char* Text = nullptr;
    // Tiers are checked from the largest down. Opened at 100 and closed at 170, the gain is 70,
    // which earns sp3 and "Wow". A gain of 35 earns sp2 and "Sigh". A gain of 12 earns only the
    // steam text. A gain of 9 earns nothing.
    if (Gain >= WowGain) {
        Sound = "sp3";
        Text = "Wow! Take it easy partner! You might break your mouse!!";
    } else if (Gain >= SighGain) {
        Sound = "sp2";
        Text = "Sigh! Now don't you feel better now that you got that off your chest?";
    } else if (Gain >= SteamGain) {
        Text = "Sure feels good to let off some steam.";
    }
    // The sound needs both a tier that has one and the sound box checked. The message shows
    // whether or not the box is checked.
    if (Sound != nullptr && Loud)
        PlayGameSound(Sound);
    if (Text != nullptr)
        MessageDlg(Text, mtInformation, TMsgDlgButtons{mbOK}, 0);
}

void TfrmAbout::btRecommendClick(TObject*)
{
    std::string Address = "<friend's e-mail>";
    // The prompt starts with a placeholder address. Cancel makes InputQuery return false, and then
    // no mail is opened.
    if (!InputQuery("Enter friend's e-mail address", "E-mail address", Address))
        return;
    // The address goes into the link exactly as typed, followed by the subject and body parts.
    ShellExecute(WindowHandle(), "open", "mailto:" + Address + RecommendSubject + RecommendBody, "",
                 "", 1);
}

void TfrmAbout::btWebClick(TObject*)
{
    const auto NotOpened = [] {
        MessageDlg("Unable to start web browser. Make sure you have it properly set-up on your "
                   "system.",
                   mtError, TMsgDlgButtons{mbOK}, 0);
    };
    // The home page is the root "/" of UpdateServerURL. A result of 32 or less counts as a failure
    // and shows the error box; the same box is also handed to ShellOpenURL itself.
    if (ShellOpenURL(UpdateServerURL("/"), NotOpened) <= 32)
        NotOpened();
}

void TfrmAbout::btVersClick(TObject*)
{
    ShowVersionCheck(this);
}
