#pragma once
// What the fuzz targets share: the pinned environment with an application
// object (the data files are found beside the executable), a notifier that
// keeps quiet, the shipped rules with CZ at home, the ways of reading the
// fuzzer's bytes as text, and a check that stops the run with a message, which
// the fuzzer reports as a crash and keeps the input of.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

class TSettingsData;

// Once, from LLVMFuzzerInitialize: environment, QCoreApplication, notifier,
// country code table.
void InitFuzzing(int *AArgc, char ***AArgv);

// The shipped Defaults.ini with CZ at home, made on first use and kept for
// the run; stops the run when the rules are not there.
const TSettingsData &SettingsAtHome();

// The bytes as UTF-8 (invalid sequences become U+FFFD), as Latin-1 (every byte
// one character, control characters included) and as raw UTF-16 (so lone
// surrogates and any other code unit occur).
QString FromUtf8(const uint8_t *AData, size_t ASize);
QString FromLatin1(const uint8_t *AData, size_t ASize);
QString FromUtf16(const uint8_t *AData, size_t ASize);

// The three readings above, for targets that try each of them.
QStringList AllReadings(const uint8_t *AData, size_t ASize);

// Text for a failure message: quoted, every character outside printable ASCII
// as \uXXXX, cut after 300 characters.
QString Shown(const QString &AText);
QString Shown(const QStringList &AList);

[[noreturn]] void FuzzFail(const char *ACondition, const char *AFile, int ALine,
                           const QString &ADetail);

// Stops the run when ACondition is false; ADetail says what was compared.
#define FUZZ_CHECK(ACondition, ADetail)                                                            \
  do {                                                                                             \
    if (!(ACondition))                                                                             \
      FuzzFail(#ACondition, __FILE__, __LINE__, (ADetail));                                        \
  } while (false)
