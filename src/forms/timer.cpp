/*
 * Emits Tick while enabled with a positive interval; both setters go through apply(), which starts
 * or stops the QTimer.
 */
#include "forms/timer.h"

namespace forms {

Timer::Timer(QObject *owner, int intervalMs, bool enabled) : QObject(owner), m_enabled(enabled) {
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Timer::Tick);
    apply();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    apply();
}

void Timer::setInterval(int ms) {
    m_timer.setInterval(ms);
    apply();
}

void Timer::apply() {
    // A QTimer at interval 0 would fire continuously, so 0 stops it.
    if (m_enabled && m_timer.interval() > 0)
        m_timer.start();
    else
        m_timer.stop();
}

} // namespace forms
