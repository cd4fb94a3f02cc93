/*
 * Loads tips.json into a retained dictionary of Tips records and serves one text per key. Until
 * parseTips has run, and for a key without a record, getTip gives the empty text.
 */
#include "state/SlotsController.h"

#include "engine/base/Dictionary.h"
#include "engine/storage/FileUtils.h"
#include "state/Tips.h"

#include <rapidjson/document.h>

namespace slots_kelvo {

namespace {

// A member whose value is not an array of texts has no tips; elements that
// are not texts are skipped.
Tips* tipsFromArray(const rapidjson::Value& array) {
    auto* record = new Tips();
    if (array.IsArray()) {
        for (const rapidjson::Value& element : array.GetArray()) {
            if (element.IsString()) {
                record->texts.emplace_back(element.GetString(), element.GetStringLength());
            }
        }
    }
    return record;
}

} // namespace

void SlotsController::parseTips() {
    if (tips != nullptr) {
        return;
    }
    // Created before the file is read, so a file that does not parse leaves an empty dictionary,
    // and later calls return early instead of reading it again.
    tips = engine::Dictionary::create();
    tips->retain();
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile("tips.json");
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        return;
    }
    for (const auto& member : document.GetObject()) {
        Tips* record = tipsFromArray(member.value);
        tips->setObject(record, std::string(member.name.GetString(), member.name.GetStringLength()));
        // Gives up the reference held since new, leaving the record to the dictionary.
        record->release();
    }
}

std::string SlotsController::getTip(const std::string& key) {
    const auto* record = tips ? static_cast<const Tips*>(tips->objectForKey(key)) : nullptr;
    return record ? record->getTip() : std::string();
}

} // namespace slots_kelvo
