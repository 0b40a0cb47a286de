// The general settings in the registry: the first start's defaults (the first slot taken from a
// mail program's account when there is one), every value the window writes coming back through
// OK into a new window, the passwords kept as cipher text only, a stored password that does not
// decipher, Cancel and the saving at program end.
#include "tests/app/general_test.h"
#include "tests/support/golden.h"

#include "app/settingstable.h"

#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "desktop/encryp.h"
#include "mail/agRasCmp.h"
#include "platform/rtl/files.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>

namespace GeneralTest {
namespace {

// With an empty registry and no mail program account under the test's own home, the window shows
// its defaults. The loop checks each of the twelve slots through the arrays. It also looks up the
// server edit by its numbered name, which shows that the arrays hold the same controls as the
// named ones.
TEST_F(GeneralWindow, FirstStartShowsTwelveEmptySlotsAndTheDefaults)
{
    TfrmGeneral* Form = OpenShown();
    EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheet6);
    for (int N = 1; N <= 12; ++N) {
        SCOPED_TRACE(N);
        EXPECT_EQ(Form->edServe[N]->Text(), "");
        EXPECT_EQ(Form->edName[N]->Text(), "");
        EXPECT_EQ(Form->edPass[N]->Text(), "");
        EXPECT_EQ(Form->edPass[N]->PasswordChar(), '*');
        EXPECT_TRUE(Form->cb[N]->Checked());
        EXPECT_EQ(Form->cb[N]->Caption(), "?");
        // Only slot 1's radio button is marked, which agrees with PreferredMailbox being 1 below.
        EXPECT_EQ(Form->rb[N]->Checked(), N == 1);
        EXPECT_EQ(Form->rb[N]->Caption(), "Mailbox " + std::to_string(N));
        EXPECT_EQ(Form->FindComponent("edServe" + std::to_string(N)), Form->edServe[N]);
    }
    EXPECT_EQ(Form->PreferredMailbox, 1);
    EXPECT_EQ(Form->edCount->Caption(), "0");
    // The default log and alarm files lie in the program folder that SetUp pins through
    // TARNWICK_HOME.
    EXPECT_EQ(Form->Edit1->Text(), Home + "logfile.txt");
    EXPECT_EQ(Form->edAlarm->Text(), Home + "harptune.wav");
    EXPECT_EQ(Form->edMail->Text(), "");
    EXPECT_TRUE(Form->rbAsIs->Checked());
    // rbAsIs and rbManual are both checked, because one is the log file choice and the other the
    // checking mode. The manual mode shows pnlManual and hides pnlAuto.
    EXPECT_TRUE(Form->rbManual->Checked());
    EXPECT_TRUE(Form->pnlManual->Visible());
    EXPECT_FALSE(Form->pnlAuto->Visible());
    EXPECT_TRUE(Form->pnlSound->Visible());
    EXPECT_EQ(Form->nMinutes->GetIntegerValue(), 10);
    // The dial-up folder (Peers) is empty here, so the list holds only "None", and that item is
    // selected.
    EXPECT_EQ(Form->RASComboBox->Items()->Count(), 1);
    EXPECT_EQ(Form->RASComboBox->Items()->Strings(0), "None");
    EXPECT_EQ(Form->RASComboBox->ItemIndex(), 0);
    const std::pair<TCheckBox*, bool> Boxes[] = {
        {Form->cbConfirmation, true}, {Form->cbKill, false}, {Form->cbLaunch, true},
        {Form->cbExit, false},        {Form->cbAlarm, true}, {Form->cbRepeat, true},
        {Form->cbSysTray, false},
    };
    for (const auto& [Box, Checked] : Boxes)
        EXPECT_EQ(Box->Checked(), Checked) << Box->Name();
    // No message box is raised on a first show.
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(GeneralWindow, AnEmptyFirstSlotIsFilledFromTheMailProgramsAccount)
{
    // The copied fixture gives the user's home a mail program account for the window to find.
    std::filesystem::copy(TARNWICK_FIXTURES "/app/discovery/thunderbird/legacy", UserHome,
                          std::filesystem::copy_options::recursive);
    TfrmGeneral* Form = OpenShown();
    EXPECT_EQ(Form->edServe[1]->Text(), "mail.example.net");
    EXPECT_EQ(Form->edName[1]->Text(), "bob");
    // Deleting the window saves the general values only, so Server1 is still not stored at this
    // point.
    delete Form;

    // A stored account stays as it is.
    TRegIniFile(ProductKey).WriteString("Server", "Server1", "pop.example.org");
    // Once Server1 is stored, the account is not consulted at all, so the user name stays empty
    // instead of taking "bob".
    Form = OpenShown();
    EXPECT_EQ(Form->edServe[1]->Text(), "pop.example.org");
    EXPECT_EQ(Form->edName[1]->Text(), "");
}

// Each entry names a registry value, the exact string it must be stored as, how to set it and how
// to check it in a new window. Setting every value, pressing OK and then reading both the store
// text and a fresh window proves the round trip for all of them in one pass.
TEST_F(GeneralWindow, EveryValueTheWindowWritesComesBackThroughOk)
{
    // The two empty files become the dial-up entries after "None", so RAS index 2 names "beta".
    // The end of the test checks this.
    TestSupport::WriteAll(Peers + "alpha", "");
    TestSupport::WriteAll(Peers + "beta", "");
    TfrmGeneral* Form = OpenShown();
    struct TValue {
        const char* Name;
        std::string Stored;
        std::function<void(TfrmGeneral*)> Set;
        std::function<void(TfrmGeneral*)> Check;
    };
    const std::string LogFile = Home + "logs/mine.txt";
    const std::vector<TValue> Values = {
        {"SysTray", "1", [](TfrmGeneral* F) { F->cbSysTray->SetChecked(true); },
         [](TfrmGeneral* F) { EXPECT_TRUE(F->cbSysTray->Checked()); }},
        {"Automatic", "1", [](TfrmGeneral* F) { F->rbAuto->SetChecked(true); },
         [](TfrmGeneral* F) {
             // Choosing automatic unchecks manual and shows the automatic panel once the window is
             // reopened.
             EXPECT_TRUE(F->rbAuto->Checked());
             EXPECT_FALSE(F->rbManual->Checked());
             EXPECT_TRUE(F->pnlAuto->Visible());
         }},
        {"Minutes", "45", [](TfrmGeneral* F) { F->nMinutes->SetIntegerValue(45); },
         [](TfrmGeneral* F) { EXPECT_EQ(F->nMinutes->GetIntegerValue(), 45); }},
        {"RAS", "2", [](TfrmGeneral* F) { F->RASComboBox->SetItemIndex(2); },
         [](TfrmGeneral* F) {
             EXPECT_EQ(F->RASComboBox->ItemIndex(), 2);
             // RasIndex follows the combo box's index after OK.
             EXPECT_EQ(F->RasIndex, 2);
         }},
        {"Logfile", LogFile, [&](TfrmGeneral* F) { F->Edit1->SetText(LogFile); },
         [&](TfrmGeneral* F) { EXPECT_EQ(F->Edit1->Text(), LogFile); }},
        {"AlarmFile", "/sounds/bell.wav",
         [](TfrmGeneral* F) { F->edAlarm->SetText("/sounds/bell.wav"); },
         [](TfrmGeneral* F) { EXPECT_EQ(F->edAlarm->Text(), "/sounds/bell.wav"); }},
        {"Mailer", "/usr/bin/mailer -c",
         [](TfrmGeneral* F) { F->edMail->SetText("/usr/bin/mailer -c"); },
         [](TfrmGeneral* F) { EXPECT_EQ(F->edMail->Text(), "/usr/bin/mailer -c"); }},
        {"Ask", "0", [](TfrmGeneral* F) { F->cbConfirmation->SetChecked(false); },
         [](TfrmGeneral* F) { EXPECT_FALSE(F->cbConfirmation->Checked()); }},
        {"Kill", "1", [](TfrmGeneral* F) { F->cbKill->SetChecked(true); },
         [](TfrmGeneral* F) {
             // With Kill checked, the sound panel is hidden on reopening.
             EXPECT_TRUE(F->cbKill->Checked());
             EXPECT_FALSE(F->pnlSound->Visible());
         }},
        {"Launch", "0", [](TfrmGeneral* F) { F->cbLaunch->SetChecked(false); },
         [](TfrmGeneral* F) { EXPECT_FALSE(F->cbLaunch->Checked()); }},
        {"Exit", "1", [](TfrmGeneral* F) { F->cbExit->SetChecked(true); },
         [](TfrmGeneral* F) { EXPECT_TRUE(F->cbExit->Checked()); }},
        {"Alarm", "0", [](TfrmGeneral* F) { F->cbAlarm->SetChecked(false); },
         [](TfrmGeneral* F) { EXPECT_FALSE(F->cbAlarm->Checked()); }},
        {"Repeat", "0", [](TfrmGeneral* F) { F->cbRepeat->SetChecked(false); },
         [](TfrmGeneral* F) { EXPECT_FALSE(F->cbRepeat->Checked()); }},
        {"Count", "17", [](TfrmGeneral* F) { F->edCount->SetCaption("17"); },
         [](TfrmGeneral* F) { EXPECT_EQ(F->edCount->Caption(), "17"); }},
        {"Asis", "1", [](TfrmGeneral* F) { F->rbAsIs->SetChecked(true); },
         [](TfrmGeneral* F) { EXPECT_TRUE(F->rbAsIs->Checked()); }},
        {"Quarter", "0", [](TfrmGeneral*) {},
         [](TfrmGeneral* F) { EXPECT_FALSE(F->rbQuarter->Checked()); }},
        {"Month", "0", [](TfrmGeneral*) {},
         [](TfrmGeneral* F) { EXPECT_FALSE(F->rbMonth->Checked()); }},
        {"Which", "3", [](TfrmGeneral* F) { F->rb[3]->SetChecked(true); },
         [](TfrmGeneral* F) {
             // Choosing mailbox 3 unmarks mailbox 1, and PreferredMailbox follows the choice.
             EXPECT_TRUE(F->rb[3]->Checked());
             EXPECT_FALSE(F->rb[1]->Checked());
             EXPECT_EQ(F->PreferredMailbox, 3);
         }},
        {"Server3", "pop.example.org",
         [](TfrmGeneral* F) { F->edServe[3]->SetText("pop.example.org"); },
         [](TfrmGeneral* F) { EXPECT_EQ(F->edServe[3]->Text(), "pop.example.org"); }},
        {"Mailbox3", "jsmith", [](TfrmGeneral* F) { F->edName[3]->SetText("jsmith"); },
         [](TfrmGeneral* F) { EXPECT_EQ(F->edName[3]->Text(), "jsmith"); }},
        {"Check3", "1", [](TfrmGeneral* F) { F->edPass[3]->SetText("pw"); },
         [](TfrmGeneral* F) { EXPECT_EQ(F->edPass[3]->Text(), "pw"); }},
        {"Check4", "0", [](TfrmGeneral* F) { F->cb[4]->SetChecked(false); },
         [](TfrmGeneral* F) { EXPECT_FALSE(F->cb[4]->Checked()); }},
    };
    // Every value is set before OK is pressed. Check3 is stored as "1" even though only the
    // password was typed, because cb[3] keeps its default checked state. Quarter and Month have no
    // setter and store "0" because rbAsIs is checked.
    for (const TValue& Value : Values)
        Value.Set(Form);
    // The start-up change and the automatic deletion are told about.
    EXPECT_EQ(PressOK(Form, 2), mrOk);
    // PreferredMailbox is already 3 on the same window right after OK.
    EXPECT_EQ(Form->PreferredMailbox, 3);
    // OK made the missing folder of LogFile.
    EXPECT_TRUE(DirectoryExists(Home + "logs"));

    const std::string Text = RegistryText();
    // Each value must appear as the exact line that Line builds, so both its name and its string
    // kind are checked.
    for (const TValue& Value : Values)
        EXPECT_NE(Text.find(Line(Value.Name, Value.Stored)), std::string::npos)
            << Value.Name << " in\n"
            << Text;
    // The general values are written under the product key's General section.
    EXPECT_NE(Text.find("[Software\\Ombrel Corporation\\Tarnwick\\10\\General]"),
              std::string::npos);

    delete Form;
    // The fresh window reads the registry back, and SCOPED_TRACE tags any failing check with its
    // value's name.
    Form = OpenShown();
    for (const TValue& Value : Values) {
        SCOPED_TRACE(Value.Name);
        Value.Check(Form);
    }
    // After OK, the main window's dial-up component holds the service named by RAS index 2.
    EXPECT_EQ(frmMain->agRas1->Service(), "beta");
}

// The registry's text with each password's cipher text (seeded from the clock) replaced by
// what it deciphers to.
std::string WithPasswordsDeciphered(const std::string& Text)
{
    // Group 1 is the Passwd line up to the opening quote and group 2 is the hexadecimal cipher
    // text. An empty password has no digits, so it does not match and stays as it is.
    static const std::regex Cipher("(\"Passwd[0-9]+\" = string \")([0-9A-F]+)\"");
    std::string Out;
    auto Last = Text.cbegin();
    // Text between matches is copied unchanged, and each cipher is replaced by its deciphered text
    // in angle brackets. The result therefore no longer depends on the clock-seeded cipher and can
    // be compared with a golden file.
    for (std::sregex_iterator It(Text.begin(), Text.end(), Cipher), End; It != End; ++It) {
        Out.append(Last, (*It)[0].first);
        Out += (*It)[1].str() + "<" + TKessEncryption::Decipher((*It)[2].str(), "mupo") + ">\"";
        Last = (*It)[0].second;
    }
    // This appends the tail after the last match. When nothing matched, Last is still the start,
    // so the whole text is returned.
    return Out.append(Last, Text.cend());
}

// Every value away from its default and three accounts: the registry is written to the byte
// (but for the ciphers' random seeds), and reading it into a new window and pressing OK again
// writes the same.
TEST_F(GeneralWindow, AFullSetOfValuesIsStoredToTheByteAndReadBackUnchanged)
{
    TestSupport::WriteAll(Peers + "alpha", "");
    TestSupport::WriteAll(Peers + "beta", "");
    TfrmGeneral* Form = OpenShown();
    Form->cbSysTray->SetChecked(true);
    Form->rbAuto->SetChecked(true);
    Form->nMinutes->SetIntegerValue(45);
    Form->RASComboBox->SetItemIndex(2);
    // Named for the quarter, so that the turn-over at the next show leaves it.
    Form->Edit1->SetText("/var/log/Q3_01.txt");
    Form->edAlarm->SetText("/sounds/bell.wav");
    Form->edMail->SetText("/usr/bin/mailer -c");
    Form->cbConfirmation->SetChecked(false);
    Form->cbKill->SetChecked(true);
    Form->cbLaunch->SetChecked(false);
    Form->cbExit->SetChecked(true);
    Form->cbAlarm->SetChecked(false);
    Form->cbRepeat->SetChecked(false);
    Form->edCount->SetCaption("17");
    Form->rbQuarter->SetChecked(true);
    // Mailbox 3 becomes the preferred one, and it is also one of the three accounts below.
    Form->rb[3]->SetChecked(true);
    // The accounts fill the first slot, a middle slot and the last slot, each with its own check
    // state and a password containing a space, a digit or a single character.
    const struct {
        int N;
        const char *Server, *User, *Password;
        bool Check;
    } Accounts[] = {{1, "pop.example.org", "jsmith", "pw one", true},
                    {3, "mail.example.net", "bob", "s3cret", false},
                    {12, "pop.example.com", "al@example.com", "x", true}};
    for (const auto& A : Accounts) {
        Form->edServe[A.N]->SetText(A.Server);
        Form->edName[A.N]->SetText(A.User);
        Form->edPass[A.N]->SetText(A.Password);
        Form->cb[A.N]->SetChecked(A.Check);
    }
    // Slot 5 has no account, so this shows that an empty slot's unchecked box is stored too.
    Form->cb[5]->SetChecked(false);
    ASSERT_EQ(PressOK(Form, 3), mrOk);
    const std::string Written = WithPasswordsDeciphered(RegistryText());
    const std::string Golden = std::string(TARNWICK_FIXTURES) + "/app/general_full.registry";
    // When goldens are being updated, the written text becomes the golden file first, so the
    // comparison below then passes by construction.
    if (UpdatingGoldens())
        TestSupport::WriteAll(Golden, Written);
    EXPECT_EQ(Written, TestSupport::ReadAll(Golden));

    delete Form;
    Form = OpenShown();
    // Reading the stored values into a new window and pressing OK again, this time with a single
    // box, must write the same text once the ciphers are deciphered.
    ASSERT_EQ(PressOK(Form, 1), mrOk);
    EXPECT_EQ(WithPasswordsDeciphered(RegistryText()), Written);
}

TEST_F(GeneralWindow, PasswordsAreStoredOnlyAsCipherTextThatDeciphersBack)
{
    TfrmGeneral* Form = OpenShown();
    const std::string Password = "s3cret pass";
    Form->edServe[1]->SetText("pop.example.org");
    Form->edName[1]->SetText("jsmith");
    Form->edPass[1]->SetText(Password);
    ASSERT_EQ(PressOK(Form), mrOk);

    // The plain password appears nowhere in the store text.
    EXPECT_EQ(RegistryText().find("s3cret"), std::string::npos);
    TRegIniFile Ini(ProductKey);
    const std::string Cipher = Ini.ReadString("Server", "Passwd1", "");
    // The cipher text holds two characters per password character plus two more. The 11 characters
    // of "s3cret pass" give 24.
    EXPECT_EQ(Cipher.size(), 2 + 2 * Password.size());
    EXPECT_EQ(TKessEncryption::Decipher(Cipher, "mupo"), Password);
    // An empty password is stored empty.
    EXPECT_TRUE(Ini.ValueExists("Server", "Passwd2"));
    EXPECT_EQ(Ini.ReadString("Server", "Passwd2", "x"), "");

    // Hiding and showing the window reads the store again, and the cipher deciphers back into the
    // edit.
    Reshow(Form);
    EXPECT_EQ(Form->edPass[1]->Text(), Password);
}

TEST_F(GeneralWindow, AStoredPasswordThatDoesNotDecipherReadsAsNone)
{
    {
        TRegIniFile Ini(ProductKey);
        Ini.WriteString("Server", "Server1", "pop.example.org");
        Ini.WriteString("Server", "Mailbox1", "jsmith");
        // The first two stored texts are not cipher text that the window can decipher. The third
        // is enciphered with the same key and must still read back.
        Ini.WriteString("Server", "Passwd1", "7F3Q");
        Ini.WriteString("Server", "Passwd2", "A");
        Ini.WriteString("Server", "Passwd3", TKessEncryption::Encipher("ok", "mupo", 7));
    }
    TfrmGeneral* Form = nullptr;
    // Reading the undecipherable texts must not throw. They come back as empty passwords while the
    // other slot values still load.
    ASSERT_NO_THROW(Form = OpenShown());
    EXPECT_EQ(Form->edPass[1]->Text(), "");
    EXPECT_EQ(Form->edPass[2]->Text(), "");
    EXPECT_EQ(Form->edPass[3]->Text(), "ok");
    EXPECT_EQ(Form->edServe[1]->Text(), "pop.example.org");
}

// Values stored as another kind than the program writes: a dword reads as its number, in a text
// field as its decimal; a kind that cannot be read (binary, empty or not) reads as missing, and
// each such value is named once for the warning, however often it is read.
TEST_F(GeneralWindow, ValuesOfOtherKindsReadAsNumbersOrAsMissing)
{
    // This takes and clears any names already gathered, so the list read later holds only what
    // this window's reading adds.
    TakeReplacedSettings();
    {
        TRegistry Reg;
        // OpenKey with true creates the key when it is missing.
        ASSERT_TRUE(Reg.OpenKey(std::string(ProductKey) + "\\General", true));
        Reg.WriteInteger("Count", 42);
        Reg.WriteInteger("Minutes", 25);
        Reg.WriteInteger("Kill", 1);
        Reg.WriteBinaryData("Mailer", "\x01\x02", 2);
        Reg.WriteBinaryData("Repeat", "\x00", 1);
        Reg.WriteBinaryData("Logfile", "", 0);
        Reg.WriteExpandString("AlarmFile", "/tmp/ring.wav");
        // The leading backslash opens Server from the root rather than below the General key that
        // is open now.
        ASSERT_TRUE(Reg.OpenKey("\\" + std::string(ProductKey) + "\\Server", true));
        Reg.WriteInteger("Which", 2);
        Reg.WriteBinaryData("Server1", "pop", 3);
        Reg.WriteInteger("Mailbox1", -7);
        Reg.WriteBinaryData("Passwd1", "\x00", 1);
        Reg.WriteInteger("Check1", 0);
    }
    TfrmGeneral* Form = nullptr;
    ASSERT_NO_THROW(Form = OpenShown());
    // Dword values read as numbers. The expand string reads as plain text, and the dword -7
    // becomes the text "-7" in the user name edit.
    EXPECT_EQ(Form->edCount->Caption(), "42");
    EXPECT_EQ(Form->nMinutes->GetIntegerValue(), 25);
    EXPECT_TRUE(Form->cbKill->Checked());
    // The binary values read as missing, so Mailer, Server1 and Passwd1 are empty and Repeat keeps
    // its default.
    EXPECT_EQ(Form->edMail->Text(), "");
    EXPECT_TRUE(Form->cbRepeat->Checked()) << "the default";
    EXPECT_EQ(Form->edAlarm->Text(), "/tmp/ring.wav");
    EXPECT_TRUE(Form->rb[2]->Checked());
    EXPECT_EQ(Form->edServe[1]->Text(), "");
    EXPECT_EQ(Form->edName[1]->Text(), "-7");
    EXPECT_EQ(Form->edPass[1]->Text(), "");
    EXPECT_FALSE(Form->cb[1]->Checked());
    // Only the five binary values are named, including the empty one. The dword and expand-string
    // values read without a warning. Sorting makes the check independent of the order of reading.
    std::vector<std::string> Named = TakeReplacedSettings();
    std::sort(Named.begin(), Named.end());
    EXPECT_EQ(Named,
              (std::vector<std::string>{"General\\Logfile", "General\\Mailer", "General\\Repeat",
                                        "Server\\Passwd1", "Server\\Server1"}));
    // Read again (Cancel, the next show): named no more.
    Form->btCancel->Click();
    // Cancel and the next show both read the values again, and neither adds a name.
    Form->Hide();
    Form->Show();
    Pump();
    EXPECT_TRUE(TakeReplacedSettings().empty());
}

TEST_F(GeneralWindow, CancelPutsTheStoredStateBackAndAnEmptyPasswordClearsATypedOne)
{
    // With one dial-up file the list is "None" then "alpha", so index 1 exists.
    TestSupport::WriteAll(Peers + "alpha", "");
    TfrmGeneral* Form = OpenShown();
    Form->edServe[2]->SetText("pop.example.org");
    Form->edName[2]->SetText("jsmith");
    Form->edPass[2]->SetText("typed");
    Form->cbExit->SetChecked(true);
    Form->rbMonth->SetChecked(true);
    Form->RASComboBox->SetItemIndex(1);
    // Cancel reads the stored state back. Nothing was stored, so the slot, the exit box and the
    // log choice all return to their defaults, and the typed password is cleared by the empty
    // stored one.
    Form->btCancel->Click();
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    EXPECT_EQ(Form->edServe[2]->Text(), "");
    EXPECT_EQ(Form->edName[2]->Text(), "");
    EXPECT_EQ(Form->edPass[2]->Text(), "");
    EXPECT_FALSE(Form->cbExit->Checked());
    EXPECT_TRUE(Form->rbAsIs->Checked());
    // The dial-up choice stays until OK or the program's end saves it.
    EXPECT_EQ(Form->RASComboBox->ItemIndex(), 1);
}

// Deleting the window without OK saves the general values such as Exit, but leaves the slot values
// such as Server1 unwritten.
TEST_F(GeneralWindow, ProgramEndSavesTheGeneralValuesButNotTheMailboxes)
{
    TfrmGeneral* Form = OpenShown();
    Form->cbExit->SetChecked(true);
    Form->edServe[1]->SetText("pop.example.org");
    delete Form;
    const std::string Text = RegistryText();
    EXPECT_NE(Text.find(Line("Exit", "1")), std::string::npos) << Text;
    EXPECT_EQ(Text.find("Server1"), std::string::npos) << Text;
}

TEST_F(GeneralWindow, TheDialUpListOffersTheEntriesAndIgnoresOneThatIsGone)
{
    // The files are written with "beta" first, yet the list shows "alpha" at index 1.
    TestSupport::WriteAll(Peers + "beta", "");
    TestSupport::WriteAll(Peers + "alpha", "");
    struct TCase {
        int Stored;
        int Index;
        std::string Service;
    };
    // An index inside the three items selects that entry and sets the main window's service. Index
    // 5 lies past the list and 0 is "None", so both select "None" and leave the service empty.
    // RasIndex still keeps the stored number in every case.
    const TCase Cases[] = {{2, 2, "beta"}, {1, 1, "alpha"}, {5, 0, ""}, {0, 0, ""}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Stored);
        TRegIniFile(ProductKey).WriteInteger("General", "RAS", Case.Stored);
        // The service is reset before each case, so the check shows only what the next window set.
        frmMain->agRas1->SetService("");
        // The window is made but not shown, so the stored index is applied on construction.
        TfrmGeneral* Form = Open();
        EXPECT_EQ(Form->RasIndex, Case.Stored);
        ASSERT_EQ(Form->RASComboBox->Items()->Count(), 3);
        EXPECT_EQ(Form->RASComboBox->Items()->Strings(0), "None");
        EXPECT_EQ(Form->RASComboBox->Items()->Strings(1), "alpha");
        EXPECT_EQ(Form->RASComboBox->ItemIndex(), Case.Index);
        EXPECT_EQ(frmMain->agRas1->Service(), Case.Service);
        delete Form;
    }
}

} // namespace
} // namespace GeneralTest
