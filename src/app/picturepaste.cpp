/*
 * Turns a board read from a picture into a position, and runs those reads off the window's thread.
 * placedOnto and pastePlacement give the FEN placement a side to move and hand it to readFen and
 * then to the editor. PictureReadTask keeps a queue of jobs and runs the front one on its own
 * QThread. When that thread's finished signal arrives, the task pops the job, calls its callback
 * on the task's own thread and starts the next one. A single-shot timer shows a busy cursor when a
 * run of reads outlasts PatientMs, and the cursor is taken down once the queue is empty.
 */
#include "app/picturepaste.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include <memory>

#include "app/picturedecoder.h"
#include "app/piecesets.h"
#include "diagram/fen.h"

namespace pelmo {

std::optional<Position> placedOnto(const std::optional<std::string>& placement, const Position& onto) {
    if (!placement) return std::nullopt;
    // A placement alone is not a whole FEN, so " w" is appended before readFen reads it onto
    // `onto`.
    const std::string fen = *placement + " w";
    return readFen(std::u32string(fen.begin(), fen.end()), onto);
}

std::optional<Position> readPicturePosition(const QImage& picture, const Position& onto) {
    return placedOnto(readBoardPicture(picture, knownPictureReader()), onto);
}

ActResult pastePlacement(Editor& editor, const std::optional<std::string>& placement) {
    const std::optional<Position> read = placedOnto(placement, editor.position());
    return read ? editor.paste(read) : ActResult{Happened{Happened::What::PictureUnread}, false};
}

PictureReadTask::PictureReadTask(QObject* parent) : QObject(parent) {
    patience_.setSingleShot(true);
    patience_.setInterval(PatientMs);
    connect(&patience_, &QTimer::timeout, this, [this] {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        cursorShown_ = true;
    });
}

PictureReadTask::~PictureReadTask() {
    // A read takes a moment at most; the thread must not outlive what it reports to.
    if (thread_) thread_->wait();
    if (cursorShown_) QGuiApplication::restoreOverrideCursor();
}

void PictureReadTask::read(QImage picture, std::function<void(std::optional<std::string>)> done) {
    queue_.push_back({std::move(picture), std::move(done)});
    if (!thread_) startNext();
}

void PictureReadTask::startNext() {
    if (queue_.empty()) {
        patience_.stop();
        if (cursorShown_) QGuiApplication::restoreOverrideCursor();
        cursorShown_ = false;
        return;
    }
    // The timer starts once for a whole run of back-to-back reads, so the cursor shows only when
    // the run as a whole passes PatientMs.
    if (!patience_.isActive() && !cursorShown_) patience_.start();
    // The result is shared between the worker lambda and the finished handler, so it stays alive
    // until the handler has moved it out, whichever side lets go last.
    auto result = std::make_shared<std::optional<std::string>>();
    const QImage picture = queue_.front().picture;
    thread_ = QThread::create([picture, result] { *result = readBoardPicture(picture, knownPictureReader()); });
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    connect(thread_, &QThread::finished, this, [this, result] {
        // The front job is the one this thread ran: read() only appends, and a new thread starts
        // only after this one has finished.
        Job job = std::move(queue_.front());
        queue_.pop_front();
        thread_ = nullptr;
        job.done(std::move(*result));
        startNext();
    });
    thread_->start();
}

}  // namespace pelmo
