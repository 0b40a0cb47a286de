// chart/tools/chartgridnavigator.cpp: TChartGridNavigator.
#include "chart/tools/chartgridnavigator.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

namespace {

void PublishChartGridNavigator()
{
    // Publishes Grid and registers the class once, on the first navigator constructed.
    static const bool Done = [] {
        using N = TChartGridNavigator;
        TPublished<N>().Property("Grid", &N::Grid, &N::SetGrid);
        RegisterClass<TChartGridNavigator>();
        return true;
    }();
    (void)Done;
}

} // namespace

TChartGridNavigator::TChartGridNavigator(TComponent* AOwner) : TCustomChartNavigator(AOwner)
{
    PublishChartGridNavigator();
}

TChartGridNavigator::~TChartGridNavigator()
{
    // Clears both grid callbacks, which capture this, and the grid's navigator link only if it
    // still points here.
    if (TChartGrid* G = FGrid) {
        G->OnChange = nullptr;
        G->OnSelectCell = nullptr;
        if (G->Navigator() == this)
            G->SetNavigator(nullptr);
    }
}

void TChartGridNavigator::SetGrid(TChartGrid* Value)
{
    FGrid = Value;
    if (Value != nullptr) {
        // The grid reports edits, layout changes and cell selection through these callbacks, which
        // refresh the buttons.
        Value->OnChange = [this](TObject*) { EnableButtons(); };
        Value->OnSelectCell = [this](TObject*, int, bool&, int Row) { EnableButtonsForRow(Row); };
        Value->SetNavigator(this);
    }
    // Also runs when Value is null, disabling every button.
    EnableButtons();
}

void TChartGridNavigator::EnableButtons()
{
    TChartGrid* G = FGrid;
    EnableButtonsForRow(G != nullptr ? G->Row() : 0);
}

void TChartGridNavigator::EnableButtonsForRow(int Row)
{
    TChartGrid* G = FGrid;
    if (G == nullptr) {
        for (int i = 0; i < ChartNavButtonCount; ++i)
            Buttons(i)->SetEnabled(false);
        return;
    }
    const bool Editing = G->EditorMode();
    // Insert, delete and edit need goEditing, no open editor and a chart with series; a grid
    // showing one series has no Chart, so these stay off for it.
    const bool Insert = G->Options().Contains(goEditing) && !Editing && G->Chart() != nullptr &&
                        G->Chart()->SeriesCount() > 0;
    // Row 1 is the first point row, so first and prior need a row above 1; next and last need a
    // row before the last.
    Buttons(nbFirst)->SetEnabled(Row > 1);
    Buttons(nbPrior)->SetEnabled(Row > 1);
    Buttons(nbNext)->SetEnabled(Row < G->RowCount() - 1);
    Buttons(nbLast)->SetEnabled(Row < G->RowCount() - 1);
    Buttons(nbInsert)->SetEnabled(Insert);
    // Delete also needs at least one point in a shown series.
    Buttons(nbDelete)->SetEnabled(G->RowCount() > 1 && Insert && G->HasPoints());
    Buttons(nbEdit)->SetEnabled(Insert);
    // Post and cancel apply only while the editor is open.
    Buttons(nbPost)->SetEnabled(Editing);
    Buttons(nbCancel)->SetEnabled(Editing);
}

void TChartGridNavigator::BtnClick(int Index)
{
    if (TChartGrid* G = FGrid) {
        switch (Index) {
        case nbFirst:
            if (G->Row() > 1)
                G->SetRow(1);
            break;
        case nbPrior:
            if (G->Row() > 1)
                G->SetRow(G->Row() - 1);
            break;
        case nbNext:
            if (G->Row() < G->RowCount() - 1)
                G->SetRow(G->Row() + 1);
            break;
        case nbLast:
            if (G->Row() < G->RowCount() - 1)
                G->SetRow(G->RowCount() - 1);
            break;
        case nbInsert:
            G->AppendRow();
            break;
        case nbDelete:
            G->DeleteRow();
            break;
        case nbEdit:
            if (G->CanFocus())
                G->SetFocus();
            G->StartEdit();
            break;
        case nbPost:
            // Post keeps the edit; cancel writes the saved text back.
            G->EndEdit(false);
            break;
        case nbCancel:
            G->EndEdit(true);
            break;
        default:
            break;
        }
    }
    // The base handler runs for every index, with or without a grid.
    TCustomChartNavigator::BtnClick(Index);
}
