/*
 * Checks what the forms controls promise to the code that uses them: which signals a change raises
 * and how often, which values a setter refuses, how siblings are stacked, and how mouse, drawing,
 * dialog and window sizes are converted. Most tests build their controls on the stack and count
 * signals with QSignalSpy. A refused value shows as a false return and leaves the old state in
 * place. The file dialog test uses ScriptedDialogs, so no real dialog opens.
 */
#include "fixtures/scripted_dialogs.h"
#include "forms/common_dialog.h"
#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/qt_dialogs.h"
#include "forms/shape.h"
#include "forms/windowed_controls.h"

#include <QSignalSpy>
#include <QtTest>

class FormsTest : public QObject {
    Q_OBJECT

private slots:
    void captionChangeFiresOnceForEachNewValue() {
        forms::Label label(nullptr, QStringLiteral("0,000"));
        QSignalSpy changes(&label, &forms::Label::Change);
        // Setting the text that is already there raises no signal. The two calls below both change
        // it, the second one back to the first text, and both count.
        label.setCaption(QStringLiteral("0,000"));
        QCOMPARE(changes.count(), 0);
        label.setCaption(QStringLiteral("1,920"));
        label.setCaption(QStringLiteral("0,000"));
        QCOMPARE(changes.count(), 2);
    }

    void textBoxKeepsLineBreaksAndReportsChanges() {
        forms::TextBox box(nullptr);
        QSignalSpy changes(&box, &forms::TextBox::Change);
        box.setText(QStringLiteral("Duration: 00:00:10.00,\r\n  Stream #0"));
        // The text must come back with \r\n intact; a version with bare \n would fail here.
        QCOMPARE(box.Text(), QStringLiteral("Duration: 00:00:10.00,\r\n  Stream #0"));
        box.setText(QString());
        // One signal for the two-line text and one for clearing it: an assignment counts once,
        // however many lines it holds.
        QCOMPARE(changes.count(), 2);
    }

    void negativeSizesAreRefusedAndHiddenResizesReported() {
        QWidget container;
        // Declared after its parent, so it is destroyed first and the container does not try to
        // delete an object on the stack.
        forms::PictureBox box(&container);
        box.hide();
        QSignalSpy resized(&box, &forms::Control::Resize);
        QVERIFY(box.place(10, 20, 30, 40));
        // Qt holds back resize events for a hidden widget until it is shown, so Resize cannot rely
        // on them alone.
        QCOMPARE(resized.count(), 1); // at once, although the box is hidden
        QVERIFY(!box.setWidth(-20));
        QCOMPARE(box.geometry(), QRect(10, 20, 30, 40));
        box.setLeft(-50); // positions may be negative
        QCOMPARE(box.Left(), -50);
        QVERIFY(box.setHeight(0));
        // The count rises by one, for the height alone: neither the refused width nor the new left
        // position raised Resize. Zero is still an allowed size.
        QCOMPARE(resized.count(), 2);
        box.setTop(5); // a move is no resize
        QCOMPARE(resized.count(), 2);
    }

    void progressBarRefusesValuesOutsideItsRange() {
        forms::ProgressBar bar(nullptr);
        QVERIFY(bar.setMax(10));
        // The maximum itself is allowed; 11 and -1 are the first values outside on either side.
        QVERIFY(bar.setValue(10));
        QVERIFY(!bar.setValue(11));
        QVERIFY(!bar.setValue(-1));
        QCOMPARE(bar.Value(), 10);
        QVERIFY(!bar.setMax(0)); // a maximum at or below the minimum
        QCOMPARE(bar.Max(), 10);
    }

    void scrollBarSeparatesChangeFromScroll() {
        forms::ScrollBar bar(Qt::Horizontal, nullptr);
        bar.resize(200, 17);
        bar.setMax(100);
        QSignalSpy change(&bar, &forms::ScrollBar::Change);
        QSignalSpy scroll(&bar, &forms::ScrollBar::Scroll);
        bar.setValue(5);
        QCOMPARE(change.count(), 1);
        // While the slider is held down, new values raise Scroll in place of Change. Change then
        // follows once at the release, so 6 and 7 give two Scrolls and a single Change.
        bar.setSliderDown(true);
        bar.setValue(6);
        bar.setValue(7);
        QCOMPARE(scroll.count(), 2);
        bar.setSliderDown(false); // the end of a thumb drag
        QCOMPARE(change.count(), 2);
        // The position is 7 at this point, so the new maximum cuts it to 3 and raises Change
        // without a call to setValue.
        bar.setMax(3); // a lower maximum pulls the position down with it
        QCOMPARE(bar.Value(), 3);
        QCOMPARE(change.count(), 3);
    }

