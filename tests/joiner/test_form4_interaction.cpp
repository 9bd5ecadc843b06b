/*
 * Moves and clicks the pointer over a joiner window and checks which frames, tooltips, selections
 * and menus follow. A fresh window with four added files is set up before each test and destroyed
 * after it, while the videos and the tool folder are made once and shared. The second file has no
 * duration, so it takes a List1 entry but gets neither bar nor list view row. The ways of counting
 * therefore part: bar 4 is row 3 and entry 3, while bar 2 is row 1 and entry 0. Changing the files
 * means changing the tests' indexes.
 */
#include "fixtures/media.h"
#include "joiner/join_fixture.h"

#include "shared/formats.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Deleted = QStringLiteral(" Deleted Section ");

QRect geometryOf(const QWidget *w) {
    return {w->x(), w->y(), w->width(), w->height()};
}

void clickOn(forms::Control *control, Qt::MouseButton button) {
    testmouse::clickOn(control, button);
}

} // namespace

class TestForm4Interaction : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void labelButtonFrame_data();
    void labelButtonFrame();
    void optionTooltips();
    void barHoverSelectsItsOwnSection();
    void stripSurfaceClears();
    void removedSectionStillHovers();
    void rightClickOnABar_data();
    void rightClickOnABar();
    void rightClickOnTheListView();
    void removeFromAListViewRowRemovesThatRow();

private:
    // Null when the array has no such element, which is how init() tells that the last bar is 4.
    // The first section's bar has index 2.
    forms::PictureBox *bar(int index) const { return m_f->window->Picture2[index]; }

    QTemporaryDir m_tmp;
    QString m_tools;
    QString m_long, m_longer, m_short, m_notVideo;
    std::unique_ptr<JoinFixture> m_f;
};

void TestForm4Interaction::initTestCase() {
    QVERIFY(m_tmp.isValid());
    m_tools = testmedia::makeToolFolder(m_tmp.filePath("tools"));
    testmedia::VideoSpec spec;
    spec.width = 64;
    spec.height = 48;
    spec.rate = 5;
    spec.audio = false;
    // Bars of 10, 12 and 8 pixels: wide enough to point at.
    spec.seconds = 100;
    m_long = testmedia::makeVideo(m_tmp.path(), "s100.mp4", spec);
    spec.seconds = 120;
    m_longer = testmedia::makeVideo(m_tmp.path(), "s120.mp4", spec);
    spec.seconds = 80;
    m_short = testmedia::makeVideo(m_tmp.path(), "s80.mp4", spec);
    QVERIFY(!m_long.isEmpty() && !m_longer.isEmpty() && !m_short.isEmpty());
    m_notVideo = m_tmp.filePath("notes.txt");
    QFile notes(m_notVideo);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a video\n");
}

void TestForm4Interaction::init() {
    m_f = std::make_unique<JoinFixture>(m_tools, m_tmp.filePath("cache"));
    // Without an active window no widget has the keyboard focus, and the focus checks of the hover
    // tests would fail.
    QVERIFY(m_f->active);
    // Entry 1 is a file without duration: bars 2, 3, 4 show entries 0, 2, 3.
    m_f->add(m_long);
    m_f->add(m_notVideo);
    m_f->add(m_longer);
    m_f->add(m_short);
    // Four files, three bars: the last bar being 4 and the list view having three rows prove that
    // the text file was skipped in both, which the indexes in the tests take for granted.
    QVERIFY(bar(4));
    QVERIFY(!bar(5));
    QCOMPARE(m_f->window->ListView1->listItemCount(), 3);
}

void TestForm4Interaction::cleanup() {
    m_f.reset();
}

void TestForm4Interaction::labelButtonFrame_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("frame");
    // Frames are 2 pixels larger than their button on each side: (6, 46) with 117 x 21 surrounds a
    // button at (8, 48) with 113 x 17.
    QTest::newRow("Add Video Section") << 0 << QRect(6, 46, 117, 21);
    QTest::newRow("Join All Sections") << 1 << QRect(302, 46, 165, 21);
    QTest::newRow("Save Video File List") << 2 << QRect(486, 46, 117, 21);
}

