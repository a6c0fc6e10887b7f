// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/CalibrationPageView.h"

#include "analyses/ConstantFileWriter.h"
#include "common/TextFormat.h"
#include "constants/InstrumentConstants.h"
#include "constants/NewConstantsTable.h"
#include "files/FileTable.h"
#include "options/Options.h"

namespace quorvane {

namespace {

// Any exception from IntegerValueOf, such as a reference number text that is not a number, counts
// as "not the reference", so the page still builds with the caption "New constants".
bool IsReference(int instrument, const Options& opt) {
    try {
        return IntegerValueOf(opt.ReferenceInstrN) == instrument;
    } catch (const std::exception&) {
        return false;
    }
}

// Joins the five texts with single spaces and writes "-" for an empty text, so every slit keeps
// its place: {"1","","3","4","5"} gives "1 - 3 4 5".
std::string Joined(const std::array<std::string, 5>& texts) {
    std::string line;
    for (const std::string& text : texts) line += (line.empty() ? "" : " ") + (text.empty() ? "-" : text);
    return line;
}

}  // namespace

CalibrationPageView ViewNewConstants(const NewConstantsTable& table, int instrument, const Options& opt) {
    // With no entry in the table, n and old both bind to this lasting default-built record, so the
    // page shows its values for new and old alike.
    static const InstrumentConstants kEmpty{};
    const NewConstantsTable::Entry* entry = table.At(instrument);
    const InstrumentConstants& n = entry != nullptr ? entry->Constants : kEmpty;
    const InstrumentConstants& old = entry != nullptr ? entry->Previous : kEmpty;

    CalibrationPageView view;
    view.Caption = IsReference(instrument, opt) ? "Reference instrument" : "New constants";
    view.NewO3ETC = FormatFloat("#####", n.O3ETC);
    view.NewO3Abs = FormatFloat("0.####", n.O3Abs);
    view.NewSO2ETC = FormatFloat("#####", n.SO2ETC);
    view.NewO3SO2Abs = FormatFloat("0.####", n.O3SO2Abs);
    view.OldO3ETC = FormatFloat("#####", old.O3ETC);
    view.OldO3Abs = FormatFloat("0.####", old.O3Abs);
    view.OldSO2ETC = FormatFloat("#####", old.SO2ETC);
    view.OldO3SO2Abs = FormatFloat("0.####", old.O3SO2Abs);
    // This is the same condition under which the transfer writes absolute ETCs into the constants
    // (EstimationOptionsOf, StoreResults).
    view.ShowsAbsoluteEtcs = opt.CalculateAerosol || opt.CalculateTemperature;
    if (view.ShowsAbsoluteEtcs) {
        for (std::size_t k = 0; k < 5; ++k) {
            // Slot k holds slit k+2, so slots 0..4 are slits 2..6 of the record's arrays.
            view.AbsoluteEtcs[k] = FormatFloat("######", n.AbsETC[k + 2]);
            view.OldAbsoluteEtcs[k] = FormatFloat("######", old.AbsETC[k + 2]);
            view.OzoneXsecs[k] = FormatFloat("#0.####", n.O3XSec[k + 2]);
            // TempCoefficients come from the lamp fit's result, SLTempResult.TC.
            // IcfTempCoefficients come from the record's own TC, which the new ICF carries.
            view.TempCoefficients[k] = FormatFloat("#0.####", n.SLTempResult.TC[k + 2]);
            view.IcfTempCoefficients[k] = FormatFloat("#0.####", n.TC[k + 2]);
        }
    }
    view.AvgOzone = FormatFloat("###.#", n.TransferStats.AvgOzone);
    view.MinMu = FormatFloat("#.###", n.TransferStats.MinMu);
    view.MaxMu = FormatFloat("#.###", n.TransferStats.MaxMu);
    view.NumberOfPoints = FormatFloat("#.###", n.TransferStats.NumberOfPoints);
    // Without a model in the record, StrayLight stays empty, and FormatCalibrationPage then leaves
    // out its line.
    if (n.StrayLightFit.Present())
        view.StrayLight = StrayLightModelText(n.StrayLightFit, " ");
    return view;
}

namespace {

// An instrument with no entry, or whose last file had no header date (LastDay 0), gets only the
// bare prefix. Otherwise the name is joined to the entry's directory with one '/': "/data" and
// "/data/" both give "/data/<name>".
std::string ProposedName(const NewConstantsTable& table, const std::string& prefix, const std::string& instrumentText) {
    const NewConstantsTable::Entry* entry = table.At(IntegerValueOf(instrumentText));
    if (entry == nullptr || entry->LastDay == 0) return prefix;
    const std::string name = NewConstantFileName(prefix, entry->LastDay, instrumentText);
    if (entry->Directory.empty()) return name;
    return entry->Directory + (entry->Directory.back() == '/' ? "" : "/") + name;
}

}  // namespace

// The braces fill SaveFileRequest in member order: prompt, proposed name, filter caption, pattern,
// extension. For the text "033" the pattern is "etc*.033" and the extension ".033".
SaveFileRequest NewEtcFileRequest(const NewConstantsTable& table, const std::string& instrumentText) {
    return {"Please specify the file for the new absolute ETC constants.", ProposedName(table, "ETC", instrumentText),
            "ETC files for Brewer #" + instrumentText, "etc*." + instrumentText, "." + instrumentText};
}

SaveFileRequest NewIcfFileRequest(const NewConstantsTable& table, const std::string& instrumentText) {
    return {"Please specify the new ICF file.", ProposedName(table, "ICF", instrumentText),
            "ICF files for Brewer #" + instrumentText, "icf*." + instrumentText, "." + instrumentText};
}

// Only the new values are written. The view's old constants, old absolute ETCs and ICF temperature
// coefficients do not appear in this text.
std::string FormatCalibrationPage(const CalibrationPageView& view, const std::string& instrumentText) {
    std::string text = "Instrument " + instrumentText + ": " + view.Caption + "\n";
    text += "  New O3 ETC:              " + view.NewO3ETC + "\n";
    text += "  New O3 absorption:       " + view.NewO3Abs + "\n";
    text += "  New SO2 ETC:             " + view.NewSO2ETC + "\n";
    text += "  New O3 in SO2 abs.:      " + view.NewO3SO2Abs + "\n";
    if (!view.StrayLight.empty()) text += "  Stray light a, b:        " + view.StrayLight + "\n";
    // The three slit rows follow the same switch as the page, so they appear only with aerosol or
    // temperature calculation.
    if (view.ShowsAbsoluteEtcs) {
        text += "  Absolute ETCs:           " + Joined(view.AbsoluteEtcs) + "\n";
        text += "  Ozone xsecs:             " + Joined(view.OzoneXsecs) + "\n";
        text += "  Temp. coeff.:            " + Joined(view.TempCoefficients) + "\n";
    }
    text += "  Average ozone:           " + view.AvgOzone + "\n";
    text += "  Lowest air mass:         " + view.MinMu + "\n";
    text += "  Highest air mass:        " + view.MaxMu + "\n";
    text += "  Number of points:        " + view.NumberOfPoints + "\n";
    return text;
}

}  // namespace quorvane
