#pragma once

#include "core/Value.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "state/DrawnStrips.h"
#include "state/SymbolPayTable.h"
#include "state/PaylineScoring.h"
#include "state/ReelDraw.h"
#include "state/ReelStripSets.h"
#include "state/WitchCard.h"

#include <rapidjson/fwd.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

#ifdef KELVO_DEV_TOOLS
namespace tinyxml2 {
class XMLElement;
}
#endif

namespace slots_kelvo {

class CommonConfig;
struct MachineConfig;
class Gift;
class LevelInfo;
class Me;
class ShareParameter;
class ShopItem;
class SlotTheme;
class SpinResult;
class Symbol;

// The one process-wide holder of the game's data between server replies:
// the player record, the common configuration with the machine catalogue,
// the level table, bets, gifts, tips, share templates and the reel model of
// the machine being played. Screens reach it through getInstance() and hand
// it the server replies they receive. Engine thread only; no locks.
//
// Its operations live in one file per concern (records, reel model, player,
// levels, bets, configuration, shop, tips, gifts); the fields are public
// because the readers of each concern and the screens use them directly.
class SlotsController : public engine::Ref {
public:
    // Creates the controller on the first call. It is never autoreleased and
    // lives until destroyInstance().
    static SlotsController* getInstance();
    // Releases the controller, if any, which destroys it and its records.
    static void destroyInstance();

    ~SlotsController() override;

    // --- Records -----------------------------------------------------------

    // The player record; null until the first player reply.
    Me* getMe();
    // The common configuration; null until the first configuration reply.
    CommonConfig* getConfig();
    // The catalogue in server order (the list itself, not a copy).
    engine::Vector<SlotTheme*>& getThemes();
    // The first machine of the catalogue whose tag equals `tag`, else null;
    // always null for a tag that is not a plain name (isPlainMachineTag).
    SlotTheme* getThemeByTag(const std::string& tag);

    // --- Social id and platform --------------------------------------------

    std::string getFacebookId();
    // Sets the id and stores it under "fb_id" at once.
    void saveFacebookId(const std::string& id);

    // True only when the engine reports a tablet of the iPad family; never on Android.
    static bool isIpad();
    // Empty when the platform side has no answer.
    std::string getDeviceId();
    // The push-notification registration id; empty when the platform side has no answer.
    std::string getRegistrationId();
    // Ends analytics, stops the engine's loop, then asks the platform side to finish the app.
    void endGame();

    // --- Reel model --------------------------------------------------------

    // Not retained for the caller; null when the machine has no such symbol.
    Symbol* getSymbolForKey(const std::string& name);
    // The strips of the next draw: the scripted ones while they apply, else
    // the set in use; no reels when no machine is loaded.
    const std::vector<std::vector<std::string>>& getReelStrip();
    // Length of reel 0 of getReelStrip(), taken as every reel's length.
    int getReelStripsLength();
    // The name at `position` of `reel`; positions up to twice the length wrap once.
    std::string getSymbolStrByPos(int reel, int position);
    // A copy of the payline; empty when `index` names no payline.
    std::vector<int> getLineByIndex(int index);
    // Picks the strip set from the player's level and the line count; returns its index.
    int updateReelStripIndex();
    // win >= 5 x the total bet.
    bool isBigWin(int win);
    // win >= 10 x the total bet.
    bool isMegaWin(int win);
    // One value of the engine's random source, as a signed 32-bit number.
    int generateRandom();

    // True when the machine being played has this tag.
    bool isCurrentTheme(const char* tag);

    // --- Payline scoring ---------------------------------------------------

    // Scores lines 0 to the current line count - 1 of the result's window,
    // then multiplies `totalWin` by the current bet (saturating).
    void getScoredLines(SpinResult* result);
    // Scores one line of names; records a ScoredLine in the result when it
    // pays. On machine "vampire" it may reverse `lineSymbols` in place and
    // score the line again right to left.
    void getScoredLine(SpinResult* result, std::vector<std::string>& lineSymbols, int line, bool reversed);
    // The run beginning at `start`: names equal to it or, with `allowWild`,
    // any wild. 0 when `start` is outside the line.
    int caculateSameSymbolCount(int start, const std::vector<std::string>& lineSymbols, bool allowWild);
    // Red, green, blue of six hexadecimal digits; a malformed channel is 0.
    std::vector<int> parsetLineColor(const std::string& color);

