// The filter options read and switched by name (a dataset without them reads its Filtered), and
// the edit frame and button effects of controls that publish them under either name.
#include "dataaware/base/wwbuttoneffects.h"
#include "dataaware/base/wwcommon_libprops.h"
#include "dataaware/base/wwframe.h"
#include "platform/db/table.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/properties.h"

#include <gtest/gtest.h>

#include <memory>

using namespace wwcommon;

namespace wwlibpropstest {

// Table that publishes OnFilterOptions with both a getter and a setter, so the filter helpers find
// the options by name; Sets counts every setter call.
class TOptionsTable : public TTable {
public:
    explicit TOptionsTable(TComponent* AOwner) : TTable(AOwner)
    {
        // A function-local static runs its lambda once, on the first construction of this class,
        // so the property is registered a single time however many tables the tests create.
        static const bool Published = [] {
            TPublished<TOptionsTable>().Property("OnFilterOptions", &TOptionsTable::OnFilterOptions,
                                                 &TOptionsTable::SetOnFilterOptions);
            return true;
        }();
        (void)Published;
    }
    TwwOnFilterOptions OnFilterOptions() const { return FOptions; }
    void SetOnFilterOptions(TwwOnFilterOptions Value)
    {
        // Counted before storing, so the test can check that each SetFilterEnabledOption call
        // writes exactly once: one call clearing and one restoring give 2.
        ++Sets;
        FOptions = Value;
    }
    int Sets = 0;

private:
    // Starts with both flags, so the first read, before any write, returns {ofoEnabled,
    // ofoShowHourGlass}.
    TwwOnFilterOptions FOptions{ofoEnabled, ofoShowHourGlass};
};

// Publishes its frame as "EditFrame" and its button's effects.
class TFramedEdit : public TWinControl {
public:
    // The frame and button effects are held through unique_ptr and live as long as the control;
    // the getters hand out raw pointers that the test compares by identity.
    explicit TFramedEdit(TComponent* AOwner)
        : TWinControl(AOwner), FFrame(std::make_unique<TwwEditFrame>(this)),
          FEffects(std::make_unique<TwwButtonEffects>(this, nullptr))
    {
        static const bool Published = [] {
            TPublished<TFramedEdit>()
                .Property("EditFrame", &TFramedEdit::EditFrame)
                .Property("ButtonEffects", &TFramedEdit::ButtonEffects);
            return true;
        }();
        (void)Published;
    }
    TwwEditFrame* EditFrame() const { return FFrame.get(); }
    TwwButtonEffects* ButtonEffects() const { return FEffects.get(); }

private:
    std::unique_ptr<TwwEditFrame> FFrame;
    std::unique_ptr<TwwButtonEffects> FEffects;
};

// Publishes its frame only under the name "Frame" and has no ButtonEffects, so the frame reader
// must try both names and the effects reader returns nullptr.
class TFrameOnly : public TWinControl {
public:
    explicit TFrameOnly(TComponent* AOwner)
        : TWinControl(AOwner), FFrame(std::make_unique<TwwEditFrame>(this))
    {
        static const bool Published = [] {
            TPublished<TFrameOnly>().Property("Frame", &TFrameOnly::Frame);
            return true;
        }();
        (void)Published;
    }
    TwwEditFrame* Frame() const { return FFrame.get(); }

private:
    std::unique_ptr<TwwEditFrame> FFrame;
};

} // namespace wwlibpropstest

using namespace wwlibpropstest;

TEST(WwCommonLibProps, FilterOptionsOfADataSetThatPublishesThem)
{
    TComponent Owner(nullptr);
    auto* Table = new TOptionsTable(&Owner);
    EXPECT_EQ(ReadFilterOptions(Table), (TwwOnFilterOptions{ofoEnabled, ofoShowHourGlass}));
    // Turning the option off removes only ofoEnabled; ofoShowHourGlass survives, and turning it on
    // again restores the original pair.
    SetFilterEnabledOption(Table, false);
    EXPECT_EQ(Table->OnFilterOptions(), TwwOnFilterOptions{ofoShowHourGlass});
    SetFilterEnabledOption(Table, true);
    EXPECT_EQ(Table->OnFilterOptions(), (TwwOnFilterOptions{ofoEnabled, ofoShowHourGlass}));
    EXPECT_EQ(Table->Sets, 2);
}

// A plain table has no OnFilterOptions, so the reader maps Filtered to the set: false gives {},
// true gives {ofoEnabled}.
TEST(WwCommonLibProps, WithoutThemTheDataSetsFilteredCounts)
{
    TComponent Owner(nullptr);
    auto* Table = new TTable(&Owner);
    EXPECT_EQ(ReadFilterOptions(Table), TwwOnFilterOptions{});
    Table->SetFiltered(true);
    EXPECT_EQ(ReadFilterOptions(Table), TwwOnFilterOptions{ofoEnabled});
    SetFilterEnabledOption(Table, false); // nothing to set
    // The writer does not fall back to Filtered, so the table stays filtered and still reads
    // {ofoEnabled}.
    EXPECT_TRUE(Table->Filtered());
    EXPECT_EQ(ReadFilterOptions(Table), TwwOnFilterOptions{ofoEnabled});
    // A null dataset reads as the empty set, and writing to it must return without doing anything.
    EXPECT_EQ(ReadFilterOptions(nullptr), TwwOnFilterOptions{});
    SetFilterEnabledOption(nullptr, true);
}

TEST(WwCommonLibProps, FrameUnderEitherNameAndButtonEffects)
{
    TComponent Owner(nullptr);
    auto* Edit = new TFramedEdit(&Owner);
    auto* Framed = new TFrameOnly(&Owner);
    auto* Bare = new TWinControl(&Owner);
    // EditFrame, Frame and no frame at all give, in turn, the control's own frame, the other
    // control's frame and nullptr.
    EXPECT_EQ(ReadFrameProperty(Edit), Edit->EditFrame());
    EXPECT_EQ(ReadFrameProperty(Framed), Framed->Frame());
    EXPECT_EQ(ReadFrameProperty(Bare), nullptr);
    EXPECT_EQ(ReadButtonEffectsProperty(Edit), Edit->ButtonEffects());
    EXPECT_EQ(ReadButtonEffectsProperty(Framed), nullptr);
    EXPECT_EQ(ReadButtonEffectsProperty(nullptr), nullptr);
}
