// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/DateTime.h"
#include "geometry/SolarGeometry.h"

namespace quorvane {
namespace {

constexpr double kPhaseStepPerDay = 0.03386319269;

DateTime At(int year, int month, int day, int hour, int minute = 0) {
    return EncodeDate(year, month, day) + (60.0 * hour + minute) / 1440.0;
}

SolarGeometry Sun(double longitude, double latitude, DateTime time) {
    return ComputeSolarGeometry(longitude, latitude, time, kBodySun, LayerHeights{});
}

// Minute of the day (UT) with the smallest solar zenith angle.
int MinuteOfLeastZenith(double longitude, double latitude, DateTime date) {
    int best = 0;
    double least = 1000.0;
    for (int minute = 0; minute < 1440; ++minute) {
        const double zenith = Sun(longitude, latitude, date + minute / 1440.0).ZenithAngle;
        if (zenith < least) {
            least = zenith;
            best = minute;
        }
    }
    return best;
}

// Reference positions from an independent, higher-precision solar algorithm (geometric zenith
// angles; the refraction correction at these angles is below 0.03 degrees).
TEST(SolarGeometry, SunPositionAgreesWithReferencePositions) {
    struct Case {
        const char* place;
        DateTime time;
        double latitude, longitudeWest, zenith, azimuth;
    };
    const std::vector<Case> cases = {
        {"Toronto, morning, west longitude", At(2019, 6, 20, 13, 30), 43.78, 79.47, 50.766, 94.098},
        {"37 N near noon", At(2019, 6, 20, 12), 37.0, 0.0, 13.573, 178.510},
        {"Melbourne, afternoon, east longitude", At(2005, 1, 15, 4), -37.8, -144.97, 25.689, 304.113},
        {"Buenos Aires, morning, southern", At(2021, 9, 23, 12, 30), -34.58, 58.48, 57.159, 64.030},
        {"Mauna Loa on a leap day", At(2000, 2, 29, 22), 19.54, 155.58, 28.437, 161.689},
        {"Toronto at night, no refraction", At(2019, 6, 20, 4), 43.78, 79.47, 110.370, 340.605},
        {"Melbourne at night", At(2005, 1, 15, 14), -37.8, -144.97, 120.752, 188.052},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const SolarGeometry g = Sun(c.longitudeWest, c.latitude, c.time);
        EXPECT_NEAR(g.ZenithAngle, c.zenith, 0.1);
        EXPECT_NEAR(g.Azimuth, c.azimuth, 0.1);
    }
}

TEST(SolarGeometry, AirMassesAtAKnownZenithAngle) {
    // Geometric zenith 50.77 degrees: mu = 1/sqrt(1 - (sin Z * 6371/6393)^2) = 1.573,
    // m with the 5.0 km layer 1.579.
    const SolarGeometry g = Sun(79.47, 43.78, At(2019, 6, 20, 13, 30));
    EXPECT_DOUBLE_EQ(g.OzoneAirMass, 1.573);
    EXPECT_DOUBLE_EQ(g.RayleighAirMass, 1.579);
    EXPECT_DOUBLE_EQ(g.AerosolAirMass, 1.578);
}

TEST(SolarGeometry, RefractionLiftsTheSunNearTheHorizonOnly) {
    // Sodankyla in December: the sun's geometric zenith at noon is 90.3 degrees, below the
    // 90.5 limit, so the apparent zenith is lifted by about half a degree.
    const SolarGeometry g = Sun(-26.63, 67.37, At(2010, 12, 10, 10));
    EXPECT_NEAR(g.ZenithAngle, 89.76, 0.1);
    // The air masses are still those of the geometric angle: Rayleigh m beyond 25 at the horizon.
    EXPECT_GT(g.RayleighAirMass, 24.0);
    EXPECT_GT(g.OzoneAirMass, 11.0);
}

TEST(SolarGeometry, NoonElevationAt37NorthAtMidsummer) {
    const DateTime day = EncodeDate(2019, 6, 20);
    const int noon = MinuteOfLeastZenith(0.0, 37.0, day);
    const SolarGeometry g = Sun(0.0, 37.0, day + noon / 1440.0);
    EXPECT_NEAR(90.0 - g.ZenithAngle, 76.4, 0.2);
    EXPECT_NEAR(noon, 12 * 60 + 2, 1);  // equation of time about -1.5 minutes
}

TEST(SolarGeometry, LongitudeIsPositiveWestward) {
    const DateTime day = EncodeDate(2019, 6, 20);
    const int greenwichNoon = MinuteOfLeastZenith(0.0, 37.0, day);
    struct Case {
        double longitudeWest;
        int noonShiftMinutes;
    };
    for (const Case c : {Case{75.0, 300}, Case{-150.0, -600}, Case{120.0, 480}}) {
        SCOPED_TRACE(c.longitudeWest);
        const int expected = (greenwichNoon + c.noonShiftMinutes + 1440) % 1440;
        EXPECT_NEAR(MinuteOfLeastZenith(c.longitudeWest, 37.0, day), expected, 1);
    }
}

TEST(SolarGeometry, MorningAzimuthsEastAfternoonWestNeverExactlySouth) {
    struct Case {
        const char* place;
        double latitude, longitudeWest;
        DateTime day;
    };
    const std::vector<Case> cases = {
        {"37 N", 37.0, 0.0, EncodeDate(2019, 6, 20)},
        {"Melbourne", -37.8, -144.97, EncodeDate(2005, 1, 15)},
        {"Toronto in winter", 43.78, 79.47, EncodeDate(2019, 12, 21)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const int noon = MinuteOfLeastZenith(c.longitudeWest, c.latitude, c.day);
        for (int offset = -300; offset <= 300; offset += 5) {
            if (offset == 0) continue;
            const double azimuth =
                Sun(c.longitudeWest, c.latitude, c.day + (noon + offset) / 1440.0).Azimuth;
            if (offset < 0) {
                EXPECT_GT(azimuth, 0.0) << offset;
                EXPECT_LT(azimuth, 180.0) << offset;
            } else {
                EXPECT_GT(azimuth, 180.0) << offset;
                EXPECT_LT(azimuth, 360.0) << offset;
            }
        }
    }
    // A northern station at noon sees the sun within a fraction of a degree of south.
    const DateTime day = EncodeDate(2019, 12, 21);
    const int noon = MinuteOfLeastZenith(79.47, 43.78, day);
    const double azimuth = Sun(79.47, 43.78, day + noon / 1440.0).Azimuth;
    EXPECT_NEAR(azimuth, 180.0, 0.5);
    EXPECT_NE(azimuth, 180.0);
}

TEST(SolarGeometry, AllAirMassesOneAtTheZenith) {
    // Subsolar point on 2019-06-20 at the Greenwich noon minute: latitude = declination.
    const DateTime day = EncodeDate(2019, 6, 20);
    const SolarGeometry g = Sun(0.0, 23.43, day + MinuteOfLeastZenith(0.0, 23.43, day) / 1440.0);
    EXPECT_LT(g.ZenithAngle, 0.3);
    EXPECT_DOUBLE_EQ(g.OzoneAirMass, 1.0);
    EXPECT_DOUBLE_EQ(g.RayleighAirMass, 1.0);
    EXPECT_DOUBLE_EQ(g.AerosolAirMass, 1.0);
}

TEST(SolarGeometry, LayerHeightsEnterTheAirMasses) {
    const DateTime lowSun = At(2019, 6, 20, 20);  // zenith near 80 degrees at 37 N, 0 E
    const SolarGeometry defaults = Sun(0.0, 37.0, lowSun);
    EXPECT_LT(defaults.OzoneAirMass, defaults.RayleighAirMass);
    // An ozone layer at 5 km and a Rayleigh layer at 5.0 km give the same air mass.
    const SolarGeometry sameHeight =
        ComputeSolarGeometry(0.0, 37.0, lowSun, kBodySun, LayerHeights{5, 50});
    EXPECT_DOUBLE_EQ(sameHeight.OzoneAirMass, sameHeight.RayleighAirMass);
    EXPECT_GT(sameHeight.OzoneAirMass, defaults.OzoneAirMass);
    const SolarGeometry higherRayleigh =
        ComputeSolarGeometry(0.0, 37.0, lowSun, kBodySun, LayerHeights{22, 75});
    EXPECT_LT(higherRayleigh.RayleighAirMass, defaults.RayleighAirMass);
}

TEST(SolarGeometry, LunarPhaseAdvancesOneDayAcrossMonthAndYearEnds) {
    struct Case {
        const char* name;
        DateTime before, after;
    };
    const std::vector<Case> cases = {
        {"into the leap day 2000", At(2000, 2, 28, 12), At(2000, 2, 29, 12)},
        {"out of the leap day 2000", At(2000, 2, 29, 12), At(2000, 3, 1, 12)},
        {"into 2000", At(1999, 12, 31, 12), At(2000, 1, 1, 12)},
        {"February to March in a common year", At(2019, 2, 28, 12), At(2019, 3, 1, 12)},
        {"out of a leap year", At(2020, 12, 31, 12), At(2021, 1, 1, 12)},
        {"leap day 2024", At(2024, 2, 29, 12), At(2024, 3, 1, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double step =
            Sun(0.0, 40.0, c.after).LunarPhase - Sun(0.0, 40.0, c.before).LunarPhase;
        EXPECT_NEAR(step - std::floor(step), kPhaseStepPerDay, 1e-6);
    }
}

TEST(SolarGeometry, LunarPhaseMatchesKnownMoons) {
    const double fullMoon = Sun(0.0, 40.0, At(2019, 6, 17, 8)).LunarPhase;  // full moon 08:31 UT
    EXPECT_NEAR(fullMoon, 0.5, 0.05);
    const double newMoon = Sun(0.0, 40.0, At(2000, 1, 6, 18)).LunarPhase;  // new moon 18:14 UT
    EXPECT_TRUE(newMoon > 0.95 || newMoon < 0.05) << newMoon;
    // Only the date enters the phase, never the time of day; it is the same for the moon.
    EXPECT_EQ(Sun(0.0, 40.0, At(2019, 6, 17, 0)).LunarPhase, fullMoon);
    EXPECT_EQ(ComputeSolarGeometry(0.0, 40.0, At(2019, 6, 17, 8), kBodyMoon, {}).LunarPhase,
              fullMoon);
}

TEST(SolarGeometry, MoonPositionAndParallax) {
    // 1992-04-12 0h UT the moon stood at right ascension 134.69, declination 13.77; Greenwich
    // sidereal time 200.44, so it culminated at 65.75 degrees west.
    const DateTime time = At(1992, 4, 12, 0);
    const SolarGeometry overhead = ComputeSolarGeometry(65.75, 13.77, time, 2, {});
    EXPECT_LT(overhead.ZenithAngle, 0.5);
    EXPECT_DOUBLE_EQ(overhead.OzoneAirMass, 1.0);

    // 60 degrees further north the moon culminates at zenith 60, due south; the parallax of
    // about 0.99 degrees lowers it by sin(60) * 0.99, and only for body value 1.
    const SolarGeometry geocentric = ComputeSolarGeometry(65.75, 73.77, time, 2, {});
    const SolarGeometry topocentric = ComputeSolarGeometry(65.75, 73.77, time, kBodyMoon, {});
    EXPECT_NEAR(geocentric.ZenithAngle, 60.0, 0.5);
    EXPECT_NEAR(geocentric.Azimuth, 180.0, 0.5);
    EXPECT_NEAR(topocentric.ZenithAngle - geocentric.ZenithAngle, 0.86, 0.05);
    EXPECT_EQ(topocentric.Azimuth, geocentric.Azimuth);

    // The sun at the same moment is far from there.
    EXPECT_GT(ComputeSolarGeometry(65.75, 13.77, time, kBodySun, {}).ZenithAngle, 100.0);
}

TEST(SolarGeometry, ContinuousAcrossDayBoundariesForBothBodies) {
    struct Case {
        const char* name;
        DateTime midnight;
    };
    const std::vector<Case> cases = {
        {"leap day to March 2000", EncodeDate(2000, 3, 1)},
        {"February to March 2019", EncodeDate(2019, 3, 1)},
        {"New Year 2000", EncodeDate(2000, 1, 1)},
        {"January to February 2004", EncodeDate(2004, 2, 1)},
    };
    for (const auto& c : cases) {
        for (int body : {kBodySun, kBodyMoon}) {
            SCOPED_TRACE(std::string(c.name) + (body == kBodySun ? " sun" : " moon"));
            const SolarGeometry before =
                ComputeSolarGeometry(-20.0, 40.0, c.midnight - 1.0 / 1440.0, body, {});
            const SolarGeometry after =
                ComputeSolarGeometry(-20.0, 40.0, c.midnight + 1.0 / 1440.0, body, {});
            EXPECT_NEAR(before.ZenithAngle, after.ZenithAngle, 0.6);
            EXPECT_NEAR(before.Azimuth, after.Azimuth, 1.0);
        }
    }
}

TEST(SolarGeometry, PolesAndNightGiveFiniteResults) {
    for (double latitude : {90.0, -90.0, 89.9999, 0.0}) {
        for (int body : {kBodySun, kBodyMoon}) {
            for (int hour = 0; hour < 24; hour += 3) {
                const SolarGeometry g =
                    ComputeSolarGeometry(0.0, latitude, At(2019, 3, 20, hour), body, {});
                SCOPED_TRACE(latitude);
                EXPECT_TRUE(std::isfinite(g.ZenithAngle));
                EXPECT_TRUE(std::isfinite(g.Azimuth));
                EXPECT_TRUE(std::isfinite(g.OzoneAirMass));
                EXPECT_TRUE(std::isfinite(g.RayleighAirMass));
                EXPECT_TRUE(std::isfinite(g.AerosolAirMass));
                EXPECT_GE(g.Azimuth, 0.0);
                EXPECT_LE(g.Azimuth, 360.0);
            }
        }
    }
}

TEST(ObservationGeometry, TimeCorrectionShiftsOnlyTheComputedGeometry) {
    const DateTime observation = At(2019, 6, 20, 13, 30);
    const SolarGeometry corrected =
        ComputeObservationGeometry(observation, 1.5, 79.47, 43.78, kBodySun, {});
    const SolarGeometry direct = Sun(79.47, 43.78, observation + 1.5 / 24.0);
    EXPECT_DOUBLE_EQ(corrected.CorrectedTime, observation + 1.5 / 24.0);
    EXPECT_EQ(corrected.ZenithAngle, direct.ZenithAngle);
    EXPECT_EQ(corrected.Azimuth, direct.Azimuth);
    EXPECT_EQ(corrected.OzoneAirMass, direct.OzoneAirMass);

    const SolarGeometry uncorrected =
        ComputeObservationGeometry(observation, 0.0, 79.47, 43.78, kBodySun, {});
    EXPECT_EQ(uncorrected.CorrectedTime, observation);
    EXPECT_NE(uncorrected.ZenithAngle, corrected.ZenithAngle);

    // The moon flag selects the body.
    const SolarGeometry moon =
        ComputeObservationGeometry(observation, 0.0, 79.47, 43.78, kBodyMoon, {});
    EXPECT_NE(moon.ZenithAngle, uncorrected.ZenithAngle);
}

}  // namespace
}  // namespace quorvane
