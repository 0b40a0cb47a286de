#include "chart/tools/seriesdata.h"

#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/tools/seriesdataflags.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/stream.h"
#include "platform/ui/clipboard.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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
    if (!Text.empty())
        Stream->WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
}

void TSeriesData::SaveToFile(const std::string& FileName)
{
    TAtomicFileStream File(FileName);
    SaveToStream(&File);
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
    int Rows = 0;
    if (FChart != nullptr)
        for (int I = 0; I < FChart->SeriesCount(); ++I)
            Rows = std::max(Rows, FChart->Series(I)->Count());
    return Rows;
}

void TSeriesData::PrepareFlags()
{
    FExported.clear();
    FFurther.clear();
    if (FSeries != nullptr)
        FExported.push_back(FSeries);
    else if (FChart != nullptr)
        for (int I = 0; I < FChart->SeriesCount(); ++I)
            FExported.push_back(FChart->Series(I));
    for (TChartSeries* S : FExported) {
        std::vector<TChartValueList*> Lists;
        TChartValueLists* All = S->ValueLists();
        for (int I = 2; I < All->Count(); ++I)
            Lists.push_back(All->GetValueList(I));
        FFurther.push_back(std::move(Lists));
    }
    const TChartSeries* First = FSeries;
    if (First == nullptr && FChart != nullptr && FChart->SeriesCount() > 0)
        First = FChart->Series(0);
    if (First == nullptr)
        return;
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

const std::vector<TChartValueList*>& TSeriesData::FurtherLists(TChartSeries* Series) const
{
    static const std::vector<TChartValueList*> None;
    for (std::size_t I = 0; I < FExported.size(); ++I)
        if (FExported[I] == Series)
            return FFurther[I];
    return None;
}

int TSeriesData::ColumnCount(TChartSeries* Series) const
{
    return (HasLabelColumn() ? 1 : 0) + (HasPositionColumn() ? 1 : 0) + 1 +
           static_cast<int>(FurtherLists(Series).size());
}

std::string TSeriesData::Number(double Value)
{
    // Between 1E-4 and 1E15 the general form has no exponent and matches "%.15g": the common
    // values of a chart take that fast road.
    const double Magnitude = std::fabs(Value);
    if (Value == 0)
        return "0";
    if (Magnitude >= 1e-4 && Magnitude < 1e15) {
        char Buffer[40];
        const auto Result =
            std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::general, 15);
        // A value rounded up to 1E15 gets an exponent: the general form writes that itself.
        if (Result.ec == std::errc() && std::find(Buffer, Result.ptr, 'e') == Result.ptr) {
            std::string Text(Buffer, Result.ptr);
            if (FormatSettings.DecimalSeparator != '.')
                for (char& C : Text)
                    if (C == '.')
                        C = FormatSettings.DecimalSeparator;
            return Text;
        }
    }
    return FloatToStr(Value);
}
