#pragma once
// Row types of the framework's own tables.
#include "framework/tables/JsonBase.h"

namespace Zelt {

// "Table/global": the game's tunable parameters, keyed by stringID.
class GlobalJsonObject : public JsonRow<GlobalJsonObject> {
public:
    std::string param1;
    static const JsonFields<GlobalJsonObject>& Fields() {
        static const JsonFields<GlobalJsonObject> f = JsonFields<GlobalJsonObject>(JsonBase::Fields()).Add("param1", &GlobalJsonObject::param1);
        return f;
    }
};

// "Table/default_language": one row per language code; ID = code + 1.
class LanguageInfoJsonObject : public JsonRow<LanguageInfoJsonObject> {
public:
    std::string jsonName;
    static const JsonFields<LanguageInfoJsonObject>& Fields() {
        static const JsonFields<LanguageInfoJsonObject> f = JsonFields<LanguageInfoJsonObject>(JsonBase::Fields()).Add("jsonName", &LanguageInfoJsonObject::jsonName);
        return f;
    }
};

// A language table: texts keyed by language id.
class LanguageJsonObject : public JsonRow<LanguageJsonObject> {
public:
    std::string text;
    static const JsonFields<LanguageJsonObject>& Fields() {
        static const JsonFields<LanguageJsonObject> f = JsonFields<LanguageJsonObject>(JsonBase::Fields()).Add("text", &LanguageJsonObject::text);
        return f;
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
