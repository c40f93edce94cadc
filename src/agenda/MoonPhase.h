#pragma once
// The moon's phase for a calendar day, from the positions of Moon and Sun (the Moon's
// longitude, latitude and distance from the main periodic terms of its theory, the Sun's
// apparent longitude and distance from its equation of centre).
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

namespace vellamora::agenda {

// The Moon seen from the Earth at one instant.
struct MoonState
{
    double elongation = 0; // Moon's minus Sun's apparent longitude, degrees in [0, 360)
    double phaseAngle = 0; // Sun-Moon-Earth angle, degrees in [0, 180]
    double litFraction = 0; // lit fraction of the disc, 0..1
    bool waxing = true; // elongation below 180 degrees: lit on the right
};
MoonState moonAt(const QDateTime &instant);

// The four principal phases; None between them.
enum class MoonEvent { None, New, FirstQuarter, Full, LastQuarter };

// The phase of a calendar day in a time zone: the principal phase whose instant falls in
// that day (local midnight to midnight), and the state at local noon.
struct MoonDay
{
    MoonEvent event = MoonEvent::None;
    MoonState noon;
    // "Luna nuova", "Primo quarto", "Luna piena", "Ultimo quarto", else "Crescente" or
    // "Calante".
    QString phaseName() const;
    // The hint: the phase name and the percentage lit ("Luna piena, illuminata al 100%").
    QString hint() const;
};
MoonDay moonDay(const QDate &date, const QTimeZone &zone);

} // namespace vellamora::agenda
