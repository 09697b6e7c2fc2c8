#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <variant>

#include "position/position.h"

namespace pelmo {

// `pelmo --check [FILE|-]`: reads the position as a paste would, from FILE or, for "-" or no
// name, standard input, and prints on standard output each reason it could not arise in a game,
// one a line. Returns the exit status: 0 when it could, 1 when it could not or the input holds no
// readable position (one line on standard error says which).
int checkPosition(const QString& file);

// A position read from FILE or standard input as a paste reads it, with the text it stood in.
struct InputPosition {
    Position position;
    std::u32string text;
};

// The position in `file` ("-" or empty: standard input), or the line that says why there is none.
std::variant<InputPosition, QString> readInputPosition(const QString& file);

// Each reason the position could not arise in a game, in the window's words; none when it could.
QStringList reasonsAgainst(const InputPosition& input);

}  // namespace pelmo
