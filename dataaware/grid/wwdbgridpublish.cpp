// dataaware/grid/wwdbgridpublish.cpp: what TwwDBGrid publishes, with its defaults, and the
// objects it owns (IniAttributes, ExportOptions, DittoAttributes, LineColors; PaintOptions publish
// their own).
// Properties kept by a part are read and written through that part.
#include "dataaware/grid/wwdbgrid.h"

#include "dataaware/grid/wwibutton.h"
#include "platform/db/datasource.h"
#include "platform/forms/menus.h"
#include "platform/forms/sizeconstraints.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/properties.h"

#include <utility>

namespace {

// Describes the objects the grid owns and publishes as sub-objects. Each TPublished chain adds
// properties by name with a getter and a setter, and each .Default applies to the property just
// before it. The enumerations those properties use are registered ahead of the chain that refers
// to them.
void PublishOwnedObjects()
{
    // Ditto direction names. The DittoDirection property below defaults to wwDittoPrior.
    RegisterEnumeration<TwwDittoDirection>({"wwDittoPrior", "wwDittoNext", "wwDittoPriorOrNext"});
    // Names for the members of the ditto option set. Options defaults to the empty set, so a fresh
    // object publishes none of these options.
    RegisterEnumeration<TwwDittoOption>(
        {"wwdoSkipBlobFields", "wwdoSkipReadOnlyFields", "wwdoSkipHiddenFields"});
    using D = TwwDittoAttributes;
    // The fourth argument of each shortcut property names its published type, here TShortCut. Both
    // shortcuts default to 0.
    TPublished<D>()
        .Property("DittoDirection", &D::DittoDirection, &D::SetDittoDirection)
        .Default(wwDittoPrior)
        .Property("ShortCutDittoField", &D::ShortCutDittoField, &D::SetShortCutDittoField,
                  "TShortCut")
        .Default(0)
        .Property("ShortCutDittoRecord", &D::ShortCutDittoRecord, &D::SetShortCutDittoRecord,
                  "TShortCut")
        .Default(0)
        .Property("Options", &D::Options, &D::SetOptions)
        .Default(TwwDittoOptions{});

    using L = TwwGridLineColors;
    // Four line colours, each published with the type name TColor. The defaults are clSilver for
    // data lines, clBtnHighlight for highlight, clBtnShadow for shadow and clBlack for fixed
    // lines.
    TPublished<L>()
        .Property("DataColor", &L::DataColor, &L::SetDataColor, "TColor")
        .Default(clSilver)
        .Property("HighlightColor", &L::HighlightColor, &L::SetHighlightColor, "TColor")
        .Default(clBtnHighlight)
        .Property("ShadowColor", &L::ShadowColor, &L::SetShadowColor, "TColor")
        .Default(clBtnShadow)
        .Property("FixedColor", &L::FixedColor, &L::SetFixedColor, "TColor")
        .Default(clBlack);

    using I = TwwIniAttributes;
    // FileName and SectionName are read through StoredFileName and StoredSectionName but written
    // through SetFileName and SetSectionName. The published value is therefore what the Stored
    // getters return, not necessarily the text that was set. Enabled and SaveToRegistry default to
    // false, and Delimiter defaults to ";;".
    TPublished<I>()
        .Property("Enabled", &I::Enabled, &I::SetEnabled)
        .Default(false)
        .Property("SaveToRegistry", &I::SaveToRegistry, &I::SetSaveToRegistry)
        .Default(false)
        .Property("FileName", &I::StoredFileName, &I::SetFileName)
        .Default("")
        .Property("SectionName", &I::StoredSectionName, &I::SetSectionName)
        .Default("")
        .Property("Delimiter", &I::Delimiter, &I::SetDelimiter)
        .Default(";;")
        .Property("CheckNewFields", &I::CheckNewFields, &I::SetCheckNewFields)
        .Default(false);

    // Export formats. ExportType below defaults to wwgetTxt.
    RegisterEnumeration<TwwGridExportType>({"wwgetTxt", "wwgetHTML", "wwgetSYLK", "wwgetXML"});
    // Thirteen save options. The Options property of the export settings defaults to the set
    // wwDefaultExportOptions.
    RegisterEnumeration<TwwExportSaveOption>(
        {"esoShowHeader", "esoShowFooter", "esoDynamicColors", "esoShowTitle", "esoDblQuoteFields",
         "esoSaveSelectedOnly", "esoAddControls", "esoBestColFit", "esoShowRecordNo", "esoEmbedURL",
         "esoShowAlternating", "esoTransparentGrid", "esoClipboard"});
    using E = TwwExportOptions;
    // Export settings default to a comma delimiter, no file or title name, an output width of 0
    // twips and an HTML border width of 1.
    TPublished<E>()
        .Property("ExportType", &E::ExportType, &E::SetExportType)
        .Default(wwgetTxt)
        .Property("Delimiter", &E::Delimiter, &E::SetDelimiter)
        .Default(",")
        .Property("FileName", &E::FileName, &E::SetFileName)
        .Default("")
        .Property("Options", &E::Options, &E::SetOptions)
        .Default(wwDefaultExportOptions)
        .Property("TitleName", &E::TitleName, &E::SetTitleName)
        .Default("")
        .Property("OutputWidthinTwips", &E::OutputWidthinTwips, &E::SetOutputWidthinTwips)
        .Default(0)
        .Property("HTMLBorderWidth", &E::HTMLBorderWidth, &E::SetHTMLBorderWidth)
        .Default(1);
}

// Registers names for the option sets and enumerations of the grid's own properties: grid options,
// key options, multi-select, edit-control options, line style, pad style, memo attributes and
// indicator colour.
void RegisterGridEnumerations()
{
    // Thirty grid option names. The Options property defaults to wwDefaultGridOptions.
    // TwwDBLookupList builds its grid options from five of these: dgRowSelect,
    // dgRowLinesDisableFixed, dgColLines, dgRowLines and dgTitles.
    RegisterEnumeration<TwwDBGridOption>({"dgEditing",
                                          "dgAlwaysShowEditor",
                                          "dgTitles",
                                          "dgIndicator",
                                          "dgColumnResize",
                                          "dgColLines",
                                          "dgRowLines",
                                          "dgTabs",
                                          "dgRowSelect",
                                          "dgAlwaysShowSelection",
                                          "dgConfirmDelete",
                                          "dgCancelOnExit",
                                          "dgWordWrap",
                                          "dgPerfectRowFit",
                                          "dgMultiSelect",
                                          "dgShowFooter",
                                          "dgFooter3DCells",
                                          "dgNoLimitColSize",
                                          "dgTrailingEllipsis",
                                          "dgShowCellHint",
                                          "dgTabExitsOnLastCol",
                                          "dgFixedResizable",
                                          "dgFixedEditable",
                                          "dgProportionalColResize",
                                          "dgRowResize",
                                          "dgRowLinesDisableFixed",
                                          "dgColLinesDisableFixed",
                                          "dgFixedProportionalResize",
                                          "dgHideBottomDataLine",
                                          "dgDblClickColSizing"});
    // KeyOptions defaults to dgAllowDelete and dgAllowInsert. dgEnterToTab stays off unless it is
    // set.
    RegisterEnumeration<TwwDBGridKeyOption>({"dgEnterToTab", "dgAllowDelete", "dgAllowInsert"});
    // MultiSelectOptions defaults to the empty set.
    RegisterEnumeration<TwwMultiSelectOption>({"msoAutoUnselect", "msoShiftSelect"});
    // EditControlOptions defaults to ecoSearchOwnerForm alone.
    RegisterEnumeration<TwwEditControlOption>(
        {"ecoCheckboxSingleClick", "ecoSearchOwnerForm", "ecoDisableCustomControls",
         "ecoDisableDateTimePicker", "ecoDisableEditorIfReadOnly"});
    // LineStyle defaults to glsDynamic. Its setter in the grid chain also invalidates the grid.
    RegisterEnumeration<TwwGridLineStyle>({"glsSingle", "gls3D", "glsDynamic"});
    // PadColumnStyle defaults to pcsPadHeaderAndData.
    RegisterEnumeration<TwwPadColumnStyle>({"pcsPlain", "pcsPadHeader", "pcsPadHeaderAndData"});
    // MemoAttributes defaults to mSizeable and mWordWrap.
    RegisterEnumeration<TwwMemoAttribute>(
        {"mSizeable", "mWordWrap", "mGridShow", "mViewOnly", "mDisableDialog"});
    // These are the same two names, in the same order, as the TwwGridIndicatorColor declaration in
    // wwdbgrid.h. IndicatorColor is published with Stored(false).
    RegisterEnumeration<TwwGridIndicatorColor>({"icBlack", "icYellow"});
}

// An event kept by a part, read and written through the part Part gives.
template <class PartOf, class Owner, class E>
auto ReadVia(PartOf Part, E Owner::*Member)
{
    // Builds a getter for an event member of a part. Part maps the grid to the part's pointer and
    // Member selects the field. The lambda's deduced return type is a value, so a read yields a
    // copy of the event, and changing that copy leaves the part's handler untouched.
    return [Part, Member](const TwwDBGrid& Grid) { return Part(Grid)->*Member; };
}
// Builds the matching setter. It passes the non-const grid to Part, whose selector lambdas take a
// const grid. The write compiles because the part accessors are const yet return pointers to
// non-const parts, as CellControls() does.
template <class PartOf, class Owner, class E>
auto WriteVia(PartOf Part, E Owner::*Member)
{
    // Assigns the whole event object, replacing any handler the part held. Assigning an empty
    // event leaves the member empty.
    return [Part, Member](TwwDBGrid& Grid, const E& Value) { Part(Grid)->*Member = Value; };
}

} // namespace

