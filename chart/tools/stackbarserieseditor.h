// chart/tools/stackbarserieseditor.h: TStackBarSeriesEditor, the "Stack" page of bar series:
// the origin, how several bar series share the space, and the stack group.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TCheckBox;
class TCustomBarSeries;
class TEdit;
class TRadioGroup;
class TUpDown;

class TStackBarSeriesEditor : public TForm {
public:
    explicit TStackBarSeriesEditor(TComponent* AOwner);

    TCheckBox* CBYOrigin;
    TEdit* EYOrigin;
    TRadioGroup* RGMultiBar;
    TEdit* EGroup;
    TUpDown* UDGroup;

    void FormShow(TObject* Sender);
    // A non-empty text becomes YOrigin; one that does not convert raises and keeps the origin.
    void EYOriginChange(TObject* Sender);

private:
    void EnableGroup();

    TComponentRef<TCustomBarSeries> FSeries{this};
    bool FLoading = true;
};

void RegisterStackBarSeriesEditor();
