/*
 * Holds what every export format shares: the row count, the column flags and the walk over the
 * exported series. BuildText sets the flags and then joins PointText for each row. The formats
 * override PointText or BuildText. SaveToStream, SaveToFile and CopyToClipboard all go through
 * BuildText unless a format overrides SaveToStream.
 */
#include "chart/tools/seriesdata.h"

#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/tools/seriesdataflags.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/stream.h"
#include "platform/ui/clipboard.h"

#include <algorithm>

TSeriesData::TSeriesData(TCustomChart* AChart, TChartSeries* ASeries)
    : FChart(AChart), FSeries(ASeries)
{
}

std::string TSeriesData::PointText(int Index)
{
    (void)Index;
    return {};
}

std::string TSeriesData::BuildText()
{
    PrepareFlags();
    std::string Text;
    const int Rows = RowCount();
    for (int I = 0; I < Rows; ++I) {
        Text += PointText(I);
        Text += "\r\n";
    }
    return Text;
}

void TSeriesData::SaveToStream(TStream* Stream)
{
    const std::string Text = BuildText();
    // An empty text writes nothing, so an export with no rows leaves the stream untouched.
    if (!Text.empty())
        Stream->WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
}

void TSeriesData::SaveToFile(const std::string& FileName)
{
    TAtomicFileStream File(FileName);
    SaveToStream(&File);
    // Commit is reached only when the write did not raise.
    File.Commit();
}

void TSeriesData::CopyToClipboard()
{
    Clipboard()->SetAsText(BuildText());
}

int TSeriesData::RowCount() const
{
    if (FSeries != nullptr)
        return FSeries->Count();
    // With several series the longest one sets the row count: series of 3 and 5 points give 5
    // rows.
    int Rows = 0;
    if (FChart != nullptr)
        for (int I = 0; I < FChart->SeriesCount(); ++I)
            Rows = std::max(Rows, FChart->Series(I)->Count());
    return Rows;
}

void TSeriesData::PrepareFlags()
{
    const TChartSeries* First = FSeries;
    if (First == nullptr && FChart != nullptr && FChart->SeriesCount() > 0)
        First = FChart->Series(0);
    // Without any series the flags keep their previous value, which is 0 before any export.
    if (First == nullptr)
        return;
    // The first series' flags decide the columns of every exported series, so all series share one
    // column layout.
    FFlags = SeriesDataFlags(First);
    if (!IncludeLabels)
        FFlags &= static_cast<std::uint8_t>(~sdfLabels);
}

bool TSeriesData::HasLabelColumn() const
{
    return (FFlags & sdfLabels) != 0;
}

bool TSeriesData::HasPositionColumn() const
{
    return (FFlags & sdfPositions) != 0;
}

std::vector<TChartSeries*> TSeriesData::ExportedSeries() const
{
    if (FSeries != nullptr)
        return {FSeries};
    std::vector<TChartSeries*> All;
    if (FChart != nullptr)
        for (int I = 0; I < FChart->SeriesCount(); ++I)
            All.push_back(FChart->Series(I));
    return All;
}

std::vector<TChartValueList*> TSeriesData::FurtherLists(TChartSeries* Series)
{
    std::vector<TChartValueList*> Lists;
    TChartValueLists* All = Series->ValueLists();
    // The first two value lists are skipped, and the rest follow in the series' own order.
    for (int I = 2; I < All->Count(); ++I)
        Lists.push_back(All->GetValueList(I));
    return Lists;
}

int TSeriesData::ColumnCount(TChartSeries* Series) const
{
    // For example, labels on, positions off and two further lists give 1 + 0 + 1 + 2 = 4 columns.
    return (HasLabelColumn() ? 1 : 0) + (HasPositionColumn() ? 1 : 0) + 1 +
           static_cast<int>(FurtherLists(Series).size());
}

std::string TSeriesData::Number(double Value)
{
    return FloatToStr(Value);
}
