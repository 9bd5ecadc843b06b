/*
 * Decides whether a path can be used, handing it back unchanged or giving empty text. The public
 * function passes statProbe to the detail version, which takes the lookup as a parameter, so
 * another probe can produce any errno without touching the disk. Text that cannot be encoded is
 * turned away before the probe runs, and the probe's error then decides between silence and a
 * message box.
 */
#include "runner/short_path.h"

#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// stat follows symbolic links, so a dangling link gives ENOENT. errno is read only after a
// failure, as success does not set it.
int statProbe(const QByteArray &encodedPath) {
    struct stat info;
    return stat(encodedPath.constData(), &info) == 0 ? 0 : errno;
}

bool isSilentFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EACCES:
    case ELOOP:
    case EINVAL:
        return true;
    default:
        return false;
    }
}

} // namespace

QString ShortPath(const QString &path, forms::Dialogs &dialogs, QWidget *owner) {
    return short_path_detail::ShortPath(path, dialogs, owner, statProbe);
}

QString short_path_detail::ShortPath(const QString &path, forms::Dialogs &dialogs, QWidget *owner,
                                     const PathProbe &probe) {
    // An inner NUL would end the C string that stat reads, so a longer text could pass as its
    // existing prefix.
    if (path.isEmpty() || path.contains(QChar(0)))
        return QString();
    // Stateless, so a lone surrogate at the very end counts as an error instead of being held back.
    QStringEncoder encoder(QStringEncoder::System, QStringEncoder::Flag::Stateless);
    const QByteArray encoded = encoder.encode(path);
    if (encoder.hasError())
        return QString();

    const int error = probe(encoded);
    if (error == 0)
        return path;
    if (isSilentFailure(error))
        return QString();

    forms::MessageRequest request;
    request.text = QStringLiteral("An error occurred while obtaining the file path.") +
                   QStringLiteral("\n\n") + QStringLiteral("The error number was:") + u'\t' +
                   QString::number(error) + u'\n' + QStringLiteral("The error description:") + u'\t' +
                   QString::fromLocal8Bit(std::strerror(error));
    request.title = QStringLiteral("Error");
    request.buttons = forms::MsgButtons::OK;
    request.icon = forms::MsgIcon::Exclamation;
    dialogs.message(owner, request);
    return QString();
}
