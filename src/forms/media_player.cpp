/*
 * Shows video through a playback engine that is made on first need and reports back through two
 * callbacks. An arriving frame is counted as waiting and asks for a repaint; painting it moves the
 * count to painted, while a newer frame or a change of media moves it to dropped. Delivered
 * therefore always equals painted plus dropped plus waiting.
 */
#include "forms/media_player.h"

#include "player/player_engine.h"
#include "player/player_loader.h"

#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPainter>

namespace forms {

namespace {

// Off unless asked for (QT_LOGGING_RULES="quorvel.player.info=true"): how many frames were shown.
Q_LOGGING_CATEGORY(lcPlayer, "quorvel.player", QtWarningMsg)

} // namespace

MediaPlayer::MediaPlayer(QWidget *container) : Placed<QWidget>(container) {
    // Qt then skips erasing the background, so paintEvent must cover every pixel of the area it is
    // given.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here because the unique_ptr needs the complete PlayerEngine type to delete it.
MediaPlayer::~MediaPlayer() = default;

player::PlayerEngine *MediaPlayer::backEnd() {
    if (!m_engine) {
        CreatePlayerEngineFunction *create = PlayerEngineFactory();
        // Nothing is stored on failure, so the next call asks for the factory again.
        if (!create)
            return nullptr;
        m_engine.reset(create());
        m_engine->setVolume(m_volume);
        m_engine->onFrame = [this] { frameArrived(); };
        m_engine->onEndOfMedia = [this] { endOfMedia(); };
    }
    return m_engine.get();
}

void MediaPlayer::frameArrived() {
    ++m_counts.delivered;
    // Two frames before one paint count as delivered 2, dropped 1, waiting 1.
    if (m_counts.waiting)
        ++m_counts.dropped;
    m_counts.waiting = 1;
    update();
}

void MediaPlayer::dropFrame() {
    if (m_engine)
        m_engine->releaseFrame();
    m_counts.dropped += m_counts.waiting;
    m_counts.waiting = 0;
    update();
}

void MediaPlayer::endOfMedia() const {
    qCInfo(lcPlayer, "end of media: frames delivered %lld, painted %lld, dropped %lld, waiting %lld",
           m_counts.delivered, m_counts.painted, m_counts.dropped, m_counts.waiting);
}

void MediaPlayer::setURL(const QString &url) {
    m_url = url;
    // Closing the media needs no back end when none was ever made.
    if (url.isEmpty() && !m_engine) {
        update();
        return;
    }
    player::PlayerEngine *engine = backEnd();
    if (!engine)
        return;
    engine->setSource(url);
    // After the change: closing the old media can still hand over a frame it had decoded.
    dropFrame();
    // Playing starts after the drop, so the frames it brings are not discarded with the old
    // media's.
    if (autoStart && !url.isEmpty())
        engine->play();
}

void MediaPlayer::play() {
    if (m_url.isEmpty())
        return;
    if (player::PlayerEngine *engine = backEnd())
        engine->play();
}

void MediaPlayer::pause() {
    if (m_engine)
        m_engine->pause();
}

void MediaPlayer::stop() {
    if (m_engine)
        m_engine->stop();
}

bool MediaPlayer::isPlaying() const {
    return m_engine && m_engine->state() == player::PlayerEngine::State::Playing;
}

bool MediaPlayer::isPaused() const {
    return m_engine && m_engine->state() == player::PlayerEngine::State::Paused;
}

double MediaPlayer::positionSeconds() const {
    return m_engine ? double(m_engine->positionMs()) / 1000.0 : 0.0;
}

QString MediaPlayer::currentPositionString() const {
    if (!m_engine || m_engine->state() == player::PlayerEngine::State::Stopped)
        return QString();
    // Whole seconds, rounded down: 3725900 ms gives 3725 s and "1:02:05", 65000 ms gives "01:05".
    const qint64 total = m_engine->positionMs() / 1000;
    const qint64 h = total / 3600, m = (total / 60) % 60, s = total % 60;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(QString::number(h), two(m), two(s));
    return QStringLiteral("%1:%2").arg(two(m), two(s));
}

std::optional<double> MediaPlayer::currentMediaDuration() const {
    if (!m_engine || !m_engine->hasSource())
        return std::nullopt;
    return double(m_engine->durationMs()) / 1000.0;
}

void MediaPlayer::setVolume(int volume) {
    // A value out of range is ignored, not clamped; the old volume stays.
    if (volume < 0 || volume > 100)
        return;
    m_volume = volume;
    if (m_engine)
        m_engine->setVolume(volume);
}

QSize MediaPlayer::frameSize() const {
    return m_engine ? m_engine->frameSize() : QSize();
}

void MediaPlayer::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // Only the part to repaint is converted and drawn: of a video larger than the window, only what
    // is on screen costs anything.
    const QRect area = event->rect();
    QRegion background(area);
    if (m_engine && m_engine->paintFrame(painter, area)) {
        // Black fills only what the frame leaves over: a 640x360 frame in an 800x600 area leaves a
        // strip to its right and one below. Repainting a frame already counted adds nothing, as
        // waiting is then 0.
        background -= QRect(QPoint(), m_engine->frameSize());
        m_counts.painted += m_counts.waiting;
        m_counts.waiting = 0;
    }
    for (const QRect &part : background)
        painter.fillRect(part, Qt::black);
}

} // namespace forms
