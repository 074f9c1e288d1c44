#pragma once
// The rule for a query interval of whole days, shared by the new-query dialog
// and the command-line exporter.

#include "DateTimeUtils.h"

#include <QString>

constexpr int MaxQueryIntervalDays = 90;

// True when the interval may be queried; otherwise AMessage says why (the
// end day before the start day, or more than 90 days between them).
bool CheckQueryInterval(TDateTime AStart, TDateTime AEnd, QString &AMessage);
