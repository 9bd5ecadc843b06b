#pragma once

#include "forms/common_dialog.h"
#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/list_box.h"
#include "forms/list_view.h"
#include "forms/option_button.h"
#include "forms/picture_box.h"
#include "forms/shape.h"
#include "forms/windowed_controls.h"
#include "joiner/join_rules.h"
#include "joiner/joiner_rules.h"
#include "runner/dos_outputs_member.h"

#include <QSet>

#include <cstdint>
#include <map>

class ProgramState;
class QAction;
class QMenu;

// The video joiner window: collects sections (video files), shows each as a bar on a time strip
// under a ruler and as a list row with its duration, saves the list and joins the sections.
// Made without owner, it holds itself in ProgramState::joinerWindow until it is closed, and is gone
// once closed and no probe or join of it is under way.
class Form4 : public forms::Form {
    Q_OBJECT
public:
    explicit Form4(ProgramState &state);
    ~Form4() override;

    ProgramState &state() const { return m_state; }

    // Roles of the picture boxes.
    forms::PictureBox *TimelineFrame() const { return Picture1[0]; }
    forms::PictureBox *Viewport() const { return Picture1[1]; }
    forms::PictureBox *Strip() const { return Picture1[2]; }

    // --- Controls (design in form4.cpp) ---
    // On the window.
    forms::PictureBox *Picture4 = nullptr;           // auxiliary panel, twip scale: List2, Text1, CDialog
    forms::ListBox *List1 = nullptr;                 // one entry per section
    forms::PictureBox *Picture3 = nullptr;           // bottom panel
    forms::ListView *ListView1 = nullptr;            // one row per probed section
    forms::ControlArray<forms::PictureBox> Picture1; // 0 timeline frame, 1 viewport, 2 strip
    forms::Line *Line3 = nullptr, *Line2 = nullptr;
    forms::Shape *Shape2 = nullptr;
    // In the auxiliary panel.
    forms::ListBox *List2 = nullptr;
    forms::TextBox *Text1 = nullptr;
    forms::CommonDialog CDialog;
    // In the timeline frame and the viewport.
    forms::ScrollBar *HScroll1 = nullptr, *VScroll1 = nullptr;
    forms::PictureBox *Picture5 = nullptr; // the time ruler
    // On the strip: bars (0 the template), their data labels (in the bars) and separators.
    forms::ControlArray<forms::PictureBox> Picture2;
    forms::ControlArray<forms::Label> Label2;
    forms::ControlArray<forms::Line> Line1;
    forms::Shape *Shape3 = nullptr; // bar hover frame
    // In the bottom panel.
    forms::PictureBox *Picture6 = nullptr; // holds the two mode options
    forms::ControlArray<forms::OptionButton> Option1;
    forms::ControlArray<forms::Label> Label3;
    forms::ControlArray<forms::Label> Label1; // label buttons
    forms::Shape *Shape1 = nullptr, *Shape4 = nullptr, *Shape5 = nullptr, *Shape6 = nullptr,
                 *Shape7 = nullptr, *Shape8 = nullptr;

    QMenu *mnu_ContextMenu = nullptr;
    QAction *mnu_RemoveSection = nullptr;

    // --- Window-level state ---
    bool JoinInProgress = false;
    // The column InitGUI added last, counted from 1.
    int NewColumnHeader = 0;
    QString SectionPath;
    QString SectionTitle;
    QString SectionShortPath;
    std::int32_t SectionLength = 0;
    std::int32_t TotalSeconds = 0;
    // Element index of the bar last right-clicked; 0 names none.
    std::int16_t ClickedSection = 0;
    // The duration text of the section probed last; the crop job's VideoDurationText is not touched.
    QString SectionDurationText;

    // The window's tool runner: a new one for each probe and each join.
    DOSOutputsMember objDOS;

    // The List1 entry of the section shown by bar `barIndex`; -1 for no such bar. A probe that finds
    // no duration adds an entry without a bar, so this is not always barIndex - 2.
    int ListIndexOfBar(int barIndex) const;

    // --- Load and design (form4.cpp) ---
    void Form_Load();
    void InitGUI();

    // --- Layout and scrolling (form4_layout.cpp) ---
    void Form_Resize() override;
    void HScroll1_Change();
    void HScroll1_Scroll() { HScroll1_Change(); }
    void Picture5_MouseMove(int Button, int Shift, double X, double Y);

    // --- Sections (form4_sections.cpp) ---
    void Label1_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void AddVideoObject(std::int32_t w);
    void GetVideoData();
    void objDOS_ReceiveOutputs(QString &CommandOutputs);
    void mnu_RemoveSection_Click();

    // --- Joining (form4_join.cpp) ---
    // "Join All Sections"; ignored while a join of this window is under way.
    void JoinAllSections();
    void DoTheJoin();

    // --- Strip and list interaction (form4_interaction.cpp) ---
    void Label1_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Picture3_MouseMove(int Button, int Shift, double X, double Y);
    void Option1_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Picture2_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Picture1_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Picture2_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void ListView1_MouseUp(int Button, int Shift, double X, double Y);

private:
    void createDesign();
    void createMenus();
    void createAuxiliaryPanel();
    void createTimeline();
    void createBottomPanel();
    void connectSections();
    void AddVideoSection();
    void SaveVideoFileList();
    void showTotals();

    // Joining and interaction (form4_join.cpp, form4_interaction.cpp).
    void connectInteraction();
    QList<join_rules::JoinEntry> joinEntries() const;
    bool m_joining = false;
    // Canonical paths of the intermediate files this window wrote: joining again replaces them
    // without asking.
    QSet<QString> m_writtenIntermediates;

    ProgramState &m_state;
    // The layout's values, kept unrounded from one resize to the next.
    joiner_rules::JoinerLayout m_layout;
    joiner_rules::DurationCollector m_duration;
    // The List1 entry of the section under probe, and the entry of every bar.
    int m_probedEntry = -1;
    std::map<int, int> m_barEntry;
};
