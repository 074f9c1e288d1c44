/*
 * Maps the locale's language to a Windows single-byte code page name and converts text to and from
 * that page with Qt's string converters. Every function reads the name through AnsiCodePageName,
 * so encoding and decoding agree. Where no converter exists for the name, text falls back to
 * Latin-1. DecodeCharset prefers the sender's charset and drops back to the locale's page when
 * that charset is missing, unknown or does not fit the bytes.
 */
#include "CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <memory>

QString AnsiCodePageName(const QLocale &ALocale) {
  switch (ALocale.language()) {
  case QLocale::C:
  case QLocale::Czech:
  case QLocale::Slovak:
  case QLocale::Polish:
  case QLocale::Hungarian:
  case QLocale::Slovenian:
  case QLocale::Croatian:
  case QLocale::Romanian:
    return QStringLiteral("windows-1250");
  case QLocale::Russian:
  case QLocale::Ukrainian:
  case QLocale::Bulgarian:
  case QLocale::Belarusian:
  case QLocale::Macedonian:
    return QStringLiteral("windows-1251");
  case QLocale::Greek:
    return QStringLiteral("windows-1253");
  case QLocale::Turkish:
    return QStringLiteral("windows-1254");
  default:
    return QStringLiteral("windows-1252");
  }
}

QByteArray EncodeAnsi(const QString &AText, const QLocale &ALocale) {
  const QByteArray LName = AnsiCodePageName(ALocale).toLatin1();
  QStringEncoder LEncoder(LName.constData(), QStringConverter::Flag::Stateless);
  if (!LEncoder.isValid())
    return AText.toLatin1();
  QByteArray LResult = LEncoder.encode(AText);
  // A 0x1A byte is taken as the converter's mark for an unmappable character, so the fast result
  // is kept only with no error and no such byte. A text that really holds U+001A also goes the
  // slow way, which keeps it.
  if (!LEncoder.hasError() && !LResult.contains('\x1a'))
    return LResult;
  // Some character has no place in the code page: go character by character
  // so each of them becomes exactly one "?", whatever the converter put there.
  // ASCII is the same in every Windows code page and needs no converter; one
  // converter serves the rest until it reports an error, which sticks to it
  // (opening one per character made a long text take seconds).
  LResult.clear();
  LResult.reserve(AText.size());
  auto LOne =
      std::make_unique<QStringEncoder>(LName.constData(), QStringConverter::Flag::Stateless);
  for (qsizetype i = 0; i < AText.size();) {
    if (AText[i].unicode() < 0x80) {
      LResult += char(AText[i].unicode());
      ++i;
      continue;
    }
    // A surrogate pair is encoded together, so a character outside the BMP yields a single '?'
    // rather than two.
    const qsizetype LLen = AText[i].isHighSurrogate() && i + 1 < AText.size() ? 2 : 1;
    const QByteArray LBytes = LOne->encode(QStringView(AText).mid(i, LLen));
    // One character must give exactly one byte. More bytes, an error, or a 0x1A byte not coming
    // from U+001A all count as a character the page lacks.
    if (LOne->hasError() || LBytes.size() != 1 ||
        (LBytes[0] == '\x1a' && AText[i] != QChar(0x1a))) {
      LResult += '?';
      LOne = std::make_unique<QStringEncoder>(LName.constData(), QStringConverter::Flag::Stateless);
    } else {
      LResult += LBytes;
    }
    i += LLen;
  }
  return LResult;
}

QString DecodeAnsi(const QByteArray &AData, const QLocale &ALocale) {
  QStringDecoder LDecoder(AnsiCodePageName(ALocale).toLatin1().constData(),
                          QStringConverter::Flag::Stateless);
  if (!LDecoder.isValid())
    return QString::fromLatin1(AData);
  return LDecoder.decode(AData);
}

QString DecodeCharset(const QByteArray &AData, const QString &ACharset, const QLocale &ALocale) {
  if (ACharset.isEmpty())
    return DecodeAnsi(AData, ALocale);
  QStringDecoder LDecoder(ACharset.toLatin1().constData(), QStringConverter::Flag::Stateless);
  if (!LDecoder.isValid())
    return DecodeAnsi(AData, ALocale);
  QString LText = LDecoder.decode(AData);
  if (LDecoder.hasError())
    return DecodeAnsi(AData, ALocale);
  return LText;
}

QString CharsetOfContentType(const QString &AContentType) {
  const QStringList LParts = AContentType.split(u';');
  // Part 0 is the media type and is skipped, and the first charset parameter wins. For 'text/html;
  // Charset = "utf-8"' the name matches case-insensitively after trimming, and the quotes come
  // off, giving utf-8.
  for (qsizetype i = 1; i < LParts.size(); ++i) {
    const QString LParameter = LParts[i].trimmed();
    const qsizetype LEqual = LParameter.indexOf(u'=');
    if (LEqual < 0 ||
        LParameter.first(LEqual).trimmed().compare(u"charset", Qt::CaseInsensitive) != 0)
      continue;
    QString LValue = LParameter.sliced(LEqual + 1).trimmed();
    if (LValue.size() >= 2 && LValue.startsWith(u'"') && LValue.endsWith(u'"'))
      LValue = LValue.sliced(1, LValue.size() - 2);
    return LValue.trimmed();
  }
  return {};
}
