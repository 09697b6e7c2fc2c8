#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

#include "engine/session.h"
#include "engine/uci.h"

class QProcess;

namespace pelmo {

// The program Debian's chess engine package installs, found on PATH or in Debian's games directory.
inline constexpr const char* DefaultEngine = "stockfish";
inline constexpr const char* DefaultEnginePackage = "stockfish";

// The engine to run: `configured` (a path, or a name looked up like the default) or Debian's
// stockfish; empty when there is none.
QString findEngine(const QString& configured);

// A UCI engine in a child process, driven by an EngineSession. Nothing here waits on the
// engine, but the destructor gives it a moment to quit. The engine never outlives this
// process: it is killed when Pelmo dies, however that happens.
class EngineProcess : public QObject, private EngineLink {
    Q_OBJECT
public:
    // `program` as findEngine() gives it: empty means none was found.
    EngineProcess(QString program, EngineSettings settings, QObject* parent = nullptr);
    ~EngineProcess() override;

    void analyse(const SearchRequest& request);
    void stop();
    const EngineReport& report() const { return session_.report(); }
    // The running engine's process id, 0 when none runs.
    qint64 processId() const;

signals:
    void reportChanged();

private:
    void start() override;
    void send(std::string_view line) override;
    void end() override;
    void arm(int ms) override;
    void disarm() override { timer_.stop(); }

    // Runs `act` on the session and says when the report changed.
    template <typename Act>
    void call(Act act);
    void readOutput();
    // Lets the current process go: killed, and deleted once it is gone.
    void release();

    QString program_;
    EngineSession session_;
    QTimer timer_;
    QProcess* process_ = nullptr;
    uci::LineSplitter lines_;
};

}  // namespace pelmo
