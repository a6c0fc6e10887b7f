// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One UV spectral scan of a companion UV file: its header values and the samples of its pass (or
// of its forward and return passes).
#include <array>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace quorvane {

class InputStream;

struct UvSample {
    DateTime Time = 0;     // the scan's date + minutes of the day / 1440
    int Wavelength = 0;    // tenths of a nanometre
    int Step = 0;          // micrometer step
    double CountRate = 0;  // counts per second
};

struct UVScan {
    std::string Type;         // the word that opens the scan: uv, ux, ua, ...
    int SamplesPerPass = 71;  // n
    bool TwoPasses = false;   // a forward pass followed by a return pass
    double IntegrationTime = 0;  // seconds per sample
    double Dt = 0;
    int Cy = 0;
    DateTime Date = 0;
    std::string Text;         // the line after the date, as written (the station name)
    std::array<double, 3> HeaderReals{};
    double Pressure = 0;
    double Dark = 0;          // of the return pass when there is one
    std::vector<UvSample> Forward;  // in the order measured, at most n
    std::vector<UvSample> Return;   // n slots, filled from the last to the first
    int ReturnCount = 0;            // return samples read

    // Sets the type and the pass layout that goes with it (from the type's second letter).
    void SetType(const std::string& type);

    // Reads the rest of the scan after its type word, up to and including its "end" word. False
    // when the header does not read as a scan header (nothing after it is read then). Fewer
    // samples than n before "dark" or "end" end the pass early; surplus lines are passed over.
    bool Read(InputStream& stream);

    // Mean time of the first and the n-th sample of the first pass (the last one read when the
    // pass is shorter); 0 when the pass has no sample.
    DateTime MidTime() const;
};

}  // namespace quorvane
