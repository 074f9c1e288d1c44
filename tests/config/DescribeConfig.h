#pragma once
// Texts that hold everything a piece of configuration holds, so two of them
// compare in one assertion and a difference shows where it is.

#include "config/CountryData.h"

#include <QStringList>

inline QString Describe(const TCountryData::TCategoryMgr &AList) {
  QStringList LParts;
  for (const auto &LCategory : AList.Categories())
    LParts.append(QStringLiteral("%1-%2:%3:%4:%5 %6")
                      .arg(LCategory->StartHour())
                      .arg(LCategory->EndHour())
                      .arg(LCategory->ValueType())
                      .arg(LCategory->FeePercent())
                      .arg(LCategory->Fee().Fee())
                      .arg(LCategory->Fee().Currency()));
  return LParts.join(", ");
}

inline QString DescribeIDCategories(const TCountryData &ACountry) {
  return ACountry.IDCategories() ? Describe(*ACountry.IDCategories()) : QStringLiteral("none");
}
