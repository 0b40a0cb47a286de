// The header control: its sections keep their widths through the list's edits, and it paints
// each section as the list view's column header paints an item, text and face alike.
#include "tests/platform/stdctrls/stdctrlstest.h"

#include "platform/gfx/color.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/header.h"
#include "platform/stdctrls/headerwindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace HeaderControlTest {

using TSectionsSeen = std::vector<std::pair<std::string, int>>;

// Each section's text paired with its width, in the header's order, so a whole header is checked
// with one EXPECT_EQ and a failure prints both values; a header without sections gives an empty
// list.
TSectionsSeen SectionsOf(const THeader& Header)
{
    TSectionsSeen Seen;
    for (int I = 0; I < Header.Sections()->Count(); ++I)
        Seen.emplace_back(Header.Sections()->Strings(I), Header.SectionWidth(I));
    return Seen;
}

// Widths travel with their sections through the section list's edits, while a section whose width
// was never set reads 64.
TEST(HeaderControl, EverySectionKeepsItsWidthWhereverItsLineGoes)
{
    // Each case applies Edit to the same fresh three-section header, and Expected is what
    // SectionsOf should then read.
    struct TCase {
        const char* Name;
        std::function<void(THeader&)> Edit;
        TSectionsSeen Expected;
    };
    // Worked cases: Move(2, 0) takes the empty section with width 30 to the front, so it reads
    // ("", 30), ("Table", 100), ("Record", 64); an inserted "New" gets the default 64; a width of
    // -5 reads back as 0.
    const std::vector<TCase> Cases = {
        {"as made", [](THeader&) {}, {{"Table", 100}, {"Record", 64}, {"", 30}}},
        {"inserted before",
         [](THeader& H) { H.Sections()->Insert(1, "New"); },
         {{"Table", 100}, {"New", 64}, {"Record", 64}, {"", 30}}},
        {"deleted", [](THeader& H) { H.Sections()->Delete(0); }, {{"Record", 64}, {"", 30}}},
        {"moved",
         [](THeader& H) { H.Sections()->Move(2, 0); },
         {{"", 30}, {"Table", 100}, {"Record", 64}}},
        {"exchanged",
         [](THeader& H) { H.Sections()->Exchange(0, 2); },
         {{"", 30}, {"Record", 64}, {"Table", 100}}},
        {"text replaced",
         [](THeader& H) { H.Sections()->SetStrings(0, "People"); },
         {{"People", 100}, {"Record", 64}, {"", 30}}},
        {"negative width",
         [](THeader& H) { H.SetSectionWidth(1, -5); },
         {{"Table", 100}, {"Record", 0}, {"", 30}}},
        {"lines of another list",
         [](THeader& H) {
             // Lines dies when the lambda returns, before SectionsOf runs, so the expected "A"
             // shows the header holds its own lines, and a plain string list brings no width,
             // leaving the default 64.
             TStringList Lines;
             Lines.Add("A");
             H.SetSections(&Lines);
         },
         {{"A", 64}}},
        {"sections of another header",
         [](THeader& H) {
             // Taking the sections of another header carries that header's width, here 7, along
             // with the text.
             THeader Other(nullptr);
             Other.Sections()->Add("B");
             Other.SetSectionWidth(0, 7);
             H.SetSections(Other.Sections());
         },
         {{"B", 7}}},
    };
    // A new header per case keeps one case's edit out of the next; SCOPED_TRACE tags any failure
    // with the case's name.
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        THeader Header(nullptr);
        Header.Sections()->Add("Table");
        Header.Sections()->Add("Record");
        Header.Sections()->Add("");
        // Section 1 is left unset on purpose, so the cases can show it at the default 64.
        Header.SetSectionWidth(0, 100);
        Header.SetSectionWidth(2, 30);
        C.Edit(Header);
        EXPECT_EQ(SectionsOf(Header), C.Expected);
    }
    // Index 1 is past the only section, -1 is negative and Move's target 1 does not exist: each
    // throws EStringListError, and the last check shows the header is unchanged.
    THeader Header(nullptr);
    Header.Sections()->Add("Only");
    EXPECT_THROW(Header.SectionWidth(1), EStringListError);
    EXPECT_THROW(Header.SetSectionWidth(-1, 10), EStringListError);
    EXPECT_THROW(Header.Sections()->Move(0, 1), EStringListError);
    EXPECT_EQ(SectionsOf(Header), (TSectionsSeen{{"Only", 64}}));
}

