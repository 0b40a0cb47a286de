// tests/dataaware/grid/wwgridpainttest.h: a shown form (headless, exact font metrics) with a
// generated table of things to paint (groups of three, check values in mixed case, a small
// picture with and without its 8-byte header, links and image indexes) and grids over it drawn
// onto pixels.
#pragma once

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tabledesc.h"
#include "platform/gfx/bmpformat.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace wwGridPaintTest {

// A grid whose columns' control types the test sets, and whose selected rows it names.
class TPaintGrid : public TwwCustomDBGrid {
public:
    using TwwCustomDBGrid::TwwCustomDBGrid;
    void ControlTypeOfField(const std::string& FieldName, std::string& Type,
                            std::string& Params) override
    {
        const auto It = Types.find(FieldName);
        Type = It != Types.end() ? It->second.first : std::string();
        Params = It != Types.end() ? It->second.second : std::string();
    }
    bool IsRowSelected(int ARow) override { return SelectedRows.count(ARow) != 0; }

    std::map<std::string, std::pair<std::string, std::string>> Types;
    std::set<int> SelectedRows;
};

// The hexadecimal SQL literal of Bytes.
inline std::string HexLiteral(const std::string& Bytes)
{
    static const char* Digits = "0123456789ABCDEF";
    std::string Hex = "X'";
    for (unsigned char B : Bytes) {
        Hex += Digits[B >> 4];
        Hex += Digits[B & 15];
    }
    return Hex + "'";
}

// A 12 x 8 picture: red left half, blue right half, a black top row.
inline std::string PictureFile()
{
    TDibImage I;
    I.Allocate(12, 8, 24);
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 12; ++X)
            I.SetPixel(X, Y, Y == 0 ? clBlack : X < 6 ? clRed : clBlue);
    return WriteBmp(I);
}

inline std::string WithHeader(const std::string& File)
{
    std::string H = {1, 0, 0, 1};
    for (int I = 0; I < 4; ++I)
        H += static_cast<char>((File.size() >> (8 * I)) & 0xFF);
    return H + File;
}

class GridPaintTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Form->SetBounds(0, 0, 640, 480);
    }
    std::string DBName() const { return Temp.Path() + "things.sqlite"; }

    // Rows things: Id 1..Rows, Name "Thing <Id>", Grp ("G" and (Id - 1) / 3), Flag ("Yes" on
    // odd, "no" on even rows, "YES" on row 3), Pic (the picture, with the header on even rows),
    // Url ("Site <Id>#http://example.org/<Id>") and Img (Id mod 3).
    TTable* MakeTable(int Rows)
    {
        TDBFile File;
        File.Open(DBName());
        TTableDesc Desc;
        Desc.Name = "things";
        Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},   {"Name", {ftString, 20, 0}, false},
                       {"Grp", {ftString, 8, 0}, false},  {"Flag", {ftString, 4, 0}, false},
                       {"Pic", {ftGraphic, 0, 0}, false}, {"Url", {ftString, 60, 0}, false},
                       {"Img", {ftInteger, 0, 0}, false}};
        File.CreateTable(Desc);
        const std::string Bare = HexLiteral(PictureFile());
        const std::string Headed = HexLiteral(WithHeader(PictureFile()));
        File.Execute("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                     std::to_string(Rows) +
                     ") INSERT INTO things SELECT I, 'Thing ' || I, 'G' || ((I - 1) / 3), "
                     "CASE WHEN I = 3 THEN 'YES' WHEN I % 2 = 1 THEN 'Yes' ELSE 'no' END, "
                     "CASE WHEN I % 2 = 0 THEN " +
                     Headed + " ELSE " + Bare +
                     " END, 'Site ' || I || '#http://example.org/' || I, I % 3 FROM N");
        File.Close();
        auto* Table = new TTable(Form);
        Table->SetDatabaseName(DBName());
        Table->SetTableName("things");
        Source = new TDataSource(Form);
        Source->SetDataSet(Table);
        Table->Open();
        return Table;
    }
    // A grid over the fields named, in a Width x Height box.
    TPaintGrid* MakeGrid(const std::vector<std::string>& Fields, int Width, int Height)
    {
        auto* Grid = new TPaintGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, Width, Height);
        Grid->Font()->SetHeight(-13);
        Grid->TitleFont()->SetHeight(-13);
        Grid->SetScrollBars(ssNone);
        TStringList Lines;
        for (const std::string& F : Fields)
            Lines.Add(F + "\t10\t" + F + "\tF");
        Grid->SetUseTFields(false);
        Grid->SetSelected(&Lines);
        Grid->SetDataSource(Source);
        PumpEdits();
        return Grid;
    }
    // The grid drawn onto a raster of its client area with its footer.
    static TRasterDevice Picture(TPaintGrid* Grid)
    {
        Grid->LayoutChanged();
        TRasterDevice Device(Grid->ClientWidth(),
                             Grid->ClientRect().Height() + Grid->Layout()->FooterStripHeight(),
                             clFuchsia);
        TCanvas Canvas(&Device);
        Grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
        return Device;
    }
    // The pixels of one cell, row by row.
    static std::vector<TColor> CellPixels(const TRasterDevice& D, TPaintGrid* Grid, int Col,
                                          int Row)
    {
        const TRect R = Grid->CellRect(Col, Row);
        std::vector<TColor> P;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                P.push_back(D.Pixel(X, Y));
        return P;
    }
    static int Count(const TRasterDevice& D, const TRect& Area, TColor Color)
    {
        int N = 0;
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                if (D.Pixel(X, Y) == ColorToRGB(Color))
                    ++N;
        return N;
    }

    TestSupport::TTempFolder Temp;
    TDataSource* Source = nullptr;
};

} // namespace wwGridPaintTest
