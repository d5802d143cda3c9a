/*
 * Runs on the Qt event loop: a readable bus descriptor activates the notifier, and drain then
 * empties the bus through the handler.
 */
#include "GstBusWatch.h"

#include <QSocketNotifier>

GstBusWatch::GstBusWatch(GstElement *pipeline, Handler handler, QObject *parent)
    : QObject(parent), m_bus(gst_element_get_bus(pipeline)), m_handler(std::move(handler))
{
    GPollFD fd{};
    gst_bus_get_pollfd(m_bus.get(), &fd);
    m_notifier = new QSocketNotifier(fd.fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &GstBusWatch::drain);
}

GstBusWatch::~GstBusWatch()
{
    m_notifier->setEnabled(false);
}

void GstBusWatch::drain()
{
    // One activation may stand for several messages.
    while (GstMessage *message = gst_bus_pop(m_bus.get())) {
        m_handler(message);
        // The handler only borrows the message.
        gst_message_unref(message);
    }
}
