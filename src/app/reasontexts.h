#pragma once

#include <QString>

#include "rules/impossible.h"

namespace pelmo {

// One line saying why a position could not arise in a game, in the interface's language.
QString reasonText(const rules::Impossibility& reason);

}  // namespace pelmo
