// The rich edit's default context menu: which items show, work and are marked for the options,
// the read-only state and the clipboard; its effect and bullet items; and the right click that
// keeps a selection and follows no link.
#include "tests/dataaware/base/wwrichtest.h"

#include "dataaware/base/wwrichobjectitems.h"
#include "dataaware/base/wwrichpopup.h"
#include "platform/forms/menus.h"
#include "platform/gfx/bitmap.h"
#include "platform/richtext/richedit.h"
#include "platform/richtext/richeditole.h"
#include "platform/stdctrls/textattributes.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/clipboardpicture.h"
#include "platform/ui/messages.h"
#include "platform/ui/oleobjects.h"
#include "platform/ui/queue.h"
#include "tests/support/tempfolder.h"

#include <fstream>

#include <string>
#include <vector>

namespace WwRichTest {

using TPopupItem = TwwRichPopup::TItem;

// The helpers drive the control's default menu directly, without opening it on screen.
class RichPopupTest : public RichEditTest {
protected:
    static TMenuItem* Item(TwwCustomRichEdit* Rich, TPopupItem Which)
    {
        // Items are addressed by position using the item enum, so the enum's order must match the
        // menu's order.
        return Rich->DefaultPopupMenu()->Items()->Items(Which);
    }
    // The captions of the items that show after the menu's opening.
    static std::vector<std::string> Shown(TwwCustomRichEdit* Rich)
    {
        // Items are updated first because visibility is decided there, as it would be when the
        // menu opens; hidden items still count among the twenty.
        Rich->UpdatePopupItems();
        std::vector<std::string> Result;
        TMenuItem* Root = Rich->DefaultPopupMenu()->Items();
        for (int I = 0; I < Root->Count(); ++I)
            if (Root->Items(I)->Visible())
                Result.push_back(Root->Items(I)->Caption());
        return Result;
    }
    static void PutOnClipboard(UINT Format)
    {
        // The clipboard is emptied and then given one format. A bitmap goes in as a real 4x4
        // picture; any other format is given a 16-byte block whose content is never read.
        OpenClipboard(0);
        EmptyClipboard();
        if (Format == CF_BITMAP) {
            TBitmap Bitmap;
            Bitmap.SetSize(4, 4);
            SetClipboardGraphic(Bitmap);
        } else {
            SetClipboardData(Format, GlobalAlloc(GMEM_MOVEABLE, 16));
        }
        CloseClipboard();
    }
};

TEST_F(RichPopupTest, TheMenuIsTheControlsOwnWithTwentyItems)
{
    TwwDBRichEdit* Rich = MakeRich();
    ASSERT_NE(Rich->DefaultPopupMenu(), nullptr);
    EXPECT_EQ(Rich->PopupMenu(), Rich->DefaultPopupMenu());
    // All twenty items always exist. With the default options and an editable control, fifteen of
    // them show, separators included.
    EXPECT_EQ(Rich->DefaultPopupMenu()->Items()->Count(), 20);
    EXPECT_EQ(Shown(Rich),
              (std::vector<std::string>{"&Edit", "-", "Cu&t", "&Copy", "&Paste", "-", "&Font",
                                        "&Bullet Style", "P&aragraph", "&Tabs", "-", "Fin&d",
                                        "&Replace", "-", "Insert &Object..."}));
}

TEST_F(RichPopupTest, WhatShowsFollowsOptionsReadOnlyAndObjects)
{
    struct TCase {
        const char* Name;
        TwwRichEditPopupOptions Options;
        bool ReadOnly;
        TwwRichEditOleOptions Ole;
        std::vector<std::string> Shown;
    };
    // A separator shows only between groups that both have a visible item. Read-only swaps Edit
    // for View and hides the editing groups. The spell-check option is accepted but never shows.
    // Turning objects off hides Insert Object.
    const std::vector<TCase> Cases = {
        {"read-only with copy and paste: no separators",
         {rpoPopupCopy, rpoPopupPaste},
         true,
         {reoAdjustPopupMenu},
         {"&Copy", "&Paste"}},
        {"read-only with the defaults: View and the reading commands",
         DefaultRichPopupOptions,
         true,
         {reoAdjustPopupMenu},
         {"&View", "-", "Cu&t", "&Copy", "&Paste", "-", "Fin&d"}},
        {"spell check is never there, and objects off hide Insert Object",
         DefaultRichPopupOptions + TwwRichEditPopupOptions{rpoPopupMSWordSpellCheck},
         false,
         {reoDisableOLE},
         {"&Edit", "-", "Cu&t", "&Copy", "&Paste", "-", "&Font", "&Bullet Style", "P&aragraph",
          "&Tabs", "-", "Fin&d", "&Replace"}},
        {"effects alone",
         {rpoPopupBold, rpoPopupItalic, rpoPopupUnderline},
         false,
         {reoAdjustPopupMenu},
         {"B&old", "&Italic", "&Underline"}},
        {"fonts and insertion without searching",
         {rpoPopupFont, rpoPopupInsertObject},
         false,
         {reoAdjustPopupMenu},
         {"&Font", "-", "Insert &Object..."}},
    };
    // Each case gets a fresh control that is deleted afterwards, so options from one case never
    // leak into the next.
    for (const TCase& Case : Cases) {
        TwwDBRichEdit* Rich = MakeRich("text");
        Rich->SetPopupOptions(Case.Options);
        Rich->SetReadOnly(Case.ReadOnly);
        Rich->SetOleOptions(Case.Ole);
        EXPECT_EQ(Shown(Rich), Case.Shown) << Case.Name;
        // The options read back exactly as set; the hidden spell-check option stays in the set.
        EXPECT_TRUE(Rich->PopupOptions() == Case.Options) << Case.Name;
        delete Rich;
    }
}

TEST_F(RichPopupTest, CutCopyAndPasteWorkWithASelectionAndTheClipboard)
{
    TwwDBRichEdit* Rich = MakeRich("some text");
    // With no selection, Cut and Copy are off. A bitmap alone on the clipboard does not enable
    // Paste, but a metafile does.
    PutOnClipboard(CF_BITMAP);
    Rich->UpdatePopupItems();
    EXPECT_FALSE(Item(Rich, TwwRichPopup::piCut)->Enabled());
    EXPECT_FALSE(Item(Rich, TwwRichPopup::piCopy)->Enabled());
    EXPECT_FALSE(Item(Rich, TwwRichPopup::piPaste)->Enabled()) << "a bitmap alone";

    PutOnClipboard(CF_ENHMETAFILE);
    Rich->SetSelStart(0);
    Rich->SetSelLength(4);
    Rich->UpdatePopupItems();
    EXPECT_TRUE(Item(Rich, TwwRichPopup::piCut)->Enabled());
    EXPECT_TRUE(Item(Rich, TwwRichPopup::piCopy)->Enabled());
    EXPECT_TRUE(Item(Rich, TwwRichPopup::piPaste)->Enabled()) << "a metafile";

    // Read-only keeps only Copy, which needs nothing but the selection.
    Rich->SetReadOnly(true);
    Rich->UpdatePopupItems();
    EXPECT_FALSE(Item(Rich, TwwRichPopup::piCut)->Enabled());
    EXPECT_TRUE(Item(Rich, TwwRichPopup::piCopy)->Enabled());
    EXPECT_FALSE(Item(Rich, TwwRichPopup::piPaste)->Enabled());
    // The clipboard is emptied so the metafile does not reach later tests.
    OpenClipboard(0);
    EmptyClipboard();
    CloseClipboard();
}

TEST_F(RichPopupTest, EffectAndBulletItemsFollowTheSelectionAndTurnIt)
{
    TwwDBRichEdit* Rich = MakeRich();
    LoadRtf(Rich, "{\\rtf1 \\b bold\\b0  plain}");
    Rich->SetPopupOptions(DefaultRichPopupOptions + TwwRichEditPopupOptions{rpoPopupBold});
    Rich->SetSelStart(0);
    Rich->SetSelLength(4);
    Rich->UpdatePopupItems();
    TMenuItem* Bold = Item(Rich, TwwRichPopup::piBold);
    EXPECT_TRUE(Bold->Checked());
    // Clicking Bold turns off bold on the selection without adding italic, and the check mark
    // clears at once without an update. The bullet item's check only follows after
    // UpdatePopupItems.
    Bold->Click();
    EXPECT_FALSE(Rich->SelAttributes()->Style().Contains(fsBold));
    EXPECT_FALSE(Rich->SelAttributes()->Style().Contains(fsItalic));
    EXPECT_FALSE(Bold->Checked());

    TMenuItem* Bullet = Item(Rich, TwwRichPopup::piBulletStyle);
    EXPECT_FALSE(Bullet->Checked());
    Bullet->Click();
    Rich->UpdatePopupItems();
    EXPECT_TRUE(Bullet->Checked());
}

TEST_F(RichPopupTest, WithoutTheEditorInstalledEditAndTheDialogsDoNothing)
{
    TwwDBRichEdit* Rich = MakeRich("text");
    // With no editor installed, every dialog entry point returns false and spell checking returns
    // true; clicking Edit leaves the text unchanged.
    EXPECT_FALSE(Rich->ExecuteEditor());
    EXPECT_FALSE(Rich->ExecuteParagraphDialog());
    EXPECT_FALSE(Rich->ExecuteTabDialog());
    EXPECT_FALSE(Rich->InsertObject());
    EXPECT_TRUE(Rich->SpellCheck());
    Item(Rich, TwwRichPopup::piEdit)->Click();
    EXPECT_EQ(Rich->Text(), "text");
}

class RichRightClickTest : public RichPopupTest {
protected:
    // Inside the character's cell.
    static LPARAM PointOf(TwwCustomRichEdit* Rich, int Char)
    {
        TPoint P;
        // EM_POSFROMCHAR writes the character's top-left corner into P; the 2 and 3 pixel offset
        // moves the point inside the character's cell so the hit test lands on that character.
        SendMessage(Rich->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&P), Char);
        return MakeLParam(P.X + 2, P.Y + 3);
    }
    // A right press and release at the character's place.
    static void RightClickAt(TwwCustomRichEdit* Rich, int Char)
    {
        const LPARAM Point = PointOf(Rich, Char);
        SendMessage(Rich->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, Point);
        SendMessage(Rich->Handle(), WM_RBUTTONUP, 0, Point);
    }
};

