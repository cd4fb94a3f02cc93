#pragma once

namespace engine {

// The transfer library's global set-up (libcurl's, and the TLS library's
// under it), run once. It must not run while another thread may use the
// library, so the engine runs it on its own thread before it starts any
// thread that transfers. False when it failed: no transfer can work then.
bool readyTransferLibrary();

} // namespace engine
