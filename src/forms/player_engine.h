#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace forms {

// The playback back end behind MediaPlayer. It lives in a module of its own, loaded when a video is
// first played, so that the multimedia libraries cost a start-up nothing. A plain interface (no
// QObject) keeps the module free of the core library.
class PlayerEngine {
public:
    enum class State { Stopped, Playing, Paused };

    virtual ~PlayerEngine() = default;
    // Empty text closes the media.
    virtual void setSource(const QString &file) = 0;
    virtual bool hasSource() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;
    virtual qint64 positionMs() const = 0;
    virtual qint64 durationMs() const = 0;
    // 0 to 100.
    virtual void setVolume(int volume) = 0;
    // Receives every decoded frame, converted for painting.
    std::function<void(const QImage &frame)> onFrame;
};

} // namespace forms

// The one entry point of the module.
extern "C" using CreatePlayerEngineFunction = forms::PlayerEngine * ();
#define QUORVEL_PLAYER_ENGINE_ENTRY "quorvel_create_player_engine"
