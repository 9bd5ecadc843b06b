/*
 * Tests how command lines are built and taken apart. QuoteArgument and SplitCommandLine are first
 * checked alone against tables, then together: a quoted text is put into a line, DOSOutputs runs
 * the argdump tool with it, and the arguments the child reports are compared with the original.
 * The rules the tables fix are that a backslash escapes only a backslash or a double quote, and
 * only inside double quotes; elsewhere it is an ordinary character.
 */
#include "fixtures/runner_tools.h"
#include "runner/command_line.h"
#include "runner/dos_outputs.h"

#include <QFile>
#include <QtTest>

#include <memory>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void quoteArgumentForm_data();
    void quoteArgumentForm();
    void split_data();
    void split();
    void quotedArgumentReachesChild_data();
    void quotedArgumentReachesChild();
};

void TestCommandLine::quoteArgumentForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "abc"
                           << R"("abc")";
    // An empty text still needs its pair of quotes, or the argument would vanish from the line.
    QTest::newRow("empty") << ""
                           << R"("")";
    QTest::newRow("quote and backslash") << R"(a"b\c)"
                                         << R"("a\"b\\c")";
    // With a single backslash the closing quote would count as escaped and the argument would run
    // on into the next one.
    QTest::newRow("trailing backslash") << R"(dir\)"
                                        << R"("dir\\")";
    // Both characters get a backslash of their own, so two characters become four between the
    // quotes.
    QTest::newRow("backslash before quote") << R"(\")"
                                            << R"("\\\"")";
}

void TestCommandLine::quoteArgumentForm() {
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(QuoteArgument(text), quoted);
}

void TestCommandLine::split_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("only blanks") << " \t\n  " << QStringList{};
    QTest::newRow("runs of blanks, tabs, newlines") << "  a  b\t\tc\n\nd " << QStringList{"a", "b", "c", "d"};
    QTest::newRow("quoted blanks") << R"("a b" c)" << QStringList{"a b", "c"};
    QTest::newRow("quoted newline and tab") << "\"x\ny\tz\"" << QStringList{"x\ny\tz"};
    QTest::newRow("empty quoted alone") << R"("")" << QStringList{""};
    QTest::newRow("empty quoted between") << R"(a "" b)" << QStringList{"a", "", "b"};
    // Quotes do not end an argument; only an unquoted blank does. Quoted and plain pieces that
    // touch form one argument.
    QTest::newRow("pieces join") << R"(-vf crop="a b")" << QStringList{"-vf", "crop=a b"};
    QTest::newRow("quoted unquoted quoted") << R"("x"y"z")" << QStringList{"xyz"};
    QTest::newRow("adjacent quoted") << R"("a""b")" << QStringList{"ab"};
    QTest::newRow("escaped backslash in quotes") << R"("a\\b")" << QStringList{R"(a\b)"};
    QTest::newRow("escaped quote in quotes") << R"("a\"b c")" << QStringList{R"(a"b c)"};
    // Before any other character the backslash stays, so \n here is two characters and not a line
    // break.
    QTest::newRow("other backslash in quotes literal") << R"("a\nb\x")" << QStringList{R"(a\nb\x)"};
    // The two backslashes pair up into one, which leaves the quote after them free to close the
    // argument.
    QTest::newRow("trailing escaped backslash") << R"("dir\\" next)" << QStringList{R"(dir\)", "next"};
    // Outside quotes a backslash does not protect the blank after it, so the line splits there,
    // and a double backslash stays double.
    QTest::newRow("backslash outside quotes literal")
        << R"(C:\dir\ \\x)" << QStringList{R"(C:\dir\)", R"(\\x)"};
    QTest::newRow("backslash then quote outside") << R"(a\"b c")" << QStringList{R"(a\b c)"};
    QTest::newRow("unterminated quote runs to end") << R"(a "b c)" << QStringList{"a", "b c"};
    QTest::newRow("program line") << R"("/opt/q/ffprobe" -v error -show_entries stream=width,height -of )"
                                     R"(default=noprint_wrappers=1 "/home/u/My Video.mp4")"
                                  << QStringList{"/opt/q/ffprobe",
                                                 "-v",
                                                 "error",
                                                 "-show_entries",
                                                 "stream=width,height",
                                                 "-of",
                                                 "default=noprint_wrappers=1",
                                                 "/home/u/My Video.mp4"};
}

void TestCommandLine::split() {
    QFETCH(QString, line);
    QFETCH(QStringList, arguments);
    QCOMPARE(SplitCommandLine(line), arguments);
}

void TestCommandLine::quotedArgumentReachesChild_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("blanks") << "My  Video file.mp4";
    QTest::newRow("double quotes") << R"(say "hi" "")";
    QTest::newRow("apostrophes") << "it's 'quoted'";
    QTest::newRow("backslashes") << R"(a\b\\c)";
    QTest::newRow("trailing backslash") << R"(folder\)";
    QTest::newRow("backslash quote sequences") << R"(\" \\" \\\")";
    // Here and in the next two rows a shell would expand or split the text; it has to arrive as
    // written.
    QTest::newRow("dollar") << "$HOME ${PATH} $(id)";
    QTest::newRow("semicolon") << "a; echo injected";
    QTest::newRow("star") << "*.mp4 *";
    QTest::newRow("newline") << "line one\nline two";
    QTest::newRow("leading dash") << "-rf";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Vidéo Ωμέγα 動画");
    QTest::newRow("empty") << "";
}

// The text goes through QuoteArgument, DOSOutputs' splitting and the locale encoding into a real
// child's argv, between unquoted arguments that must stay separate.
void TestCommandLine::quotedArgumentReachesChild() {
    QFETCH(QString, text);
    // The line separates with a blank and with a tab, and its last blank must not add an empty
    // argument.
    const QString line =
        QuoteArgument(fixtureToolPath("argdump")) + " -first " + QuoteArgument(text) + "\tlast=1 ";
    auto runner = DOSOutputs::Create();
    const QString output = runner->ExecuteCommand(line);
    QCOMPARE(runner->ExitCode(), std::optional<int>(0));

    QStringList received;
    // An empty argument still prints its arg: prefix, so skipping empty rows does not lose it.
    for (const QString &row : output.split(u'\n', Qt::SkipEmptyParts)) {
        QVERIFY2(row.startsWith("arg:"), qPrintable(row));
        // The tool prints each argument as hex, which keeps line breaks inside an argument from
        // splitting its row.
        received << QFile::decodeName(QByteArray::fromHex(row.mid(4).toLatin1()));
    }
    QCOMPARE(received, (QStringList{"-first", text, "last=1"}));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
