// The caption label a library control carries: created and removed with EsLabelInfo.Visible,
// following its control, telling the control where it was put, and the control's wheel event.
#include "controls/decor/esbase.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// TEsBase with only a public constructor, used as a plain control that carries the caption label.
class TTestEsControl : public TEsBase {
public:
    explicit TTestEsControl(TComponent* AOwner) : TEsBase(AOwner) {}
};

// Records every watched component as it is freed.
class TFreeWatch : public TComponent {
public:
    // Has no owner, so it lives until its scope ends and can outlast the form it watches.
    TFreeWatch() : TComponent(nullptr) {}
    std::vector<const void*> Gone;

protected:
    // Every opRemove is kept, duplicates included, so a test can count how often each component
    // was freed.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove)
            Gone.push_back(AComponent);
    }
};

// Places the control at 100×21. Its name makes the label caption, so "edFrom" gives "edFromLabel".
TTestEsControl* Control(TForm* Form, const std::string& Name, int L, int T)
{
    auto* C = Place<TTestEsControl>(Form, L, T, 100, 21);
    C->SetName(Name);
    return C;
}

} // namespace

// Setting an offset to the value it already holds fires nothing. SetOffsetX(0) from 0 and
// SetOffsets(4, -3) after 4 and -3 are silent, which leaves 3 moves. Visible behaves alike,
// starting false; StoreVisible sets the value and fires nothing.
TEST(EsLabelInfo, NotificationsFireOnlyOnChange)
{
    TEsLabelInfo Info;
    int Moves = 0;
    std::vector<bool> Shown;
    Info.OnPositionChange = [&] { ++Moves; };
    Info.OnVisibleChange = [&](bool V) { Shown.push_back(V); };
    Info.SetOffsetX(0);
    Info.SetOffsetX(4);
    Info.SetOffsetY(-3);
    Info.SetOffsets(4, -3);
    Info.SetOffsets(7, 8);
    EXPECT_EQ(Moves, 3);
    EXPECT_EQ(Info.OffsetX(), 7);
    EXPECT_EQ(Info.OffsetY(), 8);
    Info.SetVisible(false);
    Info.SetVisible(true);
    Info.SetVisible(true);
    Info.SetVisible(false);
    EXPECT_EQ(Shown, (std::vector<bool>{true, false}));
    Info.StoreVisible(true);
    EXPECT_TRUE(Info.Visible());
    EXPECT_EQ(Shown.size(), 2u);
}

TEST(EsBase, StartsWithoutALabelAt75By25)
{
    TTestEsControl C(nullptr);
    EXPECT_EQ(C.Width(), 75);
    EXPECT_EQ(C.Height(), 25);
    EXPECT_FALSE(C.EsLabelInfo()->Visible());
    EXPECT_EQ(C.EsLabelInfo()->ALabel, nullptr);
}

