/*
 * Scans by index to find where the leading number ends, then converts just that slice, so that
 * letters after it cannot make the conversion fail.
 */
#include "extractor/text_rules.h"

double LeadingNumber(const QString &text) {
    qsizetype at = 0;
    while (at < text.size() && text[at] == QLatin1Char(' '))
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-')))
        ++at;
    bool digits = false;
    auto skipDigits = [&] {
        while (at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9')) {
            ++at;
            digits = true;
        }
    };
    skipDigits();
    if (at < text.size() && text[at] == QLatin1Char('.')) {
        ++at;
        skipDigits();
    }
    // A lone sign or point is no number, but ".5" and "12." are.
    if (!digits)
        return 0;
    return text.mid(start, at - start).toDouble();
}
