#include "platform/ScreenReaderBridge.h"

#include <QAccessible>
#include <QByteArray>
#include <QtGlobal>

#include <dbus/dbus.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

// What the accessibility bus is found to do.
enum class Bus { Unknown, Answers, Silent };

// The probe's state, shared with its thread, which may outlive the wait for it.
struct Probe
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    Bus bus = Bus::Unknown;
};

// One method call with a reply, within the time left; false when none came in time (or the
// connection failed), with the reply in reply when one is asked for.
enum class Call { Answered, Refused, Silent };

Call call(DBusConnection *connection, const char *destination, const char *path,
          const char *interface, const char *method, int timeoutMs, const char *argument = nullptr,
          std::string *reply = nullptr, bool *truth = nullptr)
{
    DBusMessage *message = dbus_message_new_method_call(destination, path, interface, method);
    if (!message)
        return Call::Refused;
    if (argument)
        dbus_message_append_args(message, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage *answer
            = dbus_connection_send_with_reply_and_block(connection, message, timeoutMs, &error);
    dbus_message_unref(message);
    Call result = Call::Answered;
    if (!answer) {
        // No reply in time, or none possible because the other side does not answer at all.
        const bool silent = dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY)
                || dbus_error_has_name(&error, DBUS_ERROR_TIMEOUT)
                || dbus_error_has_name(&error, DBUS_ERROR_TIMED_OUT);
        result = silent ? Call::Silent : Call::Refused;
    } else {
        const char *text = nullptr;
        dbus_bool_t value = false;
        if (reply
            && dbus_message_get_args(answer, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID))
            *reply = text;
        if (truth
            && dbus_message_get_args(answer, nullptr, DBUS_TYPE_BOOLEAN, &value, DBUS_TYPE_INVALID))
            *truth = value;
        dbus_message_unref(answer);
    }
    dbus_error_free(&error);
    return result;
}

// A bus connection that has said hello, or nullptr; silent is set when the bus did not answer.
DBusConnection *open(const char *address, int timeoutMs, bool *silent)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection *connection = dbus_connection_open_private(address, &error);
    dbus_error_free(&error);
    if (!connection)
        return nullptr;
    dbus_connection_set_exit_on_disconnect(connection, false);
    const Call hello = call(connection, DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                            "Hello", timeoutMs);
    if (hello == Call::Answered)
        return connection;
    *silent = hello == Call::Silent;
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return nullptr;
}

void close(DBusConnection *connection)
{
    if (!connection)
        return;
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

// Asks what the toolkit's bridge will ask at its start: the session bus for the accessibility
// bus (without starting one), that bus for its registry. Silent when one of them does not answer
// in time; Unknown when there is no such bus, which the bridge then leaves alone.
Bus probe(const std::string &sessionAddress, const std::string &ownAddress, int timeoutMs)
{
    bool silent = false;
    std::string address = ownAddress;
    if (address.empty()) {
        DBusConnection *session = open(sessionAddress.c_str(), timeoutMs, &silent);
        if (!session)
            return silent ? Bus::Silent : Bus::Unknown;
        bool owned = false;
        Call asked = call(session, DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                          "NameHasOwner", timeoutMs, "org.a11y.Bus", nullptr, &owned);
        if (asked == Call::Answered && owned)
            asked = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                         timeoutMs, nullptr, &address);
        close(session);
        if (asked == Call::Silent)
            return Bus::Silent;
        if (asked == Call::Refused || address.empty())
            return Bus::Unknown;
    }
    DBusConnection *accessibility = open(address.c_str(), timeoutMs, &silent);
    if (!accessibility)
        return silent ? Bus::Silent : Bus::Unknown;
    const Call registry = call(accessibility, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                               "org.freedesktop.DBus.Peer", "Ping", timeoutMs);
    close(accessibility);
    return registry == Call::Silent ? Bus::Silent : Bus::Answers;
}

} // namespace

void ScreenReaderBridge::prepare()
{
    // Works around Qt 6.4: it reads the accessibility bus's status (org.a11y.Status: IsEnabled,
    // which Orca sets as it starts, or ScreenReaderEnabled) only at start and when the bus
    // appears, and has no public way to switch its bridge on later: a screen reader started
    // after the program would never hear it. So the bridge joins the accessibility bus whenever
    // there is one, as GTK programs do. It sends only the events that a running screen reader
    // has asked for, so without one nothing goes out; a setting of the user's own is kept.
    // Still needed while check-orca.py, which starts Orca after the program, hears nothing
    // with this line left out.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArrayLiteral("1"));

    // Works around Qt 6.4: its bridge joins the accessibility bus on the GUI thread and waits
    // for it without a bound of its own: for the bus to take the connection (without end when
    // its daemon is stopped) and 25 s for each call to a registry that does not answer, twice,
    // while the welcome window is on screen and takes no click. It joins once, so a bus that
    // answers later is not joined again in the same run. So the program asks first, on a
    // thread of its own, and waits at most probeBoundMs; a bus that has not answered by then
    // is left out of this run: the bridge is given a bus address that fails at once. Not
    // needed once the toolkit's bridge joins the bus without blocking the GUI thread.
    const std::string ownAddress = qgetenv("AT_SPI_BUS_ADDRESS").toStdString();
    const std::string sessionAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS").toStdString();
    if (ownAddress.empty() && sessionAddress.empty())
        return;
    if (!dbus_threads_init_default())
        return;
    auto state = std::make_shared<Probe>();
    try {
        std::thread([state, sessionAddress, ownAddress] {
            const Bus bus = probe(sessionAddress, ownAddress, probeBoundMs);
            const std::lock_guard<std::mutex> lock(state->mutex);
            state->bus = bus;
            state->finished = true;
            state->done.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the toolkit says so itself, and the program ends with a line.
        return;
    }
    std::unique_lock<std::mutex> lock(state->mutex);
    const bool finished = state->done.wait_for(lock, std::chrono::milliseconds(probeBoundMs),
                                               [&state] { return state->finished; });
    if (finished && state->bus != Bus::Silent)
        return;
    qputenv("AT_SPI_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nonexistent/at-spi/bus"));
}

bool ScreenReaderBridge::renewFocusedObject(QObject *control)
{
    // Works around Orca 43: it speaks neither a new name nor a new description of the control in
    // focus as Qt 6.4's AT-SPI bridge sends them (the event carries the object, not the text),
    // and it ignores a focus event for the object it has in focus already. A control that is a
    // new object to it, told in focus again, it presents in full: the control and then its
    // description. Still needed while check-orca.py fails with this function returning false:
    // no new question is heard after an answer.
    if (!control || !QAccessible::isActive())
        return false;
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    return true;
}
