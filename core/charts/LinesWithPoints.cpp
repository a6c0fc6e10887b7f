// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/LinesWithPoints.h"

namespace quorvane {

namespace {

constexpr int kAveragePenWidth = 4;
constexpr int kMarkerSize = 3;

}  // namespace

LinesWithPoints::LinesWithPoints() {
    Average.PenWidth = kAveragePenWidth;
    Points.LineVisible = false;
    Points.MarkersVisible = true;
    SetDateTimeX(true);
}

int LinesWithPoints::AddPoint(double x, double y, const std::string& label, ChartColour lineColour,
                              ChartColour pointColour) {
    Line.Add(x, y, label, lineColour);
    return Points.Add(x, y, label, pointColour);
}

void LinesWithPoints::DeletePoint(int index) {
    Line.Delete(index);
    Points.Delete(index);
}

void LinesWithPoints::SetStyles(PenStyle pen, MarkerStyle marker) {
    Average.Pen = pen;
    Average.PenWidth = kAveragePenWidth;
    Line.Pen = pen;
    Line.MarkersVisible = true;
    for (ChartSeries* series : {&Line, &Points}) {
        series->Marker = marker;
        series->MarkerSize = kMarkerSize;
    }
}

void LinesWithPoints::Clear() {
    Line.Clear();
    Average.Clear();
    Points.Clear();
}

void LinesWithPoints::SetActive(bool on) {
    Line.Active = on;
    Points.Active = on;
}

void LinesWithPoints::SetTitle(const std::string& text) {
    Line.Title = text;
    Average.Title = text + " avg";
    Points.Title = text;
}

void LinesWithPoints::SetDateTimeX(bool on) {
    for (ChartSeries* series : {&Line, &Average, &Points}) series->DateTimeX = on;
}

void LinesWithPoints::SetColour(ChartColour colour) {
    for (ChartSeries* series : {&Line, &Average, &Points}) series->Colour = colour;
}

void LinesWithPoints::SetVerticalAxis(VerticalAxis axis) {
    for (ChartSeries* series : {&Line, &Average, &Points}) series->Axis = axis;
}

}  // namespace quorvane
