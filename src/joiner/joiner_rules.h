#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The joiner window's pure rules: ruler arithmetic, section widths, the bar staircase, the layout
// and the saved list's bytes.
namespace joiner_rules {

// One pixel of the ruler and the strip stands for this many seconds.
inline constexpr int SecondsPerPixel = 10;

// The ruler's drawing pass draws, for each i, a minor tick at 10 i, a major tick at 50 i and a
// label at 100 i. The last i that can still put a mark inside a ruler of this width: every later
// pass draws only beyond its right edge.
int RulerLastVisiblePass(int rulerWidth);

// Whole seconds of a duration text "h...h:mm:ss" of any number of hours (a duration of 24 hours
// or more counts in full); nullopt for anything else, such as "N/A".
std::optional<std::int32_t> SectionSeconds(const QString &durationText);

// The bar width in pixels of a section of these seconds: seconds / 10 to the nearest whole
// number, a half going to the even neighbour (5 -> 0, 15 -> 2, 25 -> 2, 125 -> 12, 126 -> 13).
std::int32_t BarWidth(std::int32_t seconds);

// The caption of a bar's hidden data label.
QString SectionDataCaption(int number, const QString &title);

// The saved section list: each entry as the file system's bytes for it, each line ended by
// carriage return and line feed.
QByteArray SectionListBytes(const QStringList &entries);

// Collects one probe's output and finds its first "Duration:" line once, however the chunks split
// it. Give it every chunk in order.
class DurationCollector {
public:
    // The duration text, the first time the rule's 18 characters from the keyword have all
    // arrived (a shorter rest holds no time); nullopt before and after.
    std::optional<QString> add(const QString &chunk);

private:
    QString m_text;
    qsizetype m_at = -1;
    bool m_found = false;
};

// Positions of the laid-out controls, unrounded (the layout halves the window's height).
struct Box {
    double L = 0, T = 0, W = 0, H = 0;
};
struct Ends {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
struct JoinerLayout {
    Box panel;    // Picture3
    Box frame;    // Picture1(0)
    Box list;     // List1
    Box listView; // ListView1
    Box vScroll;  // VScroll1
    Box hScroll;  // HScroll1
    Box viewport; // Picture1(1)
    Box outline;  // Shape2
    Ends line2;
    Ends line3;
    double statusLeft = 0; // Label3(6)
    double statusWidth = 0;
};

// The design's places and sizes, before the first layout.
JoinerLayout DesignLayout();

// Lays out for a client area of SW x SH, step by step in the window's order; a step that would give
// a negative width or height is skipped and that size stays as it was.
void LayOut(JoinerLayout &layout, double SW, double SH);

// A layout value as a whole pixel: halves go up.
int Pixel(double value);

} // namespace joiner_rules
