/*
 * Tests a country's fee table, its stay-time categories and its optional internal categories:
 * reading them from ini sections, looking amounts up, writing them back and copying them. Before
 * each fixture test, a small country code table is written into a temporary folder and loaded, so
 * plate codes such as D resolve to DE and get a display name. Read then writes a one-section ini
 * file and hands that single section to LoadSection. Most checks compare Describe texts, which
 * flatten every field of a country into one string, so one assertion covers a whole country and a
 * mismatch shows where it differs. The TCategoryMgr tests work without the fixture and build their
 * lists directly from hour ranges.
 */
#include "config/CountryData.h"
#include "common/TestUtils.h"
#include "config/DescribeConfig.h"
#include "shared/CountryCodes.h"
#include "shared/IniFile.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace {

using TFee = TCountryData::TFee;
using TCategory = TCountryData::TCategory;
using TCategoryMgr = TCountryData::TCategoryMgr;

// The display name the tests expect for a plate code the table does not know; the code follows it
// in brackets, as in the XY case.
const QString NotRecognized = QStringLiteral("<Country Code not recognized>");

// Each fee becomes "plate=amount currency [display name]" in list order. QString::arg on a double
// prints the shortest form, so 50.00 shows as 50 and 12.5 as 12.5. Categories go through the
// shared Describe, so a wrong order or value shows up in the string.
QString Describe(const TCountryData &ACountry) {
  QStringList LFees;
  for (const auto &LFee : ACountry.Fees())
    LFees.append(QStringLiteral("%1=%2 %3 [%4]")
                     .arg(LFee->PlateCode())
                     .arg(LFee->Fee().Fee())
                     .arg(LFee->Fee().Currency(), LFee->DisplayName()));
  // The first arg fills %1 to %3 in one call, and each later arg fills the lowest markers still
  // open: the wait goes to %4 and the three lists to %5, %6 and %7.
  return QStringLiteral("%1|%2|%3|wait %4|fees %5|cat %6|intcat %7")
      .arg(ACountry.PlateCode(), ACountry.CountryCode(), ACountry.DisplayName())
      .arg(ACountry.MaxAllowedWaitTime())
      .arg(LFees.join(", "), Describe(ACountry.Categories()), DescribeIDCategories(ACountry));
}

// The fee list's plate codes in their current order, used to check sorting.
QStringList PlateCodes(const TCountryData &ACountry) {
  QStringList LCodes;
  for (const auto &LFee : ACountry.Fees())
    LCodes.append(LFee->PlateCode());
  return LCodes;
}

// Start and end in hours of a day; a lookup of a 12 to 24 category starts at a stay of 43200
// seconds.
struct THours {
  quint16 Start;
  quint16 End;
};

// The categories keep the order given. The first gets AFirstPercent and each next one 10 more, so
// {{0,12},{12,24}} gives 0-12 at 10 and 12-24 at 20.
TCategoryMgr PercentCategories(std::initializer_list<THours> AHours, double AFirstPercent = 10) {
  TCategoryMgr LList;
  double LPercent = AFirstPercent;
  for (const THours &LHours : AHours) {
    LList.Add(std::make_unique<TCategory>(LHours.Start, LHours.End, LPercent));
    LPercent += 10;
  }
  return LList;
}

// A small country code table and a place for configuration files.
class TCountryDataTest : public ::testing::Test {
protected:
  // The table maps ISO codes to plate codes (DE to D, AT to A, BE to B) and gives CZ and PL a
  // currency. It is loaded before every test body, so each country built in a test resolves
  // against it.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    const QString LCodes = FDir.filePath("CountryCodes.ini");
    WriteFileBytes(LCodes, "[Currencies]\nCZ=CZK\nPL=PLN\n"
                           "[ConvertTable]\nCZ=CZ\nDE=D\nAT=A\nBE=B\nPL=PL\nSK=SK\n");
    LoadSupportedCountryCodes(LCodes);
  }

  // Reads one section of AContent into ACountry.
  void Read(TCountryData &ACountry, TCountryData::TSectionType AType, const QString &ASection,
            const QByteArray &AContent) {
    // Each call overwrites the same country.ini, so each call reads only what it just wrote.
    // ASection must match a header in AContent, and LFile is opened after the write so it sees the
    // new content.
    const QString LName = FDir.filePath("country.ini");
    WriteFileBytes(LName, AContent);
    const TIniFile LFile(LName);
    ACountry.LoadSection(AType, ASection, LFile);
  }

  // QTemporaryDir removes the folder and its files when the fixture ends.
  QTemporaryDir FDir;
  TScopedLocale FLocale{QLocale::c()};
};

