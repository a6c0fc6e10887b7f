// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report of an intercomparison campaign: one HTML page with its pictures beside it, readable
// offline in any browser (no script, nothing from elsewhere). At the top a summary of every
// instrument against the reference; then per instrument its days and pairs, the transfer's figures
// as the Calibration page shows them, charts of its ozone against the reference's before and after
// the new constants (and, for a single with a stray-light model, before and after the stray-light
// correction), its standard-lamp ratios against temperature with the new temperature coefficients,
// its sun scans, its Langley passes, its results-table rows and the run's errors and warnings that concern it. Every
// figure comes from what the processing run and its calibration transfer computed.
#include <string>
#include <vector>

#include "analyses/CalibrationTransfer.h"
#include "report/CampaignSteps.h"
#include "run/MessageList.h"

namespace quorvane {

class LangleyPageModel;
class ProcessedFiles;
class RunContext;

struct CampaignReportInput {
    const ProcessedFiles& Files;
    const RunContext& Run;                        // its options; its sun scans
    const CampaignSteps& Steps;                   // the table rows, the constants before, the transfers
    const std::vector<MessageEntry>& Messages;    // the run's messages
    std::string Generator;                        // who wrote it ("quorvane-cli 1.2.0")
    const LangleyPageModel* Langley = nullptr;    // the run's Langley passes (with ETCs); may be null
};

struct ReportPicture {
    std::string FileName;  // beside index.html
    std::string Svg;
    std::string Title;     // the alternative text
};

class CampaignReport {
public:
    explicit CampaignReport(const CampaignReportInput& input);

    const std::string& Html() const { return html_; }
    const std::vector<ReportPicture>& Pictures() const { return pictures_; }

    // Writes index.html and the pictures into directory (which must exist), each replaced whole;
    // returns the paths written. Throws FileWriteError.
    std::vector<std::string> Write(const std::string& directory) const;

    static constexpr const char* kIndexName = "index.html";

private:
    std::string html_;
    std::vector<ReportPicture> pictures_;
};

}  // namespace quorvane
