#pragma once
// Way-path lines and times for tests, in the service's own formats.

#include "shared/DateTimeUtils.h"

#include <QString>
#include <gtest/gtest.h>

// "start;end;…;place;…;lat;lon;driver": a line with all eleven fields.
inline QString Line(const QString &AStart, const QString &AEnd, const QString &APlace = "CZ,Praha",
                    const QString &ADriver = "Jan") {
  return QStringLiteral("%1;%2;a;b;c;%3;d;e;50.08;14.42;%4").arg(AStart, AEnd, APlace, ADriver);
}

// The time of "yyyy-mm-dd[ hh:mm[:ss]]".
inline TDateTime At(const char *AText) {
  TDateTime LValue = 0;
  EXPECT_TRUE(TryStrToDateTime(QString::fromLatin1(AText), LValue)) << AText;
  return LValue;
}
