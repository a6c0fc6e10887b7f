// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/LangleyPageModel.h"

#include <algorithm>

#include "common/TextFormat.h"
#include "charts/Graph.h"

namespace quorvane {

namespace {

// Below this the regression fits nothing and its residuals mean nothing.
constexpr std::size_t kFewestFitPoints = 3;
// Passed to NdFilterColour as the fallback for filter numbers it gives no colour.
constexpr ChartColour kUnknownFilterColour = 0x808080;  // grey

}  // namespace

// With file_ at -1, Rebuild only empties the chart data. The am/pm choice is kept.
void LangleyPageModel::Clear() {
    files_.clear();
    file_ = -1;
    Rebuild();
}

void LangleyPageModel::ShowLangleyPass(const LangleyPagePass& pass) {
    // Files are found by name. A new name is appended, so FileNames keeps processing order.
    auto entry = std::find_if(files_.begin(), files_.end(),
                              [&](const FileRegressions& f) { return f.FileName == pass.FileName; });
    if (entry == files_.end()) {
        files_.push_back({pass.FileName, {}, {}, false, false});
        entry = files_.end() - 1;
    }
    (pass.Afternoon ? entry->Afternoon : entry->Morning) = pass;
    (pass.Afternoon ? entry->HasAfternoon : entry->HasMorning) = true;
    // The file of the latest pass becomes the shown one, whatever the user chose before.
    file_ = static_cast<int>(entry - files_.begin());
    Rebuild();
}

// A pass that arrived without blocks marks its half as received but does not count as content
// here.
bool LangleyPageModel::HasContent() const {
    return std::any_of(files_.begin(), files_.end(), [](const FileRegressions& f) {
        return !f.Morning.Points.empty() || !f.Afternoon.Points.empty();
    });
}

std::vector<std::string> LangleyPageModel::FileNames() const {
    std::vector<std::string> names;
    for (const FileRegressions& f : files_) names.push_back(f.FileName);
    return names;
}

void LangleyPageModel::ChooseFile(int index) {
    // An out-of-range index is ignored and keeps the current choice.
    if (index < 0 || index >= static_cast<int>(files_.size())) return;
    file_ = index;
    Rebuild();
}

void LangleyPageModel::RadioButton1Click(bool afternoon) {
    afternoon_ = afternoon;
    Rebuild();
}

void LangleyPageModel::Rebuild() {
    // Clearing everything first means each early return below leaves only the title.
    title_.clear();
    points_.clear();
    fitLine_.clear();
    meanO3_.clear();
    if (file_ < 0) return;
    const FileRegressions& f = files_[static_cast<std::size_t>(file_)];
    const bool shown = afternoon_ ? f.HasAfternoon : f.HasMorning;
    const LangleyPagePass& pass = afternoon_ ? f.Afternoon : f.Morning;
    title_ = f.FileName + (afternoon_ ? " afternoon" : " morning");
    if (!shown || pass.Points.empty()) {
        title_ += ": no direct-sun blocks";
        return;
    }
    // For example, two blocks give a title ending ": too few blocks for a regression (2)", with no
    // points, line or meanO3.
    if (pass.Points.size() < kFewestFitPoints) {
        title_ += ": too few blocks for a regression (" + std::to_string(pass.Points.size()) + ")";
        return;
    }
    title_ += ": " + std::to_string(pass.Points.size()) + " blocks, pass " + std::to_string(pass.Pass) +
              ", ozone ETC " + FormatFloat("0", pass.Etc);
    double lowest = 0;
    double highest = 0;
    for (const LangleyPagePass::Point& block : pass.Points) {
        // The X value is the air mass, 1/InverseMu. A zero InverseMu is plotted at 0 instead of
        // dividing by zero.
        const double mu = block.InverseMu != 0 ? 1 / block.InverseMu : 0;
        // The first block seeds both ends of the span.
        if (points_.empty()) lowest = highest = mu;
        lowest = std::min(lowest, mu);
        highest = std::max(highest, mu);
        points_.push_back({mu, block.Residual, NdFilterColour(block.Filter, kUnknownFilterColour), block.Filter});
    }
    // The residuals are measured from the fit, so the fitted line is y = 0 across the blocks'
    // air-mass span.
    fitLine_ = {{lowest, 0, kLangleyZeroLineColour, -1}, {highest, 0, kLangleyZeroLineColour, -1}};
    meanO3_ = pass.MeanOzone;
}

}  // namespace quorvane
