// The lookup combo against golden pictures: closed with a city's name and its button
// (unfocused, focused, disabled), and open with its list of cities
// (titles, column and row lines) under it.
#include "dataaware/grid/wwlookupcombo.h"
#include "tests/dataaware/grid/lookuptest.h"
#include "tests/support/goldensheet.h"

#include <functional>
#include <vector>

namespace {

using LookupComboGolden = LookupComboTest;

// Golden-picture tests of the lookup combo. Both tests build 140-pixel combos over five cities
// sorted by name, set each to Bern, and copy screen rectangles into a golden sheet that is
// compared with a stored picture. The closed test lays three looks across (unfocused, focused,
// disabled), making and deleting one combo per look. The open test stacks the combo and its
// dropped list. Pumping messages after each change lets painting finish before a capture.
TQuery* FiveCities(TComponent* Owner, const std::string& DBName)
{
    auto* Query = new TQuery(Owner);
    Query->SetDatabaseName(DBName);
    Query->SQL()->Add("SELECT * FROM cities WHERE Id <= 5 ORDER BY Name");
    Query->Open();
    return Query;
}

// The bounds are in the parent's coordinates, which is why captures pass the form's handle; a
// margin of 3 on a 140-pixel combo gives a 146-pixel cell that includes the border.
TRect Around(const TControl* Control, int Margin)
{
    TRect R = Control->BoundsRect();
    InflateRect(R, Margin, Margin);
    return R;
}

TEST_F(LookupComboGolden, ClosedWithItsTextAndButton)
{
    TQuery* Query = FiveCities(Form, DBName());
    using TSetUp = std::function<void(TwwDBCustomLookupCombo*)>;
    const std::vector<TSetUp> Looks = {
        [](TwwDBCustomLookupCombo*) {}, // unfocused
        [](TwwDBCustomLookupCombo* C) { // focused, the caret after the text
            C->SetFocus();
            C->SetSelStart(4);
        },
        [](TwwDBCustomLookupCombo* C) { C->SetEnabled(false); }, // disabled
    };
    TGoldenSheet Sheet(TGoldenSheet::Across);
    for (const TSetUp& SetUp : Looks) {
        auto* Combo = MakeCombo(Query, "Name");
        Combo->SetWidth(140);
        Combo->SetLookupValue("Bern");
        PumpEdits();
        ASSERT_EQ(Combo->Text(), "Bern");
        SetUp(Combo);
        PumpEdits();
        Sheet.AddCell(Form->Handle(), Around(Combo, 3));
        // Deleting and pumping means the next look is drawn without the previous combo on the
        // form.
        delete Combo;
        PumpEdits();
    }
    Sheet.ExpectMatches("dataaware/grid/wwlookupcombo_closed.png");
}

TEST_F(LookupComboGolden, OpenWithItsList)
{
    TQuery* Query = FiveCities(Form, DBName());
    auto* Combo = MakeCombo(Query, "Name");
    Combo->SetWidth(140);
    // Without TFields the Selected entries define the list's columns as field, width in characters
    // and title.
    Combo->SetUseTFields(false);
    Combo->Selected()->Add("Name\t8\tCity");
    Combo->Selected()->Add("Country\t3\tLand");
    Combo->SetListOptions(TwwDBLookupListOptions{loTitles, loColLines, loRowLines});
    Combo->SetLookupValue("Bern");
    Focus(Combo);
    PressKey(VK_F4);
    ASSERT_TRUE(Combo->ListVisible());
    // F4 has selected the text; the caret is then set after the four letters of Bern.
    Combo->SetSelStart(4);
    PumpEdits();
    TwwPopupGrid* List = Combo->List();
    TGoldenSheet Sheet(TGoldenSheet::Down);
    Sheet.AddCell(Form->Handle(), Around(Combo, 3));
    // The list is a desktop window, so it is captured from its own handle in client coordinates.
    Sheet.AddCell(List->Handle(), Rect(0, 0, List->Width(), List->Height()));
    Sheet.ExpectMatches("dataaware/grid/wwlookupcombo_open.png");
    Combo->CloseUp(false);
}

} // namespace
