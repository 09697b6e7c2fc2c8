/*
 * Drives a UCI engine through a chain of phases. Off leads to Launching, then Handshake, which
 * sends "uci" and waits for "uciok". Syncing sends the options and "isready" and waits for
 * "readyok", and the session is then Idle, Searching or Stopping. A request waits in pending_ and
 * is sent by go() only once the engine is Idle, so a request during a search first sends "stop"
 * and starts after the bestmove. Each command that expects an answer arms the link's timer, and
 * timedOut fails the session when that timer fires.
 */
#include "engine/session.h"

#include <algorithm>

namespace pelmo {

namespace {

// A day: beyond it the timer's milliseconds would not fit.
constexpr int MaxMovetimeMs = 24 * 60 * 60 * 1000;

// The engine scores for the side to move; the analysis for White.
uci::Score fromWhitesSide(uci::Score score, Side toMove) {
    if (toMove == Side::Black) score.value = -score.value;
    return score;
}

}  // namespace

void EngineSession::analyse(const SearchRequest& request) {
    pending_ = request;
    // The analysis is cleared at once, so lines from the previous position are never shown for the
    // new one.
    report_.analysis = {request.fen, request.toMove, std::nullopt, 0, {}};
    switch (phase_) {
        case Phase::Off:
            report_.status = EngineStatus::Starting;
            phase_ = Phase::Launching;
            changed();
            // changed() comes before start and nothing follows it, because the link may call
            // started() or failedToStart() inside this call and move the phase on.
            link_.start();  // may answer before it returns
            return;
        case Phase::Launching:
        case Phase::Handshake:
        case Phase::Syncing: report_.status = EngineStatus::Starting; break;
        case Phase::Idle: go(); break;
        case Phase::Searching:
            link_.send("stop");
            // The stopped search's bestmove then arrives in Stopping, and searching() starts the
            // pending request from it.
            link_.arm(settings_.answerMs);
            phase_ = Phase::Stopping;
            [[fallthrough]];
        case Phase::Stopping: report_.status = EngineStatus::Searching; break;
    }
    changed();
}

void EngineSession::stop() {
    pending_.reset();
    if (phase_ == Phase::Searching) {
        link_.send("stop");
        link_.arm(settings_.answerMs);
        phase_ = Phase::Stopping;
    }
    // A status that isFinal accepts is kept as it is; any other becomes Stopped.
    if (!isFinal(report_.status)) {
        report_.status = EngineStatus::Stopped;
        changed();
    }
}

void EngineSession::quit() {
    pending_.reset();
    if (phase_ == Phase::Off) return;
    link_.disarm();
    // While Launching, the process has not reported that it started, so nothing is written to it.
    if (phase_ != Phase::Launching) link_.send("quit");
    phase_ = Phase::Off;
    report_.status = EngineStatus::Off;
    changed();
}

void EngineSession::started() {
    if (phase_ != Phase::Launching) return;
    phase_ = Phase::Handshake;
    link_.send("uci");
    link_.arm(settings_.answerMs);
}

void EngineSession::failedToStart(bool found) {
    if (phase_ != Phase::Launching) return;
    fail(found ? EngineStatus::CannotStart : EngineStatus::NotFound);
}

void EngineSession::exited() {
    // After quit() or a failure the session has let the process go already.
    if (phase_ == Phase::Off) return;
    fail(EngineStatus::Crashed);
}

void EngineSession::timedOut() {
    // These phases wait for no answer, so a timer firing in them is ignored.
    if (phase_ == Phase::Off || phase_ == Phase::Launching || phase_ == Phase::Idle) return;
    fail(EngineStatus::NoAnswer);
    link_.end();
}

void EngineSession::fail(EngineStatus status) {
    link_.disarm();
    phase_ = Phase::Off;
    pending_.reset();
    report_.status = status;
    changed();
}

void EngineSession::received(std::string_view line) {
    while (line.ends_with(' ') || line.ends_with('\t')) line.remove_suffix(1);
    switch (phase_) {
        case Phase::Handshake:
        case Phase::Syncing: handshake(line); break;
        case Phase::Searching:
        case Phase::Stopping: searching(line); break;
        default: break;  // nobody asked: ignored
    }
}

void EngineSession::handshake(std::string_view line) {
    constexpr std::string_view Name = "id name ";
    if (phase_ == Phase::Handshake && line.starts_with(Name)) {
        // At most 200 characters of the name are kept.
        report_.engineName = line.substr(Name.size(), 200);
        changed();
    } else if (phase_ == Phase::Handshake && line == "uciok") {
        link_.send(uci::setOptionCommand("Threads", settings_.threads));
        link_.send(uci::setOptionCommand("Hash", settings_.hashMb));
        link_.send("isready");
        link_.arm(settings_.answerMs);
        phase_ = Phase::Syncing;
    } else if (phase_ == Phase::Syncing && line == "readyok") {
        link_.disarm();
        phase_ = Phase::Idle;
        if (pending_) {
            go();
            changed();
        }
    }
}

void EngineSession::searching(std::string_view line) {
    if (phase_ == Phase::Searching)
        if (const std::optional<uci::Info> info = uci::readInfo(line)) return take(*info);
    const auto best = uci::readBestMove(line);
    if (!best) return;
    link_.disarm();
    // A bestmove that arrives in Stopping answers a search that was cancelled, so it never marks
    // the analysis Finished.
    const bool ours = phase_ == Phase::Searching;
    phase_ = Phase::Idle;
    if (pending_) {
        go();
    } else if (ours) {
        // An engine may answer with a move alone, without saying what it thinks of it.
        if (report_.analysis.line.empty() && *best) report_.analysis.line.push_back(**best);
        report_.status = EngineStatus::Finished;
    }
    changed();
}

void EngineSession::take(const uci::Info& info) {
    // Lines other than the first, scores flagged as a bound, and infos with neither a score nor
    // moves leave the analysis unchanged.
    if (info.multipv != 1 || info.bound || (!info.score && info.pv.empty())) return;
    EngineAnalysis& a = report_.analysis;
    if (info.score) a.score = fromWhitesSide(*info.score, a.toMove);
    if (info.depth) a.depth = *info.depth;
    if (!info.pv.empty()) a.line = info.pv;
    changed();
}

void EngineSession::go() {
    const SearchRequest request = std::move(*pending_);
    pending_.reset();
    // The request's time, or the configured search time when the request has none, is capped at a
    // day: 90,000,000 ms becomes 86,400,000.
    const int movetime = std::min(request.movetimeMs.value_or(settings_.searchMs), MaxMovetimeMs);
    link_.send(uci::positionCommand(request.fen));
    link_.send(uci::goCommand(request.depth, movetime));
    // The engine keeps to the time itself; past it and a grace, it is taken for hung.
    link_.arm(movetime + settings_.answerMs);
    phase_ = Phase::Searching;
    report_.status = EngineStatus::Searching;
    report_.analysis = {request.fen, request.toMove, std::nullopt, 0, {}};
}

}  // namespace pelmo
