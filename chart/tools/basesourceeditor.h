// chart/tools/basesourceeditor.h: TBaseSourceEditor, the base of the data-source editors the
// series editor embeds: a source list with an Apply button, and the close query that asks
// about changes not yet applied.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TButton;
class TChartSeries;
class TComboBox;
class TLabel;
class TPanel;

class TBaseSourceEditor : public TForm {
public:
    explicit TBaseSourceEditor(TComponent* AOwner);

    TPanel* Pan;
    TLabel* LLabel;
    TComboBox* CBSources;
    TButton* BApply;

    TChartSeries* TheSeries() const { return FSeries; }

    void FormShow(TObject* Sender);
    // "Apply Changes ?" with Yes, No and Cancel while Apply is enabled.
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    virtual void CBSourcesChange(TObject* Sender);
    virtual void BApplyClick(TObject* Sender);

protected:
    TComponentRef<TChartSeries> FSeries{this};
};
