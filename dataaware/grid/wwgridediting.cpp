// dataaware/grid/wwgridediting.cpp: the grid's editing state and the grid's operations of it.
#include "dataaware/grid/wwgridediting.h"

#include "dataaware/grid/wwcustomdbgrid.h"

TwwGridEditing::TwwGridEditing(TwwCustomDBGrid& Grid)
    : FGrid(Grid), FControlType(std::make_unique<TStringList>()),
      FPictureMasks(std::make_unique<TStringList>())
{
}

TwwGridEditing::~TwwGridEditing() = default;

TWinControl* TwwGridEditing::FindControlForCell(int /*GridCol*/)
{
    return nullptr;
}

bool TwwGridEditing::IsDateTimePicker(int /*GridCol*/)
{
    return false;
}

bool TwwGridEditing::RefusesWrite()
{
    return false;
}

bool TwwCustomDBGrid::IsControlCell(int /*ACol*/, int /*ARow*/)
{
    return false;
}

void TwwCustomDBGrid::ControlTypeOfField(const std::string& /*FieldName*/, std::string& Type,
                                         std::string& Params)
{
    Type.clear();
    Params.clear();
}

void TwwCustomDBGrid::ReportPictureError(TField* /*AField*/) {}

bool TwwCustomDBGrid::IsMemoCell(int /*ACol*/, int /*ARow*/)
{
    return false;
}

TInplaceEdit* TwwCustomDBGrid::CreateEditor()
{
    return TCustomGrid::CreateEditor();
}
