/*
 * Runs whole joins from the window and checks what they leave behind: files on disk, status texts
 * and message boxes. Three short videos are made once; before each test init creates a new program
 * folder and cache folder. A test adds sections to a JoinFixture, queues the answers for the
 * dialogs and calls join(), which returns when the run has ended, so answers and timers must be
 * set up before it. Without transcoding, the sections are listed in files.txt and joined into the
 * file chosen in the save dialog. With transcoding, no file is asked for and each section becomes
 * an intermediate .ts file in the sections' folder.
 */
#include "fixtures/file_bytes.h"
#include "fixtures/media.h"
#include "joiner/join_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

// The MD5 of every packet of the file's first picture stream, as the streams were stored.
QStringList videoPacketHashes(const QString &file) {
    // Copying the stream leaves its packets as they are, so equal hashes in two files mean that
    // the picture was not encoded again. The dash sends the result to standard output.
    const QString out =
        testmedia::runTool(QStringLiteral(QUORVEL_SYSTEM_FFMPEG),
                           {"-v", "error", "-i", file, "-map", "0:v:0", "-c", "copy", "-f", "framemd5", "-"});
    QStringList hashes;
    for (const QString &line : out.split('\n', Qt::SkipEmptyParts)) {
        // Lines that start with # are the header. In the others the hash is the last field, after
        // the last comma, padded with blanks.
        if (!line.startsWith('#'))
            hashes << line.section(',', -1).trimmed();
    }
    return hashes;
}

// The output options strip section names and keys, so only the values remain, one to a line:
// asking for codec_name on a file with picture and sound gives "h264" and "aac" on two lines.
QString ffprobeField(const QString &file, const QString &entries) {
    return testmedia::runTool(QStringLiteral(QUORVEL_SYSTEM_FFPROBE),
                              {"-v", "error", "-show_entries", entries, "-of", "default=nw=1:nk=1", file})
        .trimmed();
}

// A folder that even this user cannot write into; false when none can be made here.
bool makeReadOnly(const QString &folder) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup);
    // access() asks what this process can really do; the permission bits alone would mislead for
    // the superuser.
    if (access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return true;
    // The superuser writes through permissions; the immutable flag stops it where it is allowed.
    testmedia::runTool(QStringLiteral("chattr"), {"+i", folder});
    // Asked again because chattr may be missing or refused. The callers skip their test when this
    // gives false.
    return access(QFile::encodeName(folder).constData(), W_OK) != 0;
}

// The flag must go first, since permissions cannot be changed while it is set. Where it was never
// set, the chattr call changes nothing. Without this the temporary folder could not be emptied at
// the end.
void makeWritable(const QString &folder) {
    testmedia::runTool(QStringLiteral("chattr"), {"-i", folder});
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Tests of failed or partial runs also look for this text, to be sure it is absent.
const QString Success = QStringLiteral("Your Videos have been joined successfully.");

} // namespace

// The three videos are shared by all tests and must stay unchanged. Tests that transcode add
// copies, because the intermediates are written next to the sections.
class TestJoin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls init and cleanup around each test and around each row of a test with data.
    void init();
    void cleanup();

    void joinsTheSectionsNotRemoved();
    void transcodeRemuxesEachSection();
    void foreignIntermediateReplacedOnlyWhenAgreed();
    void awkwardPathsJoin_data();
    void awkwardPathsJoin();
    void outputThatIsASectionIsRefused_data();
    void outputThatIsASectionIsRefused();
    void intermediateThatIsASectionIsSkipped();
    void failedToolIsNoSuccess_data();
    void failedToolIsNoSuccess();
    void existingOutputIsReplacedOnceTheDialogConfirmed();
    void cancelledDialogDoesNothing();
    void lineBreakInAPathIsRefused();
    void entriesWithoutDurationAreLeftOut_data();
    void entriesWithoutDurationAreLeftOut();
    void readOnlyProgramFolderUsesTheCacheFolder();
    void listFileThatCannotBeWrittenRunsNoTool_data();
    void listFileThatCannotBeWrittenRunsNoTool();
    void modeSwitchedDuringTheWait();
    void closedDuringTheWaitRunsNoTool();
    void secondJoinDuringTheWaitIsIgnored();

