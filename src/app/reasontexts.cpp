/*
 * Turns a rules::Impossibility into one translated sentence. sentenceOf picks the source text for
 * the flaw, marked with QT_TRANSLATE_NOOP so the translation tools find it. reasonText then
 * translates that text in the "Reasons" context at run time and fills %1 with the translated side.
 */
#include "app/reasontexts.h"

#include <QCoreApplication>

namespace pelmo {

namespace {

using rules::Flaw;

// Each sentence names its side as %1.
const char* sentenceOf(Flaw flaw) {
    switch (flaw) {
        case Flaw::NoKing: return QT_TRANSLATE_NOOP("Reasons", "%1の王がありません");
        case Flaw::ExtraKings: return QT_TRANSLATE_NOOP("Reasons", "%1の王が二つ以上あります");
        case Flaw::PawnOnEdgeRank: return QT_TRANSLATE_NOOP("Reasons", "%1の兵が1段目か8段目にあります");
        case Flaw::OpponentInCheck: return QT_TRANSLATE_NOOP("Reasons", "手番でない%1の王に王手がかかっています");
        case Flaw::TooManyCheckers: return QT_TRANSLATE_NOOP("Reasons", "%1の王に三つ以上の駒が王手をかけています");
        case Flaw::ImpossibleCheck:
            return QT_TRANSLATE_NOOP("Reasons", "%1の王への王手は直前のどの一手でもかけられません");
        case Flaw::TooManyPieces: return QT_TRANSLATE_NOOP("Reasons", "%1の駒が16より多くあります");
        case Flaw::TooManyPawns: return QT_TRANSLATE_NOOP("Reasons", "%1の兵が8より多くあります");
        case Flaw::TooManyPromoted:
            return QT_TRANSLATE_NOOP("Reasons", "%1の成った駒が、なくなった兵の数より多くあります");
        case Flaw::CastlingNotAllowed:
            return QT_TRANSLATE_NOOP("Reasons", "%1のキャスリングの権利が、王か塔のいない側にあります");
        case Flaw::EnPassantNotAllowed:
            return QT_TRANSLATE_NOOP("Reasons", "アンパッサンの升が、%1の兵の二歩進みと合いません");
        case Flaw::UnwritablePiece: return QT_TRANSLATE_NOOP("Reasons", "%1にFENで書けない駒があります");
    }
    // This is reached only when `flaw` holds none of the listed enumerators, since the switch
    // returns for each of them.
    return "";
}

}  // namespace

QString reasonText(const rules::Impossibility& reason) {
    const QString side = reason.side == Side::White ? QCoreApplication::translate("Reasons", "白")
                                                    : QCoreApplication::translate("Reasons", "黒");
    // The sentence is translated before arg() fills it, so a translation may put %1 wherever its
    // grammar needs.
    return QCoreApplication::translate("Reasons", sentenceOf(reason.flaw)).arg(side);
}

}  // namespace pelmo
