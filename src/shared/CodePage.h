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
