#include "chart/core/teebutton.h"

#include "platform/dialogs/colordialog.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowdc.h"

#include <memory>

namespace {

std::unique_ptr<TStringList>& KeptColors()
{
    static std::unique_ptr<TStringList> Colors;
    return Colors;
}

void PublishTeeButton()
{
    static const bool Done = [] {
        TPublished<TTeeButton>()
            .Property("Width", &TTeeButton::Width, &TTeeButton::SetWidth)
            .Default(75)
            .Property("Height", &TTeeButton::Height, &TTeeButton::SetHeight)
            .Default(25);
        return true;
    }();
    (void)Done;
}

} // namespace

TStrings* TeeCustomColors()
{
    if (!KeptColors())
        KeptColors() = std::make_unique<TStringList>();
    return KeptColors().get();
}

TColor EditColor(TComponent* Owner, TColor Color)
{
    TColorDialog Dialog(Owner);
    Dialog.SetCustomColors(TeeCustomColors());
    Dialog.SetColor(Color);
    if (!Dialog.Execute())
        return Color;
    TeeCustomColors()->Assign(Dialog.CustomColors());
    return Dialog.Color();
}

const TMessageMap& TTeeButton::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TTeeButton::WMPaint>(WM_PAINT),
        OnMessage<&TTeeButton::CMEnabledChanged>(CM_ENABLEDCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TButton::ClassMessageMap};
    return Map;
}

TTeeButton::TTeeButton(TComponent* AOwner) : TButton(AOwner)
{
    PublishTeeButton();
}

void TTeeButton::LinkProperty(TObject* Instance, const std::string& PropName)
{
    FInstance = Instance;
    FPropName = PropName;
    Invalidate();
}

void TTeeButton::WMPaint(TMessage& Message)
{
    Inherited(Message);
    if (!Linked() || !HandleAllocated())
        return;
    if (Message.WParam != 0) {
        DrawSymbol(reinterpret_cast<HDC>(Message.WParam));
        return;
    }
    const HDC DC = GetDC(Handle());
    if (DC == nullptr)
        return;
    DrawSymbol(DC);
    ReleaseDC(Handle(), DC);
}

void TTeeButton::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

TColor TButtonColor::SymbolColor() const
{
    if (GetColorProc)
        return GetColorProc();
    if (Linked() && GetPropInfo(Instance(), PropName()) != nullptr)
        return static_cast<TColor>(GetOrdProp(Instance(), PropName()));
    return clNone;
}

void TButtonColor::Click()
{
    if (Linked()) {
        const TColor Chosen = EditColor(this, SymbolColor());
        SetOrdProp(Instance(), PropName(), Chosen);
        Invalidate();
    }
    TTeeButton::Click();
}

void TButtonColor::DrawSymbol(TCanvas* Canvas)
{
    const TColor Color = SymbolColor();
    if (Color == clNone)
        return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color);
    Canvas->Pen()->SetStyle(Enabled() ? psSolid : psClear);
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Rectangle(Width() - 19, Height() - 19, Width() - 6, Height() - 7);
}
