/*
 * Counts live download records: construction adds one and destruction takes one off, atomically,
 * so threads may differ.
 */
#include "app/ThemeConfigDownload.h"

namespace slots_kelvo {

namespace {

std::atomic<int> running{0};

} // namespace

ThemeConfigDownload::ThemeConfigDownload() { ++running; }

ThemeConfigDownload::~ThemeConfigDownload() { --running; }

int ThemeConfigDownload::inFlight() { return running; }

} // namespace slots_kelvo
