#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A stored setting keeps the kind it was written with; readers convert.
using StoredSetting = std::variant<long long, double, std::string>;
using StoredSettings = std::unordered_map<std::string, StoredSetting>;

// The SQLite file behind UserDefault: one table of key and value, in WAL mode
// with synchronous commits, so each change is durable once its call returns.
class SettingsDatabase {
public:
    // Opens or creates the database at `path`; nullptr, with a log line, when
    // it cannot be opened or set up.
    static std::unique_ptr<SettingsDatabase> open(const std::string& path);
    ~SettingsDatabase();

    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    StoredSettings loadAll();
    // Each call commits on its own; false, with a log line, when it did not.
    bool put(const std::string& key, const StoredSetting& value);
    bool erase(const std::string& key);
    // Folds the write-ahead log into the main file.
    void checkpoint();

private:
    SettingsDatabase(sqlite3* database, const std::string& path);
    bool prepare();
    bool run(sqlite3_stmt* statement, const std::string& key, const char* action);

    sqlite3* _database;
    std::string _path;
    sqlite3_stmt* _put = nullptr;
    sqlite3_stmt* _erase = nullptr;
};

} // namespace engine
