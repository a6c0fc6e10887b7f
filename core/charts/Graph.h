// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seven plotted quantities of one observation kind of one processed B-file, with the
// standard-lamp corrections of its day. Knows how to add an observation block's values, how to
// title and style its members and how to show one quantity at a time.
#include <array>
#include <string>

#include "charts/ChartSeries.h"
#include "charts/ChartStyle.h"
#include "charts/GraphPageChoices.h"
#include "charts/LinesWithPoints.h"

namespace quorvane {

class Options;
class ScanMeasurement;

// The observation kinds of a file's Graph objects, in their order.
enum GraphKind { kDsGraph = 0, kZsGraph, kSlGraph, kHgGraph, kFzGraph, kFmGraph };
inline constexpr int kGraphKindCount = 6;
// "ds", "zs", "sl", "hg", "fz", "fm".
const char* GraphKindText(int kind);

// What adding a block reads besides the block: the options in force, the page's check boxes, the
// page's mu series (one labelled point per block, shown on the top axis) and the title of the
// standard-lamp series of the file being shown.
struct GraphBlockContext {
    const Options& Opt;
    const GraphPageChoices& Choices;
    ChartSeries& MuSeries;
    const std::string& LampTitle;
};

// How the members are drawn besides their colour: the options' line width and marker size.
struct GraphLook {
    int LineWidth = 1;   // pixels
    int MarkerSize = 7;  // pixels across
    InstrumentPalette Palette = InstrumentPalette::ColourBlindSafe;
    bool operator==(const GraphLook&) const = default;
};

class Graph {
public:
    // The quantities Show can show.
    enum ShowKind {
        kNone = 0,
        kOldOzone = 1,
        kNewOzone = 2,
        kOldSo2 = 3,
        kNewSo2 = 4,
        kAod = 5,
        kOzoneTemperature = 6,
        kExtra = 7
    };

    explicit Graph(int kind = kDsGraph) : Kind(kind) {}

    LinesWithPoints OldOzone;
    LinesWithPoints OldSo2;  // sl: R5; hg: the mercury tests
    LinesWithPoints NewOzone;
    LinesWithPoints NewSo2;  // sl: R6; hg: the UV scans (or the tests against lamp temperature)
    LinesWithPoints Aod;
    LinesWithPoints Extra;   // the block's aerosol standard deviation
    LinesWithPoints OzoneTemperature;
    int dR6 = 0;
    int dR5 = 0;
    int Kind = kDsGraph;         // GraphKind
    std::string InstrumentText;  // of the file shown, e.g. "185"

    // The seven members in the order they are created.
    std::array<LinesWithPoints*, 7> Members();
    std::array<const LinesWithPoints*, 7> Members() const;

    // Adds one observation block; returns the index of the last NewSo2 or NewOzone point added
    // (0 when none was). A block failing quality control whose leave-one-out mean passes adds that
    // mean to NewOzone, marked to be shown only with "avg4".
    int AddBlock(const ScanMeasurement& block, std::string label, ChartColour colour, const GraphBlockContext& context);
    void Show(int kind, const GraphPageChoices& choices);
    void SetShowInLegend(bool on);
    bool AnyActive() const;
    // name: the instrument number and the kind, e.g. "185 ds"; withLampCorrection adds the dR notes.
    void SetTitles(const std::string& name, bool withLampCorrection);
    void SetDateTimeX(bool on);
    void SetColour(ChartColour colour);
    void Clear();
    // Once the file's blocks are added: its members hold no room for more points.
    void ReleaseSpareRoom();
    // The kind's marker on every member; recalculated values filled on solid lines, values as read
    // hollow on dashed ones; the look's widths.
    void SetLook(const GraphLook& look);
    void SetVerticalAxis(VerticalAxis axis);
    ChartColour Colour() const { return NewOzone.LineColour(); }

private:
    int AddLampBlock(const ScanMeasurement& block, const GraphBlockContext& context);
    int AddObservationBlock(const ScanMeasurement& block, const GraphBlockContext& context);
};

// The colour of a neutral-density filter: white, yellow, green, blue, red, black for filters
// 0..5; the fallback for any other number.
ChartColour NdFilterColour(int filter, ChartColour fallback);

// The colour a point of a member is drawn in: its filter's with "NDF" (ndf), else its own or its
// line's.
ChartColour ShownColour(const PlotPoint& point, const LinesWithPoints& member, bool ndf);

}  // namespace quorvane
