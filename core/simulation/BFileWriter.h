// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout of a B-file as the instrument writes it: one record per line, fields separated by
// CR, one or two CRs before the LF that ends a record, numbers in the padding of the instrument's
// BASIC software (" 349.01", " .998", "-.5"), and the last record ended by CR and 0x1A.
#include <string>
#include <vector>

namespace quorvane {

class BFileWriter {
public:
    // Adds a record; `trailingCrs` CRs follow its last field (2 for observation records and
    // summaries, as the instrument writes them).
    void Record(const std::vector<std::string>& fields, int trailingCrs = 1);
    int RecordCount() const { return static_cast<int>(records_.size()); }

    // The whole file: records joined by LF, the last one ended by CR and 0x1A instead.
    std::string Text() const;

    // An integer with the blank a non-negative number gets: " 26", "-3".
    static std::string Integer(long long value);
    // A real with at most `decimals` decimals, trailing zeros dropped and no zero before the
    // point: " 349.01", " 437", " .998", "-.5".
    static std::string Real(double value, int decimals);
    // A real with seven significant digits, as the ratio fields carry them: " 13409.05".
    static std::string Significant(double value);
    // Minutes after 0 UT as "hh:mm:ss" (seconds cut).
    static std::string ClockTime(double minutes);

private:
    std::vector<std::string> records_;
};

}  // namespace quorvane
