// The service's vehicle and driver lists: the answer's bytes decoded and cut
// into lines as the request transport does, each line read into a vehicle,
// every line after the two header lines into a driver, and all of them added
// to an account as the sign-in does. Besides crashes it checks the cutting
// into lines and the records against the line formats read literally.

#include "FuzzSupport.h"
#include "service/RequestTransport.h"
#include "service/UserData.h"
#include "shared/CodePage.h"
#include "shared/CommonThings.h"

namespace {

void CheckLines(const QString &AText, const QStringList &ALines) {
  // No line holds a break; CR LF, LF and CR each end one line, and a break
  // at the very end adds no empty line.
  QString LJoined;
  qsizetype LBreaks = 0;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    if (AText[i] == u'\r' || AText[i] == u'\n') {
      if (AText[i] == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n')
        ++i;
      LJoined += u'\n';
      ++LBreaks;
    } else {
      LJoined += AText[i];
    }
  }
  const bool LEndsWithBreak = LJoined.endsWith(u'\n');
  if (LEndsWithBreak)
    LJoined.chop(1);
  const qsizetype LCount = LBreaks + (LEndsWithBreak || AText.isEmpty() ? 0 : 1);
  FUZZ_CHECK(ALines.size() == LCount && ALines.join(u'\n') == LJoined,
             QStringLiteral("text %1 cut into %2").arg(Shown(AText), Shown(ALines)));
}

void CheckVehicle(const QString &ALine, const TVehicle &AVehicle) {
  const QStringList LFields = ParseResponseLine(ALine, u'|');
  const auto LWhat = [&] {
    return QStringLiteral("vehicle line %1: id %2, owner %3, name %4")
        .arg(Shown(ALine), Shown(AVehicle.ID()), Shown(AVehicle.Owner()),
             Shown(AVehicle.DisplayName()));
  };
  FUZZ_CHECK(AVehicle.ID() == (LFields.isEmpty() ? QString() : LFields[0]), LWhat());
  if (LFields.size() < 5) {
    FUZZ_CHECK(AVehicle.Owner().isEmpty() && AVehicle.DisplayName() == u"Error parsing data",
               LWhat());
    return;
  }
  // Name and plate as they are, whatever they hold ("%1" included).
  FUZZ_CHECK(AVehicle.Owner() == LFields[4] &&
                 AVehicle.DisplayName() == LFields[2] + QStringLiteral(" (") + LFields[1] + u')',
             LWhat());
}

void CheckDriver(const QString &ALine, const TDriver &ADriver) {
  const QStringList LFields = ParseResponseLine(ALine, u'|');
  const auto LWhat = [&] {
    return QStringLiteral("driver line %1: id %2, name %3, group %4")
        .arg(Shown(ALine), Shown(ADriver.ID()), Shown(ADriver.Name()), Shown(ADriver.Group()));
  };
  if (LFields.size() < 9) {
    FUZZ_CHECK(ADriver.ID().isEmpty() && ADriver.Group().isEmpty() &&
                   ADriver.Name() == u"Error parsing data",
               LWhat());
    return;
  }
  FUZZ_CHECK(ADriver.ID() == LFields[8] && ADriver.Name() == LFields[2] &&
                 ADriver.Group() == LFields[0],
             LWhat());
}

void CheckAnswer(const QString &AText) {
  const QStringList LLines = SplitResponseLines(AText);
  CheckLines(AText, LLines);

  TUserData LAccount(QStringLiteral("user"), QStringLiteral("password"), TServiceEndpoint{});
  for (const QString &LLine : LLines) {
    auto LVehicle = std::make_unique<TVehicle>(LLine);
    CheckVehicle(LLine, *LVehicle);
    LAccount.AddVehicle(std::move(LVehicle));
  }
  // The driver list opens with two header lines.
  for (qsizetype i = 2; i < LLines.size(); ++i) {
    auto LDriver = std::make_unique<TDriver>(LLines[i]);
    CheckDriver(LLines[i], *LDriver);
    LAccount.AddDriver(std::move(LDriver));
  }
  FUZZ_CHECK(LAccount.Vehicles().size() == size_t(LLines.size()) &&
                 LAccount.Drivers().size() == size_t(qMax<qsizetype>(LLines.size() - 2, 0)),
             QStringLiteral("records lost"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *AArgc, char ***AArgv) {
  InitFuzzing(AArgc, AArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
  // As the service sends it (the code page of the locale) and as the fleet
  // simulator's files hold it (UTF-8); raw UTF-16 brings lone surrogates.
  const QByteArray LBytes(reinterpret_cast<const char *>(AData), qsizetype(ASize));
  CheckAnswer(DecodeAnsi(LBytes));
  CheckAnswer(FromUtf8(AData, ASize));
  CheckAnswer(FromUtf16(AData, ASize));
  return 0;
}
