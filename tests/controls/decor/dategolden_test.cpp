// The calendar and the date edit drawn headless with fonts that measure the same everywhere,
// compared with tests/fixtures/decor/ (TARNWICK_UPDATE_GOLDEN=1 writes them anew): March 2000
// unfocused and focused, with the neighbouring months' days, with weeks from Monday; the date
// edit with its button, and its calendar popped up.
#include "tests/controls/decor/datesfixture.h"
#include "tests/support/golden.h"

#include <functional>
#include <vector>

namespace {

class DateGolden : public DatesTest {
protected:
    // Each scene's window side by side on one sheet, 4 pixels apart.
    void ExpectSheet(const std::vector<std::function<HWND()>>& Scenes, int CellWidth,
                     int CellHeight, const std::string& Name)
    {
        const int Across = static_cast<int>(Scenes.size());
        TRasterDevice Sheet(Across * (CellWidth + 4) + 4, CellHeight + 8, clWhite);
        for (int I = 0; I < Across; ++I) {
            const HWND Wnd = Scenes[static_cast<std::size_t>(I)]();
            Pump();
            CopyWindowPicture(Wnd, Sheet, 4 + I * (CellWidth + 4), 4);
        }
        ExpectMatchesGoldenPng(Sheet, "decor/" + Name);
    }
};

} // namespace

TEST_F(DateGolden, CalendarOfMarch2000)
{
    TEdit* Elsewhere = new TEdit(Form);
    Elsewhere->SetParent(Form);
    Elsewhere->SetBounds(300, 250, 60, 21);
    const auto Scene = [&](const std::function<void(TTestCalendar*)>& Set) {
        return [this, Set, Elsewhere]() {
            for (int I = Form->ControlCount() - 1; I >= 0; --I)
                if (auto* Old = dynamic_cast<TEsCalendar*>(Form->Controls(I)))
                    delete Old;
            TTestCalendar* Cal = MakeCalendar(EncodeDate(2000, 3, 15));
            Cal->SetBorderStyle(bsSingle);
            Elsewhere->SetFocus();
            Set(Cal);
            Pump();
            return Cal->Handle();
        };
    };
    ExpectSheet({Scene([](TTestCalendar*) {}), Scene([](TTestCalendar* C) { C->SetFocus(); }),
                 Scene([](TTestCalendar* C) { C->SetShowInactive(true); }),
                 Scene([](TTestCalendar* C) {
                     C->SetWeekStarts(dtMonday);
                     C->SetShowInactive(true);
                     C->SetDayNameWidth(2);
                 })},
                200, 140, "calendar-march-2000.png");
}

TEST_F(DateGolden, DateEditWithItsButtonAndItsCalendar)
{
    TEsDateEdit* Edit = MakeDateEdit(10, 10, 120, 21);
    Edit->SetDate(EncodeDate(2000, 3, 15));
    ExpectSheet({[&] { return Edit->Handle(); }}, 120, 21, "dateedit.png");
    Edit->SetFocus();
    Edit->Button()->Click();
    ASSERT_NE(Edit->Calendar(), nullptr);
    ExpectSheet({[&] { return Edit->Calendar()->Handle(); }}, 200, 140, "dateedit-popup.png");
}