    // --- Wild features -----------------------------------------------------
    // Each changes a spin's window (one entry per reel, rows top down) in place.

    // The wilds of `reel` become "Wild3"; true when the reel held any wild.
    // Nothing changes, and false, on a machine without "Wild3".
    bool wild3Change(std::vector<std::vector<std::string>>& window, int reel);
    // On machines "fruit" and "forest", at one draw of every ten (the slot
    // drawn at each tenth draw), three random cells become "Wild".
    void wildMagic(SpinResult* result, std::vector<std::vector<std::string>>& window);
    // One random cell that is neither "Scatter" nor "Bonus" nor already
    // chosen becomes "Wild" and joins `magicWildCells`; nothing when the
    // window has no such cell or the machine has no "Wild".
    void randomWild(SpinResult* result, std::vector<std::vector<std::string>>& window);
    // Every cell of reel 0 becomes "Wild"; nothing unless canUseWildSpell().
    void wildSpell(SpinResult* result, std::vector<std::vector<std::string>>& window);
    // The machine has a "Wild" for the wild spell to show. Without one a
    // spin asked to use the spell is drawn and counted as one without it.
    bool canUseWildSpell();
    // Appends each reel whose window shows a plain "Wild" with a "Scatter" or a "Bonus".
    void checkWildInLine(const std::vector<std::vector<std::string>>& window, std::vector<int>& reels);
    // On machine "vegas", turns wholly "Wild" each reel where a paying line
    // with a wild has a "Wild" in its run; true when some reel was.
    bool wildInLine(SpinResult* result);

    // --- Reel draw and spin -----------------------------------------------

    // Draws one stop per reel (the scripted row while scripted stops apply,
    // otherwise at random after reshuffling the strip set in use) and
    // computes the spin. The caller owns the new result's one reference.
    SpinResult* spin(bool useWildSpell, bool useWild3);
    // Draws `reel` of `result` again, writes the new stop into the given
    // result's `requestedStops` and computes a new result from those stops
    // without the wild spell or the Wild3 change; its `expCount` counts the
    // "Exp" cells of that reel. A reel outside the result is not drawn.
    // The caller owns the new result's one reference; null for a null result.
    SpinResult* spinCol(SpinResult* result, int reel);
    // A new result (one reference for the caller) for the given stops:
    // window, counts, wild features, and the scored lines. On "vegas",
    // reels showing a "Wild" with a "Scatter" or "Bonus" are drawn again a
    // bounded number of times, then set to their first stop free of it.
    SpinResult* caclSpinResult(std::vector<int> stops, bool useWildSpell, bool useWild3);
    // Fills the result's stops, window, scatter and experience counts and
    // free spins for the given stops; the counts are taken before the wild
    // features change the window. Stops are taken modulo their reel's length.
    void preCaclSpinResult(SpinResult* result, std::vector<int> stops, bool useWildSpell, bool useWild3);
    // Reshuffles every reel of every strip set (not the scripted strips):
    // a random order, then the "Scatter" entries put back at least 3 apart
    // as drawn. Each reel keeps its length and symbol counts. A reel whose
    // scatters cannot be spaced is reported in the log.
    void shuffleReelStrip();
    // Appends the position of the next "Scatter" of a reel of `size`
    // entries, at least 3 from the earlier `positions`. False when no such
    // position is left and an unspaced one was appended.
    bool generateScatterPosition(std::vector<int>& positions, int size);
    // True when some cell of one reel's window equals `name`.
    bool hasSymbol(const std::vector<std::string>& reelWindow, const std::string& name);
    // Sets `buffer` to "s_" + name + ".png", the picture of a reel cell, and returns it.
    std::string& getSymbolImageResourceName(std::string& buffer, const std::string& name);

    // --- Machine configuration ---------------------------------------------

