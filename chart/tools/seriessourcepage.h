// chart/tools/seriessourcepage.h: the "Data Source" page of the series editor: manual values,
// random sample values, or a function of other series through an embedded data-source editor.
#pragma once

#include "platform/rtl/component.h"

#include <functional>

class TBaseSourceEditor;
class TChartSeries;
class TComboBox;
class TMetaClass;
class TObject;
class TPanel;
class TTabSheet;

class TSeriesSourcePage {
public:
    enum { dsManual, dsRandom, dsFunction };

    // Owner (the series editor form) owns the controls and the data-source editor.
    TSeriesSourcePage(TComponent* Owner, TTabSheet* Sheet, std::function<TChartSeries*()> Edited);

    TPanel* PanelTop;
    TComboBox* CBDataSourcestyle;
    TPanel* Panel2;

    // The editor class of each style: none for "Manual" and "Random".
    const TMetaClass* StyleEditorClass(int Index) const;
    void SetStyleEditorClass(int Index, const TMetaClass* EditorClass);
    TBaseSourceEditor* SourceEditor() const { return FEditor; }

    // The style the series calls for; the editor is shown again when it differs.
    void Load();
    // The user chose a style (also run by the chart editor form).
    void StyleChange();
    // No editor, or its close query allows.
    bool CanLeave();

private:
    // Frees the editor when its close query allows, then makes the one of the style.
    void ShowSourceEditor();

    TComponent* FOwner;
    std::function<TChartSeries*()> Edited;
    const TMetaClass* FEditorClasses[3] = {nullptr, nullptr, nullptr};
    TComponentRef<TBaseSourceEditor> FEditor;
};
