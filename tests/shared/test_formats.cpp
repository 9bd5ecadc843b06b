/*
 * Table-driven Qt Test checks for functions that turn numbers and seconds into display text, read
 * such text back, and round doubles. A slot ending in _data fills a table, and Qt Test runs the
 * slot of the same name once per row, which fetches the row by column name and compares the
 * result. The formatting and parsing calls take no locale argument, so locale-dependent tests
 * switch the process-wide QLocale default first, and cleanup() puts English back after the row.
 * The parsing tables also pin down which texts must yield no value, and a round-trip test feeds
 * written captions to the parsers.
 */
#include "shared/formats.h"

#include <QLocale>
#include <QTest>

#include <limits>

namespace {

// Language and territory are both fixed, so expected texts don't depend on the machine's settings.
// The two locales swap their separators: English groups with a comma and has a decimal point,
// German the reverse.
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

} // namespace

// Qt Test finds the private slots through the meta-object and pairs them by name. Renaming a test
// without its _data slot leaves it without a table, and its QFETCH calls then fail.
class TestFormats : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the tests that set no locale themselves don't pick up
    // the system's.
    void initTestCase() { QLocale::setDefault(English); }
    // Runs after every row, even when a failed QCOMPARE has returned early from the test slot.
    // Without it a German row would leak its locale into later tests.
    void cleanup() { QLocale::setDefault(English); }

    void grouped_data();
    void grouped();
    void padded_data();
    void padded();
    void fixed2_data();
    void fixed2();
    void timeOfDay_data();
    void timeOfDay();
    void timeOfDayShortHours_data();
    void timeOfDayShortHours();
    void secondsOfTimeText_data();
    void secondsOfTimeText();
    void numberFromCaption_data();
    void numberFromCaption();
    void wholeNumber_data();
    void wholeNumber();
    void readsBackWhatIsWritten_data();
    void readsBackWhatIsWritten();
    void rounding_data();
    void rounding();
};

void TestFormats::grouped_data() {
    // Row values are streamed in column order and must match the column types exactly. That is why
    // integers are wrapped in qint64(...): a bare literal would arrive as int and fail the type
    // check.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("minDigits");
    QTest::addColumn<QString>("expected");

    // Zero padding comes first and grouping second: 0 with four digits becomes 0000, then 0,000.
    QTest::newRow("0") << English << qint64(0) << 4 << "0,000";
    QTest::newRow("412") << English << qint64(412) << 4 << "0,412";
    QTest::newRow("640") << English << qint64(640) << 4 << "0,640";
    QTest::newRow("1915") << English << qint64(1915) << 4 << "1,915";
    QTest::newRow("10240") << English << qint64(10240) << 4 << "10,240";
    QTest::newRow("1234567") << English << qint64(1234567) << 4 << "1,234,567";
    // The sign doesn't count towards minDigits: 20 is padded to 0020, grouped to 0,020, and then
    // gets its minus.
    QTest::newRow("-20") << English << qint64(-20) << 4 << "-0,020";
    QTest::newRow("-1234567") << English << qint64(-1234567) << 4 << "-1,234,567";
    QTest::newRow("5 digits 125") << English << qint64(125) << 5 << "00,125";
    QTest::newRow("5 digits 3725") << English << qint64(3725) << 5 << "03,725";
    // With a minimum of one digit no zeros are added, and the separator appears from 1000 on.
    QTest::newRow("1 digit 999") << English << qint64(999) << 1 << "999";
    QTest::newRow("1 digit 1000") << English << qint64(1000) << 1 << "1,000";
    // The magnitude of the lowest qint64 is one more than the highest value, so an implementation
    // that simply negates the number would overflow here.
    QTest::newRow("lowest") << English << std::numeric_limits<qint64>::min() << 4
                            << "-9,223,372,036,854,775,808";
    QTest::newRow("de 1915") << German << qint64(1915) << 4 << "1.915";
    QTest::newRow("de 1234567") << German << qint64(1234567) << 4 << "1.234.567";
    QTest::newRow("de -20") << German << qint64(-20) << 4 << "-0.020";
}

void TestFormats::grouped() {
    QFETCH(QLocale, locale);
    QFETCH(qint64, value);
    QFETCH(int, minDigits);
    QFETCH(QString, expected);
    // Must come before the call, since Grouped gets just the value and the digit count and has to
    // take its separator from the default locale.
    QLocale::setDefault(locale);
    QCOMPARE(formats::Grouped(value, minDigits), expected);
}

