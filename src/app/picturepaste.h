#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "position/editor.h"
#include "position/position.h"

namespace pelmo {

// Reads the board in a picture on a thread of its own, so the window never waits for it; a busy
// cursor shows when it takes longer than a moment. Pictures are read one after another, in the
// order given.
class PictureReadTask : public QObject {
    Q_OBJECT
public:
    static constexpr int PatientMs = 100;

    explicit PictureReadTask(QObject* parent = nullptr);
    ~PictureReadTask() override;

    // `done` gets, on the window's thread, the FEN placement of the board in `picture`, or
    // nothing when no board could be read from it.
    void read(QImage picture, std::function<void(std::optional<std::string>)> done);
    bool busy() const { return thread_ != nullptr; }

private:
    struct Job {
        QImage picture;
        std::function<void(std::optional<std::string>)> done;
    };
    void startNext();

    std::deque<Job> queue_;
    QPointer<QThread> thread_;
    bool cursorShown_ = false;
    QTimer patience_;
};

// The board of a FEN placement put onto `onto` as a paste puts it, White to move.
std::optional<Position> placedOnto(const std::optional<std::string>& placement, const Position& onto);

// A picture's board as a paste onto the editor's position, one undo step; when no board was
// read, nothing changes and the title says so.
ActResult pastePlacement(Editor& editor, const std::optional<std::string>& placement);

// The board in `picture` put onto `onto`, read on the calling thread.
std::optional<Position> readPicturePosition(const QImage& picture, const Position& onto);

}  // namespace pelmo
