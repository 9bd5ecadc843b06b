// The probe against a slow ffprobe: the window responds while it writes, and what the user does
// meanwhile leaves the shown video's probe to its end.
#include "crop_editor/form2.h"
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/media.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

class SlowProbeTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString fakeFolder(const QString &name) { return QDir(m_dir.path()).filePath(name); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // ffprobe reads the sizes slowly, writing decoder warnings meanwhile: pending events run while
    // it writes, before the sizes are read from the whole reply.
    void windowRespondsDuringTheSizeQuery() {
        const QString folder = fakeFolder(QStringLiteral("slow sizes"));
        const QString answered = QDir(folder).filePath(QStringLiteral("answered"));
        QFile::remove(answered);
        testmedia::writeScript(
            folder, QStringLiteral("ffprobe"),
            QStringLiteral("case \"$1\" in -v)\n"
                           "  i=0; while [ ! -e '%1' ] && [ $i -lt 200 ]; do\n"
                           "    echo '[h264 @ 0x55d1] concealing 211 DC errors'; sleep 0.1\n"
                           "    i=$((i+1)); done\n"
                           "  printf 'width=320\\nheight=240\\n';;\n"
                           "*) echo 'Duration: 00:00:07.50, start: 0.000000' >&2;; esac")
                .arg(answered));
        const QString file = QDir(m_dir.path()).filePath(QStringLiteral("slow.mp4"));
        QFile(file).open(QIODevice::WriteOnly);
        MainWindowFixture f(folder);
        std::optional<QString> widthWhenRun;
        QTimer::singleShot(0, f.form.get(), [&] {
            widthWhenRun = f.caption(1);
            // Lets the query end.
            QFile(answered).open(QIODevice::WriteOnly);
        });
        f.load(file);
        QVERIFY(widthWhenRun.has_value());
        QCOMPARE(*widthWhenRun, QStringLiteral("0,000")); // ran while the sizes were still being read
        QCOMPARE(f.caption(1), QStringLiteral("0,320"));
        QCOMPARE(f.caption(3), QStringLiteral("0,240"));
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:07"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A file refused while the shown video's duration is still being read leaves that query to
    // its end: the window and a later crop keep the video's duration.
    void aFileRefusedDuringTheDurationQueryKeepsTheDuration() {
        const QString folder = fakeFolder(QStringLiteral("slow duration"));
        const QString refused = QDir(folder).filePath(QStringLiteral("refused"));
        QFile::remove(refused);
        testmedia::writeScript(
            folder, QStringLiteral("ffprobe"),
            QStringLiteral(
                "for a; do last=$a; done\n"
                "case \"$1\" in -v)\n"
                "  case \"$last\" in *.txt) echo 'Invalid data found when processing input'; exit 1;;\n"
                "  *) printf 'width=320\\nheight=240\\n';; esac;;\n"
                "*) echo \"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '$last':\" >&2\n"
                "  i=0; while [ ! -e '%1' ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i+1)); done\n"
                "  echo '  Duration: 00:01:00.00, start: 0.000000, bitrate: 1000 kb/s' >&2;; esac")
                .arg(refused));
        const QString video = QDir(m_dir.path()).filePath(QStringLiteral("sixty seconds.mp4"));
        QFile(video).open(QIODevice::WriteOnly);
        const QString text = QDir(m_dir.path()).filePath(QStringLiteral("notes.txt"));
        QFile(text).open(QIODevice::WriteOnly);
        MainWindowFixture f(folder);
        bool nestedRan = false;
        // Once the sizes are shown the duration query starts; at its first output the text file is
        // chosen.
        QObject::connect(f.form->Label1[3], &forms::Label::Change, f.form.get(), [&] {
            QTimer::singleShot(0, f.form.get(), [&] {
                if (std::exchange(nestedRan, true))
                    return;
                f.load(text);
                QFile(refused).open(QIODevice::WriteOnly);
            });
        });
        f.load(video);
        QVERIFY(nestedRan);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.dialogs.messages[0].text.startsWith(QStringLiteral("\"%1\" cannot be loaded").arg(text)));
        QCOMPARE(f.form->Text1[1]->Text(), video);
        QCOMPARE(f.caption(1), QStringLiteral("0,320"));
        QCOMPARE(f.caption(3), QStringLiteral("0,240"));
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:01:00"));
        QVERIFY(!f.form->objDOS);
        // The crop-job window sizes its bars by that duration.
        auto *job = new Form2(f.state, *f.form);
        QCOMPARE(job->pbar->Max(), 60);
        job->close();
    }
};

QTEST_MAIN(SlowProbeTest)
#include "test_form1_slow_probe.moc"
