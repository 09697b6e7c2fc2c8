#include "app/destroywatch.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xproto.h>

namespace pelmo {

DestroyWatch::DestroyWatch(QWidget* window) : QObject(window), window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyWatch::~DestroyWatch() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool DestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event that another client sent.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // When Qt destroys the window itself, it has let go of the id before the news comes back.
    if (window_->internalWinId() != 0 && destroyed->window == window_->internalWinId()) emit destroyedFromOutside();
    return false;
}

}  // namespace pelmo
