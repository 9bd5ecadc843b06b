/*
 * Runs real children through DOSOutputs, mostly the writer tool, which carries out its arguments
 * in order. ExecuteCommand blocks until the child's output stream ends, raising ReceiveOutputs for
 * every read and once more with an empty text at the end. The exit status can follow later, from
 * the event loop, if the child outlives its stream. Many tests therefore act from inside a
 * handler, while the run is going on: they stop it, throw, drop the instance or start another run.
 * The helpers look at descriptors and processes from outside the runner.
 */
#include "fixtures/runner_tools.h"
#include "runner/command_line.h"
#include "runner/dos_outputs.h"
#include "runner/dos_outputs_member.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Only the tool's path is quoted here. The arguments go into the line as they are, so a caller
// quotes any value that may hold blanks.
QString writer(const QString &arguments) {
    return QuoteArgument(fixtureToolPath("writer")) + u' ' + arguments;
}

// What the writer's fill=N produces.
QString pattern(int size) {
    QString text(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        text[i] = QChar(u'a' + i % 26);
    // Letters repeat every 26 and 256 is no multiple of 26, so a lost, doubled or swapped read of
    // 256 shifts the letters and shows in a comparison.
    return text;
}

// Opening the folder can itself take a descriptor, so only the difference between two counts has a
// meaning. QDir::System is needed because the links of pipes point to no real path and would be
// left out without it.
int openFdCount() {
    return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}

// Every event a runner raises, in order.
struct EventLog {
    QStringList events;
    explicit EventLog(DOSOutputs &runner) {
        // The connection has no context object and lasts as long as the runner, so the log has to
        // outlive every run made after it.
        QObject::connect(&runner, &DOSOutputs::ReceiveOutputs, [this](QString &text) { events << text; });
    }
};

// True once the child has been reaped: it is neither running nor a zombie of ours. Looks without
// reaping, so it never does the runner's work for it.
bool reaped(pid_t pid) {
    siginfo_t info{};
    errno = 0;
    // ECHILD says that the pid is no child of this process, or no longer one. The look into /proc
    // also rules out a process that still exists under that pid.
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD &&
           !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// True while the child has exited and waits to be reaped.
bool exitedUnreaped(pid_t pid) {
    // With WNOHANG the call also returns 0 while the child is still running. The pid in the zeroed
    // structure then stays 0, so comparing it is what tells the two cases apart.
    siginfo_t info{};
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// The child's pid from output that begins with the writer's "pid" line.
pid_t leadingPid(const QString &output) {
    // Text that is not a number gives 0, which is no child's pid.
    return pid_t(output.section(u'\n', 0, 0).toInt());
}

// A runner that tells how many handlers its event has.
struct CountedRunner : DOSOutputs {
    // Public because make_shared calls it; the Key argument is what the base class's constructor
    // asks for.
    explicit CountedRunner(Key key) : DOSOutputs(key) {}
    static std::shared_ptr<CountedRunner> Create() { return std::make_shared<CountedRunner>(Key{}); }
    // receivers is protected in QObject, which is why this needs a derived class.
    int handlers() const { return receivers(SIGNAL(ReceiveOutputs(QString &))); }
};

// Stands in for a window: holds its runner in objDOS and reacts to output in its handler.
struct Window {
    explicit Window(QString name = QString(), QStringList *journal = nullptr)
        : name(std::move(name)), journal(journal) {}
    QString name;
    // Not owned and may be null. Two windows that share one show how their events interleave.
    QStringList *journal;
    QStringList heard;
    std::function<void(Window &, QString &)> onOutput;
    // Declared last, so it is destroyed first, while the members its handler uses still exist. The
    // handler holds this, so a Window must stay where it was made.
    DOSOutputsMember objDOS{[this](QString &text) {
        // Recorded before onOutput is called, so a reaction that sees one entry in heard is
        // handling the first event.
        heard << text;
        if (journal)
            *journal << name + u':' + text;
        if (onOutput)
            onOutput(*this, text);
    }};
};

} // namespace

class TestDOSOutputs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyCommandLine();
    void argumentReplacesCommandLine();
    void nothingStarted_data();
    void nothingStarted();
    void eventsAreReadsOfAtMost256Bytes_data();
    void eventsAreReadsOfAtMost256Bytes();
    void handlerWritesAreIgnored();
    void stdoutAndStderrMergedInWriteOrder();
    void childGetsDevNullEnvironmentAndFolder();
    void childSeesOnlyStandardDescriptors_data();
    void childSeesOnlyStandardDescriptors();
    void childStartsWithNoSignalBlockedOrIgnored_data();
    void childStartsWithNoSignalBlockedOrIgnored();
    void returnsWhenStreamEndsBeforeChildExits_data();
    void returnsWhenStreamEndsBeforeChildExits();
    void throwingHandlerLeavesInstanceReusable();
    void splitCharacterArrivesWhole_data();
    void splitCharacterArrivesWhole();
    void leadByteAloneStillRaisesEvent();
    void characterCutOffByEndOfStream_data();
    void characterCutOffByEndOfStream();
    void exitStatusAndReaping_data();
    void exitStatusAndReaping();
    void memberEmptiedInsideHandler();
    void memberReplacedInsideHandler();
    void memberSetTwiceConnectsOnce();
    void destroyedMemberDisconnects();
    void nestedRunOnAnotherInstance_data();
    void nestedRunOnAnotherInstance();
    void sameInstanceRunsOneCommandAtATime();
    void stopEndsTheRun_data();
    void stopEndsTheRun();
};

void TestDOSOutputs::initTestCase() {
    // The tests with split characters write UTF-8 bytes and expect them decoded as such, so a
    // different locale has to fail here and not there.
    QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
    QVERIFY(QFileInfo(fixtureToolPath("writer")).isExecutable());
}

// Without a command line nothing runs: the result is empty and no event comes, not even the
// closing one. Outputs keeps the text of the last real run, but the exit code is cleared, so an
// old status cannot pass for that of this call.
void TestDOSOutputs::emptyCommandLine() {
    auto runner = DOSOutputs::Create();
    QVERIFY(runner->CommandLine().isEmpty());
    QVERIFY(runner->Outputs().isEmpty());
    QCOMPARE(runner->ExecuteCommand(writer("out=before")), QString("before"));

    EventLog log(*runner);
    runner->setCommandLine(QString());
    QCOMPARE(runner->ExecuteCommand(), QString());
    QVERIFY(log.events.isEmpty());
    QCOMPARE(runner->Outputs(), QString("before"));
    QCOMPARE(runner->ExitCode(), std::nullopt);
}

// A line given as an argument is stored as well, so a later call without one repeats it.
void TestDOSOutputs::argumentReplacesCommandLine() {
    auto runner = DOSOutputs::Create();
    runner->setCommandLine(writer("out=one"));
    QCOMPARE(runner->ExecuteCommand(), QString("one"));
    QCOMPARE(runner->ExecuteCommand(writer("out=two")), QString("two"));
    QCOMPARE(runner->CommandLine(), writer("out=two"));
    // An empty argument keeps the stored line.
    QCOMPARE(runner->ExecuteCommand(QString()), QString("two"));
}

// Each line fails at a different point: no such file, nothing found on PATH, no argument at all,
// an argument that is an empty name, and a path that exists but cannot be executed.
void TestDOSOutputs::nothingStarted_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("missing absolute program") << QuoteArgument("/nonexistent/quorvel-tool") + " -x";
    QTest::newRow("missing program on PATH") << "quorvel-no-such-program-here arg";
    QTest::newRow("only blanks") << " \t ";
    QTest::newRow("empty program") << R"("" arg)";
    QTest::newRow("folder as program") << QuoteArgument(QDir::tempPath());
}

