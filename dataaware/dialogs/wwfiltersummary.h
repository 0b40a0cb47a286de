// dataaware/dialogs/wwfiltersummary.h: the summary of the criteria: its rows (field, search
// type, value) in the texts of TwwIntl, and TwwFilterDialogView, the read-only grid that shows
// them.
#pragma once

#include "dataaware/dialogs/wwfilterinfo.h"
#include "platform/forms/form.h"

#include <array>
#include <string>
#include <vector>

class TButton;
class TStringGrid;

using TwwSummaryRow = std::array<std::string, 3>;
// The header row, then one row per criterion (empty for match types the form does not offer).
std::vector<TwwSummaryRow> FilterSummaryRows(const TwwFieldInfoList& Criteria,
                                             const TwwValueWords& Words);

class TwwFilterDialogView : public TForm {
public:
    explicit TwwFilterDialogView(TComponent* AOwner);
    void ShowRows(const std::vector<TwwSummaryRow>& Rows);

    TStringGrid* StringGrid1;
    TButton* OKButton;
};

// Shows the summary view of Criteria modally.
void ShowFilterSummary(const TwwFieldInfoList& Criteria, const TwwValueWords& Words);
