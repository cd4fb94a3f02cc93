#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"

#include <string>

namespace vorn {
namespace facebook {

// One object of the social network's Graph (a user, a score, an app request,
// share parameters, a reply) as a typed view over one engine value map,
// read and written by "/" key paths (see utils::ValueGetter). Everything the
// service sent is kept, named by an accessor or not. Objects share nothing:
// every wrap, conversion and property read copies.
class GraphObject : public engine::Ref {
public:
    // Wraps an empty map.
    GraphObject();
    ~GraphObject() override;

    // Replaces the wrapped value with a copy of `value`.
    virtual bool init(const engine::Value& value);

    // Autoreleased, wrapping a copy of `value`.
    static GraphObject* create(const engine::Value& value);
    // Autoreleased, holding only "fbsdk:create_object" = 1: the object an
    // Open Graph share creates along with its action.
    static GraphObject* createForPost();

    // The shared null value when the path does not resolve.
    const engine::Value& get(const std::string& path) const;
    // The whole wrapped value; callers may change the object through it.
    engine::Value& getValue() { return _value; }
    const engine::Value& getValue() const { return _value; }
    bool hasProperty(const std::string& path) const;

    bool getBool(const std::string& path) const;
    int getInt(const std::string& path) const;
    float getFloat(const std::string& path) const;
    double getDouble(const std::string& path) const;
    std::string getString(const std::string& path) const;
    // Longs are kept as decimal text; integers read the same.
    long getLong(const std::string& path) const;

    void set(const std::string& path, int value);
    void set(const std::string& path, bool value);
    // Stored as decimal text.
    void set(const std::string& path, long value);
    void set(const std::string& path, const std::string& value);
    void set(const std::string& path, const char* value);
    void set(const std::string& path, const engine::Value& value);
    void clear(const std::string& path);

    // A new autoreleased T wrapping a copy of the value at the path, of any
    // kind; nullptr when the path holds nothing.
    template <class T>
    T* getProperty(const std::string& path) const {
        const engine::Value& value = get(path);
        return value.isNull() ? nullptr : wrap<T>(value);
    }

    // One new T per element when the path holds a vector, in order; empty
    // otherwise. The vector holds the only reference to each element.
    template <class T>
    engine::Vector<T*> getPropertyAsList(const std::string& path) const {
        engine::Vector<T*> list;
        const engine::Value& value = get(path);
        if (value.getType() != engine::Value::Type::VECTOR) {
            return list;
        }
        for (const engine::Value& element : value.asValueVector()) {
            T* object = new T();
            object->init(element);
            list.pushBack(object);
            object->release();
        }
        return list;
    }

    // A new autoreleased Target wrapping a copy of the whole value of `object`.
    template <class Source, class Target>
    static Target* castTo(Source* object) {
        return wrap<Target>(object->getValue());
    }

protected:
    template <class T>
    static T* wrap(const engine::Value& value) {
        T* object = new T();
        object->init(value);
        object->autorelease();
        return object;
    }

    // The texts of the list at the path, numbers as their decimal text;
    // empty when the path holds no list.
    std::vector<std::string> getStringList(const std::string& path) const;
    void setStringList(const std::string& path, const std::vector<std::string>& texts);

private:
    engine::Value _value;
};

} // namespace facebook
} // namespace vorn