// A failed start behaves like an empty line, apart from storing the line it was given. The run
// before it leaves a text and status 5, so the checks can tell what is kept from what is cleared.
void TestDOSOutputs::nothingStarted() {
    QFETCH(QString, line);
    auto runner = DOSOutputs::Create();
    QCOMPARE(runner->ExecuteCommand(writer("out=before exit=5")), QString("before"));
    QCOMPARE(runner->ExitCode(), std::optional<int>(5));

    EventLog log(*runner);
    const int fdsBefore = openFdCount();
    QCOMPARE(runner->ExecuteCommand(line), QString());
    // Whatever was opened for the child has to be closed again when the start fails.
    QCOMPARE(openFdCount(), fdsBefore);
    QVERIFY(log.events.isEmpty());
    QCOMPARE(runner->Outputs(), QString("before"));
    QCOMPARE(runner->ExitCode(), std::nullopt);
    QCOMPARE(runner->CommandLine(), line);

    QCOMPARE(runner->ExecuteCommand(writer("out=after")), QString("after"));
    // The log was connected before the failed start, so this also shows that the failure raised no
    // event late.
    QCOMPARE(log.events, (QStringList{"after", ""}));
    QCOMPARE(runner->ExitCode(), std::optional<int>(0));
}

void TestDOSOutputs::eventsAreReadsOfAtMost256Bytes_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("nothing") << 0;
    QTest::newRow("1") << 1;
    QTest::newRow("256") << 256;
    QTest::newRow("257") << 257;
    QTest::newRow("600") << 600;
    // More than the 64 KiB a Linux pipe holds by default, so the child has to wait for the runner
    // to read. It takes at least 782 reads of 256 bytes.
    QTest::newRow("several writes") << 200000;
}