private:
    QString newFolder(const QString &name);
    QString copyOf(const QString &source, const QString &folder, const QString &name);

    QTemporaryDir m_tmp;
    // A lasts 2 seconds, B and C last 3 each.
    QString m_a, m_b, m_c;
    QString m_program; // this test's program folder, with links to the real tools
    QString m_cache;
    // Counts the folders made so far, so that no two share a path.
    int m_serial = 0;
    // Folders that cleanup must make writable again.
    QStringList m_readOnly;
};

void TestJoin::initTestCase() {
    QVERIFY(m_tmp.isValid());
    const QString media = newFolder("media");
    testmedia::VideoSpec spec;
    spec.seconds = 2;
    m_a = testmedia::makeVideo(media, "A.mp4", spec);
    // C is made with the same 3 seconds. A differs from both, so a join of the wrong sections
    // tends to show in the total length.
    spec.seconds = 3;
    m_b = testmedia::makeVideo(media, "B.mp4", spec);
    m_c = testmedia::makeVideo(media, "C.mp4", spec);
    // A video that could not be made stops the whole run here, before tests fail for that reason.
    QVERIFY(!m_a.isEmpty() && !m_b.isEmpty() && !m_c.isEmpty());
}

// Each test starts without a files.txt, so one found afterwards was written by that test.
void TestJoin::init() {
    m_program = testmedia::makeToolFolder(newFolder("program"));
    m_cache = newFolder("cache");
}

// Also runs after a failed check, which returns from the test early; restoring the folders at the
// end of a test would be missed then.
void TestJoin::cleanup() {
    for (const QString &folder : std::as_const(m_readOnly))
        makeWritable(folder);
    m_readOnly.clear();
}

QString TestJoin::newFolder(const QString &name) {
    // The number makes repeated names distinct: the first folder is "1-media", and the first init
    // then makes "2-program" and "3-cache".
    const QString path = m_tmp.filePath(QStringLiteral("%1-%2").arg(++m_serial).arg(name));
    QDir().mkpath(path);
    return path;
}

// QFile::copy does not overwrite, so the name must be new in that folder.
QString TestJoin::copyOf(const QString &source, const QString &folder, const QString &name) {
    const QString path = QDir(folder).filePath(name);
    QFile::copy(source, path);
    return path;
}

// The plain case from start to end: three sections, the second removed, joined without
// transcoding.
void TestJoin::joinsTheSectionsNotRemoved() {
    JoinFixture f(m_program, m_cache);
    f.add(m_a);
    f.add(m_b);
    f.add(m_c);
    // Rows count from 1, so this removes B and leaves A and C.
    f.removeRow(2);
    const QString out = QDir(newFolder("out")).filePath("joined.mp4");
    f.dialogs.answerFile(out);
    f.join();

    QCOMPARE(f.saveRequests().size(), 1);
    QCOMPARE(f.saveRequests()[0].kind, forms::FileDialogKind::Save);
    QCOMPARE(f.saveRequests()[0].title, QString("Save Video As"));
    QCOMPARE(f.saveRequests()[0].filter, QString("MP4 File (*.mp4)|*.mp4"));
    // Compared as bytes, to pin down the quotes, the UTF-8 paths, the order and the CR LF after
    // each line, the last one included.
    QCOMPARE(bytesOf(QDir(m_program).filePath("files.txt")),
             "file '" + m_a.toUtf8() + "'\r\nfile '" + m_c.toUtf8() + "'\r\n");
    QCOMPARE(f.statuses, QStringList({"Process: Creating List Index", "Process: Joining Your Videos...",
                                      "Process: Video Created."}));
    // The flag stays set after a finished join. It does not block another one:
    // transcodeRemuxesEachSection joins again with it set.
    QVERIFY(f.window->JoinInProgress);
    QCOMPARE(f.dialogs.messages.size(), 1);
    const forms::MessageRequest box = f.dialogs.messages[0];
    QCOMPARE(box.text, Success);
    QCOMPARE(box.buttons, forms::MsgButtons::OKCancel);
    QCOMPARE(box.icon, forms::MsgIcon::Exclamation);
    QCOMPARE(box.title, QString("Quorvel"));

    // 2 + 3 = 5 seconds, give or take 0.04 for rounding in the container.
    const double expected = testmedia::probe(m_a).duration + testmedia::probe(m_c).duration;
    QVERIFY2(qAbs(testmedia::probe(out).duration - expected) <= 0.04,
             qPrintable(QString::number(testmedia::probe(out).duration)));
    // Copied, not encoded again: the picture packets are A's, then C's. The first packet of each
    // section may carry its parameter sets in-band after the join, so those two are not compared.
    const QStringList a = videoPacketHashes(m_a);
    const QStringList c = videoPacketHashes(m_c);
    const QStringList joined = videoPacketHashes(out);
    QCOMPARE(joined.size(), a.size() + c.size());
    // Leaves out index 0 and index a.size(), the first packet of each section. If A had 50
    // packets, 1 to 49 would be compared with A and 51 onwards with C.
    QCOMPARE(joined.mid(1, a.size() - 1), a.mid(1));
    QCOMPARE(joined.mid(a.size() + 1), c.mid(1));
    QCOMPARE(ffprobeField(out, "stream=codec_name"), QString("h264\naac"));
}

