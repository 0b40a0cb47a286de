// The runs of properties the search box, the key combo and the combo box publish alike stand in
// each class's published list whole and in their order, with their defaults.
#include "dataaware/dialogs/wwdblookupcombodlg.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwkeycombo.h"
#include "dataaware/dialogs/wwlookupdialog.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "platform/rtl/properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace WwPublishPartsTest {

std::vector<std::string> PublishedNames(const TMetaClass* Class)
{
    std::vector<std::string> Names;
    for (const TPropInfo* Info : GetPropList(Class))
        Names.push_back(Info->Name);
    return Names;
}

bool HasRun(const std::vector<std::string>& Names, const std::vector<std::string>& Run)
{
    return std::search(Names.begin(), Names.end(), Run.begin(), Run.end()) != Names.end();
}

TEST(WwPublishParts, SharedRunsInEveryClass)
{
    {
        TComponent Owner(nullptr); // each class publishes on its first construction
        new TwwIncrementalSearch(&Owner);
        new TwwKeyCombo(&Owner);
        new TwwDBComboBox(&Owner);
    }
    const std::vector<std::string> Events = {"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                                             "OnKeyUp"};
    const std::vector<std::string> Button = {"ButtonEffects", "Frame", "ButtonWidth",
                                             "ButtonGlyph"};
    struct TCase {
        const TMetaClass* Class;
        bool Combo;
    };
    const TCase Cases[] = {{TMetaClass::Of<TwwIncrementalSearch>(), false},
                           {TMetaClass::Of<TwwKeyCombo>(), true},
                           {TMetaClass::Of<TwwDBComboBox>(), true}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Class->ClassName());
        const std::vector<std::string> Names = PublishedNames(C.Class);
        EXPECT_TRUE(HasRun(Names, {"Controller", "DisableThemes"}));
        EXPECT_TRUE(HasRun(Names, Events));
        const TPropInfo* Themes = GetPropInfo(C.Class, "DisableThemes");
        ASSERT_NE(Themes, nullptr);
        EXPECT_TRUE(Themes->HasDefault);
        EXPECT_EQ(Themes->DefaultOrd, 0);
        if (C.Combo) {
            EXPECT_TRUE(HasRun(Names, Button));
            const TPropInfo* Width = GetPropInfo(C.Class, "ButtonWidth");
            ASSERT_NE(Width, nullptr);
            EXPECT_TRUE(Width->HasDefault);
            EXPECT_EQ(Width->DefaultOrd, 0);
        }
    }
}

// The lookup combo with its dialog and the lookup and search dialogs publish the flag by its own
// spelling.
TEST(WwPublishParts, TheLookupDialogsPublishPictureMaskFromDataset)
{
    PublishLookupComboDlg();
    PublishLookupDialogs();
    for (const TMetaClass* Class :
         {TMetaClass::Of<TwwDBLookupComboDlg>(), TMetaClass::Of<TwwLookupDialog>(),
          TMetaClass::Of<TwwSearchDialog>()}) {
        SCOPED_TRACE(Class->ClassName());
        const std::vector<std::string> Names = PublishedNames(Class);
        EXPECT_NE(std::find(Names.begin(), Names.end(), "PictureMaskFromDataset"), Names.end());
    }
}

} // namespace WwPublishPartsTest