void TestDOSOutputs::eventsAreReadsOfAtMost256Bytes() {
    QFETCH(int, size);
    auto runner = DOSOutputs::Create();
    QStringList events;
    // A failed QVERIFY inside the handler would only leave the handler, so it gathers its finding
    // here for a check after the run.
    bool outputsLedEvents = true;
    qsizetype total = 0;
    QObject::connect(runner.get(), &DOSOutputs::ReceiveOutputs, [&](QString &text) {
        events << text;
        total += text.size();
        // The chunk is in Outputs before its event is raised.
        outputsLedEvents =
            outputsLedEvents && runner->Outputs().size() == total && runner->Outputs().endsWith(text);
    });
    const int fdsBefore = openFdCount();
    const QString result = runner->ExecuteCommand(writer(QStringLiteral("fill=%1").arg(size)));
    QCOMPARE(openFdCount(), fdsBefore);

    QVERIFY(!events.isEmpty());
    QCOMPARE(events.last(), QString());
    // Stops before the last event, which is the empty one that closes the run. A read may bring
    // less than 256 bytes, so only the limit is checked and not the exact split.
    for (qsizetype i = 0; i + 1 < events.size(); ++i) {
        QVERIFY2(!events[i].isEmpty() && events[i].size() <= 256,
                 qPrintable(QString::number(events[i].size())));
    }
    QCOMPARE(events.join(QString()), pattern(size));
    QCOMPARE(result, pattern(size));
    QCOMPARE(runner->Outputs(), result);
    QVERIFY(outputsLedEvents);
}

// The signal passes its text by reference, so a handler can change it. Those changes must reach
// neither the result nor Outputs, which would otherwise grow by 301 characters with every event.
void TestDOSOutputs::handlerWritesAreIgnored() {
    auto runner = DOSOutputs::Create();
    QObject::connect(runner.get(), &DOSOutputs::ReceiveOutputs, [](QString &text) {
        text.prepend(u'#');
        text.append(QString(300, u'!'));
    });
    QCOMPARE(runner->ExecuteCommand(writer("fill=1000")), pattern(1000));
    QCOMPARE(runner->Outputs(), pattern(1000));
}

// The order between the two streams survives only if both go into one pipe; with a pipe each it
// could not be told afterwards.
void TestDOSOutputs::stdoutAndStderrMergedInWriteOrder() {
    auto runner = DOSOutputs::Create();
    EventLog log(*runner);
    const QString result = runner->ExecuteCommand(writer("out=one err=TWO out=three err=FOUR err=5 out=six"));
    QCOMPARE(result, QString("oneTWOthreeFOUR5six"));
    QCOMPARE(log.events.join(QString()), result);
}

void TestDOSOutputs::childGetsDevNullEnvironmentAndFolder() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    qputenv("QUORVEL_RUNNER_PROBE", "probe value");
    auto runner = DOSOutputs::Create();
    // Prints three lines: where the child's standard input leads, a variable set just before the
    // start, and the working folder with symbolic links resolved.
    const QString script = R"(readlink /proc/self/fd/0; printf '%s\n' "$QUORVEL_RUNNER_PROBE"; pwd -P)";
    const QString result = runner->ExecuteCommand("/bin/sh -c " + QuoteArgument(script));
    // The variable and the folder are put back before the comparison, because a failed QCOMPARE
    // leaves the function at once and later tests would inherit both.
    qunsetenv("QUORVEL_RUNNER_PROBE");
    QDir::setCurrent(previous);
    // pwd -P prints the real path, so the expected folder must be canonical too; the temporary
    // path may contain a link.
    QCOMPARE(result, "/dev/null\nprobe value\n" + QFileInfo(folder.path()).canonicalFilePath() + "\n");
}

void TestDOSOutputs::childSeesOnlyStandardDescriptors_data() {
    QTest::addColumn<int>("inheritable"); // a descriptor the program holds without close-on-exec
    QTest::newRow("nothing extra open") << -1;
    QTest::newRow("next free descriptor") << 0;
    QTest::newRow("high descriptor") << 900;
}

void TestDOSOutputs::childSeesOnlyStandardDescriptors() {
    QFETCH(int, inheritable);
    int held = -1;
    if (inheritable >= 0) {
        // Opened without O_CLOEXEC, so a child would inherit it unless the runner prevents that.
        held = open("/dev/null", O_RDONLY);
        QVERIFY(held >= 0);
        if (inheritable > 0) {
            // dup2 never copies the close-on-exec flag, so the high descriptor can be inherited as
            // well. The first one is closed to leave a single extra descriptor.
            QCOMPARE(dup2(held, inheritable), inheritable);
            close(held);
            held = inheritable;
        }
        // With the flag set, exec itself would close the descriptor and the test would prove
        // nothing.
        QCOMPARE(fcntl(held, F_GETFD) & FD_CLOEXEC, 0);
    }
    auto runner = DOSOutputs::Create();
    const QString result = runner->ExecuteCommand(writer("fds"));
    if (held >= 0)
        close(held);
    QCOMPARE(result, QString("fds=0,1,2\n"));
}

void TestDOSOutputs::childStartsWithNoSignalBlockedOrIgnored_data() {
    QTest::addColumn<int>("blocked"); // in the calling thread while the child starts; 0: none
    QTest::addColumn<int>("ignored"); // in the program while the child starts; 0: none
    QTest::newRow("nothing blocked or ignored") << 0 << 0;
    QTest::newRow("SIGPIPE blocked") << SIGPIPE << 0;
    QTest::newRow("SIGTERM blocked, SIGPIPE ignored") << SIGTERM << SIGPIPE;
}

