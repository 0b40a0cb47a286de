// app/splash.cpp: the start-up window built in code.
#include "app/splash.h"

#include "controls/decor/eslabel.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/panel.h"

#include <string>

namespace {

// These are pixel sizes. The client area comes to 300 + 2 + 16 = 318 wide and 40 + 120 + 2 + 16 =
// 178 high.
constexpr int PictureWidth = 300;
constexpr int PictureHeight = 120;
constexpr int Margin = 8;
constexpr int TitleHeight = 40;

// The new image is handed back through Image. Both controls are owned by Form, and the panel is
// returned.
TPanel* PicturePanel(TfrmSplash* Form, const std::string& Name, const std::string& Resource,
                     TImage*& Image)
{
    auto* Panel = new TPanel(Form);
    Panel->SetName(Name);
    Panel->SetParent(Form);
    Panel->SetBevelOuter(bvLowered);
    // Each panel is two pixels larger than its picture in each direction, and the image sits at
    // (1, 1). This leaves a one-pixel lowered frame round the picture.
    Panel->SetBounds(Margin, Margin + TitleHeight, PictureWidth + 2, PictureHeight + 2);
    Image = new TImage(Form);
    Image->SetParent(Panel);
    Image->SetBounds(1, 1, PictureWidth, PictureHeight);
    Image->Picture()->Bitmap()->LoadFromResourceName(Resource);
    return Panel;
}

} // namespace

TfrmSplash::TfrmSplash(TComponent* AOwner) : TForm(AOwner)
{
    SetName("frmSplash");
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetColor(clBtnFace);
    SetClientWidth(PictureWidth + 2 + 2 * Margin);
    SetClientHeight(TitleHeight + PictureHeight + 2 + 2 * Margin);

    lblTitle = new TEsLabel(this);
    lblTitle->SetName("lblTitle");
    lblTitle->SetParent(this);
    lblTitle->SetAutoSize(false);
    lblTitle->SetAlignment(taCenter);
    // The title's height is TitleHeight - 4 = 36, which keeps it clear of the panels that start at
    // Margin + TitleHeight.
    lblTitle->SetBounds(Margin, Margin, PictureWidth, TitleHeight - 4);
    lblTitle->Font()->SetColor(clNavy);
    lblTitle->Font()->SetStyle(TFontStyles{fsBold});
    lblTitle->Font()->SetHeight(-27);
    lblTitle->SetCaption("Tarnwick");

    // Both panels get the same bounds and so overlap. Only one may be visible, which is why the
    // second starts hidden.
    pnlPicture1 = PicturePanel(this, "pnlPicture1", "SPLASH1", imPicture1);
    pnlPicture2 = PicturePanel(this, "pnlPicture2", "SPLASH2", imPicture2);
    pnlPicture2->SetVisible(false);
}

void TfrmSplash::ShowSecondPicture()
{
    pnlPicture1->SetVisible(false);
    pnlPicture2->SetVisible(true);
    // Repaint shows the swap straight away instead of waiting for a queued paint.
    Repaint();
}
