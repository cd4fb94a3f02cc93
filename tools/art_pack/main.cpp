// art-pack: makes the game's resources from the content's manifest and
// machine designs: the common resources into OUT/resources/common, each
// machine's package into OUT/machines/TAG and OUT/packages/TAG.zip.
//
// art-pack --manifest DIR --designs DIR --data DIR --system-fonts DIR
//          --text-font FILE --out DIR

#include "ContentPlan.h"
#include "ContentWriter.h"
#include "MachineDesign.h"
#include "Manifest.h"
#include "OutputFiles.h"
#include "PackageZip.h"
#include "ResourceTables.h"
#include "TextFace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// Differs from the 1 that fail() returns, so a calling script can tell bad arguments from failed
// work.
constexpr int kUsageError = 2;
// Folders are drawn side by side; the machine is shared, so a few at most.
constexpr unsigned kMostWorkers = 4;

// Returns the exit status, so a caller can report and leave in one statement.
int fail(const std::string& what) {
    std::fprintf(stderr, "art-pack: %s\n", what.c_str());
    return 1;
}

// Flags and values come in pairs. A repeated flag takes its last value, and an unknown one is
// stored but not read.
bool parseArguments(int argc, char** argv, std::map<std::string, std::string>& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        // rfind with position 0 can only match at the start, so this is a prefix test.
        if (flag.rfind("--", 0) != 0) return false;
        options[flag.substr(2)] = argv[i + 1];
    }
    for (const char* required : {"manifest", "designs", "data", "system-fonts", "text-font", "out"}) {
        if (!options.count(required)) return false;
    }
    // The program's name plus whole pairs makes an odd count; an even one means a last argument
    // without its partner, which the loop skipped.
    return argc % 2 == 1;
}

int makeContent(const std::map<std::string, std::string>& options) {
    std::string error;
    art::Manifest manifest;
    std::vector<art::MachineDesign> designs;
    art::ContentPlan plan;
    // The steps stop at the first failure, whose text is in `error`. planContent needs the
    // manifest and designs read before it, and the font is opened here because the threads started
    // below share it.
    if (!art::readManifestFolder(options.at("manifest"), manifest, error) ||
        !art::readMachineDesigns(options.at("designs"), designs, error) ||
        !art::planContent(manifest, designs, plan, error) || !art::TextFace::open(options.at("text-font"), error)) {
        return fail(error);
    }
    const std::filesystem::path out = options.at("out");
    std::error_code ignored;
    // Old output is removed only once the inputs have been read and planned, so a mistake in the
    // manifest leaves the previous results in place. Errors from the removal are ignored.
    for (const char* stale : {"resources", "machines", "packages"}) {
        std::filesystem::remove_all(out / stale, ignored);
    }
    const art::WriterFolders from{options.at("data"), options.at("system-fonts")};
    const std::string common = (out / "resources" / "common").string();
    if (!art::writeFile(art::joinPath(common, "file_list.json"), art::fileListJson(plan)) ||
        !art::writeFile(art::joinPath(common, "preloadres.json"), art::preloadJson(plan))) {
        return fail("cannot write the resource tables in " + common);
    }
    // The pointers lead into `plan`, which must not change until the workers have been joined.
    struct Job {
        const art::ContentFolder* folder;
        const art::PlannedResource* resource;
        std::string out;
    };
    std::vector<Job> jobs;
    for (const art::PlannedResource& resource : plan.common.resources) {
        jobs.push_back({&plan.common, &resource, common});
    }
    for (const art::ContentFolder& machine : plan.machines) {
        for (const art::PlannedResource& resource : machine.resources) {
            jobs.push_back({&machine, &resource, (out / "machines" / machine.name).string()});
        }
    }
    // One slot for each job lets the workers report without a lock, as no two write the same
    // string. The vector must not grow while they run, since that could move the slots.
    std::vector<std::string> errors(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index out once, so a worker with short jobs simply takes
        // more of them. Each worker stops at its first index past the end.
        for (size_t job = next++; job < jobs.size(); job = next++) {
            art::writeContentResource(*jobs[job].folder, *jobs[job].resource, jobs[job].out, from, errors[job]);
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when it cannot tell, hence the lower bound: 0 gives one
    // worker, 2 gives two and 16 gives four.
    const unsigned count = std::max(1u, std::min(kMostWorkers, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < count; ++i) {
        workers.emplace_back(work);
    }
    // All the jobs must be finished before the zipping below, which reads the machine folders and
    // also appends to `errors`.
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (const art::ContentFolder& machine : plan.machines) {
        // Each machine's zip gets a fresh slot after those of the jobs, so drawing errors are
        // found before zip errors.
        errors.emplace_back();
        art::zipFolder((out / "machines" / machine.name).string(),
                       (out / "packages" / (machine.name + ".zip")).string(), errors.back());
    }
    // Only the first failure in job order is printed, so the message does not depend on which
    // thread finished first. The jobs after a failed one have still been run.
    for (const std::string& failure : errors) {
        if (!failure.empty()) {
            return fail(failure);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    if (!parseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: art-pack --manifest DIR --designs DIR --data DIR --system-fonts DIR "
                             "--text-font FILE --out DIR\n");
        return kUsageError;
    }
    const int status = makeContent(options);
    // Reached on success and failure alike, because makeContent returns its status instead of
    // exiting, and its workers are joined by then.
    art::TextFace::close();
    return status;
}
