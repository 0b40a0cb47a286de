// chart/tools/toolspage.h: TFormTeeTools, the "Tools" page of the chart editor: the chart's
// tools listed, added from the tools gallery, deleted, switched on and off and reordered, with
// the selected tool's own editor beside the list.
#pragma once

#include "platform/forms/form.h"

class TButton;
class TCheckBox;
class TCustomAxisPanel;
class TCustomForm;
class TListBox;
class TPanel;
class TSpeedButton;
class TSplitter;
class TTeeCustomTool;

class TFormTeeTools : public TForm {
public:
    // The chart is the Tag the page is embedded with (EmbedEditorForm).
    explicit TFormTeeTools(TComponent* AOwner);

    TCustomAxisPanel* Chart() const { return FChart; }
    // The tool of the selected row; nil when none is selected.
    TTeeCustomTool* SelectedTool() const;
    // The selected tool's editor form in Panel1; nil when it has none.
    TCustomForm* ToolEditor() const { return FToolEditor; }
    // Selects Tool's row and shows its editor; false when the chart has no such tool.
    bool SelectTool(TTeeCustomTool* Tool);

    TListBox* LBTools;
    TSplitter* Splitter1;
    TPanel* Panel1;
    TPanel* PTop;
    TButton* BAdd;
    TButton* BDelete;
    TCheckBox* CBActive;
    TSpeedButton* BMoveUp;
    TSpeedButton* BMoveDown;
    TPanel* PBottom;

    void FormShow(TObject* Sender);
    void LBToolsClick(TObject* Sender);
    void CBActiveClick(TObject* Sender);
    void BAddClick(TObject* Sender);
    void BDeleteClick(TObject* Sender);
    void BMoveUpClick(TObject* Sender);
    void BMoveDownClick(TObject* Sender);

private:
    void FillTools();
    void ShowSelectedTool();
    void FreeToolEditor();
    void ForgetTools();
    void UpdateMoveButtons();
    void MoveTool(int Delta);

    // A chart freed while the page is up takes its tools along: the rows go with them.
    TComponentRef<TCustomAxisPanel> FChart{this, [this] { ForgetTools(); }};
    TComponentRef<TCustomForm> FToolEditor{this};
    // CBActive writes nothing while it shows the selected tool.
    bool FShowing = false;
};
