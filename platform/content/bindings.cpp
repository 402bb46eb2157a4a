/*
 * Gives out one shared ContentBindings, created on the first call.
 */
#include "platform/content/bindings.hpp"

namespace platform {

ContentBindings& Bindings() {
  static ContentBindings bindings;
  return bindings;
}

}  // namespace platform
