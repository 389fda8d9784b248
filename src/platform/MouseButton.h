/*
 * Names the three mouse buttons that a click can come from.
 */
#pragma once

namespace parlox::platform {

enum class MouseButton { Left, Right, Middle };

} // namespace parlox::platform
