// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of every option addressable by name: its control name, the other names it answers to,
// and how its value is shown as text and taken from text.
#include <functional>
#include <string>
#include <vector>

namespace quorvane {

class Options;

struct OptionEntry {
    std::string name;                  // control name, as listed
    std::vector<std::string> aliases;  // field name where it differs, other controls of the option
    // Name under which the source is tracked and the option listed; empty for a listed entry.
    // Set for the second button of a choice ("Brion" for "BassNPaur"), which is not listed.
    std::string listedAs;
    std::function<std::string(const Options&)> get;
    // Throws OptionError for a bad value, leaving the option unchanged.
    std::function<void(Options&, const std::string&)> set;

    bool IsListed() const { return listedAs.empty(); }
    const std::string& TrackedName() const { return listedAs.empty() ? name : listedAs; }
};

// Every entry, listed ones in listing order.
const std::vector<OptionEntry>& AllOptionEntries();
// The entry answering to name (control or alias, any case); nullptr when none does.
const OptionEntry* FindOptionEntry(const std::string& name);

// Conversions shared by the table and the front ends; they throw OptionError naming the option.
bool ParseOptionBool(const std::string& name, const std::string& text);
long ParseOptionInt(const std::string& name, const std::string& text, long minimum, long maximum);
double ParseOptionReal(const std::string& name, const std::string& text);
std::string FormatOptionReal(double value);

}  // namespace quorvane
