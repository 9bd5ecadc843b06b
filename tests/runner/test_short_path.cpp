/*
 * Checks that ShortPath gives a path back unchanged when it can be looked up and empty text when
 * it cannot, and that only some failures raise a message box. realPaths uses the plain call on a
 * temporary folder that initTestCase fills first. The other tests call
 * short_path_detail::ShortPath with a lambda as the lookup, so an errno value can be forced
 * without a real fault. A fresh RecordingDialogs in each row keeps one row's messages out of the
 * next.
 */
#include "base/dialogs.h"
#include "runner/short_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Records every message box asked for and answers OK; no file dialog is expected here.
class RecordingDialogs : public forms::Dialogs {
public:
    // The owner pointer is kept only to be compared, and the request is held by value so that it
    // outlasts the call.
    struct Asked {
        QWidget *owner;
        forms::MessageRequest request;
    };
    QList<Asked> messages;
    int fileDialogs = 0;

    // Counted rather than failed on the spot, so that realPaths can check for zero after the call.
    QString fileDialog(QWidget *, const forms::FileDialogRequest &) override {
        ++fileDialogs;
        return QString();
    }
    forms::MsgResult message(QWidget *owner, const forms::MessageRequest &request) override {
        messages.append({owner, request});
        return forms::MsgResult::OK;
    }
    QAction *popupMenu(QMenu &, const QPoint &) override { return nullptr; }
};

// A path of exactly `bytes` bytes in UTF-8 inside `folder`, its names made of `letter`; its
// folders are made, so that no name passes the file system's limit of 255 bytes.
QString pathOfBytes(const QString &folder, int bytes, const QString &letter) {
    // Sizes are measured on the UTF-8 form, as a letter may take more than one byte. The loop ends
    // when another letter would not fit, and the one-byte x fills the rest: with é at two bytes
    // and one byte to go, one x is added.
    QString path = folder + u'/';
    qsizetype nameStart = path.size();
    while (path.toUtf8().size() + letter.toUtf8().size() <= bytes) {
        // A name is closed from 200 bytes on, and only with two bytes left, for the slash and
        // something after it. mkpath runs before the slash is added, so the last name is not made
        // and the caller decides whether it exists.
        if (path.mid(nameStart).toUtf8().size() >= 200 && path.toUtf8().size() + 2 <= bytes) {
            QDir().mkpath(path);
            path += u'/';
            nameStart = path.size();
        }
        path += letter;
    }
    while (path.toUtf8().size() < bytes)
        path += u'x';
    return path;
}

bool touch(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class TestShortPath : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void realPaths_data();
    void realPaths();
    void silentFailures_data();
    void silentFailures();
    void trappedFailureShowsMessage_data();
    void trappedFailureShowsMessage();
    void checksBeforeLookingUp_data();
    void checksBeforeLookingUp();

private:
    QTemporaryDir m_folder;
    // Set by initTestCase, which Qt Test runs before the data functions, so realPaths_data can use
    // it in its rows.
    QString m_file;
};

void TestShortPath::initTestCase() {
    QVERIFY(m_folder.isValid());
    m_file = m_folder.filePath(QString::fromUtf8("My Vidéo Ωμέγα.mp4"));
    QVERIFY(touch(m_file));
    QVERIFY(QDir(m_folder.path()).mkdir("sub"));
    // The link targets are relative names, resolved from the folder that holds the links. loop-a
    // leads to loop-b and back, so following either never reaches a file.
    QVERIFY(QFile::link("loop-b", m_folder.filePath("loop-a")));
    QVERIFY(QFile::link("loop-a", m_folder.filePath("loop-b")));
    QVERIFY(QFile::link("missing-target", m_folder.filePath("dangling")));
    // Bounds the prefix of the generated paths: with at most 99 bytes and a slash, the 254-byte
    // rows still have 154 bytes for names.
    QVERIFY(QFileInfo(m_folder.path()).absoluteFilePath().toUtf8().size() < 100);
}

void TestShortPath::realPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("create"); // made as a file before the lookup
    QTest::addColumn<bool>("kept");   // comes back as it is, else empty text
    const QString dir = m_folder.path();
    const QString e = QString::fromUtf8("é");

    QTest::newRow("file with blanks and non-ASCII") << m_file << false << true;
    QTest::newRow("folder") << dir + "/sub" << false << true;
    QTest::newRow("folder with trailing slash") << dir + "/sub/" << false << true;
    QTest::newRow("not normalised") << dir + "/sub/../sub/./" << false << true;
    QTest::newRow("relative") << "." << false << true;
    QTest::newRow("254 bytes") << pathOfBytes(dir, 254, "a") << true << true;
    QTest::newRow("254 bytes, non-ASCII") << pathOfBytes(dir, 254, e) << true << true;
    QTest::newRow("255 bytes") << pathOfBytes(dir, 255, "b") << true << true;
    // Since é is two bytes but one QChar, this path has well under 256 characters; a limit counted
    // in characters would not notice it.
    QTest::newRow("few letters, 256 bytes") << pathOfBytes(dir, 256, e) << true << true;
    QTest::newRow("300 bytes") << pathOfBytes(dir, 300, "c") << true << true;
    QTest::newRow("3000 bytes, non-ASCII") << pathOfBytes(dir, 3000, e) << true << true;
    // Uses a letter of its own: with "c" the parent would be the file made for the row above, and
    // the failure would be a file used as a folder instead of a missing one.
    QTest::newRow("missing, 300 bytes") << pathOfBytes(dir, 300, "d") + "/missing" << false << false;
    QTest::newRow("missing") << dir + "/missing.mp4" << false << false;
    QTest::newRow("file used as folder") << m_file + "/x" << false << false;
    QTest::newRow("symlink loop") << dir + "/loop-a" << false << false;
    QTest::newRow("dangling symlink") << dir + "/dangling" << false << false;
    QTest::newRow("empty") << QString() << false << false;
    // Read as a C string, this would end at the NUL and name m_file, which exists, so a plain
    // lookup would succeed.
    QTest::newRow("embedded NUL after an existing path") << m_file + QChar(0) + "junk" << false << false;
    QTest::newRow("lone surrogate") << dir + "/" + QChar(0xD800) + "x" << false << false;
    QTest::newRow("lone surrogate at the end") << dir + "/" + QChar(0xD800) << false << false;
    // The folder is made in realPaths, which recognises this row by its tag; the two texts must
    // stay the same.
    QTest::newRow("unreadable folder") << dir + "/locked/inside" << false << false;
}

