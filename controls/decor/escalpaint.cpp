// controls/decor/escalpaint.cpp: the calendar's picture: title, day names, separator, the six
// weeks and the selected day as a button face.
#include "controls/decor/escal.h"

#include "platform/rtl/datetime.h"

void TEsCustomCalendar::Paint()
{
    // The whole client area is filled with the button face first. After that the brush is clear,
    // so text draws over the fill.
    TCanvas* C = Canvas();
    C->SetFont(Font());
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnFace);
    const TRect Client = ClientRect();
    C->FillRect(Client);
    C->Brush()->SetStyle(bsClear);

    if (FShowDate && FMonth != 0) {
        // The title spans row 0 from the left edge of column 1 to the left edge of column 6.
        TRect Title = Rect(CellRect(0, 1).Left, CellRect(0, 0).Top, CellRect(0, 6).Left,
                           CellRect(0, 0).Bottom);
        std::string Text = FormatDateTime(FDateFormat == dfLong ? "mmmm yyyy" : "mmm yyyy", FDate);
        // A long title that is too wide falls back to the short month name.
        if (C->TextWidth(Text) > Title.Width())
            Text = FormatDateTime("mmm yyyy", FDate);
        C->Font()->SetColor(FColors->MonthAndYear());
        C->DrawText(Text, Title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    C->Font()->SetColor(FColors->DayNames());
    // The weekend columns are worked out again on every paint, and PaintDays reads them; -1 means
    // no such column.
    FSaturdayCol = FSundayCol = -1;
    for (int I = 0; I < 7; ++I) {
        // Day counts from 0, Sunday. If FWeekStarts is 1, Sunday lands in column 6 and Saturday in
        // column 5.
        const int Day = (static_cast<int>(FWeekStarts) + I) % 7; // 0 Sunday
        if (Day == 0)
            FSundayCol = I;
        if (Day == 6)
            FSaturdayCol = I;
        TRect Cell = CellRect(1, I);
        C->DrawText(LeadingCharacters(FormatSettings.ShortDayNames[static_cast<std::size_t>(Day)],
                                      FDayNameWidth),
                    Cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // The separator lies 2 to 3 pixels above the bottom of the day-name row. In 3D it is a
    // highlight line over a shadow line. With a flat single border it is one line in the font's
    // colour, and otherwise there is none.
    const int Bottom = CellRect(1, 0).Bottom;
    if (Ctl3D()) {
        C->Pen()->SetColor(clBtnHighlight);
        C->MoveTo(Client.Left, Bottom - 3);
        C->LineTo(Client.Right, Bottom - 3);
        C->Pen()->SetColor(clBtnShadow);
        C->MoveTo(Client.Left, Bottom - 2);
        C->LineTo(Client.Right, Bottom - 2);
    } else if (FBorderStyle == bsSingle) {
        C->Pen()->SetColor(Font()->Color());
        C->MoveTo(Client.Left, Bottom - 3);
        C->LineTo(Client.Right, Bottom - 3);
    }
    if (FMonth != 0)
        PaintDays(C);
}

void TEsCustomCalendar::PaintDays(TCanvas* C)
{
    for (int Index = 1; Index <= 42; ++Index) {
        const int Col = (Index - 1) % 7;
        TRect Cell = CellRect(2 + (Index - 1) / 7, Col);
        const std::string Text = std::to_string(DayInCell(Index));
        // The selected cell is drawn as a button face, sunken while the control has focus and
        // raised otherwise. It skips the inactive test, so it is drawn even when it lies outside
        // FirstCell to LastCell and inactive days are hidden.
        if (Index == SelectedCell()) {
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(clBtnFace);
            TRect Face = Cell;
            C->FillRect(Face);
            C->DrawEdge(Face, Focused() ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
            C->Brush()->SetStyle(bsClear);
            C->Font()->SetColor(FColors->ActiveDay());
            C->DrawText(Text, Cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            continue;
        }
        // Cells outside FirstCell() to LastCell() are left blank unless FShowInactive is set, in
        // which case they take the inactive colour.
        if (Index < FirstCell() || Index > LastCell()) {
            if (!FShowInactive)
                continue;
            C->Font()->SetColor(FColors->InactiveDays());
        } else {
            C->Font()->SetColor(Col == FSaturdayCol || Col == FSundayCol ? FColors->Weekend()
                                                                         : FColors->Days());
        }
        C->DrawText(Text, Cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
