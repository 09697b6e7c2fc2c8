#pragma once

#include <QObject>

class QSocketNotifier;

namespace pelmo {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop, so the
// window closes the normal way and its shutdown work still happens. A second signal that comes
// before the loop has answered the first ends the program at once, as the signal would.
class SignalBridge : public QObject {
    Q_OBJECT
public:
    explicit SignalBridge(QObject* parent = nullptr);
    ~SignalBridge() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace pelmo
