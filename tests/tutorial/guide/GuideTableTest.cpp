// The tutorial table's reader: typed cells, names or numbers for the enumerations, absent and null names,
// duplicates, and empty, missing or broken tables.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Paths.h"
#include "support/TestWorld.h"
#include "tutorial/guide/GuideInfo.h"
#include "tutorial/guide/GuideTable.h"

namespace {

// A row with every key, `extra` replacing or adding cells (a JSON object body without braces).
std::string Row(int id, const std::string& extra = "") {
    // Optional name cells such as RoleSprite, StartEvent and ClickEvent are left out on purpose,
    // so a plain Row also serves as the case of absent names.
    std::string base = "\"ID\":" + std::to_string(id) +
                       ",\"NextID\":0,\"GuideCircleMaskRadius\":0,\"IsShowBG\":false,\"IsShowAperture\":false,"
                       "\"GuideText\":0,\"DirlogDir\":\"Left\",\"ShowType\":\"None\",\"MaskType\":\"None\","
                       "\"ClickArea\":\"FullScreen\",\"MidOffset\":\"Left\"";
    // The extra cells come after the base ones, so a repeated key takes the extra value: Row(1,
    // "\"NextID\":9") holds NextID twice, 0 and then 9, and reads as 9.
    return "{" + base + (extra.empty() ? "" : "," + extra) + "}";
}

class GuideTableTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    // A reference to the one shared table, not a table per fixture. GuideInfo records read the
    // same one, which is how rows loaded here reach them.
    GuideCommonData& table = GuideCommonData::Instance();
    // Loads the text and returns its single row. A wrong count is a non-fatal failure, so the
    // function still has to return something: the static blank row keeps the reference valid when
    // the table is empty.
    const GuideTableData& Only(const std::string& text) {
        table.LoadText(text);
        EXPECT_EQ(table.GuideTableDataDict.size(), 1u) << text;
        static GuideTableData none;
        return table.GuideTableDataDict.empty() ? none : *table.GuideTableDataDict.begin()->second;
    }
};

}  // namespace