// A blocked or ignored signal would outlive the exec: a tool writing to a closed pipe would not
// end, and Stop()'s SIGTERM would not reach it.
void TestDOSOutputs::childStartsWithNoSignalBlockedOrIgnored() {
    QFETCH(int, blocked);
    QFETCH(int, ignored);
    sigset_t mask;
    sigset_t previousMask;
    sigemptyset(&mask);
    if (blocked)
        sigaddset(&mask, blocked);
    // An empty mask blocks nothing, but the call still stores the previous mask, so the restoring
    // call further down is right for every row.
    QCOMPARE(pthread_sigmask(SIG_BLOCK, &mask, &previousMask), 0);
    struct sigaction ignore {};
    struct sigaction previousAction {};
    ignore.sa_handler = SIG_IGN;
    if (ignored)
        QCOMPARE(sigaction(ignored, &ignore, &previousAction), 0);

    auto runner = DOSOutputs::Create();
    // exec puts grep in the shell's place, so the status it reads belongs to the very process the
    // runner started.
    const QString result = runner->ExecuteCommand(
        "/bin/sh -c " + QuoteArgument("exec grep -E '^Sig(Blk|Ign):' /proc/self/status"));

    // Both settings belong to the test program, so they are restored before any check can leave
    // the function.
    if (ignored)
        sigaction(ignored, &previousAction, nullptr);
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    // Signals 1 to 31, one bit each; the C library keeps 32 and 33 for itself.
    const auto standardSignals = [&](const char *field) {
        const QStringList lines = result.split(u'\n');
        // The fields are hexadecimal with signal n at bit n - 1: SIGPIPE, 13, would show as 0x1000
        // and SIGTERM, 15, as 0x4000.
        for (const QString &line : lines)
            if (line.startsWith(QLatin1String(field)))
                return line.section(u'\t', 1).toULongLong(nullptr, 16) & 0x7fffffffULL;
        // A field that was not found must not read as no signals, so it gives a value that fails
        // the comparison.
        return ~0ULL;
    };
    QCOMPARE(standardSignals("SigBlk:"), 0ULL);
    QCOMPARE(standardSignals("SigIgn:"), 0ULL);
}

void TestDOSOutputs::returnsWhenStreamEndsBeforeChildExits_data() {
    QTest::addColumn<QString>("line");   // {flag}: a file made once the run has returned
    QTest::addColumn<bool>("stop");      // Stop() at the first event
    // echo $$ prints the shell's pid, and the exec after it keeps that pid for the writer, so the
    // first line of the output names the process that lives on. Closing both streams in between
    // ends the run's stream.
    QTest::addColumn<int>("status");     // once reaped
    QTest::addColumn<int>("lifetimeMs"); // the child's at the least
    // A run that waited for the child would last until the writer gives up on the flag.
    QTest::newRow("closes its output, lives until the run has returned")
        << "/bin/sh -c " + QuoteArgument("echo $$; exec >&- 2>&-; exec " +
                                         QuoteArgument(fixtureToolPath("writer")) + " wait={flag} exit=3")
        << false << 3 << 0;
    // It still gets SIGKILL once the grace has passed.
    QTest::newRow("stopped, closes its output on SIGTERM and goes on")
        << writer("closeonterm pid sleep=20000") << true << 128 + SIGKILL << 1900;
}

// The run ends with the stream; the child is reaped from the event loop when it exits and its
// status follows.
void TestDOSOutputs::returnsWhenStreamEndsBeforeChildExits() {
    QFETCH(QString, line);
    QFETCH(bool, stop);
    QFETCH(int, status);
    QFETCH(int, lifetimeMs);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString flag = folder.filePath("go");
    auto runner = DOSOutputs::Create();
    QObject::connect(runner.get(), &DOSOutputs::ReceiveOutputs, [&](QString &) {
        if (stop)
            runner->Stop();
    });
    QElapsedTimer clock;
    clock.start();
    const QString result = runner->ExecuteCommand(line.replace("{flag}", flag));
    // The children live 20 s or more unless the run returns first; a run returns in well under 5 s.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!runner->IsRunning());
    // The child is still alive, so there is no status yet, although the run is over.
    QCOMPARE(runner->ExitCode(), std::nullopt);
    const pid_t pid = leadingPid(result);
    QVERIFY(pid > 0);
    QVERIFY(!reaped(pid));

    // Creating the file is the signal the writer of the first row waits for. The stopped child
    // takes no notice of it.
    QFile release(flag);
    QVERIFY(release.open(QIODevice::WriteOnly));
    // The waiting macro runs the event loop, which is where the child gets reaped; a plain sleep
    // would leave it a zombie.
    QTRY_VERIFY_WITH_TIMEOUT(reaped(pid), 20000);
    QVERIFY(clock.elapsed() >= lifetimeMs);
    QCOMPARE(runner->ExitCode(), std::optional<int>(status));
}

