#pragma once

#include <string>

namespace slots_kelvo {

// Logs a fault of the machine's configuration that the spin worked around,
// once per distinct message: the same fault would otherwise fill the log at
// every spin.
void reportConfigurationFault(const std::string& message);

} // namespace slots_kelvo
