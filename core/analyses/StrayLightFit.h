// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stray-light model of a single-monochromator instrument from the pairs of an intercomparison:
// the instrument's ozone double ratio less what the reference's ozone accounts for,
// MS9 - 10 A1 mu O3ref, against the slant ozone X (thousands of DU) of the pair, fitted with
// C + A X^B over bins of slant ozone after outliers are rejected. A single reads too little ozone
// once the slant column is large, so A comes out negative.
#include <string>
#include <vector>

#include "constants/InstrumentConstants.h"
#include "constants/NewConstantsTable.h"

namespace quorvane {

// One pair of an instrument block and a reference block.
struct StrayLightPair {
    double SlantOzone = 0;      // reference ozone times the instrument's air mass, DU
    double Residual = 0;        // instrument MS9 - 10 A1 mu reference ozone
    double Ozone = 0;           // the instrument's ozone before any stray-light correction, DU
    double ReferenceOzone = 0;  // DU
    double Mu = 0;              // the instrument's air mass
    double A1 = 0;              // the absorption coefficient the ozone is computed with
};

struct StrayLightFitOptions {
    double BinWidth = 100;         // DU of slant ozone
    int MinBinPairs = 3;           // a bin with fewer pairs takes no part in the fit
    double LargeSlantOzone = 1000;  // DU: the fit needs pairs beyond this
    int MinLargeSlantPairs = 20;
};

struct StrayLightBin {
    double SlantOzone = 0;  // mean of the bin's pairs, DU
    double Residual = 0;    // mean of the bin's pairs
    int Pairs = 0;
};

struct StrayLightFitResult {
    bool Fitted = false;
    StrayLightModel Model{};
    int Pairs = 0;             // pairs offered
    int PairsUsed = 0;         // pairs left after the outlier rejection
    int LargeSlantPairs = 0;   // of those, the pairs beyond LargeSlantOzone
    std::vector<StrayLightBin> Bins;  // the bins the model was fitted to
    std::string NoFitReason;   // why there is no model ("only 12 pairs above 1000 DU")
};

// Fits the model; without enough pairs at large slant columns, or when the residual does not fall
// as the slant column grows, there is no model and NoFitReason says why.
StrayLightFitResult FitStrayLight(const std::vector<StrayLightPair>& pairs, const StrayLightFitOptions& options = {});

// The pairs' agreement before and after the stray-light correction with the model (after = before
// without a model), in the order of the pairs; pairs without reference ozone are left out.
std::vector<StrayLightAgreementPoint> StrayLightAgreement(const std::vector<StrayLightPair>& pairs,
                                                          const StrayLightModel& model);

// The median of the relative differences (before or after) over the points whose slant ozone is
// within [lowest, highest) DU; 0 when there is none.
double MedianAgreement(const std::vector<StrayLightAgreementPoint>& points, double lowest, double highest,
                       bool afterCorrection);

}  // namespace quorvane
