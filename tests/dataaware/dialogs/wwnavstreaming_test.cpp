// The navigator, its buttons and the glyph speed button keep their values through a write and a
// read: each class alone, and a navigator on a form with its buttons stored as components.
#include "dataaware/dialogs/wwdbnavigator.h"
#include "dataaware/dialogs/wwnavbutton.h"
#include "dataaware/dialogs/wwnavbuttons.h"
#include "dataaware/dialogs/wwspeedbutton.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/panel.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace WwNavStreamingTest {

void RegisterNavigatorClasses()
{
    TComponent Owner(nullptr);
    new TwwSpeedButton(&Owner);
    new TwwDBNavigator(&Owner);
    RegisterClass<TImageList>(); // what the form of the round trip holds
}

// Registering again at the start lets each test run alone and in any order; the fresh instance
// comes from the metaclass, so it holds only its defaults when it goes through the round trip.
void ExpectKeepsItsValues(const TMetaClass* Class)
{
    RegisterNavigatorClasses();
    EXPECT_EQ(GetClass(Class->ClassName()), Class) << Class->ClassName();
    std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get())) << Class->ClassName();
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class)) << Class->ClassName();
}

TEST(WwNavStreaming, TheSpeedButtonKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwSpeedButton>());
}

TEST(WwNavStreaming, TheNavigatorButtonKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwNavButton>());
}

TEST(WwNavStreaming, TheNavigatorKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwDBNavigator>());
}

// The default value of Transparent is left out of the stream, only true is written, and reading it
// into a new button restores true.
TEST(WwNavStreaming, ATransparentButtonIsWrittenAndANewOneIsNot)
{
    RegisterNavigatorClasses();
    TwwSpeedButton Button(nullptr);
    EXPECT_EQ(DumpComponentStream(TestSupport::ComponentStream(&Button)).find("Transparent"),
              std::string::npos);
    Button.SetTransparent(true);
    EXPECT_NE(DumpComponentStream(TestSupport::ComponentStream(&Button)).find("Transparent = True"),
              std::string::npos);
    TStringStream Stream(TestSupport::ComponentStream(&Button));
    TwwSpeedButton Read(nullptr);
    Stream.ReadComponent(&Read);
    EXPECT_TRUE(Read.Transparent());
}

// The panel and its components are given names so that, on reading, the buttons' reference to
// Images can be resolved and FindComponent can find the buttons by name.
TEST(WwNavStreaming, ANavigatorOnAFormKeepsItsButtonsInTheirOrder)
{
    RegisterNavigatorClasses();
    TPanel Form(nullptr);
    Form.SetName("Order");
    auto* Images = new TImageList(&Form);
    Images->SetName("Images");
    auto* Nav = new TwwDBNavigator(&Form);
    Nav->SetParent(&Form);
    Nav->SetName("Nav");
    Nav->Buttons()->AddDefaultButtons();
    Nav->Buttons()->AddDialogButtons();
    TwwNavButton* Custom = Nav->Buttons()->Add(nbsCustom);
    for (int I = 0; I < Nav->Buttons()->Count(); ++I) {
        TwwNavButton* Button = Nav->Buttons()->Items(I);
        // Naming each button "Nav" plus its style name lets the read-back buttons be found with
        // FindComponent below.
        Button->SetName("Nav" + wwnav::StyleName(Button->Style()));
    }
    Custom->SetCaption("&Print");
    Custom->SetShowText(true);
    Custom->SetImageIndex(3);
    Custom->DisabledTextColors()->SetShadeColor(clNavy);
    // Moving the custom button to index 0 shifts the others down by one, so items 5 and 7 are
    // counted after that move, and Print is item 0 once read back.
    Custom->SetIndex(0);
    Nav->Buttons()->Items(5)->SetLineBreak(true);
    Nav->Buttons()->Items(7)->SetVisible(false);
    Nav->SetImageList(Images);
    Nav->SetMoveBy(5);
    Nav->SetFlat(false);
    Nav->SetTransparent(true);
    Nav->SetLayout(nlVertical);
    Nav->SetAutosizeStyle(asNone);
    Nav->SetOptions({noConfirmDelete, noUseInternationalText});
    Nav->RepeatInterval()->SetInitialDelay(300);
    Nav->RepeatInterval()->SetInterval(50);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Form));

    // A second stream is read into a new panel so that its parts can be checked one by one.
    TStringStream Stream(TestSupport::ComponentStream(&Form));
    TPanel Read(nullptr);
    Stream.ReadComponent(&Read);
    auto* Again = dynamic_cast<TwwDBNavigator*>(Read.FindComponent("Nav"));
    ASSERT_NE(Again, nullptr);
    // The counts and the names must match in order, which shows the button order survived the
    // write and the read.
    ASSERT_EQ(Again->Buttons()->Count(), Nav->Buttons()->Count());
    for (int I = 0; I < Nav->Buttons()->Count(); ++I)
        EXPECT_EQ(Again->Buttons()->Items(I)->Name(), Nav->Buttons()->Items(I)->Name()) << I;
    TwwNavButton* Print = Again->Buttons()->Items(0);
    EXPECT_EQ(Print->Style(), nbsCustom);
    EXPECT_EQ(Print->Images(), Read.FindComponent("Images"));
    EXPECT_EQ(Print->ImageIndex(), 3);
    // Print comes back not flat, as the navigator was set with SetFlat(false).
    EXPECT_FALSE(Print->Flat());
    // The other buttons use the shared glyphs again (disabled without a dataset).
    TwwNavButton* Next = dynamic_cast<TwwNavButton*>(Read.FindComponent("NavNext"));
    ASSERT_NE(Next, nullptr);
    EXPECT_TRUE(Next->UsesSharedGlyphs());
    // The glyph list holds the enabled picture at 2s and the disabled one at 2s + 1; the read
    // panel has no data source, so Next shows its disabled glyph.
    EXPECT_EQ(Next->Layout().Image, 2 * nbsNext + 1);
    EXPECT_EQ(Next->Hint(), "Move to next record");
    // The hint counts 5 records because the navigator's SetMoveBy(5) was kept through the round
    // trip.
    EXPECT_EQ(dynamic_cast<TwwNavButton*>(Read.FindComponent("NavNextPage"))->Hint(),
              "Move forward 5 records");
}

} // namespace WwNavStreamingTest