// In this mode each section is remuxed into a file of its own, named after its place in the full
// list, removed rows included: A and C give 01 and 03, and no 02 appears.
void TestJoin::transcodeRemuxesEachSection() {
    const QString folder = newFolder("sections");
    JoinFixture f(m_program, m_cache);
    f.add(copyOf(m_a, folder, "A.mp4"));
    f.add(copyOf(m_b, folder, "B.mp4"));
    f.add(copyOf(m_c, folder, "C.mp4"));
    f.removeRow(2);
    f.chooseTranscode();
    f.join();

    const QString first = QDir(folder).filePath("intermediate01.ts");
    const QString third = QDir(folder).filePath("intermediate03.ts");
    // No output file is chosen in this mode, so the save dialog must not open.
    QVERIFY(f.saveRequests().isEmpty());
    QVERIFY(f.window->JoinInProgress);
    QCOMPARE(ffprobeField(first, "format=format_name"), QString("mpegts"));
    QCOMPARE(ffprobeField(third, "format=format_name"), QString("mpegts"));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath("intermediate02.ts")));
    // List2 numbers the sections not removed, so its second name is not a file that was made.
    QCOMPARE(f.window->List2->entries(), QStringList({first, QDir(folder).filePath("intermediate02.ts")}));
    // The status counts through the full list too, and names 02 although that section was removed
    // and no file was made for it.
    QCOMPARE(f.statuses, QStringList({"Process: Creating List Index", "Process: Transcoding Video 01",
                                      "Process: Transcoding Video 02", "Process: Transcoding Video 03",
                                      "Process: Sections Remuxed."}));
    QCOMPARE(f.dialogs.messages.size(), 1);
    const QString text = f.dialogs.messages[0].text;
    QVERIFY2(text.contains("remuxed into MPEG-TS files") && text.contains(first) && text.contains(third),
             qPrintable(text));
    QVERIFY(!text.contains(Success));
    // The list file belongs to the other mode and must not be written here.
    QVERIFY(!QFileInfo::exists(QDir(m_program).filePath("files.txt")));

    // The window's own files are written again without a question.
    QFile::resize(first, 10);
    // The file was cut to 10 bytes, so it can be MPEG-TS again only if this run rewrote it. Just
    // one more message, the report, shows that no question was asked.
    f.join();
    QCOMPARE(f.dialogs.messages.size(), 2);
    QCOMPARE(ffprobeField(first, "format=format_name"), QString("mpegts"));
}

