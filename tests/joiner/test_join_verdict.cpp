/*
 * Runs whole joins through JoinFixture and checks the status line, the message boxes and the files
 * on disk. initTestCase makes one source video for the whole run; init gives every data row its
 * own program and cache folder, so an ffmpeg that one row replaces or removes is not met by the
 * next. A test copies the video into a new section folder, queues any dialog answers, calls join
 * and then reads what the fixture recorded. Two tests put a script in ffmpeg's place or take the
 * tool away, and one lets the real tool write the same output twice.
 */
#include "fixtures/file_bytes.h"
#include "fixtures/media.h"
#include "joiner/join_fixture.h"
#include "shared/captured_ffmpeg_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// A join is a success only when its output is a file this run made or changed, and a failure box
// names the cause, not the tool's noise.

namespace {

// The modification time to the nanosecond, and the inode.
struct Stamp {
    timespec modified{};
    ino_t inode = 0;
};

// A failed stat gives the zero stamp instead of stopping the test. Two failed calls then have
// equal modification times, which the last time check of outputWrittenAgainIsASuccess rejects.
Stamp stampOf(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_mtim, st.st_ino};
}

const QString Success = QStringLiteral("Your Videos have been joined successfully.");

} // namespace

class TestJoinVerdict : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void existingOutputLeftAsItWasIsNoSuccess_data();
    void existingOutputLeftAsItWasIsNoSuccess();
    void outputWrittenAgainIsASuccess_data();
    void outputWrittenAgainIsASuccess();
    void failureBoxNamesTheCause_data();
    void failureBoxNamesTheCause();

private:
    QString newFolder(const QString &name);

    // Holds the folders of all rows; QTemporaryDir removes them when the test object goes.
    QTemporaryDir m_tmp;
    QString m_video;
    QString m_program;
    QString m_cache;
    int m_serial = 0;
};

// Qt Test runs no test function when a check in here fails, so the tests can rely on m_video.
void TestJoinVerdict::initTestCase() {
    QVERIFY(m_tmp.isValid());
    testmedia::VideoSpec spec;
    spec.width = 160;
    spec.height = 90;
    spec.seconds = 2;
    m_video = testmedia::makeVideo(newFolder("media"), "A.mp4", spec);
    QVERIFY(!m_video.isEmpty());
}

void TestJoinVerdict::init() {
    m_program = testmedia::makeToolFolder(newFolder("program"));
    m_cache = newFolder("cache");
}

// The serial number keeps folders of the same name apart: the media folder is 1-media, the first
// row then gets 2-program, 3-cache and 4-sections, and the next row goes on from there.
QString TestJoinVerdict::newFolder(const QString &name) {
    const QString path = m_tmp.filePath(QStringLiteral("%1-%2").arg(++m_serial).arg(name));
    QDir().mkpath(path);
    return path;
}

void TestJoinVerdict::existingOutputLeftAsItWasIsNoSuccess_data() {
    QTest::addColumn<bool>("transcode");
    QTest::newRow("no transcode, the chosen output exists") << false;
    QTest::newRow("transcode, the intermediate file exists") << true;
}

// Exit status 0 and an existing output together look like a success. The join can tell the
// difference only by noticing that the file did not change.
void TestJoinVerdict::existingOutputLeftAsItWasIsNoSuccess() {
    QFETCH(bool, transcode);
    // An ffmpeg that ends well and writes nothing.
    testmedia::writeScript(m_program, "ffmpeg", "exit 0");
    const QString folder = newFolder("sections");
    const QString section = QDir(folder).filePath("A.mp4");
    QVERIFY(QFile::copy(m_video, section));
    // The old file lies exactly where the run would write: beside the section for the transcode
    // row, at the path answered in the file dialog for the other.
    const QString existing = QDir(folder).filePath(transcode ? "intermediate01.ts" : "joined.mp4");
    writeBytes(existing, "an older file");
    JoinFixture f(m_program, m_cache);
    f.add(section);
    if (transcode) {
        f.chooseTranscode();
        f.dialogs.answerMessage(forms::MsgResult::Yes); // replace the file this window did not write
    } else {
        f.dialogs.answerFile(existing); // the dialog has confirmed the replacement
    }
    f.join();

    QVERIFY(!f.statuses.contains("Process: Video Created."));
    QCOMPARE(f.status(), QString(transcode ? "Process: Remux Failed." : "Process: Join Failed."));
    // The transcode row has already been asked about the replacement, so the result is the last
    // box, not the first.
    const forms::MessageRequest box = f.dialogs.messages.constLast();
    QVERIFY2(!box.text.contains(Success) && !box.text.contains("remuxed into MPEG-TS files") &&
                 box.text.contains("ffmpeg wrote nothing: the existing file is as it was."),
             qPrintable(box.text));
    QCOMPARE(box.icon, forms::MsgIcon::Critical);
    // Not this run's file: it stays.
    QCOMPARE(bytesOf(existing), QByteArray("an older file"));
}

void TestJoinVerdict::outputWrittenAgainIsASuccess_data() {
    QTest::addColumn<bool>("transcode");
    QTest::newRow("no transcode") << false;
    QTest::newRow("transcode") << true;
}

