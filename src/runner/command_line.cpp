/*
 * Wraps one argument in quotes, and splits a command line into arguments in a single pass that
 * tracks quoting. The splitter undoes the escapes the quoter adds, so quoted text comes back
 * unchanged; outside quotes a backslash is an ordinary character.
 */
#include "runner/command_line.h"

QString QuoteArgument(const QString &text) {
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

QStringList SplitCommandLine(const QString &commandLine) {
    QStringList arguments;
    QString current;
    // A quoted empty section still makes an argument, so "have one" is tracked apart from its text.
    bool inArgument = false;
    bool inQuotes = false;
    const qsizetype n = commandLine.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = commandLine.at(i);
        if (inQuotes) {
            if (c == u'"') {
                // The argument stays open after its closing quote, so "a b"c gives the single
                // argument a bc.
                inQuotes = false;
            } else if (c == u'\\' && i + 1 < n &&
                       (commandLine.at(i + 1) == u'\\' || commandLine.at(i + 1) == u'"')) {
                current += commandLine.at(++i);
            } else {
                current += c;
            }
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument) {
                arguments.append(current);
                current.clear();
                inArgument = false;
            }
        } else {
            inArgument = true;
            if (c == u'"')
                inQuotes = true;
            else
                current += c;
        }
    }
    // Text that ends without a blank still yields its last argument, even when a quote was left
    // open.
    if (inArgument)
        arguments.append(current);
    return arguments;
}
