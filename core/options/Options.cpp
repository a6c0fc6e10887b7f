// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/Options.h"

#include "options/OptionTable.h"

namespace quorvane {

namespace {

// Resolves a control name or alias, in any case, and turns a miss into an OptionError quoting the
// name, so every by-name method below reports an unknown name the same way.
const OptionEntry& EntryNamed(const std::string& name) {
    const OptionEntry* entry = FindOptionEntry(name);
    if (entry == nullptr) throw OptionError("Unknown option \"" + name + "\"");
    return *entry;
}

}  // namespace

const char* OptionSourceText(OptionSource source) {
    switch (source) {
        case OptionSource::Default: return "default";
        case OptionSource::SettingsFile: return "settings file";
        case OptionSource::SetByName: return "--set";
    }
    // Reached only for a value outside the three enumerators, which the switch alone would leave
    // without a return.
    return "default";
}

// Only listed entries are kept, so the second button of a choice such as "Brion" is left out;
// order follows the table.
std::vector<std::string> Options::Names() {
    std::vector<std::string> names;
    for (const auto& entry : AllOptionEntries()) {
        if (entry.IsListed()) names.push_back(entry.name);
    }
    return names;
}

bool Options::IsKnownName(const std::string& name) { return FindOptionEntry(name) != nullptr; }

std::string Options::GetByName(const std::string& name) const { return EntryNamed(name).get(*this); }

// The setter runs first and throws on a bad value, so a source is recorded only after success. It
// is stored under the tracked name, so both buttons of a choice share one source.
void Options::SetByName(const std::string& name, const std::string& text, OptionSource source) {
    const OptionEntry& entry = EntryNamed(name);
    entry.set(*this, text);
    sources_[entry.TrackedName()] = source;
}

// Splits at the first '=', so the value may itself contain '='. For example, "MaxStd=3.0" gives
// "MaxStd" and "3.0". No '=' or an empty name is rejected, but an empty value goes on to the
// setter.
void Options::SetAssignment(const std::string& assignment, OptionSource source) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) {
        throw OptionError("Expected NAME=VALUE, got \"" + assignment + "\"");
    }
    SetByName(assignment.substr(0, equals), assignment.substr(equals + 1), source);
}

OptionSource Options::SourceOf(const std::string& name) const {
    const auto found = sources_.find(EntryNamed(name).TrackedName());
    return found != sources_.end() ? found->second : OptionSource::Default;
}

// Records a source without touching the value.
void Options::MarkSource(const std::string& name, OptionSource source) {
    sources_[EntryNamed(name).TrackedName()] = source;
}

}  // namespace quorvane
