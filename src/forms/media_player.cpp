#include "forms/media_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace forms {

MediaPlayer::MediaPlayer(QWidget *container) : Placed<QWidget>(container) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MediaPlayer::~MediaPlayer() = default;

QMediaPlayer *MediaPlayer::backEnd() {
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_audio = new QAudioOutput(this);
        m_sink = new QVideoSink(this);
        m_audio->setVolume(float(m_volume) / 100.0f);
        m_player->setAudioOutput(m_audio);
        m_player->setVideoSink(m_sink);
        connect(m_sink, &QVideoSink::videoFrameChanged, this, &MediaPlayer::frameArrived);
    }
    return m_player;
}

void MediaPlayer::setURL(const QString &url) {
    m_url = url;
    QMediaPlayer *player = backEnd();
    m_frame = QImage();
    update();
    player->setSource(url.isEmpty() ? QUrl() : QUrl::fromLocalFile(url));
    if (autoStart && !url.isEmpty())
        player->play();
}

void MediaPlayer::play() {
    if (!m_url.isEmpty())
        backEnd()->play();
}

void MediaPlayer::pause() {
    if (m_player)
        m_player->pause();
}

void MediaPlayer::stop() {
    if (m_player)
        m_player->stop();
}

bool MediaPlayer::isPlaying() const {
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

bool MediaPlayer::isPaused() const {
    return m_player && m_player->playbackState() == QMediaPlayer::PausedState;
}

double MediaPlayer::positionSeconds() const {
    return m_player ? double(m_player->position()) / 1000.0 : 0.0;
}

QString MediaPlayer::currentPositionString() const {
    if (!m_player || m_player->playbackState() == QMediaPlayer::StoppedState)
        return QString();
    const qint64 total = m_player->position() / 1000;
    const qint64 h = total / 3600, m = (total / 60) % 60, s = total % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

std::optional<double> MediaPlayer::currentMediaDuration() const {
    if (!m_player || m_player->source().isEmpty())
        return std::nullopt;
    return double(m_player->duration()) / 1000.0;
}

void MediaPlayer::setVolume(int volume) {
    if (volume < 0 || volume > 100)
        return;
    m_volume = volume;
    if (m_audio)
        m_audio->setVolume(float(volume) / 100.0f);
}

void MediaPlayer::frameArrived(const QVideoFrame &frame) {
    if (!frame.isValid())
        return;
    m_frame = frame.toImage();
    update();
}

void MediaPlayer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_frame.isNull())
        painter.drawImage(0, 0, m_frame);
}

} // namespace forms
