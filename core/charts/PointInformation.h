// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a plotted point is, in words, for the tooltip and a click: its series (instrument, kind and
// quantity, as the legend names it), its date and time, its value with the standard deviation and
// unit, and for observations the air mass, the ND filter and the temperature.
#include <string>

namespace quorvane {

class Graph;
class LinesWithPoints;

// Lines separated by "\n"; empty when the member is not one of the graph's or the index is out of
// range.
std::string PointInformation(const Graph& graph, const LinesWithPoints& member, int index);

// The position of the mouse over the time axis and a value axis, for the status bar: the time of
// day on a chart of a day and a half or less ("10:32  325.4"), date and time on a longer one
// ("21/06/19 10:32  325.4"); empty over an empty chart or where the axes give no number.
std::string PositionText(double time, double value, double span, bool hasData);

}  // namespace quorvane
