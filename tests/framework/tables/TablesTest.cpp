/*
 * Loads tables through TableManager and checks how CommonData and LanguageManager use them. A
 * table file has an opening line, one JSON object per line and a closing line; its rows go into a
 * map by key or onto the end of a vector. The first tests write tables of their own, mostly to see
 * which rows survive a failure. The language tests use the shipped content: a stored choice, the
 * device language or the English fallback picks a row, whose table then supplies the words for
 * Tools::GetLanguage. CommonData has to be filled before LanguageManager starts, and both are
 * singletons that need a reset to imitate another start.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Material.h"
#include "engine/media/AnimationClip.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/fwsupport/FrameworkWorld.h"
#include "framework/tables/LanguageCodes.h"
#include "framework/tables/TableManager.h"
#include "framework/tools/Tools.h"
#include "framework/windows/Windows.h"

using namespace Zelt;

namespace {

struct Row : JsonBase {
    // The default is a word no test table contains, so a name missing from a row can be told from
    // one that was read.
    std::string name = "unset";
    void ReadJson(const nlohmann::json& j) override {
        // The base reads the ID. ReadMember then leaves name as it is when the row has no such
        // member.
        JsonBase::ReadJson(j);
        ReadMember(j, "name", name);
    }
};

// Tables of a content folder of the test's own.
class TablesTest : public fwtest::FrameworkWorld {
protected:
    std::string content = world.dataDir() + "/content";
    // Writes one table and points the content path at the test's folder. The extension is added
    // here, so Table("rows", ...) is loaded later as "Table/rows".
    void Table(const std::string& name, const std::string& text) {
        fwtest::WriteFile(content + "/Resources/Table/" + name + ".txt", text);
        engine::Paths::SetContentPath(content);
    }
};

TEST(TableLines, RowsLieBetweenTheFirstAndTheClosingLine) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    // The opening line is never a row, even when it is the only line: "[" alone gives an empty
    // list, just as "[" with a closing line does.
    const Case cases[] = {
        {"[\n{\"ID\":1}\n]", {"{\"ID\":1}"}},
        {"[", {}},
        {"[\n]", {}},
        {"[\n{\"ID\":1}\n]\n", {"{\"ID\":1}"}},           // a trailing line feed changes nothing
        {"[\r\n{\"ID\":1}\r\n]\r\n", {"{\"ID\":1}"}},     // nor do Windows line ends
        {"[\n{\"ID\":1}\n{\"ID\":2}\n]\n\n", {"{\"ID\":1}", "{\"ID\":2}"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        // Only the text of each entry is compared; it is copied into a string of its own.
        for (auto& [line, piece] : TableManager::RowLines(c.text)) got.emplace_back(piece);
        EXPECT_EQ(got, c.rows) << c.text;
    }
}

TEST_F(TablesTest, KeyedAndListFormsMapRowsAndKeepMissingMembersAtTheirDefaults) {
    // The first row has a member that Row does not know, which is ignored. The second has no ID,
    // and the third gives its ID as text, which is read as the number 7.
    Table("rows", "[\n{\"ID\":3,\"name\":\"c\",\"extra\":1}\n{\"name\":\"no id\"}\n{\"ID\":\"7\"}\n]\n");
    std::map<int, Row> byId;
    TableManager::Instance().LoadTable("Table/rows", byId);
    // The size is checked before the lookups, because byId[...] would itself add an entry for a
    // missing key.
    ASSERT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId[3].name, "c");
    EXPECT_EQ(byId[0].name, "no id") << "a row without ID lands under 0";
    EXPECT_EQ(byId[7].name, "unset");

    // Starts with one default row, so the three loaded rows take places 1 to 3.
    std::vector<Row> list(1);
    TableManager::Instance().LoadTable("Table/rows", list);
    ASSERT_EQ(list.size(), 4u) << "rows are added to what the list holds";
    EXPECT_EQ(list[1].ID, 3);
    EXPECT_EQ(list[3].ID, 7);
}

TEST_F(TablesTest, LoadFailuresNameTheLineAndKeepTheRowsBefore) {
    Table("dup", "[\n{\"ID\":1}\n{\"ID\":2}\n{\"ID\":1}\n{\"ID\":4}\n]");
    std::map<int, Row> byId;
    try {
        TableManager::Instance().LoadTable("Table/dup", byId);
        FAIL() << "a repeated key fails";
    } catch (const TableLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
    }
    EXPECT_EQ(byId.size(), 2u);

    // A text-keyed map uses stringID. The second row has none, and unlike a missing number, which
    // falls to 0, that is an error.
    Table("strings", "[\n{\"stringID\":\"a\",\"param1\":\"1\"}\n{\"param1\":\"2\"}\n]");
    std::map<std::string, GlobalJsonObject> byText;
    EXPECT_THROW(TableManager::Instance().LoadTable("Table/strings", byText), TableLoadError);
    EXPECT_EQ(byText.size(), 1u);

    // The broken row comes second, so the row with ID 1 is already in the list when the load
    // throws. A table that does not exist gives the same error type.
    Table("bad", "[\n{\"ID\":1}\n{\"ID\": oops}\n]");
    std::vector<Row> list;
    EXPECT_THROW(TableManager::Instance().LoadTable("Table/bad", list), TableLoadError);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_THROW(TableManager::Instance().LoadTable("Table/none", list), TableLoadError);
}

// A row, material, clip or skeleton export nested past the limit is refused instead of built (or crashing).
TEST_F(TablesTest, ContentNestedTooDeepIsRefused) {
    const std::string deep = "{\"ID\": 2, \"name\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    Table("deep", "[\n{\"ID\":1}\n" + deep + "\n]");
    std::vector<Row> list;
    try {
        TableManager::Instance().LoadTable("Table/deep", list);
        FAIL() << "a deep row fails";
    } catch (const TableLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3: nested deeper than 32 levels"), std::string::npos) << e.what();
    }
    EXPECT_EQ(list.size(), 1u);
    std::string error;
    // The same text goes to the material, clip and skeleton parsers. It is none of these formats,
    // so the message has to be checked to tie the refusal to the depth.
    EXPECT_FALSE(engine::Material::Parse(deep, "m", error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    EXPECT_FALSE(engine::AnimationClip::FromJsonText(deep, "c", &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    EXPECT_FALSE(engine::SkeletonData::Parse(deep, "s", [](const std::string&) { return nullptr; }));
    // The skeleton call takes no error string; its reason is found in the log.
    EXPECT_TRUE(world.LogHas("Skeleton data \"s\" is malformed: nested deeper", engine::LogLevel::Error));
}

TEST_F(TablesTest, StartUpLogsATableThatFailsAndGoesOn) {
    Table("default_language", "[\n{\"ID\":11,\"jsonName\":\"en\"}\n{\"ID\":11}\n]");
    Table("global", "[\n{\"stringID\":\"k\",\"param1\":\"v\"}\n]");
    CommonData::Init();
    EXPECT_TRUE(world.LogHas("Table/default_language\" line 3", engine::LogLevel::Error));
    EXPECT_EQ(CommonData::Instance().LanguageTable.size(), 1u);
    EXPECT_EQ(CommonData::Instance().GlobalTable["k"].param1, "v");
}

TEST_F(TablesTest, GetLanguageOfZeroIsEmptyAndAMissingIdWarns) {
    // A text is put under 0 on purpose, so the empty answer for 0 comes from a rule and not from a
    // failed lookup.
    CommonData::Instance().LanguageData[0].text = "zero";
    CommonData::Instance().LanguageData[5].text = "five";
    EXPECT_EQ(Tools::GetLanguage(0), "");
    EXPECT_EQ(Tools::GetLanguage(5), "five");
    EXPECT_EQ(Tools::GetLanguage(6), "");
    EXPECT_TRUE(world.LogHas("no text 6", engine::LogLevel::Warning));
    EXPECT_FALSE(engine::Log::HasErrors());
}

// --- Language choice on the shipped content ---

class LanguageTest : public fwtest::FrameworkWorld {
protected:
    // Another start of the app on the same data folder.
    void Restart() {
        // Saving and then reloading leaves only what was really stored, as between two runs.
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Reload();
        // What a new run would build again.
        Zelt::SingleTon<CommonData>::Reset();
        Zelt::SingleTon<LanguageManager>::Reset();
        // Comes after both resets, so the tables and the language choice are built afresh from the
        // stored preferences.
        LoadTexts();
    }
};

TEST_F(LanguageTest, DeviceLanguageDecidesUntilAChoiceIsStored) {
    engine::Launch().language = "ChineseTraditional";
    // Nothing is stored yet, so the device language decides. A language code is one below its row
    // ID: code 41 uses row 42.
    LoadTexts();
    EXPECT_EQ(LanguageManager::Instance().TargetLanguage, 41);
    EXPECT_EQ(Tools::GetLanguage(10010), "離開前要儲存嗎？") << "the table of row 42";

    // The main panel is closed so it is built again with the new words.
    auto& panels = PanelController::Instance();
    panels.Open<AskPanel>({AskCallback([](bool) {}), std::string("?")});
    // changeLanguage closes the panel named here, so the name must match the panel opened above.
    panels.MainPanelName = "Zelt.AskPanel";
    LanguageManager::Instance().changeLanguage(10);
    EXPECT_EQ(Tools::GetLanguage(10010), "Save your changes before leaving?");
    EXPECT_EQ(VessaData::Instance().GetInt("Language", -1), 10);
    EXPECT_FALSE(panels.Get("Zelt.AskPanel"));

    // The test does not change the launch language back, so English after the restart comes from
    // the stored 10.
    Restart();
    EXPECT_EQ(LanguageManager::Instance().TargetLanguage, 10);
    EXPECT_EQ(Tools::GetLanguage(10043), "Yes");
}

TEST_F(LanguageTest, ALanguageWithoutARowFallsBackToEnglishWithAWarning) {
    // Code 77 would need row 78, and the shipped table has 43 rows.
    VessaData::Instance().SetInt("Language", 77);
    LoadTexts();
    EXPECT_EQ(LanguageManager::Instance().TargetLanguage, 10);
    EXPECT_EQ(Tools::GetLanguage(10044), "No");
    EXPECT_TRUE(world.LogHas("English is used", engine::LogLevel::Warning));
    EXPECT_FALSE(engine::Log::HasErrors());
}

TEST_F(LanguageTest, ALanguageWhoseTableIsMissingFallsBackToEnglish) {
    engine::Launch().language = "22";  // Korean
    Zelt::SingleTon<CommonData>::Reset();
    Zelt::SingleTon<LanguageManager>::Reset();
    // The two Init calls are made separately so that a row can be changed between them. Code 22
    // uses row 23; once that row names an absent table, LanguageManager has to fall back while
    // loading.
    CommonData::Init();
    CommonData::Instance().LanguageTable[23].jsonName = "language_ko";  // a table the pack does not hold
    LanguageManager::Init();
    EXPECT_EQ(LanguageManager::Instance().TargetLanguage, 10);
    EXPECT_EQ(Tools::GetLanguage(10019), "Tip");
    EXPECT_TRUE(world.LogHas("language_ko", engine::LogLevel::Warning));
}

TEST(LanguageCodes, NamesNumbersAndLocales) {
    EXPECT_EQ(ParseLanguageCode("41"), 41);
    EXPECT_EQ(ParseLanguageCode("english"), 10);
    // Codes run from 0 to 42, so 43 is the first number refused.
    EXPECT_EQ(ParseLanguageCode("43"), std::nullopt);
    // The encoding after the dot does not matter, but for Chinese the region does: TW gives 41 and
    // CN gives 40. The plain "C" locale means English, and an unknown one gives 42.
    EXPECT_EQ(LanguageFromLocale("zh_TW.UTF-8"), 41);
    EXPECT_EQ(LanguageFromLocale("zh_CN.UTF-8"), 40);
    EXPECT_EQ(LanguageFromLocale("de_DE"), 15);
    EXPECT_EQ(LanguageFromLocale("C"), 10);
    EXPECT_EQ(LanguageFromLocale("xx_YY"), 42);
}

// Every code can be chosen, and every language table holds every text id the English one does.
TEST_F(LanguageTest, ShippedLanguageTablesCoverEveryCodeAndText) {
    CommonData::Init();
    auto& rows = CommonData::Instance().LanguageTable;
    ASSERT_EQ(rows.size(), 43u);
    // Loads one table into a map of its own and returns its ids. A repeated id makes LoadTable
    // throw, so that fails the test as well.
    auto idsOf = [](const std::string& table) {
        std::map<int, LanguageJsonObject> texts;
        TableManager::Instance().LoadTable("Table/" + table, texts);
        std::set<int> ids;
        for (auto& [id, row] : texts) {
            ids.insert(id);
            EXPECT_FALSE(row.text.empty()) << table << " " << id;
        }
        return ids;
    };
    // Row 11 belongs to code 10, English, and is the measure for the others.
    std::set<int> english = idsOf(rows[11].jsonName);
    for (int code = 0; code < 43; ++code) {
        // Asked before the lookup below, because rows[...] would add an empty row for a missing
        // code.
        ASSERT_TRUE(rows.count(code + 1)) << code;
        EXPECT_EQ(idsOf(rows[code + 1].jsonName), english) << rows[code + 1].jsonName;
    }
    for (int id : {10019, 10033, 10035, 10043, 10044}) EXPECT_TRUE(english.count(id)) << id;
    EXPECT_EQ(rows[42].jsonName, "language_tw");
    EXPECT_FALSE(engine::Log::HasErrors());
}

}  // namespace
