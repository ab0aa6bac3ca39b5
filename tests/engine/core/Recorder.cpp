/*
 * Registers Recorder as a component through the REGISTER_COMPONENT macro.
 */
#include "Recorder.h"

namespace enginetest {
using engine::Reflector;
REGISTER_COMPONENT(Recorder)
}  // namespace enginetest
