#include "agenda/MoonPhase.h"

#include <cmath>
#include <numbers>

namespace vellamora::agenda {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// Dynamical time runs ahead of universal time by about 69 s in these decades; a minute
// moves the Moon by half an arc-minute, far below what a day's phase can show.
constexpr double kDeltaTSeconds = 69.0;
constexpr double kAstronomicalUnitKm = 149597870.0;

double normalized(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// Julian centuries of dynamical time since J2000.0.
double centuries(const QDateTime &instant)
{
    const double jd = double(instant.toMSecsSinceEpoch()) / 86400000.0 + 2440587.5 + kDeltaTSeconds / 86400.0;
    return (jd - 2451545.0) / 36525.0;
}

// Periodic terms of the Moon's longitude (1e-6 degree) and distance (1e-3 km): multiples
// of D, M, M', F. Only the larger terms: together they place the Moon within about a
// hundredth of a degree, a minute of its motion.
struct LongitudeTerm
{
    signed char d, m, mp, f;
    int sinL;
    int cosR;
};
const LongitudeTerm kLongitude[] = {
    { 0, 0, 1, 0, 6288774, -20905355 },
    { 2, 0, -1, 0, 1274027, -3699111 },
    { 2, 0, 0, 0, 658314, -2955968 },
    { 0, 0, 2, 0, 213618, -569925 },
    { 0, 1, 0, 0, -185116, 48888 },
    { 0, 0, 0, 2, -114332, -3149 },
    { 2, 0, -2, 0, 58793, 246158 },
    { 2, -1, -1, 0, 57066, -152138 },
    { 2, 0, 1, 0, 53322, -170733 },
    { 2, -1, 0, 0, 45758, -204586 },
    { 0, 1, -1, 0, -40923, -129620 },
    { 1, 0, 0, 0, -34720, 108743 },
    { 0, 1, 1, 0, -30383, 104755 },
    { 2, 0, 0, -2, 15327, 10321 },
    { 0, 0, 1, 2, -12528, 0 },
    { 0, 0, 1, -2, 10980, 79661 },
    { 4, 0, -1, 0, 10675, -34782 },
    { 0, 0, 3, 0, 10034, -23210 },
    { 4, 0, -2, 0, 8548, -21636 },
    { 2, 1, -1, 0, -7888, 24208 },
    { 2, 1, 0, 0, -6766, 30824 },
    { 1, 0, -1, 0, -5163, -8379 },
    { 1, 1, 0, 0, 4987, -16675 },
    { 2, -1, 1, 0, 4036, -12831 },
    { 2, 0, 2, 0, 3994, -10445 },
    { 4, 0, 0, 0, 3861, -11650 },
    { 2, 0, -3, 0, 3665, 14403 },
    { 0, 1, -2, 0, -2689, -7003 },
    { 2, 0, -1, 2, -2602, 0 },
    { 2, -1, -2, 0, 2390, 10056 },
    { 1, 0, 1, 0, -2348, 6322 },
    { 2, -2, 0, 0, 2236, -9884 },
};

// Periodic terms of the Moon's latitude (1e-6 degree).
struct LatitudeTerm
{
    signed char d, m, mp, f;
    int sinB;
};
const LatitudeTerm kLatitude[] = {
    { 0, 0, 0, 1, 5128122 },
    { 0, 0, 1, 1, 280602 },
    { 0, 0, 1, -1, 277693 },
    { 2, 0, 0, -1, 173237 },
    { 2, 0, -1, 1, 55413 },
    { 2, 0, -1, -1, 46271 },
    { 2, 0, 0, 1, 32573 },
    { 0, 0, 2, 1, 17198 },
    { 2, 0, 1, -1, 9266 },
    { 0, 0, 2, -1, 8822 },
    { 2, -1, 0, -1, 8216 },
    { 2, 0, -2, -1, 4324 },
    { 2, 0, 1, 1, 4200 },
};

struct Position
{
    double longitude; // degrees
    double latitude; // degrees
    double distanceKm;
};

Position moonPosition(double T)
{
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    const double Lp = 218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841.0 - T4 / 65194000.0;
    const double D = 297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868.0 - T4 / 113065000.0;
    const double M = 357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0;
    const double Mp = 134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699.0 - T4 / 14712000.0;
    const double F = 93.2720950 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000.0 + T4 / 863310000.0;
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;
    const double A1 = 119.75 + 131.849 * T;
    const double A2 = 53.09 + 479264.290 * T;
    const double A3 = 313.45 + 481266.484 * T;
    // Terms with the Sun's anomaly shrink with the eccentricity of the Earth's orbit.
    const auto eccentricity = [E](int m) { return m == 0 ? 1.0 : (std::abs(m) == 1 ? E : E * E); };

    double sumL = 0, sumR = 0, sumB = 0;
    for (const LongitudeTerm &t : kLongitude) {
        const double arg = (t.d * D + t.m * M + t.mp * Mp + t.f * F) * kDeg;
        const double e = eccentricity(t.m);
        sumL += t.sinL * e * std::sin(arg);
        sumR += t.cosR * e * std::cos(arg);
    }
    for (const LatitudeTerm &t : kLatitude) {
        const double arg = (t.d * D + t.m * M + t.mp * Mp + t.f * F) * kDeg;
        sumB += t.sinB * eccentricity(t.m) * std::sin(arg);
    }
    // Venus, Jupiter and the Earth's flattening.
    sumL += 3958 * std::sin(A1 * kDeg) + 1962 * std::sin((Lp - F) * kDeg) + 318 * std::sin(A2 * kDeg);
    sumB += -2235 * std::sin(Lp * kDeg) + 382 * std::sin(A3 * kDeg) + 175 * std::sin((A1 - F) * kDeg)
        + 175 * std::sin((A1 + F) * kDeg) + 127 * std::sin((Lp - Mp) * kDeg)
        - 115 * std::sin((Lp + Mp) * kDeg);
    return { normalized(Lp + sumL / 1e6), sumB / 1e6, 385000.56 + sumR / 1000.0 };
}

// The Sun's apparent longitude (aberration included) and distance.
Position sunPosition(double T)
{
    const double T2 = T * T;
    const double L0 = 280.46646 + 36000.76983 * T + 0.0003032 * T2;
    const double M = 357.52911 + 35999.05029 * T - 0.0001537 * T2;
    const double e = 0.016708634 - 0.000042037 * T - 0.0000001267 * T2;
    const double C = (1.914602 - 0.004817 * T - 0.000014 * T2) * std::sin(M * kDeg)
        + (0.019993 - 0.000101 * T) * std::sin(2 * M * kDeg) + 0.000289 * std::sin(3 * M * kDeg);
    const double v = (M + C) * kDeg;
    const double R = 1.000001018 * (1 - e * e) / (1 + e * std::cos(v));
    const double omega = 125.04 - 1934.136 * T;
    // Nutation shifts Sun and Moon alike and drops out of their difference.
    const double longitude = L0 + C - 0.00569 - 0.00478 * std::sin(omega * kDeg);
    return { normalized(longitude), 0, R * kAstronomicalUnitKm };
}

double elongationAt(const QDateTime &instant)
{
    const double T = centuries(instant);
    return normalized(moonPosition(T).longitude - sunPosition(T).longitude);
}

} // namespace

MoonState moonAt(const QDateTime &instant)
{
    const double T = centuries(instant);
    const Position moon = moonPosition(T);
    const Position sun = sunPosition(T);
    MoonState s;
    s.elongation = normalized(moon.longitude - sun.longitude);
    // Geocentric elongation, then the phase angle seen from the Moon.
    const double psi = std::acos(std::cos(moon.latitude * kDeg) * std::cos(s.elongation * kDeg));
    const double i
        = std::atan2(sun.distanceKm * std::sin(psi), moon.distanceKm - sun.distanceKm * std::cos(psi));
    s.phaseAngle = i / kDeg;
    s.litFraction = (1 + std::cos(i)) / 2;
    s.waxing = s.elongation < 180.0;
    return s;
}

MoonDay moonDay(const QDate &date, const QTimeZone &zone)
{
    MoonDay day;
    day.noon = moonAt(QDateTime(date, QTime(12, 0), zone));
    // The elongation grows by 11 to 15 degrees a day: a principal phase falls in the day
    // when its angle lies in [start, end) of the day's sweep.
    const double start = elongationAt(QDateTime(date, QTime(0, 0), zone));
    const double sweep = normalized(elongationAt(QDateTime(date.addDays(1), QTime(0, 0), zone)) - start);
    const std::pair<double, MoonEvent> events[] = { { 0, MoonEvent::New }, { 90, MoonEvent::FirstQuarter },
        { 180, MoonEvent::Full }, { 270, MoonEvent::LastQuarter } };
    for (const auto &[angle, event] : events) {
        if (normalized(angle - start) < sweep)
            day.event = event;
    }
    return day;
}

QString MoonDay::phaseName() const
{
    switch (event) {
    case MoonEvent::New:
        return QStringLiteral("Luna nuova");
    case MoonEvent::FirstQuarter:
        return QStringLiteral("Primo quarto");
    case MoonEvent::Full:
        return QStringLiteral("Luna piena");
    case MoonEvent::LastQuarter:
        return QStringLiteral("Ultimo quarto");
    case MoonEvent::None:
        break;
    }
    return noon.waxing ? QStringLiteral("Crescente") : QStringLiteral("Calante");
}

QString MoonDay::hint() const
{
    return phaseName() + QStringLiteral(", illuminata al ")
        + QString::number(int(std::lround(noon.litFraction * 100))) + QLatin1Char('%');
}

} // namespace vellamora::agenda
