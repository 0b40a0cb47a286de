/*
 * Decides which chart sub-page opens first and which series buttons are enabled, reading only the
 * arguments passed in.
 */
#include "chart/tools/editformrules.h"

int ChooseStartPage(int StartPage, const TSubPagesVisible& Visible)
{
    if (StartPage < 0 || StartPage >= ChartSubPageCount)
        return -1;
    // Forward search first: with only pages 2 and 6 visible, start 4 gives 6; with only 2 visible
    // it falls back and gives 2.
    for (int I = StartPage; I < ChartSubPageCount; ++I)
        if (Visible[static_cast<std::size_t>(I)])
            return I;
    for (int I = StartPage - 1; I >= 0; --I)
        if (Visible[static_cast<std::size_t>(I)])
            return I;
    return -1;
}

TSeriesButtonStates SeriesButtonStates(const TSeriesButtonInput& In)
{
    TSeriesButtonStates S;
    const TChartEditorSeriesButtons& A = In.Allowed;
    S.Add = A.Contains(cebAdd);
    // With no series selected, every state but Add stays false.
    if (!In.HasSeries)
        return S;
    const TChartSeriesStyle& St = In.Style;
    S.Delete = !In.Inherited && A.Contains(cebDelete) && !St.Contains(tssIsTemplate) &&
               !St.Contains(tssDenyDelete);
    S.Title = In.SelectedCount < 2 && A.Contains(cebTitle);
    S.Change = !In.Inherited && A.Contains(cebChange) && !St.Contains(tssDenyChangeType);
    S.Clone = In.SelectedCount <= 1 && A.Contains(cebClone) && !St.Contains(tssIsTemplate) &&
              !St.Contains(tssDenyClone);
    // For Count 3: Index 0 turns Up off, Index 2 turns Down off.
    if (In.SelectedCount <= 1) {
        S.Down = In.Index != In.Count - 1;
        S.Up = In.Index != 0;
    }
    return S;
}
