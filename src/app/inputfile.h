#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

#include "position/position.h"

class QMimeData;

namespace pelmo {

// The most that any way in takes: the clipboard, a file, a drop. No diagram, game score or
// picture of a board comes near it, and a text that long is read in well under a second.
inline constexpr qsizetype MaxInputBytes = 64 << 20;

// Why a file, standard input or a drop gave no position.
struct InputFailure {
    enum class Why { Unreadable, TooLong, NotText, NoPosition, Unplayable };
    Why why;
    // Unreadable: the system's reason; TooLong: the limit in MiB; Unplayable: the move, as the score numbers it.
    QString detail;
};

// What came in, read as a paste reads the clipboard: the position, or why there is none.
struct InputReading {
    std::optional<Position> position;
    std::optional<InputFailure> failure;  // set exactly when there is no position
    std::u32string text;                  // the text read, when the input was text
    QString file;                         // the file named; empty for standard input and dropped text
};

// A file's bytes, or standard input's for "-" or an empty name, read onto `onto`. At most `limit`
// bytes are taken; a longer input is refused. A pipe is read to its end.
InputReading readInputFile(const QString& file, const Position& onto, qint64 limit = MaxInputBytes);
// The bytes of a file or of a drop: UTF-8 text (a byte-order mark is passed over).
InputReading readInputBytes(const QByteArray& bytes, const Position& onto);
// What is dropped onto the window: the first file of a list of files, a text, or a link.
InputReading readDropped(const QMimeData& data, const Position& onto);
// Whether a drag brings something readDropped() takes.
bool canReadDropped(const QMimeData& data);

// "standard input" for "-" or an empty name, else the name itself.
QString inputName(const QString& file);
// One line for standard error: "no position in x", "cannot read x: No such file or directory".
QString describe(const InputFailure& failure, const QString& name);
// That line on standard error for `file` as the command line named it; gives the exit status, 1.
int reportOnStandardError(const InputFailure& failure, const QString& file);

}  // namespace pelmo
