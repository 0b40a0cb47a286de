// dataaware/dialogs/wwrecordviewdialog.h: TwwRecordViewDialog, the current record of a dataset
// in a form built anew each time: a label and a data-aware control per field (vertical or
// horizontal layout, wwrecordviewbuilder.h), a navigator above and OK/Cancel below. The
// dialog serves the form's events: closing with its cancel question, posting or cancelling the
// record, giving borrowed controls back, resizing and staying on top.
#pragma once

#include "dataaware/dialogs/wwcustomdialog.h"
#include "dataaware/dialogs/wwnavtypes.h"
#include "dataaware/dialogs/wwrecordviewtypes.h"
#include "platform/dbctrls/navigatebuttons.h"
#include "platform/forms/form.h"
#include "platform/gfx/color.h"

#include <memory>
#include <string>
#include <vector>

class TButton;
class TControl;
class TDataLink;
class TDataSet;
class TDataSource;
class TFont;
class TMainMenu;
class TStrings;
class TwwController;
class TwwCustomControlItem;
class TwwDBNavigator;
class TwwEditFrame;
class TwwEditSpacing;
class TwwFormPosition;
class TwwMargin;
class TwwRecordViewForm;

class TwwRecordViewDialog : public TwwCustomDialog {
public:
    explicit TwwRecordViewDialog(TComponent* AOwner);
    ~TwwRecordViewDialog() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    TStrings* Selected() const { return FSelected.get(); }
    void SetSelected(const TStrings* Value);
    TwwRecordViewStyle Style() const { return FStyle; }
    void SetStyle(TwwRecordViewStyle Value) { FStyle = Value; }
    TwwRecordViewOptions Options() const { return FOptions; }
    void SetOptions(TwwRecordViewOptions Value) { FOptions = Value; }
    TwwRecordViewControlOptions ControlOptions() const { return FControlOptions; }
    void SetControlOptions(TwwRecordViewControlOptions Value) { FControlOptions = Value; }
    TwwRecordViewOKCancelOptions OKCancelOptions() const { return FOKCancelOptions; }
    void SetOKCancelOptions(TwwRecordViewOKCancelOptions Value) { FOKCancelOptions = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value) { FBorderStyle = Value; }
    TwwFormPosition* FormPosition() const { return FFormPosition.get(); }
    void SetFormPosition(const TwwFormPosition* Value);
    TwwMargin* Margin() const { return FMargin.get(); }
    void SetMargin(const TwwMargin* Value);
    TwwEditSpacing* EditSpacing() const { return FEditSpacing.get(); }
    void SetEditSpacing(const TwwEditSpacing* Value);
    int LinesPerMemoControl() const { return FLinesPerMemoControl; }
    void SetLinesPerMemoControl(int Value) { FLinesPerMemoControl = Value; }
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value);
    TFont* LabelFont() const { return FLabelFont.get(); }
    void SetLabelFont(const TFont* Value);
    TColor ReadOnlyColor() const { return FReadOnlyColor; }
    void SetReadOnlyColor(TColor Value) { FReadOnlyColor = Value; }
    TwwEditFrame* EditFrame() const { return FEditFrame.get(); }
    void SetEditFrame(const TwwEditFrame* Value);
    // Linking one copies its frame into EditFrame.
    TwwController* Controller() const { return FController; }
    void SetController(TwwController* Value);
    TStrings* ControlType() const { return FControlType.get(); }
    void SetControlType(const TStrings* Value);
    TStrings* PictureMasks() const { return FPictureMasks.get(); }
    void SetPictureMasks(const TStrings* Value);
    bool ControlInfoInDataset() const { return FControlInfoInDataset; }
    void SetControlInfoInDataset(bool Value) { FControlInfoInDataset = Value; }
    bool PictureMaskFromDataSet() const { return FPictureMaskFromDataSet; }
    void SetPictureMaskFromDataSet(bool Value) { FPictureMaskFromDataSet = Value; }
    // The application's navigator shown in the form in place of a created one; hidden while
    // the form is not up.
    TwwDBNavigator* Navigator() const { return FNavigator; }
    void SetNavigator(TwwDBNavigator* Value);
    TwwNavButtonNavStylesEx NavigatorButtons() const { return FNavigatorButtons; }
    void SetNavigatorButtons(TwwNavButtonNavStylesEx Value) { FNavigatorButtons = Value; }
    bool NavigatorFlat() const { return FNavigatorFlat; }
    void SetNavigatorFlat(bool Value) { FNavigatorFlat = Value; }
    // Accepted for stored forms and ignored.
    TButtonSet NavigatorVisibleButtons() const { return {}; }
    void SetNavigatorVisibleButtons(TButtonSet) {}
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value);

    TwwOnBeforeCreateControlEvent OnBeforeCreateControl;
    TwwOnAfterCreateControlEvent OnAfterCreateControl;
    TwwOnSetControlEffectsEvent OnSetControlEffects;
    TwwOnInitFormEvent OnInitDialog;
    TwwOnInitFormEvent OnCloseDialog;
    TwwOnInitFormEvent OnResizeDialog;
    TwwCancelEvent OnCancelWarning;

    // Modal: true when the form closed with OK. Non-modal: true once shown; false while a form
    // of an earlier run is still up (it is brought forward).
    bool Execute() override;
    TDataSet* GetPrimaryDataSet() override;

    // Slots, in order.
    virtual bool IsSingleLine(TControl* Control) const;
    virtual void DoBeforeCreateControl(TwwRecordViewForm* Form, TField* CurField, bool& Accept);
    virtual void DoAfterCreateControl(TwwRecordViewForm* Form, TField* CurField, TControl* Control);
    virtual void DoSetControlEffects(TwwRecordViewForm* Form, TField* CurField, TControl* Control,
                                     TwwEditFrame* Frame, TwwButtonEffects* Effects);
    virtual void DoInitDialog(TwwRecordViewForm* Form);
    virtual void DoCloseDialog(TwwRecordViewForm* Form);
    virtual void DoCancelWarning(bool& CanClose);
    virtual void OKClick();
    virtual void CancelClick();

    // The form while it is up; its buttons; what the layout made.
    TwwRecordViewForm* Form() const { return FForm; }
    TButton* OKButton() const { return FOKButton; }
    TButton* CancelButton() const { return FCancelButton; }
    TwwRecordViewCloseReason CloseReason() const { return FCloseReason; }
    const std::vector<TControl*>& CreatedControls() const { return FControls; }
    const std::vector<TControl*>& CreatedLabels() const { return FLabels; }
    int EditColumnLeft() const { return FEditColumnLeft; }
    int NeededWidth() const { return FNeededWidth; }
    int NeededHeight() const { return FNeededHeight; }
    std::size_t BorrowedCount() const { return FBorrowed.size(); }

