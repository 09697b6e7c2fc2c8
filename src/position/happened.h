#pragma once

#include <optional>
#include <string>

#include "position/cell.h"
#include "position/types.h"

namespace pelmo {

// What an act or a command did, as the window's title tells it. The core says what happened;
// the window chooses the words (app/words.h), so that they can be translated.
struct Happened {
    enum class What {
        Nothing,       // nothing worth a word: the plain title
        Lifted,        // `piece` taken into the hand from `square`, or from the box
        Put,           // `piece` put down on `square` (taking `taken`, if any), or into the box
        Boxed,         // `piece` sent from `square` into the box
        Returned,      // `piece` back where it came from: `square`, or the box
        Promoted,      // the piece on `square` became `piece`
        Swept,         // everything into the box
        SideSwitched,  // `side` is to move now
        CastlingKept,  // a castling right given back by its check box
        CastlingLost,  // a castling right given up by its check box
        FenEntered,    // a position read from the FEN field
        Mirrored,      // files a to h mirrored
        Swapped,       // the colours swapped
        Undone,
        Redone,
        Pasted,
        PasteFailed,
        PictureUnread,  // a picture was pasted, dropped or opened, and no board could be read from it
        Copied,         // the text diagram copied
        FenCopied,      // the FEN copied, `omitted` pieces it cannot name left out
        ImageCopied,
        SettingsUnsaved,      // the settings could not be written
        SettingsUnread,       // a settings file is there but could not be read; it is left as it is
        SettingsKeptPerUser,  // the settings beside the program cannot be replaced; kept per user
    };

    What what = What::Nothing;
    std::optional<Square> square{};  // none: the piece box
    Cell piece{};
    Cell taken{};  // what the put-down piece took; empty when the square was free
    Side side = Side::White;
    int omitted = 0;
    std::u32string move{};  // a paste refused at a game score's move that cannot be played: that move
    // Where a pasted position came from: the clipboard, a file, or a drop onto the window.
    enum class Source { Clipboard, File, Drop };
    Source source = Source::Clipboard;

    // What went wrong, as opposed to what was done: shown in a colour of its own where there is room.
    bool failed() const {
        return what == What::PasteFailed || what == What::PictureUnread || what == What::SettingsUnsaved ||
               what == What::SettingsUnread || what == What::SettingsKeptPerUser;
    }

    friend bool operator==(const Happened&, const Happened&) = default;
};

}  // namespace pelmo
