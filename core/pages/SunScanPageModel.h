// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Sun Scan" page as data. For the chosen instrument, the upper chart holds one point per sun
// scan: the slant ozone at the peak against the peak step, shifted by the step correction of the
// next mercury-lamp test when that test came within the Hg window; a straight line is fitted
// through the used scans with outlier rejection, and the user may take scans out of the fit or put
// them back. The lower chart holds one scan's records with its fitted parabola and a four-line
// summary. The page also writes the chosen instrument's scans to a text file.
//
// Scans are numbered from 0 in the order they were read; an instrument may have any number of them.
#include <optional>
#include <string>
#include <vector>

#include "bfile/SunScanRecord.h"
#include "charts/ChartSeries.h"
#include "charts/GraphAxes.h"
#include "pages/PagePoint.h"

namespace quorvane {

class SunScanCollections;
struct SunScanForOneInstrument;

inline constexpr ChartColour kScanUncorrectedColour = kRed;  // no mercury test within the window
inline constexpr ChartColour kScanCorrectedColour = kGreen;  // shifted by its mercury test
inline constexpr ChartColour kScanNotUsedColour = kWhite;    // left out of the fit
inline constexpr ChartColour kScanFitColour = kRed;          // the line and the parabola
inline constexpr ChartColour kScanOutwardColour = 0xFF8000;  // records of the way out
inline constexpr ChartColour kScanBackColour = 0xA00000;     // records of the way back

class SunScanPageModel {
public:
    static constexpr int kDefaultHgWindow = 10;  // minutes

    // The run's collections; they outlive the page model.
    explicit SunScanPageModel(const SunScanCollections& scans);

    // The reader has finished a file: the instrument list is filled again from the collections and
    // both charts are emptied. The instrument shown before is chosen again when it is still listed,
    // else the first one, so the page shows scans right away. False when no instrument has scans
    // (the page is hidden then).
    bool Refresh();

    // ScInstrN: the instruments with scans, ascending, and their texts ("000").
    const std::vector<int>& Instruments() const { return instruments_; }
    std::vector<std::string> InstrumentTexts() const;
    // The instrument shown; 0 when none.
    int Instrument() const { return instrument_; }

    // ScInstrNChange: shows the instrument (flags reset, analysis with rejection, first scan in
    // detail). An instrument without scans empties the page.
    void ScInstrNChange(int instrument);
    // ScHgUpDownChanging: the Hg window in minutes (at least 0); the instrument is chosen again.
    void SetHgWindow(int minutes);
    int HgWindow() const { return hgWindow_; }
    // ZeroNDClick: "Remove ND0" checked or not; the analysis runs again with rejection and the
    // first scan is shown. Unchecking brings no scan back; choosing the instrument again does.
    void ZeroNDClick(bool checked);
    bool RemoveNd0() const { return removeNd0_; }

    // Fills the upper chart; reject turns on the outlier rejection at two rms residuals.
    void AnalyseSunScans(bool reject);
    // Fills the lower chart with one scan; a scan outside the instrument's scans empties it.
    void ShowScanDetail(int scan);
    // A click on a point of the upper chart: the right button takes the point's scan out of the fit
    // or puts it back (no new rejection); any other button shows the scan in the lower chart.
    void Chart1ClickSeries(int point, bool rightButton);

    // Per scan of the instrument shown.
    int ScanCount() const;
    bool Used(int scan) const;
    bool HgApplied(int scan) const;
    // The scan a point of the upper chart shows; -1 for no such point.
    int ScanOfPoint(int point) const;
    // The scan shown in the lower chart; -1 when none.
    int DetailScan() const { return detailScan_; }

    // Upper chart (Chart1): title, scan points (Series5, in scan order, Index = the scan), fit line (Series6,
    // two points or none) and the fixed axis ranges (none while there are no points).
    const std::string& Chart1Title() const { return chart1Title_; }
    const std::vector<PagePoint>& Results() const { return results_; }
    const std::vector<PagePoint>& ResultsFit() const { return resultsFit_; }
    const std::optional<AxisRange>& StepAxis() const { return stepAxis_; }
    const std::optional<AxisRange>& OzoneAxis() const { return ozoneAxis_; }

    // Lower chart (Chart2): title lines, the scan's records (Series4) and the parabola (Series7).
    const std::vector<std::string>& Chart2Title() const { return chart2Title_; }
    const std::vector<PagePoint>& ScanData() const { return scanData_; }
    const std::vector<PagePoint>& ScanDataFit() const { return scanDataFit_; }

    // "Save avg file": the name the save dialog proposes ("*." + instrument as "000"), the lines
    // of the file, and writing it (replaced when it exists); false when it cannot be written.
    std::string ProposedAverageFileName() const;
    std::string AverageFileText() const;
    bool SaveAverageFile(const std::string& path) const;

private:
    const SunScanForOneInstrument* Shown() const;
    const SunScanRecord* Scan(int scan) const;
    // The scan the others are placed against: the first one with a peak.
    const SunScanRecord* Reference() const;
    void ClearCharts();
    void ArrangeAxes();

    const SunScanCollections& scans_;
    std::vector<int> instruments_;
    int instrument_ = 0;
    int hgWindow_ = kDefaultHgWindow;
    bool removeNd0_ = false;

    std::vector<char> used_;
    std::vector<char> hgApplied_;
    int detailScan_ = -1;

    std::string chart1Title_;
    std::vector<PagePoint> results_;
    std::vector<PagePoint> resultsFit_;
    std::optional<AxisRange> stepAxis_;
    std::optional<AxisRange> ozoneAxis_;

    std::vector<std::string> chart2Title_;
    std::vector<PagePoint> scanData_;
    std::vector<PagePoint> scanDataFit_;
};

}  // namespace quorvane