void TestForm4Interaction::labelButtonFrame() {
    QFETCH(int, index);
    QFETCH(QRect, frame);
    Form4 &w = *m_f->window;
    testmouse::moveOnto(w.Picture3, QPoint(200, 30));
    QVERIFY(w.Shape1->isHidden());
    testmouse::moveOnto(w.Label1[index]);
    QCOMPARE(geometryOf(w.Shape1), frame);
    QVERIFY(!w.Shape1->isHidden());
    // The panel's own surface, between the section count's frame and the mode options.
    testmouse::moveOnto(w.Picture3, QPoint(200, 30));
    QVERIFY(w.Shape1->isHidden());
    testmouse::moveOnto(w.Label1[index]);
    QVERIFY(!w.Shape1->isHidden());
    // The button keeps its design place; the frame is that place grown by 2.
    QCOMPARE(geometryOf(w.Label1[index]), frame.adjusted(2, 2, -2, -2));
    // The strip's surface hides it too.
    testmouse::moveOnto(w.Strip(), QPoint(600, 300));
    QVERIFY(w.Shape1->isHidden());
}

// The texts are empty until the pointer has been over an option, and a move onto the first must
// leave the second's empty. The blanks at both ends belong to the text.
void TestForm4Interaction::optionTooltips() {
    Form4 &w = *m_f->window;
    QVERIFY(w.Option1[0]->ToolTipText().isEmpty());
    QVERIFY(w.Option1[1]->ToolTipText().isEmpty());
    testmouse::moveOnto(w.Option1[0]);
    QCOMPARE(w.Option1[0]->ToolTipText(),
             QString(" Used when all video sections have the same properties / codecs "));
    QVERIFY(w.Option1[1]->ToolTipText().isEmpty());
    testmouse::moveOnto(w.Option1[1]);
    QCOMPARE(w.Option1[1]->ToolTipText(),
             QString(" Used when video sections have different properties / codecs "));
}

void TestForm4Interaction::barHoverSelectsItsOwnSection() {
    Form4 &w = *m_f->window;
    // The row counts from 1 and the entry from 0. The row is bar - 1 throughout, while the entry
    // is bar - 2 for bar 2 and bar - 1 for the bars after the file without duration.
    struct Case {
        int bar, row, entry;
    };
    // Goes 2, 4, 3, so the selection has to move forwards past a row and back again. Bar 3 comes
    // last because the check after the loop expects its file in List1.
    for (const Case &c : {Case{2, 1, 0}, Case{4, 3, 3}, Case{3, 2, 2}}) {
        testmouse::moveOnto(bar(c.bar));
        const QString caption = w.Label2[c.bar]->Caption();
        // The index in the caption numbers the sections and not the files added: bar 4 shows 03
        // though its file was the fourth.
        QVERIFY(caption.contains("Video Index: " + formats::Padded(c.bar - 1, 2)));
        QCOMPARE(bar(c.bar)->ToolTipText(), caption);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.ListView1));
        QCOMPARE(w.ListView1->selectedRow(), c.row);
        // The bar's own file, not entry k - 2: the file without duration has no bar.
        QCOMPARE(w.List1->ListIndex(), c.entry);
        QCOMPARE(w.Label3[8]->Caption(), "Video Details: " + caption);
        QCOMPARE(w.Shape8->Width(), w.Label3[8]->Width() + 5);
        const QRect b = geometryOf(bar(c.bar));
        QCOMPARE(geometryOf(w.Shape3), b.adjusted(-1, -1, 1, 1));
        QVERIFY(!w.Shape3->isHidden());
    }
    QCOMPARE(w.List1->List(w.List1->ListIndex()), m_longer);
}

void TestForm4Interaction::stripSurfaceClears() {
    Form4 &w = *m_f->window;
    // Going straight from a button to a bar leaves the button's frame up, so both frames show and
    // the strip's surface has two to hide.
    testmouse::moveOnto(w.Label1[1]);
    testmouse::moveOnto(bar(3));
    QVERIFY(!w.Shape1->isHidden());
    QVERIFY(!w.Shape3->isHidden());
    testmouse::moveOnto(w.Strip(), QPoint(600, 300));
    QVERIFY(w.Shape1->isHidden());
    QVERIFY(w.Shape3->isHidden());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Strip()));
    QCOMPARE(w.Label3[8]->Caption(), QString("Video Details: "));
    QCOMPARE(w.Shape8->Width(), 393);
    QCOMPARE(w.List1->ListIndex(), -1);
    // The list view's row stays selected.
    QCOMPARE(w.ListView1->selectedRow(), 2);
}

