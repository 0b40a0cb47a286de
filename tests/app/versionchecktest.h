// tests/app/versionchecktest.h: the version check window shown headless in a program folder of
// its own, with scripted boxes and the launch recorder, and what the tests read off it.
#pragma once

#include "app/versioncheck.h"

#include "tests/platform/forms/formstest.h"
#include "tests/support/tempfolder.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/stream.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"
#include "platform/ui/shellopen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class VersionCheckTest : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", Folder.c_str(), 1);
        Window = new TfrmVersionCheck(&App);
        Window->Show();
    }
    void TearDown() override
    {
        delete Window;
        ::unsetenv("TARNWICK_HOME");
        ::unsetenv("TARNWICK_REGISTRY");
        ::unsetenv("TARNWICK_UPDATE_SERVER");
    }

    std::string Status() const { return Window->StatusBar1->SimpleText(); }
    bool DownloadLeft() const { return std::filesystem::exists(Folder + "verchk.rtf"); }
    // The note's text, paragraphs ended by "\n". Read from the whole text, not the shown lines,
    // which end wherever the window's width wraps them (a web address after a slash among them).
    std::string NoteText() const
    {
        std::string Text;
        for (const char C : Window->richEd->Text())
            if (C != '\r')
                Text += C;
        if (!Text.empty() && Text.back() != '\n')
            Text += '\n';
        return Text;
    }
    // The note as rich text.
    std::string NoteRtf() const
    {
        TStringStream Stream;
        Window->richEd->Lines()->SaveToStream(&Stream);
        return Stream.DataString();
    }
    // Inside the character's cell.
    LPARAM PointOf(int Char) const
    {
        TPoint P;
        SendMessage(Window->richEd->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&P), Char);
        return MakeLParam(P.X + 2, P.Y + 3);
    }
    // A left press and release on the character.
    void ClickAt(int Char) const
    {
        const LPARAM Point = PointOf(Char);
        SendMessage(Window->richEd->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point);
        SendMessage(Window->richEd->Handle(), WM_LBUTTONUP, 0, Point);
    }

    TTestApplication App;
    TScriptedDialogs Dialogs;
    TLaunchRecorder Launches;
    TfrmVersionCheck* Window = nullptr;
};
