// tests/gui/dataaware_dialogs/demonstrationlayout_test.cpp: the data-aware dialogs over the
// demonstration's customers under the layout audit, each at its default size and at the
// smallest it allows: the filter dialog with both criteria pages and its summary, the locate,
// search and record view dialogs (the record view laid out both ways) and the memo dialog.
#include "tests/gui/dataaware_dialogs/demonstrationfixture.h"
#include "tests/gui/dataaware_dialogs/modalsteps.h"
#include "tests/support/layoutaudit.h"

#include "dataaware/dialogs/wwfilterdialog.h"
#include "dataaware/dialogs/wwfilterdlg.h"
#include "dataaware/dialogs/wwfiltersummary.h"
#include "dataaware/dialogs/wwlocatedlg.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "dataaware/dialogs/wwrecordviewdialog.h"
#include "dataaware/dialogs/wwrecordviewform.h"
#include "dataaware/grid/wwmemodialog.h"
#include "platform/forms/sizeconstraints.h"
#include "platform/stdctrls/pagecontrol.h"

#include <functional>
#include <map>
#include <string>

namespace {

using TestSupport::TLayoutFault;

// All dialogs feed one Found map, so one run reports every fault rather than stopping at the
// first.
class DemonstrationLayoutX11 : public demotest::TDemonstrationTest {
protected:
    // Dialog's faults at its size and at the smallest its constraints allow, each kept once.
    void Audit(TForm* Dialog, const std::string& Where)
    {
        // Settling first lets the audit see the dialog laid out after its last resize.
        const auto Run = [&](const std::string& At) {
            guitest::Settle();
            for (const TLayoutFault& Fault : Auditor.Audit(Dialog))
                Found.emplace(TestSupport::Describe(Fault), Where + At);
        };
        Run("");
        const int MinWidth = Dialog->Constraints()->MinWidth();
        const int MinHeight = Dialog->Constraints()->MinHeight();
        // A zero minimum means that side is unconstrained; with neither set there is no smaller
        // size to try.
        if (MinWidth == 0 && MinHeight == 0)
            return;
        const TRect Was = Dialog->BoundsRect();
        // Only a constrained side shrinks: a 420 by 260 dialog with MinWidth 300 and no MinHeight
        // is audited at 300 by 260.
        Dialog->SetBounds(Was.Left, Was.Top, MinWidth != 0 ? MinWidth : Was.Width(),
                          MinHeight != 0 ? MinHeight : Was.Height());
        Run(", smallest");
        // Restoring the bounds lets Also audit again from the default size, as the filter's second
        // page does.
        Dialog->SetBoundsRect(Was);
    }

    // The dialog of class T, which Open shows modally, audited (with Also run inside it) and
    // closed again.
    template <class T>
    void AuditModal(const std::string& Where, const std::function<void()>& Open,
                    const std::function<void(T*)>& Also = nullptr)
    {
        // Looked up on every call, so it yields nullptr once the dialog is closed and hidden.
        auto Dlg = [this] { return ShownForm<T>(); };
        guitest::TModalSteps Steps(
            {
                {[&] { return Shown(Dlg()); },
                 [&] {
                     Audit(Dlg(), Where);
                     if (Also)
                         Also(Dlg());
                     // Cancel ends the modal loop, so Open returns.
                     Dlg()->SetModalResult(mrCancel);
                 }},
            },
            [&] {
                // Abandon closes a dialog still shown, so a stuck step fails instead of leaving
                // Open blocked.
                if (Dlg() != nullptr)
                    Dlg()->SetModalResult(mrCancel);
            });
        // Open blocks in the modal loop while the timer runs the step inside it.
        Open();
        // Passing needs the step to have acted and the dialog to be gone.
        ASSERT_TRUE(PumpUntil([&] { return Steps.Done() && Dlg() == nullptr; })) << Where;
    }

    std::string Report() const
    {
        std::string Text;
        for (const auto& [Fault, Where] : Found)
            Text += Fault + "   [" + Where + "]\n";
        return Text;
    }

    TestSupport::TLayoutAudit Auditor = [] {
        using K = TestSupport::TLayoutFaultKind;
        TestSupport::TLayoutAudit I;
        // These two faults in the locate form are allowed by control name.
        I.Allow(K::Overlap, "FirstButton", "NextButton",
                "the locate form places Next one pixel over First's right edge: their frames meet")
            .Allow(K::TooSmall, "Panel1", "",
                   "the locate form's 2-pixel lowered panel is the line between the case box and "
                   "the match buttons");
        return I;
    }();
    std::multimap<std::string, std::string> Found;
};

TEST_F(DemonstrationLayoutX11, EveryDialogFits)
{
    AuditModal<TwwFilterDlg>(
        "filter", [&] { ClickButton(nbsFilterDialog); },
        [&](TwwFilterDlg* Dlg) {
            // The filter's second criteria page is audited inside the same modal run.
            Dlg->SelectNotebook->SetActivePage(Dlg->TabSheet2);
            Audit(Dlg, "filter, by range");
        });
    AuditModal<TwwLocateDlg>("locate", [&] { ClickButton(nbsLocateDialog); });
    AuditModal<TwwLookupDlg>("search", [&] { ClickButton(nbsSearchDialog); });
    for (TwwRecordViewStyle Style : {rvsVertical, rvsHorizontal}) {
        // Record view dialogs are made here, one per style, rather than taken from the navigator.
        TwwRecordViewDialog View(Form);
        View.SetDataSource(Form->CustomersSource);
        View.SetStyle(Style);
        AuditModal<TwwRecordViewForm>(Style == rvsVertical ? "record view, vertical"
                                                           : "record view, horizontal",
                                      [&] { View.Execute(); });
    }
    TwwMemoDialog Memo(Form);
    Memo.SetDataSource(Form->CustomersSource);
    Memo.SetDataField("Notes");
    AuditModal<TwwMemoDlg>("memo", [&] { Memo.Execute(); });
    // The summary is not modal, so it is shown and audited directly, without steps.
    TwwFilterDialogView Summary(nullptr);
    Summary.ShowRows({{"Field", "Search Type", "Value"},
                      {"Name", "Partial Match at Beginning", "Ida"},
                      {"Balance", "By Range", ">=10, <=20"}});
    Summary.Show();
    Audit(&Summary, "summary");
    // Report lists each fault with the dialog and size where it was found.
    EXPECT_TRUE(Found.empty()) << Report();
}

} // namespace
