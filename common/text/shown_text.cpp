#include "common/text/shown_text.h"

#include <QFile>
#include <QTextBoundaryFinder>

namespace common {

bool Unshowable(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x061C;
}

namespace {

constexpr char16_t kEscapedByteBase = 0xDC00;  // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

bool IsEscapedByte(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

QString Hex(unsigned value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString Escape(char16_t unit) { return QStringLiteral("\\u") + Hex(unit, 4); }

// A text of a plan in a message; a printout, whose tabs and line feeds are
// its layout; a file name.
enum class Kind { PlanText, Printout, FileName };

QString Shown(const QString& text, Kind kind) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            shown += c;
            shown += text[++i];
            continue;
        }
        if (c.isSurrogate()) {
            if (kind == Kind::FileName && IsEscapedByte(c.unicode())) {
                shown += QStringLiteral("\\x") + Hex(c.unicode() - kEscapedByteBase, 2);
            } else {
                shown += Escape(c.unicode());
            }
        } else if (Unshowable(c.unicode()) && !(kind == Kind::Printout && (c == u'\t' || c == u'\n'))) {
            shown += Escape(c.unicode());
        } else if (kind != Kind::FileName && c == QLatin1Char('\\')) {
            shown += QStringLiteral("\\\\");
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

namespace {

// Where a text of more than maxCharacters characters is cut: the end of its
// maxCharacters-th character; -1 for a text that is kept whole.
qsizetype CutAt(const QString& text, qsizetype maxCharacters) {
    if (maxCharacters < 0 || text.size() <= maxCharacters) return -1;  // never more characters than units
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        if (++count == maxCharacters) return at < text.size() ? at : -1;
    }
    return -1;
}

}  // namespace

QString CutText(const QString& text, qsizetype maxCharacters) {
    const qsizetype at = CutAt(text, maxCharacters);
    return at < 0 ? text : text.left(at) + QChar(0x2026);
}

QString Printable(const QString& text, qsizetype maxCharacters) {
    const qsizetype at = CutAt(text, maxCharacters);
    return at < 0 ? Shown(text, Kind::PlanText) : Shown(text.left(at), Kind::PlanText) + QChar(0x2026);
}

QString PrintableLines(const QString& text) { return Shown(text, Kind::Printout); }

QString ShownFileName(const QString& name) { return Shown(name, Kind::FileName); }

QString TooltipOf(const QString& text) {
    const QString cut = CutText(text, kTipCharacters);
    // A break after a space within the last quarter of a line reads best.
    constexpr qsizetype kSpaceReach = kTipLineLength / 4;
    QString wrapped;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, cut);
    qsizetype lineStart = 0;    // where the line being filled starts
    qsizetype characters = 0;   // the characters on it
    qsizetype afterSpace = -1;  // the end of its last space, or -1
    qsizetype previous = 0;     // the start of the character at hand
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; previous = at, at = graphemes.toNextBoundary()) {
        if (cut[previous] == QLatin1Char('\n')) {
            characters = 0;
            afterSpace = -1;
            continue;
        }
        if (++characters > kTipLineLength) {
            // The character at hand goes onto a new line: after the line's
            // last near space, or before the character itself.
            const qsizetype end =
                afterSpace > lineStart && previous - afterSpace <= kSpaceReach ? afterSpace : previous;
            wrapped += cut.mid(lineStart, end - lineStart) + QLatin1Char('\n');
            lineStart = end;
            characters = 0;
            QTextBoundaryFinder recount(QTextBoundaryFinder::Grapheme, cut.mid(end, at - end));
            while (recount.toNextBoundary() > 0) ++characters;
            afterSpace = -1;
        }
        if (cut[previous] == QLatin1Char(' ')) afterSpace = at;
    }
    return wrapped + cut.mid(lineStart);
}

QString FromNativeName(QByteArrayView bytes) {
#ifdef Q_OS_UNIX
    // UTF-8 decoded by hand, so that each byte outside it is kept.
    QString name;
    name.reserve(bytes.size());
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char lead = byte(i);
        int length = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        }
        bool valid = length > 0 && i + length <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = byte(i + k);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        valid = valid && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            name += QChar(static_cast<char16_t>(kEscapedByteBase + lead));
            ++i;
            continue;
        }
        name += QString::fromUcs4(&c, 1);
        i += length;
    }
    return name;
#else
    return QFile::decodeName(bytes.toByteArray());
#endif
}

QByteArray NativeName(const QString& name) {
#ifdef Q_OS_UNIX
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0;  // of the run of text not yet encoded
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        const bool pairedLow = i > 0 && name[i - 1].isHighSurrogate() && name[i].isLowSurrogate();
        if (IsEscapedByte(unit) && !pairedLow) {
            bytes += QStringView(name).mid(start, i - start).toUtf8();
            bytes += static_cast<char>(unit - kEscapedByteBase);
            start = i + 1;
        }
    }
    bytes += QStringView(name).mid(start).toUtf8();
    return bytes;
#else
    return QFile::encodeName(name);
#endif
}

}  // namespace common
