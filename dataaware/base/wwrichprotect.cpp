// dataaware/base/wwrichprotect.cpp: protected text given way while a field loads.
#include "dataaware/base/wwrichprotect.h"

// The sender and range are ignored, so while this handler is installed every change to protected
// text is allowed.
void TRichProtectClass::ProtectChange(TObject*, int, int, bool& AllowChange)
{
    AllowChange = true;
}

// The control's current handler is saved before it is replaced, and the destructor puts it back.
TRichProtectAllowed::TRichProtectAllowed(TCustomRichEdit* Control)
    : FControl(Control), FSaved(Control->OnProtectChange),
      FHandler(std::make_unique<TRichProtectClass>())
{
    TRichProtectClass* Handler = FHandler.get();
    // The lambda holds only the raw pointer; FHandler owns the object until this guard is
    // destroyed.
    FControl->OnProtectChange = [Handler](TObject* Sender, int StartPos, int EndPos,
                                          bool& AllowChange) {
        Handler->ProtectChange(Sender, StartPos, EndPos, AllowChange);
    };
}

TRichProtectAllowed::~TRichProtectAllowed()
{
    FControl->OnProtectChange = FSaved;
}
