#pragma once

#include <QString>
#include <QStringList>

// Every quoted piece of every command line the program builds comes from QuoteArgument, and
// SplitCommandLine is its exact inverse, so any text survives the trip to a child's argv.

// `"` + text with each `\` written `\\` and each `"` written `\"` + `"`.
QString QuoteArgument(const QString &text);

// Splits at unquoted blanks, tabs and newlines. A `"` opens or closes a quoted section, inside
// which `\\` stands for `\` and `\"` for `"`; every other backslash is literal. Adjacent quoted
// and unquoted pieces form one argument. An unterminated quote runs to the end of the line.
QStringList SplitCommandLine(const QString &commandLine);
