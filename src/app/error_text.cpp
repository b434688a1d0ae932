/*
 * Finishes an error message with a stop: "Failed" gains one, "Failed!" does not.
 */
#include "app/error_text.h"

namespace chronavia {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

}  // namespace chronavia
