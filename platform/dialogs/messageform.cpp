// platform/dialogs/messageform.cpp: building and laying out one box's form.
#include "platform/dialogs/messageform.h"

#include "platform/dialogs/dialogform.h"
#include "platform/gfx/textlayout.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/label.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace {

// Layout distances in client pixels, used by Arrange.
constexpr int Margin = 12;        // around the contents
constexpr int IconGap = 12;       // between the picture and the text
constexpr int TextToButtons = 16; // between the text (or the edit) and the buttons
constexpr int ButtonGap = 6;
constexpr int InputWidth = 260; // an input box's edit field at least
constexpr int CaptionRoom = 60; // the close box and the frame beside the caption
// HelpResult stands for the Help button in the result list. ButtonName and ButtonCaption send any
// value they do not list to Help, and this button gets an OnClick instead of a modal result.
constexpr int HelpResult = -1;  // the Help button's place in the list; it closes nothing

bool IsInput(TDialogKind Kind)
{
    return Kind == TDialogKind::InputBox || Kind == TDialogKind::InputQuery;
}

bool Has(const std::vector<int>& Buttons, int Result)
{
    return std::find(Buttons.begin(), Buttons.end(), Result) != Buttons.end();
}

// SystemParametersInfo with SPI_GETWORKAREA gives the desktop rectangle that the taskbar does not
// cover.
TRect WorkArea()
{
    TRect Work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);
    return Work;
}

// These component names are used by AddButtons. Every unlisted value, HelpResult among them, is
// named "Help".
const char* ButtonName(int Result)
{
    switch (Result) {
    case mrOk:
        return "OK";
    case mrCancel:
        return "Cancel";
    case mrAbort:
        return "Abort";
    case mrRetry:
        return "Retry";
    case mrIgnore:
        return "Ignore";
    case mrYes:
        return "Yes";
    case mrNo:
        return "No";
    case mrAll:
        return "All";
    case mrNoToAll:
        return "NoToAll";
    case mrYesToAll:
        return "YesToAll";
    default:
        return "Help";
    }
}

} // namespace

// A Cancel button, if present, always answers Escape. Otherwise the answer depends on the kind.
// MessageDlg with Yes and No gives mrNo, and with OK alone gives mrOk. MessageBox gives IDOK only
// when its single button is IDOK. Anything else gives mrNone, which disables Escape and the close
// box.
int EscapeDialogResult(const TDialogRequest& Request)
{
    const std::vector<int> Buttons = DialogButtons(Request);
    if (Has(Buttons, mrCancel))
        return mrCancel;
    switch (Request.Kind) {
    case TDialogKind::MessageBox:
        return Buttons.size() == 1 && Buttons.front() == IDOK ? IDOK : mrNone;
    case TDialogKind::MessageDlg:
        return Has(Buttons, mrNo) ? mrNo : Has(Buttons, mrOk) ? mrOk : mrNone;
    case TDialogKind::ShowMessage:
        return mrOk;
    case TDialogKind::InputBox:
    case TDialogKind::InputQuery:
    case TDialogKind::OpenFile:
    case TDialogKind::SaveFile:
    case TDialogKind::Color:
    case TDialogKind::Font:
    case TDialogKind::Find:
    case TDialogKind::Replace:
    case TDialogKind::BrowseFolder:
    case TDialogKind::Print:
    case TDialogKind::PrinterSetup:
    case TDialogKind::PageSetup:
    case TDialogKind::InsertObject:
    case TDialogKind::ObjectProperties:
        return mrCancel;
    }
    // This is reached only by a Kind value outside the cases listed.
    return mrNone;
}

const TMessageMap& TMessageForm::ClassMessageMap()
{
    // WM_CLOSE goes to WMClose, and every other message falls through to TForm's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TMessageForm::WMClose>(WM_CLOSE),
    });
    static constexpr TMessageMap Map{Handlers, &TForm::ClassMessageMap};
    return Map;
}

