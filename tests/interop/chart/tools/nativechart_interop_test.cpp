// The golden native chart files decoded by an independent Python reader: its header, the
// component stream walked to its end, and every series block equal to the chart's series.
#include "chart/core/chartvaluelist.h"
#include "chart/tools/seriesdataflags.h"
#include "chart/tools/teestore.h"
#include "tests/chart/tools/goldenbytes.h"
#include "tests/chart/tools/nativechartcases.h"
#include "tests/interop/grid/pythonpeer.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace NativeChartInteropTest {

using TestSupport::ReadAll;
using TestSupport::TempFolderTest;

// The reader script, reached from the fixtures folder by a relative path.
const std::string Peer =
    std::string(TARNWICK_FIXTURES) + "/../interop/chart/tools/nativechart_peer.py";

// Python's repr of a double: the shortest text that reads back the same value.
std::string Repr(double V)
{
    char Buf[40];
    // Precisions 1 to 17 are tried until the text reads back to V exactly; 17 significant digits
    // always round-trip a double, so Buf always ends filled. For 0.1, precision 1 gives "0.1" and
    // stops; for 1/3 it takes 16 digits.
    for (int Precision = 1; Precision <= 17; ++Precision) {
        std::snprintf(Buf, sizeof Buf, "%.*g", Precision, V);
        if (std::stod(Buf) == V)
            break;
    }
    std::string S = Buf;
    // %g writes whole values without a point, so 3 becomes "3.0" as Python prints it; texts with
    // an exponent, or "nan" and "inf" (which hold an n), are kept as they are.
    if (S.find_first_of(".en") == std::string::npos)
        S += ".0";
    return S;
}

// Each byte becomes two lowercase hex digits; Buf holds the two digits and the terminator.
std::string Hex(const std::string& Bytes)
{
    std::string S;
    char Buf[3];
    for (unsigned char C : Bytes) {
        std::snprintf(Buf, sizeof Buf, "%02x", C);
        S += Buf;
    }
    return S;
}

// The text the reader should write: per series a line with its flags and point count, then per
// point its X (or "-" without positions), Y, colour, label bytes in hex, extra values and, after
// "|", its mark position.
std::string ExpectedLines(TCustomChart& Chart)
{
    std::ostringstream Out;
    for (int I = 0; I < Chart.SeriesCount(); ++I) {
        TChartSeries* S = Chart.Series(I);
        const std::uint8_t F = SeriesDataFlags(S);
        Out << "series " << int(F) << ' ' << S->Count() << '\n';
        for (int P = 0; P < S->Count(); ++P) {
            Out << "point " << ((F & sdfPositions) ? Repr(S->XValues()->Value(P)) : "-") << ' '
                << Repr(S->YValues()->Value(P)) << ' ';
            if (F & sdfColors) {
                char Buf[9];
                const auto* Colors = S->PointColors();
                // A point beyond the end of the colour list, or a series with no list, is expected
                // with the fixed colour below.
                const TColor C = Colors != nullptr && std::size_t(P) < Colors->size()
                                     ? (*Colors)[std::size_t(P)]
                                     : TColor(0x20000000);
                std::snprintf(Buf, sizeof Buf, "%08X", unsigned(C));
                Out << Buf;
            } else {
                Out << '-';
            }
            Out << ' ';
            if (F & sdfLabels) {
                std::string L = S->PointLabel(P);
                // Labels over 255 bytes are cut to 255, then trailing bytes of the form 11xxxxxx,
                // each the start of a UTF-8 sequence, are removed.
                if (L.size() > 255) {
                    L.resize(255);
                    while (!L.empty() && (static_cast<unsigned char>(L.back()) & 0xC0) == 0xC0)
                        L.pop_back();
                }
                Out << Hex(L);
            } else {
                Out << '-';
            }
            for (int V = 2; V < S->ValueLists()->Count(); ++V)
                Out << ' ' << Repr(S->ValueLists()->GetValueList(V)->Value(P));
            Out << " |";
            const TSeriesMarkPosition* M = S->Marks()->Positions()->Get(P);
            // Ten zeros stand for a point with no stored mark position, one per field written in
            // the last branch.
            if (!(F & sdfMarkPositions))
                Out << " -";
            else if (M == nullptr)
                Out << " 0 0 0 0 0 0 0 0 0 0";
            else
                Out << ' ' << M->ArrowFrom.X << ' ' << M->ArrowFrom.Y << ' ' << int(M->ArrowFix)
                    << ' ' << M->ArrowTo.X << ' ' << M->ArrowTo.Y << ' ' << int(M->Custom) << ' '
                    << M->Height << ' ' << M->LeftTop.X << ' ' << M->LeftTop.Y << ' ' << M->Width;
            Out << '\n';
        }
    }
    return Out.str();
}

using NativeChartPeer = TempFolderTest;

TEST_F(NativeChartPeer, ThePythonReaderDecodesEveryGoldenFile)
{
    RegisterNativeChartClasses();
    for (const TNativeChartCase& Case : NativeChartCases()) {
        TChart Chart;
        Case.Fill(Chart);
        std::string Extras;
        // One count per series of its value lists past X and Y, comma-separated (e.g. "0,1"),
        // handed to the reader as its last argument.
        for (int I = 0; I < Chart.SeriesCount(); ++I)
            Extras += (I ? "," : "") + std::to_string(Chart.Series(I)->ValueLists()->Count() - 2);
        ASSERT_EQ(RunPython({"/usr/bin/python3", Peer, ChartToolsFixture(Case.File), Folder + "out",
                             Extras}),
                  0)
            << Case.File;
        const std::string Expected = ExpectedLines(Chart);
        // A chart without series expects a lone newline from the reader.
        EXPECT_EQ(ReadAll(Folder + "out"), Expected.empty() ? "\n" : Expected) << Case.File;
    }
}

} // namespace NativeChartInteropTest
