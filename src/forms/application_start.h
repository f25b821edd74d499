// What the start service settles before it makes the application: the session bus where none is
// configured, and how a failure to make the application ends the process.
#pragma once

namespace forms {

// The exit code when no application can be made: no display, or an unknown platform.
constexpr int kStartFailureExitCode = 1;

// libdbus finds the session bus in DBUS_SESSION_BUS_ADDRESS, else at $XDG_RUNTIME_DIR/bus (a socket
// of this user), else it runs dbus-launch to start one. Where neither names a bus, this names an
// address that libdbus cannot open, so Qt's accessibility bridge finds no session bus and nothing is
// started; where a bus is configured, nothing changes.
void disableSessionBusAutolaunch();

// Between these two calls, a fatal message from Qt (it found no platform plugin it could make)
// is printed on one line and ends the process with kStartFailureExitCode instead of an abort and a
// core dump. Every other message passes through unchanged.
void beginApplicationStart();
void endApplicationStart();

} // namespace forms