    // Loads the machine `theme` from its configuration document: replaces the
    // reel model, opens it with every line and a bet the level allows, fills
    // the scripted first spins of "oz", selects and shuffles the strips and
    // makes `theme` the current machine (not retained). A document that is
    // not a valid configuration is refused with a log line naming what is
    // wrong, and the machine loaded before stays as it was; so does a call
    // without a machine record or before the common configuration.
    bool parseThemeConfig(SlotTheme* theme, const std::string& text);
    // The integers of a JSON array, in order; other elements are skipped.
    static std::vector<int> getVectorInt(const rapidjson::Value& value);
    // The texts of a JSON array, in order; other elements are skipped.
    static std::vector<std::string> getVectorString(const rapidjson::Value& value);
    // One strip set from its reel strings: for each reel, each symbol of
    // `names` as many times as its count, in symbol order. Counts beyond the
    // names are ignored.
    static std::vector<std::vector<std::string>> parseReelStrip(const rapidjson::Value& value,
                                                                const std::vector<std::string>& names);
    // The integers of a comma-separated text, read as a reel string is;
    // `name` is not used.
    static std::vector<int> getVectorInt(const std::string& text, const std::string& name);

    // --- Witch-card game and scripted spins --------------------------------

    // Fills the four witch-card tables from their built-in texts.
    void parseOzGameConfig();
    // Replaces the scripted strips by the text arrays of a JSON array, one per reel.
    void parseTestReelStrip(const rapidjson::Value& value);
    // Replaces the scripted stops by the comma-separated texts of a JSON
    // array, one row per draw (see readStopRow).
    void parseTestRand(const rapidjson::Value& value);
    // The cards of one witch-card row: `count` cards, the tapped card `pick`
    // showing the first draw; each row holds its number of line cards and
    // witches, the rest are coin cards. Empty when `row` has no table or
    // `pick` is not one of the `count` cards.
    std::vector<WitchCard> drawWitchCards(int bonusWin, int row, int pick, int count);
    // The worth of the cards of drawWitchCards, then the total of the coin
    // cards: coin cards are worth their table value times `bonusWin`, line
    // cards -1 and witches 0.
    std::vector<long long> getGameCoins(int bonusWin, int row, int pick, int count);
    // Makes the scripted spins safe to draw: strips that are not five equal,
    // non-empty reels of this machine's symbols are dropped with the stops
    // written for them, and stops are reduced modulo the length of the
    // strips they are drawn on. Rows keep their places, even short ones:
    // the draw takes a random stop for a reel a row lacks.
    void checkScriptedSpins();

#ifdef KELVO_DEV_TOOLS
    // --- Developer test stops (developer builds only) -----------------------

    // Reads the scripted stops from "<folder>test.<name>" and the scripted
    // strips from "<folder><name>_test_reel.xml", the folder being
    // $KELVO_DEV_FOLDER or "/mnt/sdcard/". Run after the machine is loaded.
    // False, with nothing read, when `name` could leave the folder.
    bool loadTestRands(const std::string& name);
    // Replaces the scripted stops by one row per line of `text`.
    void parseTestRand(const std::string& text);
    // Replaces the scripted strips: one per reel element from `reel` on.
    void parseTestReelStrip(const tinyxml2::XMLElement* reel);
    // The texts of `element` and of its following siblings; `key` is not used.
    static std::vector<std::string> getVectorString(const tinyxml2::XMLElement* element, const std::string& key);
    // Sets the player's level and picks the strip set for it.
    void setTestLevel(int level);
#endif

    // --- Player record -----------------------------------------------------

    // Applies a player object key by key, only where a key is present;
    // creates the record on the first call. Both this and the next post
    // "MSG_OWNED_SPELLS_CHANGED" when the map carries spell counts.
    void parseMe(const ValueMap& player);
    // Applies the reply to an uploaded spin or prize and refreshes the
    // tournament room of the machine being played. Does nothing before the
    // first player reply.
    void parseUploadSpinResultCallbackData(const ValueMap& reply);
    long long getCoin();
    // Coins with thousands separators.
    std::string getCoinString();
    int getBombCount();
    int getWildCount();
    int getBoost5Count();

    // --- Common configuration ----------------------------------------------

    // Applies one "commonConfigure" map; always true.
    bool parseCommonConfig(const ValueMap& reply);

    // --- Level table -------------------------------------------------------

