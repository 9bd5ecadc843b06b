#include "extractor/form3.h"

#include "base/dialogs.h"
#include "extractor/marker_rules.h"
#include "extractor/ruler_rules.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

const QString StartMarkerTip = QStringLiteral(" Move slider to the start of the section to be extracted ");
const QString EndMarkerTip = QStringLiteral(" Move slider to the end of the section to be extracted ");

// The read-outs of the start and the end marker.
constexpr int ReadOutOf[2] = {1, 3};
constexpr int LengthReadOut = 6;

} // namespace

void Form3::connectMarkers() {
    for (const auto &[index, box] : Picture3) {
        connect(box, &forms::Control::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Picture3_MouseMove(i, b, s, x, y); });
        connect(box, &forms::Control::MouseUp, this,
                [this, i = index](int b, int s, double x, double y) { Picture3_MouseUp(i, b, s, x, y); });
    }
    for (const auto &[index, marker] : Picture4) {
        connect(marker, &forms::Control::MouseDown, this,
                [this, i = index](int b, int s, double x, double y) { Picture4_MouseDown(i, b, s, x, y); });
        connect(marker, &forms::Control::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Picture4_MouseMove(i, b, s, x, y); });
    }
    connect(mnu_Start, &QAction::triggered, this, &Form3::mnu_Start_Click);
    connect(mnu_End, &QAction::triggered, this, &Form3::mnu_End_Click);
}

void Form3::Picture3_MouseMove(int Index, int, int, double X, double) {
    // Over the viewport's uncovered parts X is the viewport's; RulerMouseX is always the ruler's.
    RulerMouseX = marker_rules::RulerMouseX(X, Index == 0, Ruler()->Left());
    Ruler()->setToolTipText(marker_rules::TimeText(RulerMouseX));
}

void Form3::Picture3_MouseUp(int Index, int Button, int, double X, double Y) {
    RulerMouseX = marker_rules::RulerMouseX(X, Index == 0, Ruler()->Left());
    if (Button != forms::RightButton)
        return;
    forms::PictureBox *raisedBy = Picture3[Index];
    const QPoint at = raisedBy->mapToGlobal(QPointF(X, Y) + forms::innerOrigin(raisedBy)).toPoint();
    m_state.dialogs().popupMenu(*mnu_ConntextMenu, at);
}

void Form3::mnu_Start_Click() {
    placeMarker(0, RulerMouseX, false);
}

void Form3::mnu_End_Click() {
    placeMarker(1, RulerMouseX, false);
}

void Form3::Picture4_MouseDown(int, int, int, double X, double) {
    MarkerGrabX = std::int16_t(formats::RoundHalfEven(X));
}

void Form3::Picture4_MouseMove(int Index, int Button, int, double X, double) {
    if (Button != forms::LeftButton)
        return;
    forms::PictureBox *marker = Picture4[Index];
    marker->setToolTipText(Index == 0 ? StartMarkerTip : EndMarkerTip);
    // X is measured from the marker's current left, so the grab point stays under the pointer.
    placeMarker(Index, marker->Left() + X - MarkerGrabX, true);
}

void Form3::placeMarker(int k, double left, bool readOutAtMiddle) {
    forms::PictureBox *marker = Picture4[k];
    const int width = marker->Width();
    // A marker off the ruler could neither be seen nor grabbed again, and would read |time|.
    const int kept = marker_rules::KeepOnRuler(left, Ruler()->Width(), width);
    marker->setLeft(kept);
    const int middle = marker_rules::MiddleOf(kept, width);
    // A drag shows the marker's middle pixel; a menu placement the clicked time, its left edge.
    Label8[ReadOutOf[k]]->setCaption(marker_rules::TimeText(readOutAtMiddle ? middle : kept));
    forms::Line *line = Line3[k];
    line->setEnds(middle, line->start().y(), middle, line->end().y());
    // The length comes from the two read-out texts, as shown.
    Label8[LengthReadOut]->setCaption(marker_rules::LengthText(Label8[1]->Caption(), Label8[3]->Caption()));
    const int y = int(ruler_rules::SectionLineY(Ruler()->Height()));
    Line8->setEnds(StartMarker()->Left(), y, EndMarker()->Left(), y);
    // In front of the ruler's other lines, still behind the markers. Restacking repaints, so it is
    // done only when another line lies in front.
    const QObjectList &onRuler = Ruler()->children();
    const bool lineInFront =
        std::any_of(onRuler.begin() + onRuler.indexOf(Line8) + 1, onRuler.end(),
                    [](QObject *o) { return qobject_cast<forms::Line *>(o) != nullptr; });
    if (lineInFront) {
        Line8->raise();
        forms::stackDrawnBehind(Ruler());
    }
}