// An exception from a handler passes out through ExecuteCommand. It has to leave the descriptors
// closed, the instance not running and the child still looked after, so that the same instance can
// run again.
void TestDOSOutputs::throwingHandlerLeavesInstanceReusable() {
    auto runner = DOSOutputs::Create();
    const int fdsBefore = openFdCount();
    QStringList events;
    bool throwing = true;
    QObject::connect(runner.get(), &DOSOutputs::ReceiveOutputs, [&](QString &text) {
        events << text;
        if (throwing)
            throw std::runtime_error("handler failed");
    });
    // The child writes again after the throw and finds nobody reading.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, runner->ExecuteCommand(writer("pid sleep=300 fill=100000")));
    QCOMPARE(openFdCount(), fdsBefore);
    QVERIFY(!runner->IsRunning());
    // The run was broken off, so the closing empty event does not come.
    QCOMPARE(events.size(), 1);
    const pid_t pid = leadingPid(events.first());
    QVERIFY(pid > 0);
    // The child outlives the call, so its end and its status arrive through the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(reaped(pid), 5000);
    QCOMPARE(runner->ExitCode(), std::optional<int>(128 + SIGPIPE));

    throwing = false;
    events.clear();
    QCOMPARE(runner->ExecuteCommand(writer("out=again exit=3")), QString("again"));
    QCOMPARE(events, (QStringList{"again", ""}));
    QCOMPARE(runner->ExitCode(), std::optional<int>(3));
    QCOMPARE(openFdCount(), fdsBefore);
}

void TestDOSOutputs::splitCharacterArrivesWhole_data() {
    QTest::addColumn<int>("prefix");
    QTest::addColumn<QString>("character");
    // 255 letters and the first byte of the character fill the read of 256. The letters arrive at
    // once, and the lone byte waits for its second half.
    QTest::newRow("2 bytes, 1 before the cut") << 255 << QString::fromUtf8("é");
    QTest::newRow("3 bytes, 1 before the cut") << 255 << QString::fromUtf8("€");
    QTest::newRow("3 bytes, 2 before the cut") << 254 << QString::fromUtf8("€");
    QTest::newRow("4 bytes, 1 before the cut") << 255 << QString::fromUtf8("😀");
    QTest::newRow("4 bytes, 3 before the cut") << 253 << QString::fromUtf8("😀");
}

// One write of less than a pipe buffer arrives at once, so the first read stops exactly at 256.
void TestDOSOutputs::splitCharacterArrivesWhole() {
    QFETCH(int, prefix);
    QFETCH(QString, character);
    // Further text after the character makes the second event more than the character alone.
    const QString text = QString(prefix, u'a') + character + QStringLiteral("Ωz");
    auto runner = DOSOutputs::Create();
    EventLog log(*runner);
    QCOMPARE(runner->ExecuteCommand(writer("out=" + QuoteArgument(text))), text);
    // At least the letters, the text from the character on, and the closing empty event.
    QVERIFY(log.events.size() >= 3);
    QCOMPARE(log.events[0], QString(prefix, u'a'));
    QVERIFY(log.events[1].startsWith(character));
    QCOMPARE(log.events.join(QString()), text);
    QCOMPARE(log.events.last(), QString());
}

// The child holds back the rest of the character until the first event has been seen, so the
// first read gets the lead byte alone and decodes to nothing.
void TestDOSOutputs::leadByteAloneStillRaisesEvent() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString flag = folder.filePath("go");
    auto runner = DOSOutputs::Create();
    QStringList events;
    QObject::connect(runner.get(), &DOSOutputs::ReceiveOutputs, [&](QString &text) {
        events << text;
        // The child waits for this file, so it gets written only if the read that decoded to
        // nothing raised an event all the same.
        if (events.size() == 1) {
            QFile file(flag);
            file.open(QIODevice::WriteOnly);
        }
    });
    const QString result =
        runner->ExecuteCommand(writer("hex=c3 wait=" + QuoteArgument(flag) + " hex=a9 out=z"));
    QCOMPARE(runner->ExitCode(), std::optional<int>(0));
    QCOMPARE(result, QString::fromUtf8("éz"));
    QVERIFY(events.size() >= 3);
    QCOMPARE(events.first(), QString());
    QVERIFY(events[1].startsWith(QString::fromUtf8("é")));
    QCOMPARE(events.join(QString()), result);
    QCOMPARE(events.last(), QString());
}

