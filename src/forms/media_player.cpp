#include "forms/media_player.h"

#include "forms/player_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPainter>

namespace forms {

namespace {

// Where the playback module may lie: beside the program, in the installed library folder, or in
// the build tree (tests and benchmarks).
QStringList moduleCandidates() {
    const QDir app(QCoreApplication::applicationDirPath());
    return {app.filePath(QStringLiteral("libquorvel_player.so")),
            app.filePath(QStringLiteral(QUORVEL_PLAYER_MODULE_INSTALLED "/libquorvel_player.so")),
            QStringLiteral(QUORVEL_PLAYER_MODULE_BUILT)};
}

CreatePlayerEngineFunction *engineFactory() {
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

} // namespace

MediaPlayer::MediaPlayer(QWidget *container) : Placed<QWidget>(container) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MediaPlayer::~MediaPlayer() = default;

PlayerEngine *MediaPlayer::backEnd() {
    if (!m_engine) {
        CreatePlayerEngineFunction *create = engineFactory();
        if (!create)
            return nullptr;
        m_engine.reset(create());
        m_engine->setVolume(m_volume);
        m_engine->onFrame = [this](const QImage &frame) {
            m_frame = frame;
            update();
        };
    }
    return m_engine.get();
}

void MediaPlayer::setURL(const QString &url) {
    m_url = url;
    m_frame = QImage();
    update();
    // Closing the media needs no back end when none was ever made.
    if (url.isEmpty() && !m_engine)
        return;
    PlayerEngine *engine = backEnd();
    if (!engine)
        return;
    engine->setSource(url);
    if (autoStart && !url.isEmpty())
        engine->play();
}

void MediaPlayer::play() {
    if (m_url.isEmpty())
        return;
    if (PlayerEngine *engine = backEnd())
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
    return m_engine && m_engine->state() == PlayerEngine::State::Playing;
}

bool MediaPlayer::isPaused() const {
    return m_engine && m_engine->state() == PlayerEngine::State::Paused;
}

double MediaPlayer::positionSeconds() const {
    return m_engine ? double(m_engine->positionMs()) / 1000.0 : 0.0;
}

QString MediaPlayer::currentPositionString() const {
    if (!m_engine || m_engine->state() == PlayerEngine::State::Stopped)
        return QString();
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
    if (volume < 0 || volume > 100)
        return;
    m_volume = volume;
    if (m_engine)
        m_engine->setVolume(volume);
}

void MediaPlayer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_frame.isNull())
        painter.drawImage(0, 0, m_frame);
}

} // namespace forms
