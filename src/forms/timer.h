#pragma once

#include <QObject>
#include <QTimer>

namespace forms {

// A timer that ticks every Interval milliseconds while Enabled.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(QObject *owner, int intervalMs, bool enabled);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int Interval() const { return m_timer.interval(); }
    void setInterval(int ms);

signals:
    void Tick();

private:
    void apply();

    QTimer m_timer;
    bool m_enabled;
};

} // namespace forms