void TestFormats::padded_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("minDigits");
    QTest::addColumn<QString>("expected");

    QTest::newRow("5") << qint64(5) << 2 << "05";
    QTest::newRow("7") << qint64(7) << 3 << "007";
    QTest::newRow("0") << qint64(0) << 3 << "000";
    QTest::newRow("123") << qint64(123) << 3 << "123";
    // minDigits is a lower bound: longer numbers are neither cut nor given separators.
    QTest::newRow("longer than pattern, not grouped") << qint64(12345) << 2 << "12345";
    // As with Grouped, the minus comes on top of the padded width.
    QTest::newRow("-3") << qint64(-3) << 2 << "-03";
}

void TestFormats::padded() {
    QFETCH(qint64, value);
    QFETCH(int, minDigits);
    QFETCH(QString, expected);
    QCOMPARE(formats::Padded(value, minDigits), expected);
}

void TestFormats::fixed2_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // The whole part is padded to at least two digits, and there are exactly two decimals.
    QTest::newRow("0") << English << 0.0 << "00.00";
    QTest::newRow("5.5") << English << 5.5 << "05.50";
    QTest::newRow("1") << English << 1.0 << "01.00";
    QTest::newRow("100") << English << 100.0 << "100.00";
    QTest::newRow("42.5") << English << 42.5 << "42.50";
    QTest::newRow("not grouped") << English << 1234567.25 << "1234567.25";
    QTest::newRow("-5.5") << English << -5.5 << "-05.50";
    // Exact binary halves of a cent go away from zero.
    QTest::newRow("0.125") << English << 0.125 << "00.13";
    QTest::newRow("0.375") << English << 0.375 << "00.38";
    QTest::newRow("0.625") << English << 0.625 << "00.63";
    QTest::newRow("-0.125") << English << -0.125 << "-00.13";
    QTest::newRow("carry into whole") << English << 99.875 << "99.88";
    // Rounding has to happen before the whole part is padded and written: 99.999 becomes 10000
    // hundredths, which gives the whole part a third digit.
    QTest::newRow("carry to 100") << English << 99.999 << "100.00";
    // Decimal halves that binary stores just below or above: the stored value decides, even
    // where multiplying by 100 lands on a half (0.615 * 100 == 61.5 in doubles).
    QTest::newRow("1.005 stored below") << English << 1.005 << "01.00";
    QTest::newRow("0.615 stored below") << English << 0.615 << "00.61";
    QTest::newRow("2.675 stored below") << English << 2.675 << "02.67";
    QTest::newRow("99.995 stored above") << English << 99.995 << "100.00";
    // Values whose product with 100 rounds up across a whole cent.
    QTest::newRow("0.29") << English << 0.29 << "00.29";
    QTest::newRow("4.35") << English << 4.35 << "04.35";
    // The sign follows the rounded result, not the input: -0.001 rounds to zero hundredths, so no
    // minus is written.
    QTest::newRow("-0.001 has no sign") << English << -0.001 << "00.00";
    // The decimal separator comes from the default locale, while the next row shows that grouping
    // stays off there too.
    QTest::newRow("de 5.5") << German << 5.5 << "05,50";
    QTest::newRow("de not grouped") << German << 1234567.25 << "1234567,25";
}

void TestFormats::fixed2() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QLocale::setDefault(locale);
    QCOMPARE(formats::Fixed2(value), expected);
}

void TestFormats::timeOfDay_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0") << 0.0 << "00:00:00";
    QTest::newRow("100") << 100.0 << "00:01:40";
    // 3725 = 1 * 3600 + 2 * 60 + 5.
    QTest::newRow("3725") << 3725.0 << "01:02:05";
    // Seconds are rounded to a whole number before being split: 128.67 becomes 129, which is 2 *
    // 60 + 9.
    QTest::newRow("128.67 rounds up") << 128.67 << "00:02:09";
    QTest::newRow("1.49 rounds down") << 1.49 << "00:00:01";
    // Half-even rounding would give 2 here, so this row tells the two rules apart.
    QTest::newRow("half away from zero") << 2.5 << "00:00:03";
    // The sign is dropped, so a negative time reads like its positive counterpart.
    QTest::newRow("-8 as magnitude") << -8.0 << "00:00:08";
    QTest::newRow("-0.5 as magnitude") << -0.5 << "00:00:01";
    QTest::newRow("last second") << 86399.4 << "23:59:59";
    // Rounding must precede dropping whole days: 86399.5 rounds to 86400, which wraps to 0. In the
    // other order the text would come out as 24:00:00.
    QTest::newRow("rounds onto next day") << 86399.5 << "00:00:00";
    QTest::newRow("whole day") << 86400.0 << "00:00:00";
    QTest::newRow("days dropped") << 3.0 * 86400 + 3725 << "01:02:05";
}

