// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusPanels.h"

#include "common/TextFormat.h"
#include "options/Options.h"

namespace quorvane {

namespace {

std::string CalibrationTransferText(const Options& o) {
    if (!o.TransferCalibration) return "CAL:OFF";
    // ReferenceInstrN is joined as text; the tolerance goes through std::to_string.
    return "CAL: #" + o.ReferenceInstrN + " (" + std::to_string(o.Tolerance) + " min)";
}

std::string StdLimitText(const Options& o) {
    // FormatFloat with "#.0" gives one decimal, so a MaxStd of 2.5 shows as "STD<=2.5".
    return o.GraphLimitedStd ? "STD<=" + FormatFloat("#.0", o.MaxStd) + "   " : "No limit STD";
}

// The slant-ozone quality control (MaxSO) replaces the air-mass limit.
std::string MuLimitText(const Options& o) {
    // With OldStyle off, the panel shows "Slant ozone" whatever GraphLimitedMu is, although Toggle
    // still flips GraphLimitedMu for panel 4.
    if (!o.OldStyle) return "Slant ozone";
    return o.GraphLimitedMu ? "MU<=" + FormatFloat("#.0", o.MaxMu) : "No limit Mu";
}

// Uses the same panel numbers as SwitchText. A null result makes Toggle return false and change
// nothing.
bool* SwitchOf(Options& o, int panel) {
    switch (panel) {
    case 1: return &o.Recalculate;
    case 2: return &o.TransferCalibration;
    case 3: return &o.GraphLimitedStd;
    case 4: return &o.GraphLimitedMu;
    default: return nullptr;
    }
}

}  // namespace

std::string StatusPanels::SwitchText(const Options& options, int panel) {
    switch (panel) {
    case 1: return options.Recalculate ? "REC:ON" : "REC:OFF";
    case 2: return CalibrationTransferText(options);
    case 3: return StdLimitText(options);
    case 4: return MuLimitText(options);
    default: return {};
    }
}

bool StatusPanels::Toggle(Options& options, int panel) {
    bool* option = SwitchOf(options, panel);
    if (!option) return false;
    *option = !*option;
    return true;
}

}  // namespace quorvane