// A file that already bears an intermediate's name but was not made by this window may be the
// user's, so it is replaced only after a Yes.
void TestJoin::foreignIntermediateReplacedOnlyWhenAgreed() {
    const QString folder = newFolder("sections");
    const QString mine = QDir(folder).filePath("intermediate01.ts");
    writeBytes(mine, "the user's own file");
    JoinFixture f(m_program, m_cache);
    f.add(copyOf(m_a, folder, "A.mp4"));
    f.chooseTranscode();

    f.dialogs.answerMessage(forms::MsgResult::No);
    f.join();
    // The question comes first, then the report, which names the file that was kept.
    QCOMPARE(f.dialogs.messages.size(), 2);
    QVERIFY(f.dialogs.messages[0].text.contains(mine));
    QCOMPARE(f.dialogs.messages[0].buttons, forms::MsgButtons::YesNo);
    QCOMPARE(bytesOf(mine), QByteArray("the user's own file"));
    QVERIFY(f.dialogs.messages[1].text.contains("the existing file was kept: " + mine));
    QCOMPARE(f.status(), QString("Process: Nothing Remuxed."));

    // The first run wrote nothing, so the file is still a foreign one and the second run needs an
    // answer again.
    f.dialogs.answerMessage(forms::MsgResult::Yes);
    f.join();
    QCOMPARE(ffprobeField(mine, "format=format_name"), QString("mpegts"));
    QCOMPARE(f.status(), QString("Process: Sections Remuxed."));
    QVERIFY(f.dialogs.messages.constLast().text.contains(mine));
}

void TestJoin::awkwardPathsJoin_data() {
    QTest::addColumn<bool>("transcode");
    QTest::newRow("no transcode") << false;
    QTest::newRow("transcode") << true;
}

// Quotes, backslashes, blanks, a dollar sign and a semicolon must pass unchanged through the list
// file and the tool's arguments, whether they stand in the program folder, the sections or the
// output.
void TestJoin::awkwardPathsJoin() {
    QFETCH(bool, transcode);
    const QString program = testmedia::makeToolFolder(newFolder("it's a\\program"));
    const QString folder = newFolder("my 'v\\ids");
    JoinFixture f(program, m_cache);
    const QString a = copyOf(m_a, folder, "it's a\\b c.mp4");
    const QString c = copyOf(m_c, folder, "$x; 'c'.mp4");
    f.add(a);
    f.add(c);
    if (transcode)
        f.chooseTranscode();
    // Used only without transcoding; in the other mode no dialog opens and the answer stays in the
    // queue.
    const QString out = QDir(folder).filePath("joined 'out' \\.mp4");
    f.dialogs.answerFile(out);
    f.join();
    if (transcode) {
        QCOMPARE(f.status(), QString("Process: Sections Remuxed."));
        QCOMPARE(ffprobeField(QDir(folder).filePath("intermediate01.ts"), "format=format_name"),
                 QString("mpegts"));
        QCOMPARE(ffprobeField(QDir(folder).filePath("intermediate02.ts"), "format=format_name"),
                 QString("mpegts"));
    } else {
        QCOMPARE(f.status(), QString("Process: Video Created."));
        // Within single quotes the list format has no escape, so a quote is written as '\'':
        // close, escaped quote, open again. The backslash before "b c" stays as it is.
        QVERIFY(bytesOf(QDir(program).filePath("files.txt")).contains("it'\\''s a\\b c.mp4"));
        const double expected = testmedia::probe(a).duration + testmedia::probe(c).duration;
        QVERIFY(qAbs(testmedia::probe(out).duration - expected) <= 0.04);
    }
}

// A value with %1 is a path in the sections' folder. "link:" and "hard:" stand for links that the
// test makes itself.
void TestJoin::outputThatIsASectionIsRefused_data() {
    QTest::addColumn<QString>("spelling");
    QTest::newRow("same path") << "%1/B.mp4";
    QTest::newRow("dot in the path") << "%1/./B.mp4";
    QTest::newRow("through a link") << "link:";
    QTest::newRow("hard link") << "hard:";
}

