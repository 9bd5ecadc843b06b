#pragma once

#include "forms/geometry.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace player {
class PlayerEngine;
}

namespace forms {

// The embedded media player: shows the video pixel for pixel from its top-left corner, never
// stretched. The playback back end is made when first needed; values set before that are kept and
// handed to it then, so a window that never plays anything does not pay for it.
class MediaPlayer : public Placed<QWidget> {
    Q_OBJECT
public:
    explicit MediaPlayer(QWidget *container);
    ~MediaPlayer() override;

    QString URL() const { return m_url; }
    // Opens the media; with automatic start on, playback begins at once. The picture of the media
    // before goes at once: the view shows nothing until the new media's first frame.
    void setURL(const QString &url);
    bool autoStart = true;

    void play();
    void pause();
    void stop();

    // The position as "mm:ss" ("h:mm:ss" past an hour); empty while nothing plays or is paused.
    QString currentPositionString() const;
    // Seconds; nullopt while no media is open.
    std::optional<double> currentMediaDuration() const;
    double positionSeconds() const;
    bool isPlaying() const;
    bool isPaused() const;

    int volume() const { return m_volume; }
    void setVolume(int volume);
    // Kept as a value: the audio output has no balance control.
    int balance() const { return m_balance; }
    void setBalance(int balance) { m_balance = balance; }

    // "full" or "none": which of the player's own controls are shown; this view shows none.
    QString uiMode() const { return m_uiMode; }
    void setUiMode(const QString &mode) { m_uiMode = mode; }

    // Every frame the back end delivers is either painted or dropped (replaced, or the media changed,
    // before a paint showed it); `waiting` is the one not yet painted, if any.
    struct FrameCounts {
        qint64 delivered = 0;
        qint64 painted = 0;
        qint64 dropped = 0;
        qint64 waiting = 0;
    };
    FrameCounts frameCounts() const { return m_counts; }
    // The size of the frame on show, upright; empty when none is.
    QSize frameSize() const;
    bool hasBackEnd() const { return m_engine != nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Loads the playback module on first use; nullptr when it cannot be loaded.
    player::PlayerEngine *backEnd();
    void frameArrived();
    void dropFrame();
    void endOfMedia() const;

    QString m_url;
    int m_volume = 50;
    int m_balance = 0;
    QString m_uiMode = QStringLiteral("full");
    FrameCounts m_counts;
    std::unique_ptr<player::PlayerEngine> m_engine;
};

} // namespace forms