    // Replaces the table (replace true) or appends to it, one row per map.
    void parseLevelInfo(const ValueVector& rows, bool replace);
    // The first row of that level; null when the table has none. Not retained
    // for the caller; it stays valid as long as the controller.
    LevelInfo* getLevelInfo(unsigned int level);
    // Experience needed to climb to `level`; 0 when the table lacks the row.
    long long getExpByLevel(int level);
    // Coins given on reaching `level`; 0 when the table lacks the row.
    int getLevelBonus(int level);
    // The player's level with thousands separators.
    std::string getCurrentLevelString();
    // The level after gaining `gained` experience within the current level.
    int getLevelByExp(long long gained);
    // The experience bar after adding `gain`, 0.00 to 100.00.
    float getCurrentExpPercentage(int gain);
    // The reward multiple of the player's level; 1 when no threshold applies.
    int getLevelMultiple();

    // --- Bets and lines ----------------------------------------------------

    int getCurrentBet();
    // Current bet x line count.
    int getTotalBet();
    std::string getCurrentBetString();
    std::string getTotalBetString();
    int getCurrentLineCount();
    // expBet x the current bet: the experience weight of a spin.
    int getExpBet();
    bool isFixLine();
    bool isFixBet();
    // Step the line count, wrapping within 1..maxLine.
    void addLine();
    void subLine();
    // The highest bet the player's level allows: its level row's maxBet.
    // Until that row arrives (or the player record), the lowest bet, which
    // the server's levels always allow. Machine loading and every bet
    // operation keep the bet within it.
    int getLevelBetLimit();
    // Step the bet index, wrapping within the bets the level allows; stored under "bet_index".
    void addBet();
    void subBet();
    // The highest allowed bet that the coins cover on every line; not stored.
    void tryMaxBet();
    // The highest allowed bet; not stored.
    void fixMaxBet();
    // On a fixed-bet machine at bet index 0, applies fixMaxBet and returns true.
    bool fixMaxBetForFreeSpinGift();
    // Sets the bet index as given, unchecked and not stored.
    void setBetIndex(int index);
    // `format` with its first "%s" replaced by `value`, however long.
    std::string getThemeKey(const std::string& format, const std::string& value);

    // --- Shop offers -------------------------------------------------------

    // A new offer built from one offer map; the caller owns its one reference.
    ShopItem* parseShopItem(ValueMap offer);

    // --- Tips --------------------------------------------------------------

    // Reads "tips.json" once per process.
    void parseTips();
    // One tip of `key` at random; empty when the key has none.
    std::string getTip(const std::string& key);

    // --- Gift record -------------------------------------------------------

    // Sets the gift's description line and type name from its type and count.
    void setGiftDesc(Gift* gift);
    // The social-network object id of a gift kind; "-1" for other kinds.
    std::string getGiftObjectId(int objType);

    // --- Gifts -------------------------------------------------------------

    // The list itself, in server order; the lobby's logout empties it.
    engine::Vector<Gift*>& getGifts();
    // Rebuilds the list from the "gifts" of a "listGiftsCB" reply. Only the
    // five collectable kinds are kept (10003 read as 10004).
    void parseGifts(const ValueVector& list);
    // Appends a gift with the server id `id` built from the stored app
    // request `requestId`; nothing when no such request is stored or its
    // kind is not collectable.
    void addGift(long long id, const std::string& requestId);
    // Takes every occurrence out of the list; the gift itself stays valid.
    void removeGift(Gift* gift);
    // The configuration's system gift with the count of the player's level
    // row; null before the first configuration reply.
    Gift* getSystemGift();
    // False without a player record.
    bool hasSystemGift();

    // --- Sharing -----------------------------------------------------------

    // Posts the story of the share template `parameter->type`; see
    // SlotsControllerShare.cpp. `callback` gets 1 at once when there is no
    // such template, else the dialog's error code (0: posted) when it
    // completes. The parameter is not retained; its `name` may be rewritten.
    void share(ShareParameter* parameter, const std::function<void(int)>& callback);
    // Replaces the first `from` in `text` by `to`; false, text unchanged,
    // when there is none. An empty `from` matches at the start.
    static bool replaceStr(std::string& text, const std::string& from, const std::string& to);