TEST_F(RichRightClickTest, ARightClickKeepsASelectionElsewhereAndFollowsNoLink)
{
    TwwDBRichEdit* Rich = MakeRich();
    // Automatic popup is off, so the right click does not show the menu and the test can go on.
    Rich->DefaultPopupMenu()->SetAutoPopup(false);
    Rich->SetAutoURLDetect(true);
    Rich->SetText("some words http://example.com/page end");
    int Opened = 0;
    Rich->OnURLOpen = [&](TwwCustomRichEdit*, const std::string&, bool& UseDefault) {
        ++Opened;
        UseDefault = false;
    };
    Rich->SetFocus();
    Rich->SetSelStart(0);
    Rich->SetSelLength(4);
    // Character 6 lies outside the selection from 0 to 4, and the right click there leaves the
    // selection as it was.
    RightClickAt(Rich, 6);
    EXPECT_EQ(Rich->SelStart(), 0);
    EXPECT_EQ(Rich->SelLength(), 4);

    // "some words " is 11 characters long, so character 15 lies inside the URL. A right click
    // there neither opens it nor arms it.
    RightClickAt(Rich, 15);
    EXPECT_EQ(Opened, 0);
    EXPECT_FALSE(Rich->LinkArmed());

    // A left click on the link still opens it.
    const LPARAM Point = PointOf(Rich, 15);
    // The handler sets UseDefault to false, so the left click only counts in Opened and does not
    // open the page.
    SendMessage(Rich->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point);
    SendMessage(Rich->Handle(), WM_LBUTTONUP, 0, Point);
    EXPECT_EQ(Opened, 1);
}

