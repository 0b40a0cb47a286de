// chart/tools/teefunceditor.h: TTeeFuncEditor, the data-source editor of a series computed by a
// function (or copied) from other series: the function type, the source series and the
// function's period.
#pragma once

#include "chart/tools/basesourceeditor.h"

#include <vector>

class TFormPeriod;
class TMetaClass;
class TPageControl;
class TSelectListForm;
class TTabSheet;

class TTeeFuncEditor : public TBaseSourceEditor {
public:
    explicit TTeeFuncEditor(TComponent* AOwner);

    TPageControl* PageControl1;
    TTabSheet* TabSource;
    TTabSheet* TabOptions;
    TSelectListForm* SourceChooser() const { return FChooser; }
    TFormPeriod* PeriodPage() const { return FPeriod; }

    // The function class of the chosen item; nil for "Copy".
    const TMetaClass* SelectedFunctionClass();

    void FuncEditorShow(TObject* Sender);
    void CBSourcesChange(TObject* Sender) override;
    void BApplyClick(TObject* Sender) override;
    void PageControl1Change(TObject* Sender);

private:
    void FillSourceLists();
    void SetOptionsVisible();

    // The function class of each CBSources item, nil for "Copy".
    std::vector<const TMetaClass*> FClasses;
    TSelectListForm* FChooser = nullptr; // owned by the editor
    TFormPeriod* FPeriod = nullptr;      // owned by the editor, made on first use
};
