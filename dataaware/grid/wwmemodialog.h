// dataaware/grid/wwmemodialog.h: TwwMemoDialog, a long text edited in a modal window: a
// dataset field's (a memo or any other field) or, without a field, its own Lines; and
// TwwMemoDlg, that window, built in code: the memo, OK and Cancel, two optional user buttons on
// a panel. The grid opens it for memo cells; an application may place it and call Execute.
#pragma once

#include "platform/forms/controltypes.h"
#include "platform/forms/form.h"
#include "platform/rtl/component.h"
#include "platform/rtl/sets.h"

#include <functional>
#include <memory>
#include <string>

class TButton;
class TDataSource;
class TField;
class TFieldDataLink;
class TFont;
class TMemo;
class TPanel;
class TPopupMenu;
class TStringList;
class TStrings;
class TwwMemoDlg;

enum TwwMemoAttribute { mSizeable, mWordWrap, mGridShow, mViewOnly, mDisableDialog };
using TwwMemoAttributes = TSet<TwwMemoAttribute>;

inline const TwwMemoAttributes wwDefaultMemoAttributes{mSizeable, mWordWrap};

using TwwMemoDlgEvent = std::function<void(TwwMemoDlg* Dialog)>;
using TwwMemoUserButtonEvent = std::function<void(TwwMemoDlg* Dialog, TMemo* Memo)>;

class TwwMemoDialog : public TComponent {
public:
    explicit TwwMemoDialog(TComponent* AOwner);
    ~TwwMemoDialog() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    const std::string& DataField() const;
    void SetDataField(const std::string& Value);
    // The field edited: nil without a source, a dataset or a field name.
    TField* Field() const;
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value);
    TwwMemoAttributes MemoAttributes() const { return FMemoAttributes; }
    void SetMemoAttributes(TwwMemoAttributes Value) { FMemoAttributes = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    TStrings* Lines() const;
    void SetLines(const TStrings* Value);
    // Left and top 0: only the size is applied; a positive one: position and size; a negative
    // one (the grid's -1): the designed size, centred.
    int DlgLeft() const { return FDlgLeft; }
    void SetDlgLeft(int Value) { FDlgLeft = Value; }
    int DlgTop() const { return FDlgTop; }
    void SetDlgTop(int Value) { FDlgTop = Value; }
    int DlgWidth() const { return FDlgWidth; }
    void SetDlgWidth(int Value) { FDlgWidth = Value; }
    int DlgHeight() const { return FDlgHeight; }
    void SetDlgHeight(int Value) { FDlgHeight = Value; }
    // A non-empty caption shows that button.
    const std::string& UserButton1Caption() const { return FUserButton1Caption; }
    void SetUserButton1Caption(const std::string& Value) { FUserButton1Caption = Value; }
    const std::string& UserButton2Caption() const { return FUserButton2Caption; }
    void SetUserButton2Caption(const std::string& Value) { FUserButton2Caption = Value; }

    // The window while it is shown, else nil.
    TwwMemoDlg* Form() const { return FForm; }

    TwwMemoDlgEvent OnInitDialog;
    TwwMemoDlgEvent OnCloseDialog;
    TwwMemoUserButtonEvent OnUserButton1Click;
    TwwMemoUserButtonEvent OnUserButton2Click;

    virtual void DoInitDialog();
    virtual void DoCloseDialog();
    // Runs the window; true when the user confirmed with OK (the text is written back then).
    virtual bool Execute();

private:
    std::unique_ptr<TFieldDataLink> FDataLink;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TStringList> FLines;
    TwwMemoAttributes FMemoAttributes = wwDefaultMemoAttributes;
    std::string FCaption;
    int FDlgLeft = 0;
    int FDlgTop = 0;
    int FDlgWidth = 561;
    int FDlgHeight = 396;
    std::string FUserButton1Caption;
    std::string FUserButton2Caption;
    TwwMemoDlg* FForm = nullptr;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
};

class TwwMemoDlg : public TForm {
public:
    explicit TwwMemoDlg(TComponent* AOwner);
    ~TwwMemoDlg() override;

    TMemo* Memo = nullptr;
    TPanel* UserButtonPanel = nullptr;
    TButton* UserButton1 = nullptr;
    TButton* UserButton2 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TButton* OKBtn = nullptr;
    TButton* CancelBtn = nullptr;

    // The component the window runs for.
    TwwMemoDialog* MemoDialog() const { return FMemoDialog; }
    void SetMemoDialog(TwwMemoDialog* Value) { FMemoDialog = Value; }
    // Font and caption given at the first show; the bounds asked for (see DlgLeft).
    void SetPendingLook(const TFont* AFont, const std::string& ACaption);
    void SetRequestedBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect RequestedBounds() const { return FRequestedBounds; }
    bool OKPressed() const { return FOKPressed; }
    // The memo is read-only and there is no Cancel.
    bool Editable() const { return FEditable; }
    void SetEditable(bool Value);

    void ResizeControls(TObject* Sender);
    void OKBtnClick(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormShow(TObject* Sender);
    void MemoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void UserButton1Click(TObject* Sender);
    void UserButton2Click(TObject* Sender);
    void MemoChange(TObject* Sender);

protected:
    void KeyPress(char& Key) override;

private:
    void PlaceUserButtons();

    TwwMemoDialog* FMemoDialog = nullptr;
    std::unique_ptr<TFont> FPendingFont;
    std::string FPendingCaption;
    TRect FRequestedBounds;
    bool FShownOnce = false;
    bool FOKPressed = false;
    bool FEditable = true;
};

// Makes the published class known to the stream; idempotent.
void RegisterWwMemoDialog();
