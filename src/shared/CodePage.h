#pragma once
// The single-byte code page a Windows machine of the user's locale would use.
// Files the program shares with such machines (service answers, CSV exports,
// configuration carried over) are in it.

#include <QByteArray>
#include <QLocale>
#include <QString>

// "windows-1250" for C/POSIX and Central European languages, "windows-1251"
// for Cyrillic ones, "windows-1253" for Greek, "windows-1254" for Turkish,
// "windows-1252" for the rest.
QString AnsiCodePageName(const QLocale &ALocale = QLocale());

// Characters the code page cannot hold become "?".
QByteArray EncodeAnsi(const QString &AText, const QLocale &ALocale = QLocale());
QString DecodeAnsi(const QByteArray &AData, const QLocale &ALocale = QLocale());

// AData in the character set that its sender named (ACharset, as in
// "charset=windows-1250"). Without a name, with one that no converter knows,
// or with bytes that are not valid in the named set (a service that calls its
// windows-1250 answer UTF-8), the code page of ALocale.
QString DecodeCharset(const QByteArray &AData, const QString &ACharset,
                      const QLocale &ALocale = QLocale());

// The charset parameter of a Content-Type header value ("text/plain;
// charset=windows-1250" gives "windows-1250"); empty when there is none.
QString CharsetOfContentType(const QString &AContentType);
