#pragma once

#include <QString>
#include <stdexcept>

namespace mensorix {

// Errors the core throws; every window handler catches them and shows the
// message (German, for the user) in one message box.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Outside text as a message quotes it: control characters (a NUL would end the
// message box's text) become U+FFFD, and anything beyond 60 characters is cut to
// its first 57 and an ellipsis, so a megabyte line still gives a readable box.
inline QString quotedInput(const QString& text)
{
    constexpr qsizetype kLongest = 60;
    QString quoted = text.size() > kLongest ? text.left(kLongest - 3) + QChar(0x2026) : text;
    for (QChar& c : quoted) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return quoted;
}

// A text that should be a number is not one.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A division by zero, an overflow or an invalid operation; the core checks for
// these instead of letting inf or nan reach a table cell.
class FloatingPointError : public Error {
public:
    using Error::Error;
};

// A file cannot be read or written.
class FileError : public Error {
public:
    using Error::Error;
};

} // namespace mensorix
