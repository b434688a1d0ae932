#include "app/default_title.h"

#include <cstddef>

namespace chronavia {

std::string DefaultTitle(std::string_view modulePath) {
  // "/" too, so that a Linux path gives its file name; no Windows file name contains one.
  if (const auto slash = modulePath.find_last_of("\\/"); slash != std::string_view::npos) {
    modulePath.remove_prefix(slash + 1);
  }
  modulePath = modulePath.substr(0, modulePath.find('.'));

  std::string title(modulePath);
  // Only ASCII letters change, so the bytes of a multi-byte first character are never touched.
  for (std::size_t i = 1; i < title.size(); ++i) {
    if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
  }
  return title;
}

}  // namespace chronavia
