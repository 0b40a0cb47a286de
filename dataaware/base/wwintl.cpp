/*
 * Keeps one library-wide TwwIntl, which DefaultIntl makes on first use with the Application as
 * owner, and lets any other TwwIntl push its texts and options into it. A connected instance
 * copies itself in CopyToDefault, either at once from SetConnected or from Loaded once streaming
 * has finished. The two grid-style setters also forward each change while connected. PublishIntl
 * registers the property table on the first construction, and static initialisation registers the
 * class by name. Three file-level variables record the instance, whether it was made, and whether
 * it went with its owning application; DefaultIntl uses them to decide whether to make it again.
 */
#include "dataaware/base/wwintl.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/format.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/maskedit.h"
#include "platform/ui/application.h"
#include "platform/ui/sound.h"

namespace {

// The shared instance. It is null before first use and null again once its destructor has run.
TwwIntl* TheDefaultIntl = nullptr;
// Set by CreateDefaultIntl and never cleared. After the instance is freed by hand, DefaultIntl
// therefore returns null instead of making a new one.
bool DefaultIntlMade = false;
// It went with the application that owned it: the next application gets one of its own.
bool DefaultIntlWentWithItsOwner = false;

// Frees DefaultIntl at the end of the program when no application owns it.
struct TDefaultIntlKeeper {
    TDefaultIntlKeeper() = default;
    TDefaultIntlKeeper(const TDefaultIntlKeeper&) = delete;
    TDefaultIntlKeeper& operator=(const TDefaultIntlKeeper&) = delete;
    // Runs during static destruction. Only an ownerless instance is deleted here, because an
    // instance with an owner is freed by that owner, and deleting it here as well would free it
    // twice.
    ~TDefaultIntlKeeper()
    {
        if (TheDefaultIntl != nullptr && TheDefaultIntl->Owner() == nullptr)
            delete TheDefaultIntl;
    }
};
TDefaultIntlKeeper DefaultIntlKeeper;

// The function-local static makes the registration run once per process, however many TwwIntl
// objects are constructed.
void PublishIntl()
{
    static const bool Done = [] {
        PublishGraphicsObjects();
        // The names are given in enumerator order, so the name at position 0 belongs to
        // cbStyleAuto, position 1 to cbStyleCheckmark, and so on.
        RegisterEnumeration<TwwCheckBoxInGridStyle>(
            {"cbStyleAuto", "cbStyleCheckmark", "cbStyleXmark", "cbStyleCheckmarkFlat"});
        RegisterEnumeration<TwwGridPaintStyle>({"gpsBitmapCanvas", "gpsDynamicDeviceContext"});
        // Each Default here repeats the field initialiser in the header ("&OK", "Cancel",
        // gpsDynamicDeviceContext, true, 1950). The text objects get a getter only.
        // OnValidationErrorUsingMask is a plain public member, so it is published with Field.
        TPublished<TwwIntl>()
            .Property("ADO", &TwwIntl::ADO)
            .Property("Navigator", &TwwIntl::Navigator)
            .Property("SearchDialog", &TwwIntl::SearchDialog)
            .Property("LocateDialog", &TwwIntl::LocateDialog)
            .Property("MonthCalendar", &TwwIntl::MonthCalendar)
            .Property("FilterDialog", &TwwIntl::FilterDialog)
            .Property("RichEdit", &TwwIntl::RichEdit)
            .Property("UserMessages", &TwwIntl::UserMessages)
            .Property("OKCancelBitmapped", &TwwIntl::OKCancelBitmapped,
                      &TwwIntl::SetOKCancelBitmapped)
            .Property("BtnOKCaption", &TwwIntl::BtnOKCaption, &TwwIntl::SetBtnOKCaption)
            .Default(std::string("&OK"))
            .Property("BtnCancelCaption", &TwwIntl::BtnCancelCaption, &TwwIntl::SetBtnCancelCaption)
            .Default(std::string("Cancel"))
            .Property("CheckBoxInGridStyle", &TwwIntl::CheckBoxInGridStyle,
                      &TwwIntl::SetCheckBoxInGridStyle)
            .Property("GridPaintStyle", &TwwIntl::GridPaintStyle, &TwwIntl::SetGridPaintStyle)
            .Default(gpsDynamicDeviceContext)
            .Property("FilterMemoSize", &TwwIntl::FilterMemoSize, &TwwIntl::SetFilterMemoSize)
            .Property("IniFileName", &TwwIntl::IniFileName, &TwwIntl::SetIniFileName)
            .Property("UseLocateMethodForSearch", &TwwIntl::UseLocateMethodForSearch,
                      &TwwIntl::SetUseLocateMethodForSearch)
            .Default(true)
            .Property("DialogFontStyle", &TwwIntl::DialogFontStyle, &TwwIntl::SetDialogFontStyle,
                      "TFontStyles")
            .Property("DefaultEpochYear", &TwwIntl::DefaultEpochYear, &TwwIntl::SetDefaultEpochYear)
            .Default(1950)
            .Field("OnValidationErrorUsingMask", &TwwIntl::OnValidationErrorUsingMask,
                   "TwwPictureValidationError")
            .Property("Connected", &TwwIntl::Connected, &TwwIntl::SetConnected);
        return true;
    }();
    (void)Done;
}

} // namespace