    // --- Social-network prompts -------------------------------------------

    // True when the session is open, the player is known and has not
    // declined yet (stored "publish_action_" + the player's id).
    bool shouldRequestPublishPermission();
    // Whether the lobby shows the social-connect tip; a call that says yes
    // to a player with experience also stores "show_fb_dlg" false.
    bool shouldShowFacebookTipsDlg(bool force);

    // --- Fields ------------------------------------------------------------

    // Social-network user id kept on the device ("fb_id").
    std::string facebookId;
    // Draws since the current machine was loaded.
    int spinCount = 0;
    // Position of the wild-magic spin within each run of ten draws; -1 until drawn.
    int wildMagicSlot = -1;
    // Holds one reference; null until the first configuration reply.
    CommonConfig* commonConfig = nullptr;
    // Holds one reference; null until the first player reply.
    Me* playerRecord = nullptr;
    engine::Vector<Gift*> gifts;
    // Every gift the controller created, held once more so a gift that left
    // the list stays valid for the screens that still point to it.
    engine::Vector<Gift*> keptGifts;
    // Each machine record also keeps the reference it was created with.
    engine::Vector<SlotTheme*> themes;
    // Machines dropped by a catalogue rebuild, kept alive for the screens,
    // rooms and current machine that may still point to them.
    engine::Vector<SlotTheme*> replacedThemes;
    engine::Vector<LevelInfo*> levels;
    // Rows dropped by a replacing parse, kept alive for the screens that still
    // point to them until the controller goes.
    engine::Vector<LevelInfo*> replacedLevels;
    std::vector<int> bets;
    // Symbol name to Symbol of the current machine; one reference once created.
    engine::Dictionary* symbols = nullptr;
    // Key to Tips; one reference once created.
    engine::Dictionary* tips = nullptr;
    // Share type to ShareItem; one reference once created.
    engine::Dictionary* shareItems = nullptr;
    // For each set, for each reel, the symbol name at each strip position.
    ReelStripSets reelStripSets;
    // Ascending level bounds of the strip sets.
    std::vector<int> reelStripLevels;
    // Ascending line-count bounds of the strip sets.
    std::vector<int> reelStripLines;
    // For each payline, one row (0 top to 2 bottom) per reel.
    std::vector<std::vector<int>> paylines;
    // Six hexadecimal digits per payline.
    std::vector<std::string> lineColors;
    int maxLine = 0;
    int reelStripIndex = 0;
    bool fixLine = false;
    bool fixBet = false;
    int expBet = 1;
    // Witch-card card values: coin values, then the line card, then the witch.
    std::vector<int> ozGameScores;
    // Per row, the percentage of each card value.
    std::vector<std::vector<int>> ozGameProbs;
    // Per row, the line cards and the witches it holds.
    std::vector<int> ozALineCount;
    std::vector<int> ozGameOverCount;
    bool usingScriptedStops = false;
    // One row of stops per draw, indexed by spinCount.
    std::vector<std::vector<int>> scriptedStops;
    // One strip per reel, used with the scripted stops.
    std::vector<std::vector<std::string>> scriptedStrips;

private:
    SlotsController();

    // Reshuffles every reel of set `set`, reporting a reel whose scatters
    // cannot be spaced.
    void shuffleSet(size_t set);
    // What the next draw reads: getReelStrip() without writing names back.
    DrawnStrips drawnStrips();
    bool scriptedStripsInUse() const;

    // A new gift of `objType` in the list (and kept; see keptGifts).
    Gift* newListedGift(int objType);
    // Object id and description from the gift's type and count.
    void describeGift(Gift* gift);

    // Replaces the reel model by `config`'s.
    void installMachine(const MachineConfig& config);
    // The machine's bet index: the stored one, or the highest allowed on a
    // fixed-bet machine, kept within the bets and the level's maximum.
    void chooseMachineBetIndex();
    // The scripted first spins of "oz" from "oz_init.json"; none when it is
    // missing or broken.
    void loadOzFirstSpins();

    // Kept from spin to spin so that a spin allocates only its result.
    ShuffleBuffers shuffleBuffers;
    SymbolPayTable payTable;
    WindowScore windowScore;
};

} // namespace slots_kelvo
