// chart/tools/toolsgallery.h: TTeeToolsGallery, "Chart Tools Gallery", the dialog that offers
// every registered chart tool type to add.
#pragma once

#include "platform/forms/form.h"

#include <memory>
#include <string>
#include <vector>

class TButton;
class TListBox;
class TMetaClass;
class TToolClassItem;

class TTeeToolsGallery : public TForm {
public:
    explicit TTeeToolsGallery(TComponent* AOwner);
    ~TTeeToolsGallery() override;

    TListBox* LBTool;
    TButton* BOk;
    TButton* BCan;

    // The tool class of the selected item; nil when none is selected.
    const TMetaClass* SelectedTool() const;

    void FormShow(TObject* Sender);

private:
    void FillList();
    void DrawItem(int Index, const TRect& Rect, bool Selected);

    std::vector<std::unique_ptr<TToolClassItem>> FItems;
};

// The description a tool class shows: that of a temporary tool of the class.
std::string ToolClassDescription(const TMetaClass* ToolClass);
