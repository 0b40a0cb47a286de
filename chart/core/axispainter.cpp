#include "chart/core/axispainter.h"

#include "chart/core/chartaxis.h"
#include "chart/core/teecanvas.h"

TAxisPainter::TAxisPainter(TChartAxis& Axis, TCanvas3D& Canvas) : FAxis(Axis), FCanvas(Canvas) {}

void TAxisPainter::Draw(double /*Step*/) {}

void TAxisPainter::DrawAxisText(int, int, const std::string&, int) {}
