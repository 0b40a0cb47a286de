/*
 * Adds a selected embedded object's items to a rich edit's context menu and runs the object's
 * verbs. Rebuild asks the window's object interface for the selection's object and holds one
 * reference to it. It then appends a separator, a properties item and a submenu of the verbs that
 * ReadVerbs collects. Each verb item's tag is its list index, which RunVerb maps back to a verb
 * number. The top-level items are tracked through references owned by FHolder, so later passes can
 * remove them. The control's side feeds the popup menu and right-click caret moves through this.
 */
#include "dataaware/base/wwrichobjectitems.h"

#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichintl.h"
#include "dataaware/base/wwrichlinks.h"
#include "dataaware/base/wwrichreobject.h"
#include "platform/forms/menus.h"
#include "platform/richtext/richeditole.h"
#include "platform/ui/messages.h"
#include "platform/ui/oleauto.h"
#include "platform/ui/olecheck.h"
#include "platform/ui/oleobject.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

TwwRichObjectItems::TwwRichObjectItems(TwwCustomRichEdit* Rich) : FRich(Rich) {}

TwwRichObjectItems::~TwwRichObjectItems()
{
    ClearItems();
    SetSelectedObject(nullptr);
}

void TwwRichObjectItems::SetSelectedObject(IOleObject* Object)
{
    // AddRef comes before Release, so setting the already held object again never drops it to zero
    // in between.
    if (Object != nullptr)
        Object->AddRef();
    if (FSelected != nullptr)
        FSelected->Release();
    FSelected = Object;
}

void TwwRichObjectItems::ClearItems()
{
    // FAdded is emptied before any item is deleted; an item its menu already freed reads as null,
    // and deleting null does nothing.
    std::vector<std::unique_ptr<TComponentRef<TMenuItem>>> Items = std::move(FAdded);
    FAdded.clear();
    for (const auto& Item : Items)
        delete Item->Get();
}

std::vector<TMenuItem*> TwwRichObjectItems::Added() const
{
    std::vector<TMenuItem*> Result;
    for (const auto& Item : FAdded)
        if (Item->Get() != nullptr)
            Result.push_back(Item->Get());
    return Result;
}

void TwwRichObjectItems::ClearVerbs()
{
    FVerbs.clear();
}

void TwwRichObjectItems::ReadVerbs()
{
    ClearVerbs();
    if (FSelected == nullptr)
        return;
    IEnumOLEVERB* Enum = nullptr;
    if (FAILED(FSelected->EnumVerbs(&Enum)) || Enum == nullptr)
        return;
    for (;;) {
        OLEVERB Verb;
        ULONG Fetched = 0;
        if (Enum->Next(1, &Verb, &Fetched) != S_OK || Fetched != 1)
            break;
        // The name is copied before its task memory is freed.
        const std::string Name = Verb.lpszVerbName != nullptr ? Verb.lpszVerbName : "";
        CoTaskMemFree(Verb.lpszVerbName);
        // Reading stops at the first negative verb or the first verb not meant for a container's
        // menu, even if later ones would qualify.
        if (Verb.lVerb < 0 || (Verb.grfAttribs & OLEVERBATTRIB_ONCONTAINERMENU) == 0)
            break;
        FVerbs.push_back(
            TVerb{Name, Verb.lVerb & 0xFFFF, static_cast<unsigned>(Verb.fuFlags & 0xFFFF)});
    }
    Enum->Release();
}

void TwwRichObjectItems::RunVerb(int Index)
{
    IRichEditOle* Ole = FRich->RichEditOle();
    if (Ole == nullptr || FSelected == nullptr)
        return;
    // Index 0 and negative indexes other than -65536 pass straight through as the verb number;
    // Index 2, for example, runs FVerbs[2].Verb.
    LONG Verb = Index;
    if (Index > 0) {
        if (FVerbs.empty())
            ReadVerbs();
        if (Index >= static_cast<int>(FVerbs.size()))
            throw EOleError("Invalid Verb");
        Verb = FVerbs[static_cast<std::size_t>(Index)].Verb;
    } else if (Index == -65536) {
        Verb = 0;
    }
    IOleClientSite* Site = nullptr;
    OleCheck(Ole->GetClientSite(&Site));
    const TRect Rect = FRich->ClientRect();
    const HRESULT Result = FSelected->DoVerb(Verb, nullptr, Site, 0, FRich->Handle(), &Rect);
    // The site is released before OleCheck can throw on a failed verb.
    if (Site != nullptr)
        Site->Release();
    OleCheck(Result);
}