// The GetClass check makes repeated calls harmless; calls come from static initialisation and from
// CreateDefaultIntl.
void RegisterWwIntl()
{
    if (GetClass("TwwIntl") == nullptr)
        RegisterClass<TwwIntl>();
}

namespace {

// Forms can store their own texts: the class is known by name from the start.
const bool IntlClassRegistered = [] {
    RegisterWwIntl();
    return true;
}();

} // namespace

// Every text object is created here, so the accessors return non-null pointers. PublishIntl is
// called before any property can be streamed into the new instance.
TwwIntl::TwwIntl(TComponent* AOwner)
    : TComponent(AOwner), FADO(std::make_unique<TwwADOIntl>()),
      FNavigator(std::make_unique<TwwDBNavigatorIntl>()),
      FSearchDialog(std::make_unique<TwwSearchDialogIntl>()),
      FLocateDialog(std::make_unique<TwwLocateDialogIntl>()),
      FMonthCalendar(std::make_unique<TwwMonthCalendarIntl>()),
      FFilterDialog(std::make_unique<TwwFilterDialogIntl>()),
      FRichEdit(std::make_unique<TwwDBRichEditIntl>()),
      FUserMessages(std::make_unique<TwwUserMessagesIntl>())
{
    PublishIntl();
}

TwwIntl::~TwwIntl()
{
    // Clearing the pointer keeps DefaultIntl from handing out a freed object.
    if (TheDefaultIntl == this) {
        TheDefaultIntl = nullptr;
        // Freed while no application stands (the one that owned it is going) rather than by
        // hand.
        DefaultIntlWentWithItsOwner =
            Application == nullptr || Application->ComponentState().Contains(csDestroying);
    }
}

// SetConnected skips the copy while csLoading is set, so this is where a streamed Connected = true
// takes effect, after every other property has been read.
void TwwIntl::Loaded()
{
    TComponent::Loaded();
    if (FConnected)
        CopyToDefault();
}

void TwwIntl::SetConnected(bool Value)
{
    // Setting false only stores the flag, so values already copied into DefaultIntl stay there.
    FConnected = Value;
    // While loading, Loaded copies once every property is read.
    if (Value && !ComponentState().Contains(csLoading))
        CopyToDefault();
}

void TwwIntl::SetCheckBoxInGridStyle(TwwCheckBoxInGridStyle Value)
{
    FCheckBoxInGridStyle = Value;
    // This call may itself create DefaultIntl.
    TwwIntl* Default = DefaultIntl();
    // Forwarding is skipped when this object is the default, which stops the setter from calling
    // itself.
    if (FConnected && Default != nullptr && Default != this)
        Default->SetCheckBoxInGridStyle(Value);
}

void TwwIntl::SetGridPaintStyle(TwwGridPaintStyle Value)
{
    FGridPaintStyle = Value;
    TwwIntl* Default = DefaultIntl();
    if (FConnected && Default != nullptr && Default != this)
        Default->SetGridPaintStyle(Value);
}

