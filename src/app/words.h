#pragma once

#include <QCoreApplication>
#include <QString>

#include "control/reachers.h"
#include "position/happened.h"
#include "rules/impossible.h"

namespace pelmo {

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
    // One line saying why a position could not arise in a game.
    static QString reason(const rules::Impossibility& reason);

private:
    // Where an act took place: the square in brackets, or the piece box.
    static QString place(const std::optional<Square>& square);
};

}  // namespace pelmo