// The label's left is the control's left + OffsetX, and its bottom is the control's top + OffsetY.
// With offsets (5, -2) and the control at (45, 97), left is 50 and bottom is 95. Moving the label
// by hand records new offsets, 60 - 45 = 15 and 60 + H - 97. The next control move to (55, 107)
// then puts the label at left 70 and bottom 70 + H.
TEST(EsBase, TheLabelSitsAboveItsControlAndFollowsIt)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TTestEsControl* C = Control(Form, "edFrom", 40, 50);
    Pump();
    C->EsLabelInfo()->SetVisible(true);
    Pump();
    TEsAttachedLabel* Label = C->EsLabelInfo()->ALabel;
    ASSERT_NE(Label, nullptr);
    EXPECT_EQ(Label->Caption(), "edFromLabel");
    EXPECT_EQ(Label->Owner(), Form);
    EXPECT_EQ(Label->Parent(), Form);
    EXPECT_EQ(Label->EsControl(), C);
    EXPECT_FALSE(Label->AutoSize());
    EXPECT_FALSE(Label->Transparent());
    EXPECT_EQ(Label->Appearance(), eslabel::apNone);
    EXPECT_EQ(Label->ColorScheme(), eslabel::csText);
    // The label does not size itself, so its width must stay W through every step.
    const int W = Label->Width();
    const int H = Label->Height();
    EXPECT_GT(W, 0);

    struct TStep {
        const char* Name;
        std::function<void()> Act;
        int LabelLeft;
        int LabelBottom;
    };
    const std::vector<TStep> Steps = {
        {"created at offsets 0", [] {}, 40, 50},
        {"control moved by (30, 40)", [&] { C->SetBounds(70, 90, 100, 21); }, 70, 90},
        {"control moved by (-25, 7)", [&] { C->SetBounds(45, 97, 100, 21); }, 45, 97},
        {"offsets set", [&] { C->EsLabelInfo()->SetOffsets(5, -2); }, 50, 95},
        {"label moved by hand", [&] { Label->SetBounds(60, 60, W, H); }, 60, 60 + H},
        {"control moved by (10, 10) again", [&] { C->SetBounds(55, 107, 100, 21); }, 70, 70 + H},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Step.Act();
        Pump();
        EXPECT_EQ(Label->Left(), Step.LabelLeft);
        EXPECT_EQ(Label->Top() + Label->Height(), Step.LabelBottom);
        EXPECT_EQ(Label->Width(), W);
    }
    EXPECT_EQ(C->EsLabelInfo()->OffsetX(), 15);
    EXPECT_EQ(C->EsLabelInfo()->OffsetY(), 70 + H - 107);
}

// Deleting the label alone clears Visible and ALabel, and only that one component leaves the form.
// Setting Visible again makes a new label, and hiding it frees that label.
TEST(EsBase, FreeingTheLabelAloneClearsVisibleAndFreesNothingElse)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TTestEsControl* C = Control(Form, "edFrom", 40, 50);
    C->EsLabelInfo()->SetVisible(true);
    const int Count = Form->ComponentCount();
    delete C->EsLabelInfo()->ALabel;
    EXPECT_FALSE(C->EsLabelInfo()->Visible());
    EXPECT_EQ(C->EsLabelInfo()->ALabel, nullptr);
    EXPECT_EQ(Form->ComponentCount(), Count - 1);
    EXPECT_EQ(Form->FindComponent("edFrom"), C);

    // Shown again: a new label; hidden: it is freed.
    C->EsLabelInfo()->SetVisible(true);
    ASSERT_NE(C->EsLabelInfo()->ALabel, nullptr);
    EXPECT_EQ(Form->ComponentCount(), Count);
    C->EsLabelInfo()->SetVisible(false);
    EXPECT_EQ(C->EsLabelInfo()->ALabel, nullptr);
    EXPECT_EQ(Form->ComponentCount(), Count - 1);
}

TEST(EsBase, WithoutVisibleNoLabelIsMadeAndTheMessagesChangeNothing)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    // With no label made, moving the control or sending both positioning messages must leave the
    // offsets at 0 and add nothing to the form.
    TTestEsControl* C = Control(Form, "edTo", 40, 50);
    const int Count = Form->ComponentCount();
    C->SetBounds(60, 70, 100, 21);
    Pump();
    for (UINT Msg : {esbase::ES_POSITIONLABEL, esbase::ES_RECORDLABELPOSITION})
        C->Perform(Msg, 0, 0);
    EXPECT_FALSE(C->EsLabelInfo()->Visible());
    EXPECT_EQ(C->EsLabelInfo()->ALabel, nullptr);
    EXPECT_EQ(C->EsLabelInfo()->OffsetX(), 0);
    EXPECT_EQ(C->EsLabelInfo()->OffsetY(), 0);
    EXPECT_EQ(Form->ComponentCount(), Count);
}

