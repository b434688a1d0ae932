#pragma once

namespace chronavia::qt {

// Once, while the process has a single thread: TZ as an entry of our own in the environment,
// its value as the user set it; where it was unset, the file the C library reads then
// (":/etc/localtime", the same zone).
void PrepareZoneReading();

// Makes the C library read its zone again, also a file rewritten in place within the second
// it last read it (which it takes as unchanged). The environment is changed only by
// pointing TZ at another entry of ours and back: glibc's putenv of a name that is there swaps
// one pointer under its lock and allocates and frees nothing, so a getenv in another thread
// sees the one entry or the other, both kept for the life of the process.
void ReadZoneAgain();

}  // namespace chronavia::qt