// The real tool writing the same bytes again over the file of an earlier join: the same name,
// size and inode, only a later modification time.
void TestJoinVerdict::outputWrittenAgainIsASuccess() {
    QFETCH(bool, transcode);
    const QString folder = newFolder("sections");
    const QString section = QDir(folder).filePath("A.mp4");
    QVERIFY(QFile::copy(m_video, section));
    const QString output = QDir(folder).filePath(transcode ? "intermediate01.ts" : "joined.mp4");
    JoinFixture f(m_program, m_cache);
    f.add(section);
    if (transcode)
        f.chooseTranscode();
    const QString done = transcode ? "Process: Sections Remuxed." : "Process: Video Created.";
    QList<QByteArray> bytes;
    QList<Stamp> stamps;
    // The first pass makes the output and the second writes over it, within one fixture.
    for (int join = 0; join < 2; ++join) {
        // An answer is queued for each plain join. The transcode row queues none, even when
        // intermediate01.ts exists on the second pass, because this same window wrote it.
        if (!transcode)
            f.dialogs.answerFile(output);
        f.join();
        QCOMPARE(f.status(), done);
        // One box per join: a question about replacing the file would raise the count.
        QCOMPARE(f.dialogs.messages.size(), join + 1);
        QCOMPARE(f.dialogs.messages.constLast().icon, forms::MsgIcon::Exclamation);
        bytes << bytesOf(output);
        stamps << stampOf(output);
    }
    // Two empty results would also compare equal in the next check.
    QVERIFY(!bytes[0].isEmpty());
    QCOMPARE(bytes[1], bytes[0]);
    // The same inode shows that the file was written in place, not replaced by a new one, so the
    // inode cannot be what tells the two joins apart.
    QCOMPARE(stamps[1].inode, stamps[0].inode);
    QVERIFY(stamps[1].modified.tv_sec != stamps[0].modified.tv_sec ||
            stamps[1].modified.tv_nsec != stamps[0].modified.tv_nsec);
    QVERIFY(qAbs(testmedia::probe(output).duration - testmedia::probe(section).duration) <= 0.2);
}

void TestJoinVerdict::failureBoxNamesTheCause_data() {
    QTest::addColumn<QString>("reply");   // what the fake ffmpeg prints; empty: no ffmpeg at all
    QTest::addColumn<int>("status");      // its exit status
    QTest::addColumn<QStringList>("box"); // the box's lines after its first
    // The reply begins with the banner, yet no expected line comes from it: the box has to leave
    // it out.
    QTest::newRow("stopped by SIGTERM after progress")
        << QString::fromUtf8(captured::Banner) + captured::StoppedJoin << 255
        << QStringList{"ffmpeg ended with status 255.", "Exiting normally, received signal 15."};
    QTest::newRow("full disk")
        << QString::fromUtf8(captured::Banner) + captured::FullDiskJoin << 1
        << QStringList{"ffmpeg ended with status 1.", "av_interleaved_write_frame(): No space left on device",
                       "Error writing trailer of full/joined.mp4: No space left on device",
                       "Error closing file full/joined.mp4: No space left on device", "Conversion failed!"};
    QTest::newRow("missing tool") << QString() << 0 << QStringList{"ffmpeg could not be started: <ffmpeg>"};
}

// The fake tool prints the real tool's output in that failure.
void TestJoinVerdict::failureBoxNamesTheCause() {
    QFETCH(QString, reply);
    QFETCH(int, status);
    QFETCH(QStringList, box);
    const QString ffmpeg = QDir(m_program).filePath("ffmpeg");
    // Needed for the row with no ffmpeg at all; the other rows put their script in its place.
    QFile::remove(ffmpeg);
    if (!reply.isEmpty()) {
        // Printing the reply from a file spares quoting its line breaks and quotes for the shell.
        const QString replyFile = m_tmp.filePath(QStringLiteral("reply-%1").arg(m_serial));
        writeBytes(replyFile, reply.toUtf8());
        testmedia::writeScript(m_program, "ffmpeg",
                               QStringLiteral("cat '%1'; exit %2").arg(replyFile).arg(status));
    }
    const QString folder = newFolder("sections");
    const QString section = QDir(folder).filePath("A.mp4");
    QVERIFY(QFile::copy(m_video, section));
    JoinFixture f(m_program, m_cache);
    f.add(section);
    f.dialogs.answerFile(QDir(folder).filePath("joined.mp4"));
    f.join();

    QCOMPARE(f.status(), QString("Process: Join Failed."));
    QCOMPARE(f.dialogs.messages.size(), 1);
    QStringList expected{"Your Videos could not be joined."};
    // The tool's path is known only once init has made the folder, so the table carries a marker
    // that is replaced here.
    for (const QString &line : box)
        expected << QString(line).replace("<ffmpeg>", ffmpeg);
    // Comparing the whole list of lines also catches noise that was let through and a changed
    // order.
    QCOMPARE(f.dialogs.messages[0].text.split('\n'), expected);
}

QTEST_MAIN(TestJoinVerdict)
#include "test_join_verdict.moc"
