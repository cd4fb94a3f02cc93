/*
 * Keeps settings in one SQLite table, using two write statements that are compiled once and
 * reused. open() hands out an object only after prepare() succeeded, so put() and erase() can rely
 * on both statements being there. A write binds its parameters and then goes through run(), which
 * steps, logs a failure and readies the statement for the next call. loadAll() compiles its own
 * statement and picks the variant's kind from the type SQLite reports for each row.
 */
#include "engine/storage/SettingsDatabase.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

namespace engine {

namespace {

const char* const kTag = "UserDefault";

// synchronous=FULL with WAL syncs the log on every commit: a set survives
// a crash of the process and of the machine.
const char* const kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value);";

} // namespace

std::unique_ptr<SettingsDatabase> SettingsDatabase::open(const std::string& path) {
    sqlite3* database = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        log(kTag, "cannot open %s: %s", path.c_str(), database ? sqlite3_errmsg(database) : sqlite3_errstr(result));
        // SQLite usually gives back a handle even when opening fails, and that handle must still
        // be closed; closing a null one does nothing.
        sqlite3_close(database);
        return nullptr;
    }
    // From here the object owns the handle, so when prepare() fails the destructor closes it on
    // the way out.
    std::unique_ptr<SettingsDatabase> settings(new SettingsDatabase(database, path));
    if (!settings->prepare()) {
        return nullptr;
    }
    return settings;
}

SettingsDatabase::SettingsDatabase(sqlite3* database, const std::string& path)
    : _database(database), _path(path) {}

SettingsDatabase::~SettingsDatabase() {
    // Statements go before the connection: sqlite3_close() refuses with SQLITE_BUSY while a
    // statement is still open. Finalizing null does nothing, which covers a prepare() that stopped
    // before both were compiled.
    sqlite3_finalize(_put);
    sqlite3_finalize(_erase);
    sqlite3_close(_database);
}

bool SettingsDatabase::prepare() {
    // Lets a call wait up to 2000 ms for a lock held by another connection before it fails. It
    // comes first so that the setup SQL waits too.
    sqlite3_busy_timeout(_database, 2000);
    char* error = nullptr;
    if (sqlite3_exec(_database, kSetup, nullptr, nullptr, &error) != SQLITE_OK) {
        log(kTag, "cannot set up %s: %s", _path.c_str(), error ? error : "unknown error");
        sqlite3_free(error);
        return false;
    }
    if (sqlite3_prepare_v2(_database, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &_put,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_database, "DELETE FROM settings WHERE key = ?1", -1, &_erase, nullptr) != SQLITE_OK) {
        log(kTag, "cannot prepare statements on %s: %s", _path.c_str(), sqlite3_errmsg(_database));
        return false;
    }
    return true;
}

StoredSettings SettingsDatabase::loadAll() {
    StoredSettings settings;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_database, "SELECT key, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
        log(kTag, "cannot read %s: %s", _path.c_str(), sqlite3_errmsg(_database));
        return settings;
    }
    int result;
    while ((result = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER:
            settings[key] = static_cast<long long>(sqlite3_column_int64(select, 1));
            break;
        case SQLITE_FLOAT:
            settings[key] = sqlite3_column_double(select, 1);
            break;
        // The column allows NULL, but no stored kind stands for it; the key is left out and reads
        // as missing.
        case SQLITE_NULL:
            break;
        // Text lands here, and so does a blob, which is read as text.
        default:
            settings[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                        static_cast<size_t>(sqlite3_column_bytes(select, 1)));
        }
    }
    // Rows read before the error are kept, so the caller may get part of the settings.
    if (result != SQLITE_DONE) {
        log(kTag, "reading %s stopped early: %s", _path.c_str(), sqlite3_errmsg(_database));
    }
    sqlite3_finalize(select);
    return settings;
}

bool SettingsDatabase::put(const std::string& key, const StoredSetting& value) {
    // SQLITE_STATIC means SQLite keeps the pointer and copies nothing. The key and the text below
    // must therefore stay unchanged until run() clears the bindings.
    sqlite3_bind_text(_put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The value column is declared without a type, so SQLite converts nothing: the text "12" comes
    // back as text and the integer 12 as an integer.
    if (const long long* integer = std::get_if<long long>(&value)) {
        sqlite3_bind_int64(_put, 2, *integer);
    } else if (const double* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(_put, 2, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(_put, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return run(_put, key, "store");
}

bool SettingsDatabase::erase(const std::string& key) {
    // Deleting a key that is not in the table also ends in SQLITE_DONE, so it counts as success.
    sqlite3_bind_text(_erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return run(_erase, key, "delete");
}

bool SettingsDatabase::run(sqlite3_stmt* statement, const std::string& key, const char* action) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        log(kTag, "cannot %s \"%s\" in %s: %s", action, key.c_str(), _path.c_str(), sqlite3_errmsg(_database));
    }
    // A stepped statement takes no new bindings until it is reset. A reset alone keeps the old
    // ones, so they are cleared separately to drop the pointers into the caller's strings.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

void SettingsDatabase::checkpoint() {
    // PASSIVE never waits for readers or writers, so part of the log may stay behind. Commits are
    // durable either way.
    if (sqlite3_wal_checkpoint_v2(_database, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
        log(kTag, "cannot checkpoint %s: %s", _path.c_str(), sqlite3_errmsg(_database));
    }
}

} // namespace engine
