#pragma once
// The diagnostic trace of the calculation: lines for whoever debugs a query,
// never shown to the user. Off unless enabled, e.g.
// QT_LOGGING_RULES="marvo.trace.debug=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMarvoTrace)