void TestForm4Interaction::removedSectionStillHovers() {
    Form4 &w = *m_f->window;
    // The answer must be queued before the click, as the menu asks for it while the click is
    // handled.
    m_f->dialogs.answerPopup("Remove Section");
    clickOn(bar(3), Qt::RightButton);
    QCOMPARE(w.List1->List(2), Deleted);
    testmouse::moveOnto(w.Strip(), QPoint(600, 300));
    testmouse::moveOnto(bar(3));
    QCOMPARE(bar(3)->ToolTipText(), Deleted);
    QCOMPARE(w.Label3[8]->Caption(), "Video Details: " + Deleted);
    // Removal keeps the row and the entry, so the numbering of later sections does not shift.
    QCOMPARE(w.ListView1->selectedRow(), 2);
    QCOMPARE(w.List1->ListIndex(), 2);
}

void TestForm4Interaction::rightClickOnABar_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right") << int(Qt::RightButton) << true;
    QTest::newRow("left") << int(Qt::LeftButton) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false;
}

void TestForm4Interaction::rightClickOnABar() {
    QFETCH(int, button);
    QFETCH(bool, opens);
    Form4 &w = *m_f->window;
    clickOn(bar(4), Qt::MouseButton(button));
    // Left and middle clicks must leave the target at 0, its value before a bar has been
    // right-clicked.
    QCOMPARE(w.ClickedSection, std::int16_t(opens ? 4 : 0));
    QCOMPARE(m_f->dialogs.popupRequests.size(), opens ? 1 : 0);
    if (!opens)
        return;
    QCOMPARE(m_f->dialogs.popupRequests[0].items, QStringList({"Remove Section"}));
    // Dismissed: nothing removed.
    QCOMPARE(w.List1->entries(), QStringList({m_long, m_notVideo, m_longer, m_short}));
    // At the pointer.
    const QPoint centre = bar(4)->mapToGlobal(bar(4)->rect().center());
    QVERIFY((m_f->dialogs.popupRequests[0].globalPos - centre).manhattanLength() <= 1);
}

void TestForm4Interaction::rightClickOnTheListView() {
    Form4 &w = *m_f->window;
    // Below the rows: before any bar was right-clicked the menu opens with no target.
    const QPoint below(40, w.ListView1->viewport()->height() - 5);
    m_f->clickListView(below, Qt::RightButton);
    QCOMPARE(m_f->dialogs.popupRequests.size(), 1);
    QCOMPARE(w.ClickedSection, std::int16_t(0));
    clickOn(bar(3), Qt::RightButton);
    m_f->clickListView(below, Qt::RightButton);
    // Counts the menu opened below the rows, the one on bar 3 and the second one below the rows;
    // the last keeps bar 3 as its target.
    QCOMPARE(m_f->dialogs.popupRequests.size(), 3);
    QCOMPARE(w.ClickedSection, std::int16_t(3));
    // A left click opens nothing and changes nothing, on a row too.
    m_f->clickRow(1, Qt::LeftButton);
    QCOMPARE(m_f->dialogs.popupRequests.size(), 3);
    QCOMPARE(w.ClickedSection, std::int16_t(3));
    // "Remove Section" on the empty space acts on the bar last right-clicked.
    m_f->dialogs.answerPopup("Remove Section");
    m_f->clickListView(below, Qt::RightButton);
    QCOMPARE(w.List1->entries(), QStringList({m_long, m_notVideo, Deleted, m_short}));
}

void TestForm4Interaction::removeFromAListViewRowRemovesThatRow() {
    Form4 &w = *m_f->window;
    // Aims the menu at bar 2 first, so a row click that failed to set its own target would remove
    // s100.mp4 instead of s80.mp4.
    clickOn(bar(2), Qt::RightButton);
    QCOMPARE(w.ClickedSection, std::int16_t(2));
    // Row 3 shows the file of bar 4, List1 entry 3.
    m_f->removeRow(3);
    QCOMPARE(w.ClickedSection, std::int16_t(4));
    QCOMPARE(w.List1->entries(), QStringList({m_long, m_notVideo, m_longer, Deleted}));
    QCOMPARE(w.Label2[4]->Caption(), Deleted);
    QCOMPARE(w.Label2[2]->Caption().contains("s100.mp4"), true);
}

QTEST_MAIN(TestForm4Interaction)
#include "test_form4_interaction.moc"
