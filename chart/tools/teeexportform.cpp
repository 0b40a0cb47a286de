/*
 * Builds and runs the export dialog in code, with tabs for a picture in a registered format, the
 * panel's native stream, or series data as text, XML, HTML or Excel. The panel to export arrives
 * through Tag before the form shows. FormShow takes it, lists the chart's series with tracked
 * references, and recreates one format object per registered format class, embedding a format's
 * options form on the Options tab. Copy, Save and Send branch on the active tab, and Save and Send
 * both end in WriteCurrentPage. FAspectGuard stops the width and height edits from feeding back
 * into each other.
 */
#include "chart/tools/teeexportform.h"

#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/exportmail.h"
#include "chart/tools/exportnative.h"
#include "chart/tools/seriesdatahtml.h"
#include "chart/tools/seriesdatatext.h"
#include "chart/tools/seriesdataxls.h"
#include "chart/tools/seriesdataxml.h"
#include "chart/tools/teeexportformat.h"
#include "chart/tools/teeexporttexts.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/updown.h"
#include "platform/ui/cursors.h"
#include "platform/ui/mailhandoff.h"
#include "platform/ui/screen.h"

#include <cstdio>

namespace {

// The hour-glass for as long as it lives, the old cursor back however the work ends.
class THourGlassCursor {
public:
    // When there is no Screen object, nothing is saved, and the destructor also does nothing.
    THourGlassCursor()
    {
        if (Screen != nullptr) {
            FOld = Screen->Cursor();
            Screen->SetCursor(crHourGlass);
        }
    }
    ~THourGlassCursor()
    {
        if (Screen != nullptr)
            Screen->SetCursor(FOld);
    }
    // Copying is forbidden so that only one destructor restores the saved cursor.
    THourGlassCursor(const THourGlassCursor&) = delete;
    THourGlassCursor& operator=(const THourGlassCursor&) = delete;

private:
    TCursor FOld = crDefault;
};

// Creates a control of type T owned by Owner, places it on Parent and sets its bounds in pixels.
template <class T>
T* Put(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top,
       int Width, int Height)
{
    T* Control = new T(Owner);
    Control->SetName(Name);
    Control->SetParent(Parent);
    static_cast<TControl*>(Control)->SetBounds(Left, Top, Width, Height);
    return Control;
}

// Creates a tab page owned by Owner on Pages with the given caption.
TTabSheet* Sheet(TComponent* Owner, TPageControl* Pages, const std::string& Name,
                 const std::string& Caption)
{
    auto* Page = new TTabSheet(Owner);
    Page->SetName(Name);
    Page->SetPageControl(Pages);
    Page->SetCaption(Caption);
    return Page;
}

// Each save dialog asks before overwriting an existing file and hides the read-only box; FormShow
// later adds resizing to each one.
TSaveDialog* SaveDialog(TComponent* Owner, const std::string& Name)
{
    auto* Dialog = new TSaveDialog(Owner);
    Dialog->SetName(Name);
    Dialog->SetOptions(TOpenOptions{ofOverwritePrompt, ofHideReadOnly});
    return Dialog;
}

} // namespace