void TestFormats::timeOfDay() {
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    QCOMPARE(formats::TimeOfDay(seconds), expected);
}

void TestFormats::timeOfDayShortHours_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0") << 0.0 << "0:00:00";
    QTest::newRow("95") << 95.0 << "0:01:35";
    // Unlike TimeOfDay, this format cuts the fraction off: 95.99 stays at 95 seconds, where
    // rounding would show 0:01:36.
    QTest::newRow("fraction dropped") << 95.99 << "0:01:35";
    // Hours are unpadded, but minutes and seconds keep two digits.
    QTest::newRow("two hour digits") << 36000.0 << "10:00:00";
    QTest::newRow("last second") << 86399.99 << "23:59:59";
    QTest::newRow("whole day") << 86400.0 << "0:00:00";
    // 90000 - 86400 leaves 3600 seconds, one hour.
    QTest::newRow("90000 days dropped") << 90000.0 << "1:00:00";
    // The fraction is cut from the magnitude, giving 95. Flooring -95.5 first would give 96 and
    // show 0:01:36.
    QTest::newRow("negative as magnitude") << -95.5 << "0:01:35";
}

void TestFormats::timeOfDayShortHours() {
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    QCOMPARE(formats::TimeOfDayShortHours(seconds), expected);
}

void TestFormats::secondsOfTimeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("seconds");

    QTest::newRow("00:01:40") << "00:01:40" << true << 100;
    QTest::newRow("01:00:00") << "01:00:00" << true << 3600;
    QTest::newRow("00:00:36") << "00:00:36" << true << 36;
    QTest::newRow("00:00:00") << "00:00:00" << true << 0;
    QTest::newRow("23:59:59") << "23:59:59" << true << 86399;
    // Hours may have one or two digits, so the output of both time formats can be read. Minutes
    // and seconds need exactly two, as the "one minute digit" row shows.
    QTest::newRow("one hour digit") << "1:02:05" << true << 3725;
    QTest::newRow("blanks trimmed") << "  00:01:40 \n" << true << 100;

    // In rows marked invalid the seconds column is a filler that the test doesn't compare.
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blank") << "   " << false << 0;
    QTest::newRow("N/A, sta") << "N/A, sta" << false << 0;
    // Parts must be in range, up to 23 for hours and 59 for minutes and seconds; excess isn't
    // carried over or wrapped as in the formatting direction.
    QTest::newRow("hour 24") << "24:00:00" << false << 0;
    QTest::newRow("minute 60") << "00:60:00" << false << 0;
    QTest::newRow("second 60") << "00:00:60" << false << 0;
    QTest::newRow("letters") << "ab:cd:ef" << false << 0;
    QTest::newRow("hh:mm") << "00:01" << false << 0;
    QTest::newRow("missing seconds") << "00:01:" << false << 0;
    QTest::newRow("one minute digit") << "00:1:40" << false << 0;
    QTest::newRow("three hour digits") << "100:00:00" << false << 0;
    QTest::newRow("four parts") << "00:00:01:00" << false << 0;
    QTest::newRow("negative") << "-00:00:01" << false << 0;
    QTest::newRow("negative part") << "00:-1:00" << false << 0;
    QTest::newRow("fraction") << "00:00:01.5" << false << 0;
    QTest::newRow("text after") << "00:01:40 x" << false << 0;
    // Trimming affects the ends alone, so a line break inside the text makes it invalid.
    QTest::newRow("two lines") << "00:01:40\n00:01:41" << false << 0;
    // Digits other than 0 to 9 are refused, so a check that accepts any Unicode digit is too wide.
    QTest::newRow("non-Latin digits") << QString::fromUtf8("٠٠:٠١:٤٠") << false << 0;
}

void TestFormats::secondsOfTimeText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, seconds);
    const std::optional<int> result = formats::SecondsOfTimeText(text);
    // A failed QCOMPARE returns from the slot, so the dereference below is reached just when a
    // value exists.
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, seconds);
}

