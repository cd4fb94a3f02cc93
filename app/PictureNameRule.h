#pragma once

namespace slots_kelvo {

// Makes every sprite the engine creates or re-pictures by name follow the
// asset index: a name listed as a loose file is loaded from that file, any
// other name is a sprite-frame name. The index is read on the first lookup.
// Start-up installs the rule once, before the first screen is built.
void installPictureNameRule();

} // namespace slots_kelvo
