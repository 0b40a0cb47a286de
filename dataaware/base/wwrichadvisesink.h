// dataaware/base/wwrichadvisesink.h: TwwRichEditAdviseSink, told by an object of a bound rich
// edit that its program saved it: the control's field goes into edit and the control is marked
// modified. It holds the control weakly, so a sink an object keeps past the control does nothing.
#pragma once

#include "platform/rtl/component.h"
#include "platform/ui/oleobject.h"

class TwwDBRichEdit;

class TwwRichEditAdviseSink : public TInterfacedObject<IAdviseSink> {
public:
    explicit TwwRichEditAdviseSink(TwwDBRichEdit* Control);

    // Each notice calls Notify with its code: 0 data change, 1 view change, 2 rename, 3 save,
    // 4 close.
    void OnDataChange(FORMATETC* Format, STGMEDIUM* Medium) override;
    void OnViewChange(DWORD Aspect, LONG Index) override;
    void OnRename(IMoniker* Moniker) override;
    void OnSave() override;
    void OnClose() override;

    TwwDBRichEdit* Control() const { return FControl.Get(); }

protected:
    // Only the save acts: BeginFieldEdit, the data link modified, Modified set.
    virtual void Notify(int Code);

private:
    TComponent FHolder{nullptr};
    TComponentRef<TwwDBRichEdit> FControl{&FHolder};
};