TEST(EsBase, ALabelMadeForAControlReportsItselfAndGoesWithTheControl)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TTestEsControl* C = Control(Form, "edFrom", 40, 50);
    // A label made for a control registers itself and records offsets from where it stands. At
    // (45, 20), 50×16, beside the control at (40, 50), it gets OffsetX 5 and OffsetY 20 + 16 - 50
    // = -14. Moving the control's top to 80 then gives the label a top of 80 - 14 - 16.
    auto* Label = new TEsAttachedLabel(Form, C);
    Label->SetParent(Form);
    Label->SetCaption("From");
    Label->SetBounds(45, 20, 50, 16);
    Pump();
    EXPECT_TRUE(C->EsLabelInfo()->Visible());
    EXPECT_EQ(C->EsLabelInfo()->ALabel, Label);
    EXPECT_EQ(C->EsLabelInfo()->OffsetX(), 5);
    EXPECT_EQ(C->EsLabelInfo()->OffsetY(), 20 + 16 - 50);
    C->SetTop(80);
    Pump();
    EXPECT_EQ(Label->Top(), 80 - 14 - 16);
    // Freeing the control frees its label too.
    const int Count = Form->ComponentCount();
    // Both the control and its label leave the form.
    delete C;
    EXPECT_EQ(Form->ComponentCount(), Count - 2);
}

TEST(EsBase, AFormFreedWithItsControlAndLabelLeavesNothingBehind)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TTestEsControl* C = Control(Form, "edFrom", 40, 50);
    C->EsLabelInfo()->SetVisible(true);
    Pump();
    TEsAttachedLabel* Label = C->EsLabelInfo()->ALabel;
    ASSERT_NE(Label, nullptr);
    const HWND Wnd = C->Handle();
    // Created after the form but registered on the control and its label, so it sees them freed
    // when the form goes.
    TFreeWatch Watch;
    C->FreeNotification(&Watch);
    Label->FreeNotification(&Watch);
    delete Form;
    // The positioning the control posted finds no window and nothing to move.
    Pump();
    // The control and its label were each freed once, whichever of form and control went
    // first, and the control's window is gone.
    const auto Times = [&](const void* Component) {
        return std::count(Watch.Gone.begin(), Watch.Gone.end(), Component);
    };
    EXPECT_EQ(Watch.Gone.size(), 2u);
    EXPECT_EQ(Times(C), 1);
    EXPECT_EQ(Times(Label), 1);
    EXPECT_FALSE(IsWindow(Wnd));
}

TEST(EsBase, TheWheelReachesOnMouseWheelWithKeysDeltaAndPosition)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TTestEsControl* C = Control(Form, "calDate", 10, 10);
    std::vector<std::string> Seen;
    // Delta arrives as a Word, so it is cast to a signed 16-bit value to show downward turns as
    // negative.
    C->OnMouseWheel = [&](TObject*, TShiftState Shift, Word Delta, Word X, Word Y) {
        Seen.push_back(std::string(Shift.Contains(ssShift) ? "shift " : "") +
                       std::to_string(static_cast<std::int16_t>(Delta)) + " " + std::to_string(X) +
                       "," + std::to_string(Y));
    };
    // The low word of wParam carries the key flags (MK_SHIFT becomes ssShift), the high word the
    // delta of 120, and lParam the point (30, 40).
    C->Perform(WM_MOUSEWHEEL, MakeWParam(MK_SHIFT, 120), MakeLParam(30, 40));
    EXPECT_EQ(Seen, std::vector<std::string>{"shift 120 30,40"});
}

TEST(EsBase, PublishesTheLabelInfoAndTheAttachedLabelIsKnownByName)
{
    TTestEsControl C(nullptr);
    // Both must be published for the form designer and the stream to see them; the label class
    // must also be registered, so reading can find it by name.
    for (const char* Name : {"EsLabelInfo", "OnMouseWheel"})
        EXPECT_TRUE(IsPublishedProp(&C, Name)) << Name;
    EXPECT_NE(GetClass("TEsAttachedLabel"), nullptr);
    TEsAttachedLabel Label(nullptr);
    EXPECT_TRUE(IsPublishedProp(&Label, "EsControl"));
}