// The same sections in the header control and in the column header window, one above the
// other: every pixel matches, also after a section's text and width change; an empty section
// shows its face only.
TEST(HeaderControl, PaintsItsSectionsAsTheColumnHeaderPaintsItsItems)
{
    // Both controls must draw the same glyphs for the pixel comparison to mean anything.
    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = ShownForm(&App, 320, 120);
    constexpr int Width = 260;
    constexpr int Height = 21;
    // The header control sits at y 10 and the header window at y 50, both 260 x 21, so row Y of
    // one is compared with row Y of the other.
    auto* Header = Place<THeader>(Form, 10, 10, Width, Height);
    Header->Sections()->Add("people");
    Header->Sections()->Add("");
    Header->Sections()->Add("Record 3 of 12");
    Header->SetSectionWidth(0, 90);
    Header->SetSectionWidth(1, 40);
    Header->SetSectionWidth(2, 80);

    RegisterHeaderClass();
    const HWND Window = CreateWindowEx(0, HeaderClassName, "", WS_CHILD | WS_VISIBLE, 10, 50, Width,
                                       Height, Form->Handle());
    // Handing the window the header's own font makes both measure and draw text alike.
    SendMessage(Window, WM_SETFONT, reinterpret_cast<WPARAM>(Header->Font()), 0);
    auto Item = [](int Cxy, const std::string& Text) {
        HDITEM Result;
        Result.mask = HDI_WIDTH | HDI_TEXT;
        Result.cxy = Cxy;
        Result.pszText = Text;
        return Result;
    };
    for (const HDITEM& Each : {Item(90, "people"), Item(40, ""), Item(80, "Record 3 of 12")})
        SendMessage(Window, HDM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&Each));
    Pump();

    // The high byte is masked off so only red, green and blue are compared.
    const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
    auto At = [&](int X, int Y) { return Raster.Pixel(X, Y) & 0xFFFFFF; };
    // Counts every pixel of the 260 x 21 area that differs between the two copies; any difference
    // fails.
    auto ExpectSamePixels = [&] {
        int Differing = 0;
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                Differing += At(10 + X, 10 + Y) != At(10 + X, 50 + Y) ? 1 : 0;
        EXPECT_EQ(Differing, 0);
    };
    const TColor Face = static_cast<TColor>(ColorToRGB(clBtnFace)) & 0xFFFFFF;
    // Counts non-face pixels inside a section, 6 pixels in from each side, on rows 12 to 28; for
    // the empty section 90..130 that is x 96..123, where nothing but the face may appear.
    auto InkIn = [&](int Left, int Right) {
        int Ink = 0;
        for (int Y = 12; Y < 10 + Height - 2; ++Y)
            for (int X = Left + 6; X < Right - 6; ++X)
                Ink += At(10 + X, Y) != Face ? 1 : 0;
        return Ink;
    };
    ExpectSamePixels();
    EXPECT_GT(InkIn(0, 90), 0);
    EXPECT_EQ(InkIn(90, 130), 0);
    EXPECT_GT(InkIn(130, 210), 0);
    // Each face has its edge: the section's last column is not the face colour.
    for (const int Edge : {89, 129, 209})
        EXPECT_NE(At(10 + Edge, 20), Face) << Edge;

    // Each change is made on both: the header through its section list, the window through
    // HDM_SETITEM whose mask carries only the width or only the text, so the other field stays.
    Header->Sections()->SetStrings(1, "City");
    Header->SetSectionWidth(0, 70);
    HDITEM Changed = Item(70, "");
    Changed.mask = HDI_WIDTH;
    SendMessage(Window, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&Changed));
    Changed = Item(0, "City");
    Changed.mask = HDI_TEXT;
    SendMessage(Window, HDM_SETITEM, 1, reinterpret_cast<LPARAM>(&Changed));
    Pump();
    ExpectSamePixels();
    // With section 0 now 70 wide, "City" lies in 70..110.
    EXPECT_GT(InkIn(70, 110), 0);
    // The window is a child of the form, so it goes first.
    DestroyWindow(Window);
    delete Form;
}

} // namespace HeaderControlTest
