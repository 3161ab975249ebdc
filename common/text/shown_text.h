// Texts that come from outside the programs (a plan's keys, file names) as
// the messages show them, and file names as the system takes them.
//
// A message goes to a window and to a terminal. A key of a plan written by
// another tool may hold control characters, and a terminal takes an escape
// character for the start of a command, so such characters are shown as
// escapes, never raw; so are the characters that reverse the direction of
// text, which would make a name read as another.
//
// A file name on Unix is bytes, mostly UTF-8. A name given on the command
// line that is not valid UTF-8 still names a file the system can open, so
// each byte that is not part of UTF-8 is kept in the QString as the lone
// surrogate U+DC80..U+DCFF (no valid UTF-8 decodes to these), and turned
// back into that byte when the name goes to the system.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace common {

// The text with control characters (C0, DEL, C1), line and paragraph
// separators, direction marks and lone surrogates written as \uXXXX and a
// backslash as \\. With maxCharacters >= 0, a text of more characters than
// that keeps its first maxCharacters and ends with "…"; a character is what
// a reader sees as one, so a cut never splits a letter with its accents, an
// emoji or a surrogate pair.
QString Printable(const QString& text, qsizetype maxCharacters = -1);

// Whether a terminal or a text view acts on the character instead of
// showing it: C0 and C1 controls, DEL, the line and paragraph separators
// and the marks, embeddings and isolates of the text's direction. These
// are what Printable writes as escapes.
bool Unshowable(char32_t c);

// A printout for standard output: every character Printable escapes
// written as it does, but the tabs and line feeds that lay out its fields
// and lines, so that a text of a plan (a variant's name, a box) prints as
// it shows on standard error, and never reaches the terminal as a command.
QString PrintableLines(const QString& text);

// A file name for a message: control characters as in Printable, a byte
// that is not UTF-8 as \xHH, a backslash as it is.
QString ShownFileName(const QString& name);

// The first maxCharacters characters of text, each whole (see Printable),
// and "…" when something was left out.
QString CutText(const QString& text, qsizetype maxCharacters);

// A text as a tooltip shows it: at most kTipCharacters characters, then
// "…", in lines of at most kTipLineLength characters, broken at a space
// where one stands near the end of a line and between two characters
// elsewhere. The whole text stays where it came from.
inline constexpr qsizetype kTipCharacters = 500;
inline constexpr qsizetype kTipLineLength = 80;
QString TooltipOf(const QString& text);

// A name the system gave (a command-line argument) as a QString, and back.
QString FromNativeName(QByteArrayView bytes);
QByteArray NativeName(const QString& name);

}  // namespace common
