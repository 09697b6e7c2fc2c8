/*
 * Reads the clipboard through a queue of jobs: reads, plain actions, and actions that pause the
 * queue until they call back. On X11, when another program owns the clipboard, a read goes through
 * a short-lived child: this program rerun with a switch, printing the clipboard on its standard
 * output. A patience timer, a byte limit or a failing exit ends that read with no value, and
 * finish then restarts the queue. answerClipboardChild is the child's side.
 */
#include "app/clipboardreader.h"

#include "app/picturedecoder.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "app/childprocess.h"
#include "app/startup.h"

namespace pelmo {

namespace {

// The child expects this switch as argv[1] and a flavour name as argv[2].
constexpr char ChildSwitch[] = "--clipboard-child";
constexpr char TextFlavour[] = "text";
constexpr char ImageFlavour[] = "image";

// An empty clipboard image gives empty bytes, not a failure.
QByteArray png(const QImage& image) {
    QByteArray bytes;
    if (image.isNull()) return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray readClipboard(bool image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return image ? png(clipboard->image()) : clipboard->text().toUtf8();
}

// The child reads the display the window is on, and draws nothing, so no scale applies to it.
QProcessEnvironment childEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pins the child to the parent's platform plugin, so it talks to the same display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

}  // namespace

ClipboardReader::ClipboardReader(QObject* parent) : QObject(parent) {
    patience_.setSingleShot(true);
    // A child that outlasts PatienceMs ends its read with no value.
    connect(&patience_, &QTimer::timeout, this, [this] { finish(std::nullopt); });
}

ClipboardReader::ClipboardReader(Child child, QObject* parent) : ClipboardReader(parent) { child_ = std::move(child); }

ClipboardReader::~ClipboardReader() {
    // Emptying the queue and disconnecting first means the child's signals, sent while QProcess is
    // destroyed, reach no handler of this half-destroyed reader.
    queue_.clear();
    if (process_) process_->disconnect(this);
    // QProcess's destructor kills the child and waits for it, which a kill makes short.
}

void ClipboardReader::readText(std::function<void(std::optional<QString>)> done) {
    enqueue({Flavour::Text,
             [done = std::move(done)](std::optional<QByteArray> bytes) {
                 done(bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt);
             },
             {},
             {}});
}

void ClipboardReader::readImage(std::function<void(std::optional<QImage>)> done, bool next) {
    enqueue({Flavour::Image,
             [done = std::move(done)](std::optional<QByteArray> bytes) {
                 // nullopt means no answer. Bytes that do not decode give a null QImage instead,
                 // so callers can tell the two apart.
                 if (!bytes) return done(std::nullopt);
                 // Another program's picture, decoded within the bounds of any outside picture.
                 done(decodePicture(*bytes).value_or(QImage()));
             },
             {},
             {}},
            next);
}

// An action job; its flavour is never used.
void ClipboardReader::then(std::function<void()> act) { enqueue({Flavour::Text, {}, std::move(act), {}}); }

// `act` gets a continuation, and the queue stays paused until it is called.
void ClipboardReader::thenWait(std::function<void(std::function<void()>)> act, bool next) {
    enqueue({Flavour::Text, {}, {}, std::move(act)}, next);
}

void ClipboardReader::enqueue(Job job, bool next) {
    if (next)
        queue_.push_front(std::move(job));
    else
        queue_.push_back(std::move(job));
    // While a callback runs, answering_ is nonzero, so a job it enqueues is picked up by the loop
    // already running instead of by a nested one.
    if (!answering_) runQueue();
}

// The job at the front is the next to run; a read leaves the queue when it starts, a child's
// read stays at the front until its answer comes.
void ClipboardReader::runQueue() {
    // Pauses while a child is running, a waiting action has not called back, or a callback is in
    // progress.
    while (!queue_.empty() && !process_ && !waiting_ && !answering_) {
        Job& front = queue_.front();
        // The read stays at the front; finish pops it when the child answers.
        if (front.read && readsThroughChild()) return startChild(front.flavour);
        Job job = std::move(front);
        queue_.pop_front();
        ++answering_;
        if (job.read)
            job.read(readClipboard(job.flavour == Flavour::Image));
        else if (job.act)
            job.act();
        else
            waiting_ = true, job.waits([this, alive = QPointer<ClipboardReader>(this)] {
                // The continuation may come after the reader is gone.
                if (!alive) return;
                waiting_ = false;
                runQueue();
            });
        --answering_;
    }
}

// Our own clipboard, and every platform but X11 (where Qt bounds a read itself, or the
// clipboard lives in the process), are read here and at once.
bool ClipboardReader::readsThroughChild() const {
    if (child_) return true;
    // Only under X11 when another program holds the clipboard, unless a child was given
    // explicitly.
    return QGuiApplication::platformName() == QLatin1String("xcb") && !QGuiApplication::clipboard()->ownsClipboard();
}

void ClipboardReader::startChild(Flavour flavour) {
    received_.clear();
    process_ = new QProcess(this);
    const QLatin1String name(flavour == Flavour::Image ? ImageFlavour : TextFlavour);
    if (child_) {
        process_->setProgram(child_->program);
        process_->setArguments(QStringList(child_->arguments) << name);
    } else {
        // This very program, even when its file has been replaced since it started.
        process_->setProgram(QStringLiteral("/proc/self/exe"));
        process_->setArguments({QLatin1String(ChildSwitch), name});
        process_->setProcessEnvironment(childEnvironment());
    }
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    // Taken in the parent before the fork, so the child compares its parent's pid against it.
    const pid_t self = ::getpid();
    process_->setChildProcessModifier([self] { dieWithParent(self); });
    connect(process_, &QProcess::readyReadStandardOutput, this, &ClipboardReader::childReadable);
    connect(process_, &QProcess::finished, this, [this](int status, QProcess::ExitStatus how) {
        childReadable();
        // Drains the last output first. That may itself end the read over MaxBytes and clear
        // process_, hence the check.
        if (process_) finish(how == QProcess::NormalExit && status == 0 ? std::optional(received_) : std::nullopt);
    });
    connect(process_, &QProcess::errorOccurred, this, [this, flavour](QProcess::ProcessError error) {
        // Without a child the clipboard is still read, if not without waiting.
        if (error == QProcess::FailedToStart) finish(readClipboard(flavour == Flavour::Image));
    });
    patience_.start(PatienceMs);
    process_->start();
}

void ClipboardReader::childReadable() {
    if (!process_) return;
    received_ += process_->readAllStandardOutput();
    // Past MaxBytes the read ends with no value, and the child is killed.
    if (received_.size() > MaxBytes) finish(std::nullopt);
}

// Stops the timer and detaches the child. A child still running is killed and deleted once it has
// finished; a finished one is deleted at once. The bytes then go to the read at the front, and the
// queue resumes.
void ClipboardReader::finish(std::optional<QByteArray> bytes) {
    patience_.stop();
    if (process_) {
        QProcess* old = std::exchange(process_, nullptr);
        old->disconnect(this);
        if (old->state() != QProcess::NotRunning) {
            connect(old, &QProcess::finished, old, &QObject::deleteLater);
            old->kill();
        } else {
            old->deleteLater();
        }
    }
    received_.clear();
    if (queue_.empty()) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++answering_;
    job.read(std::move(bytes));
    --answering_;
    runQueue();
}

// nullopt when this is not a child's command line; 2 for an unknown flavour; otherwise 0 only when
// every byte was written and flushed, and 1 if not.
std::optional<int> answerClipboardChild(int argc, char* argv[]) {
    if (argc < 3 || std::strcmp(argv[1], ChildSwitch) != 0) return std::nullopt;
    const bool image = std::strcmp(argv[2], ImageFlavour) == 0;
    if (!image && std::strcmp(argv[2], TextFlavour) != 0) return 2;
    PlatformStartGuard platformStart;
    QGuiApplication app(argc, argv);
    platformStart.release();
    const QByteArray bytes = readClipboard(image);
    const bool written =
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace pelmo
