/*
 * Gathers positions from the clipboard, the open dialog, files named on the command line and
 * drops. Each one is handed to the editor as a single paste, and the result goes to the apply
 * callback. A clipboard paste reads text first and falls back to the clipboard's image only when
 * that text gives neither a position nor an unplayable move. The image is read by a
 * PictureReadTask, off the window's thread. Drops are caught by an event filter on the window, and
 * a file that fails is reported in a window-modal message box while the board stays unchanged.
 */
#include "app/positionintake.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QWidget>

#include <utility>

#include "app/clipboardreader.h"
#include "app/inputfile.h"
#include "app/picturepaste.h"
#include "app/words.h"

namespace pelmo {

PositionIntake::PositionIntake(QWidget* window, Editor& editor, std::function<void(const ActResult&)> apply)
    : QObject(window),
      window_(window),
      editor_(editor),
      apply_(std::move(apply)),
      pictures_(new PictureReadTask(this)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

void PositionIntake::paste(ClipboardReader& clipboard) {
    clipboard.readText([this, &clipboard](std::optional<QString> text) {
        // No text at all gives an empty Reading, which take() turns into a failed paste; text
        // naming an unplayable move is still taken, so that the move can be reported.
        const Reading read = text ? readPosition(text->toStdU32String(), editor_.position()) : Reading{};
        if (text && !read.position && read.unplayable.empty()) return pastePicture(clipboard);
        take(read, Happened::Source::Clipboard);
    });
}

void PositionIntake::pastePicture(ClipboardReader& clipboard) {
    auto read = [this](QImage image, auto resume) {
        pictures_->read(image,
                        [this, resume](auto placement) { apply_(pastePlacement(editor_, placement)), resume(); });
    };
    clipboard.readImage(
        [this, read, &clipboard](std::optional<QImage> image) {
            // When there is no picture either, a paste of nothing still goes through the editor,
            // and its result is reported through apply_.
            if (!image || image->isNull()) return apply_(editor_.paste(std::nullopt));
            clipboard.thenWait([read, image = *image](auto resume) { read(image, resume); }, true);
        },
        true);
}

void PositionIntake::chooseFile() {
    const QString file = QFileDialog::getOpenFileName(window_, Words::openTitle(), folder_, Words::openFilter());
    if (!file.isEmpty()) open(file);
}

void PositionIntake::open(const QString& file) {
    const InputReading read = readInputFile(file, editor_.position());
    if (read.failure) return warn(inputName(file), *read.failure);
    // The folder is remembered only after a read without failure, so a file that fails does not
    // move where the dialog opens.
    folder_ = QFileInfo(file).absolutePath();
    take(read, Happened::Source::File);
}

void PositionIntake::take(const Reading& read, Happened::Source source) {
    ActResult result = editor_.paste(read.position);
    // The move text and the source are set only when the paste reported a happening.
    if (result.happened) result.happened->move = read.unplayable, result.happened->source = source;
    apply_(result);
}

void PositionIntake::take(const InputReading& read, Happened::Source source) {
    // Only an unplayable-move failure carries on into the position take(), and its detail becomes
    // the move text.
    const bool unplayable = read.failure && read.failure->why == InputFailure::Why::Unplayable;
    take({read.position, unplayable ? read.failure->detail.toStdU32String() : std::u32string()}, source);
}

// Not run in a loop of its own: a drop would keep the program the drag came from waiting on it,
// and a file named on the command line is read before the program's loop runs.
void PositionIntake::warn(const QString& file, const InputFailure& failure) {
    auto* box = new QMessageBox(QMessageBox::Warning, Words::openTitle(), Words::cannotOpen(file, failure),
                                QMessageBox::Ok, window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool PositionIntake::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != window_ || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    // Returning false leaves a drag that cannot be read to the window's own handling.
    if (!canReadDropped(*drop->mimeData())) return false;
    drop->acceptProposedAction();
    // DragEnter and DragMove only accept the drag; the data is read on Drop.
    if (type != QEvent::Drop) return true;
    const InputReading read = readDropped(*drop->mimeData(), editor_.position());
    // An empty file name means dropped text, which is taken like a paste; a named file that fails
    // is reported in a message box instead.
    if (read.file.isEmpty())
        take(read, Happened::Source::Drop);
    else if (read.failure)
        warn(read.file, *read.failure);
    else
        take(read, Happened::Source::File);
    return true;
}

}  // namespace pelmo
