// platform/stdctrls/customrichedit.h: TCustomRichEdit, the class library's rich edit over the
// "RICHEDIT" window of its own library (a descendant may subclass a later one): formatted Lines,
// the selection's and the default text's attributes, the selection's paragraph, plain or rich
// text, finding, printing inside PageRect, and the events of selection, protection and size;
// and TRichEdit.
#pragma once

#include "platform/rtl/sets.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/paraattributes.h"
#include "platform/stdctrls/richconversion.h"
#include "platform/stdctrls/textattributes.h"

#include <functional>
#include <memory>
#include <string>

class TMemoryStream;
class TRichEditStrings;

enum TSearchType { stWholeWord, stMatchCase };
using TSearchTypes = TSet<TSearchType>;

using TRichEditResizeEvent = std::function<void(TObject* Sender, const TRect& Rect)>;
// The window goes while the clipboard holds its copy: SaveClipboard false takes it off.
using TRichEditSaveClipboard =
    std::function<void(TObject* Sender, int NumObjects, int NumChars, bool& SaveClipboard)>;
using TRichEditProtectChange =
    std::function<void(TObject* Sender, int StartPos, int EndPos, bool& AllowChange)>;

class TCustomRichEdit : public TCustomMemo {
public:
    explicit TCustomRichEdit(TComponent* AOwner);
    ~TCustomRichEdit() override;

    TRichEditStrings* RichLines() const;
    TTextAttributes* DefAttributes() const { return FDefAttributes.get(); }
    void SetDefAttributes(const TTextAttributes* Value) { FDefAttributes->Assign(Value); }
    TTextAttributes* SelAttributes() const { return FSelAttributes.get(); }
    void SetSelAttributes(const TTextAttributes* Value) { FSelAttributes->Assign(Value); }
    TParaAttributes* Paragraph() const { return FParagraph.get(); }
    bool HideScrollBars() const { return FHideScrollBars; }
    void SetHideScrollBars(bool Value);
    // Lines load and save plain text instead of rich text.
    bool PlainText() const;
    void SetPlainText(bool Value);
    // The printed page's area in printer pixels; empty: the whole page.
    const TRect& PageRect() const { return FPageRect; }
    void SetPageRect(const TRect& Value) { FPageRect = Value; }

    // The selection through the window (positions count a paragraph end as one).
    std::string SelText() const override;

    // Where SearchStr first occurs in [StartPos, StartPos + Length), or -1.
    int FindText(const std::string& SearchStr, int StartPos, int Length,
                 TSearchTypes Options) const;
    // The whole text on the printer, page by page, under Caption as the job's title.
    virtual void Print(const std::string& Caption);

    TRichEditResizeEvent OnResizeRequest;
    TRichEditProtectChange OnProtectChange;
    TRichEditSaveClipboard OnSaveClipboard;
    TNotifyEvent OnSelectionChange;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    virtual void SelectionChange();
    virtual void RequestSize(const TRect& Rect);
    virtual bool ProtectChange(int StartPos, int EndPos);
    // Whether the copy stays on the clipboard when the window goes.
    virtual bool SaveClipboard(int NumObjects, int NumChars);

    void CNNotify(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void WMRButtonUp(TMessage& Message);
    void WMMouseWheel(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    std::unique_ptr<TTextAttributes> FDefAttributes;
    std::unique_ptr<TTextAttributes> FSelAttributes;
    std::unique_ptr<TParaAttributes> FParagraph;
    bool FHideScrollBars = true;
    TRect FPageRect;
    // The text with its formats while the window is made anew.
    std::unique_ptr<TMemoryStream> FKept;
};

class TRichEdit : public TCustomRichEdit {
public:
    explicit TRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {}
};
