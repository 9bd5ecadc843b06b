// What a crop job crops: the video, rectangle and name the user confirmed, each path exactly as it
// was chosen.
#include "fixtures/crop_job_fixture.h"
#include "fixtures/media.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using testmedia::VideoSpec;

namespace {

const QString Successful = QStringLiteral("Progress: 100 % Complete: Status: Cropping Successful");

} // namespace

class JobInputTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;
    QString m_short; // 640 x 360, 2 s, with sound
    QString m_long;  // 1920 x 1080, 10 s

    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    QString fresh(const QString &name) const {
        QFile::remove(path(name));
        return path(name);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(path(QStringLiteral("tools")));
        m_short =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("short.mp4"), VideoSpec{640, 360, 2, true});
        m_long =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("long.mp4"), VideoSpec{1920, 1080, 10, true});
        QVERIFY(!m_short.isEmpty() && !m_long.isEmpty());
    }

    // Another video loaded in the two seconds before the job starts: the job crops the video, the
    // rectangle and the length that were confirmed with the name.
    void aVideoLoadedBeforeTheStartDoesNotChangeTheJob() {
        MainWindowFixture f(m_tools);
        f.load(m_short);
        QTRY_COMPARE(f.state.CropWidth, 635);
        f.dialogs.answerFile(fresh(QStringLiteral("confirmed.mp4")));
        f.form->CropCommand();
        QVERIFY(f.state.cropJobWindow);
        CropJob job(f.state.cropJobWindow);
        QVERIFY(job.statuses.isEmpty()); // not started yet
        f.load(m_long);
        QCOMPARE(f.caption(1), QStringLiteral("1,920"));
        QVERIFY(job.waitForEnd());
        QCOMPARE(job.status(), Successful);
        QCOMPARE(job.window->pbar->Max(), 2);
        const testmedia::ProbeResult out = testmedia::probe(path(QStringLiteral("confirmed.mp4")));
        QCOMPARE(QSize(out.width, out.height), QSize(634, 354));
        QVERIFY2(std::abs(out.duration - 2) < 0.5, qPrintable(QString::number(out.duration)));
    }

    // A blank, a tab or a line break is part of a Linux file name: the video chosen in the open
    // dialog is cropped, never the file of the name without it.
    void aNameIsCroppedExactlyAsChosen_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("trailing blank") << "clip.mp4 ";
        QTest::newRow("trailing tab") << "clip.mp4\t";
        QTest::newRow("trailing line break") << "clip.mp4\n";
    }
    void aNameIsCroppedExactlyAsChosen() {
        QFETCH(QString, name);
        // "clip.mp4" beside it is the 640 x 360 video; the chosen one is 1920 x 1080.
        const QString chosen = path(name);
        const QString decoy = path(QStringLiteral("clip.mp4"));
        QFile::remove(chosen);
        QFile::remove(decoy);
        QVERIFY(QFile::copy(m_long, chosen));
        QVERIFY(QFile::copy(m_short, decoy));
        const QString output = fresh(QStringLiteral("cropped.mp4"));
        MainWindowFixture f(m_tools);
        f.load(chosen);
        QCOMPARE(f.form->Text1[1]->Text(), chosen);
        QCOMPARE(f.caption(1), QStringLiteral("1,920"));
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:10"));
        f.state.CropWidth = 1000;
        f.state.CropHeight = 500;
        f.state.CropLeft = 10;
        f.state.CropTop = 20;
        f.dialogs.answerFile(output);
        f.form->CropCommand();
        QVERIFY(f.state.cropJobWindow);
        CropJob job(f.state.cropJobWindow);
        QVERIFY(job.waitForEnd());
        QCOMPARE(job.status(), Successful);
        const testmedia::ProbeResult out = testmedia::probe(output);
        QCOMPARE(QSize(out.width, out.height), QSize(1000, 500));
        QVERIFY2(out.duration > 9, qPrintable(QString::number(out.duration)));
    }
};

QTEST_MAIN(JobInputTest)
#include "test_form2_job_input.moc"
