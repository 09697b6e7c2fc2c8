#include "app/signalbridge.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace pelmo {

namespace {

int pipeEnds[2] = {-1, -1};
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
// A signal has come that the event loop has not yet answered.
volatile std::sig_atomic_t unanswered = 0;

// Only async-signal-safe work here: one byte down the pipe.
void onSignal(int sig) {
    // Asked again before the loop could answer, as when start-up is stuck: end as the signal says.
    if (unanswered) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    unanswered = 1;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(pipeEnds[0], &byte, 1);
}

}  // namespace

SignalBridge::SignalBridge(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) return;
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(pipeEnds[1], buffer, sizeof buffer) > 0) {
        }
        unanswered = 0;
        emit terminationRequested();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : Signals) sigaction(s, &action, nullptr);
}

SignalBridge::~SignalBridge() {
    for (int s : Signals) std::signal(s, SIG_DFL);
    for (int& fd : pipeEnds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

}  // namespace pelmo
