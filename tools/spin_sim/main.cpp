// spin-sim: plays many paid spins of one machine, with the free spins they
// win, through the game's own controller and prints their figures as one
// JSON object.

#include "SimOptions.h"
#include "SpinFigures.h"

#include "core/SpinResult.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "sim/RunSplit.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "server/ReplyConversion.h"
#include "state/CommonConfig.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <jansson.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using slots_kelvo::SlotsController;
using slots_kelvo::ValueMap;

namespace {

// Spins between two drains of the autorelease pool.
constexpr long long kSpinsPerPool = 1000;

bool readReply(const std::string& name, ValueMap& reply) {
    const std::string path = std::string(KELVO_FIXTURES_DIR) + "/" + name;
    json_error_t error;
    json_t* json = json_load_file(path.c_str(), 0, &error);
    const bool read = json && slots_kelvo::ReplyConversion::convertToValueMap(json, reply);
    json_decref(json);
    if (!read) {
        std::fprintf(stderr, "spin-sim: cannot read %s: %s\n", path.c_str(), error.text);
    }
    return read;
}

// Bets and levels as the server gives them; only the bets of the common
// configuration, so that no ad network is started.
bool loadBetsAndLevels(SlotsController& controller, int level) {
    ValueMap common;
    ValueMap levels;
    if (!readReply("common_configure.json", common) || !readReply("levels.json", levels)) {
        return false;
    }
    const ValueMap& configure = common["commonConfigure"].asValueMap();
    auto bets = configure.find("bets");
    controller.parseCommonConfig(bets == configure.end() ? ValueMap() : ValueMap{{"bets", bets->second}});
    controller.parseLevelInfo(levels["levels"].asValueVector(), true);
    // Some experience, so that no scripted first spins are played; coins for any bet.
    controller.parseMe(ValueMap{{"xpLevel", level}, {"xp", 1000LL}, {"coins", 1LL << 60}});
    return true;
}

// A chain that retriggers past this many free spins is cut short; no sane
// design comes near it, and an endless one must not hang the tool.
constexpr long long kMaxFreeSpinsPerChain = 100000;

// Plays the free spins a paid spin won, and those they win in turn, as the
// reel layer does: at the same bet, without a stake, with the wilds of
// reel 2 turned into "Wild3" on "grich". Returns their win.
long long playFreeSpins(SlotsController& controller, const SimOptions& options, int awarded,
                        SpinFigures& figures) {
    const bool wild3 = options.wild3 || options.tag == "grich";
    long long left = awarded;
    long long played = 0;
    long long win = 0;
    while (left > 0 && played < kMaxFreeSpinsPerChain) {
        slots_kelvo::SpinResult* result = controller.spin(options.wildSpell, wild3);
        win += result->totalWin;
        left += result->freeSpins - 1;
        ++played;
        result->release();
    }
    figures.freeSpinsPlayed += played;
    figures.freeSpinWin += win;
    return win;
}

SpinFigures playSpins(SlotsController& controller, const SimOptions& options, long long spins) {
    SpinFigures figures;
    while (figures.spins < spins) {
        engine::AutoreleasePool pool;
        const long long batchEnd = std::min(spins, figures.spins + kSpinsPerPool);
        for (; figures.spins < batchEnd; ++figures.spins) {
            slots_kelvo::SpinResult* result = controller.spin(options.wildSpell, options.wild3);
            const long long bet = controller.getTotalBet();
            const int freeSpins = result->freeSpins;
            long long win = result->totalWin;
            figures.hits += win > 0 ? 1 : 0;
            figures.freeSpinAwards += freeSpins > 0 ? 1 : 0;
            figures.bonusStarts += result->bonusWin > 0 ? 1 : 0;
            figures.fiveOfAKinds += result->fiveOfAKind ? 1 : 0;
            result->release();
            if (freeSpins > 0) {
                win += playFreeSpins(controller, options, freeSpins, figures);
            }
            figures.totalBet += bet;
            figures.totalWin += win;
            const double ratio = bet > 0 ? static_cast<double>(win) / static_cast<double>(bet) : 0.0;
            figures.squaredReturns += ratio * ratio;
        }
    }
    return figures;
}

// Each run in a process of its own with a copy of the loaded controller,
// sending its figures back through a pipe.
bool playForked(SlotsController& controller, const SimOptions& options, SpinFigures& total) {
    std::vector<std::pair<pid_t, int>> children;
    for (int run = 0; run < options.threads; ++run) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return false;
        }
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            return false;
        }
        if (child == 0) {
            close(pipeEnds[0]);
            engine::useSeededRandom(sim::runSeed(options.seed, run));
            const SpinFigures figures = playSpins(controller, options, sim::runShare(options.spins, options.threads, run));
            const bool sent = write(pipeEnds[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
            _exit(sent ? 0 : 1);
        }
        close(pipeEnds[1]);
        children.emplace_back(child, pipeEnds[0]);
    }
    bool complete = true;
    for (const auto& [child, readEnd] : children) {
        SpinFigures figures;
        complete = read(readEnd, &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures) && complete;
        close(readEnd);
        int status = 0;
        complete = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && complete;
        total.add(figures);
    }
    return complete;
}

int simulate(const SimOptions& options) {
    std::ifstream file(options.config);
    std::stringstream text;
    text << file.rdbuf();
    if (!file) {
        std::fprintf(stderr, "spin-sim: cannot read %s\n", options.config.c_str());
        return 1;
    }
    // The machine's load shuffles its strips: seeded too, so a seed gives one outcome.
    engine::useSeededRandom(options.seed);
    SlotsController* controller = SlotsController::getInstance();
    if (!loadBetsAndLevels(*controller, options.level)) {
        return 1;
    }
    slots_kelvo::SlotTheme* theme = slots_kelvo::SlotTheme::create(options.tag);
    int status = 0;
    if (!controller->parseThemeConfig(theme, text.str())) {
        std::fprintf(stderr, "spin-sim: %s was refused (the log says why)\n", options.config.c_str());
        status = 1;
    } else {
        if (options.lines) {
            controller->getConfig()->lineCount = std::min(*options.lines, controller->maxLine);
            controller->updateReelStripIndex();
        }
        if (options.betIndex) {
            controller->setBetIndex(*options.betIndex);
        }
        SpinFigures figures;
        if (options.threads == 1) {
            engine::useSeededRandom(sim::runSeed(options.seed, 0));
            figures = playSpins(*controller, options, options.spins);
        } else if (!playForked(*controller, options, figures)) {
            std::fprintf(stderr, "spin-sim: a simulation process failed\n");
            status = 1;
        }
        if (status == 0) {
            std::printf("%s\n", figures.toJson().c_str());
        }
    }
    SlotsController::destroyInstance();
    theme->release();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<SimOptions> options = parseSimOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "spin-sim: %s\n%s", error.c_str(), kSimUsage);
        return 2;
    }
    // A store of its own: the stored bet index of the player's game stays out of it.
    std::string folder = (std::filesystem::temp_directory_path() / "spin-sim-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::fprintf(stderr, "spin-sim: cannot make a working folder\n");
        return 1;
    }
    engine::FileUtils::getInstance()->setWritablePath(folder + "/");
    const int status = simulate(*options);
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