void TestFormats::numberFromCaption_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("number");

    QTest::newRow("1,920") << English << "1,920" << true << 1920.0;
    // Leading zeros from padding must be accepted, and don't change the value or its base.
    QTest::newRow("0,640") << English << "0,640" << true << 640.0;
    QTest::newRow("-0,020") << English << "-0,020" << true << -20.0;
    QTest::newRow("10,240") << English << "10,240" << true << 10240.0;
    QTest::newRow("1,234,567") << English << "1,234,567" << true << 1234567.0;
    QTest::newRow("05.50") << English << "05.50" << true << 5.5;
    QTest::newRow("grouped with decimals") << English << "1,234.25" << true << 1234.25;
    QTest::newRow("plain") << English << "1920" << true << 1920.0;
    QTest::newRow("line break") << English << "1920\n" << true << 1920.0;
    QTest::newRow("CR LF") << English << "1920\r\n" << true << 1920.0;
    QTest::newRow("blanks") << English << "  640 " << true << 640.0;

    QTest::newRow("empty") << English << "" << false << 0.0;
    QTest::newRow("blank") << English << " \n" << false << 0.0;
    QTest::newRow("abc") << English << "abc" << false << 0.0;
    QTest::newRow("12abc") << English << "12abc" << false << 0.0;
    QTest::newRow("more lines") << English << "1080\nwidth=" << false << 0.0;
    QTest::newRow("tool dump") << English << "1080\nwidth=640\nheight=360\n" << false << 0.0;
    QTest::newRow("two numbers") << English << "1080\n720" << false << 0.0;
    QTest::newRow("inner blank") << English << "1 920" << false << 0.0;
    // Separators aren't simply stripped: the first group has one to three digits and each later
    // one exactly three. Stripping would turn 19,20 into 1920.
    QTest::newRow("group of two") << English << "19,20" << false << 0.0;
    QTest::newRow("group of four") << English << "1,9200" << false << 0.0;
    QTest::newRow("first group of four") << English << "1920,000" << false << 0.0;
    QTest::newRow("leading separator") << English << ",920" << false << 0.0;
    QTest::newRow("double separator") << English << "1,,920" << false << 0.0;
    // Grouping ends at the decimal separator.
    QTest::newRow("group after point") << English << "1.234,5" << false << 0.0;
    QTest::newRow("two points") << English << "1.5.5" << false << 0.0;
    // A decimal separator needs digits on both sides.
    QTest::newRow("bare point after") << English << "5." << false << 0.0;
    QTest::newRow("bare point before") << English << ".5" << false << 0.0;
    QTest::newRow("minus alone") << English << "-" << false << 0.0;
    QTest::newRow("two minus signs") << English << "--5" << false << 0.0;
    QTest::newRow("plus sign") << English << "+5" << false << 0.0;
    QTest::newRow("exponent") << English << "1e3" << false << 0.0;
    QTest::newRow("infinity") << English << "inf" << false << 0.0;
    QTest::newRow("nan") << English << "nan" << false << 0.0;

    QTest::newRow("de 1.920") << German << "1.920" << true << 1920.0;
    QTest::newRow("de -0.020") << German << "-0.020" << true << -20.0;
    QTest::newRow("de 05,50") << German << "05,50" << true << 5.5;
    QTest::newRow("de 1.234,25") << German << "1.234,25" << true << 1234.25;
    QTest::newRow("de plain line") << German << "1920\r\n" << true << 1920.0;
    // The same text is 1920 in the English rows: the default locale at the time of the call
    // decides the meaning.
    QTest::newRow("de comma is decimal") << German << "1,920" << true << 1.92;
    QTest::newRow("de English decimals") << German << "1,234.25" << false << 0.0;
}

void TestFormats::numberFromCaption() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, number);
    QLocale::setDefault(locale);
    const std::optional<double> result = formats::NumberFromCaption(text);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, number);
}

void TestFormats::wholeNumber_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("number");

    QTest::newRow("1,920") << English << "1,920" << true << qint64(1920);
    QTest::newRow("-0,020") << English << "-0,020" << true << qint64(-20);
    QTest::newRow("tool reply") << English << "1920\r\n" << true << qint64(1920);
    // Doubles hold whole numbers exactly just up to 2^53, so a detour through double would lose
    // the last digits here.
    QTest::newRow("highest") << English << "9,223,372,036,854,775,807" << true
                             << std::numeric_limits<qint64>::max();
    QTest::newRow("lowest") << English << "-9223372036854775808" << true
                            << std::numeric_limits<qint64>::min();
    // One above the highest qint64 gives no value instead of wrapping or clamping.
    QTest::newRow("too high") << English << "9223372036854775808" << false << qint64(0);
    QTest::newRow("decimals") << English << "05.50" << false << qint64(0);
    // Decimals are refused by form, even when they are zero and the value is whole.
    QTest::newRow("zero decimals") << English << "5.00" << false << qint64(0);
    QTest::newRow("12abc") << English << "12abc" << false << qint64(0);
    QTest::newRow("tool dump") << English << "1080\nwidth=640\n" << false << qint64(0);
    QTest::newRow("de 1.920") << German << "1.920" << true << qint64(1920);
    // The comma is the German decimal separator, so this is 1.92 and not a whole number.
    QTest::newRow("de decimals") << German << "1,920" << false << qint64(0);
}