// Writing the output would destroy a section that is still to be read, so the join must see that
// both are one file, however the path is spelled.
void TestJoin::outputThatIsASectionIsRefused() {
    QFETCH(QString, spelling);
    const QString folder = newFolder("sections");
    const QString b = copyOf(m_b, folder, "B.mp4");
    QString out = spelling.endsWith(':') ? QString() : spelling.arg(folder);
    if (spelling == "link:") {
        out = QDir(newFolder("elsewhere")).filePath("B.mp4");
        QVERIFY(QFile::link(b, out));
    } else if (spelling == "hard:") {
        out = QDir(newFolder("elsewhere")).filePath("other.mp4");
        // A hard link has a path of its own and nothing to resolve, so comparing paths cannot find
        // it; only the identity of the file can.
        QVERIFY(::link(QFile::encodeName(b).constData(), QFile::encodeName(out).constData()) == 0);
    }
    const QByteArray before = bytesOf(b);
    JoinFixture f(m_program, m_cache);
    f.add(copyOf(m_a, folder, "A.mp4"));
    f.add(b);
    f.dialogs.answerFile(out);
    f.join();

    QCOMPARE(bytesOf(b), before);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.messages[0].text.contains("cannot be saved over one of its sections"),
             qPrintable(f.dialogs.messages[0].text));
    QCOMPARE(f.status(), QString("Process: Join Refused."));
    QVERIFY(!f.window->JoinInProgress);
    // The refusal comes before anything is written, the list file included.
    QVERIFY(!QFileInfo::exists(QDir(m_program).filePath("files.txt")));
}

// A section that would be its own output is left out and reported, and its bytes stay as they
// were.
void TestJoin::intermediateThatIsASectionIsSkipped() {
    const QString folder = newFolder("sections");
    // Entry 0's intermediate is itself; entry 1's intermediate would be entry 0.
    const QString ts = QDir(folder).filePath("intermediate01.ts");
    testmedia::runTool(QStringLiteral(QUORVEL_SYSTEM_FFMPEG),
                       {"-v", "error", "-i", m_a, "-c", "copy", "-f", "mpegts", "-y", ts});
    const QByteArray before = bytesOf(ts);
    // Without this, an empty file before and after would pass the comparison.
    QVERIFY(!before.isEmpty());
    JoinFixture f(m_program, m_cache);
    f.add(ts);
    f.add(copyOf(m_c, folder, "C.mp4"));
    f.chooseTranscode();
    f.join();

    QCOMPARE(bytesOf(ts), before);
    // One skipped section does not stop the others: the second is still remuxed, under its own
    // number.
    QCOMPARE(ffprobeField(QDir(folder).filePath("intermediate02.ts"), "format=format_name"),
             QString("mpegts"));
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.messages[0].text.contains("its intermediate file is one of the sections: " + ts),
             qPrintable(f.dialogs.messages[0].text));
}

// Each row gives the body of a script that takes the place of ffmpeg, and the text that the error
// message must contain.
void TestJoin::failedToolIsNoSuccess_data() {
    QTest::addColumn<QString>("script"); // empty: no ffmpeg at all
    QTest::addColumn<bool>("transcode");
    QTest::addColumn<QString>("cause");
    // The loop leaves the last argument, the output path, in $last. The script puts a few bytes
    // there, writes an error and fails, like a tool that breaks off halfway.
    const QString partial = "for a; do last=$a; done; printf partial > \"$last\"; "
                            "echo 'Error opening input files' >&2; exit 1";
    QTest::newRow("exit 1, partial output")
        << partial << false << "ffmpeg ended with status 1.\nError opening input";
    // A status of 0 is not enough; the output must exist as well.
    QTest::newRow("exit 0, no file") << "exit 0" << false << "ffmpeg wrote no file.";
    QTest::newRow("missing tool") << "" << false << "ffmpeg could not be started: ";
    QTest::newRow("transcode, exit 1") << partial << true << "ffmpeg ended with status 1.";
}

