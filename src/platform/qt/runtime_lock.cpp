#include "platform/qt/runtime_lock.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace chronavia::qt {

LockResult RuntimeLock::Create(const std::string& name) {
  // Qt checks that the folder is the user's own and private, and gives none otherwise.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return LockResult::Failed;
  const std::string path = QFile::encodeName(folder).toStdString() + "/" + name + ".lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return LockResult::Failed;
  struct stat file = {};
  if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != geteuid()) {
    close(fd);
    return LockResult::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    file_ = fd;
    return LockResult::Created;
  }
  const int error = errno;
  close(fd);
  return error == EWOULDBLOCK ? LockResult::AlreadyExists : LockResult::Failed;
}

void RuntimeLock::Release() {
  // The file stays: removing it could let a start that opened it a moment ago lock a file
  // that no longer has a name.
  if (file_ >= 0) close(file_);
  file_ = -1;
}

}  // namespace chronavia::qt
