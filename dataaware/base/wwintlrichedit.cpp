/*
 * Builds the five text tables of the rich-text edit from the header's X-macro lists, gives each
 * text class its table, and publishes each table's rows as string properties with their defaults.
 * A row's index is its position in its list, and Text(I) and SetText(I) use that index.
 * TwwDBRichEditIntl owns the four nested text objects and publishes them with a getter only, after
 * its own rows.
 */
#include "dataaware/base/wwintlrichedit.h"

#include "dataaware/base/wwintlpublish.h"

namespace {

using namespace wwintl;

// Each X(Name, Default) row expands to {"Name", Default}, giving the stringised name and the
// default text.
constexpr TwwIntlText RichEditTexts[] = {TW_WW_RICHEDIT_TEXTS(TW_WW_TEXT_ENTRY)};
constexpr TwwIntlText RichEditMenuTexts[] = {TW_WW_RICHEDITMENU_TEXTS(TW_WW_TEXT_ENTRY)};
constexpr TwwIntlText RichEditPopupTexts[] = {TW_WW_RICHEDITPOPUP_TEXTS(TW_WW_TEXT_ENTRY)};
constexpr TwwIntlText ParagraphDlgTexts[] = {TW_WW_PARAGRAPHDLG_TEXTS(TW_WW_TEXT_ENTRY)};
constexpr TwwIntlText TabDlgTexts[] = {TW_WW_TABDLG_TEXTS(TW_WW_TEXT_ENTRY)};

} // namespace

void PublishRichEditTexts()
{
    PublishTable<TwwRichEditMenuLabels>(RichEditMenuTexts);
    PublishTable<TwwRichEditPopupMenuLabels>(RichEditPopupTexts);
    PublishTable<TwwRichEditParagraphDlg>(ParagraphDlgTexts);
    // The paragraph dialog's HelpContext is published after all 25 of its rows.
    TPublished<TwwRichEditParagraphDlg>()
        .Property("HelpContext", &TwwRichEditParagraphDlg::HelpContext,
                  &TwwRichEditParagraphDlg::SetHelpContext)
        .Default(0);
    // The caption, then the help context, then the rest, as the dialog declares them.
    TPublished<TwwRichEditTabDlg> Tab;
    PublishRows(Tab, TabDlgTexts, 0, 1);
    Tab.Property("HelpContext", &TwwRichEditTabDlg::HelpContext, &TwwRichEditTabDlg::SetHelpContext)
        .Default(0);
    PublishRows(Tab, TabDlgTexts, 1, Rows(TabDlgTexts));
    PublishTable<TwwDBRichEditIntl>(RichEditTexts);
    TPublished<TwwDBRichEditIntl>()
        .Property("MenuLabels", &TwwDBRichEditIntl::MenuLabels)
        .Property("PopupMenuLabels", &TwwDBRichEditIntl::PopupMenuLabels)
        .Property("ParagraphDialog", &TwwDBRichEditIntl::ParagraphDialog)
        .Property("TabDialog", &TwwDBRichEditIntl::TabDialog);
}

// Each constructor passes TwwIntlTexts its table together with its row count, taken from the array
// size.
TwwRichEditMenuLabels::TwwRichEditMenuLabels()
    : TwwIntlTexts(RichEditMenuTexts, Rows(RichEditMenuTexts))
{
}

TwwRichEditPopupMenuLabels::TwwRichEditPopupMenuLabels()
    : TwwIntlTexts(RichEditPopupTexts, Rows(RichEditPopupTexts))
{
}

TwwRichEditParagraphDlg::TwwRichEditParagraphDlg()
    : TwwIntlTexts(ParagraphDlgTexts, Rows(ParagraphDlgTexts))
{
}

TwwRichEditTabDlg::TwwRichEditTabDlg() : TwwIntlTexts(TabDlgTexts, Rows(TabDlgTexts)) {}

// The nested objects are created here, so their getters return non-null pointers.
TwwDBRichEditIntl::TwwDBRichEditIntl()
    : TwwIntlTexts(RichEditTexts, Rows(RichEditTexts)),
      FMenuLabels(std::make_unique<TwwRichEditMenuLabels>()),
      FPopupMenuLabels(std::make_unique<TwwRichEditPopupMenuLabels>()),
      FParagraphDialog(std::make_unique<TwwRichEditParagraphDlg>()),
      FTabDialog(std::make_unique<TwwRichEditTabDlg>())
{
}

TwwDBRichEditIntl::~TwwDBRichEditIntl() = default;
