/*
 * Builds one default-text table per text class by expanding the lists of the header, and registers
 * all of them with the property registry once. Each text constructor copies its table's defaults
 * into one string per row, then calls PublishIntlTexts, so registration happens before any text
 * object is finished. CopyTextsTo moves values only between objects that share the same table.
 */
#include "dataaware/base/wwintltexts.h"

#include "dataaware/base/wwintlpublish.h"
#include "dataaware/base/wwintlrichedit.h"
#include "platform/rtl/exceptions.h"

namespace {

using namespace wwintl;

constexpr TwwIntlText FilterDialogTexts[] = {TW_WW_FILTERDIALOG_TEXTS(TW_WW_TEXT_ENTRY)};
constexpr TwwIntlText LocateDialogTexts[] = {TW_WW_LOCATEDIALOG_TEXTS(TW_WW_TEXT_ENTRY)};
constexpr TwwIntlText SearchDialogTexts[] = {TW_WW_SEARCHDIALOG_TEXTS(TW_WW_TEXT_ENTRY)};
constexpr TwwIntlText MonthCalendarTexts[] = {TW_WW_MONTHCALENDAR_TEXTS(TW_WW_TEXT_ENTRY)};
constexpr TwwIntlText UserMessagesTexts[] = {TW_WW_USERMESSAGES_TEXTS(TW_WW_TEXT_ENTRY)};
constexpr TwwIntlText NavigatorTexts[] = {TW_WW_NAVIGATOR_TEXTS(TW_WW_TEXT_ENTRY)};
constexpr TwwIntlText NavigatorHintsTexts[] = {TW_WW_NAVIGATORHINTS_TEXTS(TW_WW_TEXT_ENTRY)};

} // namespace

void PublishIntlTexts()
{
    // A function-local static is initialised exactly once, even across threads, so every later
    // call returns at once. The lambda returns a bool only to give the static something to hold.
    static const bool Done = [] {
        PublishTable<TwwFilterDialogIntl>(FilterDialogTexts);
        PublishTable<TwwLocateDialogIntl>(LocateDialogTexts);
        PublishTable<TwwSearchDialogIntl>(SearchDialogTexts);
        PublishTable<TwwMonthCalendarIntl>(MonthCalendarTexts);
        PublishTable<TwwUserMessagesIntl>(UserMessagesTexts);
        PublishTable<TwwDBNavigatorIntlHints>(NavigatorHintsTexts);
        PublishTable<TwwDBNavigatorIntl>(NavigatorTexts);
        // Hints is registered with a getter only, so the owned hints object is published as a
        // read-only nested property.
        TPublished<TwwDBNavigatorIntl>().Property("Hints", &TwwDBNavigatorIntl::Hints);
        // The flag gets a setter and a default of true, which agrees with the initial value of
        // FUseLocateWhenFindingValue.
        TPublished<TwwADOIntl>()
            .Property("UseLocateWhenFindingValue", &TwwADOIntl::UseLocateWhenFindingValue,
                      &TwwADOIntl::SetUseLocateWhenFindingValue)
            .Default(true);

        PublishRichEditTexts();
        return true;
    }();
    (void)Done;
}

TwwIntlTexts::TwwIntlTexts(const TwwIntlText* Table, int Count) : FTable(Table)
{
    // Count is the table's row count, so there is one text per row. For example, a month calendar
    // object starts with two texts: "Edit Year" and "Enter Valid Year".
    FTexts.reserve(static_cast<std::size_t>(Count));
    for (int I = 0; I < Count; ++I)
        FTexts.emplace_back(Table[I].Default);
    // Publishing runs after the texts are filled; only the first object of any text class does the
    // registering.
    PublishIntlTexts();
}

// The table pointer is compared to tell the classes apart, because each class passes its own
// table. After the copy, Dest's count equals the count returned here, since its whole vector is
// replaced.
int TwwIntlTexts::CopyTextsTo(TwwIntlTexts& Dest) const
{
    // Objects of other classes: the class library's assignment error.
    if (Dest.FTable != FTable)
        Dest.Assign(this);
    Dest.FTexts = FTexts;
    return TextCount();
}

TwwFilterDialogIntl::TwwFilterDialogIntl()
    : TwwIntlTexts(FilterDialogTexts, Rows(FilterDialogTexts))
{
}

TwwLocateDialogIntl::TwwLocateDialogIntl()
    : TwwIntlTexts(LocateDialogTexts, Rows(LocateDialogTexts))
{
}

TwwSearchDialogIntl::TwwSearchDialogIntl()
    : TwwIntlTexts(SearchDialogTexts, Rows(SearchDialogTexts))
{
}

TwwMonthCalendarIntl::TwwMonthCalendarIntl()
    : TwwIntlTexts(MonthCalendarTexts, Rows(MonthCalendarTexts))
{
}

TwwUserMessagesIntl::TwwUserMessagesIntl()
    : TwwIntlTexts(UserMessagesTexts, Rows(UserMessagesTexts))
{
}

TwwDBNavigatorIntlHints::TwwDBNavigatorIntlHints()
    : TwwIntlTexts(NavigatorHintsTexts, Rows(NavigatorHintsTexts))
{
}

// The hints object is created together with the navigator texts and is freed with them through the
// unique_ptr.
TwwDBNavigatorIntl::TwwDBNavigatorIntl()
    : TwwIntlTexts(NavigatorTexts, Rows(NavigatorTexts)),
      FHints(std::make_unique<TwwDBNavigatorIntlHints>())
{
}

TwwDBNavigatorIntl::~TwwDBNavigatorIntl() = default;

TwwADOIntl::TwwADOIntl()
{
    // This class has no table, yet it still publishes, so its flag is registered even when it is
    // the first of these objects built.
    PublishIntlTexts();
}
