// The decoration controls' stored forms: "Version" is never written, and the explorer button
// keeps its grey picture as "IBitmap".
#include "controls/decor/escal.h"
#include "controls/decor/esedcal.h"
#include "controls/decor/eslabel.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "platform/stdctrls/panel.h"
#include "tests/controls/decor/explbtntest.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DecorStreamTest {

// Writes Root through ComponentStream and renders the bytes as text, so the tests can search for
// object and property names.
std::string DumpOf(TComponent* Root)
{
    return DumpComponentStream(TestSupport::ComponentStream(Root));
}

// Each inside a panel as its root, as on a form: what the control makes inside itself is its
// own and not written.
TEST(DecorStream, VersionIsNeverStored)
{
    TTestApplication App;
    // Registered so the round trip can find each class by name when it reads the stream back.
    RegisterClasses<TEsLabel, TEsCalendar, TEsDateEdit>();
    struct TCase {
        const char* Name;
        std::function<TControl*(TComponent* Owner)> Make;
    };
    const std::vector<TCase> Cases = {
        {"label", [](TComponent* Owner) { return new TEsLabel(Owner); }},
        {"calendar", [](TComponent* Owner) { return new TEsCalendar(Owner); }},
        {"date edit", [](TComponent* Owner) { return new TEsDateEdit(Owner); }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A fresh root for each case, named so the dump holds the line "object Item: ".
        TPanel Root(nullptr);
        Root.SetName("Root");
        TControl* Control = C.Make(&Root);
        Control->SetName("Item");
        Control->SetParent(&Root);
        // The property exists and reads the expected string, yet it is not stored, so the dump
        // must not contain "Version" anywhere.
        const TPropInfo* Version = GetPropInfo(Control, "Version");
        ASSERT_NE(Version, nullptr);
        EXPECT_EQ(GetStrProp(Control, Version), "1.08");
        EXPECT_FALSE(IsStoredProp(Control, Version));
        const std::string Dump = DumpOf(&Root);
        EXPECT_NE(Dump.find("object Item: "), std::string::npos) << Dump;
        EXPECT_EQ(Dump.find("Version"), std::string::npos) << Dump;
        EXPECT_TRUE(TestSupport::StreamRoundTrip(&Root));
    }
}

TEST(DecorStream, TheExplorerButtonStoresItsGreyPictureAsABitmapFile)
{
    TTestApplication App;
    RegisterClass<TExplorerButton>();
    TExplorerButton Button(nullptr);
    // A button with no picture writes no "IBitmap".
    EXPECT_EQ(DumpOf(&Button).find("IBitmap"), std::string::npos);

    auto Source = SquarePicture(clRed);
    Button.SetBitmap(Source.get());
    ASSERT_FALSE(Button.GreyBitmap()->Empty());
    TMemoryStream File;
    Button.GreyBitmap()->SaveToStream(&File);
    // The component stream must hold the exact bytes that SaveToStream writes for the grey bitmap,
    // not only the property name.
    const std::string Bytes = TestSupport::ComponentStream(&Button);
    const std::string Data(static_cast<const char*>(File.Memory()),
                           static_cast<std::size_t>(File.Size()));
    EXPECT_NE(Bytes.find("IBitmap"), std::string::npos);
    EXPECT_NE(Bytes.find(Data), std::string::npos);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Button));

    // Reads the bytes into a fresh button and checks the grey picture: the sizes first, then every
    // third pixel in each direction.
    TExplorerButton Read(nullptr);
    TStringStream In(Bytes);
    In.ReadComponent(&Read);
    ASSERT_EQ(Read.GreyBitmap()->Width(), Button.GreyBitmap()->Width());
    ASSERT_EQ(Read.GreyBitmap()->Height(), Button.GreyBitmap()->Height());
    for (int Y = 0; Y < Read.GreyBitmap()->Height(); Y += 3)
        for (int X = 0; X < Read.GreyBitmap()->Width(); X += 3)
            EXPECT_EQ(Read.GreyBitmap()->Canvas()->Pixels(X, Y),
                      Button.GreyBitmap()->Canvas()->Pixels(X, Y));
}

} // namespace DecorStreamTest