private:
    friend class TwwRecordViewBuilder;
    friend class TwwRecordViewForm;

    // The form's parts: navigator panel, record panel, OK/Cancel panel, scroll box.
    void BuildFormFrame();
    void PlaceForm();
    void ReturnNavigator();
    void ReturnBorrowedControls();
    bool AnyControlModified() const;
    void FormCloseQuery(bool& CanClose);
    void FormClose(TCloseAction& Action);
    void CloseRefused();
    void FormShow();
    void FormResize();
    // Narrow: OK and Cancel go to the left when the form is too narrow for both.
    void PlaceOKCancel(int FormWidth, bool Narrow = false);
    void PutLabelBelow(TControl* Control, TControl* Label) const;
    void MarkControlsNotModified();
    void ForgetForm();

    std::unique_ptr<TDataLink> FDataLink;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
    std::unique_ptr<TStrings> FSelected;
    TwwRecordViewStyle FStyle = rvsVertical;
    TwwRecordViewOptions FOptions = wwDefaultRecordViewOptions;
    TwwRecordViewControlOptions FControlOptions;
    TwwRecordViewOKCancelOptions FOKCancelOptions = wwDefaultRecordViewOKCancelOptions;
    std::string FCaption = "Record View";
    TFormBorderStyle FBorderStyle = bsSizeable;
    std::unique_ptr<TwwFormPosition> FFormPosition;
    std::unique_ptr<TwwMargin> FMargin;
    std::unique_ptr<TwwEditSpacing> FEditSpacing;
    int FLinesPerMemoControl = 2;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TFont> FLabelFont;
    TColor FReadOnlyColor = clInactiveCaptionText;
    std::unique_ptr<TwwEditFrame> FEditFrame;
    TComponentRef<TwwController> FController{this};
    std::unique_ptr<TStrings> FControlType;
    std::unique_ptr<TStrings> FPictureMasks;
    bool FControlInfoInDataset = true;
    bool FPictureMaskFromDataSet = true;
    TComponentRef<TwwDBNavigator> FNavigator{this, [this] { FNavigatorLent = false; }};
    TwwNavButtonNavStylesEx FNavigatorButtons;
    bool FNavigatorFlat = true;
    TComponentRef<TMainMenu> FMenu{this};

    TwwRecordViewForm* FForm = nullptr;
    TButton* FOKButton = nullptr;
    TButton* FCancelButton = nullptr;
    std::vector<TControl*> FControls;
    std::vector<TControl*> FLabels;
    TControl* FCurrentLabel = nullptr;
    TwwRecordViewCloseReason FCloseReason = crOther;
    int FEditColumnLeft = 0;
    int FNeededWidth = 0;
    int FNeededHeight = 0;
    TComponentRef<TWinControl> FNavigatorHome{this};
    bool FNavigatorLent = false;
    std::vector<std::unique_ptr<TwwCustomControlItem>> FBorrowed;
};

// Makes the dialog and its published properties known to the component stream; idempotent.
void PublishRecordViewDialog();
