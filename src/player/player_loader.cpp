#include "player/player_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace {

// Beside the program (the build tree, where tests and benchmarks find a link to it too) or in the
// installed library folder. Both are found from the program's own folder, so an installed copy
// loads only from its own tree.
QStringList moduleCandidates() {
    const QDir app(QCoreApplication::applicationDirPath());
    return {app.filePath(QStringLiteral("libquorvel_player.so")),
            app.filePath(QStringLiteral(QUORVEL_PLAYER_MODULE_INSTALLED "/libquorvel_player.so"))};
}

} // namespace

CreatePlayerEngineFunction *PlayerEngineFactory() {
    static CreatePlayerEngineFunction *factory = [] {
        for (const QString &candidate : moduleCandidates()) {
            QLibrary module(candidate);
            if (auto *create = reinterpret_cast<CreatePlayerEngineFunction *>(
                    module.resolve(QUORVEL_PLAYER_ENGINE_ENTRY)))
                return create;
        }
        return static_cast<CreatePlayerEngineFunction *>(nullptr);
    }();
    return factory;
}
