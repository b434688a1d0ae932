#pragma once

namespace chronavia::qt {

// Whether libdbus finds a session bus without starting one: DBUS_SESSION_BUS_ADDRESS names one,
// or the user's bus socket is in the runtime folder. Otherwise it would start a bus
// (dbus-launch --autolaunch): a daemon that outlives the program.
bool SessionBusNamed();

}  // namespace chronavia::qt
