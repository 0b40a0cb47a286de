// dataaware/edit/wwpopupyearoptions.h: TwwPopupYearOptions, the shape of a calendar's year
// menu: the first year, years per column, columns, and whether an item asks for any year.
#pragma once

#include "platform/rtl/object.h"

class TwwPopupYearOptions : public TPersistent {
public:
    void Assign(const TPersistent* Source) override;

    int YearsPerColumn() const { return FYearsPerColumn; }
    void SetYearsPerColumn(int Value) { FYearsPerColumn = Value; }
    int NumberColumns() const { return FNumberColumns; }
    void SetNumberColumns(int Value) { FNumberColumns = Value; }
    int StartYear() const { return FStartYear; }
    void SetStartYear(int Value) { FStartYear = Value; }
    bool ShowEditYear() const { return FShowEditYear; }
    void SetShowEditYear(bool Value) { FShowEditYear = Value; }

private:
    int FYearsPerColumn = 10;
    int FNumberColumns = 2;
    int FStartYear = 1990;
    bool FShowEditYear = false;
};
