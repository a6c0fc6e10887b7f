// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/QualityControl.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bfile/DH.h"
#include "bfile/ScanMeasurement.h"
#include "common/TextFormat.h"
#include "options/Options.h"

namespace quorvane {

namespace {

constexpr double kFzDarkRatioLimit = 0.0016;
constexpr int kLowestIntensity = 10000;

// The instrument model of the day ("mkii", "mkiii", ...), lower case.
std::string ModelOf(const ScanMeasurement& block) {
    std::string model;
    if (block.Header == nullptr) return model;
    for (char ch : ConstantsInForceFor(block).Model.View()) model += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return model;
}

// The slant-ozone limit; none for a model without one.
std::optional<double> SlantOzoneLimit(const ScanMeasurement& block, const Options& opt) {
    if (!opt.SeparateMK) return opt.MaxSlantOzone;
    const std::string model = ModelOf(block);
    if (model == "mkii" || model == "mkv") return opt.MKIISO;
    if (model == "mkiii") return opt.MKIIISO;
    if (model == "mkiv") return opt.MKIVSO;
    return std::nullopt;
}

// The number a text shown in an edit begins with (0 when none), read with the point as decimal
// separator whatever the locale.
double NumberShown(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The standard-deviation and air-mass limits are taken as the options dialog shows them, with one
// decimal: a MaxStd stored as 229 (2.29) shows, and limits, as 2.3. Every block asks for the same
// two limits, so the last value of each is kept with what it shows.
struct ShownLimit {
    bool Known = false;
    std::uint64_t Bits = 0;  // of the value last asked for
    double Shown = 0;
};

double AsShownInItsEdit(double value, ShownLimit& last) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (!last.Known || bits != last.Bits) {
        last.Shown = NumberShown(FormatFloat("##.0", value));
        last.Bits = bits;
        last.Known = true;
    }
    return last.Shown;
}

bool FirstFzRecordTooBright(const ScanMeasurement& block) {
    if (block.RecordCount < 2) return false;
    const LeadingRecords leading = block.Leading();
    if (leading.Kind.View() != "fz") return false;
    const double first = leading.FirstSlit6Count;
    const double second = leading.SecondSlit6Count;
    return first / second > kFzDarkRatioLimit;
}

}  // namespace

bool PassesQualityControl(const ScanMeasurement& block, const Options& opt, double ozoneStd) {
    const double ozone = block.Computed.Ozone;
    const double mu = block.Computed.Mu;
    if (FirstFzRecordTooBright(block)) return false;
    thread_local ShownLimit maxStd;
    thread_local ShownLimit maxMu;
    if (ozoneStd > AsShownInItsEdit(opt.MaxStd, maxStd) && opt.GraphLimitedStd) return false;
    if (opt.OldStyle) {
        if (mu > AsShownInItsEdit(opt.MaxMu, maxMu) && opt.GraphLimitedMu) return false;
    } else {
        const std::optional<double> limit = SlantOzoneLimit(block, opt);
        if (limit && *limit < ozone * mu) return false;
    }
    if (opt.LimitMaxO3 && ozone > opt.MaxO3) return false;
    if (opt.LimitMinO3 && opt.MinO3 > ozone) return false;
    if (opt.LimitIntensity) return block.RecordCount >= 1 && block.Leading().FirstSlit6Count >= kLowestIntensity;
    return true;
}

}  // namespace quorvane
