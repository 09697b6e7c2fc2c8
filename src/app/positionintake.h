#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "position/editor.h"
#include "position/happened.h"
#include "readers/read.h"

class QWidget;

namespace pelmo {

class ClipboardReader;
class PictureReadTask;

struct InputFailure;
struct InputReading;

// Positions that come from the clipboard, files and drops: "盤面をペースト", "開く…" with its file dialog, a file named
// on the command line, and a file, a text or a link dropped onto the window. Each is read as a paste reads the
// clipboard and handed on to be put onto the board as one step. A file that gives no position says why in a message
// box, and nothing changes; dropped text that gives none fails as a paste does.
class PositionIntake : public QObject {
    Q_OBJECT
public:
    // Reads onto `editor`'s position as it is at the moment and shows what the step did through
    // `apply`; takes the drops aimed at `window`.
    PositionIntake(QWidget* window, Editor& editor, std::function<void(const ActResult&)> apply);

    // "盤面をペースト": the clipboard's text in any form the readers know, read onto the board as
    // it is when the clipboard answers; a text with no position gives way to the clipboard's
    // picture, read meanwhile. No answer in time is a failed paste.
    void paste(ClipboardReader& clipboard);
    // "開く…": asks for a file and reads it.
    void chooseFile();
    // Reads `file` ("-" for standard input).
    void open(const QString& file);
    // Puts a position read in from `source` onto the board as one step, or says it was none.
    void take(const Reading& read, Happened::Source source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(const InputReading& read, Happened::Source source);
    void pastePicture(ClipboardReader& clipboard);
    // Says why `file` gave no position.
    void warn(const QString& file, const InputFailure& failure);

    QWidget* window_;
    Editor& editor_;
    std::function<void(const ActResult&)> apply_;
    PictureReadTask* pictures_;
    // Where the dialog opens: the folder of the file opened last.
    QString folder_;
};

}  // namespace pelmo
