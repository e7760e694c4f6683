/*
 * Carries termination signals out of the signal handler into the Qt event loop over a socket pair.
 * The handler writes a byte to one end; a notifier on the other end drains it and runs the
 * callback. The pair exists before the handlers are installed, so the handler has an open
 * descriptor to write to.
 */
#include "platform/linux/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

int g_pipe[2] = {-1, -1};

void Handler(int) {
    const char c = 1;
    // Only async-signal-safe calls here: one byte into the pipe, read by the event loop.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &c, 1);
}

} // namespace

void OnTerminationSignals(std::function<void()> onSignal) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, onSignal = std::move(onSignal)] {
                         char buffer[16];
                         // The socket is non-blocking: once it is empty, read returns -1 and the
                         // loop ends.
                         while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
                         }
                         notifier->setEnabled(false); // once is enough
                         onSignal();
                     });
    struct sigaction sa = {};
    sa.sa_handler = Handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

} // namespace platform
