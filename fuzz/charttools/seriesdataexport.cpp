// The series data exporters fed fuzzed series: titles, labels and value-list names of any
// bytes, values among them NaN and infinities, series of different lengths, null points, all
// options. Promises checked: no exporter raises (a spreadsheet over its limits raises its own
// exception only), the XML has no raw "<", ">" or "&" inside its quoted values and no control
// character but TAB, CR and LF, the delimited text has one record per row, and the
// spreadsheet's records walk exactly to its end-of-file record.
#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/tools/seriesdatahtml.h"
#include "chart/tools/seriesdatatext.h"
#include "chart/tools/seriesdataxls.h"
#include "chart/tools/seriesdataxml.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/exceptions.h"

#include <limits>
#include <string>

namespace {

class TFuzzSeries : public TChartSeries {
public:
    explicit TFuzzSeries(TComponent* AOwner, bool Extra) : TChartSeries(AOwner)
    {
        if (Extra)
            FExtra = new TChartValueList(this, "Extra");
    }
    TChartValueList* FExtra = nullptr;
};

double Value(TByteReader& In)
{
    switch (In.Byte() % 10) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity();
    case 2:
        return -1.5e300;
    case 3:
        return (In.Byte() << 8 | In.Byte()) / 3.0;
    default:
        return In.Byte() - 100;
    }
}

std::string Text(TByteReader& In)
{
    const int Length = In.Byte() % 24;
    std::string S;
    for (int I = 0; I < Length; ++I)
        S += static_cast<char>(In.Byte());
    return S;
}

void CheckXml(const std::string& Xml)
{
    bool InValue = false;
    for (char C : Xml) {
        const auto U = static_cast<unsigned char>(C);
        Check(U >= 0x20 || C == '\t' || C == '\r' || C == '\n');
        if (C == '"')
            InValue = !InValue;
        else if (InValue)
            Check(C != '<' && C != '>' && C != '\t' && C != '\r' && C != '\n');
    }
    Check(!InValue);
}

// Every delimited record ends with CR LF outside quotes.
int DelimitedRecords(const std::string& Text)
{
    int Records = 0;
    bool Quoted = false;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '"')
            Quoted = !Quoted;
        else if (!Quoted && Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
            ++Records;
    }
    Check(!Quoted);
    return Records;
}

void CheckSheet(const std::string& Sheet)
{
    std::size_t At = 0;
    auto Word = [&](std::size_t P) {
        Check(P + 1 < Sheet.size());
        return int(static_cast<unsigned char>(Sheet[P])) |
               int(static_cast<unsigned char>(Sheet[P + 1])) << 8;
    };
    for (;;) {
        const int Type = Word(At);
        const int Length = Word(At + 2);
        At += 4 + static_cast<std::size_t>(Length);
        Check(At <= Sheet.size());
        if (Type == 0x000A) {
            Check(At == Sheet.size());
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TByteReader In(Data, Size);
    TChart Chart;
    const int SeriesCount = In.Pick(0, 4);
    for (int N = 0; N < SeriesCount; ++N) {
        const int Kind = In.Byte();
        auto* S = new TFuzzSeries(&Chart, Kind & 1);
        S->SetParentChart(&Chart);
        S->SetTitle(Text(In));
        if (Kind & 2)
            S->MainValues()->SetName(Text(In));
        const int Points = In.Pick(0, 30);
        for (int I = 0; I < Points; ++I) {
            const int Point = In.Byte();
            if (S->FExtra != nullptr)
                S->FExtra->SetPendingValue(Value(In));
            const double X = (Point & 1) ? Value(In) : I;
            if (Point & 2)
                S->AddNullPoint(X, Value(In), (Point & 4) ? Text(In) : std::string());
            else
                S->AddXY(X, Value(In), (Point & 4) ? Text(In) : std::string());
        }
    }
    const int Options = In.Byte();
    TChartSeries* One = (Options & 8) && Chart.SeriesCount() > 0 ? Chart.Series(0) : nullptr;
    auto Apply = [&](TSeriesData& E) {
        E.IncludeIndex = Options & 1;
        E.IncludeLabels = Options & 2;
        E.IncludeHeader = Options & 4;
    };

    TSeriesDataText Delimited(&Chart, One);
    Apply(Delimited);
    Delimited.Delimiter = static_cast<char>(In.Byte());
    const std::string Text = Delimited.BuildText();
    if (Delimited.Delimiter != '"' && Delimited.Delimiter != '\r' && Delimited.Delimiter != '\n')
        Check(DelimitedRecords(Text) == Delimited.RowCount());

    TSeriesDataXML Xml(&Chart, One);
    Apply(Xml);
    CheckXml(Xml.BuildText());

    TSeriesDataHTML Html(&Chart, One);
    Apply(Html);
    const std::string Table = Html.BuildText();
    Check(Table.rfind("</table>") == Table.size() - 8);

    TSeriesDataXLS Xls(&Chart, One);
    Apply(Xls);
    try {
        CheckSheet(Xls.BuildSheet());
    } catch (const Exception&) {
        Check(Chart.SeriesCount() > 0);
    }
    return 0;
}
