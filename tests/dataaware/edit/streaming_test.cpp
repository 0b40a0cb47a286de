// Every component class this library registers keeps its values through a write and a read,
// alone and on a form with changed values.
#include "dataaware/edit/wwcombobutton.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "dataaware/edit/wwmonthcalendar.h"
#include "dataaware/edit/wwradiobutton.h"
#include "dataaware/edit/wwradiogroup.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/panel.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace DataAwareEditStreamingTest {

// The classes register as their first one is made.
void RegisterLibraryClasses()
{
    // Only the radio button and the radio group are registered by an explicit call; the other five
    // classes are registered by making one instance each, so these `new` lines matter only for
    // that side effect and the instances are handed to Owner.
    RegisterWwRadioButton();
    RegisterWwRadioGroup();
    TComponent Owner(nullptr);
    new TwwDBEdit(&Owner);
    new TwwDBComboBox(&Owner);
    new TwwComboButton(&Owner);
    new TwwMonthCalendar(&Owner);
    new TwwDBDateTimePicker(&Owner);
}

// One class alone: registered by its name, its fresh instance written and read back, and
// every property off its default kept.
void ExpectKeepsItsValues(const TMetaClass* Class)
{
    // Every test calls this, so it runs several times in one process and must hold up when
    // repeated; no test depends on another having run first.
    RegisterLibraryClasses();
    // The lookup by the class's own name must return the very same metaclass, which is what lets a
    // reader turn a written class name back into this class.
    EXPECT_EQ(GetClass(Class->ClassName()), Class) << Class->ClassName();
    // Created with no owner, so the unique_ptr is the only thing that deletes it.
    std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get())) << Class->ClassName();
    // This check is driven by the class alone, not by the instance made above.
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class)) << Class->ClassName();
}

// Each of the seven tests below runs the same check for one class; the class name goes into every
// failure message through the `<<` in the helper.
TEST(DataAwareEditStreaming, TheRadioButtonKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwRadioButton>());
}

TEST(DataAwareEditStreaming, TheRadioGroupKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwRadioGroup>());
}

TEST(DataAwareEditStreaming, TheDropDownButtonKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwComboButton>());
}

TEST(DataAwareEditStreaming, TheBoundEditKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwDBEdit>());
}

TEST(DataAwareEditStreaming, TheComboBoxKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwDBComboBox>());
}

TEST(DataAwareEditStreaming, TheMonthCalendarKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwMonthCalendar>());
}

TEST(DataAwareEditStreaming, TheDateTimePickerKeepsItsValues)
{
    ExpectKeepsItsValues(TMetaClass::Of<TwwDBDateTimePicker>());
}

TEST(DataAwareEditStreaming, AFormWithEveryKindOfControlRoundTrips)
{
    // The classes must be known by name before the form is written and read back at the end.
    RegisterLibraryClasses();
    // Controls are written inside their parents: a panel stands for the form.
    TPanel Form(nullptr);
    Form.SetName("Order");
    // Each control gets the panel as both owner and parent; being a child of the panel is what
    // puts it inside the panel when the panel is written.
    auto* Button = new TwwRadioButton(&Form);
    Button->SetParent(&Form);
    Button->SetName("Express");
    Button->SetCaption("Express");
    // The properties set here are moved off their defaults, and two of them live in sub-objects
    // (Indents and Frame), so nested values are part of the round trip.
    Button->SetChecked(true);
    Button->SetValueChecked("Y");
    Button->Indents()->SetTextX(3);
    Button->Frame()->SetEnabled(true);
    auto* Group = new TwwRadioGroup(&Form);
    Group->SetParent(&Form);
    Group->SetName("Payment");
    // Two items but only one value: the written form carries lists of unequal length.
    Group->Items()->Add("Cash");
    Group->Items()->Add("Card");
    Group->Values()->Add("C");
    Group->SetItemIndex(1);
    Group->SetColumns(2);
    Group->ButtonFrame()->SetFocusBorders({efBottomBorder});
    Group->ButtonFrame()->SetEnabled(true);
    Group->SetTransparent(true);
    auto* Phone = new TwwDBEdit(&Form);
    Phone->SetParent(&Form);
    Phone->SetName("Phone");
    // The mask and AutoFill sit in the Picture sub-object, so the round trip covers that nested
    // object too.
    Phone->Picture()->SetPictureMask("(###)###-####");
    Phone->Picture()->SetAutoFill(true);
    Phone->SetDataField("Phone");
    auto* State = new TwwDBComboBox(&Form);
    State->SetParent(&Form);
    State->SetName("State");
    // Each item holds two parts split by a tab, and MapList is switched on with them.
    State->Items()->Add("California\tCA");
    State->Items()->Add("Texas\tTX");
    State->SetMapList(true);
    State->SetStyle(csDropDownList);
    State->HistoryList()->SetSection("States");
    auto* Calendar = new TwwMonthCalendar(&Form);
    Calendar->SetParent(&Form);
    Calendar->SetName("Delivery");
    // Both limits are set before the date, and 7 June 2005 falls inside them.
    Calendar->SetMinDate(EncodeDate(2005, 1, 1));
    Calendar->SetMaxDate(EncodeDate(2005, 12, 31));
    Calendar->SetDate(EncodeDate(2005, 6, 7));
    Calendar->SetOptions(TwwMonthOptions{mdoWeekNumbers, mdoMultiSelect});
    Calendar->SetFirstDayOfWeek(wwdowMonday);
    Calendar->CalColors()->SetTitleBackColor(clNavy);
    Calendar->PopupYearOptions()->SetShowEditYear(true);
    Calendar->PopupYearOptions()->SetStartYear(2000);
    auto* Renewal = new TwwDBDateTimePicker(&Form);
    Renewal->SetParent(&Form);
    Renewal->SetName("Renewal");
    Renewal->SetDataField("Renewal");
    Renewal->SetDisplayFormat("dd/mm/yyyy hh:nn");
    Renewal->SetDateFormat(dfLong);
    Renewal->SetUnboundDataType(wwDTEdtDate);
    Renewal->SetMinDate(EncodeDate(2000, 1, 1));
    Renewal->SetMaxDate(EncodeDate(2030, 12, 31));
    Renewal->SetEpoch(1960);
    Renewal->SetShowButton(false);
    // This checks the whole tree: the panel and its six children with all the values set above.
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Form));

    // The group's own buttons are not written: read back, it has as many as items.
    TStringStream Stream(TestSupport::ComponentStream(&Form));
    TPanel Read(nullptr);
    // The stream is read into a fresh, empty panel, so every child found afterwards came from the
    // stream.
    Stream.ReadComponent(&Read);
    auto* Again = dynamic_cast<TwwRadioGroup*>(Read.FindComponent("Payment"));
    // ASSERT stops the test here, so the lines below never dereference a null pointer.
    ASSERT_NE(Again, nullptr);
    // There are two buttons, one for each item ("Cash", "Card"), even though only one value was
    // written.
    EXPECT_EQ(Again->ButtonCount(), 2);
    EXPECT_EQ(Again->ItemIndex(), 1);
    EXPECT_TRUE(Again->Buttons(1)->Checked());
}

} // namespace DataAwareEditStreamingTest
