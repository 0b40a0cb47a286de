// controls/decor/explbtn.h: the explorer button, a flat hot-tracking picture button that may drop
// down a popup menu or an explorer popup, and that popup panel with its tear-off window.
#pragma once

#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/panel.h"

#include <memory>
#include <string>

class TExplorerButton;
class TExplorerPopupForm;

enum TExplorerButtonLayout { blBitmapTop, blBitmapBottom, blBitmapLeft, blBitmapRight };
enum TExplorerButtonOption {
    boMonoDisplay,
    boIconOnly,
    boPopupMark,
    boShowBevel,
    boShowDownPattern,
    boTransparent,
    boWordWrap,
    boNoDepress
};
using TExplorerButtonOptions = TSet<TExplorerButtonOption>;
enum TExplorerButtonShadingType { stLight, stMedium, stDark };
enum TExplorerButtonDropDownStyle { ddsIExplorer, ddsOffice };
enum TExplorerButtonButtonSize { bsCustom, bsSmall, bsLarge };

// The message that drops a button's explorer popup once the press that asked for it is over.
constexpr UINT WM_EXPLORERDROPDOWN = WM_USER + 100;

// A panel shown in a borderless window under the explorer button that names it, closed by a
// click outside it, by the quit request or by the mouse entering another explorer button; with
// Undockable it can be torn off into a floating tool window by its grip.
class TExplorerPopup : public TCustomPanel {
public:
    explicit TExplorerPopup(TComponent* AOwner);
    ~TExplorerPopup() override;

    bool Undockable() const { return FUndockable; }
    void SetUndockable(bool Value);
    int UndockThreshold() const { return FUndockThreshold; }
    void SetUndockThreshold(int Value) { FUndockThreshold = Value; }
    bool Undocked() const { return FUndocked; }
    bool HideInactive() const { return FHideInactive; }
    void SetHideInactive(bool Value) { FHideInactive = Value; }
    bool Redockable() const { return FRedockable; }
    void SetRedockable(bool Value) { FRedockable = Value; }

    // Shows the popup under Button and runs until it closes or is torn off.
    void DropDown(TExplorerButton* Button);
    void CloseUp();
    // Grows the panel by Pixels (shrinks when negative) and moves every child down as much.
    void ShiftContents(int Pixels);

    TNotifyEvent OnClose;
    TNotifyEvent OnOpen;
    TNotifyEvent OnUndock;

protected:
    void Loaded() override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    friend class TExplorerPopupForm;
    bool InGrip(int X, int Y) const;
    void SetGripHot(bool Value);
    TForm* NewDropForm();
    void ReturnToParent();
    void TearOff();
    void Redock(TExplorerPopupForm* Floating);

    bool FUndockable = true;
    int FUndockThreshold = 10;
    bool FUndocked = false;
    bool FHideInactive = true;
    bool FRedockable = true;
    bool FDragging = false;
    TPoint FDragStart;
    bool FGripHot = false;
    bool FClosing = false;
    TWinControl* FOldParent = nullptr;
    TForm* FDropForm = nullptr;              // the borderless window while dropped down
    TExplorerPopupForm* FFloating = nullptr; // the tool window while torn off
    TRect FOldBounds;
    // False once destroyed: a drop-down running on the stack looks before it goes on.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The floating tool window of a torn-off popup; while first dragged it may snap back.
class TExplorerPopupForm : public TForm {
public:
    explicit TExplorerPopupForm(TComponent* AOwner);

    TPoint DockPos;
    bool MovedFar = false;
    bool RedockRequested = false;
    bool Redockable = true;
    bool HideInactive = true;

protected:
    void WMMoving(TMessage& Message);
    void WMActivateApp(TMessage& Message);
    TW_MESSAGE_MAP();
};

// A flat button in the manner of a browser's toolbar (see the options for its looks).
class TExplorerButton : public TCustomControl {
public:
    explicit TExplorerButton(TComponent* AOwner);
    ~TExplorerButton() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    TBevelStyle BevelStyle() const { return FBevelStyle; }
    void SetBevelStyle(TBevelStyle Value);
    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(const TBitmap* Value);
    TBitmap* NoFocusBitmap() const { return FNoFocusBitmap.get(); }
    void SetNoFocusBitmap(const TBitmap* Value);
    TBitmap* DisabledBitmap() const { return FDisabledBitmap.get(); }
    void SetDisabledBitmap(const TBitmap* Value);
    // The grey picture derived from Bitmap (empty when there is none).
    TBitmap* GreyBitmap() const { return FGreyBitmap.get(); }
    TCaption Caption() const { return TControl::Caption(); }
    void SetCaption(const TCaption& Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* Value);
    TExplorerButtonDropDownStyle DropDownStyle() const { return FDropDownStyle; }
    void SetDropDownStyle(TExplorerButtonDropDownStyle Value);
    // The button's own enabled flag, apart from its window's.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) override;
    TExplorerPopup* ExplorerPopup() const { return FExplorerPopup; }
    void SetExplorerPopup(TExplorerPopup* Value);
    TExplorerButtonLayout Layout() const { return FLayout; }
    void SetLayout(TExplorerButtonLayout Value);
    TExplorerButtonOptions Options() const { return FOptions; }
    void SetOptions(TExplorerButtonOptions Value);
    TExplorerButtonShadingType ShadingType() const { return FShadingType; }
    void SetShadingType(TExplorerButtonShadingType Value);
    TColor UnselectedFontColor() const { return FUnselectedFontColor; }
    void SetUnselectedFontColor(TColor Value);
    int SmallWidth() const { return FSmallWidth; }
    void SetSmallWidth(int Value);
    int SmallHeight() const { return FSmallHeight; }
    void SetSmallHeight(int Value);
    int LargeWidth() const { return FLargeWidth; }
    void SetLargeWidth(int Value);
    int LargeHeight() const { return FLargeHeight; }
    void SetLargeHeight(int Value);
    int CustomWidth() const { return FCustomWidth; }
    void SetCustomWidth(int Value);
    int CustomHeight() const { return FCustomHeight; }
    void SetCustomHeight(int Value);
    TExplorerButtonButtonSize ButtonSize() const { return FButtonSize; }
    void SetButtonSize(TExplorerButtonButtonSize Value);

