#pragma once

#include <QFileInfo>
#include <QString>

#include <string>

namespace chronavia::qt {

// The running program's file, links resolved.
inline std::string RunningProgramPath() {
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
}

}  // namespace chronavia::qt
