#pragma once

// Xlib's own name for its display, declared here so that the X headers stay out of this one.
using Display = struct _XDisplay;  // NOLINT(bugprone-reserved-identifier)

namespace keyboard_hook {

// Called inside the Xlib call that found the connection lost; that call then returns.
using ConnectionLost = void (*)(Display* display, void* context);

// Lets the program outlive the loss of this X connection (the X server ended, XWayland
// restarted). Xlib hands a lost connection first to one handler for the whole process, whose
// default (and Qt's, which ends in it) writes its own lines and ends the program, then to the
// connection's exit handler, whose default ends it as well. For this connection both are taken
// over: the loss goes to onLost alone. Every other connection, Qt's among them, keeps the
// handler installed before.
void surviveConnectionLoss(Display* display, ConnectionLost onLost, void* context);

// Once the connection is closed: a later connection may get the same address.
void forgetConnection(Display* display);

}  // namespace keyboard_hook