// An unknown plate code still makes a country, with an empty ISO code and the not-recognized
// display name. A new country starts with wait 0, empty lists and no internal categories.
TEST_F(TCountryDataTest, NewCountryTakesItsCodesFromTheTable) {
  const TCountryData LCountry("D");
  EXPECT_EQ(Describe(LCountry), "D|DE|Germany (D)|wait 0|fees |cat |intcat none");
  const TCountryData LUnknown("XY");
  EXPECT_EQ(Describe(LUnknown), "XY||" + NotRecognized + " (XY)|wait 0|fees |cat |intcat none");
}

// Entries are read as plate=amount/currency, with blanks trimmed around every part. Of the six
// entries only H=1=2 is dropped, which gives the five fees counted below.
TEST_F(TCountryDataTest, FeeValues) {
  TCountryData LCountry("CZ");
  Read(LCountry, TCountryData::stFees, "CZ-FEE",
       "[CZ-FEE]\n"
       "D=50.00/EUR\n"
       " PL = 12.5 / PLN \n"
       "A=45\n"
       "SK=abc/SKK\n"
       "B=1/2/3\n"
       "H=1=2\n");
  const struct {
    const char *Plate;
    bool Found;
    double Amount;
    const char *Currency;
  } LCases[] = {
      {"D", true, 50, "EUR"}, {"PL", true, 12.5, "PLN"},
      {"A", true, 45, "EUR"}, // no "/": an amount in euros
      {"SK", true, 0, "SKK"}, // not a number
      {"B", true, 0, "EUR"},  // two "/": the whole value is the amount
      {"H", false, 0, ""},    // the entry does not split at "="
      {"d", false, 0, ""},    // plate codes compare exactly
      {"EUR", false, 0, ""},  // no fallback here
  };
  EXPECT_EQ(LCountry.Fees().size(), 5u);
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Plate);
    // A starting value that no found entry holds, so a lookup that leaves LFee alone fails the
    // comparisons.
    TFeeWithCurrency LFee(-1, "none");
    ASSERT_EQ(LCountry.GetCountryFee(LCase.Plate, LFee), LCase.Found);
    // IsContainCountry has to agree with GetCountryFee in every case, including the lower-case d
    // and the EUR fallback that is not taken here.
    EXPECT_EQ(LCountry.IsContainCountry(LCase.Plate), LCase.Found);
    if (LCase.Found) {
      EXPECT_DOUBLE_EQ(LFee.Fee(), LCase.Amount);
      EXPECT_EQ(LFee.Currency(), LCase.Currency);
    }
  }
}

// A known code gives the country name with the code in brackets. EUR gives "Other Countries", but
// only in upper case; every other code gives the not-recognized text with the code.
TEST_F(TCountryDataTest, FeeDisplayNames) {
  const struct {
    const char *Plate;
    QString Name;
  } LCases[] = {
      {"D", "Germany (D)"},
      {"EUR", "Other Countries"},
      {"eur", NotRecognized + " (eur)"},
      {"ZZ", NotRecognized + " (ZZ)"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Plate);
    EXPECT_EQ(TFee(LCase.Plate, 1, "EUR").DisplayName(), LCase.Name);
    // Changing the code renames the entry.
    TFee LFee("A", 1, "EUR");
    LFee.SetPlateCode(LCase.Plate);
    EXPECT_EQ(LFee.PlateCode(), LCase.Plate);
    EXPECT_EQ(LFee.DisplayName(), LCase.Name);
  }
}

