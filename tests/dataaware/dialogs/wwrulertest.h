// tests/dataaware/dialogs/wwrulertest.h: a shown window that hosts a ruler over its rich edit,
// headless with deterministic fonts, as the editor window hosts one; the ruler and its three
// markers made the way the editor makes them.
#pragma once

#include "dataaware/base/wwriched.h"
#include "dataaware/dialogs/wwrulerhost.h"
#include "dataaware/dialogs/wwrulerpanel.h"
#include "dataaware/dialogs/wwtrackicon.h"
#include "platform/forms/form.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

namespace WwRulerTest {

class TRulerHostForm : public TForm, public TwwRulerHost {
public:
    explicit TRulerHostForm(TComponent* AOwner) : TForm(AOwner) {}
    TwwCustomRichEdit* RulerRichEdit() const override { return Rich; }
    TwwDBRichEdit* Rich = nullptr;
};

// A window Width pixels wide: the ruler (Width - 8 wide, 25 high) at the top, the rich edit
// as wide under it.
class TRulerWindow {
public:
    TRulerWindow(TApplication* App, int Width, TwwMeasurementUnits Units)
    {
        Form = new TRulerHostForm(App);
        Form->SetBounds(0, 0, Width, 200);
        Form->SetColor(clBtnFace);
        Form->Rich = new TwwDBRichEdit(Form);
        Form->Rich->SetParent(Form);
        Form->Rich->SetMeasurementUnits(Units);
        Form->Rich->SetBounds(0, 40, Width - 8, 120);
        Form->Rich->SetText("First paragraph of the text");
        Ruler = new TwwRulerPanel(Form);
        Ruler->SetParent(Form);
        Ruler->SetBevelOuter(bvNone);
        Ruler->SetBounds(0, 4, Width - 8, 25);
        Ruler->ResetDrawingRect();
        Ruler->CreateMarkers(Form);
        Form->Show();
        Pump();
    }
    ~TRulerWindow() { delete Form; }
    TRulerWindow(const TRulerWindow&) = delete;
    TRulerWindow& operator=(const TRulerWindow&) = delete;

    // A press on Marker at (X, Y) of it, moves to the given x of it (where it was pressed), the
    // release at the last.
    void Drag(TwwTrackIcon* Marker, int X, int Y, std::initializer_list<int> MovesTo)
    {
        const HWND Wnd = Form->Handle();
        auto At = [&](int MX) { return InFormOf(Marker, MX, Y); };
        TPoint P = At(X);
        InjectMouseMove(Wnd, P.X, P.Y);
        Pump();
        InjectMouseButton(Wnd, 0, true, P.X, P.Y);
        // All queued before the loop reads them: the x are of the marker where it was pressed.
        // They are routed as they are queued, before the loop holds the mouse: a point outside
        // the window would be lost and the loop would wait for ever.
        for (int MX : MovesTo) {
            P = At(MX);
            if (!PtInRect(Form->ClientRect(), P)) {
                ADD_FAILURE() << "move outside the window: " << P.X;
                return;
            }
            InjectMouseMove(Wnd, P.X, P.Y);
        }
        InjectMouseButton(Wnd, 0, false, P.X, P.Y);
        Pump();
    }

    TRulerHostForm* Form;
    TwwRulerPanel* Ruler;
};

} // namespace WwRulerTest
