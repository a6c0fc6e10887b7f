// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/BFileWriter.h"

#include <cmath>

#include "common/TextFormat.h"

namespace quorvane {

namespace {

std::string BasicStyle(std::string text) {
    // Trailing zeros are only trimmed from fixed-point text with a decimal point: "349.010"
    // becomes "349.01", and "12.000" becomes "12".
    if (text.find('.') != std::string::npos && text.find('e') == std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    if (text == "-0" || text.empty()) text = "0";
    // Drops the zero before the point: "0.998" becomes ".998", and "-0.5" becomes "-.5".
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    // Non-negative numbers get a leading blank, as Integer gives them.
    return text[0] == '-' ? text : " " + text;
}

}  // namespace

void BFileWriter::Record(const std::vector<std::string>& fields, int trailingCrs) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Fields are separated by CR, with no blank added between them.
        if (i > 0) line += '\r';
        line += fields[i];
    }
    line.append(static_cast<std::size_t>(trailingCrs), '\r');
    records_.push_back(std::move(line));
}

std::string BFileWriter::Text() const {
    std::string text;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (i + 1 < records_.size()) {
            text += records_[i];
            text += '\n';
        } else {
            // The last record ends with one CR and the end-of-file mark.
            std::string last = records_[i];
            while (!last.empty() && last.back() == '\r') last.pop_back();
            // Any trailing CRs of the last record are stripped first, so it ends with exactly one
            // CR and 0x1A, and no LF.
            text += last;
            text += "\r\x1a";
        }
    }
    return text;
}

std::string BFileWriter::Integer(long long value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string BFileWriter::Real(double value, int decimals) {
    return BasicStyle(StringPrintf("%.*f", decimals, value));
}

std::string BFileWriter::Significant(double value) {
    // From 1e7 up, %.7g would switch to exponent form, so whole digits are written instead.
    if (std::fabs(value) >= 1e7) return Real(value, 0);
    return BasicStyle(StringPrintf("%.7g", value));
}

std::string BFileWriter::ClockTime(double minutes) {
    // The small addition keeps a product like 22.04 x 60 = 1322.4 from landing just under a whole
    // second and losing one: the result is 00:22:02.
    const long long seconds = static_cast<long long>(std::floor(minutes * 60.0 + 1e-6));
    return StringPrintf("%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

}  // namespace quorvane
