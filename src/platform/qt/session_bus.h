#pragma once

namespace chronavia::qt {

// Qt's accessibility bridge looks for the session bus at the first widget or window event.
// Where the environment names none, libdbus starts one (dbus-launch --autolaunch): a daemon
// that outlives the program, and seconds of waiting where it cannot start, for a user without
// a writable home. A saver is often started outside a desktop session (by a locker, a daemon,
// a bare X session); without a bus no screen reader can reach it anyway, so none is started.
class NoStartedSessionBus {
 public:
  // Before the QApplication: where no bus is named, names one that cannot be reached.
  NoStartedSessionBus();
  // After it: the bridge looks for its bus now, and the environment is given back as it was,
  // for the programs that the Info dialog's links start.
  void QtStarted();

 private:
  bool placeholder_ = false;  // the address that cannot be reached is set
};

}  // namespace chronavia::qt
