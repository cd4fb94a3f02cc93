/*
 * Turns JSON arrays and count texts into vectors, and expands reel strips from counts into full
 * symbol lists. Input of the wrong type is not an error: a value that is not an array gives an
 * empty vector, and unsuitable elements are dropped, so positions in the result can differ from
 * those in the JSON.
 */
#include "state/SlotsController.h"

#include "state/NumberListText.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace slots_kelvo {

std::vector<int> SlotsController::getVectorInt(const rapidjson::Value& value) {
    std::vector<int> numbers;
    if (value.IsArray()) {
        for (const rapidjson::Value& element : value.GetArray()) {
            if (element.IsInt()) {
                numbers.push_back(element.GetInt());
            }
        }
    }
    return numbers;
}

std::vector<std::string> SlotsController::getVectorString(const rapidjson::Value& value) {
    std::vector<std::string> texts;
    if (value.IsArray()) {
        for (const rapidjson::Value& element : value.GetArray()) {
            if (element.IsString()) {
                texts.emplace_back(element.GetString(), element.GetStringLength());
            }
        }
    }
    return texts;
}

std::vector<std::vector<std::string>> SlotsController::parseReelStrip(const rapidjson::Value& value,
                                                                       const std::vector<std::string>& names) {
    std::vector<std::vector<std::string>> reels;
    for (const std::string& text : getVectorString(value)) {
        const std::vector<int> counts = readCountList(text);
        std::vector<std::string> strip;
        for (size_t k = 0; k < counts.size() && k < names.size(); ++k) {
            // Counts 2, 0, 3 with names A, B, C give A A C C C. A negative count is raised to 0
            // first, since the cast to size_t would turn it into a huge length.
            strip.insert(strip.end(), static_cast<size_t>(std::max(counts[k], 0)), names[k]);
        }
        reels.push_back(std::move(strip));
    }
    return reels;
}

std::vector<int> SlotsController::getVectorInt(const std::string& text, const std::string& /*name*/) {
    return readCountList(text);
}

} // namespace slots_kelvo
