// Texts from outside as the messages show them, file names on their way to
// the system and back, and the system's reasons in words.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <cerrno>
#include <random>
#include <string>

#include "common/case_names/case_names.h"
#include "common/text/shown_text.h"
#include "common/text/system_reason.h"
#include "common/text_test/text_test.h"

namespace {

// Checks how text from outside is made fit to show: control characters escaped, long text cut,
// tooltips broken into lines. Printable and TooltipOf are driven by tables of ShownCase rows, and
// PrintableLines is held against Printable one character at a time. File names are sent from bytes
// to text and back, partly with random bytes, and the last test checks that common errno values
// get distinct Russian words.
struct ShownCase {
    std::string what;
    QString text;
    // Counts what a reader sees as characters in the source text, not UTF-16 units or the length
    // of the output: 45 ESC characters with a limit of 40 give 40 escapes of six characters each,
    // then the ellipsis. The Tooltip rows put -1 here, as TooltipOf is given the text alone.
    qsizetype most;  // characters kept, or -1
    QString shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.what; }

class Printable : public testing::TestWithParam<ShownCase> {};

TEST_P(Printable, EscapesWhatATerminalWouldActOnAndCutsBetweenCharacters) {
    EXPECT_EQ(common::Printable(GetParam().text, GetParam().most), GetParam().shown);
}

const QString kEllipsis(QChar(0x2026));
// After 39 letters this pair takes the 40th and 41st UTF-16 units, so a cut made by units at 40
// would leave half of it, a lone surrogate.
const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, a surrogate pair
// A family: four people joined by zero-width joiners, one character to a reader.
const QString kFamily = QString::fromUtf8(
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6");
QString Ks(int n) { return QString(n, QLatin1Char('k')); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, Printable,
    testing::Values(
        ShownCase{"plain text as it is", QStringLiteral("Text28"), 40, QStringLiteral("Text28")},
        ShownCase{"exactly forty characters whole", Ks(40), 40, Ks(40)},
        ShownCase{"forty one characters cut after forty", Ks(41), 40, Ks(40) + kEllipsis},
        ShownCase{"an emoji as the fortieth character whole", Ks(39) + kFace, 40, Ks(39) + kFace},
        ShownCase{"an emoji as the forty first character left out whole", Ks(40) + kFace, 40, Ks(40) + kEllipsis},
        ShownCase{"an emoji across the fortieth unit kept whole", Ks(39) + kFace + "z", 40, Ks(39) + kFace + kEllipsis},
        ShownCase{"a family of joined emoji counts as one", Ks(39) + kFamily, 40, Ks(39) + kFamily},
        ShownCase{"a letter with its accent counts as one", Ks(39) + QString::fromUtf8("e\xCC\x81") + "z", 40,
                  Ks(39) + QString::fromUtf8("e\xCC\x81") + kEllipsis},
        ShownCase{"an escape sequence of a terminal", QStringLiteral("\x1b[31mred\x1b[0m"), 40,
                  QStringLiteral("\\u001B[31mred\\u001B[0m")},
        ShownCase{"a NUL in the middle", QString::fromUtf8("a\0b", 3), 40, QStringLiteral("a\\u0000b")},
        ShownCase{"line ends and tabs", QStringLiteral("a\r\n\tb"), -1, QStringLiteral("a\\u000D\\u000A\\u0009b")},
        ShownCase{"DEL and a C1 control", QString::fromUtf8("\x7f\xC2\x9B"), -1, QStringLiteral("\\u007F\\u009B")},
        ShownCase{"a right-to-left override", QString::fromUtf8("abc\xE2\x80\xAE" "fdp.exe"), -1,
                  QStringLiteral("abc\\u202Efdp.exe")},
        ShownCase{"a line separator", QString(QChar(0x2028)), -1, QStringLiteral("\\u2028")},
        ShownCase{"a lone surrogate", QString(QChar(0xD800)) + "x", -1, QStringLiteral("\\uD800x")},
        ShownCase{"a backslash doubled so that escapes read one way", QStringLiteral("a\\u0000"), -1,
                  QStringLiteral("a\\\\u0000")},
        ShownCase{"escapes cut by characters of the text, not of the escapes", QString(45, QChar(0x1b)), 40,
                  QStringLiteral("\\u001B").repeated(40) + kEllipsis},
        ShownCase{"Cyrillic as it is", QStringLiteral("Выручка"), 40, QStringLiteral("Выручка")}),
    common::NameOf<ShownCase>);
// clang-format on

// A printout keeps the tabs and line feeds that lay it out and escapes the
// rest as Printable does: a text that would retitle and clear a terminal
// (OSC 2 … BEL, CSI 2J) prints as its escapes, and so do a C1 CSI, NUL,
// DEL and a carriage return, which would overwrite the line.
TEST(PrintableLines, EscapeWhatPrintableEscapesButTheLayoutsTabsAndLineFeeds) {
    // The 1 stands in a literal of its own because in "\x9B1" it would be read as one more hex
    // digit of the escape.
    const QString printout = QStringLiteral("\tВариант\x1b]2;x\x07\x1b[2J\n") + QChar(0x9B) + QStringLiteral("1") +
                             QChar(0) + QChar(0x7F) + QStringLiteral("\r\\") + QChar(0x202E) + QStringLiteral("\t5\n");
    EXPECT_EQ(common::PrintableLines(printout),
              QStringLiteral("\tВариант\\u001B]2;x\\u0007\\u001B[2J\n\\u009B1\\u0000\\u007F\\u000D\\\\\\u202E\t5\n"));
    // The range takes in the C0 and C1 controls, DEL, and the line separators and direction
    // overrides around U+2028, and ends well below the surrogates, so each value is a character by
    // itself.
    for (char32_t c = 0; c < 0x3000; ++c) {
        // The length of 1 is needed: c is no zero-terminated array, and U+0000 has to arrive as a
        // character.
        const QString one = QString::fromUcs4(&c, 1);
        const bool layout = c == '\t' || c == '\n';
        EXPECT_EQ(common::PrintableLines(one), layout ? one : common::Printable(one))
            << "U+" << std::hex << unsigned(c);
    }
}

class Tooltip : public testing::TestWithParam<ShownCase> {};

// The space that takes a break stays at the end of its line: 70 letters, a space and 20 letters
// become 71 characters, a line feed and 20. With the space only eleventh, the line is filled to 80
// instead, 10 + 1 + 69, and 11 letters go to the next. Added line feeds do not count towards the
// limit: 600 letters give six lines of 80, then 20 more to make 500, and the ellipsis.
TEST_P(Tooltip, BreaksLinesOfEightyCharactersAtANearSpaceAndCutsAfterFiveHundred) {
    EXPECT_EQ(common::TooltipOf(GetParam().text), GetParam().shown);
}

QString Lines(int lines, int length) { return (Ks(length) + QLatin1Char('\n')).repeated(lines); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, Tooltip,
    testing::Values(
        ShownCase{"a short text as it is", QStringLiteral("Прочитано: 1"), -1, QStringLiteral("Прочитано: 1")},
        ShownCase{"eighty characters on one line", Ks(80), -1, Ks(80)},
        ShownCase{"the eighty first on a line of its own", Ks(81), -1, Ks(80) + "\nk"},
        ShownCase{"a space near the end takes the break", Ks(70) + " " + Ks(20), -1, Ks(70) + " \n" + Ks(20)},
        ShownCase{"a space far back is passed by", Ks(10) + " " + Ks(80), -1, Ks(10) + " " + Ks(69) + "\n" + Ks(11)},
        ShownCase{"a line end of the text starts a line", Ks(60) + "\n" + Ks(60), -1, Ks(60) + "\n" + Ks(60)},
        ShownCase{"a joined family is one character", Ks(79) + kFamily + "z", -1, Ks(79) + kFamily + "\nz"},
        ShownCase{"five hundred characters and a cut", Ks(600), -1, Lines(6, 80) + Ks(20) + kEllipsis}),
    common::NameOf<ShownCase>);
// clang-format on

TEST(FileNames, ShowBytesThatAreNotUtf8AsHexAndKeepBackslashes) {
    const QString name = common::FromNativeName(QByteArray("/tmp/plan\xff\xfe.zplan\x1b"));
    EXPECT_EQ(common::ShownFileName(name), QStringLiteral("/tmp/plan\\xFF\\xFE.zplan\\u001B"));
    // Printable doubles a backslash; a file name keeps it single, so that a Windows path reads as
    // it is typed.
    EXPECT_EQ(common::ShownFileName(QStringLiteral("C:\\plans\\a.zplan")), QStringLiteral("C:\\plans\\a.zplan"));
}

TEST(FileNames, AnyBytesComeBackFromTheirTextAndUtf8ReadsAsUtf8) {
    // The fixed seed repeats the same names on each run with the same standard library, so a
    // failing one can be found again.
    std::mt19937 rng(16);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        const int length = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int i = 0; i < length; ++i) {
            // Mostly the bytes of UTF-8 sequences, so that valid ones occur.
            const int roll = std::uniform_int_distribution<int>(0, 3)(rng);
            // A quarter ASCII, a quarter continuation bytes and half from 0xC0 up, where some
            // bytes are never valid in UTF-8. ASCII starts at 1 because a NUL cannot stand in a
            // file name.
            bytes += static_cast<char>(roll == 0   ? std::uniform_int_distribution<int>(1, 0x7F)(rng)
                                       : roll == 1 ? std::uniform_int_distribution<int>(0x80, 0xBF)(rng)
                                                   : std::uniform_int_distribution<int>(0xC0, 0xFF)(rng));
        }
        const QString name = common::FromNativeName(bytes);
        ASSERT_EQ(common::NativeName(name), bytes) << bytes.toHex().toStdString();
        const QString utf8 = QString::fromUtf8(bytes);
        // fromUtf8 puts U+FFFD in place of malformed bytes, so a text without it came from valid
        // UTF-8 and the name must equal it.
        if (!utf8.contains(QChar::ReplacementCharacter)) {
            ASSERT_EQ(name, utf8) << bytes.toHex().toStdString();
        }
    }
    // A name of the program's own, with any Unicode, goes to the system as UTF-8.
    const QString typed = QStringLiteral("план ") + kFace;
    EXPECT_EQ(common::NativeName(typed), typed.toUtf8());
    EXPECT_EQ(common::FromNativeName(typed.toUtf8()), typed);
}

TEST(SystemReasons, AreRussianWordsOfTheirOwnForEveryCommonFault) {
    QSet<QString> seen;
    for (const int error : {ENOSPC, EDQUOT, EROFS, EACCES, EPERM, ENOENT, ENOTDIR, EISDIR, ENAMETOOLONG, ELOOP, EIO,
                            EFBIG, EPIPE, EBADF}) {
        const QString reason = common::SystemReason(error);
        EXPECT_FALSE(reason.contains(QStringLiteral("ошибка системы"))) << error;
        // The letter ё is listed apart because it lies outside the range а-я. Capitals, digits,
        // Latin letters and an empty reason all fail.
        EXPECT_TRUE(reason.contains(QRegularExpression(QStringLiteral("^[а-яё ,-]+$")))) << reason.toStdString();
        EXPECT_FALSE(seen.contains(reason)) << reason.toStdString();
        seen.insert(reason);
    }
    EXPECT_EQ(common::SystemReason(ENOSPC), QStringLiteral("на диске нет места"));
    EXPECT_EQ(common::SystemReason(EROFS), QStringLiteral("файловая система только для чтения"));
    EXPECT_EQ(common::SystemReason(99999), QStringLiteral("ошибка системы с кодом 99999"));
}

}  // namespace
