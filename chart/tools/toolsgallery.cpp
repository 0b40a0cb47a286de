/*
 * Offers each class in TeeToolTypes as a row of a sorted, owner-drawn list, and hands the chosen
 * class back after the dialog closes with Add or a double-click. FormShow refills the list on
 * every showing. Each row's object is a TToolClassItem kept in FItems, so the list itself owns
 * nothing. A row's text and its picture both come from a throwaway tool of the class, which
 * NewTool makes and which is freed at once. SelectedTool reads the class back from the selected
 * row's object.
 */
#include "chart/tools/toolsgallery.h"

#include "chart/core/charttools.h"
#include "chart/core/teeseriestypes.h"
#include "chart/tools/pagecontrols.h"
#include "chart/tools/toolitemdraw.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/listbox.h"

#include <memory>

namespace {

// A temporary tool of ToolClass, without owner; nil when the class makes no tool.
std::unique_ptr<TTeeCustomTool> NewTool(const TMetaClass* ToolClass)
{
    // A null class, or one that cannot be created, yields nil. ToolClassDescription then falls
    // back to the class name or an empty string.
    if (ToolClass == nullptr || !ToolClass->CanCreate())
        return nullptr;
    // Made owns the object until the cast succeeds, so an object of any other type is freed on
    // return.
    std::unique_ptr<TComponent> Made(ToolClass->Create(nullptr));
    if (auto* Tool = dynamic_cast<TTeeCustomTool*>(Made.get())) {
        // Ownership passes from Made to the returned pointer; without the release the tool would
        // be freed twice.
        Made.release();
        return std::unique_ptr<TTeeCustomTool>(Tool);
    }
    return nullptr;
}

} // namespace

// The object of a gallery row: the tool class it stands for.
class TToolClassItem : public TObject {
public:
    explicit TToolClassItem(const TMetaClass* AClass) : Class(AClass) {}
    const TMetaClass* Class;
};

std::string ToolClassDescription(const TMetaClass* ToolClass)
{
    if (auto Tool = NewTool(ToolClass))
        return Tool->Description();
    return ToolClass ? ToolClass->ClassName() : std::string();
}

TTeeToolsGallery::TTeeToolsGallery(TComponent* AOwner) : TForm(AOwner)
{
    SetName("TeeToolsGallery");
    SetCaption("Chart Tools Gallery");
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(256);
    SetClientHeight(265);
    LBTool = NewControl<TListBox>(this, this, "LBTool", 8, 8, 240, 216);
    // Sorting orders the rows by description rather than by TeeToolTypes, so each row finds its
    // class through its object and never through its index.
    LBTool->SetSorted(true);
    LBTool->SetStyle(lbOwnerDrawFixed);
    LBTool->SetItemHeight(18);
    BOk = NewControl<TButton>(this, this, "BOk", 92, 232, 75, 25, "&Add");
    BOk->SetDefault(true);
    BOk->SetModalResult(mrOk);
    BCan = NewControl<TButton>(this, this, "BCan", 173, 232, 75, 25, "Cancel");
    BCan->SetCancel(true);
    BCan->SetModalResult(mrCancel);
    LBTool->OnDrawItem = [this](TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
        DrawItem(Index, Rect, State.Contains(odSelected));
    };
    // A double-click closes the dialog the same way Add does.
    LBTool->OnDblClick = [this](TObject*) { SetModalResult(mrOk); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

TTeeToolsGallery::~TTeeToolsGallery() = default;

void TTeeToolsGallery::FormShow(TObject*)
{
    FillList();
}

void TTeeToolsGallery::FillList()
{
    // The rows are cleared before FItems frees the items, so no row points at a freed item.
    LBTool->Items()->Clear();
    FItems.clear();
    const TTeeToolTypes& Types = TeeToolTypes();
    for (int i = 0; i < Types.Count(); ++i) {
        FItems.push_back(std::make_unique<TToolClassItem>(Types.Items(i)));
        LBTool->Items()->AddObject(ToolClassDescription(Types.Items(i)), FItems.back().get());
    }
}

const TMetaClass* TTeeToolsGallery::SelectedTool() const
{
    const int Index = LBTool->ItemIndex();
    if (Index < 0)
        return nullptr;
    // A row whose object is not a TToolClassItem gives nil rather than a wrong pointer.
    auto* Item = dynamic_cast<TToolClassItem*>(LBTool->Items()->Objects(Index));
    return Item ? Item->Class : nullptr;
}

void TTeeToolsGallery::DrawItem(int Index, const TRect& Rect, bool Selected)
{
    auto* Item = dynamic_cast<TToolClassItem*>(LBTool->Items()->Objects(Index));
    // The picture comes from a tool of the class, made for the drawing only.
    const auto Tool = NewTool(Item ? Item->Class : nullptr);
    DrawToolItem(LBTool, Rect, Selected, Tool.get(), LBTool->Items()->Strings(Index));
}
