#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

namespace pelmo {

// Turns the destruction of a window by another program (xdotool windowclose, a window
// manager's "kill") into a Qt signal, so that the window closes the normal way and the
// program ends, where it would run on with no window at all.
class DestroyWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit DestroyWatch(QWidget* window);
    ~DestroyWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void destroyedFromOutside();

private:
    QWidget* window_;
};

}  // namespace pelmo