class RichObjectMenuTest : public RichRightClickTest {
protected:
    void SetUp() override
    {
        RichRightClickTest::SetUp();
        // Objects opened through the desktop's program go to the temp folder, which also holds the
        // file to embed.
        SetOleOpenFolder(Temp.Path());
        std::ofstream(Temp.Path() + "plan.txt") << "the plan";
    }
    void TearDown() override
    {
        SetOleOpenFolder("");
        RichRightClickTest::TearDown();
    }
    // A file object after the text.
    void InsertFileObject(TwwCustomRichEdit* Rich)
    {
        IRichEditOle* Ole = Rich->RichEditOle();
        ASSERT_NE(Ole, nullptr);
        TComPtr<IOleClientSite> Site;
        ASSERT_EQ(Ole->GetClientSite(Site.Put()), S_OK);
        TComPtr<IStorage> Storage;
        ASSERT_EQ(Rich->OleCallback()->GetNewStorage(Storage.Put()), S_OK);
        TComPtr<IOleObject> Object;
        ASSERT_EQ(
            OleCreateFromFile(Temp.Path() + "plan.txt", Site.Get(), Storage.Get(), Object.Put()),
            S_OK);
        REOBJECT Record;
        Record.cp = REO_CP_SELECTION;
        Object->GetUserClassID(&Record.clsid);
        Record.poleobj = Object.Get();
        Record.pstg = Storage.Get();
        Record.polesite = Site.Get();
        Record.dwFlags = REO_RESIZABLE;
        Rich->SetSelStart(static_cast<int>(Rich->Text().size()));
        ASSERT_EQ(Ole->InsertObject(&Record), S_OK);
    }
    static std::vector<std::string> Captions(const std::vector<TMenuItem*>& Items)
    {
        std::vector<std::string> Result;
        for (TMenuItem* Item : Items)
            Result.push_back(Item->Caption());
        return Result;
    }

