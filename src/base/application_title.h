#pragma once

#include <QString>

// The application's title, shown by message boxes that name no title of their own.
inline const QString ApplicationTitle = QStringLiteral("Quorvel");