void TestShortPath::realPaths() {
    QFETCH(QString, path);
    QFETCH(bool, create);
    QFETCH(bool, kept);
    // The QByteArray makes this a comparison of text; two plain char pointers would be compared by
    // address.
    if (QTest::currentDataTag() == QByteArray("unreadable folder")) {
        if (geteuid() == 0)
            QSKIP("root is never refused access");
        QVERIFY(QDir(m_folder.path()).mkpath("locked/inside"));
        // Taking away all permissions must come after mkpath, which could not create "inside"
        // otherwise. The target then exists, but the search through its parent is refused.
        QVERIFY(QFile::setPermissions(m_folder.filePath("locked"), QFileDevice::Permissions()));
    }
    if (create)
        QVERIFY(touch(path));

    RecordingDialogs dialogs;
    QCOMPARE(ShortPath(path, dialogs), kept ? path : QString());
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(dialogs.fileDialogs, 0);
}

void TestShortPath::silentFailures_data() {
    QTest::addColumn<int>("error");
    QTest::newRow("ENOENT") << ENOENT;
    QTest::newRow("ENOTDIR") << ENOTDIR;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG;
    QTest::newRow("EACCES") << EACCES;
    QTest::newRow("ELOOP") << ELOOP;
    QTest::newRow("EINVAL") << EINVAL;
}

void TestShortPath::silentFailures() {
    QFETCH(int, error);
    RecordingDialogs dialogs;
    QByteArray looked;
    const QString path = QString::fromUtf8("/media/u/Vidéo.mp4");
    const QString result =
        short_path_detail::ShortPath(path, dialogs, nullptr, [&](const QByteArray &encoded) {
            looked = encoded;
            return error;
        });
    // The é must arrive as the two bytes c3 a9. A hex escape runs on over any hex digits after it,
    // so it ends here only because "o" is not one; a letter from a to f would need a split
    // literal.
    QCOMPARE(looked, QByteArray("/media/u/Vid\xc3\xa9o.mp4"));
    QCOMPARE(result, QString());
    QVERIFY(dialogs.messages.isEmpty());
}

// The numbers are the Linux errno values, written out so that the text in the box is checked
// against a fixed figure and not against the same constant.
void TestShortPath::trappedFailureShowsMessage_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("number");
    QTest::newRow("EIO") << EIO << "5";
    QTest::newRow("EOVERFLOW") << EOVERFLOW << "75";
    QTest::newRow("ENOMEM") << ENOMEM << "12";
}

void TestShortPath::trappedFailureShowsMessage() {
    QFETCH(int, error);
    QFETCH(QString, number);
    RecordingDialogs dialogs;
    QWidget owner;
    const QString result = short_path_detail::ShortPath("/media/u/clip.mp4", dialogs, &owner,
                                                        [&](const QByteArray &) { return error; });
    QCOMPARE(result, QString());
    QCOMPARE(dialogs.messages.size(), 1);
    const RecordingDialogs::Asked &asked = dialogs.messages.first();
    QCOMPARE(asked.owner, &owner);
    QCOMPARE(asked.request.text,
             "An error occurred while obtaining the file path.\n\nThe error number was:\t" + number +
                 "\nThe error description:\t" + QString::fromLocal8Bit(std::strerror(error)));
    QCOMPARE(asked.request.title, QString("Error"));
    QCOMPARE(asked.request.buttons, forms::MsgButtons::OK);
    QCOMPARE(asked.request.icon, forms::MsgIcon::Exclamation);
}

void TestShortPath::checksBeforeLookingUp_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << QString();
    QTest::newRow("embedded NUL") << QString("/tmp") + QChar(0);
    QTest::newRow("lone low surrogate") << QString("/tmp/") + QChar(0xDC00);
}

// Paths that cannot reach stat intact give empty text even when the lookup would fail loudly.
void TestShortPath::checksBeforeLookingUp() {
    QFETCH(QString, path);
    RecordingDialogs dialogs;
    // EIO is an error that trappedFailureShowsMessage expects to see in a box, so an empty message
    // list shows that the path was turned down without regard to the lookup's answer.
    const QString result =
        short_path_detail::ShortPath(path, dialogs, nullptr, [](const QByteArray &) { return EIO; });
    QCOMPARE(result, QString());
    QVERIFY(dialogs.messages.isEmpty());
}

// The QWidget used as owner needs a QApplication, so the guiless variant of this macro would not
// do.
QTEST_MAIN(TestShortPath)
#include "test_short_path.moc"
