/*
 * Tests how a chosen video is probed and shown, from the two text parsers up to complete loads
 * through the open dialog. A load runs ffprobe twice, first for the picture size and then for the
 * duration; the results end up in the captions, the canvas, the player and the shared state. Real
 * clips are made for the normal cases, while small scripts stand in for ffprobe where its
 * arguments or an unusual reply matter. Further tests cover refused files, which have to leave the
 * previous video in place, and a second load started while the first is still probing. ProbeStage
 * and objDOS show whether a probe has finished and let go of its runner.
 */
#include "crop_editor/probe_reply.h"
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/media.h"
#include "fixtures/mouse.h"
#include "shared/duration_text.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

using testmedia::VideoSpec;

// Each test function builds its own window, so only the temporary folder with its tools, clips and
// scripts is shared.
class ProbeTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;
    // An existing folder with nothing in it, so that starting a tool from there fails.
    QString m_noTools;

    // Puts the clip into the shared temporary folder under the given name; an empty result means
    // that it could not be made.
    QString video(const QString &name, VideoSpec spec) {
        return testmedia::makeVideo(m_dir.path(), name, spec);
    }
    // Only forms the path; creating the folder is left to the caller.
    QString fakeFolder(const QString &name) { return QDir(m_dir.path()).filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(fakeFolder(QStringLiteral("tools")));
        m_noTools = fakeFolder(QStringLiteral("empty"));
        QDir().mkpath(m_noTools);
    }

    // The rule under test: find the first "Duration: " regardless of case and take the 8
    // characters after it.
    void durationLineRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fraction cut off") << "  Duration: 00:01:23.45, start: 0.000000"
                                          << "00:01:23";
        QTest::newRow("with bitrate") << "Duration: 01:02:03.99, start: 0.000000, bitrate: 1000 kb/s"
                                      << "01:02:03";
        QTest::newRow("capitals") << "DURATION: 00:00:10.00"
                                  << "00:00:10";
        // The 8 characters are not checked for being a time: from "N/A, start" the cut leaves
        // "N/A, sta".
        QTest::newRow("not available") << "Duration: N/A, start: 0.000000"
                                       << "N/A, sta";
        QTest::newRow("first of two") << "Duration: 00:00:05.00\nDuration: 00:09:09.00"
                                      << "00:00:05";
        // With fewer than 8 characters left, what there is comes back.
        QTest::newRow("cut short") << "Duration: 00:0"
                                   << "00:0";
    }
    void durationLineRule() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(GetDurationText(text), expected);
    }

    void dimensionReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("width"); // as shown; 0: no picture size
        QTest::addColumn<int>("height");
        QTest::newRow("one stream") << "width=1920\nheight=1080\n" << 1920 << 1080;
        QTest::newRow("two streams: the first") << "width=640\nheight=360\nwidth=320\nheight=180\n"
                                                << 640 << 360;
        // The numbers inside the warnings must not be taken for sizes; only the width= and height=
        // lines count.
        QTest::newRow("warnings before the reply")
            << "[h264 @ 0x55] error while decoding MB 3 4\n[h264 @ 0x55] concealing 12 errors\n"
               "width=640\nheight=360\n"
            << 640 << 360;
        // A quarter turn in either direction swaps the two sides, so 640 x 360 is shown as 360 x
        // 640; a half turn leaves them as they are.
        QTest::newRow("quarter turn") << "width=640\nheight=360\nrotation=90\n" << 360 << 640;
        // This reply also has no line break at its end, so the last line has to be read without
        // one.
        QTest::newRow("quarter turn back") << "width=640\nheight=360\nrotation=-90" << 360 << 640;
        QTest::newRow("half turn") << "width=640\nheight=360\nrotation=180\n" << 640 << 360;
        // A width alone is not enough: without both numbers the reply counts as having no picture.
        QTest::newRow("no height") << "width=640\n" << 0 << 0;
        QTest::newRow("no number") << "width=N/A\nheight=N/A\n" << 0 << 0;
        QTest::newRow("nothing") << "" << 0 << 0;
    }
    void dimensionReply() {
        QFETCH(QString, reply);
        QFETCH(int, width);
        QFETCH(int, height);
        const DimensionReply parsed = ParseDimensionReply(reply);
        QCOMPARE(parsed.hasPicture(), width > 0);
        // The sizes are compared only when there is a picture; for the other rows the answer of
        // hasPicture() is the whole result.
        if (parsed.hasPicture()) {
            QCOMPARE(parsed.displayedWidth(), width);
            QCOMPARE(parsed.displayedHeight(), height);
        }
    }

    void durationIsTakenFromTheCollectedChunks_data() {
        QTest::addColumn<QStringList>("chunks");
        QTest::addColumn<QString>("expected");
        // The keyword is in neither chunk by itself, so the search has to run over the text
        // collected so far and not over the chunk that just came in.
        QTest::newRow("keyword split")
            << QStringList{"Input #0\n  Dura", "tion: 00:01:23.45, start: 0"} << "00:01:23";
        QTest::newRow("time split") << QStringList{"  Duration: 00:0", "1:2", "3.45, start"} << "00:01:23";
        // A later match must not replace the duration that was already found.
        QTest::newRow("first one stays")
            << QStringList{"Duration: 00:00:05.00\n", "Duration: 00:09:09.00\n"} << "00:00:05";
        // Progress output contains a time but no duration line, so the value set beforehand has to
        // survive.
        QTest::newRow("none") << QStringList{"frame=  10 fps=0.0\r", "time=00:00:01.00\r"} << "kept";
    }
    void durationIsTakenFromTheCollectedChunks() {
        QFETCH(QStringList, chunks);
        QFETCH(QString, expected);
        // The folder has no ffprobe, so no real output can mix with the chunks that the test hands
        // over.
        MainWindowFixture f(m_noTools);
        f.form->GetVideoData(); // empties the collected output; ProbeStage is -1 afterwards
        // Set after the call above, so that it is the value the chunks meet; a row without a
        // duration line expects it back.
        f.state.VideoDurationText = QStringLiteral("kept");
        for (QString chunk : chunks)
            f.form->objDOS_ReceiveOutputs(chunk);
        // The chunks are joined in order with nothing added or dropped.
        QCOMPARE(f.form->Text2->Text(), chunks.join(QString()));
        QCOMPARE(f.state.VideoDurationText, expected);
        // A later run starts collecting afresh.
        f.form->GetVideoData();
        QVERIFY(f.form->Text2->Text().isEmpty());
        QString other = QStringLiteral("Duration: 00:00:42.00, start");
        f.form->objDOS_ReceiveOutputs(other);
        // The first-one-stays rule applies within one run only: the new run replaces the earlier
        // duration.
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:42"));
    }

    void realVideosSizeLabelsCanvasAndPlayer_data() {
        QTest::addColumn<VideoSpec>("spec");
        QTest::addColumn<QString>("widthText");
        QTest::addColumn<QString>("heightText");
        QTest::addColumn<QString>("duration");
        // The captions show four digits with a separator after the first, so 96 becomes "0,096"
        // and 1920 becomes "1,920".
        QTest::newRow("96x72 silent") << VideoSpec{96, 72, 3, false} << "0,096"
                                      << "0,072"
                                      << "00:00:03";
        QTest::newRow("640x360 with sound") << VideoSpec{640, 360, 2, true} << "0,640"
                                            << "0,360"
                                            << "00:00:02";
        QTest::newRow("1920x1080") << VideoSpec{1920, 1080, 1, true} << "1,920"
                                   << "1,080"
                                   << "00:00:01";
        // The expected size is the one of the first picture stream; the second stream must not
        // change it.
        VideoSpec two{640, 360, 1, false};
        two.secondPictureStream = true;
        two.container = QStringLiteral("mkv");
        QTest::newRow("two picture streams") << two << "0,640"
                                             << "0,360"
                                             << "00:00:01";
    }
    void realVideosSizeLabelsCanvasAndPlayer() {
        QFETCH(VideoSpec, spec);
        QFETCH(QString, widthText);
        QFETCH(QString, heightText);
        QFETCH(QString, duration);
        // The name is built from the properties of the clip, for example v640x360two.mkv, so the
        // clip with two streams does not share a name with the plain one of the same size.
        const QString file = video(QStringLiteral("v%1x%2%3.%4")
                                       .arg(spec.width)
                                       .arg(spec.height)
                                       .arg(spec.secondPictureStream ? QStringLiteral("two") : QString())
                                       .arg(spec.container),
                                   spec);
        QVERIFY(!file.isEmpty());
        MainWindowFixture f(m_tools);
        f.load(file);
        QCOMPARE(f.form->Text1[1]->Text(), file);
        QCOMPARE(f.state.VideoFilePath, file);
        QCOMPARE(f.caption(1), widthText);
        QCOMPARE(f.caption(3), heightText);
        const QSize size(spec.width, spec.height);
        // Holder, player and canvas must agree with the video pixel for pixel, because positions
        // on the canvas are used as positions in the picture.
        QCOMPARE(f.form->PlayerHolder()->size(), size);
        QCOMPARE(f.form->wmp->size(), size);
        QCOMPARE(f.form->MarkerCanvas()->size(), size);
        QCOMPARE(f.form->wmp->pos(), QPoint(0, 0));
        // The window is not shown in this test, so isVisible() would be false in any case.
        // isVisibleTo() tells whether the canvas would appear together with the window.
        QVERIFY(f.form->MarkerCanvas()->isVisibleTo(f.form.get()));
        QCOMPARE(f.state.VideoDurationText, duration);
        // QCOMPARE wants the same type on both sides, hence the cast.
        QCOMPARE(f.state.ProbeStage, std::int16_t(-1));
        QVERIFY(!f.form->objDOS);              // the probe's runner is released
        QVERIFY(f.form->wmp->URL().isEmpty()); // loading starts no playback
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void pathBoxCanBeSelectedCopiedAndScrolledButNotEdited() {
        // A path much longer than the box.
        const QString folder =
            QDir(m_dir.path())
                .filePath(QString(100, QLatin1Char('d')) + QLatin1Char('/') + QString(100, QLatin1Char('e')));
        QDir().mkpath(folder);
        const QString file =
            testmedia::makeVideo(folder, QStringLiteral("clip.mp4"), VideoSpec{96, 72, 1, false});
        QVERIFY(!file.isEmpty());
        MainWindowFixture f(m_tools);
        Form1 &w = *f.form;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.load(file);
        forms::TextBox *box = w.Text1[1];
        // Makes sure that the path really is too long for the box; otherwise the scrolling checks
        // below would prove nothing.
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(file) > box->width());
        // The pointer on the box, a drag across it with the left button held.
        testmouse::moveOnto(box, QPoint(5, 10));
        QLineEdit *editor = box->editor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), file);
        // The line edit covers the whole box, so a click anywhere on the box reaches it.
        QCOMPARE(editor->geometry(), box->rect());
        // The mouse events go to the native window with converted positions, so Qt itself has to
        // find the widget under the pointer, as with a real mouse.
        QWindow *window = w.windowHandle();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, testmouse::inWindow(box, QPoint(5, 10)));
        QTest::mouseMove(window, testmouse::inWindow(box, QPoint(200, 10)));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                            testmouse::inWindow(box, QPoint(200, 10)));
        // How many characters the drag of 195 pixels covers depends on the font, so only a lower
        // limit is checked.
        QVERIFY(editor->selectedText().size() > 10);
        // The selection has to come from the start of the path, which shows that the box displays
        // the beginning before anything is scrolled.
        QVERIFY(file.left(40).contains(editor->selectedText()));
        // Select all and copy with the keyboard.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        // The whole path is copied, including the part that does not fit into the box.
        QCOMPARE(QGuiApplication::clipboard()->text(), file);
        // The end of the path scrolls into view.
        QTest::keyClick(editor, Qt::Key_End);
        QCOMPARE(editor->cursorPosition(), int(file.size()));
        // (The line edit scrolls when it paints.)
        QTRY_VERIFY(editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().right() <= editor->width());
        // Typing changes nothing.
        QTest::keyClicks(editor, QStringLiteral("xyz"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        // Both copies of the text are compared, the one held by the control and the one in its
        // line edit.
        QCOMPARE(box->Text(), file);
        QCOMPARE(editor->text(), file);
        // A new path reaches the line edit, shown from its beginning.
        f.load(video(QStringLiteral("v96x72.mp4"), VideoSpec{96, 72, 3, false}));
        QCOMPARE(editor->text(), box->Text());
        // The End key had left the cursor at the end of the old path, so position 0 shows that the
        // new text resets it.
        QCOMPARE(editor->cursorPosition(), 0);
    }

    void openDialogStartsOnTheDesktopAndOffersEveryFile() {
        MainWindowFixture f(m_tools);
        // No answer is queued, so the dialog is cancelled; the request is recorded all the same.
        f.form->mnu_openVideo->trigger();
        QCOMPARE(f.dialogs.fileRequests.size(), 1);
        const forms::FileDialogRequest &r = f.dialogs.fileRequests[0];
        QCOMPARE(r.kind, forms::FileDialogKind::Open);
        QCOMPARE(r.title, QStringLiteral("Open Video"));
        QCOMPARE(r.filter, QStringLiteral("*.*"));
        QCOMPARE(r.initialFolder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        QVERIFY(r.fileName.isEmpty());
    }

    void bothQueriesRunWithQuotedPaths() {
        // A fake ffprobe that records its arguments, one per line, and answers like the real one: the
        // dimension reply in one write.
        const QString folder = fakeFolder(QStringLiteral("recording"));
        const QString log = QDir(folder).filePath(QStringLiteral("args.log"));
        // Appending with >> keeps the arguments of both runs, and the dashes separate them. The
        // script gives both replies each time, the size on standard output and the duration on
        // standard error. arg() fills in both %1 markers and leaves the %s of printf alone.
        testmedia::writeScript(folder, QStringLiteral("ffprobe"),
                               QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                                              "echo ---- >> '%1'\n"
                                              "printf 'width=320\\nheight=240\\n'\n"
                                              "echo '  Duration: 00:00:07.50, start: 0.000000' >&2\n")
                                   .arg(log));
        // Blanks, quotes, a dollar sign and a semicolon would be split or interpreted if the path
        // went through a shell unquoted.
        const QString file = QDir(m_dir.path()).filePath(QStringLiteral("my \"odd\" $video;.mp4"));
        // The file has to exist, but the script never opens it, so it can stay empty.
        QFile(file).open(QIODevice::WriteOnly);
        MainWindowFixture f(folder);
        f.load(file);
        QFile recorded(log);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QStringList runs =
            QString::fromUtf8(recorded.readAll()).split(QStringLiteral("----\n"), Qt::SkipEmptyParts);
        QCOMPARE(runs.size(), 2);
        // The size query comes first. The path has to arrive as one argument, unchanged, at the
        // end of the list.
        QCOMPARE(runs[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"-v", "error", "-show_entries", "stream=width,height:stream_side_data=rotation",
                              "-of", "default=noprint_wrappers=1", file}));
        QCOMPARE(runs[1].split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"-hide_banner", "-stats", "-i", file}));
        QCOMPARE(f.caption(1), QStringLiteral("0,320"));
        QCOMPARE(f.caption(3), QStringLiteral("0,240"));
        // The fraction is cut off and not rounded: 7.50 seconds become 00:00:07.
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:07"));
    }

    void cancelledDialogOnlyStartsTheReadOut() {
        MainWindowFixture f(m_tools);
        // Starts from the value that a finished probe leaves, so that the change to 0 can be seen.
        f.state.ProbeStage = -1;
        f.form->mnu_openVideo->trigger();
        // The read-out timer starts although nothing was chosen.
        QVERIFY(f.form->Timer2->Enabled());
        QCOMPARE(f.state.ProbeStage, std::int16_t(0));
        QVERIFY(f.form->Text1[1]->Text().isEmpty());
        QVERIFY(!f.form->MarkerCanvas()->isVisibleTo(f.form.get()));
        QCOMPARE(f.caption(1), QStringLiteral("0,000"));
        QVERIFY(f.state.VideoFilePath.isEmpty());
    }

    // After a good video, a chosen file in which the probe finds no picture size is refused with a
    // box naming it and why; the window keeps showing the video before, its path too.
    void badInputAfterAGoodVideoChangesNothing_data() {
        // Selects the preparation in the test body and, except for the audio file, also gives the
        // file its name.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why"); // expected in the box's second line
        QTest::newRow("text file") << "text"
                                   << "Invalid data found when processing input";
        QTest::newRow("zero bytes") << "empty"
                                    << "Invalid data found when processing input";
        QTest::newRow("audio only") << "audio"
                                    << "No picture was found in it.";
        QTest::newRow("removed after choosing") << "removed"
                                                << "The file cannot be found.";
        // Ends with the separator because the path of the tool follows it; the test checks that
        // path on its own.
        QTest::newRow("ffprobe missing") << "no tools"
                                         << "ffprobe could not be started: ";
    }
    void badInputAfterAGoodVideoChangesNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QString file = QDir(m_dir.path()).filePath(kind + QStringLiteral(".mp4"));
        if (kind == QLatin1String("text")) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("this is no video\n");
        } else if (kind == QLatin1String("audio")) {
            file = testmedia::makeAudioOnly(m_dir.path(), QStringLiteral("audio.m4a"), 5);
        } else {
            // Covers the remaining kinds. "removed" needs a file that can be deleted later, and
            // "no tools" one that exists, so that the missing ffprobe is the only reason for the
            // refusal.
            QFile(file).open(QIODevice::WriteOnly);
        }
        MainWindowFixture f(m_tools);
        const QString good = video(QStringLiteral("v640x360.mp4"), VideoSpec{640, 360, 2, true});
        f.load(good);
        QCOMPARE(f.caption(1), QStringLiteral("0,640"));
        // Switched only now, because the good video above needs the real ffprobe.
        if (kind == QLatin1String("no tools"))
            f.state.setProgramFolder(m_noTools);
        // Deletes the file while the dialog is open, so the choice is made but the probe finds
        // nothing there.
        if (kind == QLatin1String("removed"))
            f.dialogs.whileFileDialogOpen = [file] { QFile::remove(file); };
        f.load(file);

        // One refusal gives exactly one box, even though a load can involve two queries.
        QCOMPARE(f.dialogs.messages.size(), 1);
        const forms::MessageRequest &box = f.dialogs.messages[0];
        const QStringList lines = box.text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("\"%1\" cannot be loaded as a video.").arg(file));
        QVERIFY2(lines[1].contains(why), qPrintable(lines[1]));
        if (kind == QLatin1String("no tools"))
            QVERIFY(lines[1].endsWith(f.state.toolPath(QStringLiteral("ffprobe"))));
        QCOMPARE(box.icon, forms::MsgIcon::Exclamation);
        // From here on the values are those of the good video: path, captions, canvas and duration
        // must not show a trace of the refused file.
        QCOMPARE(f.form->Text1[1]->Text(), good);
        QCOMPARE(f.state.VideoFilePath, good);
        QCOMPARE(f.caption(1), QStringLiteral("0,640"));
        QCOMPARE(f.caption(3), QStringLiteral("0,360"));
        QCOMPARE(f.form->MarkerCanvas()->size(), QSize(640, 360));
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:02"));
        QCOMPARE(f.state.ProbeStage, std::int16_t(-1));
        // The runner has to be released after a refusal too.
        QVERIFY(!f.form->objDOS);
    }

    // Linux has no short names and no 254-byte limit on a path: a long one loads like any other.
    void aPathPastTwoHundredFiftyFourBytesLoads() {
        // Split into two folders because a single name is usually limited to 255 bytes on Linux;
        // together they give at least 301.
        const QString folder =
            QDir(m_dir.path())
                .filePath(QString(150, QLatin1Char('l')) + QLatin1Char('/') + QString(150, QLatin1Char('m')));
        QDir().mkpath(folder);
        const QString file =
            testmedia::makeVideo(folder, QStringLiteral("clip.mp4"), VideoSpec{96, 72, 1, false});
        // Counted in bytes of the local encoding and not in characters, since path limits apply to
        // bytes.
        QVERIFY(file.toLocal8Bit().size() > 254);
        MainWindowFixture f(m_tools);
        f.load(file);
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.form->Text1[1]->Text(), file);
        QCOMPARE(f.caption(1), QStringLiteral("0,096"));
        QCOMPARE(f.caption(3), QStringLiteral("0,072"));
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:01"));
    }

    void refusedFirstChoiceKeepsTheStartUpState() {
        MainWindowFixture f(m_tools);
        f.load(testmedia::makeAudioOnly(m_dir.path(), QStringLiteral("audio.m4a"), 5));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.form->Text1[1]->Text().isEmpty());
        QVERIFY(f.state.VideoFilePath.isEmpty());
        QVERIFY(f.state.VideoDurationText.isEmpty());
        // The size of the canvas before any video has been loaded.
        QCOMPARE(f.form->MarkerCanvas()->size(), QSize(417, 249));
        QVERIFY(!f.form->MarkerCanvas()->isVisibleTo(f.form.get()));
        // With no good video before it, the stage stays at 0, in contrast to the -1 that remains
        // when a good video was loaded earlier.
        QCOMPARE(f.state.ProbeStage, std::int16_t(0));
    }

    void warningsBeforeTheReplyStillGiveTheSizes() {
        // A damaged but playable file: decoder warnings, in reads of their own, before "width=".
        const QString folder = fakeFolder(QStringLiteral("warnings"));
        // The first argument tells the queries apart: the size query begins with -v, and
        // everything else gets the duration. The pauses make the warnings arrive in reads of their
        // own, so the first output is not yet the reply.
        testmedia::writeScript(folder, QStringLiteral("ffprobe"),
                               QStringLiteral("case \"$1\" in -v)\n"
                                              "  echo '[h264 @ 0x55d1] error while decoding MB 12 7'\n"
                                              "  sleep 0.2\n"
                                              "  echo '[h264 @ 0x55d1] concealing 211 DC errors'\n"
                                              "  sleep 0.2\n"
                                              "  printf 'width=320\\nheight=240\\n';;\n"
                                              "*) echo 'Duration: 00:00:07.50, start: 0.000000' >&2;; esac"));
        MainWindowFixture f(m_tools);
        // A normal load first, so that a rejected second reply would leave 640 x 360 behind and be
        // noticed.
        f.load(video(QStringLiteral("v640x360.mp4"), VideoSpec{640, 360, 2, true}));
        f.state.setProgramFolder(folder);
        f.load(video(QStringLiteral("v96x72.mp4"), VideoSpec{96, 72, 3, false}));
        QVERIFY(f.dialogs.messages.isEmpty());
        // The sizes come from the script and not from the 96 x 72 clip, which proves that its
        // reply was used.
        QCOMPARE(f.caption(1), QStringLiteral("0,320"));
        QCOMPARE(f.caption(3), QStringLiteral("0,240"));
        QCOMPARE(f.form->MarkerCanvas()->size(), QSize(320, 240));
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:07"));
    }

    void aLoadStartedDuringAProbeEndsThatProbe() {
        // The second load runs from the first probe's event processing; when it has returned the
        // first probe finds its runner replaced and ends there.
        MainWindowFixture f(m_tools);
        const QString first = video(QStringLiteral("v1920x1080.mp4"), VideoSpec{1920, 1080, 1, true});
        const QString second = video(QStringLiteral("v96x72.mp4"), VideoSpec{96, 72, 3, false});
        bool nestedRan = false;
        // A timer of 0 fires as soon as events are processed, and that happens inside the load
        // started below.
        QTimer::singleShot(0, f.form.get(), [&] {
            nestedRan = true;
            f.load(second);
        });
        f.load(first);
        // Without this check the test could pass with the second load never having run inside the
        // first.
        QVERIFY(nestedRan);
        // The results all belong to the second video: the first load must not write its own values
        // after the nested one has returned.
        QCOMPARE(f.form->Text1[1]->Text(), second);
        QCOMPARE(f.caption(1), QStringLiteral("0,096"));
        QCOMPARE(f.caption(3), QStringLiteral("0,072"));
        QCOMPARE(f.form->MarkerCanvas()->size(), QSize(96, 72));
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:03"));
        QVERIFY(!f.form->objDOS);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void durationNotAvailableKeepsTheFixedPositions() {
        const QString folder = fakeFolder(QStringLiteral("na"));
        // As the size query is answered normally, only the missing duration is out of the
        // ordinary.
        testmedia::writeScript(folder, QStringLiteral("ffprobe"),
                               QStringLiteral("case \"$1\" in -v) printf 'width=64\\nheight=48\\n';;\n"
                                              "*) echo 'Duration: N/A, start: 0.000000' >&2;; esac"));
        MainWindowFixture f(folder);
        f.load(video(QStringLiteral("v96.mp4"), VideoSpec{96, 72, 3, false}));
        // The cut text is stored as it is, and the video still loads with the size of 64 that the
        // script gave.
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("N/A, sta"));
        QCOMPARE(f.caption(1), QStringLiteral("0,064"));
    }

    void secondVideoReplacesTheFirst() {
        MainWindowFixture f(m_tools);
        // The large video goes first, so that sizes left over from it would stand out against the
        // small one.
        f.load(video(QStringLiteral("v1920x1080.mp4"), VideoSpec{1920, 1080, 1, true}));
        f.load(video(QStringLiteral("v96x72.mp4"), VideoSpec{96, 72, 3, false}));
        QCOMPARE(f.caption(1), QStringLiteral("0,096"));
        QCOMPARE(f.caption(3), QStringLiteral("0,072"));
        QCOMPARE(f.form->MarkerCanvas()->size(), QSize(96, 72));
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:03"));
        // The right bar is 5 pixels wide and ends at the edge of the picture: 96 - 5 = 91. Its
        // height follows the new video as well.
        QCOMPARE(f.form->RightMarker()->geometry(), QRect(91, 0, 5, 72));
    }

    void windowRespondsDuringTheDurationQuery() {
        MainWindowFixture f(m_tools);
        // Empty until the timer has run, which keeps "never ran" apart from a stage of 0.
        std::optional<std::int16_t> stageWhenRun;
        QTimer::singleShot(0, f.form.get(), [&] { stageWhenRun = f.state.ProbeStage; });
        f.load(video(QStringLiteral("v640x360.mp4"), VideoSpec{640, 360, 2, true}));
        QVERIFY(stageWhenRun.has_value()); // ran before the load returned
        // The stage of -1 places the timer in the duration query, so that is where the window
        // first handles events during a load.
        QCOMPARE(*stageWhenRun, std::int16_t(-1));
    }
};

// The test class is defined in this source file, so the moc output included below has to come
// after it.
QTEST_MAIN(ProbeTest)
#include "test_form1_probe.moc"
