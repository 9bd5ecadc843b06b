#include "shared/formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace formats {

namespace {

constexpr qint64 SecondsPerDay = 24 * 60 * 60;

// Digits of |value|, zero-padded; the magnitude is taken unsigned so the lowest qint64 survives.
QString PaddedMagnitude(qint64 value, int minDigits) {
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    return QString::number(magnitude).rightJustified(minDigits, QLatin1Char('0'));
}

QString WithSign(qint64 value, const QString &digits) {
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

bool AllDigits(const QString &text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString ClockText(qint64 hours, qint64 minutes, qint64 seconds, int hourDigits) {
    return QStringLiteral("%1:%2:%3")
        .arg(hours, hourDigits, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

// A caption's number rewritten as C-locale text ("-1234.5"), or nullopt when it is none. Group
// separators are optional, but where present they must split the digits in threes.
std::optional<QString> CLocaleForm(const QString &text, bool allowFraction) {
    const QLocale locale;
    QString rest = text.trimmed();
    QString form;
    if (rest.startsWith(QLatin1Char('-'))) {
        form = QStringLiteral("-");
        rest.remove(0, 1);
    }

    QString fraction;
    const QString point = locale.decimalPoint();
    const qsizetype pointAt = rest.indexOf(point);
    if (pointAt >= 0) {
        fraction = rest.mid(pointAt + point.size());
        rest.truncate(pointAt);
        if (!allowFraction || !AllDigits(fraction))
            return std::nullopt;
    }

    const QString separator = locale.groupSeparator();
    const QStringList groups = separator.isEmpty() ? QStringList{rest} : rest.split(separator);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups[i].size();
        const bool sizeFits = groups.size() == 1 || (i == 0 ? size <= 3 : size == 3);
        if (!AllDigits(groups[i]) || !sizeFits)
            return std::nullopt;
    }
    form += groups.join(QString());
    if (!fraction.isEmpty())
        form += QLatin1Char('.') + fraction;
    return form;
}

} // namespace

QString Grouped(qint64 value, int minDigits) {
    QString digits = PaddedMagnitude(value, minDigits);
    const QString separator = QLocale().groupSeparator();
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return WithSign(value, digits);
}

QString Grouped4(qint64 value) {
    return Grouped(value, 4);
}

QString Grouped5(qint64 value) {
    return Grouped(value, 5);
}

QString Padded(qint64 value, int minDigits) {
    return WithSign(value, PaddedMagnitude(value, minDigits));
}

QString Fixed2(double value) {
    if (!std::isfinite(value))
        return QLocale().toString(value);
    const double magnitude = std::fabs(value);
    double whole = std::floor(magnitude);
    const double fraction = magnitude - whole; // exact
    // fraction * 100 can only round up onto the next whole cent, and then the half test below
    // keeps that cent, as the exact value would. fma rounds once, so the test's sign is exact.
    double cents = std::floor(fraction * 100.0);
    if (std::fma(fraction, 100.0, -(cents + 0.5)) >= 0.0)
        cents += 1.0;
    if (cents == 100.0) {
        whole += 1.0;
        cents = 0.0;
    }
    const QString text = QString::number(whole, 'f', 0).rightJustified(2, QLatin1Char('0')) +
                         QLocale().decimalPoint() +
                         QString::number(int(cents)).rightJustified(2, QLatin1Char('0'));
    const bool showsZero = whole == 0.0 && cents == 0.0;
    return value < 0.0 && !showsZero ? QLatin1Char('-') + text : text;
}

QString TimeOfDay(double seconds) {
    // fmod is exact, so rounding afterwards sees the same fraction; rounding up can reach a
    // whole day again.
    const qint64 total =
        RoundHalfAwayFromZero(std::fmod(std::fabs(seconds), double(SecondsPerDay))) % SecondsPerDay;
    return ClockText(total / 3600, total / 60 % 60, total % 60, 2);
}

QString TimeOfDayShortHours(double seconds) {
    const auto total = qint64(std::fmod(std::fabs(seconds), double(SecondsPerDay)));
    return ClockText(total / 3600, total / 60 % 60, total % 60, 1);
}

std::optional<int> SecondsOfTimeText(const QString &text) {
    static const QRegularExpression clock(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,2}):([0-9]{2}):([0-9]{2})")));
    const QRegularExpressionMatch match = clock.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).toInt();
    if (hours >= 24 || minutes >= 60 || seconds >= 60)
        return std::nullopt;
    return hours * 3600 + minutes * 60 + seconds;
}

std::optional<double> NumberFromCaption(const QString &text) {
    const std::optional<QString> form = CLocaleForm(text, true);
    bool ok = false;
    const double number = form ? form->toDouble(&ok) : 0.0;
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<qint64> WholeNumber(const QString &text) {
    const std::optional<QString> form = CLocaleForm(text, false);
    bool ok = false;
    const qint64 number = form ? form->toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

QString PlainNumber(qint64 value) {
    return QString::number(value);
}

qint64 RoundHalfEven(double value) {
    // value - trunc(value) and value / 2 are exact, so exact halves are told apart reliably.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return std::llround(2.0 * std::round(value / 2.0));
    return std::llround(value);
}

qint64 RoundHalfAwayFromZero(double value) {
    return std::llround(value);
}

} // namespace formats