TEST_F(TCountryDataTest, FeesSortByDisplayNameWithOtherCountriesLast) {
  TCountryData LCountry("SK");
  // No SortFees call comes before the check, so Read has to leave the fees sorted. The unknown
  // codes za and ZB come first because their names begin with "<", which sorts before any letter.
  Read(LCountry, TCountryData::stFees, "SK-FEE",
       "[SK-FEE]\n"
       "EUR=45/EUR\n"
       "PL=52/EUR\n"
       "ZB=1/EUR\n"
       "D=63/EUR\n"
       "za=2/EUR\n"
       "CZ=1200/CZK\n"
       "A=63/EUR\n");
  // Unknown codes sort by their bracketed name, letter case aside;
  // "Other Countries" would come before "Poland" by name but goes last.
  EXPECT_EQ(PlateCodes(LCountry), QStringList({"za", "ZB", "A", "CZ", "D", "PL", "EUR"}));

  // After SortFees the new B sits by name between A and CZ, and EUR stays at the end.
  LCountry.AddFee(std::make_unique<TFee>("B", 63, "EUR"));
  LCountry.SortFees();
  EXPECT_EQ(PlateCodes(LCountry), QStringList({"za", "ZB", "A", "B", "CZ", "D", "PL", "EUR"}));
}

// Stay is in seconds, which is why 43200 is the boundary between 0-12 and 12-24.
struct TLookupCase {
  const char *Name;
  std::vector<THours> Hours; // the n-th category gives (n + 1) * 10
  qint64 Stay;
  int Expected; // the percent, or -1 for none
};

// Each stay is looked up in a percent list and a fee list built from the same ranges, so both
// lookups must pick the same category. A category holds its start up to, but not including, its
// end. The exception is the last one in list order, whose end is included: with 0-12 and 12-24,
// 43200 s gives 20 and 86400 s still gives 20.
TEST(TCategoryMgrTest, LookupByStay) {
  const std::vector<THours> LSorted = {{0, 12}, {12, 24}};
  const std::vector<THours> LUnsorted = {{12, 24}, {0, 12}};
  const std::vector<THours> LGap = {{0, 8}, {10, 24}};
  const TLookupCase LCases[] = {
      {"sorted, from zero", LSorted, 0, 10},
      {"sorted, just before a boundary", LSorted, 43199, 10},
      {"sorted, a boundary belongs to the next", LSorted, 43200, 20},
      {"sorted, end of the last is inclusive", LSorted, 86400, 20},
      {"sorted, beyond the last", LSorted, 86401, -1},
      {"sorted, negative stay", LSorted, -1, -1},
      // Read as 12-24 (10), 0-12 (20): the first pass decides, and only the
      // end of 0-12, the last in the list, is inclusive.
      {"unsorted, boundary goes to the first that contains it", LUnsorted, 43200, 10},
      {"unsorted, inside the second", LUnsorted, 0, 20},
      {"unsorted, end of a category that is not last", LUnsorted, 86400, -1},
      {"gap, end of the first", LGap, 8 * 3600, -1},
      {"gap, inside the gap", LGap, 9 * 3600, -1},
      {"gap, start of the second", LGap, 10 * 3600, 20},
      {"empty list", {}, 0, -1},
  };
  for (const TLookupCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TCategoryMgr LPercents, LFees;
    double LValue = 10;
    for (const THours &LHours : LCase.Hours) {
      LPercents.Add(std::make_unique<TCategory>(LHours.Start, LHours.End, LValue));
      LFees.Add(
          std::make_unique<TCategory>(LHours.Start, LHours.End, TFeeWithCurrency(LValue, "CZK")));
      LValue += 10;
    }

    // Markers that no category holds, to tell a written output from one left alone. On a miss the
    // percent keeps -7, while the fee comes back with an empty currency.
    double LPercent = -7;
    TFeeWithCurrency LFee(-7, "XXX");
    const bool LFound = LCase.Expected >= 0;
    EXPECT_EQ(LPercents.GetPercent(LCase.Stay, LPercent), LFound);
    EXPECT_EQ(LFees.GetFee(LCase.Stay, LFee), LFound);
    if (LFound) {
      EXPECT_DOUBLE_EQ(LPercent, LCase.Expected);
      EXPECT_DOUBLE_EQ(LFee.Fee(), LCase.Expected);
      EXPECT_EQ(LFee.Currency(), "CZK");
    } else {
      EXPECT_DOUBLE_EQ(LPercent, -7); // left as it was
      EXPECT_EQ(LFee.Currency(), ""); // no amount
    }
  }
}

