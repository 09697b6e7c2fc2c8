/*
 * Reads a chess position from a picture of a board. It finds the grid, samples each of the 64
 * squares with its background colour, and matches every square against each piece set, keeping the
 * set whose best errors add up lowest. Unsure squares become '?'. The pawns and kings then decide
 * which side is at the bottom, and a FEN placement is built only when no square is unsure.
 */
#include "picture/picturereader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pelmo::picture {

namespace {

// How far the pieces of a side stand towards the bottom: rows counted from the middle.
int downwardness(const std::string& seen, char piece) {
    // Each matching square adds 2 × row − 7, so the top row counts −7 and the bottom row +7; a
    // pawn on row 6 adds 5.
    int sum = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i] == piece) sum += 2 * int(i / 8) - 7;
    return sum;
}

}  // namespace

PictureReader::PictureReader(const std::vector<PieceSet>& sets) {
    for (const PieceSet& set : sets) {
        Set made{set.name, {}};
        // Templates pair with letters by position: a set with fewer than twelve pictures lacks the
        // last letters, and pictures beyond twelve are dropped.
        for (std::size_t i = 0; i < set.pieces.size() && i < PieceLetters.size(); ++i)
            made.pieces.push_back(makeTemplate(set.pieces[i], PieceLetters[i]));
        sets_.push_back(std::move(made));
    }
}

bool whiteIsDown(const std::string& seen) {
    // A pawn tells more than a king, which may have walked up the board in an ending.
    const int white = 2 * downwardness(seen, 'P') + downwardness(seen, 'K');
    const int black = 2 * downwardness(seen, 'p') + downwardness(seen, 'k');
    // A tie counts as White down, and so does a board with no pawns or kings.
    return white - black >= 0;
}

std::string placementOf(const std::string& seen, bool whiteDown) {
    std::string fen;
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int column = 0; column < 8; ++column) {
            // With Black down the squares are read from the last one backwards, which turns the
            // board half round so that a8 still comes first.
            const int at = whiteDown ? row * 8 + column : 63 - (row * 8 + column);
            const char c = seen[std::size_t(at)];
            if (c == '.') {
                ++empty;
                continue;
            }
            // A run of empty squares is written as its count just before the next piece or at the
            // row's end.
            if (empty) fen += char('0' + empty), empty = 0;
            fen += c;
        }
        if (empty) fen += char('0' + empty);
        if (row < 7) fen += '/';
    }
    return fen;
}

PictureReading PictureReader::read(const RgbView& image) const {
    PictureReading reading;
    reading.grid = findBoard(image);
    // Without a grid or any set, the reading keeps an empty seen string and no placement.
    if (!reading.grid || sets_.empty()) return reading;
    const BoardGrid& g = *reading.grid;
    std::array<SquareSample, 64> squares;
    std::array<std::array<float, 3>, 64> backgrounds;
    for (int i = 0; i < 64; ++i) {
        squares[std::size_t(i)] =
            sampleSquare(image, g.left + (i % 8) * g.pitchX, g.top + (i / 8) * g.pitchY, g.pitchX, g.pitchY);
        backgrounds[std::size_t(i)] = backgroundOf(squares[std::size_t(i)]);
    }
    // All pieces of one picture come from one set: the set that explains the board best.
    double bestTotal = std::numeric_limits<double>::infinity();
    std::array<SquareGuess, 64> guesses;
    for (const Set& set : sets_) {
        std::array<SquareGuess, 64> mine;
        double total = 0;
        for (std::size_t i = 0; i < 64; ++i) {
            mine[i] = guessSquare(squares[i], backgrounds[i], set.pieces);
            total += mine[i].error;
        }
        // The test is strictly less, so on equal totals the set listed first keeps the win.
        if (total < bestTotal) bestTotal = total, guesses = mine, reading.set = set.name;
    }
    bool allSure = true;
    for (int i = 0; i < 64; ++i)
        fprintf(stderr, "%c %4.1f %4.1f%s", guesses[i].letter, guesses[i].error, guesses[i].runnerUp,
                i % 8 == 7 ? "\n" : " | ");
    for (const SquareGuess& guess : guesses) {
        reading.seen += guess.sure() ? guess.letter : '?';
        allSure = allSure && guess.sure();
    }
    reading.whiteDown = whiteIsDown(reading.seen);
    if (allSure) reading.placement = placementOf(reading.seen, reading.whiteDown);
    return reading;
}

}  // namespace pelmo::picture