void TestFormats::wholeNumber() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, number);
    QLocale::setDefault(locale);
    const std::optional<qint64> result = formats::WholeNumber(text);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, number);
}

// Captions are read back in the locale they were written in, whatever its separators.
void TestFormats::readsBackWhatIsWritten_data() {
    QTest::addColumn<QLocale>("locale");

    QTest::newRow("English") << English;
    QTest::newRow("German") << German;
    // French groups with a kind of space and Swiss German with a kind of apostrophe, so parsers
    // that know just comma and point fail on these two rows.
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("Swiss German") << QLocale(QLocale::German, QLocale::Switzerland);
}

void TestFormats::readsBackWhatIsWritten() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    // Both ends of the qint64 range are included, so writer and parser must each cope with the
    // extremes.
    for (const qint64 value : {qint64(0), qint64(640), qint64(-20), qint64(1234567),
                               std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        const QString caption = formats::Grouped(value, 4);
        // The fallback -1 isn't among the tested values, so a caption that can't be read fails the
        // comparison. The same holds for -1.0 below.
        QCOMPARE(formats::WholeNumber(caption).value_or(-1), value);
    }
    // These values have at most two decimals, so Fixed2 loses nothing and they can come back
    // unchanged. QCOMPARE allows doubles a tiny relative difference.
    for (const double value : {0.0, 5.5, -0.75, 1234567.25}) {
        const QString caption = formats::Fixed2(value);
        QCOMPARE(formats::NumberFromCaption(caption).value_or(-1.0), value);
    }
}

void TestFormats::rounding_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("halfEven");
    QTest::addColumn<qint64>("halfAway");

    QTest::newRow("0") << 0.0 << qint64(0) << qint64(0);
    // The two rules differ just on exact halves, and there only when the even neighbour is the one
    // nearer zero: 0.5 gives 0 or 1, while 1.5 gives 2 under both.
    QTest::newRow("0.5") << 0.5 << qint64(0) << qint64(1);
    QTest::newRow("1.5") << 1.5 << qint64(2) << qint64(2);
    QTest::newRow("2.5") << 2.5 << qint64(2) << qint64(3);
    QTest::newRow("3.5") << 3.5 << qint64(4) << qint64(4);
    QTest::newRow("12.5") << 12.5 << qint64(12) << qint64(13);
    QTest::newRow("12.6") << 12.6 << qint64(13) << qint64(13);
    QTest::newRow("12.4") << 12.4 << qint64(12) << qint64(12);
    QTest::newRow("-0.5") << -0.5 << qint64(0) << qint64(-1);
    QTest::newRow("-1.5") << -1.5 << qint64(-2) << qint64(-2);
    // Negative halves mirror positive ones: -2.5 goes to the even -2 or away from zero to -3.
    QTest::newRow("-2.5") << -2.5 << qint64(-2) << qint64(-3);
    QTest::newRow("-2.6") << -2.6 << qint64(-3) << qint64(-3);
    // Adding 0.5 before flooring gets these wrong.
    QTest::newRow("just below 0.5") << 0.49999999999999994 << qint64(0) << qint64(0);
    // At this size neighbouring doubles are 1 apart, so adding 0.5 is itself a tie and lands on
    // the even 4503599627370498. In the row above, the sum with 0.5 rounds to 1.0.
    QTest::newRow("2^52 + 1") << 4503599627370497.0 << qint64(4503599627370497) << qint64(4503599627370497);
}

void TestFormats::rounding() {
    QFETCH(double, value);
    QFETCH(qint64, halfEven);
    QFETCH(qint64, halfAway);
    QCOMPARE(formats::RoundHalfEven(value), halfEven);
    QCOMPARE(formats::RoundHalfAwayFromZero(value), halfAway);
}

// Creates a QCoreApplication, so the tests run without a display. The moc include after it is
// needed because a Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestFormats)
#include "test_formats.moc"