void TwwIntl::CopyToDefault()
{
    TwwIntl* D = DefaultIntl();
    // Copying the default onto itself is skipped, and so is the case where there is no default.
    if (D == nullptr || D == this)
        return;
    // Each nested object copies its own texts with CopyTextsTo. The help contexts and the ADO
    // option are not part of those texts, so they are copied one by one through their setters.
    FFilterDialog->CopyTextsTo(*D->FFilterDialog);
    FRichEdit->CopyTextsTo(*D->FRichEdit);
    FRichEdit->MenuLabels()->CopyTextsTo(*D->FRichEdit->MenuLabels());
    FRichEdit->PopupMenuLabels()->CopyTextsTo(*D->FRichEdit->PopupMenuLabels());
    FRichEdit->ParagraphDialog()->CopyTextsTo(*D->FRichEdit->ParagraphDialog());
    D->FRichEdit->ParagraphDialog()->SetHelpContext(FRichEdit->ParagraphDialog()->HelpContext());
    FRichEdit->TabDialog()->CopyTextsTo(*D->FRichEdit->TabDialog());
    D->FRichEdit->TabDialog()->SetHelpContext(FRichEdit->TabDialog()->HelpContext());
    FSearchDialog->CopyTextsTo(*D->FSearchDialog);
    FMonthCalendar->CopyTextsTo(*D->FMonthCalendar);
    FLocateDialog->CopyTextsTo(*D->FLocateDialog);
    D->FADO->SetUseLocateWhenFindingValue(FADO->UseLocateWhenFindingValue());
    FNavigator->CopyTextsTo(*D->FNavigator);
    FNavigator->Hints()->CopyTextsTo(*D->FNavigator->Hints());
    FUserMessages->CopyTextsTo(*D->FUserMessages);

    D->FOKCancelBitmapped = FOKCancelBitmapped;
    D->FBtnOKCaption = FBtnOKCaption;
    D->FBtnCancelCaption = FBtnCancelCaption;
    // A name is given without its extension.
    D->FIniFileName =
        FIniFileName.empty() || FIniFileName == ".ini" ? std::string() : FIniFileName + ".ini";
    // These go through the setters rather than the fields. In D the Default != this test ends any
    // further forwarding.
    D->SetCheckBoxInGridStyle(FCheckBoxInGridStyle);
    D->SetGridPaintStyle(FGridPaintStyle);
    D->OnValidationErrorUsingMask = OnValidationErrorUsingMask;
    D->FDialogFontStyle = FDialogFontStyle;
    D->FUseLocateMethodForSearch = FUseLocateMethodForSearch;
    D->ReopenOnCancelRange = ReopenOnCancelRange;
    D->FDefaultEpochYear = FDefaultEpochYear;
    D->FFilterMemoSize = FFilterMemoSize;
}

void TwwIntl::ValidationErrorUsingMask(TObject* Sender, TField* Field)
{
    // The mask error text is formatted with an empty argument. The handler may rewrite Msg before
    // it is raised.
    std::string Msg = Format(SMaskEditErr, std::string());
    bool DoDefault = true;
    if (OnValidationErrorUsingMask)
        OnValidationErrorUsingMask(Sender, Field, Msg, DoDefault);
    // When the handler clears DoDefault, both the beep and the exception are skipped.
    if (!DoDefault)
        return;
    MessageBeep(0);
    throw EInvalidOperation(Msg);
}

// Marks the default as made even when an instance already exists. Its owner is Application, which
// may be null; in that case DefaultIntlKeeper frees it at program end.
TwwIntl* CreateDefaultIntl()
{
    DefaultIntlMade = true;
    if (TheDefaultIntl == nullptr) {
        RegisterWwIntl();
        TheDefaultIntl = new TwwIntl(Application);
    }
    return TheDefaultIntl;
}

TwwIntl* DefaultIntl()
{
    // Made on first use, and again for an application made after the one that owned it went.
    if (!DefaultIntlMade ||
        (TheDefaultIntl == nullptr && DefaultIntlWentWithItsOwner && Application != nullptr))
        CreateDefaultIntl();
    return TheDefaultIntl;
}

bool SearchUsesLocate()
{
    const TwwIntl* Intl = DefaultIntl();
    // With no default, a temporary ownerless TwwIntl supplies the field default, which is true.
    return Intl != nullptr ? Intl->UseLocateMethodForSearch()
                           : TwwIntl(nullptr).UseLocateMethodForSearch();
}

bool FindingValueUsesLocate()
{
    const TwwIntl* Intl = DefaultIntl();
    // With no default, a fresh TwwADOIntl supplies its own default.
    return Intl != nullptr ? Intl->ADO()->UseLocateWhenFindingValue()
                           : TwwADOIntl().UseLocateWhenFindingValue();
}