// Whatever way the tool fails, there must be one critical message with the cause, no success text
// and no partial file.
void TestJoin::failedToolIsNoSuccess() {
    QFETCH(QString, script);
    QFETCH(bool, transcode);
    QFETCH(QString, cause);
    const QString program = testmedia::makeToolFolder(newFolder("fake"));
    if (script.isEmpty())
        QFile::remove(QDir(program).filePath("ffmpeg"));
    else
        testmedia::writeScript(program, "ffmpeg", script);
    const QString folder = newFolder("sections");
    JoinFixture f(program, m_cache);
    f.add(copyOf(m_a, folder, "A.mp4"));
    if (transcode)
        f.chooseTranscode();
    const QString out = QDir(folder).filePath("joined.mp4");
    f.dialogs.answerFile(out);
    f.join();

    QVERIFY(!f.statuses.contains("Process: Video Created."));
    QCOMPARE(f.dialogs.messages.size(), 1);
    const QString text = f.dialogs.messages[0].text;
    QVERIFY2(!text.contains(Success) && text.contains(cause), qPrintable(text));
    QCOMPARE(f.dialogs.messages[0].icon, forms::MsgIcon::Critical);
    // What the failed run wrote is gone.
    QVERIFY(!QFileInfo::exists(out));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath("intermediate01.ts")));
    QCOMPARE(f.status(), QString(transcode ? "Process: Remux Failed." : "Process: Join Failed."));
}

// The user agrees to the overwrite in the save dialog, so the join must replace the file without a
// further question.
void TestJoin::existingOutputIsReplacedOnceTheDialogConfirmed() {
    const QString out = QDir(newFolder("out")).filePath("joined.mp4");
    writeBytes(out, "an older file");
    JoinFixture f(m_program, m_cache);
    f.add(m_a);
    f.dialogs.answerFile(out);
    f.join();

    // The prompt is on for the request, but the dialog's property is off again afterwards.
    QVERIFY(f.saveRequests()[0].confirmOverwrite);
    QVERIFY(!f.window->CDialog.OverwritePrompt);
    QCOMPARE(f.status(), QString("Process: Video Created."));
    // The older file held plain text, so a matching duration proves that it was replaced.
    QVERIFY(qAbs(testmedia::probe(out).duration - testmedia::probe(m_a).duration) <= 0.04);
}

// With no answer queued, the save dialog counts as cancelled. Only the first status has been set
// by then, and no list is written.
void TestJoin::cancelledDialogDoesNothing() {
    JoinFixture f(m_program, m_cache);
    f.add(m_a);
    f.join();
    QCOMPARE(f.saveRequests().size(), 1);
    QCOMPARE(f.statuses, QStringList({"Process: Creating List Index"}));
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(!f.window->JoinInProgress);
    QVERIFY(!QFileInfo::exists(QDir(m_program).filePath("files.txt")));
}

// The list file gives each section one line, so a path with a line break cannot be listed. File
// names may hold one, however, and the copy is checked to exist so that the path alone is the
// cause.
void TestJoin::lineBreakInAPathIsRefused() {
    const QString folder = newFolder("sections");
    const QString broken = copyOf(m_c, folder, "two\nlines.mp4");
    QVERIFY(QFileInfo::exists(broken));
    const QString list = QDir(m_program).filePath("files.txt");
    writeBytes(list, "an earlier list");
    JoinFixture f(m_program, m_cache);
    f.add(m_a);
    f.add(broken);
    f.dialogs.answerFile(QDir(folder).filePath("joined.mp4"));
    f.join();

    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages[0].text.contains("holds a line break"));
    // The refusal comes before the list is opened, so the earlier one survives.
    QCOMPARE(bytesOf(list), QByteArray("an earlier list"));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath("joined.mp4")));
    QVERIFY(!f.window->JoinInProgress);
}

void TestJoin::entriesWithoutDurationAreLeftOut_data() {
    QTest::addColumn<bool>("transcode");
    QTest::newRow("no transcode") << false;
    QTest::newRow("transcode") << true;
}

