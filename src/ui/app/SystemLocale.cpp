// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SystemLocale.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "app/QtText.h"

quillmar::TLocaleFormat SystemLocaleFormat() {
    const QLocale locale = QLocale::system();
    quillmar::TLocaleFormat format;
    if (!locale.decimalPoint().isEmpty())
        format.decimalSeparator = U8(locale.decimalPoint());

    // The separator is whatever stands between the hours and the minutes of the locale's
    // short time format, e.g. "HH:mm" or "h.mm AP".
    const QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    const auto hour = timeFormat.lastIndexOf(QRegularExpression("[hH]"));
    const auto minute = timeFormat.indexOf(QLatin1Char('m'));
    if (hour >= 0 && minute > hour + 1)
        format.timeSeparator = U8(timeFormat.mid(hour + 1, minute - hour - 1));
    return format;
}

quillmar::TLocalDateTime LocalNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute()};
}

quillmar::TNumberSeparators SystemNumberSeparators() {
    const QLocale locale = QLocale::system();
    return {U8(locale.decimalPoint()), U8(locale.groupSeparator())};
}
