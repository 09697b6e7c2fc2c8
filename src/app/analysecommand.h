#pragma once

#include <optional>

namespace pelmo {

// `pelmo --analyse [--depth N | --movetime MS] [FILE|-]`, answered without a window: the position
// in FILE or on standard input, read as a paste reads it, is searched by the chess engine and
// one line gives its evaluation and best line. Nothing when the command line does not ask for
// it; otherwise the exit status: 0 done, 1 no position or no engine, 2 a usage error.
std::optional<int> answerAnalyse(int argc, char* argv[]);

}  // namespace pelmo
