#pragma once

#include <optional>
#include <string_view>

#include "readers/found.h"

namespace pelmo {

// The first board of eight rank lines of eight squares that a program printed or a person typed:
// letters with case for the side (with or without spaces), the chess figurines, boxes drawn with
// "+---+" and "|", Black's pieces in angle brackets and White's between dashes ("<R>", "-R-"), or a
// chess font's letters in its "$...%" frame. A rank digit may stand at either end of a rank line,
// and a line of file letters above or below. The board is seen from Black's side when its first
// rank line is rank 1 or the file letters run from h to a. A line "Fen: ..." just below the board
// gives the whole position instead. Otherwise the text does not say whose move it is.
std::optional<Found> findTextBoard(std::u32string_view text);

}  // namespace pelmo
