#pragma once

#include <QString>

#include <optional>

// The fixed number and time formats the windows show. Digits and the minus sign are always
// "0"-"9" and "-"; the group separator and decimal point are those of the default QLocale(),
// grouped in threes.
namespace formats {

// "0,000" (minDigits 4), "00,000" (minDigits 5): zero-padded to minDigits, then grouped.
QString Grouped(qint64 value, int minDigits);
// "0,000"
QString Grouped4(qint64 value);
// "00,000"
QString Grouped5(qint64 value);

// "00", "000": zero-padded to minDigits, no grouping.
QString Padded(qint64 value, int minDigits);

// "00.00": exactly two decimals, the exact binary value rounded half away from zero
// (0.125 -> "00.13", but 1.005 is stored as 1.00499... -> "01.00"). A value that rounds to
// zero has no minus sign. Non-finite values are shown as QLocale() writes them.
QString Fixed2(double value);

// "hh:mm:ss" of a finite number of seconds: rounded half away from zero to a second, whole
// days dropped, a negative value shown as its magnitude.
QString TimeOfDay(double seconds);

// "h:mm:ss": like TimeOfDay, but the fraction of a second is dropped, as a duration read-out
// counts only the seconds that have fully passed.
QString TimeOfDayShortHours(double seconds);

// Seconds since midnight of "hh:mm:ss" or "h:mm:ss" (surrounding blanks ignored); nullopt for
// any other text, including "hh:mm" and values past 23:59:59.
std::optional<int> SecondsOfTimeText(const QString &text);

// Reads a number written by the formats above (QLocale() separators, groups of three), or a
// plain one such as a tool's "1920\n"; surrounding blanks and line breaks are ignored, any
// further line is not.
std::optional<double> NumberFromCaption(const QString &text);
// As NumberFromCaption, for text without decimals that fits a qint64.
std::optional<qint64> WholeNumber(const QString &text);

// "1915": plain decimal for command-line pieces, never grouped.
QString PlainNumber(qint64 value);

// Both rounding rules need a finite value within the range of qint64.
// Banker's rounding: exact halves go to the even neighbour (2.5 -> 2, -2.5 -> -2).
qint64 RoundHalfEven(double value);
// Exact halves go away from zero (2.5 -> 3, -2.5 -> -3).
qint64 RoundHalfAwayFromZero(double value);

} // namespace formats
