#pragma once

#include <QString>

namespace pelmo {

// `pelmo --check [FILE|-]`: reads the position as a paste would, from FILE or, for "-" or no
// name, standard input, and prints on standard output each reason it could not arise in a game,
// one a line. Returns the exit status: 0 when it could, 1 when it could not or the input holds no
// readable position (one line on standard error says which).
int checkPosition(const QString& file);

}  // namespace pelmo
