#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class WorkerToken;
} // namespace engine

namespace slots_kelvo {

// A body shorter than this is no package, whatever the server says.
constexpr uint64_t kMinPackageBytes = 1000;

enum class PackageFetchStatus {
    Fetched,
    // libcurl could not make a transfer.
    TransferNotCreated,
    // The archive file could not be opened for writing.
    FileNotCreated,
    // Writing the archive failed (a full disk); the partial file is removed.
    FileNotWritten,
    // No connection, an HTTP error status, a broken or stalled transfer, or a cancel.
    Failed,
    // The transfer ended with fewer than kMinPackageBytes.
    TooSmall,
};

struct PackageFetchResult {
    PackageFetchStatus status = PackageFetchStatus::Fetched;
    // What went wrong, for the log; empty when fetched.
    std::string error;
};

struct PackageFetchRequest {
    // http or https; redirects are followed, to http or https only.
    std::string url;
    // Truncated or created, then filled as the body arrives.
    std::string archivePath;
    // Seconds allowed to connect; 0 leaves libcurl's own limit.
    long connectTimeoutSeconds = 0;
    // Called on the fetching thread as bytes arrive, with the announced size
    // (0 when unknown) and the bytes received so far; false aborts the fetch.
    std::function<bool(int64_t expected, int64_t received)> onProgress;
    // Its cancel ends the fetch at once, as a failed one; may be null.
    engine::WorkerToken* token = nullptr;
};

// Blocking GET of a package archive, streamed to its file: aborted when
// slower than 1 byte/s for 5 s; only a 2xx answer counts. Any thread.
PackageFetchResult fetchPackage(const PackageFetchRequest& request);

} // namespace slots_kelvo