// A text file among the sections must not spoil the join: it is left out and named in the final
// message, and the other sections go through.
void TestJoin::entriesWithoutDurationAreLeftOut() {
    QFETCH(bool, transcode);
    const QString folder = newFolder("sections");
    const QString text = QDir(folder).filePath("notes.txt");
    writeBytes(text, "no video");
    JoinFixture f(m_program, m_cache);
    f.add(copyOf(m_a, folder, "A.mp4"));
    f.add(text);
    f.add(copyOf(m_c, folder, "C.mp4"));
    if (transcode)
        f.chooseTranscode();
    f.dialogs.answerFile(QDir(folder).filePath("joined.mp4"));
    f.join();

    // value(0) gives an empty request when there was no message, so the check fails with a
    // printout and does not read past the list.
    const QString box = f.dialogs.messages.value(0).text;
    QVERIFY2(box.contains("Left out, as no duration was found for them:\n" + text), qPrintable(box));
    if (transcode) {
        QCOMPARE(f.status(), QString("Process: Sections Remuxed."));
        QVERIFY(box.contains(QDir(folder).filePath("intermediate01.ts")));
        // The left out entry keeps its number, so C is still 03 and 02 is missing.
        QVERIFY(box.contains(QDir(folder).filePath("intermediate03.ts")));
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath("intermediate02.ts")));
    } else {
        QCOMPARE(f.status(), QString("Process: Video Created."));
        QVERIFY(!bytesOf(QDir(m_program).filePath("files.txt")).contains("notes.txt"));
    }
}

// When the program folder cannot be written, the list goes to the cache folder. The old list names
// a file that does not exist, so a join that read it could not give the expected length.
void TestJoin::readOnlyProgramFolderUsesTheCacheFolder() {
    const QString stale = QDir(m_program).filePath("files.txt");
    writeBytes(stale, "file '/nowhere/stale.mp4'\r\n");
    if (!makeReadOnly(m_program))
        QSKIP("no folder can be made read-only for this user here");
    // Noted at once, so that cleanup restores the folder even if a later check fails.
    m_readOnly << m_program;
    JoinFixture f(m_program, m_cache);
    f.add(m_a);
    f.add(m_c);
    const QString out = QDir(newFolder("out")).filePath("joined.mp4");
    f.dialogs.answerFile(out);
    f.join();

    QCOMPARE(f.status(), QString("Process: Video Created."));
    QCOMPARE(bytesOf(stale), QByteArray("file '/nowhere/stale.mp4'\r\n"));
    QCOMPARE(bytesOf(QDir(JoinFixture::cacheFolder()).filePath("files.txt")),
             "file '" + m_a.toUtf8() + "'\r\nfile '" + m_c.toUtf8() + "'\r\n");
    const double expected = testmedia::probe(m_a).duration + testmedia::probe(m_c).duration;
    QVERIFY(qAbs(testmedia::probe(out).duration - expected) <= 0.04);
}

void TestJoin::listFileThatCannotBeWrittenRunsNoTool_data() {
    QTest::addColumn<QString>("blocker");
    QTest::newRow("files.txt is a folder") << "folder";
    QTest::newRow("no folder can be written") << "nowhere";
}

// Without a list of its own the join must stop before ffmpeg starts, or the tool would work from a
// missing or old list.
void TestJoin::listFileThatCannotBeWrittenRunsNoTool() {
    QFETCH(QString, blocker);
    const QString program = testmedia::makeToolFolder(newFolder("fake"));
    const QString ran = m_tmp.filePath(QStringLiteral("ran-%1").arg(m_serial));
    testmedia::writeScript(program, "ffmpeg", "touch '" + ran + "'");
    QString cache = m_cache;
    if (blocker == "folder") {
        // The inner folder keeps files.txt from being empty, so it cannot be removed as a file or
        // as an empty folder.
        QDir().mkpath(QDir(program).filePath("files.txt/inner"));
    } else {
        if (!makeReadOnly(program))
            QSKIP("no folder can be made read-only for this user here");
        m_readOnly << program;
        const QString file = m_tmp.filePath("a-file");
        writeBytes(file, "x");
        cache = file + "/cache"; // under a file: it can never be made
    }
    JoinFixture f(program, cache);
    f.add(m_a);
    f.dialogs.answerFile(m_tmp.filePath("joined.mp4"));
    f.join();

    QVERIFY(!QFileInfo::exists(ran));
    QCOMPARE(f.status(), QString("Process: Join Failed."));
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(
        f.dialogs.messages[0].text.contains(blocker == "folder" ? "could not be deleted" : "No folder could"),
        qPrintable(f.dialogs.messages[0].text));
}