// A lookup matches on hours only. A fee category asked for a percent gives 0, and a percent
// category asked for a fee gives 0 with an empty currency; both count as found.
TEST(TCategoryMgrTest, LookupDoesNotLookAtTheCategoryType) {
  TCategoryMgr LFeeOnly;
  LFeeOnly.Add(std::make_unique<TCategory>(0, 24, TFeeWithCurrency(155, "CZK")));
  double LPercent = -1;
  EXPECT_TRUE(LFeeOnly.GetPercent(3600, LPercent));
  EXPECT_DOUBLE_EQ(LPercent, 0);

  TCategoryMgr LPercentOnly = PercentCategories({{0, 24}}, 50);
  TFeeWithCurrency LFee(-1, "EUR");
  EXPECT_TRUE(LPercentOnly.GetFee(3600, LFee));
  EXPECT_DOUBLE_EQ(LFee.Fee(), 0);
  EXPECT_EQ(LFee.Currency(), "");
}

// Ranges that only touch at an end do not overlap (8-12, 0-12 and 24-30 against 12-24). Sharing
// any part of an hour does, and so does the same range.
TEST(TCategoryMgrTest, Overlap) {
  const TCategory LCategory(12, 24, 50.0);
  const struct {
    quint16 Start, End;
    bool Overlaps;
  } LCases[] = {
      {8, 12, false}, {24, 30, false}, {0, 12, false}, {11, 13, true},
      {23, 24, true}, {13, 14, true},  {0, 24, true},  {12, 24, true},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(testing::Message() << LCase.Start << "-" << LCase.End);
    EXPECT_EQ(LCategory.IsOverlap(LCase.Start, LCase.End), LCase.Overlaps);
  }
}

// IsOverLap skips the category passed in by its address, so an edited category is not compared
// with its own old hours. An equal copy at another address is not skipped, so 12-20 still collides
// with 12-24.
TEST(TCategoryMgrTest, OverlapIgnoresTheEditedCategory) {
  const TCategoryMgr LList = PercentCategories({{0, 12}, {12, 24}});
  const TCategory *LFirst = LList.At(0);
  const TCategory *LSecond = LList.At(1);
  const TCategory LEqualCopy(*LSecond); // same values, another object
  const struct {
    const char *Name;
    const TCategory *Ignore;
    quint16 Start, End;
    bool Overlaps;
  } LCases[] = {
      {"second widened into the first", LSecond, 10, 24, true},
      {"second shortened", LSecond, 12, 20, false},
      {"first unchanged", LFirst, 0, 12, false},
      {"first widened into the second", LFirst, 0, 13, true},
      {"nothing ignored", nullptr, 12, 20, true},
      {"an equal copy is not the edited one", &LEqualCopy, 12, 20, true},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    EXPECT_EQ(LList.IsOverLap(LCase.Ignore, LCase.Start, LCase.End), LCase.Overlaps);
  }
}

