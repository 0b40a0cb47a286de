// tests/app/general_test.h: the general settings window with the main and spam settings windows
// it uses, in a program folder, a registry, a dial-up folder and a home of the test's own, the
// boxes scripted and the date pinned to 15 August 2001.
#pragma once

#include "app/general.h"
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/tempfolder.h"

#include "controls/grid/advgrid.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/registry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/ui/dialogservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace GeneralTest {

inline const std::string ProductKey = "Software\\Ombrel Corporation\\Tarnwick\\10";

class GeneralWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const std::string* Sub : {&Home, &Registry, &Peers, &UserHome})
            ::mkdir(Sub->c_str(), 0700);
        Pin("TARNWICK_HOME", Home);
        Pin("TARNWICK_REGISTRY", Registry);
        Pin("TARNWICK_PPP_PEERS", Peers);
        Pin("HOME", UserHome);
        Pin("XDG_CONFIG_HOME", UserHome + ".config");
        Pin("XDG_DATA_HOME", UserHome + ".local/share");
        // Nor does the machine's own mail program find its way into the window.
        Pin("XDG_DATA_DIRS", UserHome + "share");
        Pin("XDG_CONFIG_DIRS", UserHome + "etc");
        FSavedFormat = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2001, 8, 15) + 0.5; });
        new TfrmMain(&App);
        new TfrmOptionsMain(&App);
    }

    void TearDown() override
    {
        delete frmGeneral;
        delete frmOptionsMain;
        delete frmMain;
        SetNowSource({});
        FormatSettings = FSavedFormat;
        for (auto It = FSavedEnvironment.rbegin(); It != FSavedEnvironment.rend(); ++It) {
            if (It->second)
                ::setenv(It->first.c_str(), It->second->c_str(), 1);
            else
                ::unsetenv(It->first.c_str());
        }
        EXPECT_EQ(Dialogs.PendingAnswers(), 0u) << "a box that was expected did not come";
    }

    // The window as the program makes it at start-up.
    TfrmGeneral* Open() { return new TfrmGeneral(&App); }
    // The window made and shown.
    TfrmGeneral* OpenShown()
    {
        TfrmGeneral* Form = Open();
        Form->Show();
        Pump();
        return Form;
    }
    // Closes the window and opens it again, as the main window shows it the next time.
    void Reshow(TfrmGeneral* Form)
    {
        Form->Hide();
        Pump();
        Form->Show();
        Pump();
    }
    // Presses OK with Boxes boxes answered OK on the way; the modal result it leaves.
    TModalResult PressOK(TfrmGeneral* Form, int Boxes = 0)
    {
        for (int I = 0; I < Boxes; ++I)
            Dialogs.Answer(mrOk);
        Form->SetModalResult(mrNone);
        Form->btOK->Click();
        return Form->ModalResult();
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> Texts;
        for (const TDialogRequest& Call : Dialogs.Calls())
            Texts.push_back(Call.Text);
        return Texts;
    }

    std::string RegistryText() const
    {
        return TestSupport::ReadAll(Registry + "HKEY_CURRENT_USER.registry");
    }
    // A value as the store writes it.
    static std::string Line(const std::string& Name, const std::string& Value)
    {
        return "\"" + Name + "\" = string \"" + Value + "\"\n";
    }

    TTestApplication App;
    TScriptedDialogs Dialogs;
    TestSupport::TTempFolder Temp;
    const std::string Home = Temp.Path() + "home/";
    const std::string Registry = Temp.Path() + "registry/";
    const std::string Peers = Temp.Path() + "peers/";
    const std::string UserHome = Temp.Path() + "user/";

private:
    void Pin(const std::string& Name, const std::string& Value)
    {
        const char* Old = std::getenv(Name.c_str());
        FSavedEnvironment.emplace_back(Name, Old ? std::optional<std::string>(Old) : std::nullopt);
        ::setenv(Name.c_str(), Value.c_str(), 1);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> FSavedEnvironment;
    TFormatSettings FSavedFormat;
};

} // namespace GeneralTest
