#include "fixtures/file_bytes.h"
#include "fixtures/media.h"
#include "joiner/join_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// A blank or a tab can end a Linux file name: every name a dialog gives the joiner (a section, the
// joined video, the saved list) is that file, never the file without it that lies beside it.

namespace {

const QByteArray Older("an older file");

} // namespace

class TestJoinNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void nameEndingInABlankOrATabIsThatFile_data();
    void nameEndingInABlankOrATabIsThatFile();
    void transcodeRemuxesTheSectionAsNamed_data();
    void transcodeRemuxesTheSectionAsNamed();

private:
    QString newFolder(const QString &name);
    // A folder holding "clip.mp4" (two seconds) and "clip.mp4" + suffix (four seconds).
    QString sectionsFolder(const QString &suffix);

    QTemporaryDir m_tmp;
    QString m_twoSeconds, m_fourSeconds;
    QString m_program;
    QString m_cache;
    int m_serial = 0;
};

void TestJoinNames::initTestCase() {
    QVERIFY(m_tmp.isValid());
    const QString media = newFolder("media");
    testmedia::VideoSpec spec;
    spec.width = 160;
    spec.height = 90;
    spec.seconds = 2;
    m_twoSeconds = testmedia::makeVideo(media, "two.mp4", spec);
    spec.seconds = 4;
    m_fourSeconds = testmedia::makeVideo(media, "four.mp4", spec);
    QVERIFY(!m_twoSeconds.isEmpty() && !m_fourSeconds.isEmpty());
}

void TestJoinNames::init() {
    m_program = testmedia::makeToolFolder(newFolder("program"));
    m_cache = newFolder("cache");
}

QString TestJoinNames::newFolder(const QString &name) {
    const QString path = m_tmp.filePath(QStringLiteral("%1-%2").arg(++m_serial).arg(name));
    QDir().mkpath(path);
    return path;
}

QString TestJoinNames::sectionsFolder(const QString &suffix) {
    const QString folder = newFolder("sections");
    const QDir dir(folder);
    if (!QFile::copy(m_twoSeconds, dir.filePath("clip.mp4")) ||
        !QFile::copy(m_fourSeconds, dir.filePath("clip.mp4" + suffix)))
        return QString();
    return folder;
}

void TestJoinNames::nameEndingInABlankOrATabIsThatFile_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("blank") << " ";
    QTest::newRow("tab") << "\t";
    QTest::newRow("two blanks") << "  ";
}

void TestJoinNames::nameEndingInABlankOrATabIsThatFile() {
    QFETCH(QString, suffix);
    const QString folder = sectionsFolder(suffix);
    QVERIFY(!folder.isEmpty());
    const QDir dir(folder);
    const QString section = dir.filePath("clip.mp4" + suffix);
    JoinFixture f(m_program, m_cache);
    QVERIFY(f.active);

    // Listed and probed as chosen: the four-second file, not "clip.mp4".
    f.add(section);
    QCOMPARE(f.window->List1->entries(), QStringList{section});
    QCOMPARE(f.window->ListView1->listItemCount(), 1);
    QCOMPARE(f.window->ListView1->subItem(1, 1), "clip.mp4" + suffix);
    QCOMPARE(f.window->TotalSeconds, 4);

    // The saved list names the section as chosen, in a file of the name chosen.
    const QString list = dir.filePath("list.txt");
    writeBytes(list, Older);
    f.save(list + suffix);
    QCOMPARE(bytesOf(list + suffix), QFile::encodeName(section) + "\r\n");
    QCOMPARE(bytesOf(list), Older);

    // A join typed with the stray ending names a new file and never the existing one. ffmpeg
    // finds no output format in an ending "mp4 " and says so.
    const QString joined = dir.filePath("joined.mp4");
    writeBytes(joined, Older);
    f.dialogs.answerFile(joined + suffix);
    f.join();
    QCOMPARE(f.status(), QString("Process: Join Failed."));
    const QString box = f.dialogs.messages.value(0).text;
    QVERIFY2(box.contains("Unable to find a suitable output format for '" + joined + suffix + "'"),
             qPrintable(box));
    QCOMPARE(bytesOf(joined), Older);
    QVERIFY(!QFileInfo::exists(joined + suffix));

    // The section joined is the file chosen.
    const QString made = dir.filePath("made.mp4");
    f.dialogs.answerFile(made);
    f.join();
    QCOMPARE(f.status(), QString("Process: Video Created."));
    QCOMPARE(f.dialogs.messages.size(), 2);
    QCOMPARE(f.dialogs.messages[1].text, QString("Your Videos have been joined successfully."));
    QCOMPARE(bytesOf(QDir(m_program).filePath("files.txt")), "file '" + QFile::encodeName(section) + "'\r\n");
    const double duration = testmedia::probe(made).duration;
    QVERIFY2(qAbs(duration - testmedia::probe(section).duration) <= 0.1,
             qPrintable(QString::number(duration)));
}

void TestJoinNames::transcodeRemuxesTheSectionAsNamed_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("blank") << " ";
    QTest::newRow("tab") << "\t";
}

void TestJoinNames::transcodeRemuxesTheSectionAsNamed() {
    QFETCH(QString, suffix);
    const QString folder = sectionsFolder(suffix);
    QVERIFY(!folder.isEmpty());
    const QString section = QDir(folder).filePath("clip.mp4" + suffix);
    JoinFixture f(m_program, m_cache);
    QVERIFY(f.active);
    f.add(section);
    f.chooseTranscode();
    f.join();

    QCOMPARE(f.status(), QString("Process: Sections Remuxed."));
    const QString intermediate = QDir(folder).filePath("intermediate01.ts");
    const double made = testmedia::probe(intermediate).duration;
    QVERIFY2(qAbs(made - testmedia::probe(section).duration) <= 0.2, qPrintable(QString::number(made)));
}

QTEST_MAIN(TestJoinNames)
#include "test_join_names.moc"
