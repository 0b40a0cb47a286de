// dataaware/grid/wwgridediting.cpp: the grid's editing state and the grid's operations of it.
#include "dataaware/grid/wwgridediting.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwpicturemasks.h"
#include "dataaware/base/wwpicturevalidator.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwgridembedded.h"
#include "dataaware/grid/wwinplaceedit.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"

TwwGridEditing::TwwGridEditing(TwwCustomDBGrid& Grid)
    : FGrid(Grid), FControlType(std::make_unique<TStringList>()),
      FPictureMasks(std::make_unique<TStringList>()), FActiveControl(&Grid), FDateTimePicker(&Grid)
{
}

TwwGridEditing::~TwwGridEditing() = default;

// True only when a picker is set and the cell resolves to it, so a column whose ControlType line
// names another control is not a picker column.
bool TwwGridEditing::IsDateTimePicker(int GridCol)
{
    return FDateTimePicker != nullptr && FindControlForCell(GridCol) == FDateTimePicker;
}

bool TwwGridEditing::RefusesWrite()
{
    auto* Editor = dynamic_cast<TwwInplaceEdit*>(FGrid.InplaceEditor());
    // The write is allowed at once without an in-place editor with a mask, without a change on the
    // link, or when the mask allows an invalid exit; empty or matching text is also allowed.
    if (Editor == nullptr || !Editor->HasPictureMask() || !FGrid.DataLink()->Modified() ||
        Editor->Picture()->AllowInvalidExit())
        return false;
    const std::string Text = Editor->Text();
    if (Text.empty() || wwcommon::TextMatchesPictureMask(Editor->Picture()->PictureMask(), Text))
        return false;
    TDataSet* DataSet = FGrid.DataLink()->DataSet();
    TField* F = FGrid.SelectedField();
    // The dataset's published invalid-value handler reports the failure when assigned; otherwise
    // the grid reports it. Either way the write is refused.
    TMethod Handler;
    if (DataSet != nullptr)
        wwcommon::ReadOnInvalidValueHandler(DataSet, Handler);
    if (const auto* Event = Handler.As<TwwInvalidValueEvent>(); Event && *Event)
        (*Event)(DataSet, F);
    else
        FGrid.ReportPictureError(F);
    return true;
}

void TwwGridEditing::LookupPictureMask(const std::string& FieldName, bool& AutoFill,
                                       bool& UsePictureMask, std::string& Mask)
{
    TDataSet* DataSet = FGrid.DataLink()->DataSet();
    // The dataset's masks are used only when it publishes the property; otherwise the grid's
    // published PictureMasks, falling back to the grid's own list when that reads nil.
    if (DataSet != nullptr && FPictureMaskFromDataSet &&
        wwcommon::ReadPictureMasksProperty(DataSet) != nullptr) {
        wwcommon::LookupPictureMask(DataSet, FieldName, true, AutoFill, UsePictureMask, Mask);
        return;
    }
    TStrings* Lines = wwcommon::ReadPictureMasksProperty(&FGrid);
    wwcommon::LookupPictureMaskInLines(Lines != nullptr ? Lines : FPictureMasks.get(), FieldName,
                                       AutoFill, UsePictureMask, Mask);
}

bool TwwGridEditing::CheckValue(TObject* Editor, const std::string& Text)
{
    bool Result = true;
    auto* Edit = dynamic_cast<TwwInplaceEdit*>(Editor);
    if (!Text.empty() && Edit != nullptr && Edit->HasPictureMask()) {
        TwwPictureValidator Validator(Edit->Picture()->PictureMask(), Edit->Picture()->AutoFill());
        std::string Checked = Text;
        // ApplyPicture works on a copy, and only pmComplete passes, so an incomplete entry fails
        // too.
        Result = Validator.ApplyPicture(Checked, false) == pmComplete;
    }
    if (OnCheckValue)
        OnCheckValue(Editor, Result);
    return Result;
}

// No cell of this grid is a control cell.
bool TwwCustomDBGrid::IsControlCell(int /*ACol*/, int /*ARow*/)
{
    return false;
}

void TwwCustomDBGrid::ControlTypeOfField(const std::string& FieldName, std::string& Type,
                                         std::string& Params)
{
    wwcommon::FindControlTypeEntryInLines(wwgridembedded::ControlTypeLines(*this), FieldName, Type,
                                          Params);
}

void TwwCustomDBGrid::ReportPictureError(TField* AField)
{
    // Made again when it went with an earlier application: the failure is never dropped.
    CreateDefaultIntl()->ValidationErrorUsingMask(this, AField);
}

bool TwwCustomDBGrid::IsMemoCell(int ACol, int ARow)
{
    // Indicator and title cells are never memo cells; the grid column is shifted by
    // IndicatorOffset to reach the data column.
    if (ACol < IndicatorOffset() || ARow < TitleOffset())
        return false;
    TField* F = ColField(ACol - IndicatorOffset());
    if (F == nullptr || !F->IsBlob())
        return false;
    const TFieldType Type = F->DataType();
    // Only memo, Oracle blob and clob, or rich-text blob fields count.
    return Type == ftMemo || Type == ftOraBlob || Type == ftOraClob ||
           wwcommon::IsRichTextField(F, false);
}

TInplaceEdit* TwwCustomDBGrid::CreateEditor()
{
    return new TwwInplaceEdit(this, this);
}