// The picture dialog's filter is left unset here because FormShow builds it from the registered
// formats. FormCreate runs last, once every control exists.
TTeeExportForm::TTeeExportForm(TComponent* AOwner) : TForm(AOwner)
{
    SetName("TeeExportForm");
    SetCaption("Export Chart");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(367);
    SetClientHeight(218);
    PageControl1 = Put<TPageControl>(this, this, "PageControl1", 0, 0, 367, 180);
    PageControl1->SetAlign(alClient);
    BuildPicturePage();
    BuildNativePage();
    BuildDataPage();
    BuildButtons();
    SaveDialogPicture = SaveDialog(this, "SaveDialogPicture");
    SaveDialogData = SaveDialog(this, "SaveDialogData");
    SaveDialogData->SetDefaultExt("txt");
    SaveDialogData->SetFilter(DataFileFilter);
    SaveDialogNative = SaveDialog(this, "SaveDialogNative");
    SaveDialogNative->SetFilter("Native tee files|*.TEE");
    PageControl1->OnChange = [this](TObject* Sender) { PageControl1Change(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    FormCreate(this);
}

TTeeExportForm::~TTeeExportForm()
{
    // The format objects are freed here, after their options forms are taken off this form's
    // options page.
    FormDestroy(this);
}

void TTeeExportForm::BuildPicturePage()
{
    TabPicture = Sheet(this, PageControl1, "TabPicture", "Picture");
    RGFormat = Put<TRadioGroup>(this, TabPicture, "RGFormat", 6, 6, 120, 140);
    RGFormat->SetCaption("&Format");
    RGFormat->SetHelpContext(1476);
    RGFormat->OnClick = [this](TObject* Sender) { RGFormatClick(Sender); };
    PageOptions = Put<TPageControl>(this, TabPicture, "PageOptions", 132, 6, 222, 140);
    TabOptions = Sheet(this, PageOptions, "TabOptions", "Options");
    TabSize = Sheet(this, PageOptions, "TabSize", "Size");
    Label1 = Put<TLabel>(this, TabSize, "Label1", 8, 12, 50, 16);
    Label1->SetCaption("&Width:");
    EWidth = Put<TEdit>(this, TabSize, "EWidth", 64, 8, 60, 21);
    UDWidth = Put<TUpDown>(this, TabSize, "UDWidth", 124, 8, 16, 21);
    Label2 = Put<TLabel>(this, TabSize, "Label2", 8, 40, 50, 16);
    Label2->SetCaption("&Height:");
    EHeight = Put<TEdit>(this, TabSize, "EHeight", 64, 36, 60, 21);
    UDHeight = Put<TUpDown>(this, TabSize, "UDHeight", 124, 36, 16, 21);
    // The up-down buttons step sizes from 0 to 3000.
    for (TUpDown* UD : {UDWidth, UDHeight}) {
        UD->SetMin(0);
        UD->SetMax(3000);
    }
    UDWidth->SetAssociate(EWidth);
    UDHeight->SetAssociate(EHeight);
    Label1->SetFocusControl(EWidth);
    Label2->SetFocusControl(EHeight);
    // Both edits share one handler, which tells them apart by Sender.
    EWidth->OnChange = [this](TObject* Sender) { EWidthChange(Sender); };
    EHeight->OnChange = [this](TObject* Sender) { EWidthChange(Sender); };
    CBAspect = Put<TCheckBox>(this, TabSize, "CBAspect", 8, 68, 180, 17);
    CBAspect->SetCaption("&Keep aspect ratio");
    CBAspect->SetChecked(true);
}

void TTeeExportForm::BuildNativePage()
{
    TabNative = Sheet(this, PageControl1, "TabNative", "Native");
    TabNative->SetHelpContext(1477);
    CBNativeData = Put<TCheckBox>(this, TabNative, "CBNativeData", 12, 12, 200, 17);
    CBNativeData->SetCaption("&Include Series data");
    CBNativeData->SetChecked(true);
    CBNativeData->OnClick = [this](TObject* Sender) { CBNativeDataClick(Sender); };
    CBFileSize = Put<TCheckBox>(this, TabNative, "CBFileSize", 12, 40, 100, 17);
    CBFileSize->SetCaption("&File size:");
    CBFileSize->OnClick = [this](TObject* Sender) { CBFileSizeClick(Sender); };
    LabelSize = Put<TLabel>(this, TabNative, "LabelSize", 116, 41, 120, 16);
    LabelSize->SetCaption("?");
}

void TTeeExportForm::BuildDataPage()
{
    TabData = Sheet(this, PageControl1, "TabData", "Data");
    TabData->SetHelpContext(1478);
    Label3 = Put<TLabel>(this, TabData, "Label3", 6, 10, 44, 16);
    Label3->SetCaption("Se&ries:");
    CBSeries = Put<TComboBox>(this, TabData, "CBSeries", 52, 6, 150, 21);
    CBSeries->SetStyle(csDropDownList);
    Label3->SetFocusControl(CBSeries);
    RGText = Put<TRadioGroup>(this, TabData, "RGText", 6, 34, 110, 110);
    RGText->SetCaption("&Format:");
    RGText->SetHelpContext(1481);
    // The item order is the index order that later code compares with, or casts to, dfText, dfXML,
    // dfHTML and dfExcel, so it must stay in step with those values.
    for (const char* Item : {"Text", "XML", "HTML Table", "Excel"})
        RGText->Items()->Add(Item);
    RGText->SetItemIndex(0);
    RGText->OnClick = [this](TObject* Sender) { RGTextClick(Sender); };
    Label4 = Put<TLabel>(this, TabData, "Label4", 122, 40, 60, 16);
    Label4->SetCaption("&Delimiter:");
    CBDelim = Put<TComboBox>(this, TabData, "CBDelim", 184, 36, 80, 21);
    CBDelim->SetStyle(csDropDownList);
    CBDelim->SetHelpContext(1487);
    // Index 4, Custom, is the one that enables ECustom; the index also goes to DataDelimiter and
    // DataFilterIndex.
    for (const char* Item : {"Space", "Tab", "Comma", "Colon", "Custom"})
        CBDelim->Items()->Add(Item);
    CBDelim->OnChange = [this](TObject* Sender) { CBDelimChange(Sender); };
    Label4->SetFocusControl(CBDelim);
    ECustom = Put<TEdit>(this, TabData, "ECustom", 270, 36, 24, 21);
    // ECustom holds the single custom delimiter character and starts disabled because the
    // delimiter starts on a fixed choice.
    ECustom->SetMaxLength(1);
    ECustom->SetEnabled(false);
    GroupBox1 = Put<TGroupBox>(this, TabData, "GroupBox1", 122, 64, 170, 80);
    GroupBox1->SetCaption("&Include:");
    CBIndex = Put<TCheckBox>(this, GroupBox1, "CBIndex", 8, 16, 150, 17);
    CBIndex->SetCaption("Point &Index");
    CBIndex->SetHelpContext(1485);
    CBLabels = Put<TCheckBox>(this, GroupBox1, "CBLabels", 8, 36, 150, 17);
    CBLabels->SetCaption("Point &Labels");
    CBLabels->SetChecked(true);
    CBLabels->SetHelpContext(1486);
    CBHeader = Put<TCheckBox>(this, GroupBox1, "CBHeader", 8, 56, 150, 17);
    CBHeader->SetCaption("&Header");
    CBHeader->SetChecked(true);
    // The header choice starts disabled because the first format, Text, does not offer it;
    // RGTextClick enables it for HTML and Excel.
    CBHeader->SetEnabled(false);
    CBHeader->SetHelpContext(1484);
}

void TTeeExportForm::BuildButtons()
{
    Panel1 = Put<TPanel>(this, this, "Panel1", 0, 180, 367, 38);
    Panel1->SetAlign(alBottom);
    const auto Button = [this](const std::string& Name, const std::string& Caption, int Left) {
        auto* B = Put<TButton>(this, Panel1, Name, Left, 6, 80, 25);
        B->SetCaption(Caption);
        return B;
    };
    BCopy = Button("BCopy", "&Copy", 6);
    BSave = Button("BSave", "&Save...", 94);
    BSend = Button("BSend", "S&end...", 182);
    BClose = Button("BClose", "Close", 280);
    // Close is both the default and the cancel button, so Enter and Escape each close the dialog
    // with mrOk.
    BClose->SetDefault(true);
    BClose->SetCancel(true);
    BClose->SetModalResult(mrOk);
    BCopy->OnClick = [this](TObject* Sender) { BCopyClick(Sender); };
    BSave->OnClick = [this](TObject* Sender) { BSaveClick(Sender); };
    BSend->OnClick = [this](TObject* Sender) { BSendClick(Sender); };
}

void TTeeExportForm::FormCreate(TObject*)
{
    FAspectGuard = false;
    PageControl1->SetActivePage(TabPicture);
}

void TTeeExportForm::FormDestroy(TObject*)
{
    FreeFormats();
}

void TTeeExportForm::FreeFormats()
{
    // The options forms go with their formats: take them out of the options page first.
    for (auto& Format : FFormats)
        if (TCustomForm* Options = Format->OptionsForm())
            Options->SetParent(nullptr);
    FFormats.clear();
}

// Maps the radio group's index to the format at the same position, since FormShow adds both in
// step. It gives nil for index -1 or an index past the list, e.g. when no format is registered.
TTeeExportFormat* TTeeExportForm::SelectedFormat() const
{
    const int Index = RGFormat->ItemIndex();
    if (Index < 0 || Index >= static_cast<int>(FFormats.size()))
        return nullptr;
    return FFormats[static_cast<std::size_t>(Index)].get();
}

TExportPage TTeeExportForm::CurrentPage() const
{
    if (PageControl1->ActivePage() == TabNative)
        return epNative;
    if (PageControl1->ActivePage() == TabData)
        return epData;
    // Any active page other than Native and Data counts as the picture page.
    return epPicture;
}

bool TTeeExportForm::ChartWithSeries() const
{
    // True only when the exported panel is a chart, not a bare panel, and that chart has at least
    // one series.
    const auto* Chart = dynamic_cast<const TCustomChart*>(FPanel.Get());
    return Chart != nullptr && Chart->SeriesCount() > 0;
}

void TTeeExportForm::ForgetPanel()
{
    // Only the format objects are changed; FPanel itself is left as it is.
    for (auto& Format : FFormats)
        Format->Panel = nullptr;
}

// Called only after FormShow has checked that FPanel is a chart, which the static_cast below
// relies on.
void TTeeExportForm::ListSeries()
{
    auto* Chart = static_cast<TCustomChart*>(FPanel.Get());
    Chart->FillSeriesTitles(CBSeries->Items());
    // Index 0 is the all-series entry with a nil object and starts selected; the chart's series
    // keep their series as objects from index 1 on.
    CBSeries->Items()->InsertObject(0, TeeExportTexts::AllSeries, nullptr);
    CBSeries->SetItemIndex(0);
    for (int I = 1; I < CBSeries->Items()->Count(); ++I) {
        auto* Series = static_cast<TChartSeries*>(CBSeries->Items()->Objects(I));
        // Each series gets a reference whose release calls ForgetSeries for that series. The
        // reference lives in its own allocation, so growing FListed does not move it.
        auto Ref = std::make_unique<TComponentRef<TChartSeries>>(
            this, [this, Series] { ForgetSeries(Series); });
        *Ref = Series;
        FListed.push_back(std::move(Ref));
    }
}

void TTeeExportForm::ForgetSeries(TChartSeries* Series)
{
    // Runs inside the reference's own release: the reference stays (nil) until the next show.
    TStrings* Items = CBSeries->Items();
    // The loop starts at 1 because index 0 is the all-series entry, which has no series. If the
    // removed series was selected, the selection falls back to index 0 rather than to no item.
    for (int I = 1; I < Items->Count(); ++I) {
        if (Items->Objects(I) != Series)
            continue;
        const bool Chosen = CBSeries->ItemIndex() == I;
        Items->Delete(I);
        if (Chosen)
            CBSeries->SetItemIndex(0);
        return;
    }
}

void TTeeExportForm::FormShow(TObject*)
{
    // The guard stays on for the whole set-up, so the text written into EWidth and EHeight does
    // not trigger aspect correction.
    FAspectGuard = true;
    for (TSaveDialog* Dialog : {SaveDialogPicture, SaveDialogData, SaveDialogNative}) {
        TOpenOptions Options = Dialog->Options();
        Options.Include(ofEnableSizing);
        Dialog->SetOptions(Options);
    }
    // A nonzero Tag carries the panel to export, and its size fills the size edits. FRatio keeps
    // width over height, e.g. 400 by 300 gives 1.333. A zero height gives 0, which turns aspect
    // keeping off in EWidthChange.
    if (Tag() != 0) {
        FPanel = reinterpret_cast<TCustomTeePanel*>(Tag());
        EWidth->SetText(std::to_string(FPanel->Width()));
        EHeight->SetText(std::to_string(FPanel->Height()));
        FRatio = FPanel->Height() != 0 ? double(FPanel->Width()) / FPanel->Height() : 0;
    }
    // The combo and FListed are both cleared, so a repeated show starts from a fresh series list.
    CBSeries->Items()->Clear();
    FListed.clear();
    if (dynamic_cast<TCustomChart*>(FPanel.Get()) != nullptr) {
        ListSeries();
    } else {
        // A bare panel has no series, so the Data tab and the native export's series-data choice
        // are hidden.
        TabData->SetTabVisible(false);
        CBNativeData->SetVisible(false);
    }
    // The formats are recreated on each show, one per registered class, each tied to the current
    // panel.
    FreeFormats();
    RGFormat->Items()->Clear();
    std::string Filter;
    int Counter = 0;
    for (TTeeExportFormatClass Class : TeeExportFormats()) {
        std::unique_ptr<TTeeExportFormat> Format = Class();
        Format->Panel = FPanel.Get();
        Format->AssignFilterIndex(Counter);
        // The filters are joined with "|" into one filter for the picture save dialog, in the same
        // order as the radio group's items.
        Filter += (Filter.empty() ? "" : "|") + Format->FileFilter();
        RGFormat->Items()->Add(Format->Description());
        FFormats.push_back(std::move(Format));
    }
    SaveDialogPicture->SetFilter(Filter);
    // The delimiter starts at Tab, index 1.
    CBDelim->SetItemIndex(1);
    // The index is -1 when no format is registered, which SelectedFormat turns into nil.
    RGFormat->SetItemIndex(FFormats.empty() ? -1 : 0);
    // The handlers are run directly so that the options tab and the buttons match the fresh state.
    RGFormatClick(this);
    UpdateExportButtons();
    FAspectGuard = false;
}

void TTeeExportForm::RGFormatClick(TObject*)
{
    // Whatever an earlier format embedded on the Options tab is hidden first. The Options tab then
    // shows only when the chosen format's options form has controls; otherwise the Size tab is
    // shown instead.
    for (int I = 0; I < TabOptions->ControlCount(); ++I)
        TabOptions->Controls(I)->SetVisible(false);
    TTeeExportFormat* Format = SelectedFormat();
    TCustomForm* Options = Format != nullptr ? Format->OptionsForm() : nullptr;
    const bool HasOptions = Options != nullptr && Options->ControlCount() > 0;
    TabOptions->SetTabVisible(HasOptions);
    if (HasOptions) {
        PageOptions->SetActivePage(TabOptions);
        EmbedEditorForm(Options, TabOptions, nullptr);
    } else {
        PageOptions->SetActivePage(TabSize);
    }
}

void TTeeExportForm::RGTextClick(TObject*)
{
    const int Format = RGText->ItemIndex();
    CBDelim->SetEnabled(Format == dfText);
    // ECustom is enabled only when the delimiter combo is enabled, i.e. for Text, and set to
    // Custom (index 4).
    ECustom->SetEnabled(CBDelim->Enabled() && CBDelim->ItemIndex() == 4);
    CBHeader->SetEnabled(Format == dfHTML || Format == dfExcel);
    UpdateExportButtons();
}

void TTeeExportForm::CBDelimChange(TObject*)
{
    ECustom->SetEnabled(CBDelim->ItemIndex() == 4);
    // Focus moves to the custom edit once it is usable and can take focus.
    if (ECustom->Enabled() && ECustom->CanFocus())
        ECustom->SetFocus();
}

void TTeeExportForm::EWidthChange(TObject* Sender)
{
    // Nothing happens while the form is not showing, during FormShow's set-up, with Keep aspect
    // ratio unchecked or with FRatio 0.
    if (!Showing() || FAspectGuard || !CBAspect->Checked() || FRatio == 0)
        return;
    // The guard is set around the write because writing the other edit fires this handler again. A
    // non-numeric text counts as 0.
    FAspectGuard = true;
    if (Sender == EWidth)
        EHeight->SetText(std::to_string(AspectHeight(StrToIntDef(EWidth->Text(), 0), FRatio)));
    else
        EWidth->SetText(std::to_string(AspectWidth(StrToIntDef(EHeight->Text(), 0), FRatio)));
    FAspectGuard = false;
}

void TTeeExportForm::PageControl1Change(TObject*)
{
    UpdateExportButtons();
}

void TTeeExportForm::UpdateExportButtons()
{
    // The enabled state depends on the active tab, on whether a chart with series is exported, on
    // the chosen data format and on whether mail hand-off is available.
    const TExportButtons B =
        ExportButtonStates(CurrentPage(), ChartWithSeries(),
                           static_cast<TDataFormat>(RGText->ItemIndex()), MailHandOffAvailable());
    BCopy->SetEnabled(B.Copy);
    BSave->SetEnabled(B.Save);
    BSend->SetEnabled(B.Send);
}

void TTeeExportForm::CBNativeDataClick(TObject* Sender)
{
    // Including or leaving out the series data changes the native size, so the shown size is
    // measured again.
    CBFileSizeClick(Sender);
}

void TTeeExportForm::CBFileSizeClick(TObject*)
{
    // The label shows "?" when the size box is unchecked or there is no panel.
    if (!CBFileSize->Checked() || FPanel == nullptr) {
        LabelSize->SetCaption("?");
        return;
    }
    TMemoryStream Stream;
    // The size is measured by writing the panel's native form into a memory stream and reporting
    // the stream's size.
    WritePanelNative(FPanel.Get(), &Stream, CBNativeData->Checked(), false);
    char Text[40];
    std::snprintf(Text, sizeof Text, TeeExportTexts::FileSizeFormat,
                  static_cast<int>(Stream.Size()));
    LabelSize->SetCaption(Text);
}

std::unique_ptr<TSeriesData> TTeeExportForm::MakeDataExporter()
{
    auto* Chart = dynamic_cast<TCustomChart*>(FPanel.Get());
    TChartSeries* Series = nullptr;
    // The series is the selected item's object, which is nil for the all-series entry at index 0.
    if (CBSeries->ItemIndex() >= 0)
        Series = static_cast<TChartSeries*>(CBSeries->Items()->Objects(CBSeries->ItemIndex()));
    std::unique_ptr<TSeriesData> Data;
    switch (RGText->ItemIndex()) {
    case dfXML:
        Data = std::make_unique<TSeriesDataXML>(Chart, Series);
        break;
    case dfHTML:
        Data = std::make_unique<TSeriesDataHTML>(Chart, Series);
        break;
    case dfExcel:
        Data = std::make_unique<TSeriesDataXLS>(Chart, Series);
        break;
    // Any format index other than XML, HTML or Excel falls to plain text, whose delimiter comes
    // from the combo or the custom edit.
    default: {
        auto Text = std::make_unique<TSeriesDataText>(Chart, Series);
        Text->Delimiter = DataDelimiter(CBDelim->ItemIndex(), ECustom->Text());
        Data = std::move(Text);
    }
    }
    Data->IncludeLabels = CBLabels->Checked();
    Data->IncludeIndex = CBIndex->Checked();
    Data->IncludeHeader = CBHeader->Checked();
    return Data;
}

// Copies the size edits into the chosen format, with a non-numeric text giving 0. The callers
// check first that a format is selected.
void TTeeExportForm::PreparePictureFormat()
{
    TTeeExportFormat* Format = SelectedFormat();
    Format->Width = StrToIntDef(EWidth->Text(), 0);
    Format->Height = StrToIntDef(EHeight->Text(), 0);
}

void TTeeExportForm::BCopyClick(TObject*)
{
    // Copy acts only on the Picture and Data tabs; on the Native tab it does nothing.
    if (CurrentPage() == epPicture) {
        if (SelectedFormat() == nullptr)
            return;
        PreparePictureFormat();
        SelectedFormat()->CopyToClipboard();
    } else if (CurrentPage() == epData) {
        THourGlassCursor Wait;
        MakeDataExporter()->CopyToClipboard();
    }
}

// The single writer behind Save and Send. The hour-glass stays until it returns or throws.
void TTeeExportForm::WriteCurrentPage(const std::string& FileName)
{
    THourGlassCursor Wait;
    switch (CurrentPage()) {
    case epPicture:
        PreparePictureFormat();
        SelectedFormat()->SaveToFile(FileName);
        break;
    case epNative:
        // A native export without a panel throws an exception with a message text instead of
        // writing.
        if (FPanel == nullptr)
            throw Exception(TeeExportTexts::NoPanel);
        SavePanelNative(FPanel.Get(), FileName, CBNativeData->Checked());
        break;
    case epData:
        MakeDataExporter()->SaveToFile(FileName);
        break;
    }
}

void TTeeExportForm::BSaveClick(TObject*)
{
    switch (CurrentPage()) {
    case epPicture: {
        TTeeExportFormat* Format = SelectedFormat();
        if (Format == nullptr)
            return;
        SaveDialogPicture->SetDefaultExt(Format->FileExtension());
        SaveDialogPicture->SetFilterIndex(Format->FilterIndex());
        // The file name is cleared so the dialog does not offer the previous one.
        SaveDialogPicture->SetFileName("");
        if (SaveDialogPicture->Execute())
            WriteCurrentPage(SaveDialogPicture->FileName());
        break;
    }
    case epNative:
        SaveDialogNative->SetFileName("");
        if (SaveDialogNative->Execute())
            WriteCurrentPage(SaveDialogNative->FileName());
        break;
    case epData: {
        SaveDialogData->SetFileName("");
        // The data dialog starts on the filter matching the chosen format and delimiter.
        SaveDialogData->SetFilterIndex(
            DataFilterIndex(static_cast<TDataFormat>(RGText->ItemIndex()), CBDelim->ItemIndex()));
        if (!SaveDialogData->Execute())
            break;
        // The filter picked in the dialog sets the data format before writing, so picking a
        // different filter changes what is written.
        RGText->SetItemIndex(DataFormatOfFilter(SaveDialogData->FilterIndex()));
        WriteCurrentPage(SaveDialogData->FileName());
        break;
    }
    }
}

void TTeeExportForm::BSendClick(TObject*)
{
    // Only the file extension depends on the tab; MailExport calls back WriteCurrentPage with a
    // file name of its own choosing.
    std::string Extension;
    switch (CurrentPage()) {
    case epPicture:
        if (SelectedFormat() == nullptr)
            return;
        Extension = SelectedFormat()->FileExtension();
        break;
    case epNative:
        Extension = TeeExportTexts::TeeExtension;
        break;
    case epData:
        Extension = DataFilterExtension(
            DataFilterIndex(static_cast<TDataFormat>(RGText->ItemIndex()), CBDelim->ItemIndex()));
        break;
    }
    MailExport(Extension, [this](const std::string& FileName) { WriteCurrentPage(FileName); });
}
