#pragma once
// Id-keyed maps of records kept in the save file (a JSON object under decimal keys), read back in the order of
// the content table they shadow.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/SaveFile.h"

// The map saved under `key`, rows in the order of `table` (ids it lacks follow, ascending). None when it is
// absent, or when it does not decrypt or parse (logged as `unreadable` and the reason) or is not a map of
// records (logged as `notAMap` and the reason).
template <class Row, class Table>
std::optional<std::vector<std::pair<int, Row>>> ReadSavedMap(const std::string& key, const engine::SaveSettings& settings,
                                                             const Table& table, const std::string& unreadable,
                                                             const std::string& notAMap) {
    auto& file = engine::SaveFile::Default();
    if (!file.HasKey(key)) return std::nullopt;
    std::string error;
    auto j = file.GetJson(key, settings, &error);
    if (!j) {
        engine::Log::Error(unreadable + error);
        return std::nullopt;
    }
    std::map<int, Row> rows;
    try {
        if (!j->is_object()) throw std::runtime_error("not a map");
        for (auto& [k, v] : j->items()) {
            std::size_t used = 0;
            int id = std::stoi(k, &used);
            if (used != k.size()) throw std::runtime_error("key \"" + k + "\" is not a number");
            rows[id] = v.template get<Row>();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(notAMap + e.what());
        return std::nullopt;
    }
    std::vector<std::pair<int, Row>> out;
    for (auto& [id, row] : table)
        if (auto it = rows.find(id); it != rows.end()) {
            out.emplace_back(id, std::move(it->second));
            rows.erase(it);
        }
    for (auto& [id, row] : rows) out.emplace_back(id, std::move(row));
    return out;
}
