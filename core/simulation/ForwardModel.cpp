// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/ForwardModel.h"

#include <cmath>

namespace quorvane {

namespace {

constexpr int kFirstOzoneSlit = 2;
constexpr int kLastOzoneSlit = 6;
constexpr double kLog10E = 4342.944819032518;  // 10000 x log10(e): one optical depth in F units

// Relative shapes across slits 0..7 that the constraints then scale and bend: the ozone
// absorption falls steeply from 302 to 320 nm, SO2 has its band structure, the solar spectrum
// rises towards the longer wavelengths, and the lamp is a smooth warm source.
constexpr SlitValues kOzoneShape{3.0, 0, 1.9, 1.2, 0.8, 0.53, 0.35, 0};
constexpr SlitValues kSO2Shape{2.6, 0, 2.4, 1.0, 1.7, 0.6, 0.35, 0};
constexpr SlitValues kSolarShape{76000, 0, 80000, 81500, 82300, 82500, 81400, 0};
constexpr SlitValues kLampShape{61600, 0, 62100, 62700, 63500, 64200, 64700, 0};
// Zenith-sky light: the sky is this much fainter than the sun, and its ozone path is shorter.
constexpr double kSkyAttenuation = 25000;
constexpr double kSkyPathFraction = 0.8;

double Dot(const SlitValues& a, const SlitValues& b) {
    double sum = 0;
    for (int slit = kFirstOzoneSlit; slit <= kLastOzoneSlit; ++slit) sum += a[slit] * b[slit];
    return sum;
}

SlitValues Scaled(SlitValues values, double factor) {
    for (double& v : values) v *= factor;
    return values;
}

}  // namespace

ForwardModel::ForwardModel(const InstrumentConstants& carried, double etcOffsetO3, double etcOffsetSO2)
    : constants_(carried),
      trueO3Etc_(carried.O3ETC + etcOffsetO3),
      trueSO2Etc_(carried.SO2ETC + etcOffsetSO2) {
    for (int slit = 0; slit < 8; ++slit) {
        o3Weights_[slit] = carried.O3Weight[slit];
        so2Weights_[slit] = carried.SO2Weight[slit];
    }
    // MS9 = B1 + A1 mu X and MS8 = B2 + A3 mu (X + A2 S): the per-slit absorption must combine
    // into -A1 and -A3 for ozone, and into 0 and -A3 A2 for SO2.
    const double a1 = carried.O3Abs;
    const double a2 = carried.SO2Abs;
    const double a3 = carried.O3SO2Abs;
    SlitValues ozone = Scaled(kOzoneShape, -a1 / Dot(o3Weights_, kOzoneShape));
    ozoneAbsorption_ = Constrained(ozone, -a3, -a1);
    SlitValues so2 = Scaled(kSO2Shape, -a3 * a2 / Dot(so2Weights_, kSO2Shape));
    so2Absorption_ = Constrained(so2, -a3 * a2, 0.0);
    extraterrestrial_ = Constrained(kSolarShape, trueSO2Etc_, trueO3Etc_);
    lamp_ = kLampShape;
}

SlitValues ForwardModel::Constrained(SlitValues values, double so2Target, double ozoneTarget) const {
    // Least-norm correction along the two weight vectors: delta = a w + b u with
    // [w.w w.u; u.w u.u] [a b]' = [ozone miss, SO2 miss]'.
    const double ww = Dot(o3Weights_, o3Weights_);
    const double wu = Dot(o3Weights_, so2Weights_);
    const double uu = Dot(so2Weights_, so2Weights_);
    const double ozoneMiss = ozoneTarget - Dot(o3Weights_, values);
    const double so2Miss = so2Target - Dot(so2Weights_, values);
    const double det = ww * uu - wu * wu;
    const double a = (ozoneMiss * uu - so2Miss * wu) / det;
    const double b = (so2Miss * ww - ozoneMiss * wu) / det;
    for (int slit = kFirstOzoneSlit; slit <= kLastOzoneSlit; ++slit) {
        values[slit] += a * o3Weights_[slit] + b * so2Weights_[slit];
    }
    return values;
}

DoubleRatios ForwardModel::DirectSunRatios(double ozoneTenths, double so2Tenths, double mu) const {
    return {trueSO2Etc_ + constants_.O3SO2Abs * mu * (ozoneTenths + constants_.SO2Abs * so2Tenths),
            trueO3Etc_ + constants_.O3Abs * mu * ozoneTenths};
}

double ForwardModel::OzoneTenthsFor(double ozoneRatio, double mu) const {
    return (ozoneRatio - trueO3Etc_) / constants_.O3Abs / mu;
}

double ForwardModel::SO2TenthsFor(double so2Ratio, double ozoneTenths, double mu) const {
    return ((so2Ratio - trueSO2Etc_) / constants_.O3SO2Abs / mu - ozoneTenths) / constants_.SO2Abs;
}

DoubleRatios ForwardModel::ZenithSkyRatios(double ozoneTenths, double so2Tenths, double mu) const {
    // The evaluation solves P3 x^2 + P2 x + P1 = 0 for x = ozone / 10000 tenths, where P1 carries
    // -(MS9 - ETC) / 10000; here the ratio comes from the ozone.
    const auto& z = constants_.ZsCoef;
    const double x = ozoneTenths * 0.0001;
    const double p2 = z[3] + z[4] * mu + z[5] * mu * mu;
    const double p3 = z[6] + z[7] * mu + z[8] * mu * mu;
    const double offset = z[0] + z[1] * mu + z[2] * mu * mu + p2 * x + p3 * x * x;
    DoubleRatios ratios;
    ratios.Ozone = trueO3Etc_ + offset * 10000;
    ratios.SO2 = trueSO2Etc_ + constants_.O3SO2Abs * mu * (ozoneTenths + constants_.SO2Abs * so2Tenths);
    return ratios;
}

SlitValues ForwardModel::DirectSun(double ozoneTenths, double so2Tenths, double mu, double aerosolAirMass,
                                   double aerosolDepth) const {
    SlitValues rates{};
    for (int slit = 0; slit < 8; ++slit) {
        if (slit == 1 || slit == 7) continue;
        rates[slit] = extraterrestrial_[slit] - ozoneAbsorption_[slit] * ozoneTenths * mu -
                      so2Absorption_[slit] * so2Tenths * mu - kLog10E * aerosolDepth * aerosolAirMass;
    }
    return rates;
}

SlitValues ForwardModel::ZenithSky(double ozoneTenths, double so2Tenths, double mu) const {
    SlitValues rates{};
    const double path = mu * kSkyPathFraction;
    for (int slit = 0; slit < 8; ++slit) {
        if (slit == 1 || slit == 7) continue;
        rates[slit] = extraterrestrial_[slit] - kSkyAttenuation - ozoneAbsorption_[slit] * ozoneTenths * path -
                      so2Absorption_[slit] * so2Tenths * path;
    }
    return WithRatios(rates, ZenithSkyRatios(ozoneTenths, so2Tenths, mu));
}

SlitValues ForwardModel::Lamp() const { return lamp_; }

SlitValues ForwardModel::WithRatios(const SlitValues& rates, const DoubleRatios& target) const {
    return Constrained(rates, target.SO2, target.Ozone);
}

DoubleRatios ForwardModel::RatiosOf(const SlitValues& rates) const {
    return {Dot(so2Weights_, rates), Dot(o3Weights_, rates)};
}

}  // namespace quorvane
