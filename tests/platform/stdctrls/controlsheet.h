// tests/platform/stdctrls/controlsheet.h: a golden sheet of controls, a cell per state, each cell
// a control drawn on a fresh form with a margin of the form around it.
#pragma once

#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/goldensheet.h"

#include <functional>
#include <string>

// Cells side by side (Across) or one under another, on forms of FormWidth x FormHeight (a bar
// aligned to its form's edge takes the form's size); or laid out as Layout says, compared with
// the fixture under Folder.
class TControlSheet {
public:
    TControlSheet(TApplication* App, int FormWidth, int FormHeight, bool Across = true,
                  int Margin = 3)
        : TControlSheet(App, FormWidth, FormHeight,
                        Across ? TGoldenSheet::Across : TGoldenSheet::Down, 1, Margin, "stdctrls/")
    {
    }
    TControlSheet(TApplication* App, int FormWidth, int FormHeight, TGoldenSheet::TLayout Layout,
                  int Columns, int Margin, const std::string& Folder)
        : FApp(App), FFormWidth(FormWidth), FFormHeight(FormHeight), FMargin(Margin),
          FFolder(Folder), FSheet(Layout, Columns)
    {
    }

    // Build places the control on a fresh form and puts it in its state.
    void Add(const std::function<TControl*(TForm*)>& Build)
    {
        TForm* Form = ShownForm(FApp, FFormWidth, FFormHeight);
        TControl* Control = Build(Form);
        Pump();
        TRect Area = Control->BoundsRect();
        InflateRect(Area, FMargin, FMargin);
        FSheet.AddCell(Form->Handle(), Area);
        delete Form;
    }

    // Compared with tests/fixtures/<Folder><Name> exactly.
    void ExpectMatches(const std::string& Name) const { FSheet.ExpectMatches(FFolder + Name); }

private:
    TApplication* FApp;
    int FFormWidth;
    int FFormHeight;
    int FMargin;
    std::string FFolder;
    TGoldenSheet FSheet;
};
