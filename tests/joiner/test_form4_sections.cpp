/*
 * Adds files to joiner windows and checks the sections that come of them: bars, list view rows,
 * totals, removal, the saved list, and what happens when a join or a close gets in the way. A
 * file's path goes into List1, its duration comes from the ffprobe in the window's tool folder,
 * and a bar and a row follow when a duration is found. Tests probe generated videos, or put a
 * script with a fixed reply in ffprobe's place. Videos and tools are made once and shared, while
 * each test builds its own window.
 */
#include "fixtures/media.h"
#include "joiner/joiner_fixture.h"
#include "shared/colours.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using testmedia::VideoSpec;

namespace {

const QString Deleted = QStringLiteral(" Deleted Section ");

QByteArray readAll(const QString &path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, which the test of an
    // empty list has to tell.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Whether anything is drawn in the image (the bar's number).
bool inked(const QImage &image) {
    // Looks at opacity and not at colour, so the image needs a transparent ground; one without
    // pixels gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// Where ffprobe's duration query puts "Duration:" in its merged output for this path.
qsizetype durationOffset(const QString &path) {
    const QString reply = testmedia::runTool(
        QStringLiteral(QUORVEL_SYSTEM_FFPROBE),
        {QStringLiteral("-hide_banner"), QStringLiteral("-stats"), QStringLiteral("-i"), path}, true);
    // The offset counts bytes, as the reads do, so the text is turned back into bytes before the
    // search. Without a duration line it is -1, which the caller's test for a value above 0
    // rejects.
    return reply.toLocal8Bit().indexOf("Duration:");
}

} // namespace

class Form4SectionsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;
    QMap<int, QString> m_videos; // by seconds
    QString m_notVideo;
    QString m_missing;
    QString m_longPath;

    QString folder(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // A program folder whose ffprobe writes the given reply.
    QString fakeProbe(const QString &name, const QString &reply) {
        const QString tools = folder(name);
        // The reply stands as printf's format between single quotes: a backslash and n in a reply
        // become a line break when the script runs, and a reply may hold neither a single quote
        // nor a percent sign of its own.
        testmedia::writeScript(tools, QStringLiteral("ffprobe"), QStringLiteral("printf '%1'").arg(reply));
        return tools;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(folder(QStringLiteral("tools")));
        for (int seconds : {5, 15, 25, 125, 126}) {
            VideoSpec spec;
            spec.width = 64;
            spec.height = 48;
            spec.rate = 5;
            spec.audio = false;
            spec.seconds = seconds;
            m_videos[seconds] =
                testmedia::makeVideo(m_dir.path(), QStringLiteral("s%1.mp4").arg(seconds), spec);
            QVERIFY(!m_videos[seconds].isEmpty());
        }
        m_notVideo = folder(QStringLiteral("notes.txt"));
        QFile notes(m_notVideo);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a video\n");
        notes.close();
        m_missing = folder(QStringLiteral("gone.mp4"));

        // A path over 60 characters whose "Duration:" line the runner's 256-byte reads split.
        for (int extra = 0; extra < 80 && m_longPath.isEmpty(); ++extra) {
            // Each added x lengthens the path that ffprobe prints ahead of the duration and so
            // moves that line one byte on, until it lies across the end of a read.
            const QString candidate =
                folder(QStringLiteral("fifteen seconds %1.mp4").arg(QString(extra, QLatin1Char('x'))));
            QVERIFY(QFile::link(m_videos[15], candidate));
            const qsizetype at = durationOffset(candidate);
            // The 18 bytes from "Duration:" on, as long as "Duration: 00:00:15", must run past
            // byte 256. An offset of 240 ends at 258 and is split; 238 ends at 256 and is not.
            if (candidate.size() > 60 && at > 0 && at < 256 && at + 18 > 256)
                m_longPath = candidate;
        }
        QVERIFY2(!m_longPath.isEmpty(), "no path length splits the duration line");
        QVERIFY(m_longPath.size() > 60);
    }

    void sectionsMakeAStaircaseRowsAndTotals() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        Form4 &w = *f.window;
        f.state.VideoDurationText = QStringLiteral("00:10:00");
        const QList<int> seconds{5, 15, 25, 125, 126};
        for (int s : seconds)
            f.add(m_videos[s]);

        struct Bar {
            int left, top, width;
        };
        // Width is the duration divided by 10 and rounded, with halves going to the even number:
        // 0.5 gives 0, 1.5 and 2.5 give 2, 12.5 gives 12 and 12.6 gives 13. A bar starts where the
        // one before it ends, so 5 + 12 = 17 for the last, and 20 pixels lower.
        const QList<Bar> bars{{1, 1, 0}, {1, 21, 2}, {3, 41, 2}, {5, 61, 12}, {17, 81, 13}};
        // The list view shows the width times 10 and not the probed duration, so 5 seconds read 0
        // and 126 read 130.
        const QStringList listed{"0", "20", "20", "120", "130"};
        QCOMPARE(w.Picture2.UBound(), 6);
        QVERIFY(!w.Picture2.contains(1));
        for (int m = 1; m <= 5; ++m) {
            const int n = m + 1;
            forms::PictureBox *bar = w.Picture2[n];
            QVERIFY(bar);
            QCOMPARE(bar->parentWidget(), w.Strip());
            QCOMPARE(bar->geometry(), QRect(bars[m - 1].left, bars[m - 1].top, bars[m - 1].width, 17));
            QVERIFY(!bar->isHidden());
            QCOMPARE(bar->BackColor(), QColor(0, 128, 0));
            // The two-digit number from x = 5; a bar of no width shows nothing.
            QCOMPARE(inked(bar->image().copy(0, 0, bar->Width(), 17)), bar->Width() > 5);
            QCOMPARE(w.ListIndexOfBar(n), m - 1);

            forms::Label *data = w.Label2[n];
            QCOMPARE(data->parentWidget(), bar);
            QCOMPARE(data->geometry(), QRect(1, 1, 1, 10));
            QVERIFY(data->isHidden());
            QCOMPARE(data->Caption(), QStringLiteral("   Video Index: %1 Title: s%2.mp4   ")
                                          .arg(m, 2, 10, QLatin1Char('0'))
                                          .arg(seconds[m - 1]));

            forms::Line *separator = w.Line1[n];
            // Bar m covers y from 20m - 19 to 20m - 3, so the line at 20m - 1 lies in the gap: the
            // first bar covers 1 to 17, its line is at 19 and the next bar starts at 21.
            QCOMPARE(separator->start(), QPoint(0, 20 * m - 1));
            QCOMPARE(separator->end(), QPoint(7000, 20 * m - 1));
            QVERIFY(!separator->isHidden());
            // Separators lie behind the bars.
            QVERIFY(w.Strip()->children().indexOf(separator) < w.Strip()->children().indexOf(bar));

            QCOMPARE(w.ListView1->listItemText(m), QString::number(m));
            QCOMPARE(w.ListView1->subItem(m, 1), QStringLiteral("s%1.mp4").arg(seconds[m - 1]));
            QCOMPARE(w.ListView1->subItem(m, 2), listed[m - 1]);
            QCOMPARE(w.List1->List(m - 1), m_videos[seconds[m - 1]]);
        }
        QCOMPARE(w.ListView1->listItemCount(), 5);
        // The total adds the probed seconds, 5 + 15 + 25 + 125 + 126; adding the listed ones would
        // give 290.
        QCOMPARE(w.TotalSeconds, 296);
        QCOMPARE(w.Label3[3]->Caption(), QStringLiteral("00,296"));
        QCOMPARE(w.Label3[4]->Caption(), QStringLiteral("00:04:56"));
        QCOMPARE(w.Label3[7]->Caption(), QStringLiteral("Total Sections: 05"));
        QCOMPARE(w.SectionDurationText, QStringLiteral("00:02:06"));
        QCOMPARE(w.SectionLength, 13);
        // The crop job's duration is not the joiner's.
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:10:00"));
        // The runner's last event is empty and ends up in the probe box.
        QVERIFY(w.Text1->Text().isEmpty());
        QVERIFY(!w.objDOS);

        const forms::FileDialogRequest &asked = f.dialogs.fileRequests.constFirst();
        QCOMPARE(asked.kind, forms::FileDialogKind::Open);
        QCOMPARE(asked.title, QStringLiteral("Add Video"));
        QCOMPARE(asked.filter, QStringLiteral("*.*"));
        QVERIFY(asked.fileName.isEmpty());
        QVERIFY(asked.initialFolder.isEmpty());
    }

    void aDurationLineSplitBetweenReadsAddsOneWholeSection() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        f.add(m_longPath);
        Form4 &w = *f.window;
        QCOMPARE(w.List1->List(0), m_longPath);
        // One element counts before a section is added, so 2 means a single section: the two
        // halves of the line were neither lost nor counted twice.
        QCOMPARE(w.Picture2.Count(), 2);
        QCOMPARE(w.Picture2[2]->Width(), 2);
        QCOMPARE(w.ListView1->listItemCount(), 1);
        QCOMPARE(w.ListView1->subItem(1, 1), QFileInfo(m_longPath).fileName());
        QCOMPARE(w.TotalSeconds, 15);
    }