// OK and Cancel get no accelerator, every other listed button does, and any unlisted value gets
// "&Help".
std::string TMessageForm::ButtonCaption(int Result)
{
    switch (Result) {
    case mrOk:
        return "OK";
    case mrCancel:
        return "Cancel";
    case mrAbort:
        return "&Abort";
    case mrRetry:
        return "&Retry";
    case mrIgnore:
        return "&Ignore";
    case mrYes:
        return "&Yes";
    case mrNo:
        return "&No";
    case mrAll:
        return "&All";
    case mrNoToAll:
        return "N&o to All";
    case mrYesToAll:
        return "Yes to &All";
    default:
        return "&Help";
    }
}

TMessageForm::TMessageForm(TComponent* AOwner, const TDialogRequest& Request, HWND OwnerWindow)
    : TForm(AOwner), FKind(Request.Kind), FValue(Request.Value), FOwnerWindow(OwnerWindow)
{
    SetBorderStyle(bsDialog);
    // The border icons depend on this value, so it is computed first.
    FEscapeResult = EscapeDialogResult(Request);
    // Without an answer for it, the close box is not offered and WM_CLOSE does nothing.
    SetBorderIcons(FEscapeResult == mrNone ? TBorderIcons{} : TBorderIcons{biSystemMenu});
    SetColor(clBtnFace);
    std::string Caption = Request.Caption;
    // With no caption given, the application's title is used if an application exists; otherwise
    // the caption stays empty.
    if (Caption.empty() && Application != nullptr)
        Caption = Application->Title();
    SetCaption(Caption);

    FBoxIcon = BoxIconOf(Request);
    // The image control is created only when BoxIconBitmap returns a bitmap for the box's icon,
    // and Arrange makes room for it only then.
    if (auto Picture = BoxIconBitmap(FBoxIcon, clBtnFace)) {
        FImage = new TImage(this);
        FImage->SetName("Image");
        FImage->SetParent(this);
        FImage->Picture()->SetBitmap(Picture.get());
    }
    FMessage = new TLabel(this);
    FMessage->SetName(IsInput(FKind) ? "Prompt" : "Message");
    FMessage->SetParent(this);
    // A message is shown as written; an input box's prompt may name the field's accelerator.
    FMessage->SetShowAccelChar(IsInput(FKind));
    FMessage->SetCaption(Request.Text);
    if (IsInput(FKind)) {
        FEdit = new TEdit(this);
        FEdit->SetName("Edit");
        FEdit->SetParent(this);
        // The edit starts with the request's value. FValue keeps that value for Answer to return
        // on anything but OK.
        FEdit->SetText(Request.Value);
        FMessage->SetFocusControl(FEdit);
    }
    // Arrange measures FButtons and FEdit, so the buttons must exist before it runs.
    AddButtons(Request);
    Arrange(Request, OwnerWindow);
}

void TMessageForm::AddButtons(const TDialogRequest& Request)
{
    // Help is appended last, and only for MessageDlg with mbHelp.
    std::vector<int> Results = DialogButtons(Request);
    if (Request.Kind == TDialogKind::MessageDlg && Request.Buttons.Contains(mbHelp))
        Results.push_back(HelpResult);
    const int Default = DefaultDialogResult(Request);
    for (int Result : Results) {
        auto* Button = new TButton(this);
        Button->SetName(ButtonName(Result));
        Button->SetParent(this);
        Button->SetCaption(ButtonCaption(Result));
        if (Result == HelpResult) {
            const int HelpCtx = Request.HelpCtx;
            // HelpCtx is captured by value, so the click needs nothing from the request later.
            // Because this button has no modal result, pressing it leaves the box open.
            Button->OnClick = [HelpCtx](TObject*) {
                if (Application != nullptr)
                    Application->HelpContext(HelpCtx);
            };
        } else {
            Button->SetModalResult(Result);
        }
        Button->SetDefault(Result == Default);
        Button->SetCancel(Result == FEscapeResult);
        FButtons.push_back(Button);
    }
}

