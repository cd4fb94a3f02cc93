/*
 * Downloads a package archive to a file with libcurl. fetchPackage makes the handle and opens the
 * file, transfer sets the options and runs the request, and libcurl meanwhile calls back into
 * writeArchiveBytes and reportProgress. The ArchiveSink carries the byte count and any write error
 * back to fetchPackage, which closes the file before it settles the result. The file is removed
 * after a write error but stays after a failed or too small download, so its presence does not
 * mean success.
 */
#include "app/PackageTransfer.h"

#include "engine/network/CancellableTransfer.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace slots_kelvo {

namespace {

struct ArchiveSink {
    FILE* file = nullptr;
    uint64_t written = 0;
    bool writeFailed = false;
};

size_t writeArchiveBytes(char* data, size_t size, size_t count, void* user) {
    ArchiveSink& sink = *static_cast<ArchiveSink*>(user);
    const size_t bytes = size * count;
    if (std::fwrite(data, 1, bytes, sink.file) != bytes) {
        sink.writeFailed = true;
        // Taking fewer bytes than offered aborts the transfer.
        return 0;
    }
    sink.written += bytes;
    return bytes;
}

int reportProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    const PackageFetchRequest& request = *static_cast<const PackageFetchRequest*>(user);
    // A non-zero return makes libcurl abort; without an onProgress the transfer just goes on.
    return request.onProgress && !request.onProgress(expected, received) ? 1 : 0;
}

PackageFetchResult fetchFailure(PackageFetchStatus status, std::string error) {
    return PackageFetchResult{status, std::move(error)};
}

// Runs the transfer into `sink`; the HTTP outcome, file errors aside.
PackageFetchResult transfer(CURL* handle, const PackageFetchRequest& request, ArchiveSink& sink) {
    char message[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &writeArchiveBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    // libcurl calls the progress function only while NOPROGRESS is 0.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &reportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &request);
    // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 5L);
    curl_easy_setopt(handle, CURLOPT_TCP_KEEPALIVE, 0L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    // An error page is not a package: nothing of it reaches the file.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    CURLcode code = engine::performCancellable(handle, request.token);
    if (code != CURLE_OK) {
        return fetchFailure(PackageFetchStatus::Failed,
                            request.url + ": " + (message[0] ? message : curl_easy_strerror(code)));
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // FAILONERROR stops only statuses of 400 and above; a 304, say, ends without a curl error and
    // is turned down here.
    if (status < 200 || status > 299) {
        return fetchFailure(PackageFetchStatus::Failed, request.url + ": HTTP status " + std::to_string(status));
    }
    return PackageFetchResult();
}

} // namespace

PackageFetchResult fetchPackage(const PackageFetchRequest& request) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        return fetchFailure(PackageFetchStatus::TransferNotCreated, "libcurl could not make a transfer");
    }
    ArchiveSink sink;
    sink.file = std::fopen(request.archivePath.c_str(), "wb");
    if (!sink.file) {
        return fetchFailure(PackageFetchStatus::FileNotCreated,
                            "cannot create " + request.archivePath + ": " + std::strerror(errno));
    }
    PackageFetchResult result = transfer(curl.get(), request, sink);
    // fclose stands first so that it runs in either case: it releases the file and flushes the
    // last buffered bytes, which can fail too.
    sink.writeFailed = std::fclose(sink.file) != 0 || sink.writeFailed;
    // Tested before the transfer's own result, since a refused write also ends the transfer as
    // Failed and would hide the real cause.
    if (sink.writeFailed) {
        std::remove(request.archivePath.c_str());
        return fetchFailure(PackageFetchStatus::FileNotWritten, "cannot write " + request.archivePath);
    }
    if (result.status == PackageFetchStatus::Fetched && sink.written < kMinPackageBytes) {
        return fetchFailure(PackageFetchStatus::TooSmall,
                            request.url + ": only " + std::to_string(sink.written) + " bytes");
    }
    return result;
}

} // namespace slots_kelvo
