// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/OneInstrument.h"

#include <algorithm>
#include <tuple>

namespace quorvane {

namespace {

// std::tie yields a tuple of references, so the comparison below checks these fields in order
// without copying them; values loaded from a calibration's files are not among them.
auto DatabaseValues(const InstrumentConstants& c) {
    return std::tie(c.StartingDate, c.CalR5, c.CalR6, c.NewO3ETC, c.NewSO2ETC, c.TimeCorrection, c.IcfFile,
                    c.DcfFile, c.DwlFile, c.ZsFile, c.UvResFile, c.EtcFile, c.AfFile, c.StrayLightFit, c.StrayLight);
}

}  // namespace

bool SameDatabaseValues(const InstrumentConstants& a, const InstrumentConstants& b) {
    return DatabaseValues(a) == DatabaseValues(b);
}

InstrumentConstants& OneInstrument::AddCalibration(const InstrumentConstants& record, bool sort) {
    // The record lives on the heap, so the reference returned below survives the sort and later
    // insertions.
    calibrations_.push_back({std::make_unique<InstrumentConstants>(record), std::nullopt});
    InstrumentConstants& added = *calibrations_.back().Record;
    if (sort) SortCalibrations();
    return added;
}

bool OneInstrument::RemoveCalibration(int index) {
    if (index < 0 || index >= CalibrationCount()) return false;
    // The record moves into removed_ rather than being destroyed, so references held by processed
    // files stay valid; later indexes shift down by one.
    removed_.push_back(std::move(calibrations_[static_cast<std::size_t>(index)].Record));
    calibrations_.erase(calibrations_.begin() + index);
    return true;
}

void OneInstrument::SortCalibrations() {
    // Ordered by the exact start moment, a stable order: calibrations less than a day apart may come
    // in either order, and ordering by the exact moment is one of them that every sort honours.
    std::stable_sort(calibrations_.begin(), calibrations_.end(),
                     [](const auto& a, const auto& b) { return a.Record->StartingDate < b.Record->StartingDate; });
}

void OneInstrument::MarkStartUnread(const InstrumentConstants& calibration, UnreadStart unread) {
    for (Calibration& entry : calibrations_) {
        // Matching is by address, so only a record held by this instrument gets marked; any other
        // record changes nothing.
        if (entry.Record.get() == &calibration) entry.Unread = std::move(unread);
    }
}

const OneInstrument::UnreadStart* OneInstrument::UnreadStartAt(int index) const {
    const Calibration& entry = calibrations_.at(static_cast<std::size_t>(index));
    // at() throws for an index outside the list; once the start was set anew, StartingDate no
    // longer equals Placeholder and the mark stops counting.
    if (!entry.Unread || entry.Record->StartingDate != entry.Unread->Placeholder) return nullptr;
    return &*entry.Unread;
}

void OneInstrument::TakeOver(OneInstrument& stored) {
    StoredCalibrations = stored.StoredCalibrations;
    NdETC = stored.NdETC;
    Colour = stored.Colour;
    Symbol = stored.Symbol;
    LineOld = stored.LineOld;
    LineNew = stored.LineNew;
    Saved = stored.Saved;
    std::vector<Calibration> old = std::move(calibrations_);
    // A moved-from vector has no specified contents, so it is emptied before reuse.
    calibrations_.clear();
    for (Calibration& fresh : stored.calibrations_) {
        const auto same = std::find_if(old.begin(), old.end(), [&fresh](const Calibration& kept) {
            // An old record already handed over has a null Record and is skipped, so two identical
            // stored calibrations take two distinct old records, or the second keeps its fresh
            // record.
            return kept.Record && SameDatabaseValues(*kept.Record, *fresh.Record);
        });
        if (same != old.end()) fresh.Record = std::move(same->Record);
        calibrations_.push_back(std::move(fresh));
    }
    stored.calibrations_.clear();
    for (Calibration& gone : old) {
        // Old records that matched nothing join removed_, so references to them stay valid.
        if (gone.Record) removed_.push_back(std::move(gone.Record));
    }
}

}  // namespace quorvane
