#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QPainter;

namespace player {

// The playback back end behind MediaPlayer. It lives in a module of its own, loaded when a video is
// first played, so that the multimedia libraries cost a start-up nothing. A plain interface (no
// QObject) keeps the module free of the program's own libraries.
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

    // The engine holds the last decoded frame (one frame, so memory stays bounded) until the view
    // paints it or a newer one replaces it.
    // The held frame's size as shown upright; empty while none is held.
    virtual QSize frameSize() const = 0;
    // Paints the part `area` of the held frame at the same place, 1:1; false when nothing was painted.
    virtual bool paintFrame(QPainter &painter, const QRect &area) = 0;
    virtual void releaseFrame() = 0;

    // A new frame is held (called on the user-interface thread).
    std::function<void()> onFrame;
    // The media has played to its end.
    std::function<void()> onEndOfMedia;
};

} // namespace player

// The one entry point of the module.
extern "C" using CreatePlayerEngineFunction = player::PlayerEngine * ();
#define QUORVEL_PLAYER_ENGINE_ENTRY "quorvel_create_player_engine"
