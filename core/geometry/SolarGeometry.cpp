// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/SolarGeometry.h"

#include <cmath>

namespace quorvane {

namespace {

// The ephemeris works with this short pi throughout; the results depend on it.
constexpr double kPi = 3.1415926;
constexpr double kHalfPi = 1.5707963;
constexpr double kDegreesToRadians = kPi / 180.0;
constexpr double kRadiansToDegrees = 180.0 / kPi;

constexpr double kEarthRadiusKm = 6371.0;
constexpr double kEarthRadiusForAerosolKm = 6370.0;
constexpr double kClampedCosine = 0.99999;

// Days before the first of each month (1..12) in a common year.
constexpr int kDaysBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

double Reduce(double degrees) { return degrees - std::floor(degrees / 360.0) * 360.0; }

// k*T reduced to [0, 360), computed the way the lunar theory has always done it.
double ReduceProduct(double k, double centuries) {
    return (centuries - std::floor(centuries * k / 360.0) * 360.0 / k) * k;
}

double SinDegrees(double degrees) { return std::sin(degrees * kDegreesToRadians); }
double CosDegrees(double degrees) { return std::cos(degrees * kDegreesToRadians); }

double RoundToThousandths(double value) { return std::floor(value * 1000.0 + 0.5) * 0.001; }

// Calendar and time-of-day quantities both bodies start from.
struct TimeQuantities {
    int yearsSince1900 = 0;
    int day = 0;
    int daysBeforeMonth = 0;
    bool leapJanuaryOrFebruary = false;  // January or February of a year divisible by four
    double minutesOfDay = 0.0;
    double years = 0.0;  // T1: day count / 365.2422
    double lunarPhase = 0.0;
};

TimeQuantities SplitTime(DateTime time) {
    const DateParts date = DecodeDate(time);
    const TimeParts clock = DecodeTime(time);
    TimeQuantities q;
    q.yearsSince1900 = date.year - 1900;
    q.day = date.day;
    q.daysBeforeMonth = kDaysBeforeMonth[date.month];
    q.leapJanuaryOrFebruary = q.daysBeforeMonth < 35 && q.yearsSince1900 % 4 == 0;
    q.minutesOfDay =
        60.0 * clock.hour + clock.minute + clock.second / 60.0 + clock.millisecond / 60000.0;
    const int leapCorrection = q.leapJanuaryOrFebruary ? -1 : 0;
    const int dayCount = q.day + leapCorrection + q.yearsSince1900 / 4 +
                         (q.yearsSince1900 - 65) * 365 - 16 + q.daysBeforeMonth;
    q.years = dayCount / 365.2422;
    const double phase = (q.years * 365.2422 - 13150.0) * 0.03386319269 + 0.20439731;
    q.lunarPhase = phase - std::floor(phase);
    return q;
}

// Where the body stands on the sky, as the position formulas need it (radians, degrees for the
// parallax).
struct BodyDirection {
    double hourAngle = 0.0;
    double declination = 0.0;
    double horizontalParallax = 0.0;
};

BodyDirection SunDirection(const TimeQuantities& q, double longitude) {
    const double t = q.minutesOfDay;
    const double g = (360.0 * q.years + 279.4574 + t / 1460.97) * kDegreesToRadians;
    const double equationOfTime = 4.2 * std::sin(3 * g) - 2.0 * std::cos(2 * g) +
                                  596.5 * std::sin(2 * g) - 12.8 * std::sin(4 * g) +
                                  19.3 * std::cos(3 * g) - (102.5 + 0.142 * q.years) * std::sin(g) +
                                  (0.033 * q.years - 429.8) * std::cos(g);
    BodyDirection sun;
    sun.hourAngle =
        (equationOfTime / 60.0 + t + 720.0 - 4.0 * longitude) * kDegreesToRadians * 0.25;
    sun.declination =
        std::atan(0.4336 * std::sin(g - equationOfTime * kDegreesToRadians / 240.0));
    return sun;
}

BodyDirection MoonDirection(const TimeQuantities& q, double longitude) {
    const int y = q.yearsSince1900;
    int dayNumber = (y - 80) / 4 + (y - 84) * 365;
    if (q.leapJanuaryOrFebruary) {
        --dayNumber;
    }
    const double T =
        (dayNumber - 5845.5 + q.daysBeforeMonth + q.day + q.minutesOfDay / 1440.0) / 36525.0;

    const double obliquity =
        (84381.448 - 46.815 * T - 0.00059 * T * T + 0.001813 * T * T * T) / 3600.0;
    const double siderealTime =
        Reduce(ReduceProduct(36000.7701, T) + 100.460618 +
               (0.093104 * T * T - 0.0000062 * T * T * T) / 240.0 + 0.25 * q.minutesOfDay);
    const double longitudeOnEcliptic =
        Reduce(218.32 + ReduceProduct(481267.883, T) +
               6.29 * SinDegrees(134.9 + ReduceProduct(477198.85, T)) -
               1.27 * SinDegrees(259.2 - ReduceProduct(413335.38, T)) +
               0.66 * SinDegrees(235.7 + ReduceProduct(890534.23, T)) +
               0.21 * SinDegrees(269.9 + ReduceProduct(954397.7, T)) -
               0.19 * SinDegrees(357.5 + ReduceProduct(35999.05, T)) -
               0.11 * SinDegrees(186.6 + ReduceProduct(966404.05, T)));
    const double latitudeOnEcliptic = 5.13 * SinDegrees(93.3 + ReduceProduct(483202.03, T)) +
                                      0.28 * SinDegrees(228.2 + ReduceProduct(960400.87, T)) -
                                      0.28 * SinDegrees(318.3 + ReduceProduct(6003.18, T)) -
                                      0.17 * SinDegrees(217.6 - ReduceProduct(407332.2, T));

    BodyDirection moon;
    moon.horizontalParallax = 0.9508 + 0.0518 * CosDegrees(134.9 + ReduceProduct(477198.85, T)) +
                              0.0095 * CosDegrees(259.2 - ReduceProduct(413335.38, T)) +
                              0.0078 * CosDegrees(235.7 + ReduceProduct(890534.23, T)) +
                              0.0028 * CosDegrees(269.9 + ReduceProduct(954397.7, T));

    const double cosBeta = CosDegrees(latitudeOnEcliptic);
    const double sinBeta = SinDegrees(latitudeOnEcliptic);
    const double cosEps = CosDegrees(obliquity);
    const double sinEps = SinDegrees(obliquity);
    const double l = cosBeta * CosDegrees(longitudeOnEcliptic);
    const double m = cosEps * cosBeta * SinDegrees(longitudeOnEcliptic) - sinEps * sinBeta;
    const double n = sinEps * cosBeta * SinDegrees(longitudeOnEcliptic) + cosEps * sinBeta;

    const double declination = std::atan(n / std::sqrt(std::fabs(1.0 - n * n))) * kRadiansToDegrees;
    double rightAscension = (l != 0.0) ? std::atan(m / l) * kRadiansToDegrees : 90.0;
    if (l < 0.0) {
        rightAscension += 180.0;
    }
    moon.hourAngle = (Reduce(siderealTime - rightAscension) - longitude) * kDegreesToRadians;
    moon.declination = declination * kDegreesToRadians;
    return moon;
}

double ClampCosine(double value) {
    if (value < -1.0) return -kClampedCosine;
    if (value > 1.0) return kClampedCosine;
    return value;
}

// Sine and cosine of an angle, each taken once where a formula needs them several times.
struct SineCosine {
    explicit SineCosine(double radians) : Sin(std::sin(radians)), Cos(std::cos(radians)) {}
    double Sin;
    double Cos;
};

// Cosine of the azimuth from the spherical triangle. With the body exactly at the zenith (or a
// station exactly at a pole) the formula divides by zero; the limit of the quotient is taken then,
// so the azimuth stays finite.
double AzimuthCosine(double sinDeclination, const SineCosine& latitude, double cosZenith) {
    const double numerator = sinDeclination - latitude.Sin * cosZenith;
    const double sinZenith = std::sqrt(1.0 - cosZenith * cosZenith);
    const double cosLatitude = latitude.Cos;
    double a;
    if (sinZenith == 0.0 || cosLatitude == 0.0) {
        a = (numerator > 0.0) ? 1.0 : (numerator < 0.0 ? -1.0 : 0.0);
    } else {
        a = numerator / sinZenith / cosLatitude;
    }
    if (a <= -1.0) return -kClampedCosine;
    if (a >= 1.0) return kClampedCosine;
    if (a == 0.0) return 0.0000001;
    return a;
}

double GeometricZenith(double cosZenith) {
    if (cosZenith == 0.0) {
        return kHalfPi;
    }
    double zenith = std::atan(std::sqrt(std::fabs(1.0 - cosZenith * cosZenith)) / cosZenith);
    if (zenith < 0.0) {
        zenith += kPi;
    }
    return zenith;
}

// Azimuth in degrees from north through east, placed in its quadrant by the sign of sin H.
double AzimuthDegrees(double azimuthCosine, double hourAngle) {
    double azimuth =
        std::atan(std::sqrt(1.0 - azimuthCosine * azimuthCosine) / azimuthCosine) *
        kRadiansToDegrees;
    const double s = std::sin(hourAngle);
    if (azimuth <= 0.0 && s <= 0.0) {
        azimuth += 180.0;
    }
    if (s > 0.0) {
        azimuth = (azimuth > 0.0) ? 360.0 - azimuth : 180.0 - azimuth;
    }
    return azimuth;
}

// Air mass of a thin layer at the height that gives `radiusRatio` = R / (R + h), for a body at
// a zenith angle of the sine given.
double ShellAirMass(double sinZenith, double radiusRatio) {
    double x = sinZenith * radiusRatio;
    // Only the aerosol layer height (which falls with the Rayleigh air mass) can push x to 1 or
    // beyond, close to the horizon; the air mass is then taken at the clamped value.
    if (x >= 1.0) {
        x = kClampedCosine;
    }
    return RoundToThousandths(1.0 / std::cos(std::atan(x / std::sqrt(1.0 - x * x))));
}

// Apparent zenith angle (radians) of a body at the geometric `zenith`.
double RefractedZenith(double zenith) {
    if (zenith * kRadiansToDegrees > 90.5) {
        return zenith;
    }
    const double c = std::cos(zenith);
    const double corrected = c + 0.0083 * (1.0 / (20.267 * c + 0.955) - 0.047121);
    if (corrected > -kClampedCosine && corrected < kClampedCosine) {
        return kHalfPi - std::atan(corrected / std::sqrt(std::fabs(1.0 - corrected * corrected)));
    }
    return zenith;
}

}  // namespace

SolarGeometry ComputeSolarGeometry(double longitude, double latitude, DateTime correctedTime,
                                   int body, const LayerHeights& heights) {
    const TimeQuantities q = SplitTime(correctedTime);
    const BodyDirection direction =
        (body == kBodySun) ? SunDirection(q, longitude) : MoonDirection(q, longitude);

    const SineCosine latitudeAngle(latitude * kDegreesToRadians);
    const double sinDeclination = std::sin(direction.declination);
    const double cosZenith = ClampCosine(
        std::cos(direction.hourAngle) * std::cos(direction.declination) * latitudeAngle.Cos +
        sinDeclination * latitudeAngle.Sin);
    const double azimuthCosine = AzimuthCosine(sinDeclination, latitudeAngle, cosZenith);

    double zenith = GeometricZenith(cosZenith);
    if (body == kBodyMoon) {
        zenith += std::sin(zenith) * direction.horizontalParallax * kPi / 180.0;
    }

    SolarGeometry geometry;
    const double sinZenith = std::sin(zenith);
    geometry.OzoneAirMass =
        ShellAirMass(sinZenith, kEarthRadiusKm / (kEarthRadiusKm + heights.OzoneKm));
    geometry.RayleighAirMass =
        ShellAirMass(sinZenith, kEarthRadiusKm / (kEarthRadiusKm + 0.1 * heights.RayleighTenthsKm));
    const double aerosolHeightKm = 7.933 - 0.12625 * geometry.RayleighAirMass;
    geometry.AerosolAirMass = ShellAirMass(
        sinZenith, kEarthRadiusForAerosolKm / (kEarthRadiusForAerosolKm + aerosolHeightKm));
    geometry.ZenithAngle = RefractedZenith(zenith) * kRadiansToDegrees;
    geometry.Azimuth = AzimuthDegrees(azimuthCosine, direction.hourAngle);
    geometry.LunarPhase = q.lunarPhase;
    geometry.CorrectedTime = correctedTime;
    return geometry;
}

SolarGeometry ComputeObservationGeometry(DateTime observationTime, double timeCorrectionHours,
                                         double longitude, double latitude, int moonFlag,
                                         const LayerHeights& heights) {
    const DateTime correctedTime = observationTime + timeCorrectionHours / 24.0;
    return ComputeSolarGeometry(longitude, latitude, correctedTime, moonFlag, heights);
}

}  // namespace quorvane
