#pragma once

#include "GstPtr.h"

#include <QObject>

#include <functional>

class QSocketNotifier;

// Reads a pipeline's bus on the thread that owns this object, through the
// bus's poll descriptor, and hands each message to a handler there.
class GstBusWatch : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(GstMessage *)>;

    GstBusWatch(GstElement *pipeline, Handler handler, QObject *parent = nullptr);
    ~GstBusWatch() override;

    // Handles every message waiting on the bus now.
    void drain();

private:
    GstObjectPtr<GstBus> m_bus;
    Handler m_handler;
    QSocketNotifier *m_notifier = nullptr;
};
