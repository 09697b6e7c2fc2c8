#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Universal Chess Interface as the engine's side of a pipe speaks it: the lines Pelmo
// reads and the commands it writes. An engine's output is outside input: any bytes, any length.
namespace pelmo::uci {

// An evaluation as the engine gives it, from the side to move's view.
struct Score {
    enum class Kind : unsigned char { Centipawns, Mate };
    Kind kind = Kind::Centipawns;
    // Centipawns, or moves to mate: negative when the side to move is mated, 0 when it already is.
    int value = 0;

    friend bool operator==(const Score&, const Score&) = default;
};

// The fields of an "info" line that the analysis shows.
struct Info {
    std::optional<int> depth;
    std::optional<Score> score;
    bool bound = false;  // the score is only a lower or an upper bound
    int multipv = 1;
    std::vector<std::string> pv;  // moves as UCI writes them: "e2e4", "e7e8q"

    friend bool operator==(const Info&, const Info&) = default;
};

// The most moves of a line kept; an engine may send hundreds.
inline constexpr std::size_t MaxLineMoves = 32;

// A move as UCI writes it: two squares and a promotion letter, or "0000" for none.
bool isMove(std::string_view word);

// An "info" line, or nothing when the line is not one or a field it has is malformed.
std::optional<Info> readInfo(std::string_view line);

// A "bestmove" line: its move when there is one ("(none)" and "0000" say there is none), or
// nothing when the line is not a well-formed bestmove line.
std::optional<std::optional<std::string>> readBestMove(std::string_view line);

// The commands, without their line end.
std::string positionCommand(std::string_view fen);
std::string setOptionCommand(std::string_view name, int value);
// "go" with a depth, a time in milliseconds, or both (whichever comes first ends the search).
std::string goCommand(std::optional<int> depth, std::optional<int> movetimeMs);

// Cuts an engine's output into lines. A line longer than `limit` bytes is dropped whole, so
// a flood without line ends takes bounded memory and no piece of it passes for a line.
class LineSplitter {
public:
    explicit LineSplitter(std::size_t limit = 16384) : limit_(limit) {}

    // Each complete line in `bytes` (without "\n" or "\r\n") goes to `line`, in order.
    void feed(std::string_view bytes, const std::function<void(std::string_view)>& line);

private:
    std::size_t limit_;
    std::string partial_;
    bool overlong_ = false;
};

}  // namespace pelmo::uci
