/*
 * Turns an engine analysis into the text a window shows. evaluationText writes the score from
 * White's side. shownLine reads the analysis's FEN onto a default Position and replays the
 * engine's coordinate moves on it one by one, so each move's SAN is worked out on the position it
 * is played from. analysisLine joins the score and those moves with spaces.
 */
#include "engine/analysistext.h"

#include <algorithm>
#include <cstdlib>

#include "diagram/fen.h"
#include "rules/rules.h"
#include "rules/san.h"

namespace pelmo {

std::string evaluationText(const uci::Score& score, Side toMove, std::string_view minus) {
    // A mate of 0 carries no sign: the side to move is the one mated.
    const bool black =
        score.value < 0 || (score.kind == uci::Score::Kind::Mate && score.value == 0 && toMove == Side::White);
    const unsigned magnitude = static_cast<unsigned>(std::abs(score.value));
    std::string text;
    if (score.kind == uci::Score::Kind::Mate) {
        text.append("#").append(black ? minus : "").append(std::to_string(magnitude));
        return text;
    }
    if (score.value != 0) text.append(black ? minus : "+");
    // The fraction always has two digits: 35 centipawns gives "0.35", 5 gives "0.05" through the
    // padded zero, and 120 gives "1.20".
    const std::string hundredths = std::to_string(magnitude % 100);
    text.append(std::to_string(magnitude / 100))
        .append(".")
        .append(hundredths.size() < 2 ? "0" : "")
        .append(hundredths);
    return text;
}

std::vector<std::string> shownLine(const EngineAnalysis& analysis, std::size_t plies) {
    std::vector<std::string> moves;
    std::optional<Position> p = readFen(std::u32string(analysis.fen.begin(), analysis.fen.end()), Position{});
    for (const std::string& coordinates : analysis.line) {
        if (!p || moves.size() >= plies) break;
        const rules::MoveReading read = rules::readMove(*p, std::u32string(coordinates.begin(), coordinates.end()));
        // A reading is kept only when it writes back to exactly the coordinates the engine sent;
        // any other result ends the line there.
        if (!read.move || rules::toCoordinates(*read.move) != coordinates) break;
        const std::u32string san = rules::toSan(*p, *read.move);
        moves.emplace_back(san.begin(), san.end());
        rules::play(*p, *read.move);
    }
    return moves;
}

std::string analysisLine(const EngineAnalysis& analysis, std::string_view minus) {
    std::string text = analysis.score ? evaluationText(*analysis.score, analysis.toMove, minus) : "?";
    for (const std::string& move : shownLine(analysis)) text.append(" ").append(move);
    return text;
}

}  // namespace pelmo
