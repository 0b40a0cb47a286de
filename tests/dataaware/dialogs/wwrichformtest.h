// tests/dataaware/dialogs/wwrichformtest.h: an editor window set up as the rich edit's launcher
// sets it up (its "RichEdit1", the edited control, a ruler), headless with deterministic font
// metrics, and a script of the user's steps played while the window runs modally.
#pragma once

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "dataaware/dialogs/wwrich.h"
#include "platform/forms/form.h"
#include "platform/gfx/fontengine.h"
#include "platform/rtl/stream.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/application.h"
#include "tests/dataaware/modalsteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace WwRichFormTest {

class TFormTestApplication : public TApplication {
public:
    TFormTestApplication() : TApplication(nullptr) { Application = this; }
    ~TFormTestApplication() override { Application = nullptr; }
};

using DataAwareTest::TSteps;

class RichFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDeterministicFontMetrics(true);
        Host = new TForm(&App);
        Host->SetBounds(0, 0, 400, 300);
        Host->Show();
        Edited = new TwwDBRichEdit(Host);
        Edited->SetParent(Host);
        Edited->SetBounds(10, 10, 300, 200);
    }

    // The window for the edited control with Options; Edit is its "RichEdit1".
    TwwRichEditForm* MakeWindow(TwwRichEditOptions Options, bool ReadOnly = false)
    {
        Edited->SetEditorOptions(Options);
        Window = new TwwRichEditForm(&App);
        Ruler = new TPanel(Window);
        Ruler->SetParent(Window);
        Ruler->SetBounds(0, 60, 600, 25);
        Window->SetRuler(Ruler);
        Edit = new TwwDBRichEdit(Window);
        Edit->SetName("RichEdit1");
        Edit->SetParent(Window);
        Edit->SetBounds(0, 90, 595, 330);
        Edit->SetEditorOptions(Options);
        Edit->SetReadOnly(ReadOnly);
        Edit->SetHideSelection(false);
        Window->SetRichEdit1(Edit);
        Window->SetEditedRichEdit(Edited);
        Window->SetActiveControl(Edit);
        return Window;
    }

    // Shows the window modally while Steps play; how it closed.
    TModalResult Run(std::initializer_list<std::function<void()>> Steps)
    {
        TSteps Script;
        for (const auto& Step : Steps)
            Script.Then(Step);
        return Window->ShowModal();
    }

    static void LoadRtf(TwwCustomRichEdit* Rich, const std::string& Bytes)
    {
        TMemoryStream Stream;
        Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        Stream.SetPosition(0);
        Rich->Lines()->LoadFromStream(&Stream);
    }

    TFormTestApplication App;
    TForm* Host = nullptr;
    TwwDBRichEdit* Edited = nullptr;
    TwwRichEditForm* Window = nullptr;
    TwwDBRichEdit* Edit = nullptr;
    TPanel* Ruler = nullptr;
};

} // namespace WwRichFormTest
