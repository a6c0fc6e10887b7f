// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/PointInformation.h"

#include <cmath>

#include "charts/Graph.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"

namespace quorvane {

namespace {

// This is the same day-and-a-half threshold as the time axis uses for hours-only labels.
constexpr double kHoursSpan = 1.5;  // days

// What the member plots.
enum class Quantity { Ozone, SO2, Aod, AodStd, OzoneTemperature, R5, R6, MercuryTest, UvScan, Unknown };

// Members are told apart by address, not by title, so only the graph's own members are recognised.
// The same member means different things by graph kind: OldSo2 plots R5 on a lamp graph and
// mercury tests on a mercury graph.
Quantity QuantityOf(const Graph& graph, const LinesWithPoints& member) {
    const bool lamp = graph.Kind == kSlGraph;
    const bool mercury = graph.Kind == kHgGraph;
    if (&member == &graph.OldOzone || &member == &graph.NewOzone) return Quantity::Ozone;
    if (&member == &graph.OldSo2) return lamp ? Quantity::R5 : mercury ? Quantity::MercuryTest : Quantity::SO2;
    if (&member == &graph.NewSo2) {
        if (lamp) return Quantity::R6;
        // On a mercury graph NewSo2 is a UV scan when plotted against date and time, and a mercury
        // test otherwise.
        if (mercury) return member.DateTimeX ? Quantity::UvScan : Quantity::MercuryTest;
        return Quantity::SO2;
    }
    if (&member == &graph.Aod) return Quantity::Aod;
    if (&member == &graph.Extra) return Quantity::AodStd;
    if (&member == &graph.OzoneTemperature) return Quantity::OzoneTemperature;
    return Quantity::Unknown;
}

// "name value ± std unit", the deviation left out where there is none.
std::string ValueText(const char* name, const char* picture, double value, float std, const char* unit) {
    std::string text = std::string(name) + " " + FormatFloat(picture, value);
    // A standard deviation of kNone (NaN) fails isfinite, so the "±" part is left out.
    if (std::isfinite(std)) text += " \u00B1 " + FormatFloat(picture, std);
    return text + unit;
}

std::string ValueLine(Quantity quantity, const PlotPoint& point) {
    switch (quantity) {
        case Quantity::Ozone: {
            std::string text = ValueText("ozone", "##0.0", point.Y, point.Std, " DU");
            // A leave-one-out mean is marked, so it is not taken for the block's full mean.
            if (point.LeaveOneOut) text += ", mean without the block's most deviating record";
            return text;
        }
        case Quantity::SO2: return ValueText("SO2", "##0.0", point.Y, point.Std, " DU");
        case Quantity::Aod: return ValueText("AOD", "0.000", point.Y, point.Std, "");
        // kNone is passed so that the value stands alone even if Std holds a number.
        case Quantity::AodStd: return ValueText("AOD standard deviation", "0.000", point.Y, PlotPoint::kNone, "");
        case Quantity::OzoneTemperature:
            return ValueText("ozone temperature", "##0.0", point.Y, point.Std, " \u00B0C");
        case Quantity::R5: return ValueText("R5", "###0", point.Y, point.Std, "");
        case Quantity::R6: return ValueText("R6", "###0", point.Y, point.Std, "");
        case Quantity::MercuryTest: {
            std::string text = "calculated cal. step " + FormatFloat("###0", point.Y);
            // The distance from the calibration step is added only when it is known.
            if (std::isfinite(point.Deviation))
                text += ", " + FormatFloat("###0", point.Deviation) + " from the calibration step";
            return text;
        }
        case Quantity::UvScan: return "UV scan, cal. step " + FormatFloat("###0", point.Y);
        case Quantity::Unknown: break;
    }
    // Only Unknown reaches this line, and PointInformation returns before calling here in that
    // case.
    return FormatFloat("###0.0", point.Y);
}

// "mu 1.75, ND filter 2, 27 °C" with what the point knows.
std::string DetailsLine(Quantity quantity, const PlotPoint& point) {
    std::string text;
    // Parts are joined with ", " and nothing goes before the first one, so missing fields leave no
    // stray commas.
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    // Air mass and filter are shown only for observations; lamp ratios, mercury tests and UV scans
    // get the temperature alone.
    const bool observation = quantity != Quantity::R5 && quantity != Quantity::R6 &&
                             quantity != Quantity::MercuryTest && quantity != Quantity::UvScan;
    if (observation && std::isfinite(point.Mu)) add("mu " + FormatFloat("0.000", point.Mu));
    if (observation && point.Filter >= 0) add("ND filter " + std::to_string(point.Filter));
    if (std::isfinite(point.Temperature)) add(FormatFloat("##0", point.Temperature) + " \u00B0C");
    return text;
}

}  // namespace

std::string PointInformation(const Graph& graph, const LinesWithPoints& member, int index) {
    const Quantity quantity = QuantityOf(graph, member);
    // An unknown member and an index out of range both give an empty string, so callers need no
    // separate check.
    if (quantity == Quantity::Unknown || index < 0 || index >= member.Count()) return {};
    const PlotPoint& point = member.Points()[static_cast<std::size_t>(index)];
    std::string text = member.Title;
    // The time line appears only on a date-time axis with a valid date; otherwise the value line
    // follows the title directly.
    if (member.DateTimeX && IsValidDateTime(point.X)) text += "\n" + FormatDateTime("dd/mm/yyyy hh:nn:ss", point.X) + " UTC";
    text += "\n" + ValueLine(quantity, point);
    const std::string details = DetailsLine(quantity, point);
    // The details line is added only when the point carries at least one of the air mass, filter
    // or temperature.
    if (!details.empty()) text += "\n" + details;
    return text;
}

std::string PositionText(double time, double value, double span, bool hasData) {
    if (!hasData || !std::isfinite(time) || !std::isfinite(value) || !IsValidDateTime(time)) return {};
    // The span is in days, so exactly 1.5 still counts as short and shows the time of day alone.
    const char* pattern = span <= kHoursSpan ? "hh:nn" : "dd/mm/yy hh:nn";
    return FormatDateTime(pattern, time) + "  " + FormatFloat("###0.0", value);
}

}  // namespace quorvane
