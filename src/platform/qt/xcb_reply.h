#pragma once

#include <cstdlib>
#include <memory>

namespace chronavia::qt {

// xcb hands out replies and errors in memory of malloc's; the owner frees them.
struct XcbFree {
  void operator()(void* memory) const { std::free(memory); }
};
template <class T>
using XcbReply = std::unique_ptr<T, XcbFree>;

}  // namespace chronavia::qt
