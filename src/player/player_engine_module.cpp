// The playback module: Qt Multimedia's player decoding into a video sink whose frames go to the view.
#include "forms/player_engine.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

class MultimediaEngine : public forms::PlayerEngine {
public:
    MultimediaEngine() {
        m_player.setAudioOutput(&m_audio);
        m_player.setVideoSink(&m_sink);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink, [this](const QVideoFrame &frame) {
            if (frame.isValid() && onFrame)
                onFrame(frame.toImage());
        });
    }

    void setSource(const QString &file) override {
        m_player.setSource(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
    }
    bool hasSource() const override { return !m_player.source().isEmpty(); }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    State state() const override {
        switch (m_player.playbackState()) {
        case QMediaPlayer::PlayingState:
            return State::Playing;
        case QMediaPlayer::PausedState:
            return State::Paused;
        case QMediaPlayer::StoppedState:
            break;
        }
        return State::Stopped;
    }
    qint64 positionMs() const override { return m_player.position(); }
    qint64 durationMs() const override { return m_player.duration(); }
    void setVolume(int volume) override { m_audio.setVolume(float(volume) / 100.0f); }

private:
    // Declared in the order of destruction that keeps the player from using a gone sink or output.
    QAudioOutput m_audio;
    QVideoSink m_sink;
    QMediaPlayer m_player;
};

} // namespace

extern "C" Q_DECL_EXPORT forms::PlayerEngine *quorvel_create_player_engine() {
    return new MultimediaEngine;
}
