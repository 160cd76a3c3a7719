#pragma once
// Row types of the framework's own tables.
#include "framework/tables/JsonBase.h"

namespace Zelt {

// "Table/global": the game's tunable parameters, keyed by stringID.
class GlobalJsonObject : public JsonBase {
public:
    std::string param1;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "param1", param1);
    }
};

// "Table/default_language": one row per language code; ID = code + 1.
class LanguageInfoJsonObject : public JsonBase {
public:
    std::string jsonName;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "jsonName", jsonName);
    }
};

// A language table: texts keyed by language id.
class LanguageJsonObject : public JsonBase {
public:
    std::string text;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "text", text);
    }
};

// Declared for a table nothing reads.
class GroupItem {
public:
    std::vector<int> suitId;
};

// A language list asset nothing loads (the language tables serve instead).
class MultiLanguageItem {
public:
    MultiLanguageItem(std::string path, std::string name) : languageName(std::move(name)), languagePath(std::move(path)) {}
    std::string languageName;
    std::string languagePath;
};
class MultilLanguage {
public:
    std::string currentLanguage = "中文";
    std::string currentLanguagePath;
    std::vector<MultiLanguageItem> Config;
};

}  // namespace Zelt
