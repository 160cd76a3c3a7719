#pragma once
// Tables: a text resource with one JSON row per line between an opening and a closing line.
// Rows are added to the caller's container (nothing is cleared). A missing resource, a row the mapper
// rejects, a repeated key or a row without its key ends the load with TableLoadError (path and line);
// rows added before it stay.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileRead.h"
#include "framework/singleton/Singleton.h"
#include "framework/tables/JsonBase.h"
#include "framework/tables/KeyedTable.h"

namespace Zelt {

class TableLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TableManager {
public:
    static TableManager& Instance() { return SingleTon<TableManager>::Instance(); }

    template <class T>
    void LoadTable(std::string_view path, std::vector<T>& out) {
        ForEachRow(path, [&](const nlohmann::json& j, int) {
            T row;
            row.ReadJson(j);
            out.push_back(std::move(row));
        });
    }
    template <class T>
    void LoadTable(std::string_view path, std::map<int, T>& out) { LoadById<T>(path, out); }
    template <class T>
    void LoadTable(std::string_view path, std::map<std::string, T>& out) { LoadByText<T>(path, out); }
    // Keyed tables keep the file's row order.
    template <class T>
    void LoadTable(std::string_view path, KeyedTable<int, T>& out) { LoadById<T>(path, out); }
    template <class T>
    void LoadTable(std::string_view path, KeyedTable<std::string, T>& out) { LoadByText<T>(path, out); }

    // The row texts of a table text: pieces between the first and the closing line, which is the last
    // non-empty line (so a trailing line feed changes nothing). Each with its 1-based line number.
    static std::vector<std::pair<int, std::string_view>> RowLines(std::string_view text);

private:
    template <class T, class Map>
    void LoadById(std::string_view path, Map& out) {
        ForEachRow(path, [&](const nlohmann::json& j, int line) {
            T row;
            row.ReadJson(j);
            int key = row.ID;
            if (!out.emplace(key, std::move(row)).second)
                throw TableLoadError(Where(path, line) + ": repeated key " + std::to_string(key));
        });
    }
    template <class T, class Map>
    void LoadByText(std::string_view path, Map& out) {
        ForEachRow(path, [&](const nlohmann::json& j, int line) {
            T row;
            row.ReadJson(j);
            if (row.stringID.empty()) throw TableLoadError(Where(path, line) + ": row without stringID");
            std::string key = row.stringID;
            if (!out.emplace(key, std::move(row)).second)
                throw TableLoadError(Where(path, line) + ": repeated key \"" + key + "\"");
        });
    }
    template <class F>
    void ForEachRow(std::string_view path, F&& onRow) {
        std::string text = ReadText(path);
        for (auto& [line, piece] : RowLines(text)) {
            if (!engine::JsonDepthWithin(piece))
                throw TableLoadError(Where(path, line) + ": " + engine::JsonTooDeepMessage());
            nlohmann::json j = nlohmann::json::parse(piece, nullptr, false);
            if (j.is_discarded() || !j.is_object())
                throw TableLoadError(Where(path, line) + ": not a JSON object");
            try {
                onRow(j, line);
            } catch (const JsonMapError& e) {
                throw TableLoadError(Where(path, line) + ": " + e.what());
            }
        }
    }
    static std::string ReadText(std::string_view path);  // throws TableLoadError when missing
    static std::string Where(std::string_view path, int line);
};

}  // namespace Zelt