// What could be decoded comes first, then the unfinished rest as a single replacement character in
// an event of its own, then the closing empty event. When the cut leaves no whole character, as
// with e2 82, the first event is empty.
void TestDOSOutputs::characterCutOffByEndOfStream_data() {
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QStringList>("events");
    const QString bad(QChar::ReplacementCharacter);
    QTest::newRow("lead byte of 2") << "6162c3" << QStringList{"ab", bad, ""};
    QTest::newRow("2 bytes of 3") << "e282" << QStringList{"", bad, ""};
    QTest::newRow("3 bytes of 4") << "41f09f98" << QStringList{"A", bad, ""};
    QTest::newRow("whole character") << "61c3a9" << QStringList{QString::fromUtf8("aé"), ""};
}

void TestDOSOutputs::characterCutOffByEndOfStream() {
    QFETCH(QString, bytes);
    QFETCH(QStringList, events);
    auto runner = DOSOutputs::Create();
    EventLog log(*runner);
    const QString result = runner->ExecuteCommand(writer("hex=" + bytes));
    QCOMPARE(log.events, events);
    QCOMPARE(result, events.join(QString()));
    QCOMPARE(runner->Outputs(), result);
    // The next run starts with a clean decoder.
    QCOMPARE(runner->ExecuteCommand(writer("out=x")), QString("x"));
}

// A child that ends by itself reports its own status; one ended by a signal reports 128 plus the
// signal's number, so SIGKILL gives 137.
void TestDOSOutputs::exitStatusAndReaping_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("status");
    QTest::newRow("exit 0") << "exit=0" << 0;
    QTest::newRow("exit 3") << "exit=3" << 3;
    QTest::newRow("exit 255") << "exit=255" << 255;
    QTest::newRow("killed by SIGKILL") << "kill=9" << 128 + 9;
    QTest::newRow("killed by SIGTERM") << "kill=15" << 128 + 15;
}

void TestDOSOutputs::exitStatusAndReaping() {
    QFETCH(QString, action);
    QFETCH(int, status);
    auto runner = DOSOutputs::Create();
    const QString result = runner->ExecuteCommand(writer("pid " + action));
    QCOMPARE(runner->ExitCode(), std::optional<int>(status));
    bool ok = false;
    const pid_t pid = result.trimmed().toInt(&ok);
    QVERIFY2(ok && pid > 0, qPrintable(result));
    // The child ended with its stream here, so by the time the call returns it has been reaped,
    // without any help from the event loop.
    QVERIFY(reaped(pid));
}

// The handler drops the window's reference to a runner in the middle of its run. The run has to
// keep the instance alive until it returns, while the window hears nothing more.
void TestDOSOutputs::memberEmptiedInsideHandler() {
    Window window;
    auto runner = CountedRunner::Create();
    // A weak pointer watches the instance without keeping it alive, and moving the runner into the
    // member leaves the member its sole owner.
    const std::weak_ptr<CountedRunner> weak = runner;
    window.objDOS.set(std::move(runner));
    bool aliveAfterReset = false;
    int handlersAfterReset = -1;
    window.onOutput = [&](Window &w, QString &) {
        w.objDOS.reset();
        const auto held = weak.lock();
        aliveAfterReset = held != nullptr;
        // Counted while the run goes on, so 0 means that reset disconnected the handler at once.
        // The -1 stands for an instance already gone.
        handlersAfterReset = held ? held->handlers() : -1;
    };
    const QString result = window.objDOS->ExecuteCommand(writer("pid fill=1000"));

    QVERIFY(!window.objDOS);
    QVERIFY(aliveAfterReset);
    QCOMPARE(handlersAfterReset, 0);
    QCOMPARE(window.heard.size(), 1);
    // The run went on to the end of its output and then let the instance go.
    const qsizetype newline = result.indexOf(u'\n');
    QCOMPARE(result.mid(newline + 1), pattern(1000));
    QVERIFY(reaped(result.left(newline).toInt()));
    QVERIFY(weak.expired());
}

// Like memberEmptiedInsideHandler, but a second runner takes the first one's place. The first
// finishes its run unheard, and the window then listens to the second.
void TestDOSOutputs::memberReplacedInsideHandler() {
    Window window;
    auto first = DOSOutputs::Create();
    const std::weak_ptr<DOSOutputs> weakFirst = first;
    window.objDOS.set(std::move(first));
    auto second = DOSOutputs::Create();
    DOSOutputs *secondRaw = second.get();
    window.onOutput = [&](Window &w, QString &) {
        // The second runner's events come through here too; without this check they would set the
        // member again, from a pointer already moved away.
        if (w.heard.size() == 1)
            w.objDOS.set(std::move(second));
    };
    const QString result = window.objDOS->ExecuteCommand(writer("fill=1000"));

    QCOMPARE(result, pattern(1000));
    // Only the first read of 256 was heard; the rest of the 1000 letters went into the result
    // alone.
    QCOMPARE(window.heard, QStringList{pattern(256)});
    QVERIFY(weakFirst.expired());
    QCOMPARE(window.objDOS.get(), secondRaw);
    QCOMPARE(window.objDOS->ExecuteCommand(writer("out=new")), QString("new"));
    QCOMPARE(window.heard, (QStringList{pattern(256), "new", ""}));
}

