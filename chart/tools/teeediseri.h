// chart/tools/teeediseri.h: TFormTeeSeries, the editor of one series of a chart: its header
// (series list, type picture and name, colour swatch) and the pages "Format" (the editor form
// of the series' own type, found by the class name the series gives), "General", "Marks" and
// "Data Source", each page its own part.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

#include <memory>
#include <string>

class TChartSeries;
class TCheckBox;
class TComboBox;
class TImage;
class TLabel;
class TMetaClass;
class TPageControl;
class TPaintBox;
class TPanel;
class TSeriesEditorForms;
class TSeriesGeneralPage;
class TSeriesMarksPage;
class TSeriesSourcePage;
class TTabSheet;

class TFormTeeSeries : public TForm {
public:
    explicit TFormTeeSeries(TComponent* AOwner);
    ~TFormTeeSeries() override;

    TPanel* PanelTop;
    TComboBox* CBSeries;
    TImage* ImageSeries;
    TLabel* LabelSeriesClass;
    TPaintBox* PaintBox1;
    TCheckBox* CBPersistent;
    TPageControl* PageSeries;
    TTabSheet* TheTabSheet;
    TTabSheet* TabGeneral;
    TTabSheet* TabMarks;
    TTabSheet* TabDataSource;

    TSeriesGeneralPage* General() const { return FGeneral.get(); }
    TSeriesMarksPage* Marks() const { return FMarks.get(); }
    TSeriesSourcePage* Source() const { return FSource.get(); }

    // Set by the host before the form shows.
    bool ShowPersistent = false;
    bool ShowDataSource = true;
    bool ShowGeneral = true;
    bool ShowMarks = true;

    TChartSeries* EditedSeries() const { return FEditedSeries; }
    void SetEditedSeries(TChartSeries* Value) { FEditedSeries = Value; }
    // Set while a series is being shown (and until the form first shows).
    bool Loading() const { return FLoading; }
    // Set while a page change is under way.
    bool PageLoading() const { return FPageLoading; }
    // Loading or PageLoading: the handlers that write on input leave the series alone.
    bool Guarded() const { return FLoading || FPageLoading; }

    // Selects EditedSeries in the list and shows it; without one, hides the pages.
    void SelectSeriesInList();
    // Frees the type editor forms and the pages they added.
    void FreeEditorPages();
    int EditorFormCount() const;
    TCustomForm* EditorForms(int Index) const;
    // A form of EditorClass, owned by this form, embedded in Sheet with Tag.
    TCustomForm* AddEditorToSheet(const TMetaClass* EditorClass, TTabSheet* Sheet, TObject* Tag);
    // A new page at PageIndex with Caption, holding a form of EditorClass.
    TCustomForm* AddEditorPage(const TMetaClass* EditorClass, int PageIndex, TObject* Tag,
                               const std::string& Caption);

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void CBSeriesChange(TObject* Sender);
    void PageSeriesChanging(TObject* Sender, bool& AllowChange);
    void PageSeriesChange(TObject* Sender);
    void CBDataSourcestyleChange(TObject* Sender);
    void CBPersistentClick(TObject* Sender);
    void PaintBox1Paint(TObject* Sender);
    void PaintBox1Click(TObject* Sender);

private:
    void ShowSeries(TChartSeries* Series, std::string ActiveCaption);
    void ShowTypeEditor(TChartSeries* Series);
    void ActivatePage(const std::string& Caption);

    bool FLoading = true;
    bool FPageLoading = false;
    TComponentRef<TChartSeries> FEditedSeries{this};
    TComponentRef<TChartSeries> FShownSeries{this};
    std::unique_ptr<TSeriesEditorForms> FEditorForms;
    std::unique_ptr<TSeriesGeneralPage> FGeneral;
    std::unique_ptr<TSeriesMarksPage> FMarks;
    std::unique_ptr<TSeriesSourcePage> FSource;
};

// The text of a tab sheet without its "&" marks, as pages are matched by caption.
std::string PageCaptionKey(const TTabSheet* Sheet);
