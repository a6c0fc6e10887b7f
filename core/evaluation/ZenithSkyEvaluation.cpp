// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/ZenithSkyEvaluation.h"

#include <cmath>

#include "bfile/Scans.h"
#include "constants/InstrumentConstants.h"
#include "constants/NewWeightings.h"
#include "evaluation/RecordEvaluation.h"
#include "options/Options.h"

namespace quorvane {

// Solves P3 y^2 + P2 y + P1 = 0 by the root (sqrt(P2^2 - 4 P1 P3) - P2) / (2 P3). MS9 less the ETC
// enters P1 scaled by 10^-4, and the result is y * 10^4: y = 0.3 gives 3000 tenths, 300 DU.
double ZenithSkyOzoneTenths(double ms9, double mu, double ozoneEtc, const double* z) {
    const double p1 = z[0] + z[1] * mu + z[2] * mu * mu - (ms9 - ozoneEtc) * 0.0001;
    const double p2 = z[3] + z[4] * mu + z[5] * mu * mu;
    const double p3 = z[6] + z[7] * mu + z[8] * mu * mu;
    if (p3 == 0) return 0;
    double discriminant = p2 * p2 - 4 * p1 * p3;
    if (discriminant < 0) discriminant = 0;
    return (std::sqrt(discriminant) - p2) * 0.5 / p3 * 10000;
}

void ComputeZenithSkyOzoneSO2(Scans& record, const EvaluationConstants& in, const EffectiveEtc& etc) {
    const InstrumentConstants& c = in.Constants;
    const bool newOzoneWeights = NewOzoneWeightsInForce(in.Opt, c);
    const bool newSO2Weights = NewSO2WeightsInForce(in.Opt, c);
    const double mu = record.Geometry.OzoneAirMass;
    const double ozone =
        ZenithSkyOzoneTenths(record.MS9, mu, newOzoneWeights ? c.NewO3ETC : c.O3ETC, c.ZsCoef.data());
    // The SO2 formula has no range tests; only a division by zero is kept out.
    const double a2 = newSO2Weights ? c.SO2AbsEff : c.SO2Abs;
    const double a3 = newSO2Weights ? c.O3SO2AbsEff : c.O3SO2Abs;
    double so2 = 0;
    if (a2 != 0 && a3 != 0 && mu != 0) {
        // The SL and filter-as-ETC shift applies only with the old weights; interpolated SO2 ETCs
        // are never used here.
        const double so2Etc = newSO2Weights ? c.NewSO2ETC : c.SO2ETC + etc.SO2Shift;
        // The ozone enters in tenths, as in the direct-sun formula.
        so2 = ((record.MS8 - so2Etc) / a3 / mu - ozone) / a2;
    }
    record.Ozone = CutToTenths(ozone);
    record.SO2 = CutToTenths(so2);
}

}  // namespace quorvane