    bool Hot() const { return FHot; }
    bool Pressed() const { return FPressed; }
    bool ArrowPressed() const { return FArrowPressed; }
    bool PopupOpen() const { return FPopupOpen; }

    void Click() override;
    void WndProc(TMessage& Message) override;

    // The mouse entered or left the button (not the focus events of windowed controls).
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnDropDownClick;

protected:
    // "IBitmap": the grey picture as a bitmap file, when there is one.
    void DefineProperties(TFiler* Filer) override;
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void WMEraseBkgnd(TMessage& Message);
    void WMMove(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    void CMDialogChar(TMessage& Message);
    void CMSysColorChange(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void WMExplorerDropDown(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    struct TLayoutResult; // explbtnpaint.cpp
    void PictureChanged(TObject* Sender);
    void DisabledChanged(TObject* Sender);
    void MakeGreyPicture();
    void ResetState();
    void UngroupOthers();
    bool CursorOver() const;
    bool PopupMarkApplies() const;
    void NudgeRefresh();
    void CaptureBackground();
    bool Obscured();
    void StoreSize();
    void DrawFrame(TCanvas* C, int W, int H, bool Sunken) const;
    void DrawArrow(TCanvas* C, int X, int Y) const;
    void DrawPicture(TCanvas* C, TBitmap* Picture, int X, int Y) const;
    void DrawEmbossed(TCanvas* C, int X, int Y) const;
    void DrawCaption(TCanvas* C, const std::string& Text, TRect R, TColor Color) const;

    TAlignment FAlignment = taCenter;
    bool FAllowAllUp = false;
    TBevelStyle FBevelStyle = bsRaised;
    std::unique_ptr<TBitmap> FBitmap;
    std::unique_ptr<TBitmap> FNoFocusBitmap;
    std::unique_ptr<TBitmap> FDisabledBitmap;
    std::unique_ptr<TBitmap> FGreyBitmap;
    std::unique_ptr<TBitmap> FBackground;
    int FGroupIndex = 0;
    bool FDown = false;
    TComponentRef<TPopupMenu> FDropDownMenu{this};
    TExplorerButtonDropDownStyle FDropDownStyle = ddsIExplorer;
    bool FEnabled = true;
    TComponentRef<TExplorerPopup> FExplorerPopup{this};
    TExplorerButtonLayout FLayout = blBitmapTop;
    TExplorerButtonOptions FOptions{boPopupMark, boShowBevel, boShowDownPattern};
    TExplorerButtonShadingType FShadingType = stMedium;
    TColor FUnselectedFontColor = clWindowText;
    int FSmallWidth = 23;
    int FSmallHeight = 22;
    int FLargeWidth = 39;
    int FLargeHeight = 38;
    int FCustomWidth = 50;
    int FCustomHeight = 40;
    TExplorerButtonButtonSize FButtonSize = bsCustom;

    bool FPressed = false;
    bool FArrowPressed = false;
    bool FHot = false;
    bool FPopupOpen = false;
    bool FPaintedOnce = false;
    bool FBackgroundCaptured = false;
    bool FBackgroundObscured = false;
    bool FRefreshing = false;
    bool FSizeUpdate = false;
    // False once destroyed: a drop-down running on the stack looks before it goes on.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

namespace explbtn {

// Only one popup is dropped down at a time: this one, by this button (null when none).
TExplorerPopup* DroppedPopup();
TExplorerButton* DroppedButton();
// Whether captions end in "..." when cut; set at start-up, true on this platform.
bool Ellipsis();
// The caption without its accelerator marks: "&&" becomes "&", a lone "&" goes, a "&" at the
// end stays.
std::string StripAccelChars(const std::string& Caption);
// Caption cut to at most 255 bytes for drawing, never inside a UTF-8 character.
std::string DrawnCaption(const std::string& Caption);
// The grey picture of Source for a shading type (pixels of Source's pixel (0, 0) kept).
void MakeGreyPicture(const TBitmap* Source, TExplorerButtonShadingType Shading, TBitmap* Into);

} // namespace explbtn