    void filesWithoutDurationAreListedAndCountedOnly_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("no video") << m_notVideo;
        QTest::newRow("missing") << m_missing;
    }
    void filesWithoutDurationAreListedAndCountedOnly() {
        QFETCH(QString, file);
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        f.add(file);
        Form4 &w = *f.window;
        // The entry and the section count come from adding the file; bar, row and totals come from
        // its duration. A file without one therefore still counts as a section.
        QCOMPARE(w.List1->entries(), QStringList{file});
        QCOMPARE(w.Label3[7]->Caption(), QStringLiteral("Total Sections: 01"));
        QCOMPARE(w.Picture2.Count(), 1);
        QCOMPARE(w.ListView1->listItemCount(), 0);
        QCOMPARE(w.Label3[3]->Caption(), QStringLiteral("00,000"));
        QCOMPARE(w.Label3[4]->Caption(), QStringLiteral("00:00:00"));
    }

    void removingAGoodSectionAfterBadOnesMarksItsOwnEntry() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        Form4 &w = *f.window;
        f.add(m_notVideo);
        f.add(m_missing);
        f.add(m_videos[25]);
        f.add(m_videos[125]);
        // Two bad files come first, so bar 2 belongs to entry 2 and not to entry 0; marking by bar
        // - 2 would hit the text file. Bar 4 does not exist and gives -1.
        QCOMPARE(w.ListIndexOfBar(2), 2);
        QCOMPARE(w.ListIndexOfBar(3), 3);
        QCOMPARE(w.ListIndexOfBar(4), -1);

        f.remove(0); // no bar right-clicked yet
        QCOMPARE(w.List1->entries(), (QStringList{m_notVideo, m_missing, m_videos[25], m_videos[125]}));

        f.remove(2);
        QCOMPARE(w.List1->entries(), (QStringList{m_notVideo, m_missing, Deleted, m_videos[125]}));
        forms::PictureBox *bar = w.Picture2[2];
        QCOMPARE(bar->BackColor(), QColor(128, 128, 128));
        QVERIFY(!inked(bar->image()));
        QCOMPARE(bar->grab().toImage().pixelColor(1, 8), QColor(128, 128, 128));
        QCOMPARE(bar->geometry(), QRect(1, 1, 2, 17));
        QCOMPARE(w.Label2[2]->Caption(), Deleted);
        QVERIFY(!w.Line1[2]->isHidden());
        QCOMPARE(w.ListView1->listItemCount(), 2);
        // Removal marks the section and takes nothing off the totals: 25 + 125 is still 150 and
        // the four files still count.
        QCOMPARE(w.TotalSeconds, 150);
        QCOMPARE(w.Label3[3]->Caption(), QStringLiteral("00,150"));
        QCOMPARE(w.Label3[7]->Caption(), QStringLiteral("Total Sections: 04"));
        // The other bar keeps its number.
        QVERIFY(inked(w.Picture2[3]->image()));

        f.remove(2);
        QCOMPARE(w.List1->entries(), (QStringList{m_notVideo, m_missing, Deleted, m_videos[125]}));
        QCOMPARE(w.ClickedSection, std::int16_t(2));
    }

    void anyButtonAddsAndACancelledDialogAddsNothing() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        // No answer is queued, so the dialog counts as cancelled.
        testmouse::clickOn(f.window->Label1[0]);
        QCOMPARE(f.dialogs.fileRequests.size(), 1);
        QCOMPARE(f.window->List1->ListCount(), 0);
        QCOMPARE(f.window->Label3[7]->Caption(), QStringLiteral("Total Sections: 00"));
        f.add(m_videos[5], Qt::RightButton);
        f.add(m_videos[15], Qt::MiddleButton);
        QCOMPARE(f.window->List1->ListCount(), 2);
        QCOMPARE(f.window->ListView1->listItemCount(), 2);
    }

    void durationsThatAreNoTimeOfDay_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("width"); // -1: no section
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("time");
        QTest::newRow("N/A") << "Input #0, mpegts\\n  Duration: N/A, start: 1.4, bitrate: N/A\\n"
                             << -1 << "00,000"
                             << "00:00:00";
        // 25 hours are 90,000 seconds and a bar of 9,000 pixels. The clock text starts over after
        // 24 hours and shows 01:00:00, so the seconds are where the full length can be read.
        QTest::newRow("25 hours count in full")
            << "  Duration: 25:00:00.00, start: 0.000000, bitrate: 1 kb/s\\n"
            << 9000 << "90,000"
            << "01:00:00";
        // The first duration wins and the 25 seconds of the second are dropped.
        QTest::newRow("two inputs: one section")
            << "  Duration: 00:00:15.00, start: 0\\n  Duration: 00:00:25.00, start: 0\\n"
            << 2 << "00,015"
            << "00:00:15";
    }
    void durationsThatAreNoTimeOfDay() {
        QFETCH(QString, reply);
        QFETCH(int, width);
        JoinerFixture f(
            fakeProbe(QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' ')), reply));
        QVERIFY(f.exposed);
        f.add(m_videos[5]);
        Form4 &w = *f.window;
        QCOMPARE(w.Picture2.Count(), width < 0 ? 1 : 2);
        QCOMPARE(w.ListView1->listItemCount(), width < 0 ? 0 : 1);
        if (width >= 0) {
            QCOMPARE(w.Picture2[2]->Width(), width);
            QCOMPARE(w.ListView1->subItem(1, 2), QString::number(width * 10));
        }
        QTEST(w.Label3[3]->Caption(), "seconds");
        QTEST(w.Label3[4]->Caption(), "time");
    }

    void aJoinInProgressAddsNothing() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        Form4 &w = *f.window;
        // Set by hand with no join running. The flag has to hold at three places: the button, the
        // output handler and AddVideoObject(). The last two are called directly below because the
        // button no longer leads to them.
        w.JoinInProgress = true;
        f.add(m_videos[15]);
        QVERIFY(f.dialogs.fileRequests.isEmpty());
        QCOMPARE(w.List1->ListCount(), 0);
        w.Text1->setText(QStringLiteral("before"));
        QString chunk = QStringLiteral("  Duration: 00:00:15.00, start: 0.000000\n");
        w.objDOS_ReceiveOutputs(chunk);
        QCOMPARE(w.Text1->Text(), QStringLiteral("before"));
        QCOMPARE(w.Picture2.Count(), 1);
        w.AddVideoObject(5);
        QCOMPARE(w.Picture2.Count(), 1);
    }

    void savedListHoldsEveryEntryWithCrLf() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        f.add(m_videos[5]);
        f.add(m_notVideo);
        f.add(m_videos[25]);
        f.add(m_videos[15]);
        // Bar 3 is the third entry because the text file has no bar: bars 2, 3 and 4 stand for
        // entries 0, 2 and 3.
        f.remove(3); // the 25 s section, third entry
        const QString saved = folder(QStringLiteral("list.txt"));
        QFile::remove(saved);
        f.save(saved);
        // Bad files and removed sections keep their line, and the last line ends in CR LF too.
        const QByteArray expected = QFile::encodeName(m_videos[5]) + "\r\n" + QFile::encodeName(m_notVideo) +
                                    "\r\n Deleted Section \r\n" + QFile::encodeName(m_videos[15]) + "\r\n";
        QCOMPARE(readAll(saved), expected);

        const forms::FileDialogRequest &asked = f.dialogs.fileRequests.constLast();
        QCOMPARE(asked.kind, forms::FileDialogKind::Save);
        QCOMPARE(asked.title, QStringLiteral("Save Video File List"));
        QCOMPARE(asked.filter, QStringLiteral("Text File (*.txt)|*.txt"));
        QVERIFY(asked.fileName.isEmpty());
        QVERIFY(asked.confirmOverwrite);
        QVERIFY(f.dialogs.messages.isEmpty());

        // Chosen again (the dialog asked first), the file is replaced whole.
        f.remove(2);
        f.save(saved);
        QCOMPARE(readAll(saved), QByteArray(" Deleted Section \r\n") + QFile::encodeName(m_notVideo) +
                                     "\r\n Deleted Section \r\n" + QFile::encodeName(m_videos[15]) + "\r\n");
        // The next add asks without the overwrite question.
        f.add(m_videos[5]);
        QVERIFY(!f.dialogs.fileRequests.constLast().confirmOverwrite);
    }

    void savingANonAsciiPathWritesItsFileSystemBytes() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        const QString accented = folder(QStringLiteral("caf\u00e9 \u00fcber.mp4"));
        QVERIFY(QFile::copy(m_videos[5], accented));
        f.add(accented);
        QCOMPARE(f.window->ListView1->subItem(1, 1), QStringLiteral("caf\u00e9 \u00fcber.mp4"));
        const QString saved = folder(QStringLiteral("accented.txt"));
        f.save(saved);
        // The list view shows the name as text, while the saved file holds the bytes the file
        // system uses for it.
        QCOMPARE(readAll(saved), QFile::encodeName(accented) + "\r\n");
    }

    void anEmptyListSavesAnEmptyFileAndAFailureIsShown() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        const QString saved = folder(QStringLiteral("empty.txt"));
        f.save(saved);
        QVERIFY(QFileInfo::exists(saved));
        QCOMPARE(readAll(saved), QByteArray());

        const QString nowhere = folder(QStringLiteral("no such folder/list.txt"));
        // The folder does not exist, so the file cannot be opened for writing; the message has to
        // name the path.
        f.save(nowhere);
        QVERIFY(!QFileInfo::exists(nowhere));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.dialogs.messages.constFirst().text.contains(nowhere));
        QCOMPARE(f.dialogs.messages.constFirst().icon, forms::MsgIcon::Exclamation);

        // A cancelled dialog writes nothing and shows nothing.
        testmouse::clickOn(f.window->Label1[2]);
        QCOMPARE(f.dialogs.messages.size(), 1);
    }

    void aWindowClosedDuringItsProbeOutlivesTheProbe() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        QPointer<Form4> window = f.window;
        bool closed = false;
        bool aliveAfterClose = false;
        // The close comes from inside the run, and deferred deletions are carried out there, as a
        // nested event loop would.
        connect(window->Text1, &forms::TextBox::Change, window, [&] {
            // Text1 changes more than once during a run, so without this the window would be
            // closed again on a later change.
            if (closed)
                return;
            closed = true;
            window->close();
            // Carries out at once a deletion the close may have queued, while the probe is still
            // running further up the stack; a window deleted here would leave the run working on
            // freed memory.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveAfterClose = !window.isNull();
        });
        f.add(m_videos[15]);
        QVERIFY(closed);
        QVERIFY(aliveAfterClose);
        QVERIFY(!f.state.joinerWindow);
        // Once the run is over the closed window goes.
        QTRY_VERIFY(!window);
    }
};

QTEST_MAIN(Form4SectionsTest)
#include "test_form4_sections.moc"
