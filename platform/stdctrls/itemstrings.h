// platform/stdctrls/itemstrings.h: TItemStrings, the Items of a list or combo box: every call goes
// to the box's window through its own message numbers.
#pragma once

#include "platform/rtl/stringlist.h"
#include "platform/ui/wintypes.h"

class TControl;

// The messages a box answers for its items and their selection (LB_ or CB_: the same
// operations under each box's own numbers), and what Add reports when it fails. A number left 0
// is one the box does not have.
struct TItemMessages {
    UINT GetCount = 0;
    UINT GetTextLen = 0;
    UINT GetText = 0;
    UINT GetItemData = 0;
    UINT SetItemData = 0;
    UINT AddString = 0;
    UINT InsertString = 0;
    UINT DeleteString = 0;
    UINT ResetContent = 0;
    UINT FindStringExact = 0;
    UINT GetCurSel = 0;
    UINT SetCurSel = 0;
    UINT GetCaretIndex = 0;
    UINT SetCaretIndex = 0;
    const char* AddFailed = "";

    // Whether Msg is one of the item or selection messages above.
    constexpr bool Takes(UINT Msg) const
    {
        const UINT All[] = {GetCount,  GetTextLen,   GetText,       GetItemData,  SetItemData,
                            AddString, InsertString, DeleteString,  ResetContent, FindStringExact,
                            GetCurSel, SetCurSel,    GetCaretIndex, SetCaretIndex};
        for (const UINT Item : All)
            if (Item != 0 && Item == Msg)
                return true;
        return false;
    }
};

class TItemStrings : public TStrings {
public:
    TItemStrings(TControl* AControl, const TItemMessages& AMessages)
        : Control(AControl), Messages(AMessages)
    {
    }

    int Count() const override;
    std::string Get(int Index) const override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    int Add(const std::string& S) override;
    int AddObject(const std::string& S, TObject* AObject) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;
    int IndexOf(const std::string& S) const override;

protected:
    TControl* Control;

private:
    TItemMessages Messages;
};
