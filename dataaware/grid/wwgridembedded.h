// dataaware/grid/wwgridembedded.h: the controls of the form that edit a column's cells in place
// of the editor: found by the name the column's ControlType line gives (on the owner form or
// the parent form, inside a frame of it, or on the data module of the grid's dataset) and
// moved over the current cell.
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

#include <string>

class TComponent;
class TDataSource;
class TWinControl;
class TwwCustomDBGrid;

class TStrings;

namespace wwgridembedded {

// The ControlType lines in use: the dataset's when it keeps them and is asked to, else the
// grid's.
TStrings* ControlTypeLines(TwwCustomDBGrid& Grid);
// Where the controls are searched: the grid's owner form or its parent form.
TComponent* SearchRoot(TwwCustomDBGrid& Grid);

// The windowed control called Name: Root's component of that name, or for "Frame.Name" the
// component Name of Root's frame Frame, else of the component DataOwner (the dataset's owner).
TWinControl* FindControlByName(TComponent* Root, TComponent* DataOwner, const std::string& Name);

// The control Grid's ControlType names for grid column ACol (an embedded kind whose control
// exists and is not on a record-view form), or nil.
TWinControl* FindControlForCell(TwwCustomDBGrid& Grid, int ACol);

// Whether embedded controls are used at all: not disabled, not at design time, not with
// dgRowSelect; and the grid editable or the column's controls painted in all cells.
bool CanUseEmbeddedControl(TwwCustomDBGrid& Grid, int ACol);

// Where Control goes over grid cell (ACol, ARow): the cell's rectangle, mirrored right to
// left.
TRect PlaceRect(TwwCustomDBGrid& Grid, int ACol, int ARow);
// Where Control goes over the cell rectangle Cell: the cell itself, but the grid's date picker
// reaches over the cells after it (before it right to left) until its whole value shows, within
// the grid's client area.
TRect FitToControl(TwwCustomDBGrid& Grid, TWinControl* Control, TRect Cell);

// The data source and field a control embedded in a cell (or borrowed by the record view)
// edits, read and written by their published names; the lookup combo publishes neither, and
// is bound through its own. The setters answer false for a control that has no such property.
TDataSource* DataSourceOf(TWinControl* Control);
std::string DataFieldOf(TWinControl* Control);
bool SetDataSourceOf(TWinControl* Control, TDataSource* Source);
bool SetDataFieldOf(TWinControl* Control, const std::string& FieldName);

} // namespace wwgridembedded
