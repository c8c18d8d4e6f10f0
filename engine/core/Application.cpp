/*
 * Reports a version string that is fixed at build time.
 */
#include "engine/core/Application.h"

namespace vx {
std::string Application::Version() { return "0.1.0"; }
}  // namespace vx