void TwwRichObjectItems::Rebuild(TPopupMenu* Menu)
{
    ClearItems();
    IRichEditOle* Ole = FRich->RichEditOle();
    REOBJECT Record;
    Record.cbStruct = REOBJECT_SYSTEM_SIZE;
    // With no interface, a failed query or no object, the held object and verbs are cleared, so
    // nothing stale is offered.
    if (Ole == nullptr || FAILED(Ole->GetObject(REO_IOB_SELECTION, &Record, REO_GETOBJ_POLEOBJ)) ||
        Record.poleobj == nullptr) {
        SetSelectedObject(nullptr);
        ClearVerbs();
        return;
    }
    SetSelectedObject(Record.poleobj);
    // GetObject handed over a reference; SetSelectedObject took its own, so this drops the extra
    // one.
    Record.poleobj->Release();
    const TwwRichEditPopupMenuLabels* Labels = RichEditIntlTexts().PopupMenuLabels();
    TwwCustomRichEdit* Rich = FRich;
    auto Add = [&](TMenuItem* Parent, const std::string& Caption) {
        auto* Item = new TMenuItem(Menu);
        Item->SetCaption(Caption);
        Item->SetTag(0);
        Parent->Add(Item);
        return Item;
    };
    // Only the three top-level items are kept; the verb items sit under the object submenu.
    auto Keep = [this](TMenuItem* Item) {
        FAdded.push_back(std::make_unique<TComponentRef<TMenuItem>>(&FHolder));
        *FAdded.back() = Item;
    };
    Keep(Add(Menu->Items(), "-"));
    TMenuItem* Properties = Add(Menu->Items(), Labels->ObjectPropertiesCaption());
    Properties->OnClick = [Rich](TObject*) { Rich->ShowObjectProperties(); };
    Keep(Properties);
    TMenuItem* Object = Add(Menu->Items(), OleUserType(FSelected, USERCLASSTYPE_FULL) + " &Object");
    Keep(Object);
    // Read-only: the object submenu still shows, but it is disabled and gets no verb items.
    if (FRich->GetReadOnly()) {
        Object->SetEnabled(false);
        return;
    }
    ReadVerbs();
    for (std::size_t I = 0; I < FVerbs.size(); ++I) {
        TMenuItem* Item = Add(Object, FVerbs[I].Name);
        Item->SetTag(static_cast<int>(I));
        Item->SetDefault(FVerbs[I].Verb == 0);
        // The click reads the tag at run time and passes it to RunVerb as the index.
        Item->OnClick = [this, Item](TObject*) { RunVerb(static_cast<int>(Item->Tag())); };
    }
}

// ---- the control's side

TPopupMenu* TwwCustomRichEdit::GetPopupMenu()
{
    TPopupMenu* Menu = PopupMenu();
    if (Menu == nullptr)
        return nullptr;
    Menu->SetPopupComponent(this);
    // Object items are rebuilt only with reoAdjustPopupMenu and an object interface present.
    if (FOleOptions.Contains(reoAdjustPopupMenu) && RichEditOle() != nullptr)
        FObjectItems->Rebuild(Menu);
    return Menu;
}

void TwwCustomRichEdit::DoContextPopup(TPoint MousePos, bool& Handled)
{
    TCustomRichEdit::DoContextPopup(MousePos, Handled);
    // The menu is prepared only when the base class left the popup unhandled.
    if (!Handled)
        GetPopupMenu();
}

// The press and release of a right click's caret move: a link under it is not followed.
void TwwCustomRichEdit::ClickWithoutLinks(int X, int Y)
{
    const LPARAM At = MakeLParam(X, Y);
    SendMessage(WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At);
    // The press is sent synchronously and may arm a link under the point; disarming before the
    // release keeps the release from opening it, and the second disarm leaves nothing armed.
    FLinks->Disarm();
    SendMessage(WindowHandle(), WM_LBUTTONUP, 0, At);
    FLinks->Disarm();
}
