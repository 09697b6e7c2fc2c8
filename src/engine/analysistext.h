#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/session.h"

namespace pelmo {

// The most plies of the best line shown.
inline constexpr std::size_t ShownPlies = 10;

// An evaluation from White's side as chess players write it: "+0.35", "0.00", "-1.20", "#3" when
// White mates in 3, "#-2" when Black does; "#0" and "#-0" when the side to move is mated already.
// `minus` is the sign of a figure for Black; a window sets it with the typographic minus.
std::string evaluationText(const uci::Score& score, Side toMove, std::string_view minus = "-");

// The moves of the best line in SAN, at most `plies` of them, played out from the analysis's
// position. A move that cannot be played there ends the line: an engine's output is not trusted.
std::vector<std::string> shownLine(const EngineAnalysis& analysis, std::size_t plies = ShownPlies);

// The evaluation, then the best line, separated by spaces: "+0.35 e4 e5"; "?" stands for an
// evaluation the engine did not give.
std::string analysisLine(const EngineAnalysis& analysis, std::string_view minus = "-");

}  // namespace pelmo
