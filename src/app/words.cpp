/*
 * Turns events, read failures, reach results and impossibility reasons into the window's texts,
 * each through tr() in the Words context so that an installed translator can replace them. message
 * picks a text by Happened::What, handing paste results to readIn and locations to place. reach
 * builds the board's tooltip in the order namingOrder gives. title wraps any message with the
 * program's version.
 */
#include "app/words.h"

#include <QDir>

#include "app/inputfile.h"
#include "options/version.h"

namespace pelmo {

namespace {

// Converts a cell's UTF-32 text to a QString.
QString text(Cell c) { return QString::fromStdU32String(c.text()); }

}  // namespace

QString Words::place(const std::optional<Square>& square) {
    // "(e4)" for a square; a move to or from the box has no square.
    return square ? tr("(%1)").arg(QString::fromStdU32String(square->name())) : tr("(駒箱)");
}

// Texts with two or three parts fill them in one pass (QString::arg with several arguments), so a
// piece's characters that look like "%1" stay as they are.
QString Words::message(const Happened& h) {
    using What = Happened::What;
    // Each enumerator returns inside the switch; the final empty return is reached only by a value
    // outside the enumeration.
    switch (h.what) {
        case What::Nothing: return {};
        case What::Lifted: return tr("%1%2をとりあげた").arg(place(h.square), text(h.piece));
        case What::Put:
            // Nothing taken gives the two-part text; a capture names both the taken piece and the
            // placed one.
            if (h.taken.empty()) return tr("%1%2をおいた").arg(place(h.square), text(h.piece));
            return tr("%1%2をとって、%3をおいた").arg(place(h.square), text(h.taken), text(h.piece));
        case What::Boxed: return tr("%1%2を駒箱にいれた").arg(place(h.square), text(h.piece));
        case What::Returned: return tr("%1%2をもどした").arg(place(h.square), text(h.piece));
        case What::Promoted: return tr("%1プロモーション").arg(place(h.square));
        case What::Swept: return tr("全部駒箱にいれた。");
        case What::SideSwitched: return h.side == Side::White ? tr("白番にした") : tr("黒番にした");
        case What::CastlingKept: return tr("キャスリングできるようにした");
        case What::CastlingLost: return tr("キャスリングできないようにした");
        case What::FenEntered: return tr("FENの局面にした");
        case What::Mirrored: return tr("左右反転した");
        case What::Swapped: return tr("白黒反転した");
        case What::Undone: return tr("元に戻した");
        case What::Redone: return tr("やり直した");
        case What::Pasted:
        // Both outcomes of a paste go to readIn, which tells them apart by h.what.
        case What::PasteFailed: return readIn(h);
        case What::PictureUnread: return tr("画像から盤面を読めなかった");
        case What::Copied: return tr("クリップボードに転送完了");
        case What::FenCopied:
            // %n takes the count, so a translation can choose a plural form: with 2 omitted the
            // Japanese text reads "FENをコピーした（2個の駒を省いた）".
            if (h.omitted > 0) return tr("FENをコピーした（%n個の駒を省いた）", nullptr, h.omitted);
            return tr("FENをコピーした");
        case What::ImageCopied: return tr("画像をコピーした");
        case What::SettingsUnsaved: return tr("設定を保存できません");
        case What::SettingsUnread: return tr("設定を読み込めません");
        case What::SettingsKeptPerUser: return tr("設定を書き換えられません（ユーザーの設定フォルダに保存します）");
    }
    return {};
}

QString Words::readIn(const Happened& h) {
    // Only Pasted counts as done; PasteFailed is the only other value that comes here.
    const bool done = h.what == Happened::What::Pasted;
    const QString move = QString::fromStdU32String(h.move);
    switch (h.source) {
        case Happened::Source::Clipboard:
            if (done) return tr("クリップボードから転送完了");
            // An empty move means no move was found unplayable; otherwise the move that failed is
            // named in the text.
            return move.isEmpty() ? tr("クリップボードから転送失敗")
                                  : tr("クリップボードから転送失敗（%1 が指せない）").arg(move);
        // A file's failure never names a move here; cannotOpen gives the detailed reason for
        // files.
        case Happened::Source::File: return done ? tr("ファイルから転送完了") : tr("ファイルから転送失敗");
        case Happened::Source::Drop:
            if (done) return tr("ドロップから転送完了");
            return move.isEmpty() ? tr("ドロップから転送失敗") : tr("ドロップから転送失敗（%1 が指せない）").arg(move);
    }
    return {};
}

QString Words::title(const QString& message) {
    // Read the same way as in nameApplication, by pointer and length.
    const QString version = QString::fromLatin1(verText.data(), static_cast<qsizetype>(verText.size()));
    if (message.isEmpty()) return tr("Ｐｅｌｍｏ Ver.%1").arg(version);
    // Message and version are filled in one arg call, so a "%2" inside the message is not
    // replaced.
    return tr("「%1」 Ｐｅｌｍｏ Ver.%2").arg(message, version);
}

QString Words::reach(const Ban& ban, Square target, const Reachers& found) {
    const QString square = QString::fromStdU32String(target.name());
    // Neither side reaches the square: the text is only the square's name and なし.
    if (found.of(Side::White).empty() && found.of(Side::Black).empty()) return tr("%1　なし").arg(square);
    QString text = square;
    // The listing follows namingOrder's order, not the order in which the pieces were found.
    const Reachers named = namingOrder(ban, found);
    for (const Side side : {Side::White, Side::Black}) {
        const std::vector<Square>& pieces = named.of(side);
        if (pieces.empty()) continue;
        const auto count = static_cast<int>(pieces.size());
        text += side == Side::White ? tr("　白%1:").arg(count) : tr("　黒%1:").arg(count);
        for (const Square s : pieces)
            text += QLatin1Char(' ') + QString::fromStdU32String(s.name() + std::u32string(1, ban[s].kind));
    }
    return text;
}

QString Words::toMove(Side side) { return side == Side::White ? tr("白番") : tr("黒番"); }

QString Words::saveImageTitle() { return tr("画像を保存"); }

QString Words::cannotWrite(const QString& path) {
    return tr("%1 に書き込めませんでした。").arg(QDir::toNativeSeparators(path));
}

QString Words::openTitle() { return tr("開く"); }

QString Words::openFilter() { return tr("局面のファイル (*.txt *.fen *.epd *.pgn);;すべてのファイル (*)"); }

QString Words::cannotOpen(const QString& path, const InputFailure& failure) {
    using Why = InputFailure::Why;
    const QString file = QDir::toNativeSeparators(path);
    switch (failure.why) {
        case Why::Unreadable: return tr("%1 を読めませんでした（%2）。").arg(file, failure.detail);
        // Here detail carries the size limit in MiB, not a reason.
        case Why::TooLong: return tr("%1 は大きすぎます（%2 MiB まで）。").arg(file, failure.detail);
        case Why::NotText: return tr("%1 は UTF-8 のテキストではありません。").arg(file);
        case Why::NoPosition: return tr("%1 に局面が見つかりませんでした。").arg(file);
        // Here detail names the move that could not be played.
        case Why::Unplayable: return tr("%1 の %2 が指せません。").arg(file, failure.detail);
    }
    return {};
}

QString Words::reason(const rules::Impossibility& r) {
    using rules::Flaw;
    // The side's word is fixed once and every flaw's text takes it.
    const QString side = r.side == Side::White ? tr("白") : tr("黒");
    switch (r.flaw) {
        case Flaw::NoKing: return tr("%1の王がありません").arg(side);
        case Flaw::ExtraKings: return tr("%1の王が二つ以上あります").arg(side);
        case Flaw::PawnOnEdgeRank: return tr("%1の兵が1段目か8段目にあります").arg(side);
        case Flaw::OpponentInCheck: return tr("手番でない%1の王に王手がかかっています").arg(side);
        case Flaw::TooManyCheckers: return tr("%1の王に三つ以上の駒が王手をかけています").arg(side);
        case Flaw::ImpossibleCheck: return tr("%1の王への王手は直前のどの一手でもかけられません").arg(side);
        case Flaw::TooManyPieces: return tr("%1の駒が16より多くあります").arg(side);
        case Flaw::TooManyPawns: return tr("%1の兵が8より多くあります").arg(side);
        case Flaw::TooManyPromoted: return tr("%1の成った駒が、なくなった兵の数より多くあります").arg(side);
        case Flaw::CastlingNotAllowed: return tr("%1のキャスリングの権利が、王か塔のいない側にあります").arg(side);
        case Flaw::EnPassantNotAllowed: return tr("アンパッサンの升が、%1の兵の二歩進みと合いません").arg(side);
        case Flaw::UnwritablePiece: return tr("%1にFENで書けない駒があります").arg(side);
    }
    return {};
}

}  // namespace pelmo