void TMessageForm::Arrange(const TDialogRequest& Request, HWND OwnerWindow)
{
    // The handle must exist so that the window's real frame is known. The frame is the difference
    // between the outer size and the client size.
    HandleNeeded();
    const TRect Work = WorkArea();
    // The frame and caption around the client area.
    const int FrameWidth = Width() - ClientWidth();
    const int FrameHeight = Height() - ClientHeight();

    // A 1×1 bitmap supplies a canvas in the form's font, used only for measuring text.
    TBitmap Measure;
    Measure.SetSize(1, 1);
    TCanvas* Canvas = Measure.Canvas();
    Canvas->SetFont(Font());

    std::vector<int> Widths;
    int ButtonsWidth = 0;
    for (TButton* Button : FButtons) {
        // Each button is at least ButtonW wide, or its caption width plus 16 if that is larger. A
        // caption 90 pixels wide gives 106.
        const int W = std::max(dialoglayout::ButtonW, Canvas->TextWidth(Button->Caption()) + 16);
        Widths.push_back(W);
        // Gaps are counted only between buttons. Three 75-wide buttons give 75 + 81 + 81 = 237.
        ButtonsWidth += W + (ButtonsWidth > 0 ? ButtonGap : 0);
    }
    const int IconRoom = FImage != nullptr ? BoxIconSize + IconGap : 0;
    // The text wraps at three quarters of the work area at most.
    const int MaxClient = Work.Width() * 3 / 4 - FrameWidth;
    // However narrow the work area, the text gets at least 40 pixels.
    const int MaxText = std::max(40, MaxClient - 2 * Margin - IconRoom);
    // DT_NOPREFIX keeps a message's "&" visible. An input prompt is measured with prefix handling,
    // to match its label's ShowAccelChar.
    const unsigned Format = DT_CALCRECT | DT_EXPANDTABS | (IsInput(FKind) ? 0u : DT_NOPREFIX);
    // The widest of the text's own lines; wider than the limit, it wraps there.
    TRect TextRect = Rect(0, 0, MaxText, 0);
    // The first pass, without word breaks, gives the widest line as written. The second pass wraps
    // at that width, capped at MaxText, to find the height. A natural 900 against a limit of 600
    // wraps at 600.
    if (!Request.Text.empty())
        Canvas->DrawText(Request.Text, TextRect, Format);
    const int TextWidth = std::min(TextRect.Width(), MaxText);
    TextRect = Rect(0, 0, TextWidth, 0);
    if (!Request.Text.empty())
        Canvas->DrawText(Request.Text, TextRect, Format | DT_WORDBREAK);
    int TextHeight = TextRect.Height();

    // The client width is the widest of three things: the picture plus the text, the button row,
    // and the caption plus CaptionRoom less the frame, so the title is not cut off.
    int ClientW = std::max({IconRoom + TextWidth, ButtonsWidth,
                            Canvas->TextWidth(Caption()) + CaptionRoom - FrameWidth});
    if (FEdit != nullptr)
        ClientW = std::max(ClientW, InputWidth);
    // The margins are added, and the result is capped at MaxClient, but it is never narrower than
    // the button row plus both margins.
    ClientW = std::min(ClientW + 2 * Margin, std::max(MaxClient, ButtonsWidth + 2 * Margin));

    const int EditHeight = FEdit != nullptr ? FEdit->Height() : 0;
    const int EditRoom = FEdit != nullptr ? EditHeight + 6 : 0;
    auto ContentHeight = [&] {
        // The content is as tall as the taller of the picture and the text plus the edit, which
        // sits 6 pixels below the text.
        return std::max(FImage != nullptr ? BoxIconSize : 0, TextHeight + EditRoom);
    };
    int ClientH = Margin + ContentHeight() + TextToButtons + dialoglayout::ButtonH + Margin;
    // A text too long for the work area is cut off at its bottom.
    const int MaxClientH = Work.Height() - FrameHeight;
    if (ClientH > MaxClientH) {
        // Only the text gives up the overflow. With ClientH 900 and MaxClientH 800, the text loses
        // 100 pixels, but never goes below 0.
        TextHeight = std::max(0, TextHeight - (ClientH - MaxClientH));
        ClientH = MaxClientH;
    }
    SetClientWidth(ClientW);
    SetClientHeight(ClientH);

    if (FImage != nullptr)
        FImage->SetBounds(Margin, Margin, BoxIconSize, BoxIconSize);
    FMessage->SetAutoSize(false);
    FMessage->SetWordWrap(true);
    const int TextLeft = Margin + IconRoom;
    // A short text sits level with the middle of the picture.
    const int TextTop = FImage != nullptr && TextHeight < BoxIconSize
                            ? Margin + (BoxIconSize - TextHeight) / 2
                            : Margin;
    // The label's width is also kept inside the client room to the right of the picture.
    FMessage->SetBounds(TextLeft, TextTop, std::min(TextWidth, ClientW - TextLeft - Margin),
                        TextHeight);
    if (FEdit != nullptr) {
        // The edit spans the full client width under the text, starting at the left margin rather
        // than beside the picture. Tab order 0 puts it first.
        FEdit->SetBounds(Margin, Margin + TextHeight + 6, ClientW - 2 * Margin, EditHeight);
        FEdit->SetTabOrder(0);
    }
    // The button row is centred at the bottom. Since ClientW is never below ButtonsWidth plus
    // twice the margin, X is at least Margin.
    int X = (ClientW - ButtonsWidth) / 2;
    const int Y = ClientH - Margin - dialoglayout::ButtonH;
    for (std::size_t I = 0; I < FButtons.size(); ++I) {
        FButtons[I]->SetBounds(X, Y, Widths[I], dialoglayout::ButtonH);
        X += Widths[I] + ButtonGap;
    }

    // Over the owner's window, else in the middle of the work area; always on the work area.
    TRect Over = Work;
    // A missing or hidden owner window leaves the work area as the rectangle to centre over.
    if (OwnerWindow != 0 && IsWindowVisible(OwnerWindow))
        GetWindowRect(OwnerWindow, Over);
    int Left = Over.Left + (Over.Width() - Width()) / 2;
    int Top = Over.Top + (Over.Height() - Height()) / 2;
    // The box is clamped to the work area. For a box larger than the area, the max is applied
    // last, so the left or top edge wins.
    Left = std::max(Work.Left, std::min(Left, Work.Right - Width()));
    Top = std::max(Work.Top, std::min(Top, Work.Bottom - Height()));
    SetBounds(Left, Top, Width(), Height());

    if (FEdit != nullptr) {
        // In an input box the whole value is selected, so typing replaces it. Otherwise the
        // default button, if there is one, takes focus.
        FEdit->SelectAll();
        SetActiveControl(FEdit);
    } else if (TButton* Default = ButtonOf(DefaultDialogResult(Request))) {
        SetActiveControl(Default);
    }
}

void TMessageForm::CreateParams(TCreateParams& Params)
{
    TForm::CreateParams(Params);
    // Setting WndParent of this top-level window makes the given window its owner.
    if (FOwnerWindow != 0)
        Params.WndParent = FOwnerWindow;
}

TButton* TMessageForm::ButtonOf(int Result) const
{
    // A request for mrNone never matches a button.
    for (TButton* Button : FButtons)
        if (Button->ModalResult() == Result && Result != mrNone)
            return Button;
    return nullptr;
}

TDialogAnswer TMessageForm::Answer() const
{
    TDialogAnswer Result;
    Result.Result = ModalResult();
    if (FEdit != nullptr)
        Result.Value = Result.Result == mrOk ? FEdit->Text() : FValue;
    return Result;
}

// The close box and SC_CLOSE answer as Escape does; without such an answer nothing happens.
void TMessageForm::WMClose(TMessage&)
{
    // Only SetModalResult is called here, so WM_CLOSE never closes the box in any other way.
    if (FEscapeResult != mrNone)
        SetModalResult(FEscapeResult);
}
