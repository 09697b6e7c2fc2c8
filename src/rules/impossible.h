#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "position/position.h"

// What makes a position one that could not arise in a game. Editing never asks: a diagram may show
// anything. The window gives each reason its words.
namespace pelmo::rules {

enum class Flaw : unsigned char {
    NoKing,               // the side has no king
    ExtraKings,           // the side has more than one king
    PawnOnEdgeRank,       // a pawn of the side stands on the first or the last rank
    OpponentInCheck,      // the side, not to move, is in check
    TooManyCheckers,      // the side to move is checked by more than two pieces
    ImpossibleCheck,      // the side to move is in a check that no last move could have given
    TooManyPieces,        // the side has more than 16 pieces
    TooManyPawns,         // the side has more than 8 pawns
    TooManyPromoted,      // the side has more promoted pieces than its missing pawns allow
    CastlingNotAllowed,   // a castling right of the side whose king or rook is not at home
    EnPassantNotAllowed,  // an en passant square that no double step of the side can have left
    UnwritablePiece,      // a piece of the side with a marker or kind that FEN has no letter for
};

struct Impossibility {
    Flaw flaw;
    Side side;

    friend bool operator==(const Impossibility&, const Impossibility&) = default;
};

// What a FEN says beside its board, before the board is asked about it.
struct WrittenPlayState {
    CastlingRights castling;
    std::optional<Square> enPassant;
};

// Each reason, in the order of Flaw, White's before Black's; none for a position that could arise.
std::vector<Impossibility> impossibilities(const Position& p, const WrittenPlayState& written = {});

// What a text's FEN writes of castling and en passant, when the position `read` from the text is
// that FEN's; nothing otherwise (a diagram says nothing of them).
WrittenPlayState writtenPlayState(std::u32string_view text, const Position& read);

}  // namespace pelmo::rules
