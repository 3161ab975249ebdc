// What the tests of the QtCore levels share: Qt's strings printed as text in
// failure messages, the user's locale and an environment variable set for a
// while, files written and
// read whole, and a plan file of the given boxes in the format's own words.
// The window suites and the fuzz targets have these through
// common/widget_test, which includes this header; no test framework here.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QString>

#include <ostream>
#include <stdexcept>

// Failures print Qt strings as text. At global scope, where gtest's
// printer finds it for QString as for any type of Qt's.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace common {

// Sets the user's locale for the life of the object.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(saved_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale saved_;
};

// An environment variable set, or removed when empty, for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), saved_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
        Set(value, !value.isEmpty());
    }
    ~ScopedVariable() { Set(saved_, wasSet_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const QByteArray& value, bool set) const {
        if (set) {
            qputenv(name_, value);
        } else {
            qunsetenv(name_);
        }
    }
    const char* name_;
    QByteArray saved_;
    bool wasSet_;
};

// The locale whose decimal separator is the one given: Russian for ",", C
// for any other.
inline QLocale LocaleOf(const char* separator) {
    return QString::fromLatin1(separator) == QLatin1String(",") ? QLocale(QLocale::Russian, QLocale::Russia)
                                                                : QLocale::c();
}

// The whole file, or "(unreadable)".
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The bytes as the whole file; a file that cannot be written throws, which
// fails the test that wanted it.
inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A version 1 plan of the given boxes ("Text1": "6", …), in the format's own
// words, one line.
inline QByteArray PlanJson(const QByteArray& boxes) {
    return R"({"format": "zolvent-plan", "version": 1, "boxes": {)" + boxes + "}}";
}

}  // namespace common
