#pragma once

#include "engine/storage/SettingsDatabase.h"

#include <memory>
#include <string>

namespace engine {

// The game's key-value store, kept in "UserDefault.sqlite" in the writable
// folder of FileUtils at the time getInstance() first runs.
//
// Every set is committed before it returns, so a value once set survives a
// crash and a restart. A value read under another kind than it was stored
// with is converted (the text "12" read as an integer is 12, the integer 12
// read as text is "12"); a missing key, or a value that does not convert,
// gives the default. When the database cannot be opened the store logs once
// and keeps values in memory for the life of the process. Engine thread only.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Closes the database; the next getInstance() opens it again, in the writable folder of that time.
    static void destroyInstance();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Sets are already durable; this folds the database's log into its main file.
    void flush();

private:
    UserDefault();

    const StoredSetting* find(const std::string& key) const;
    void store(const std::string& key, StoredSetting value);

    // All values, read at open; the database is written through on every change.
    StoredSettings _values;
    std::unique_ptr<SettingsDatabase> _database;
};

} // namespace engine