// The covering cases add up to 24 hours (8 + 16, 12 + 12, 1 + 11 + 6 + 6, 24), even where the
// ranges repeat. The others fall short (8 + 14, 12 + 8), and an empty list does not cover the day.
TEST(TCategoryMgrTest, CoverDay) {
  const struct {
    const char *Name;
    TCategoryMgr List;
    bool Covers;
  } LCases[] = {
      {"0-8, 8-24", PercentCategories({{0, 8}, {8, 24}}), true},
      {"0-12, 0-12 (only the lengths count)", PercentCategories({{0, 12}, {0, 12}}), true},
      {"0-8, 10-24", PercentCategories({{0, 8}, {10, 24}}), false},
      {"0-12, 12-20", PercentCategories({{0, 12}, {12, 20}}), false},
      {"0-24", PercentCategories({{0, 24}}), true},
      {"four parts", PercentCategories({{0, 1}, {1, 12}, {12, 18}, {18, 24}}), true},
      {"empty", PercentCategories({}), false},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    EXPECT_EQ(LCase.List.IsCoverDay(), LCase.Covers);
  }
}

// Keys are read as start-end=percent. Keys without exactly one hyphen (8, 8-12-16) and values that
// hold a second "=" are dropped. A part that is not a number reads as 0, so x-12 becomes 0-12 and
// 18-y becomes 18-0. Of nine entries, five remain.
TEST_F(TCountryDataTest, CategoryKeys) {
  TCountryData LCountry("CZ");
  Read(LCountry, TCountryData::stCategories, "CZ-CAT",
       "[CZ-CAT]\n"
       "12-24=50.5\n"
       "0-8 = 10\n"
       "8=20\n"
       "8-12-16=30\n"
       "x-12=40\n"
       "18-y=60\n"
       " 6 - 7 =  1.25\n"
       "1-2=3=4\n");
  // File order is kept: categories are not sorted when read.
  EXPECT_EQ(Describe(LCountry.Categories()),
            "12-24:0:50.5:0 , 0-8:0:10:0 , 0-12:0:40:0 , 18-0:0:60:0 , 6-7:0:1.25:0 ");
  // Reading plain categories never creates the internal list.
  EXPECT_EQ(LCountry.IDCategories(), nullptr);
}

