#include "planner/plan/plan_json.h"

#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <string>

#include "common/text/shown_text.h"
#include "planner/trial/trial_tables.h"

namespace planner::plan_json {

namespace {

// The number after the prefix of a key as the writer writes it: decimal
// digits without a sign, a leading zero or anything after them.
std::optional<int> NumberAfter(const QString& key, QLatin1StringView prefix) {
    if (!key.startsWith(prefix)) return std::nullopt;
    const QString digits = key.mid(prefix.size());
    // Three digits hold every number a key names; a character beyond
    // Latin-1 becomes "?", which is no digit.
    if (digits.isEmpty() || digits.size() > 3 || digits.startsWith(QLatin1Char('0'))) return std::nullopt;
    const QByteArray bytes = digits.toLatin1();
    unsigned number = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), number);
    if (error != std::errc() || end != bytes.constData() + bytes.size()) return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace

QString BoxKey(int number) { return QStringLiteral("Text") + QString::number(number); }

std::optional<Box> BoxOfKey(const QString& key) {
    const std::optional<int> number = NumberAfter(key, QLatin1StringView("Text"));
    if (!number || *number > kBoxCount) return std::nullopt;
    return static_cast<Box>(*number);
}

QString FigureKey(Figure figure) { return QStringLiteral("Label") + QString::number(static_cast<int>(figure)); }

std::optional<Figure> FigureOfKey(const QString& key) {
    const std::optional<int> number = NumberAfter(key, QLatin1StringView("Label"));
    if (!number) return std::nullopt;
    for (const Figure figure : SweepFigures()) {
        if (static_cast<int>(figure) == *number) return figure;
    }
    return std::nullopt;
}

QString Quoted(const QString& key) {
    constexpr qsizetype kShown = 40;
    return QLatin1Char('"') + common::Printable(key, kShown) + QLatin1Char('"');
}

QString FromUtf8(QByteArrayView text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(text);
}

QString NotUtf8Reason(const QString& text, const QString& what) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return QStringLiteral("%1 держит одиночный суррогат %2, которого нет в UTF-8")
                .arg(what, common::Printable(QString(text[i])));
        }
    }
    return {};
}

QString NotUtf8Reason(const PlanBoxes& boxes, const QString& whose) {
    for (int n = 1; n <= kBoxCount; ++n) {
        QString reason = NotUtf8Reason(boxes[static_cast<std::size_t>(n)], Quoted(BoxKey(n)) + whose);
        if (!reason.isEmpty()) return reason;
    }
    return {};
}

// Escaped as Qt's own writer escapes it, with more: a lone surrogate,
// which UTF-8 cannot hold, and U+FEFF, which Qt's reader drops at the start
// of a string taking it for a byte order mark, are written as escapes, so
// that every text reads back as it was; and so are DEL, the C1 controls and
// the other characters a terminal acts on (common::Unshowable), so that a
// plan shown in a terminal (cat, --next) shows them and does not obey
// them. Written by hand, a character at a time, since a save and the fuzz
// target check every plan this way.
void AppendString(QByteArray& json, const QString& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto escape = [&json](char16_t unit) {
        json += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) json += kHex[(unit >> shift) & 0xF];
    };
    json += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[++i].unicode());
            json += static_cast<char>(0xF0 | (code >> 18));
            json += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            json += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            json += static_cast<char>(0x80 | (code & 0x3F));
        } else if (QChar::isSurrogate(c) || c == 0xFEFF || (c >= 0x7F && common::Unshowable(c))) {
            escape(c);
        } else if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            switch (c) {
                case '\b': json += "\\b"; break;
                case '\f': json += "\\f"; break;
                case '\n': json += "\\n"; break;
                case '\r': json += "\\r"; break;
                case '\t': json += "\\t"; break;
                default: escape(c);
            }
        } else if (c < 0x80) {
            json += static_cast<char>(c);
        } else if (c < 0x800) {
            json += static_cast<char>(0xC0 | (c >> 6));
            json += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            json += static_cast<char>(0xE0 | (c >> 12));
            json += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            json += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    json += '"';
}

void AppendNumber(QByteArray& json, double number) {
    char text[32];
    const auto [end, error] = std::to_chars(std::begin(text), std::end(text), number);
    json.append(text, error == std::errc() ? end - text : 0);
}

void AppendBoxes(QByteArray& json, const PlanBoxes& boxes, int indent) {
    const QByteArray inner(indent, ' ');
    json += "{\n";
    for (int n = 1; n <= kBoxCount; ++n) {
        json += inner;
        AppendString(json, BoxKey(n));
        json += ": ";
        AppendString(json, boxes[static_cast<std::size_t>(n)]);
        json += n < kBoxCount ? ",\n" : "\n";
    }
    json += QByteArray(std::max(0, indent - 4), ' ') + '}';
}

BoxesRead ReadBoxes(const QJsonValue& value, const QString& whose) {
    if (!value.isObject()) return {std::nullopt, QStringLiteral("\"boxes\"%1 не объект JSON").arg(whose)};
    const QJsonObject texts = value.toObject();
    PlanBoxes boxes;
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const std::optional<Box> box = BoxOfKey(it.key());
        if (!box) {
            return {std::nullopt, QStringLiteral("неизвестный ключ %1 в \"boxes\"%2").arg(Quoted(it.key()), whose)};
        }
        if (!it.value().isString()) {
            return {std::nullopt, QStringLiteral("значение %1%2 не строка").arg(Quoted(it.key()), whose)};
        }
        boxes[static_cast<std::size_t>(*box)] = it.value().toString();
    }
    return {boxes, {}};
}

}  // namespace planner::plan_json
