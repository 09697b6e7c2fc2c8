#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

#include "app/inputfile.h"

class QProcess;

namespace pelmo {

// Reads the system clipboard without ever making the window wait for the program that owns
// it, which may be slow, stalled or gone. On X11 another program's clipboard is read by a
// child process of our own, which Qt's clipboard would otherwise wait on for up to five
// seconds per request with the window frozen; the window goes on meanwhile, and a read that
// takes longer than Patience gives up. Reads and the acts queued with then() happen one
// after another in the order asked, so a copy made after a paste comes after the paste.
class ClipboardReader : public QObject {
    Q_OBJECT
public:
    static constexpr int PatienceMs = 2000;
    // Beyond this the clipboard holds no diagram and no picture of a board.
    static constexpr qsizetype MaxBytes = MaxInputBytes;

    // The program that reads another program's clipboard: the executable's path and its
    // arguments, to which "text" or "image" is added. Tests put in one of their own.
    struct Child {
        QString program;
        QStringList arguments;
    };

    explicit ClipboardReader(QObject* parent = nullptr);
    // Reads through `child` always, whatever the platform.
    ClipboardReader(Child child, QObject* parent);
    ~ClipboardReader() override;

    // `done` gets the clipboard's text (empty when it holds none), or nothing when it could not
    // be read in time. It is called at once when nothing stands in the way.
    void readText(std::function<void(std::optional<QString>)> done);
    // As readText(), with the clipboard's picture (a null image when it holds none). Asked for
    // from the callback of a read with `next`, it comes right after that read, before whatever
    // was asked for meanwhile.
    void readImage(std::function<void(std::optional<QImage>)> done, bool next = false);
    // Runs `act` once every read asked for before it is done.
    void then(std::function<void()> act);
    // As then(), but what comes after waits until `act` calls the function it is given; `next`
    // as for readImage().
    void thenWait(std::function<void(std::function<void()> resume)> act, bool next = false);
    // Whether a read is waiting for an answer.
    bool busy() const { return process_ != nullptr; }

private:
    enum class Flavour { Text, Image };
    struct Job {
        Flavour flavour;
        std::function<void(std::optional<QByteArray>)> read;  // empty: `act` alone
        std::function<void()> act;
        std::function<void(std::function<void()>)> waits;  // set: the queue waits until it resumes
    };

    void enqueue(Job job, bool next = false);
    void runQueue();
    bool readsThroughChild() const;
    void startChild(Flavour flavour);
    void childReadable();
    void finish(std::optional<QByteArray> bytes);

    std::optional<Child> child_;
    std::deque<Job> queue_;
    QProcess* process_ = nullptr;
    int answering_ = 0;     // callbacks running: the queue goes on when they return
    bool waiting_ = false;  // a thenWait() act has not resumed yet
    QByteArray received_;
    QTimer patience_;
};

// The child's side: for `pelmo --clipboard-child text|image [Qt options]`, writes the clipboard's
// text (UTF-8) or picture (PNG) to standard output and gives the exit status. Nothing for any
// other command line.
std::optional<int> answerClipboardChild(int argc, char* argv[]);

}  // namespace pelmo
