#pragma once
// The demo account that "FleetSimulator --demo" serves: a small Czech haulier
// with three tractor units and five drivers, and about thirteen months of way
// paths made up by simulating the trucks' tours through Europe: driving times
// from distances, breaks and overnight rests, customers' opening hours,
// Sunday driving bans abroad, border crossings between neighbouring countries
// and a few days at home between tours. A fixed seed makes it repeatable.

#include "FleetData.h"

#include <QDate>

// The history runs from the first Monday of the month thirteen months before
// AToday's month up to the start of AToday; a tour still under way then is
// cut off there. The same date always gives the same fleet, and the history
// before the cut stays the same for every day of one month.
TFleetData GenerateDemoFleet(const QDate &AToday);