// Describes and registers TwwDBGrid and everything it depends on, at most once per program. Later
// calls only touch the already initialised flag.
void PublishDBGrid()
{
    // The flag is a function-local static, so its initialiser runs on the first call only, and
    // concurrent first calls wait for it. If the initialiser throws, the flag stays uninitialised,
    // and the next call runs the whole block again, repeating any registrations that had already
    // succeeded.
    static const bool Done = [] {
        // Shared control properties and the paint options' own descriptions come first, then the
        // owned objects and the enumerations. This puts every type used by the grid's chain below
        // ahead of it.
        PublishControlProperties();
        PublishGridPaintOptions();
        PublishOwnedObjects();
        RegisterGridEnumerations();
        using G = TwwDBGrid;
        // Part selectors for ReadVia and WriteVia. Each maps a grid to one of its parts, and event
        // properties kept by that part are read and written through it.
        auto Painter = [](const G& Grid) { return Grid.Painter(); };
        auto Input = [](const G& Grid) { return Grid.Input(); };
        auto Editing = [](const G& Grid) { return Grid.Editing(); };
        auto Mouse = [](const G& Grid) { return Grid.Mouse(); };
        auto Cells = [](const G& Grid) { return Grid.CellControls(); };
        // In the grid's chain, a property is given by getter and setter member pointers, or by
        // lambdas when its value lives in a part. .Field publishes an event member of the grid
        // itself. .Default and .Stored apply to the property just before them: IndicatorButton and
        // IndicatorColor have Stored(false), and Ctl3D is stored only when ParentCtl3D is false.
        // Object-valued properties copy the given object into the grid's own instance with Assign.
        // These are ControlType, PictureMasks, Constraints and LineColors here, and IniAttributes
        // and ExportOptions through their setters.
        TPublished<G>()
            .Property("DisableThemes", &G::DisableThemes, &G::SetDisableThemes)
            .Default(false)
            .Property(
                "DittoAttributes", [](const G& Grid) { return Grid.Input()->DittoAttributes(); },
                [](G& Grid, TwwDittoAttributes* Value) { Grid.Input()->SetDittoAttributes(Value); })
            .Property("DisableThemesInTitle", &G::DisableThemesInTitle, &G::SetDisableThemesInTitle)
            .Default(false)
            .Property(
                "LineStyle", [](const G& Grid) { return Grid.Painter()->LineStyle(); },
                [](G& Grid, TwwGridLineStyle Value) {
                    // Repaints the grid after the painter's line style changes. The same
                    // invalidate follows IndicatorIconColor, PadColumnStyle and HideAllLines.
                    // Other painter settings written here, such as LineColors and the draw events,
                    // do not invalidate.
                    Grid.Painter()->SetLineStyle(Value);
                    Grid.Invalidate();
                })
            .Default(glsDynamic)
            .Property(
                "ControlInfoInDataset",
                [](const G& Grid) { return Grid.Editing()->ControlInfoInDataset(); },
                [](G& Grid, bool Value) { Grid.Editing()->SetControlInfoInDataset(Value); })
            .Default(true)
            .Property(
                "ControlType", [](const G& Grid) { return Grid.Editing()->ControlType(); },
                [](G& Grid, TStringList* Value) { Grid.Editing()->ControlType()->Assign(Value); })
            .Property(
                "PictureMaskFromDataSet",
                [](const G& Grid) { return Grid.Editing()->PictureMaskFromDataSet(); },
                [](G& Grid, bool Value) { Grid.Editing()->SetPictureMaskFromDataSet(Value); })
            .Default(true)
            .Property(
                "PictureMasks", [](const G& Grid) { return Grid.Editing()->PictureMasks(); },
                [](G& Grid, TStringList* Value) { Grid.Editing()->PictureMasks()->Assign(Value); })
            .Property("Selected", &G::Selected, &G::SetSelected)
            .Property("MemoAttributes", &G::MemoAttributes, &G::SetMemoAttributes)
            .Default(TwwMemoAttributes{mSizeable, mWordWrap})
            .Property("IniAttributes", &G::IniAttributes, &G::SetIniAttributes)
            .Property("ExportOptions", &G::ExportOptions, &G::SetExportOptions)
            .Property("TitleColor", &G::TitleColor, &G::SetTitleColor, "TColor")
            .Default(clBtnFace)
            .Field("OnExportField", &G::OnExportField)
            .Field("OnExportSYLKFormat", &G::OnExportSYLKFormat)
            .Property("OnMemoOpen", ReadVia(Cells, &TwwGridCellControls::OnMemoOpen),
                      WriteVia(Cells, &TwwGridCellControls::OnMemoOpen))
            .Property("OnMemoClose", ReadVia(Cells, &TwwGridCellControls::OnMemoClose),
                      WriteVia(Cells, &TwwGridCellControls::OnMemoClose))
            .Property(
                "OnMultiSelectAllRecords",
                [](const G& Grid) { return Grid.Selection()->OnMultiSelectAllRecords; },
                [](G& Grid, const TwwMultiSelectRecordEvent& Value) {
                    // The selection events live on the grid's Selection part. Reads and writes go
                    // straight to the same members that OnMultiSelectAllRecords() and
                    // OnMultiSelectRecord() in the header return by reference.
                    Grid.Selection()->OnMultiSelectAllRecords = Value;
                })
            .Property(
                "OnMultiSelectRecord",
                [](const G& Grid) { return Grid.Selection()->OnMultiSelectRecord; },
                [](G& Grid, const TwwMultiSelectRecordEvent& Value) {
                    Grid.Selection()->OnMultiSelectRecord = Value;
                })
            .Property("OnCreateDateTimePicker",
                      ReadVia(Cells, &TwwGridCellControls::OnCreateDateTimePicker),
                      WriteVia(Cells, &TwwGridCellControls::OnCreateDateTimePicker))
            .Field("OnLeftColChanged", &G::OnLeftColChanged)
            .Field("OnRowChanged", &G::OnRowChanged)
            .Field("OnCellChanged", &G::OnCellChanged)
            .Property("FixedCols", &G::FixedCols, &G::SetFixedCols)
            .Property(
                "ShowHorzScrollBar",
                [](const G& Grid) { return Grid.Layout()->ShowHorzScrollBar(); },
                [](G& Grid, bool Value) { Grid.Layout()->SetShowHorzScrollBar(Value); })
            .Property(
                "ShowVertScrollBar",
                [](const G& Grid) { return Grid.Layout()->ShowVertScrollBar(); },
                [](G& Grid, bool Value) { Grid.Layout()->SetShowVertScrollBar(Value); })
            .Default(true)
            .Property(
                "EditControlOptions",
                [](const G& Grid) { return Grid.Editing()->EditControlOptions(); },
                [](G& Grid, TwwEditControlOptions Value) {
                    // EditControlOptions is written through the editing part. Its default holds
                    // ecoSearchOwnerForm only, so the other four edit-control options start off.
                    Grid.Editing()->SetEditControlOptions(Value);
                })
            .Default(TwwEditControlOptions{ecoSearchOwnerForm})
            .Property("IndicatorButton", &G::IndicatorButton, &G::SetIndicatorButton)
            .Stored(false)
            .Property("Anchors", &G::Anchors, &G::SetAnchors)
            .Default(TAnchors{akLeft, akTop})
            .Property("Align", &G::Align, &G::SetAlign)
            .Default(alNone)
            .Property("BorderStyle", &G::BorderStyle, &G::SetBorderStyle)
            .Default(bsSingle)
            // The grid takes its own colour: the window's.
            .Property("ParentColor", &G::ParentColor, &G::SetParentColor)
            .Default(false)
            .Property(
                "Constraints", [](const G& Grid) { return Grid.Constraints(); },
                [](G& Grid, TSizeConstraints* Value) { Grid.Constraints()->Assign(Value); })
            .Property("Ctl3D", &G::Ctl3D, &G::SetCtl3D)
            .Default(true)
            .Stored([](const G& Grid) { return !Grid.ParentCtl3D(); })
            .Property("ParentCtl3D", &G::ParentCtl3D, &G::SetParentCtl3D)
            .Default(true)
            .Property("DataSource", &G::DataSource, &G::SetDataSource)
            .Property("DefaultDrawing", &G::DefaultDrawing, &G::SetDefaultDrawing)
            .Default(true)
            .Property("DragCursor", &G::DragCursor, &G::SetDragCursor, "TCursor")
            .Default(crDrag)
            .Property("DragMode", &G::DragMode, &G::SetDragMode)
            .Default(dmManual)
            .Property("EditCalculated", &G::EditCalculated, &G::SetEditCalculated)
            .Default(false)
            .Property(
                "KeyOptions", [](const G& Grid) { return Grid.Input()->KeyOptions(); },
                [](G& Grid, TwwDBGridKeyOptions Value) { Grid.Input()->SetKeyOptions(Value); })
            .Default(TwwDBGridKeyOptions{dgAllowDelete, dgAllowInsert})
            .Property(
                "MultiSelectOptions",
                [](const G& Grid) { return Grid.Input()->MultiSelectOptions(); },
                [](G& Grid, TwwMultiSelectOptions Value) {
                    // MultiSelectOptions goes to the input part and defaults to the empty set, so
                    // neither msoAutoUnselect nor msoShiftSelect starts on.
                    Grid.Input()->SetMultiSelectOptions(Value);
                })
            .Default(TwwMultiSelectOptions{})
            .Property("Options", &G::Options, &G::SetOptions)
            .Default(wwDefaultGridOptions)
            .Property("PopupMenu", &G::PopupMenu, &G::SetPopupMenu)
            .Property("ReadOnly", &G::ReadOnly, &G::SetReadOnly)
            .Default(false)
            .Property(
                "RowHeightPercent", [](const G& Grid) { return Grid.Layout()->RowHeightPercent(); },
                [](G& Grid, int Value) { Grid.Layout()->SetRowHeightPercent(Value); })
            .Default(100)
            .Property("TabOrder", &G::TabOrder, &G::SetTabOrder, "TTabOrder")
            .Default(-1)
            .Property("TabStop", &G::TabStop, &G::SetTabStop)
            .Default(true)
            .Property("TitleAlignment", &G::TitleAlignment, &G::SetTitleAlignment)
            .Default(taLeftJustify)
            .Property("TitleFont", &G::TitleFont, &G::SetTitleFont)
            .Property(
                "TitleLines", [](const G& Grid) { return Grid.Layout()->TitleLines(); },
                [](G& Grid, int Value) { Grid.Layout()->SetTitleLines(Value); })
            .Default(1)
            .Property(
                "TitleButtons", [](const G& Grid) { return Grid.Input()->TitleButtons(); },
                [](G& Grid, bool Value) { Grid.Input()->SetTitleButtons(Value); })
            .Default(false)
            .Property("UseTFields", &G::UseTFields, &G::SetUseTFields)
            .Default(true)
            .Property("LoadAllRTF", &G::LoadAllRTF, &G::SetLoadAllRTF)
            .Default(false)
            .Property(
                "LineColors", [](const G& Grid) { return Grid.Painter()->LineColors(); },
                [](G& Grid, TwwGridLineColors* Value) {
                    // Copies the given colours into the painter's own TwwGridLineColors with
                    // Assign. This code keeps no pointer to Value.
                    Grid.Painter()->LineColors()->Assign(Value);
                })
            .Property("OnCalcCellColors", ReadVia(Painter, &TwwGridPainter::OnCalcCellColors),
                      WriteVia(Painter, &TwwGridPainter::OnCalcCellColors))
            .Property("OnCalcTitleAttributes",
                      ReadVia(Painter, &TwwGridPainter::OnCalcTitleAttributes),
                      WriteVia(Painter, &TwwGridPainter::OnCalcTitleAttributes))
            .Property("OnColWidthChanged", ReadVia(Mouse, &TwwGridMouse::OnColWidthChanged),
                      WriteVia(Mouse, &TwwGridMouse::OnColWidthChanged))
            .Property("OnDrawGroupHeaderCell",
                      ReadVia(Painter, &TwwGridPainter::OnDrawGroupHeaderCell),
                      WriteVia(Painter, &TwwGridPainter::OnDrawGroupHeaderCell))
            .Property("OnTitleButtonClick", ReadVia(Mouse, &TwwGridMouse::OnTitleButtonClick),
                      WriteVia(Mouse, &TwwGridMouse::OnTitleButtonClick))
            .Field("OnColEnter", &G::OnColEnter)
            .Field("OnColExit", &G::OnColExit)
            .Property("OnDrawDataCell", ReadVia(Painter, &TwwGridPainter::OnDrawDataCell),
                      WriteVia(Painter, &TwwGridPainter::OnDrawDataCell))
            .Field("OnDblClick", &G::OnDblClick)
            .Field("OnDragDrop", &G::OnDragDrop)
            .Field("OnDragOver", &G::OnDragOver)
            .Field("OnEndDrag", &G::OnEndDrag)
            .Field("OnStartDrag", &G::OnStartDrag)
            .Field("OnEnter", &G::OnEnter)
            .Field("OnExit", &G::OnExit)
            .Field("OnKeyDown", &G::OnKeyDown)
            .Field("OnKeyPress", &G::OnKeyPress)
            .Field("OnKeyUp", &G::OnKeyUp)
            .Property("OnCreateHintWindow", ReadVia(Painter, &TwwGridPainter::OnCreateHintWindow),
                      WriteVia(Painter, &TwwGridPainter::OnCreateHintWindow))
            .Field("OnMouseDown", &G::OnMouseDown)
            .Field("OnMouseMove", &G::OnMouseMove)
            .Field("OnMouseUp", &G::OnMouseUp)
            .Property("IndicatorColor", &G::IndicatorColor, &G::SetIndicatorColor)
            .Stored(false)
            .Property(
                "IndicatorIconColor",
                [](const G& Grid) { return Grid.Painter()->IndicatorIconColor(); },
                [](G& Grid, TColor Value) {
                    // The indicator icon colour is held by the painter, published as TColor with
                    // default clBlack. IndicatorColor, just before it, is a grid field and is not
                    // stored.
                    Grid.Painter()->SetIndicatorIconColor(Value);
                    Grid.Invalidate();
                },
                "TColor")
            .Default(clBlack)
            .Property("OnCheckValue", ReadVia(Editing, &TwwGridEditing::OnCheckValue),
                      WriteVia(Editing, &TwwGridEditing::OnCheckValue))
            .Field("OnColumnMoved", &G::OnColumnMoved)
            .Field("OnTopRowChanged", &G::OnTopRowChanged)
            .Property("OnCalcTitleImage", ReadVia(Painter, &TwwGridPainter::OnCalcTitleImage),
                      WriteVia(Painter, &TwwGridPainter::OnCalcTitleImage))
            .Property("OnDrawFooterCell", ReadVia(Painter, &TwwGridPainter::OnDrawFooterCell),
                      WriteVia(Painter, &TwwGridPainter::OnDrawFooterCell))
            .Property("OnDrawTitleCell", ReadVia(Painter, &TwwGridPainter::OnDrawTitleCell),
                      WriteVia(Painter, &TwwGridPainter::OnDrawTitleCell))
            .Field("OnFieldChanged", &G::OnFieldChanged)
            .Field("OnUpdateFooter", &G::OnUpdateFooter)
            .Property("OnBeforePaint", ReadVia(Painter, &TwwGridPainter::OnBeforePaint),
                      WriteVia(Painter, &TwwGridPainter::OnBeforePaint))
            .Property("ImageList", &G::ImageList, &G::SetImageList)
            .Property("TitleImageList", &G::TitleImageList, &G::SetTitleImageList)
            .Property("FooterColor", &G::FooterColor, &G::SetFooterColor, "TColor")
            .Default(clBtnFace)
            .Property("FooterCellColor", &G::FooterCellColor, &G::SetFooterCellColor, "TColor")
            .Default(clBtnFace)
            .Property(
                "FooterHeight", [](const G& Grid) { return Grid.Layout()->FooterHeight(); },
                [](G& Grid, int Value) { Grid.Layout()->SetFooterHeight(Value); })
            .Default(0)
            .Property(
                "DragVertOffset", [](const G& Grid) { return Grid.Input()->DragVertOffset(); },
                [](G& Grid, int Value) { Grid.Input()->SetDragVertOffset(Value); })
            .Default(15)
            .Property(
                "PadColumnStyle", [](const G& Grid) { return Grid.Painter()->PadColumnStyle(); },
                [](G& Grid, TwwPadColumnStyle Value) {
                    // A new pad style is repainted at once.
                    Grid.Painter()->SetPadColumnStyle(Value);
                    Grid.Invalidate();
                })
            .Default(pcsPadHeaderAndData)
            .Property("PaintOptions", &G::PaintOptions, &G::SetPaintOptions)
            .Property("OnURLOpen", ReadVia(Input, &TwwGridInput::OnURLOpen),
                      WriteVia(Input, &TwwGridInput::OnURLOpen))
            .Property(
                "HideAllLines", [](const G& Grid) { return Grid.Painter()->HideAllLines(); },
                [](G& Grid, bool Value) {
                    // Hiding or showing all lines also invalidates, so the grid is redrawn with or
                    // without its lines.
                    Grid.Painter()->SetHideAllLines(Value);
                    Grid.Invalidate();
                })
            .Default(false)
            .Property("OnBeforeDrawCell", ReadVia(Painter, &TwwGridPainter::OnBeforeDrawCell),
                      WriteVia(Painter, &TwwGridPainter::OnBeforeDrawCell))
            .Property("OnAfterDrawCell", ReadVia(Painter, &TwwGridPainter::OnAfterDrawCell),
                      WriteVia(Painter, &TwwGridPainter::OnAfterDrawCell))
            .Property("OnDitto", ReadVia(Input, &TwwGridInput::OnDitto),
                      WriteVia(Input, &TwwGridInput::OnDitto))
            .Property("GroupFieldName", &G::GroupFieldName, &G::SetGroupFieldName)
            .Default("");
        // The class is registered only after its whole property chain has been described.
        RegisterClass<G>();
        // The flag only records that the block ran; its value is never read.
        return true;
    }();
    (void)Done;
}
