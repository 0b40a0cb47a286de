// tests/gui/pagewalk.h: every page of a shown window as a person reaches it, each page of each
// page control chosen as a click on its tab chooses it, those on a chosen page included.
#pragma once

#include "tests/gui/xserver.h"

#include "platform/stdctrls/pagecontrol.h"

#include <functional>
#include <string>
#include <vector>

namespace guitest {

// Page becomes Pages' shown page as a click on its tab makes it, with the events a click raises.
inline void ChoosePage(TPageControl* Pages, TTabSheet* Page)
{
    bool Allow = true;
    if (Pages->OnChanging)
        Pages->OnChanging(Pages, Allow);
    if (!Allow)
        return;
    Pages->SetActivePage(Page);
    if (Pages->OnChange)
        Pages->OnChange(Pages);
    Settle();
}

// The page controls among Parent's visible children and theirs, not those on their own pages.
inline void VisiblePageControls(TWinControl* Parent, std::vector<TPageControl*>& Found)
{
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        auto* Child = dynamic_cast<TWinControl*>(Parent->Controls(I));
        if (Child == nullptr || !Child->Visible())
            continue;
        if (auto* Pages = dynamic_cast<TPageControl*>(Child))
            Found.push_back(Pages);
        else
            VisiblePageControls(Child, Found);
    }
}

using TPageLook = std::function<void(TWinControl* Shown, const std::string& Where)>;

// Look at the pages of the page controls shown in Window other than those shown now, each as it
// is chosen ("<Where> > <tab>"), and at the pages of the page controls on each; the page
// controls on a shown page are walked before another page is chosen, and every page control is
// given its page back.
inline void LookAtOtherPages(TWinControl* Window, const std::string& Where, const TPageLook& Look,
                             int Depth = 0)
{
    if (Depth > 3)
        return;
    std::vector<TPageControl*> Found;
    VisiblePageControls(Window, Found);
    for (TPageControl* Pages : Found) {
        if (!Pages->Showing())
            continue;
        TTabSheet* Was = Pages->ActivePage();
        if (Was != nullptr)
            LookAtOtherPages(Was, Where + " > " + Was->Caption(), Look, Depth + 1);
        for (int I = 0; I < Pages->PageCount(); ++I) {
            TTabSheet* Page = Pages->Pages(I);
            if (!Page->TabVisible() || Page == Was)
                continue;
            ChoosePage(Pages, Page);
            const std::string At = Where + " > " + Page->Caption();
            Look(Page, At);
            LookAtOtherPages(Page, At, Look, Depth + 1);
        }
        ChoosePage(Pages, Was);
    }
}

// Look at Window as it is shown, then at every other page in it (LookAtOtherPages).
inline void LookAtEveryPage(TWinControl* Window, const std::string& Where, const TPageLook& Look)
{
    Look(Window, Where);
    LookAtOtherPages(Window, Where, Look);
}

} // namespace guitest
