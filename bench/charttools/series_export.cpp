// Delimited-text and XML export of a chart of 4 series x 250,000 points to files, against
// python3 writing the same tables with csv.writer and xml.etree.ElementTree (timed inside the
// interpreter, its start and the building of its rows left out). Ours must not be slower, and
// the XML, far quicker than ElementTree, within 0.14 of it (about 1.5 times what it takes): the
// ratios are printed last.
//
// Fairness and steadiness: the process pins itself, and so Python, to one core (the first it may
// use, or --cpu N). Rounds interleave: our text, one Python run, our XML, then the other way
// round; the first round is not timed. The files go to memory (BenchRoot): our save syncs the
// file, as a save must, and on a disk that waits for whatever else the machine writes. Freed
// memory is kept for reuse on both sides (KeepFreedMemory), so that a round does not fault in its
// text buffer again.
//
//   bench_series_export [--rounds N (default 7, at least 5)] [--cpu N]
#include "bench/inputs.h"
#include "bench/rounds.h"
#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/tools/seriesdatatext.h"
#include "chart/tools/seriesdataxml.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int SeriesTotal = 4;
constexpr int PointTotal = 250000;

class TBenchSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
};

double XOf(int I)
{
    return I + 0.5;
}

double YOf(int S, int I)
{
    return (I * 37 + S * 11) % 1000 / 8.0;
}

const char* const PythonRound = R"PY(
import csv, sys, time
import xml.etree.ElementTree as ET
csv_path, xml_path, out = sys.argv[1], sys.argv[2], sys.argv[3]
S, N = 4, 250000
def x(i): return i + 0.5
def y(s, i): return (i * 37 + s * 11) % 1000 / 8.0
rows = [[v for s in range(S) for v in (x(i), y(s, i))] for i in range(N)]
t = time.perf_counter()
with open(csv_path, "w", newline="") as f:
    csv.writer(f, delimiter="\t").writerows(rows)
t_csv = time.perf_counter() - t
t = time.perf_counter()
chart = ET.Element("chart")
for s in range(S):
    series = ET.SubElement(chart, "series", title="Series%d" % s, type="Bench")
    points = ET.SubElement(series, "points", count=str(N))
    for i in range(N):
        ET.SubElement(points, "point", X=repr(x(i)), Y=repr(y(s, i)))
ET.ElementTree(chart).write(xml_path, xml_declaration=True)
t_xml = time.perf_counter() - t
open(out, "w").write("%r %r\n" % (t_csv, t_xml))
)PY";

void RunPython(const std::string& Base, TTimes& Csv, TTimes& Xml)
{
    TSpawnOptions Options;
    Options.Argv = {"/usr/bin/python3", "-c", PythonRound, Base + ".py.csv", Base + ".py.xml",
                    Base + ".py.out"};
    Options.Group = sgCallerGroup;
    const TSpawnResult Started = SpawnProcess(Options);
    int Status = 0;
    if (Started.Pid <= 0 || ::waitpid(Started.Pid, &Status, 0) < 0 || !WIFEXITED(Status) ||
        WEXITSTATUS(Status) != 0)
        throw std::runtime_error("python3 failed");
    std::ifstream In(Base + ".py.out");
    double T1 = 0;
    double T2 = 0;
    In >> T1 >> T2;
    Csv.Values.push_back(T1);
    Xml.Values.push_back(T2);
}

int Run(int argc, char** argv)
{
    int Rounds = 7;
    int Cpu = -1;
    ReadOptions(argc, argv, {{"--rounds", &Rounds, 5}, {"--cpu", &Cpu}},
                "usage: bench_series_export [--rounds N] [--cpu N]");
    std::printf("pinned to core %d\n", PinToOneCore(Cpu));
    KeepFreedMemory();
    RegisterClass<TBenchSeries>();
    TChart Chart;
    for (int S = 0; S < SeriesTotal; ++S) {
        auto* Series = new TBenchSeries(&Chart);
        Series->SetTitle("Series" + std::to_string(S));
        Series->SetParentChart(&Chart);
        for (int I = 0; I < PointTotal; ++I)
            Series->AddXY(XOf(I), YOf(S, I));
    }
    const TBenchFolder Folder("bench_series_export", TBenchPlace::Memory);
    const std::string Base = Folder.Path() + "export";
    TTimes Text, Xml, PyCsv, PyXml;
    for (int R = 0; R <= Rounds; ++R) {
        TTimes* Kept[] = {&Text, &Xml, &PyCsv, &PyXml};
        auto OurText = [&] {
            Text.Values.push_back(TimeOf([&] {
                TSeriesDataText Export(&Chart, nullptr);
                Export.SaveToFile(Base + ".txt");
            }));
        };
        auto OurXml = [&] {
            Xml.Values.push_back(TimeOf([&] {
                TSeriesDataXML Export(&Chart, nullptr);
                Export.SaveToFile(Base + ".xml");
            }));
        };
        if (R % 2 == 0) {
            OurText();
            RunPython(Base, PyCsv, PyXml);
            OurXml();
        } else {
            OurXml();
            RunPython(Base, PyCsv, PyXml);
            OurText();
        }
        if (R == 0) // untimed: caches, the first touch of every buffer
            for (TTimes* T : Kept)
                T->Values.clear();
    }
    std::printf("%d rounds (medians)\n", Rounds);
    Text.Print("TSeriesDataText, 4 x 250,000 points");
    PyCsv.Print("python3 csv.writer");
    Xml.Print("TSeriesDataXML, 4 x 250,000 points");
    PyXml.Print("python3 ElementTree");
    const double TextRatio = Median(RoundRatios(Text.Values, PyCsv.Values));
    const double XmlRatio = Median(RoundRatios(Xml.Values, PyXml.Values));
    PrintGoalRow("series_export: delimited text, ours / python csv",
                 RoundRatios(Text.Values, PyCsv.Values), 1.0);
    // About 1.5 times what the XML takes beside ElementTree, so that a slower writer shows.
    PrintGoalRow("series_export: XML, ours / python ElementTree",
                 RoundRatios(Xml.Values, PyXml.Values), 0.14);
    std::printf("ratio ours / python, delimited text: %.2f (%s)\n", TextRatio,
                TextRatio <= 1.0 ? "not slower" : "SLOWER");
    std::printf("ratio ours / python, XML: %.2f (%s)\n", XmlRatio,
                XmlRatio <= 1.0 ? "not slower" : "SLOWER");
    return TextRatio <= 1.0 && XmlRatio <= 1.0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("series_export", Run, argc, argv);
}
