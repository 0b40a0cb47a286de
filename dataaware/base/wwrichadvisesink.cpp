/*
 * Relays each advise notice from an embedded object to Notify with a code; only the save acts, and
 * only while the weakly held control still exists.
 */
#include "dataaware/base/wwrichadvisesink.h"

#include "dataaware/base/wwriched.h"
#include "platform/dbctrls/fielddatalink.h"

TwwRichEditAdviseSink::TwwRichEditAdviseSink(TwwDBRichEdit* Control)
{
    FControl = Control;
}

void TwwRichEditAdviseSink::OnDataChange(FORMATETC*, STGMEDIUM*)
{
    Notify(0);
}

void TwwRichEditAdviseSink::OnViewChange(DWORD, LONG)
{
    Notify(1);
}

void TwwRichEditAdviseSink::OnRename(IMoniker*)
{
    Notify(2);
}

void TwwRichEditAdviseSink::OnSave()
{
    Notify(3);
}

void TwwRichEditAdviseSink::OnClose()
{
    Notify(4);
}

void TwwRichEditAdviseSink::Notify(int Code)
{
    TwwDBRichEdit* Edit = FControl.Get();
    if (Code != 3 || Edit == nullptr)
        return;
    Edit->BeginFieldEdit();
    Edit->DataLink()->Modified();
    Edit->SetModified(true);
}
