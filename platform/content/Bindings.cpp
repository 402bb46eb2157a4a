/*
 * Holds the single set of bindings, empty until something fills it.
 */
#include "platform/content/Bindings.h"

namespace platform {

ContentBindings& Bindings() {
  static ContentBindings bindings;
  return bindings;
}

}  // namespace platform