    void drawnControlsLieBehindWindowedSiblings() {
        QWidget container;
        auto *box = new forms::PictureBox(&container);
        auto *frame = new forms::Shape(&container);
        auto *caption = new forms::Label(&container, QStringLiteral("Options"));
        // Qt stacks siblings in the order of the child list, with later ones on top, so the box
        // made first starts at the bottom. The call moves the shape and the label below it and
        // keeps their order to each other.
        forms::stackDrawnBehind(&container);
        const QObjectList order = container.children(); // back to front
        QCOMPARE(order.indexOf(frame), 0);
        QCOMPARE(order.indexOf(caption), 1);
        QCOMPARE(order.indexOf(box), 2);
        // The shape lets the mouse through to whatever lies beneath it, while the label still
        // receives its own clicks.
        QVERIFY(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!caption->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void mouseHandlersGetMasksAndScaledCoordinates() {
        forms::PictureBox box(nullptr);
        box.resize(100, 100);
        box.setScaleFactor(15);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QList<QList<double>> downs, ups;
        connect(&box, &forms::Control::MouseDown, this, [&](int b, int s, double x, double y) {
            downs.append({double(b), double(s), x, y});
        });
        connect(&box, &forms::Control::MouseUp, this, [&](int b, int s, double x, double y) {
            ups.append({double(b), double(s), x, y});
        });
        QTest::mousePress(&box, Qt::RightButton, Qt::ShiftModifier, QPoint(2, 3));
        QTest::mouseRelease(&box, Qt::RightButton, Qt::ShiftModifier, QPoint(2, 3));
        // The right button is mask 2 and Shift is mask 1; the point 2,3 times the scale of 15
        // gives 30,45. value(0) returns an empty list when no signal came, so the comparison fails
        // cleanly where an index would run out of range.
        QCOMPARE(downs.value(0), (QList<double>{2, 1, 30, 45}));
        QCOMPARE(ups.value(0), (QList<double>{2, 1, 30, 45}));
    }

    void persistentImageKeepsWhatWasDrawn() {
        forms::PictureBox box(nullptr);
        box.place(0, 0, 40, 20);
        box.setBackColor(Qt::black);
        box.setPersistentImage(true);
        // The line is drawn outside any paint event. grab() paints the box anew, so the red pixel
        // can come only from the kept image.
        box.drawLine(0, 10, 39, 10, Qt::red);
        box.update();
        QCOMPARE(box.grab().toImage().pixelColor(20, 10), QColor(Qt::red));
        // Cls wipes the kept image back to the back colour, so the next painting does not bring
        // the line back.
        box.Cls();
        QCOMPARE(box.grab().toImage().pixelColor(20, 10), QColor(Qt::black));
    }

    void controlArrayIndexesElements() {
        forms::ControlArray<forms::Label> labels;
        forms::Label a(nullptr), b(nullptr);
        // The labels live on the stack, so the array must hold them without owning them.
        labels.add(0, &a);
        labels.add(5, &b);
        QCOMPARE(labels[5], &b);
        // An index in a gap gives null, not an error. UBound is the highest index in use and Count
        // the number of elements, so a loop up to UBound has to check for null.
        QCOMPARE(labels[3], nullptr);
        QCOMPARE(labels.UBound(), 5);
        QCOMPARE(labels.Count(), 2);
    }

    void filtersBecomeQtFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // The filter is a list of label and pattern pairs split by a bar. The pattern *.* becomes
        // *, because in Qt it would miss names without a dot. With a single part, the text serves
        // as both label and pattern.
        QTest::newRow("all files") << "*.*"
                                   << "*.* (*)";
        // A pattern in brackets at the end of a label is replaced, not repeated: All Files (*.*)
        // with *.* becomes All Files (*). Pairs are joined with two semicolons.
        QTest::newRow("save") << "MP4 Files (*.mp4)|*.mp4|AVI Files (*.avi)|*.avi|All Files (*.*)|*.*"
                              << "MP4 Files (*.mp4);;AVI Files (*.avi);;All Files (*)";
        // Qt separates the patterns of one filter by blanks, so the semicolon between them is
        // replaced.
        QTest::newRow("several patterns") << "Videos|*.mp4;*.mkv"
                                          << "Videos (*.mp4 *.mkv)";
    }
    void filtersBecomeQtFilters() {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(forms::qtFilter(filter), expected);
    }

    void dialogsOpenInAnExistingFolder() {
        QTemporaryDir dir;
        QCOMPARE(forms::dialogFolder(dir.path()), dir.path());
        // No Desktop folder is created in the temporary directory, so the missing path falls back
        // to the home folder.
        QCOMPARE(forms::dialogFolder(dir.filePath(QStringLiteral("Desktop"))), QDir::homePath());
    }

    void commonDialogAsksThroughTheSeam() {
        ScriptedDialogs dialogs;
        forms::CommonDialog dialog(dialogs, nullptr);
        dialog.DialogTitle = QStringLiteral("Save Cropped Video As");
        dialog.Filter = QStringLiteral("MP4 Files (*.mp4)|*.mp4");
        dialog.FilterIndex = 1;
        // A cancelled dialog returns false and leaves FileName empty, so callers must test the
        // result before they use the name.
        QVERIFY(!dialog.ShowSave()); // nothing queued: cancelled
        QVERIFY(dialog.FileName.isEmpty());
        // Queued after the dialog was built, so the dialog has to keep asking this same object.
        dialogs.answerFile(QStringLiteral("/tmp/out.mp4"));
        QVERIFY(dialog.ShowSave());
        QCOMPARE(dialog.FileName, QStringLiteral("/tmp/out.mp4"));
        // The cancelled call is recorded as well, which is why the answered request has index 1.
        QCOMPARE(dialogs.fileRequests.size(), 2);
        QCOMPARE(dialogs.fileRequests[1].kind, forms::FileDialogKind::Save);
        QCOMPARE(dialogs.fileRequests[1].title, QStringLiteral("Save Cropped Video As"));
    }

    void outerSizesAddMenuAndFrame() {
        forms::Form form;
        form.setClientSize(300, 200);
        QCOMPARE(form.ScaleWidth(), 300);
        QCOMPARE(form.ScaleHeight(), 200);
        // 4500 twips at 15 to a pixel make 300 pixels. This is the outer height, so the client
        // area gets what the menu and the frame leave.
        form.setOuterHeightTwips(4500);
        form.show();
        // The window system adds the frame when the window is shown, so the outer height can be
        // compared with frameGeometry() only after that.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.outerHeight(), 300);
        QCOMPARE(form.frameGeometry().height(), 300);
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates; the APPLESS variant would not do here.
QTEST_MAIN(FormsTest)
#include "test_forms.moc"
