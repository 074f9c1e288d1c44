// Splitting of service lines and key=value entries. Besides crashes it
// checks the splitting rule itself: against a plain character-by-character
// reading of the rule, against QString::split where no field is quoted,
// that quoting every field gives the fields back, that the field reader
// yields the same fields as the list (also over a view inside a longer
// text), and what ParseKeyValueLine and TrimControl promise.

#include "FuzzSupport.h"
#include "shared/CommonThings.h"

namespace {

// The delimiters the program splits with: way paths, account lists, INI
// entries, fee values, hour keys, places.
const QChar Delimiters[] = {u';', u'|', u'=', u'/', u'-', u','};

// The rule read literally: fields between delimiters; a field that begins
// with a double quote runs to the next lone double quote ("" stands for one),
// and what follows that quote up to the next delimiter is a field of its own;
// a delimiter at the end gives an empty last field; an empty line no field.
QStringList ReadByTheRule(const QString &ALine, QChar ADelimiter) {
  QStringList LFields;
  const qsizetype n = ALine.size();
  qsizetype i = 0;
  while (i < n) {
    QString LField;
    if (ALine[i] == u'"') {
      for (++i; i < n; ++i) {
        if (ALine[i] != u'"') {
          LField += ALine[i];
        } else if (i + 1 < n && ALine[i + 1] == u'"') {
          LField += u'"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
      for (; i < n && ALine[i] != ADelimiter; ++i)
        LField += ALine[i];
    }
    LFields.append(LField);
    if (i < n && ALine[i] == ADelimiter) {
      ++i;
      if (i == n)
        LFields.append(QString());
    }
  }
  return LFields;
}

QStringList ReadWithReader(QStringView ALine, QChar ADelimiter) {
  QStringList LFields;
  TResponseFieldReader LReader(ALine, ADelimiter);
  QStringView LField;
  while (LReader.Next(LField)) {
    LFields.append(LField.toString());
    FUZZ_CHECK(LFields.size() <= ALine.size() + 1, QStringLiteral("the reader does not stop"));
  }
  // Once done it stays done.
  FUZZ_CHECK(!LReader.Next(LField), QStringLiteral("the reader yields a field after the last"));
  return LFields;
}

QString Quoted(const QString &AField) {
  QString LText = AField;
  LText.replace(u'"', QStringLiteral("\"\""));
  return u'"' + LText + u'"';
}

void CheckSplit(const QString &ALine, QChar ADelimiter) {
  // Built only for a failure message.
  const auto LWhat = [&] {
    return QStringLiteral("line %1, delimiter '%2'").arg(Shown(ALine), ADelimiter);
  };
  const QStringList LFields = ParseResponseLine(ALine, ADelimiter);

  const QStringList LExpected = ReadByTheRule(ALine, ADelimiter);
  FUZZ_CHECK(LFields == LExpected,
             LWhat() +
                 QStringLiteral("\ngot %1\nexpected %2").arg(Shown(LFields), Shown(LExpected)));

  const QStringList LRead = ReadWithReader(ALine, ADelimiter);
  FUZZ_CHECK(LRead == LFields,
             LWhat() + QStringLiteral("\nreader %1\nlist %2").arg(Shown(LRead), Shown(LFields)));
  // The way-path reader splits a field of a line again: the reader must not
  // look past the end of its view.
  const QString LFramed = ADelimiter + ALine + u'"' + ADelimiter;
  const QStringList LInView = ReadWithReader(QStringView(LFramed).mid(1, ALine.size()), ADelimiter);
  FUZZ_CHECK(
      LInView == LFields,
      LWhat() +
          QStringLiteral("\nreader over a view %1\nlist %2").arg(Shown(LInView), Shown(LFields)));

  // Without a field that begins with a quote, only the empty line differs
  // from a plain split.
  const QStringList LPlain = ALine.split(ADelimiter);
  bool LQuoted = false;
  for (const QString &LPart : LPlain)
    LQuoted = LQuoted || LPart.startsWith(u'"');
  if (!LQuoted)
    FUZZ_CHECK(LFields == (ALine.isEmpty() ? QStringList() : LPlain),
               LWhat() + QStringLiteral("\ngot %1\nsplit %2").arg(Shown(LFields), Shown(LPlain)));

  // Any fields come back from a line that quotes those that need it (and
  // every second one besides).
  QStringList LParts;
  for (qsizetype i = 0; i < LFields.size(); ++i) {
    const QString &LField = LFields[i];
    const bool LMustQuote = LField.contains(ADelimiter) || LField.startsWith(u'"') ||
                            (LField.isEmpty() && LFields.size() == 1);
    LParts.append(LMustQuote || i % 2 == 1 ? Quoted(LField) : LField);
  }
  const QString LJoined = LParts.join(ADelimiter);
  const QStringList LBack = ParseResponseLine(LJoined, ADelimiter);
  FUZZ_CHECK(LBack == LFields, LWhat() + QStringLiteral("\njoined %1\ngives %2\nnot %3")
                                             .arg(Shown(LJoined), Shown(LBack), Shown(LFields)));

  // Key and value: exactly two fields, trimmed; otherwise nothing changes.
  QString LKey = QStringLiteral("key untouched");
  QString LValue = QStringLiteral("value untouched");
  const bool LPair = ParseKeyValueLine(ALine, ADelimiter, LKey, LValue);
  FUZZ_CHECK(LPair == (LFields.size() == 2), LWhat());
  if (LPair) {
    FUZZ_CHECK(LKey == TrimControl(LFields[0]) && LValue == TrimControl(LFields[1]),
               LWhat() + QStringLiteral("\nkey %1, value %2").arg(Shown(LKey), Shown(LValue)));
  } else {
    FUZZ_CHECK(LKey == QStringLiteral("key untouched") &&
                   LValue == QStringLiteral("value untouched"),
               LWhat());
  }
}

// TrimControl removes the characters up to code 32 at both ends, and only those.
void CheckTrim(const QString &AText) {
  const QString LTrimmed = TrimControl(AText);
  qsizetype LBegin = 0;
  while (LBegin < AText.size() && AText[LBegin].unicode() <= 32)
    ++LBegin;
  qsizetype LEnd = AText.size();
  while (LEnd > LBegin && AText[LEnd - 1].unicode() <= 32)
    --LEnd;
  FUZZ_CHECK(LTrimmed == AText.mid(LBegin, LEnd - LBegin),
             QStringLiteral("TrimControl(%1) = %2").arg(Shown(AText), Shown(LTrimmed)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *AArgc, char ***AArgv) {
  InitFuzzing(AArgc, AArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
  for (const QString &LLine : AllReadings(AData, ASize)) {
    for (QChar LDelimiter : Delimiters)
      CheckSplit(LLine, LDelimiter);
    CheckTrim(LLine);
  }
  return 0;
}
