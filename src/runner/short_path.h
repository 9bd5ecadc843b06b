#pragma once

#include "base/dialogs.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// Linux keeps no short names: an existing path comes back as it is, whatever its length. Empty
// text, silently, for a path that is missing, invalid or unrepresentable in the locale's encoding
// (a path past PATH_MAX counts as invalid: no tool could open it either); any other failure is
// shown to the user and also gives empty text.
QString ShortPath(const QString &path, forms::Dialogs &dialogs, QWidget *owner = nullptr);

namespace short_path_detail {
// Looks the encoded path up: 0 when it exists, else the errno of the failure.
using PathProbe = std::function<int(const QByteArray &encodedPath)>;
QString ShortPath(const QString &path, forms::Dialogs &dialogs, QWidget *owner, const PathProbe &probe);
} // namespace short_path_detail
