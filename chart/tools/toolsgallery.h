// chart/tools/toolsgallery.h: TTeeToolsGallery, "Chart Tools Gallery", the dialog that offers
// every registered chart tool type to add.
#pragma once

#include "platform/forms/form.h"

#include <string>

class TButton;
class TListBox;
class TMetaClass;

class TTeeToolsGallery : public TForm {
public:
    explicit TTeeToolsGallery(TComponent* AOwner);

    TListBox* LBTool;
    TButton* BOk;
    TButton* BCan;

    // The tool class of the selected item; nil when none is selected.
    const TMetaClass* SelectedTool() const;

    void FormShow(TObject* Sender);

private:
    void FillList();
};

// The description a tool class shows: that of a temporary tool of the class.
std::string ToolClassDescription(const TMetaClass* ToolClass);
