#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <string>

namespace vorn {
namespace data {

// A value map kept in memory and in a property-list file at a fixed full
// path. Entries are read and written by "/" key paths (see
// utils::ValueGetter and utils::ValueSetter); changes reach the file only
// with save(). Owners make it with `new` and hold that reference.
class Data : public engine::Ref {
public:
    // No path, an empty map.
    Data();
    // The map in the file; empty when the file is missing or unreadable.
    explicit Data(const std::string& path);
    // No path, a copy of `map`.
    explicit Data(const engine::ValueMap& map);
    // The map in the file when one exists at `path`, else a copy of `map`
    // (nothing is written until the first save).
    Data(const engine::ValueMap& map, const std::string& path);
    ~Data() override;

    // Writes the map to the store's own path. False when the store has no
    // path or the file could not be written.
    virtual bool save();
    // Replaces the file at `path` with the map, atomically; the store's own
    // path stays. False when nothing was written (the old file is intact).
    virtual bool save(const std::string& path);
    virtual void set(const std::string& keyPath, const engine::Value& value);
    virtual const engine::Value& get(const std::string& keyPath) const;
    virtual void clear(const std::string& keyPath);

    int getInt(const std::string& keyPath) const;
    long getLong(const std::string& keyPath) const;
    float getFloat(const std::string& keyPath) const;
    double getDouble(const std::string& keyPath) const;
    std::string getString(const std::string& keyPath) const;

    void set(const std::string& keyPath, int value);
    // Long, float and double go in as text (see utils::ValueSetter).
    void set(const std::string& keyPath, long value);
    void set(const std::string& keyPath, float value);
    void set(const std::string& keyPath, double value);
    void set(const std::string& keyPath, bool value);
    void set(const std::string& keyPath, const std::string& value);
    // Without it a literal text would be stored as the boolean true.
    void set(const std::string& keyPath, const char* value);

    const std::string& getPath() const { return _path; }

    // The path and the whole map on standard output, in developer builds
    // only: the store holds names and e-mail addresses.
    void print() const;

private:
    std::string _path;
    engine::Value _value;
};

} // namespace data
} // namespace vorn