    TestSupport::TTempFolder Temp;
};

TEST_F(RichObjectMenuTest, ARightClickOnAnObjectSelectsItAndAddsItsItems)
{
    // "text " is five characters long, so the object inserted after it sits at character 5.
    TwwDBRichEdit* Rich = MakeRich("text ");
    Rich->DefaultPopupMenu()->SetAutoPopup(false);
    Rich->SetFocus();
    InsertFileObject(Rich);
    Rich->SetSelStart(0);
    Rich->SetSelLength(0);

    RightClickAt(Rich, 1);
    EXPECT_EQ(Rich->DefaultPopupMenu()->Items()->Count(), 20) << "over text nothing is added";

    // A right click on the object selects it (start 5, length 1) and adds three items after the
    // twenty: a separator, Object Properties, and a submenu of the object's verbs whose first verb
    // is the default.
    RightClickAt(Rich, 5);
    EXPECT_EQ(Rich->SelStart(), 5);
    EXPECT_EQ(Rich->SelLength(), 1);
    TMenuItem* Root = Rich->DefaultPopupMenu()->Items();
    ASSERT_EQ(Root->Count(), 23);
    EXPECT_EQ(Root->Items(20)->Caption(), "-");
    EXPECT_EQ(Root->Items(21)->Caption(), "Object P&roperties");
    TMenuItem* Object = Root->Items(22);
    EXPECT_NE(Object->Caption().find(" &Object"), std::string::npos) << Object->Caption();
    EXPECT_TRUE(Object->Enabled());
    ASSERT_GE(Object->Count(), 1);
    EXPECT_TRUE(Object->Items(0)->Default());

    // The next opening puts new items in place of the old.
    Rich->GetPopupMenu();
    EXPECT_EQ(Root->Count(), 23);

    // When read-only, the verbs submenu is still added but is disabled and empty.
    Rich->SetReadOnly(true);
    Rich->GetPopupMenu();
    ASSERT_EQ(Root->Count(), 23);
    EXPECT_FALSE(Root->Items(22)->Enabled());
    EXPECT_EQ(Root->Items(22)->Count(), 0);

    // With a text selection, the added items are removed and the menu goes back to twenty.
    Rich->SetSelStart(0);
    Rich->SetSelLength(2);
    Rich->GetPopupMenu();
    EXPECT_EQ(Root->Count(), 20);
}

TEST_F(RichObjectMenuTest, ObjectsOffHideInsertionAndAddNothing)
{
    TwwDBRichEdit* Rich = MakeRich("text");
    // With objects turned off, the window gives no RichEditOle interface, so insertion fails,
    // nothing is added to the menu, and Insert Object stays hidden.
    Rich->SetOleOptions({reoDisableOLE});
    Rich->HandleNeeded();
    EXPECT_EQ(Rich->RichEditOle(), nullptr);
    EXPECT_FALSE(Rich->InsertObject());
    Rich->GetPopupMenu();
    Rich->UpdatePopupItems();
    EXPECT_FALSE(Item(Rich, TwwRichPopup::piInsertObject)->Visible());
    EXPECT_EQ(Rich->DefaultPopupMenu()->Items()->Count(), 20);
}

} // namespace WwRichTest
