#pragma once
// Typed Save/Load of any value with to_json/from_json (maps, records) in the key-value save file.
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/SaveFile.h"

namespace engine {

template <class T>
void SaveValue(SaveFile& file, const std::string& key, const T& value, const SaveSettings& settings = {}) {
    file.SetJson(key, nlohmann::json(value), settings);
}

// The stored value, or `fallback` when the key is missing or the value cannot be read (logged).
template <class T>
T LoadValue(SaveFile& file, const std::string& key, T fallback, const SaveSettings& settings = {}) {
    std::string error;
    auto j = file.GetJson(key, settings, &error);
    if (!j) {
        if (file.HasKey(key)) Log::Error("SaveFile: cannot read \"" + key + "\": " + error);
        return fallback;
    }
    try {
        return j->template get<T>();
    } catch (const nlohmann::json::exception& e) {
        Log::Error("SaveFile: \"" + key + "\" holds a value of another shape: " + e.what());
        return fallback;
    }
}

}  // namespace engine