TEST_F(GuideTableTest, CellsAreTypedAndEnumerationsReadByNameOrNumber) {
    // nlohmann keeps the last of two equal keys, so each case is its own row.
    struct Case {
        std::string cells;
        ShowType show;
        MaskType mask;
        DialogDir dir;
        MidOffset mid;
        bool bg;
        float radius;
    } cases[] = {
        {"\"ShowType\":\"Clone\"", ShowType::Clone, MaskType::None, DialogDir::Left, MidOffset::Left, false, 0},
        {"\"ShowType\":\"1\"", ShowType::Clone, MaskType::None, DialogDir::Left, MidOffset::Left, false, 0},
        {"\"ShowType\":1,\"MaskType\":2", ShowType::Clone, MaskType::Rect, DialogDir::Left, MidOffset::Left, false, 0},
        {"\"MaskType\":\"Circle\",\"DirlogDir\":\"Mid\",\"MidOffset\":\"None\"", ShowType::None, MaskType::Circle,
         DialogDir::Mid, MidOffset::None, false, 0},
        {"\"IsShowBG\":\"TRUE\",\"DirlogDir\":3", ShowType::None, MaskType::None, DialogDir::Bottom, MidOffset::Left, true, 0},
        {"\"IsShowBG\":true,\"GuideCircleMaskRadius\":111.8", ShowType::None, MaskType::None, DialogDir::Left,
         MidOffset::Left, true, 111.8f},
        {"\"GuideCircleMaskRadius\":\"12.5\"", ShowType::None, MaskType::None, DialogDir::Left, MidOffset::Left, false, 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        // Every case uses id 3, and the first row of an id wins, so the clear makes sure the row
        // read below belongs to this case.
        table.GuideTableDataDict.clear();
        // The row ends in its closing brace, so inserting at size() - 1 puts the case's cells
        // inside the object, after the base cells.
        std::string row = Row(3, "");
        // Later cells of the same key replace the base row's (parsed as an object, the last key wins).
        row.insert(row.size() - 1, "," + c.cells);
        // For the second case the object holds ShowType "None" and then "1". The last one stays,
        // and the quoted number is read as the enumerator with value 1, Clone.
        const GuideTableData& r = Only("[" + row + "]");
        EXPECT_EQ(r.GuideShowType, c.show);
        EXPECT_EQ(r.GuideMaskType, c.mask);
        EXPECT_EQ(r.GuideDialogDir, c.dir);
        EXPECT_EQ(r.GuideMidOffset, c.mid);
        EXPECT_EQ(r.GuideIsShowBG, c.bg);
        EXPECT_FLOAT_EQ(r.GuideCircleMaskRadius, c.radius);
    }
    // Checked once after the loop, so quoted numbers, bare numbers and "TRUE" must all be accepted
    // without a message.
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(GuideTableTest, NamesMayBeAbsentOrNullAndTheFirstOfTwoIdsWins) {
    table.LoadText("[" + Row(1, "\"RoleSprite\":null,\"StartEvent\":\"Guide1StartEvent\"") + ",\n" +
                   Row(2, "\"ClickEvent\":null,\"NextID\":3") + ",\n" + Row(1, "\"RoleSprite\":\"late\",\"NextID\":9") + "]");
    // Fatal on purpose: row 2 is dereferenced further down without a check of its own.
    ASSERT_EQ(table.GuideTableDataDict.size(), 2u);
    const GuideTableData* one = table.Row(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GuideRoleSprite, "");
    EXPECT_EQ(one->GuideStartEvent, "Guide1StartEvent");
    // Row 1 has no ClickEvent cell at all, so this is the absent name, while RoleSprite above is
    // the null one. Both read as empty strings.
    EXPECT_EQ(one->GuideClickEvent, "");
    EXPECT_EQ(one->GuideNextID, 0) << "the later row with id 1 is dropped";
    EXPECT_EQ(table.Row(2)->GuideNextID, 3);
    EXPECT_TRUE(world.Errors().empty()) << "a duplicate is dropped without a message";

    table.AddTableData(nullptr);  // ignored
    EXPECT_EQ(table.GuideTableDataDict.size(), 2u);
}

TEST_F(GuideTableTest, EmptyMissingOrBrokenTablesGiveAnEmptyTutorial) {
    table.LoadText("");
    table.LoadText("  \n");
    EXPECT_TRUE(table.GuideTableDataDict.empty());
    EXPECT_TRUE(world.Errors().empty()) << "an empty table is not reported";

    // The test's own data folder stands in as content path, so Init looks for the table where
    // there is none.
    engine::Paths::SetContentPath(world.dataDir());  // no "Tolvo Table/guide" there
    table.Init();
    EXPECT_TRUE(table.GuideTableDataDict.empty());
    EXPECT_TRUE(world.Errors().empty()) << "a missing table is not reported";

    // Valid JSON, but an object where an array of rows is expected. The next text is an array cut
    // off in the middle. Each adds one error, which makes the two counted below.
    table.LoadText("{\"ID\":1}");
    table.LoadText("[{\"ID\":1,");
    EXPECT_TRUE(table.GuideTableDataDict.empty());
    EXPECT_EQ(world.Errors().size(), 2u);

    // A row that breaks the rules is skipped and named; the others load.
    table.LoadText("[" + Row(1, "\"ShowType\":\"Sparkle\"") + "," + Row(2) + "," + Row(3, "\"ID\":1.5") + "]");
    EXPECT_EQ(table.GuideTableDataDict.size(), 1u);
    // The good row sits between two bad ones, so a skipped row must not stop the reading of those
    // after it.
    EXPECT_TRUE(table.Row(2));
    EXPECT_TRUE(world.LogHas("row 1 skipped: \"ShowType\"", engine::LogLevel::Error));
    // The number is the row's position counted from 1, not its id: the ID cell of this row was
    // replaced by 1.5, so the 3 cannot come from there.
    EXPECT_TRUE(world.LogHas("row 3 skipped: \"ID\"", engine::LogLevel::Error));
}

TEST_F(GuideTableTest, AStepRecordTakesItsRowButNeverTheClickKind) {
    // Without a table every step is the defaults: a tap anywhere ends it and the chain with it.
    GuideInfo bare(5, nullptr);
    EXPECT_EQ(bare.NextID, 0);
    EXPECT_EQ(bare.ClickArea, ClickType::FullScreen);
    EXPECT_EQ(bare.ShowType, ShowType::None);
    EXPECT_EQ(bare.DialogDir, DialogDir::Left);
    EXPECT_FALSE(bare.RoleSprite);
    // No row means no picture is looked for, so nothing is logged. The record built from a row at
    // the end of this test differs in that.
    EXPECT_TRUE(world.Errors().empty());

    table.LoadText("[" + Row(5, "\"NextID\":6,\"ClickArea\":\"Button\",\"MaskType\":\"Rect\",\"IsShowAperture\":true,"
                                "\"ClickEvent\":\"Guide5ClickEvent\"") + "]");
    // A second record is needed because the row is applied while a record is being built. The one
    // made before the table was loaded has the defaults.
    GuideInfo five(5, nullptr);
    EXPECT_EQ(five.NextID, 6);
    EXPECT_EQ(five.MaskType, MaskType::Rect);
    EXPECT_TRUE(five.IsShowAperture);
    EXPECT_EQ(five.ClickEvent, "Guide5ClickEvent");
    EXPECT_EQ(five.ClickArea, ClickType::FullScreen) << "the row's click kind reaches no record";
    EXPECT_TRUE(five.GuideText.empty()) << "text id 0 hides the dialog";
    // The row has no RoleSprite cell. That is an error for the record's picture, though the table
    // itself accepts such a row silently.
    EXPECT_TRUE(world.LogHas("Tips::没有获取到图片的名字！!", engine::LogLevel::Error)) << "a row without a picture";
}