// Setting the same runner again must not add a second connection, or every event would be heard
// twice.
void TestDOSOutputs::memberSetTwiceConnectsOnce() {
    Window window;
    auto runner = CountedRunner::Create();
    window.objDOS.set(runner);
    window.objDOS.set(runner);
    QCOMPARE(runner->handlers(), 1);
    window.objDOS->ExecuteCommand(writer("out=x"));
    QCOMPARE(window.heard, (QStringList{"x", ""}));
}

void TestDOSOutputs::destroyedMemberDisconnects() {
    auto runner = CountedRunner::Create();
    int calls = 0;
    {
        DOSOutputsMember member([&](QString &) { ++calls; });
        member.set(runner);
        QCOMPARE(runner->handlers(), 1);
        member->ExecuteCommand(writer("out=x"));
        // One event for the text and one for the end of the stream.
        QCOMPARE(calls, 2);
    }
    // The test still owns the runner, so it outlives the member. Its next run must not call the
    // handler, whose member is gone.
    QCOMPARE(runner->handlers(), 0);
    QCOMPARE(runner->ExecuteCommand(writer("out=y")), QString("y"));
    QCOMPARE(calls, 2);
}

void TestDOSOutputs::nestedRunOnAnotherInstance_data() {
    QTest::addColumn<bool>("throughEventLoop");
    QTest::newRow("posted, run from processEvents") << true;
    QTest::newRow("called from the handler") << false;
}

// Starts a run on one instance while another is in the middle of its own. The inner call blocks
// inside the outer handler until it is done, and neither run may lose text, mix it up or take the
// other's exit status.
void TestDOSOutputs::nestedRunOnAnotherInstance() {
    QFETCH(bool, throughEventLoop);
    QStringList journal;
    Window outer{"A", &journal};
    Window inner{"B", &journal};
    outer.objDOS.set(DOSOutputs::Create());
    inner.objDOS.set(DOSOutputs::Create());
    QString innerResult;
    const auto runInner = [&] { innerResult = inner.objDOS->ExecuteCommand(writer("fill=700 exit=4")); };
    outer.onOutput = [&](Window &w, QString &) {
        // Only the first event starts the inner run; later ones would repeat it.
        if (w.heard.size() != 1)
            return;
        if (throughEventLoop) {
            // The call is queued and then carried out by processEvents, still inside this handler,
            // as a click in a window would be.
            QMetaObject::invokeMethod(QCoreApplication::instance(), runInner, Qt::QueuedConnection);
            QCoreApplication::processEvents();
        } else {
            runInner();
        }
    };
    const QString outerResult = outer.objDOS->ExecuteCommand(writer("fill=1000 exit=2"));

    QCOMPARE(outerResult, pattern(1000));
    QCOMPARE(outer.heard.join(QString()), pattern(1000));
    QCOMPARE(outer.heard.last(), QString());
    QCOMPARE(outer.objDOS->ExitCode(), std::optional<int>(2));
    QCOMPARE(innerResult, pattern(700));
    QCOMPARE(inner.heard.join(QString()), pattern(700));
    QCOMPARE(inner.objDOS->ExitCode(), std::optional<int>(4));
    // The whole inner run happened inside the outer run's first event.
    QCOMPARE(journal.first(), "A:" + pattern(256));
    // Entry 0 is the outer run's first event, so the inner run's n events take places 1 to n and
    // place n holds its closing empty one. If 700 letters come as 256, 256 and 188, n is 4 and the
    // outer run goes on at place 5.
    QCOMPARE(journal.at(inner.heard.size()), QString("B:"));
    QVERIFY(journal.at(inner.heard.size() + 1).startsWith("A:"));
}

// A second command on a busy instance is refused at once with an empty result. It changes neither
// the stored line nor the text of the run in progress.
void TestDOSOutputs::sameInstanceRunsOneCommandAtATime() {
    Window window;
    window.objDOS.set(DOSOutputs::Create());
    // Any text but an empty one, so that the check below can tell a refused call from one that was
    // not made.
    QString nested = "unset";
    window.onOutput = [&](Window &w, QString &) {
        if (w.heard.size() == 1)
            nested = w.objDOS->ExecuteCommand(writer("out=other"));
    };
    const QString line = writer("fill=600");
    QCOMPARE(window.objDOS->ExecuteCommand(line), pattern(600));
    QCOMPARE(nested, QString());
    QCOMPARE(window.objDOS->CommandLine(), line);
    QCOMPARE(window.heard.join(QString()), pattern(600));
}