// The join waits for a while before it starts a tool, and events are handled meanwhile. The mode
// that counts is the one set when the wait ends: the path was already chosen, yet no joined file
// appears.
void TestJoin::modeSwitchedDuringTheWait() {
    const QString folder = newFolder("sections");
    JoinFixture f(m_program, m_cache);
    f.add(copyOf(m_a, folder, "A.mp4"));
    const QString out = QDir(folder).filePath("joined.mp4");
    f.dialogs.answerFile(out);
    // 300 ms falls within the wait, which closedDuringTheWaitRunsNoTool shows to last at least a
    // second.
    QTimer::singleShot(300, [&f] { f.chooseTranscode(); });
    f.join();

    QVERIFY(!QFileInfo::exists(out));
    QCOMPARE(ffprobeField(QDir(folder).filePath("intermediate01.ts"), "format=format_name"),
             QString("mpegts"));
    QCOMPARE(f.status(), QString("Process: Sections Remuxed."));
}

// Closing the window in the wait cancels the join silently, with no tool run and no message.
void TestJoin::closedDuringTheWaitRunsNoTool() {
    const QString program = testmedia::makeToolFolder(newFolder("fake"));
    const QString ran = m_tmp.filePath(QStringLiteral("ran-%1").arg(m_serial));
    testmedia::writeScript(program, "ffmpeg", "touch '" + ran + "'");
    JoinFixture f(program, m_cache);
    f.add(m_a);
    f.dialogs.answerFile(m_tmp.filePath("joined.mp4"));
    // With the window as context, the timer is dropped if the window is destroyed before it fires.
    QTimer::singleShot(300, f.window, [&f] { f.window->close(); });
    QElapsedTimer clock;
    clock.start();
    f.join();
    // The close comes after 300 ms, but join() still returns only after the full wait, so the
    // window has to outlive its own closing until then.
    QVERIFY(clock.elapsed() >= 1000);
    QVERIFY(!QFileInfo::exists(ran));
    QVERIFY(f.dialogs.messages.isEmpty());
    // Alive until the join had returned, then gone.
    QTRY_VERIFY(f.window.isNull());
}

// A second click in the wait must not open a dialog, start a tool or fill the list again.
void TestJoin::secondJoinDuringTheWaitIsIgnored() {
    const QString program = testmedia::makeToolFolder(newFolder("counting"));
    const QString log = m_tmp.filePath(QStringLiteral("runs-%1").arg(m_serial));
    // Adds a line to the log for each start and then hands over to the real ffmpeg with the same
    // arguments, so runs are counted while the join still gives a real file.
    testmedia::writeScript(program, "ffmpeg",
                           "echo run >> '" + log + "'; exec '" QUORVEL_SYSTEM_FFMPEG "' \"$@\"");
    JoinFixture f(program, m_cache);
    f.add(m_a);
    f.add(m_c);
    const QString out = QDir(newFolder("out")).filePath("joined.mp4");
    f.dialogs.answerFile(out);
    // An answer for the second join: if it were not ignored, it would run through and show in the
    // counts below instead of ending as cancelled.
    f.dialogs.answerFile(QDir(newFolder("out")).filePath("second.mp4"));
    QTimer::singleShot(300, f.window, [&f] { f.join(); });
    f.join();

    QCOMPARE(f.saveRequests().size(), 1);
    QCOMPARE(bytesOf(log), QByteArray("run\n"));
    // Two entries, not four: the second call added nothing.
    QCOMPARE(f.window->List2->ListCount(), 2);
    QCOMPARE(f.dialogs.messageTexts(), QStringList({Success}));
    const double expected = testmedia::probe(m_a).duration + testmedia::probe(m_c).duration;
    QVERIFY(qAbs(testmedia::probe(out).duration - expected) <= 0.04);
}

QTEST_MAIN(TestJoin)
#include "test_join.moc"
