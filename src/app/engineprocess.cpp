/*
 * Runs a UCI engine as a child process and passes its output to an EngineSession, which drives the
 * process back through start, send, end, arm and disarm. Every entry into the session goes through
 * call(), which compares the session's revision before and after and emits reportChanged only when
 * it moved. A process that is replaced is released, not waited on: it is disconnected, killed, and
 * deleted once it has finished. Only the destructor blocks, and only for a short grace.
 */
#include "app/engineprocess.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include "app/childprocess.h"

namespace pelmo {

namespace {

// How long a closing Pelmo lets the engine quit by itself before it ends it.
constexpr int QuitGraceMs = 500;

}  // namespace

QString findEngine(const QString& configured) {
    const QString name = configured.isEmpty() ? QString::fromLatin1(DefaultEngine) : configured;
    // A name with a slash is a path and must exist; a bare name is looked up on PATH, then in
    // /usr/games, and is empty when neither has it.
    if (name.contains(QLatin1Char('/'))) return QFileInfo::exists(name) ? name : QString();
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty()) found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/games")});
    return found;
}

EngineProcess::EngineProcess(QString program, EngineSettings settings, QObject* parent)
    : QObject(parent), program_(std::move(program)), session_(*this, settings) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { call([this] { session_.timedOut(); }); });
}

EngineProcess::~EngineProcess() {
    // Stopped first so that no timeout reaches the session while it shuts down.
    timer_.stop();
    session_.quit();
    // An engine ended a moment ago may not be gone yet; it was killed, so it goes at once.
    for (QProcess* old : findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
        if (old != process_ && old->state() != QProcess::NotRunning) old->waitForFinished(QuitGraceMs);
    if (!process_) return;
    // Disconnected so that finished and errors no longer call into a session that is going away.
    process_->disconnect(this);
    process_->closeWriteChannel();
    if (!process_->waitForFinished(QuitGraceMs)) {
        process_->kill();
        process_->waitForFinished();
    }
}

void EngineProcess::analyse(const SearchRequest& request) {
    call([&] { session_.analyse(request); });
}

void EngineProcess::stop() {
    call([this] { session_.stop(); });
}

qint64 EngineProcess::processId() const { return process_ ? process_->processId() : 0; }

template <typename Act>
void EngineProcess::call(Act act) {
    const std::uint64_t before = session_.revision();
    act();
    if (session_.revision() != before) emit reportChanged();
}

void EngineProcess::start() {
    release();
    // A fresh splitter keeps a partial line left by the previous engine from joining the new
    // engine's first line.
    lines_ = uci::LineSplitter();
    // With no program, the session hears of the failure at once and no process is made.
    if (program_.isEmpty()) return session_.failedToStart(false);
    process_ = new QProcess(this);
    process_->setProgram(program_);
    process_->setStandardErrorFile(QProcess::nullDevice());
    const pid_t self = ::getpid();
    // The parent's id is taken here, before the fork, so that the child is tied to this process
    // and dies with it.
    process_->setChildProcessModifier([self] { dieWithParent(self); });
    connect(process_, &QProcess::started, this, [this] { call([this] { session_.started(); }); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) call([this] { session_.failedToStart(true); });
    });
    connect(process_, &QProcess::finished, this, [this] { call([this] { session_.exited(); }); });
    connect(process_, &QProcess::readyReadStandardOutput, this, &EngineProcess::readOutput);
    process_->start();
}

void EngineProcess::readOutput() {
    const QByteArray bytes = process_->readAllStandardOutput();
    call([&] {
        lines_.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                    [this](std::string_view line) { session_.received(line); });
    });
}

void EngineProcess::send(std::string_view line) {
    // Lines sent before the engine runs, or after it stops, are dropped.
    if (!process_ || process_->state() != QProcess::Running) return;
    process_->write(line.data(), static_cast<qint64>(line.size()));
    process_->write("\n", 1);
}

void EngineProcess::end() { release(); }

void EngineProcess::arm(int ms) { timer_.start(ms); }

void EngineProcess::release() {
    if (!process_) return;
    QProcess* old = process_;
    process_ = nullptr;
    old->disconnect(this);
    if (old->state() == QProcess::NotRunning) {
        old->deleteLater();
        return;
    }
    // Deleted only once it has finished, so a running QProcess is never destroyed; the destructor
    // waits on such leftovers among its children.
    connect(old, &QProcess::finished, old, &QObject::deleteLater);
    old->kill();
}

}  // namespace pelmo