void TestDOSOutputs::stopEndsTheRun_data() {
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<bool>("throughEventLoop"); // the Cancel click comes from processEvents in a handler
    QTest::addColumn<int>("waitMs");            // the most that handler lets events run for the child's end
    QTest::addColumn<bool>("endsMeanwhile");    // the child has ended within that wait
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    // The child would sleep 20 s; the kill comes after a grace of 2 s. The upper bounds leave 5 s
    // on top of what the runner has to wait, for a busy machine.
    QTest::newRow("ends on SIGTERM") << "" << false << 0 << false << 128 + SIGTERM << 0 << 5000;
    QTest::newRow("ends on SIGTERM, stopped from the event loop")
        << "" << true << 5000 << true << 128 + SIGTERM << 0 << 5000;
    // The least time lies a little under the grace of 2 s, and the most is that grace plus the 5 s
    // of slack.
    QTest::newRow("ignores SIGTERM") << "ignore=15" << false << 0 << false << 128 + SIGKILL << 1800 << 7000;
    // The handler waits just 20 ms, enough for the click to be handled but not for the kill, so
    // the child's end falls to the read loop.
    QTest::newRow("ignores SIGTERM, stopped from the event loop")
        << "ignore=15" << true << 20 << false << 128 + SIGKILL << 1800 << 7000;
    // The read loop is not waiting then: the kill has to come from the event loop.
    QTest::newRow("ignores SIGTERM, handler lets events run past the grace")
        << "ignore=15" << true << 7000 << true << 128 + SIGKILL << 1800 << 7000;
}

void TestDOSOutputs::stopEndsTheRun() {
    QFETCH(QString, behaviour);
    QFETCH(bool, throughEventLoop);
    QFETCH(int, waitMs);
    QFETCH(bool, endsMeanwhile);
    QFETCH(int, status);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    auto runner = DOSOutputs::Create();
    QVERIFY(!runner->IsRunning());
    // It must leave nothing behind that would end the run started below.
    runner->Stop(); // between runs: nothing to stop
    QStringList events;
    bool runningInHandler = false;
    bool endedWhileHandlerWaited = false;
    bool secondRun = false;
    // Fires just after the first Stop's own timer, which timers due earlier always precede.
    bool stopTimerHasFired = false;
    // Context object of the timer below. It is declared after the flag and so destroyed before it,
    // which cancels a timer still pending if a check leaves the function early.
    QObject stopTimerWatch;
    const auto stopAndWatch = [&] {
        runner->Stop();
        QTimer::singleShot(2001, Qt::PreciseTimer, &stopTimerWatch, [&] { stopTimerHasFired = true; });
    };
    QElapsedTimer clock;
    QObject::connect(runner.get(), &DOSOutputs::ReceiveOutputs, [&](QString &text) {
        events << text;
        if (events.size() != 1)
            return;
        if (secondRun) {
            // Lets the first Stop's timer fire while this run goes on.
            (void)QTest::qWaitFor([&] { return stopTimerHasFired; }, 20000);
            return;
        }
        runningInHandler = runner->IsRunning();
        // Started at the first event, so the time the child takes to start does not count.
        clock.start();
        if (throughEventLoop) {
            // Nothing happens until the wait below runs the event loop. That makes the Stop come
            // from there and not directly from the handler.
            QTimer::singleShot(0, runner.get(), stopAndWatch);
            const pid_t pid = leadingPid(text);
            // Looks for a child that has ended but is not reaped, since the run is still held up
            // in this handler. qWaitFor returns as soon as that holds, or after waitMs.
            endedWhileHandlerWaited = QTest::qWaitFor([&] { return exitedUnreaped(pid); }, waitMs);
        } else {
            stopAndWatch();
        }
    });
    // The child would print late only after sleeping 20 s, so the word in the result would mean
    // that the stop had no effect.
    const QString result = runner->ExecuteCommand(writer(behaviour + " pid sleep=20000 out=late"));
    const qint64 elapsed = clock.elapsed();

    QVERIFY(runningInHandler);
    QVERIFY(!runner->IsRunning());
    QCOMPARE(runner->ExitCode(), std::optional<int>(status));
    QVERIFY2(elapsed >= minMs && elapsed <= maxMs, qPrintable(QString::number(elapsed)));
    QCOMPARE(events.last(), QString());
    QVERIFY(!result.contains("late"));
    QVERIFY(reaped(leadingPid(result)));
    QCOMPARE(endedWhileHandlerWaited, endsMeanwhile);

    // The instance is ready for the next run, which no earlier Stop reaches.
    events.clear();
    // Makes the handler wait, during this run, for the moment at which the first Stop's kill is
    // due. If that timer were still tied to the instance it would hit the new child, and whole or
    // the exit status 0 would be lost.
    secondRun = true;
    QCOMPARE(runner->ExecuteCommand(writer("out=first sleep=100 out=whole")), QString("firstwhole"));
    // Without this the second run could have ended before the old timer was due, and would have
    // proved nothing.
    QVERIFY(stopTimerHasFired);
    QCOMPARE(runner->ExitCode(), std::optional<int>(0));
}

int main(int argc, char **argv) {
    // Characters split between reads only exist under a multi-byte locale; C.UTF-8 always exists.
    qputenv("LC_ALL", "C.UTF-8");
    // Takes the locale from the environment when it is constructed, so the variable has to be set
    // before this line.
    QCoreApplication app(argc, argv);
    TestDOSOutputs test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dos_outputs.moc"
