/*
 * Computes what the joiner window shows: ruler passes, section lengths and bar widths, captions,
 * list bytes and the positions of its controls. DurationCollector is the one part that keeps
 * state, gathering tool output until a duration can be read from it. Layout starts from
 * DesignLayout, and LayOut then adapts that same structure to each window size.
 */
#include "joiner/joiner_rules.h"

#include "shared/duration_text.h"
#include "shared/formats.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace joiner_rules {

namespace {

// The keyword and the time after it that the duration-line rule reads.
constexpr qsizetype DurationRuleLength = 18;
const QLatin1String DurationKeyword("Duration:");

// Sets the value unless it is negative, as a control refuses a negative size.
void setSize(double &size, double value) {
    if (value >= 0)
        size = value;
}

} // namespace

// A width of 809 gives 80, whose minor tick lies at 800. Negative widths need their own case,
// because integer division would turn -5 into 0 and still allow one pass.
int RulerLastVisiblePass(int rulerWidth) {
    return rulerWidth < 0 ? -1 : rulerWidth / 10;
}

std::optional<std::int32_t> SectionSeconds(const QString &durationText) {
    // The whole trimmed text must match, so "00:01:02.50" gives nullopt, while "01:02:03" gives
    // 3600 + 120 + 3 = 3723. Five hour digits at most keep the sum below 360,000,000, well within
    // 32 bits.
    static const QRegularExpression clock(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,5}):([0-5][0-9]):([0-5][0-9])")));
    const QRegularExpressionMatch match = clock.match(durationText.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt();
}

std::int32_t BarWidth(std::int32_t seconds) {
    return std::int32_t(formats::RoundHalfEven(double(seconds) / SecondsPerPixel));
}

QString SectionDataCaption(int number, const QString &title) {
    return QStringLiteral("   Video Index: ") + formats::Padded(number, 2) + QStringLiteral(" Title: ") +
           title + QStringLiteral("   ");
}

QByteArray SectionListBytes(const QStringList &entries) {
    QByteArray bytes;
    for (const QString &entry : entries)
        bytes += QFile::encodeName(entry) + "\r\n";
    return bytes;
}

std::optional<QString> DurationCollector::add(const QString &chunk) {
    // A duration is handed out at most once; later chunks are ignored.
    if (m_found)
        return std::nullopt;
    const qsizetype collected = m_text.size();
    m_text += chunk;
    // Only the new end is searched, from a keyword's length back for one split between chunks.
    if (m_at < 0)
        m_at = m_text.indexOf(DurationKeyword, qMax<qsizetype>(0, collected - DurationKeyword.size() + 1),
                              Qt::CaseInsensitive);
    if (m_at < 0)
        return std::nullopt;
    // The keyword may arrive before its time does. "Duration: 00:01:02" is exactly 18 characters,
    // so shorter text waits for the next chunk, with m_at remembering the place.
    if (m_text.size() - m_at < DurationRuleLength)
        return std::nullopt;
    m_found = true;
    return GetDurationText(m_text.mid(m_at, DurationRuleLength));
}

JoinerLayout DesignLayout() {
    JoinerLayout g;
    g.panel = {30, 584, 1329, 73};
    g.frame = {30, 40, 833, 529};
    g.list = {888, 320, 313, 329};
    g.listView = {888, 40, 313, 265};
    g.vScroll = {816, 0, 17, 489};
    g.hScroll = {8, 504, 801, 17};
    g.viewport = {0, 0, 809, 489};
    g.outline = {20, 30, 1489, 800};
    g.line2 = {883, 30, 883, 583};
    g.line3 = {20, 583, 1509, 583};
    g.statusLeft = 1104;
    g.statusWidth = 209;
    return g;
}

// The order matters, as later values build on earlier ones: panel top, then the lists, then the
// frame width, then the scroll bars and viewport. For 1000 by 800, panel.T is 707, frame.H 657,
// listView.L 667, frame.W 627, vScroll.L 610 and viewport.W 609. A size that would be negative
// keeps its last value, and sizes not set here, such as panel.H, stay as passed in.
void LayOut(JoinerLayout &g, double SW, double SH) {
    g.panel.T = SH - g.panel.H - 20;
    setSize(g.panel.W, SW - 20 - g.panel.L);
    setSize(g.frame.H, g.panel.T - 10 - g.frame.T);
    g.list.T = SH / 2;
    setSize(g.list.H, g.panel.T - 5 - g.list.T);
    g.list.L = SW - 20 - g.list.W;
    g.listView.L = SW - 20 - g.listView.W;
    setSize(g.listView.H, g.list.T - g.listView.T - 10);
    setSize(g.frame.W, g.listView.L - 10 - g.frame.L);
    g.vScroll.T = 0;
    setSize(g.vScroll.H, g.frame.H - g.hScroll.H);
    g.vScroll.L = g.frame.W - g.vScroll.W;
    g.hScroll.L = 0;
    g.hScroll.T = g.frame.H - g.hScroll.H;
    setSize(g.hScroll.W, g.frame.W - g.vScroll.W);
    g.viewport.T = 0;
    g.viewport.L = 0;
    setSize(g.viewport.W, g.vScroll.L - 1);
    setSize(g.viewport.H, g.hScroll.T - 1);
    g.outline.L = 20;
    g.outline.T = 30;
    setSize(g.outline.H, SH - 45);
    setSize(g.outline.W, SW - 30);
    g.line2.X1 = g.line2.X2 = g.listView.L - 5;
    g.line2.Y1 = g.outline.T;
    g.line2.Y2 = g.panel.T - 1;
    g.line3.X1 = g.outline.L;
    g.line3.X2 = g.outline.L + g.outline.W;
    g.line3.Y1 = g.line3.Y2 = g.panel.T - 1;
    // panel.L is not added, so this counts from the panel's own left edge: a width of 950 gives
    // 731.
    g.statusLeft = g.panel.W - g.statusWidth - 10;
}

int Pixel(double value) {
    // Halves go up for negative values too: 422.5 gives 423 and -2.5 gives -2.
    return int(std::floor(value + 0.5));
}

} // namespace joiner_rules
