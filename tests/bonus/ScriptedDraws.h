#pragma once

#include "bonus/BonusRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>

// A random source that gives the values it was told, in order; a draw
// beyond them fails the test and gives 0.
class ScriptedDraws {
public:
    ScriptedDraws(std::initializer_list<int> values) : _values(std::make_shared<std::deque<int>>(values)) {}

    slots_kelvo::RandomDraw draw() const {
        std::shared_ptr<std::deque<int>> values = _values;
        return [values] {
            if (values->empty()) {
                ADD_FAILURE() << "a draw beyond the script";
                return 0;
            }
            const int value = values->front();
            values->pop_front();
            return value;
        };
    }
    size_t left() const { return _values->size(); }

private:
    std::shared_ptr<std::deque<int>> _values;
};
