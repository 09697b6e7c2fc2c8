/*
 * Parses the engine's UCI output and builds the commands written to it. A line is split into
 * words, and readInfo hands them to InfoReader, whose cursor walks field by field; each field
 * takes its own arguments, so one malformed field rejects the whole line. readBestMove tells "no
 * move" apart from a line that is not a bestmove line. LineSplitter keeps an unfinished line
 * between feed calls and drops any line past its limit.
 */
#include "engine/uci.h"

#include <charconv>

namespace pelmo::uci {

namespace {

// The words of a line, split at spaces and tabs, as UCI separates its tokens.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        // When no blank follows, find_first_of gives npos, and min clamps the word's end to the
        // line's end.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        out.push_back(line.substr(start, end - start));
        at = end;
    }
    return out;
}

std::optional<int> number(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be digits: "12x" gives nothing, and so does a number outside int's
    // range.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Fields that carry one number the analysis does not show.
constexpr std::string_view NumberFields[] = {"seldepth", "time",   "nodes",   "nps",           "hashfull",
                                             "tbhits",   "sbhits", "cpuload", "currmovenumber"};

class InfoReader {
public:
    explicit InfoReader(std::vector<std::string_view> w) : words_(std::move(w)) {}

    std::optional<Info> read() {
        // The cursor starts at 1 to pass over the word "info".
        at_ = 1;
        while (at_ < words_.size()) {
            if (!field()) return std::nullopt;
        }
        return info_;
    }

private:
    std::optional<std::string_view> next() {
        if (at_ >= words_.size()) return std::nullopt;
        return words_[at_++];
    }
    std::optional<int> nextNumber() {
        const auto w = next();
        return w ? number(*w) : std::nullopt;
    }

    // Reads the field at the cursor; false when it is malformed.
    bool field() {
        // field() is only called while words remain, so next() always has a word here.
        const std::string_view name = *next();
        if (name == "depth") return (info_.depth = nextNumber()).has_value();
        if (name == "multipv") {
            const auto n = nextNumber();
            // The 0 is never seen: a missing number rejects the line anyway.
            info_.multipv = n.value_or(0);
            return n.has_value();
        }
        if (name == "score") return score();
        if (name == "pv") return moves(&info_.pv);
        if (name == "refutation" || name == "currline") return moves(nullptr);
        if (name == "currmove") {
            const auto w = next();
            return w && isMove(*w);
        }
        // All three numbers must be there, and none is kept.
        if (name == "wdl") return nextNumber() && nextNumber() && nextNumber();
        // The rest of the line is free text for a person.
        if (name == "string") at_ = words_.size();
        for (const std::string_view f : NumberFields)
            if (name == f) return nextNumber().has_value();
        // Only the name is passed over, so its arguments are then read as field names of their
        // own.
        return true;  // a field of a later protocol: passed over
    }

    bool score() {
        const auto kind = next();
        const auto value = nextNumber();
        // A kind without its number ("score cp" at the line's end) is malformed.
        if (!kind || !value || (*kind != "cp" && *kind != "mate")) return false;
        info_.score = Score{*kind == "cp" ? Score::Kind::Centipawns : Score::Kind::Mate, *value};
        // Any number of bound words may follow the score.
        while (at_ < words_.size() && (words_[at_] == "lowerbound" || words_[at_] == "upperbound")) {
            info_.bound = true;
            ++at_;
        }
        return true;
    }

    bool moves(std::vector<std::string>* into) {
        const std::size_t first = at_;
        for (; at_ < words_.size() && isMove(words_[at_]); ++at_)
            if (into && into->size() < MaxLineMoves) into->emplace_back(words_[at_]);
        return at_ > first;
    }

    std::vector<std::string_view> words_;
    std::size_t at_ = 1;
    Info info_;
};

}  // namespace

bool isMove(std::string_view w) {
    if (w == "0000") return true;
    // square() reads w[i + 1], so it is only called after the size check below.
    auto square = [&](std::size_t i) { return w[i] >= 'a' && w[i] <= 'h' && w[i + 1] >= '1' && w[i + 1] <= '8'; };
    if (w.size() != 4 && w.size() != 5) return false;
    if (!square(0) || !square(2)) return false;
    // A fifth letter must be a lowercase promotion piece: "e7e8q" is a move, "e7e8Q" is not.
    return w.size() == 4 || std::string_view("qrbn").find(w[4]) != std::string_view::npos;
}

std::optional<Info> readInfo(std::string_view line) {
    std::vector<std::string_view> w = words(line);
    if (w.empty() || w[0] != "info") return std::nullopt;
    return InfoReader(std::move(w)).read();
}

std::optional<std::optional<std::string>> readBestMove(std::string_view line) {
    const std::vector<std::string_view> w = words(line);
    if (w.size() < 2 || w[0] != "bestmove") return std::nullopt;
    // An engaged outer optional holding an empty one: a bestmove line with no move.
    if (w[1] == "(none)" || w[1] == "0000") return std::optional<std::string>();
    if (!isMove(w[1])) return std::nullopt;
    return std::optional<std::string>(std::string(w[1]));
}

std::string positionCommand(std::string_view fen) { return "position fen " + std::string(fen); }

std::string setOptionCommand(std::string_view name, int value) {
    return "setoption name " + std::string(name) + " value " + std::to_string(value);
}

std::string goCommand(std::optional<int> depth, std::optional<int> movetimeMs) {
    std::string out = "go";
    if (depth) out += " depth " + std::to_string(*depth);
    if (movetimeMs) out += " movetime " + std::to_string(*movetimeMs);
    // With neither bound the search has no end of its own: "go infinite". Both give "go depth 10
    // movetime 500".
    if (!depth && !movetimeMs) out += " infinite";
    return out;
}

void LineSplitter::feed(std::string_view bytes, const std::function<void(std::string_view)>& line) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (!overlong_) {
            // A line of exactly `limit` bytes is kept; a '\r' before the '\n' counts. With limit
            // 4, "abcde\nxy\n" drops "abcde" and delivers "xy".
            if (partial_.size() + piece.size() > limit_) {
                overlong_ = true;
                partial_.clear();
            } else {
                partial_.append(piece);
            }
        }
        if (end == std::string_view::npos) return;
        if (!overlong_) {
            std::string_view whole = partial_;
            // Only one '\r' is removed, so a "\r\n" line end reads like "\n".
            if (whole.ends_with('\r')) whole.remove_suffix(1);
            line(whole);
        }
        partial_.clear();
        // A line end closes an overlong line, so the next line starts fresh.
        overlong_ = false;
        bytes.remove_prefix(end + 1);
    }
}

}  // namespace pelmo::uci