// Internal entries use the fee form, and a missing currency reads as EUR, so 200 becomes 200 EUR.
// Their value type is 1, against 0 for percent categories. The list exists only when at least one
// key is a valid range. Categories stays empty because LoadSection reads only the section it is
// given, not the CZ-CAT section that follows.
TEST_F(TCountryDataTest, InternalCategories) {
  const struct {
    const char *Name;
    QByteArray Section;
    QString Expected; // "none" when the country has no internal categories
  } LCases[] = {
      {"well-formed", "0-5=0.00/CZK\n5-12 = 155 / CZK\n12-24=200\n",
       "0-5:1:0:0 CZK, 5-12:1:0:155 CZK, 12-24:1:0:200 EUR"},
      {"only malformed keys", "5=155/CZK\n1-2-3=1/CZK\nx=y=z\n", "none"},
      {"one good key among bad ones", "5=155/CZK\n5-12=155/CZK\n", "5-12:1:0:155 CZK"},
      {"empty section", "", "none"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TCountryData LCountry("CZ");
    Read(LCountry, TCountryData::stIDCategories, "CZ-INTCAT",
         "[CZ-INTCAT]\n" + LCase.Section + "[CZ-CAT]\n0-24=100\n");
    const TCategoryMgr *LList = LCountry.IDCategories();
    EXPECT_EQ(LList ? Describe(*LList) : QStringLiteral("none"), LCase.Expected);
    EXPECT_EQ(LCountry.Categories().Count(), 0);
  }
}

// The key is found in any letter case. A missing value or one that is not a whole number gives 2,
// while a country whose section is never read keeps 0.
TEST_F(TCountryDataTest, MaxAllowedWaitTime) {
  const struct {
    const char *Name;
    QByteArray Section;
    qint32 Expected;
  } LCases[] = {
      {"given", "MaxAllowedWaitTime=5\n", 5},
      {"key in another case", "maxallowedwaittime = 7\n", 7},
      {"key missing", "Other=5\n", 2},
      {"not an integer", "MaxAllowedWaitTime=abc\n", 2},
      {"not a whole number", "MaxAllowedWaitTime=1.5\n", 2},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TCountryData LCountry("CZ");
    Read(LCountry, TCountryData::stCommon, "CZ-COMMON", "[CZ-COMMON]\n" + LCase.Section);
    EXPECT_EQ(LCountry.MaxAllowedWaitTime(), LCase.Expected);
  }
}

// A country with something in every list, amounts with more than two decimals.
std::unique_ptr<TCountryData> SampleCountry() {
  // The amounts 33.333 and 33.336 are there to show rounding on write, where they become 33.33 and
  // 33.34.
  auto LCountry = std::make_unique<TCountryData>("CZ");
  LCountry->SetMaxAllowedWaitTime(6);
  LCountry->AddFee(std::make_unique<TFee>("D", 33.333, "EUR"));
  LCountry->AddFee(std::make_unique<TFee>("PL", 180, "PLN"));
  LCountry->AddFee(std::make_unique<TFee>("EUR", 45, "EUR"));
  LCountry->Categories().Add(std::make_unique<TCategory>(12, 24, 33.333));
  LCountry->Categories().Add(std::make_unique<TCategory>(0, 12, 12.5));
  // IDCategories is null until CreateIDCategories runs, so this call must come before the two Add
  // calls.
  LCountry->CreateIDCategories();
  LCountry->IDCategories()->Add(std::make_unique<TCategory>(0, 5, TFeeWithCurrency(33.336, "CZK")));
  LCountry->IDCategories()->Add(std::make_unique<TCategory>(5, 24, TFeeWithCurrency(155, "CZK")));
  return LCountry;
}

TEST_F(TCountryDataTest, WrittenSectionsReadBackRoundedToTwoDecimals) {
  const QString LName = FDir.filePath("written.ini");
  {
    TIniFile LFile(LName, TIniFile::omCreate);
    SampleCountry()->WriteSections(LFile);
  }
  const TIniFile LFile(LName);
  ASSERT_EQ(LFile.ReadSections(), QStringList({"CZ-COMMON", "CZ-FEE", "CZ-CAT", "CZ-INTCAT"}));
  EXPECT_EQ(LFile.ReadSectionValues("CZ-COMMON"), QStringList({"MaxAllowedWaitTime=6"}));
  EXPECT_EQ(LFile.ReadSectionValues("CZ-FEE"),
            QStringList({"D=33.33/EUR", "PL=180.00/PLN", "EUR=45.00/EUR"}));
  EXPECT_EQ(LFile.ReadSectionValues("CZ-CAT"), QStringList({"12-24=33.33", "0-12=12.50"}));
  EXPECT_EQ(LFile.ReadSectionValues("CZ-INTCAT"),
            QStringList({"0-5=33.34/CZK", "5-24=155.00/CZK"}));

  TCountryData LReread("CZ");
  LReread.LoadSection(TCountryData::stCommon, "CZ-COMMON", LFile);
  LReread.LoadSection(TCountryData::stFees, "CZ-FEE", LFile);
  LReread.LoadSection(TCountryData::stCategories, "CZ-CAT", LFile);
  LReread.LoadSection(TCountryData::stIDCategories, "CZ-INTCAT", LFile);
  EXPECT_EQ(Describe(LReread), "CZ|CZ|Czechia (CZ)|wait 6"
                               "|fees D=33.33 EUR [Germany (D)], PL=180 PLN [Poland (PL)], "
                               "EUR=45 EUR [Other Countries]"
                               "|cat 12-24:0:33.33:0 , 0-12:0:12.5:0 "
                               "|intcat 0-5:1:0:33.34 CZK, 5-24:1:0:155 CZK");
}

// COMMON is written even for a cleared country, since the wait remains. Every other section is
// written only when its list has entries, so an empty internal list writes no INTCAT, just like a
// missing one.
TEST_F(TCountryDataTest, WhichSectionsAreWritten) {
  const struct {
    const char *Name;
    std::function<void(TCountryData &)> Change;
    QStringList Sections;
  } LCases[] = {
      {"everything", [](TCountryData &) {}, {"CZ-COMMON", "CZ-FEE", "CZ-CAT", "CZ-INTCAT"}},
      {"no internal categories",
       [](TCountryData &C) { C.RemoveIDCategories(); },
       {"CZ-COMMON", "CZ-FEE", "CZ-CAT"}},
      {"empty internal categories",
       [](TCountryData &C) { C.IDCategories()->Clear(); },
       {"CZ-COMMON", "CZ-FEE", "CZ-CAT"}},
      {"nothing but the wait",
       [](TCountryData &C) {
         C.ClearLists();
         C.RemoveIDCategories();
       },
       {"CZ-COMMON"}},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // Each case recreates the same file with omCreate. The cases with fewer sections rely on no
    // section from an earlier case remaining.
    const QString LName = FDir.filePath("sections.ini");
    {
      TIniFile LFile(LName, TIniFile::omCreate);
      const auto LCountry = SampleCountry();
      LCase.Change(*LCountry);
      LCountry->WriteSections(LFile);
    }
    EXPECT_EQ(TIniFile(LName).ReadSections(), LCase.Sections);
  }
}

// After copying, every list and value of the source is changed or emptied, and the copy's text
// must stay the same, so no fee or category may be shared. Assign is tried on a target that has a
// fee and a category of its own, to show they are replaced rather than merged.
TEST_F(TCountryDataTest, CopiesAreDeep) {
  const struct {
    const char *Name;
    std::function<std::unique_ptr<TCountryData>(const TCountryData &)> Copy;
  } LWays[] = {
      {"Assign over a country with lists of its own",
       [](const TCountryData &S) {
         auto LTarget = std::make_unique<TCountryData>("SK");
         LTarget->AddFee(std::make_unique<TFee>("A", 63, "EUR"));
         LTarget->Categories().Add(std::make_unique<TCategory>(0, 24, 100.0));
         LTarget->Assign(S);
         return LTarget;
       }},
      {"copy constructor", [](const TCountryData &S) { return std::make_unique<TCountryData>(S); }},
  };
  for (const auto &LWay : LWays) {
    SCOPED_TRACE(LWay.Name);
    const auto LSource = SampleCountry();
    const QString LExpected = Describe(*LSource);
    const auto LCopy = LWay.Copy(*LSource);
    EXPECT_EQ(Describe(*LCopy), LExpected);

    // Changing the source afterwards leaves the copy alone.
    LSource->Fees()[0]->Fee().SetFee(1);
    LSource->DeleteFeeByIndex(1);
    LSource->Categories().At(0)->SetFeePercent(99);
    LSource->Categories().DeleteByIndex(1);
    LSource->IDCategories()->At(0)->SetFee(TFeeWithCurrency(1, "EUR"));
    LSource->IDCategories()->Clear();
    LSource->SetMaxAllowedWaitTime(1);
    EXPECT_EQ(Describe(*LCopy), LExpected);
  }
}

// Assign follows whether the source has an internal list. A source without one removes the
// target's list. A source with an empty one gives the target its own empty list at a different
// address.
TEST_F(TCountryDataTest, AssignFollowsWhetherInternalCategoriesExist) {
  TCountryData LWith("CZ");
  LWith.CreateIDCategories(); // present but empty
  TCountryData LWithout("SK");

  TCountryData LTarget("PL");
  LTarget.CreateIDCategories();
  LTarget.IDCategories()->Add(std::make_unique<TCategory>(0, 24, TFeeWithCurrency(1, "PLN")));
  LTarget.Assign(LWithout);
  EXPECT_EQ(LTarget.IDCategories(), nullptr);

  LTarget.Assign(LWith);
  ASSERT_NE(LTarget.IDCategories(), nullptr);
  EXPECT_EQ(LTarget.IDCategories()->Count(), 0);
  EXPECT_NE(LTarget.IDCategories(), LWith.IDCategories());
}

} // namespace
