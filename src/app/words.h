#pragma once

#include <QCoreApplication>
#include <QString>

#include "control/reachers.h"
#include "position/happened.h"
#include "rules/impossible.h"

namespace pelmo {

struct InputFailure;

// Every word the window shows about what happened, through tr() so that it can be translated.
class Words {
    Q_DECLARE_TR_FUNCTIONS(Words)
public:
    // The title's message for what happened; empty when nothing is worth a word.
    static QString message(const Happened& happened);
    // The window's title around a message; an empty message gives the plain title.
    static QString title(const QString& message);
    // Who reaches `target`, as the board's tooltip says it: 「e4　白2: d3聖 f3騎　黒1: d5兵」. White
    // first; a side that reaches nothing is left out, and with neither it is 「e4　なし」.
    static QString reach(const Ban& ban, Square target, const Reachers& found);
    // The dialog that saves the board as a picture, and its warning when `path` cannot be written.
    static QString saveImageTitle();
    static QString cannotWrite(const QString& path);
    // The dialog of "開く…": its title, its filter of file names, and the warning when the file
    // at `path` gives no position.
    static QString openTitle();
    static QString openFilter();
    static QString cannotOpen(const QString& path, const InputFailure& failure);
    // One line saying why a position could not arise in a game.
    static QString reason(const rules::Impossibility& reason);
    // Who is to move: the disc's tooltip and the panel's choice.
    static QString toMove(Side side);

private:
    // A position read in, or not, from the clipboard, a file or a drop.
    static QString readIn(const Happened& happened);
    // Where an act took place: the square in brackets, or the piece box.
    static QString place(const std::optional<Square>& square);
};

}  // namespace pelmo
