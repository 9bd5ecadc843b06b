// The playback module: Qt Multimedia's player decoding into a video sink; the view paints the frames
// it holds, converted on the processor.
#include "player/player_engine.h"
#include "player/video_frame_picture.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPainter>
#include <QScopeGuard>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

class MultimediaEngine : public player::PlayerEngine {
public:
    MultimediaEngine() {
        m_player.setAudioOutput(&m_audio);
        m_player.setVideoSink(&m_sink);
        // Only a reference to the decoded buffer is kept: the decoding thread waits while this handler
        // runs, so converting is left to the paint, which converts only the part on screen, and a frame
        // replaced before it is painted costs nothing.
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink, [this](const QVideoFrame &frame) {
            // An empty frame comes with every flush (stop, seek): the picture shown stays.
            if (!frame.isValid())
                return;
            // The first picture comes twice, once to preroll and once when playing starts.
            if (m_frame.isValid() && frame.startTime() >= 0 && frame.startTime() == m_frame.startTime())
                return;
            m_frame = frame;
            if (onFrame)
                onFrame();
        });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_sink,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia && onEndOfMedia)
                                 onEndOfMedia();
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

    QSize frameSize() const override {
        if (!m_frame.isValid())
            return {};
        const int degrees = int(m_frame.rotationAngle());
        return degrees % 180 ? m_frame.size().transposed() : m_frame.size();
    }

    bool paintFrame(QPainter &painter, const QRect &area) override {
        const QRect part = area & QRect(QPoint(), frameSize());
        if (part.isEmpty() || !m_frame.map(QVideoFrame::ReadOnly))
            return false;
        auto unmap = qScopeGuard([this] { m_frame.unmap(); });
        const std::optional<player::Picture> picture = player::describeMappedFrame(m_frame);
        if (!picture) {
            // A layout the conversion does not know (none that this back end delivers).
            unmap.dismiss();
            m_frame.unmap();
            painter.drawImage(part.topLeft(), m_frame.toImage(), part);
            return true;
        }
        // One buffer of the largest part painted so far, reused from frame to frame.
        if (m_scratch.width() < part.width() || m_scratch.height() < part.height())
            m_scratch = QImage(part.size().expandedTo(m_scratch.size()), QImage::Format_RGB32);
        player::convertArea(*picture, player::orientationOf(m_frame), part, m_scratch);
        painter.drawImage(part.topLeft(), m_scratch, QRect(QPoint(), part.size()));
        return true;
    }

    void releaseFrame() override { m_frame = QVideoFrame(); }

private:
    // Declared in the order of destruction that keeps the player from using a gone sink or output.
    QAudioOutput m_audio;
    QVideoSink m_sink;
    QMediaPlayer m_player;
    QVideoFrame m_frame;
    QImage m_scratch;
};

} // namespace

extern "C" Q_DECL_EXPORT player::PlayerEngine *quorvel_create_player_engine() {
    return new MultimediaEngine;
}
