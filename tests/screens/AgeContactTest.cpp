// The age window in both A/B groups and the contact panel's rows, links and buttons.
#include "engine/ui/ScrollRect.h"
#include "character/SpineItem.h"
#include "engine/core/Launch.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "framework/tables/CommonData.h"
#include "screens/AgePanel.h"
#include "screens/ContactPanel.h"
#include "screens/ScreensWorld.h"
#include "state/MakerCommonData.h"

using namespace screenstest;
using starttest::kMakerPanel;

namespace {
// Opens the age window and the contact panel on the booted game, taps them, and checks the log,
// the preferences, the device calls and the toast that follow. OpenAge sets the A/B group before
// it opens the window, since the number of rows and the way of confirming depend on it. Contact
// rows are copies with the same child names, so those tests reach them by child index and tap by
// position. Results are read only after frames have been stepped.
AgePanel* OpenAge(ScreensWorld& w, int group) {
    Zelt::CommonData::Instance().ABTest = group;
    return dynamic_cast<AgePanel*>(w.Open("AgePanel"));
}
// All three signs must agree, so a row whose frame has moved but whose images have not been
// swapped does not count as selected.
bool Selected(const AgePanel::AgeItem& item) {
    return item.selectFrame->anchoredPosition().x == -40 && item.selectImage->enabled() && !item.itemImage->enabled();
}
}  // namespace

TEST_F(ScreensWorld, AgeGroupAMovesTheChoiceAndReportsItOnOk) {
    Boot();
    auto* p = OpenAge(*this, 0);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->list_AgeItem.size(), 6u);
    EXPECT_TRUE(p->panelObject()->Find("BG/OkButton")->activeSelf());
    EXPECT_FALSE(p->okButton->interactable());
    // A failed ASSERT in a lambda leaves only the lambda: the frame is not stepped, but the test
    // itself goes on to the next tap.
    auto tapItem = [&](int i) {
        ASSERT_TRUE(TapObject(p->list_AgeItem[std::size_t(i)]->mBtn->gameObject()));
        world.Step(1);
    };
    tapItem(1);  // "7-9"
    tapItem(3);  // "13-15"
    tapItem(3);  // the same again keeps it
    // Checking all six rows also proves that row 1, tapped first, gave up its mark when row 3 was
    // chosen.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Selected(*p->list_AgeItem[i]), i == 3) << i;
    EXPECT_TRUE(p->okButton->interactable());
    EXPECT_FALSE(p->okImage->material());
    ASSERT_TRUE(TapIn(p, "BG/OkButton"));
    world.Step(2);
    EXPECT_TRUE(world.LogHas("age answered 13-15"));
    EXPECT_FALSE(IsOpen("AgePanel"));
}

TEST_F(ScreensWorld, AgeGroupBConfirmsTheFirstTapAfterTheDelayAndIgnoresTapsMeanwhile) {
    Boot();
    auto* p = OpenAge(*this, 1);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->list_AgeItem.size(), 7u);
    EXPECT_EQ(p->gridLayout->spacing, 0);
    EXPECT_FALSE(p->panelObject()->Find("BG/OkButton")->activeSelf());
    EXPECT_EQ(p->list_AgeItem[6]->mAge, "NotTellYou");
    EXPECT_EQ(p->list_AgeItem[6]->label->text(), "I'd rather not say");
    ASSERT_TRUE(TapObject(p->list_AgeItem[6]->mBtn->gameObject()));
    // The stepped time brackets the delay: after 0.2 + 0.1 = 0.3 s the window must still be open
    // with nothing logged, and after another 0.2 s it must have answered and closed.
    world.StepSeconds(0.2f);
    ASSERT_TRUE(TapObject(p->list_AgeItem[0]->mBtn->gameObject()));  // during the wait
    world.StepSeconds(0.1f);
    EXPECT_TRUE(IsOpen("AgePanel"));
    EXPECT_FALSE(world.LogHas("age answered"));
    world.StepSeconds(0.2f);
    EXPECT_TRUE(world.LogHas("age answered NotTellYou"));
    EXPECT_FALSE(world.LogHas("age answered 0-6"));
    EXPECT_FALSE(IsOpen("AgePanel"));
}

TEST_F(ScreensWorld, AgeModelWearsTheSuitButNoBodyItem) {
    Boot();
    // A body-category row joins the suit: it must not be worn.
    auto& common = MakerCommonData::Instance();
    // No row id may be 0 here, because 0 stands for "no body row found". With several body rows
    // the last one visited wins, and any of them serves.
    int bodyId = 0;
    for (auto& [id, row] : common.DressTableData)
        if (row.BigEquipTypeID == BigEquipType::Body) bodyId = id;
    ASSERT_NE(bodyId, 0);
    // The suit must be changed before the window opens, because the model is checked right after
    // opening. The garment already in the list shows that the suit was read at all.
    common.GlobalTable["AgePanelSuit"].param1 = "102006#" + std::to_string(bodyId);
    auto* p = OpenAge(*this, 0);
    ASSERT_TRUE(p && p->model);
    EXPECT_TRUE(p->model->SaveData.count(102006));
    EXPECT_FALSE(p->model->SaveData.count(bodyId));
    EXPECT_EQ(p->model->HairColorID(), "E8C170FF");
}

namespace {
// Names come in child order, the same order GetChild uses, so a matching list also tells which
// index is which row. A row without a nameText child holding a Text would crash here.
std::vector<std::string> RowNames(ContactPanel* p) {
    std::vector<std::string> out;
    for (auto* row : p->contone->gameObject()->children())
        out.push_back(row->Find("nameText")->GetComponent<engine::Text>()->text());
    return out;
}
}  // namespace

TEST_F(ScreensWorld, ContactInJapaneseShowsTheEnglishRowsAndTexts) {
    // The language is set before Boot, so the game starts in it.
    engine::Launch().language = "Japanese";
    Boot();
    auto* p = dynamic_cast<ContactPanel*>(Open("ContactPanel"));
    ASSERT_TRUE(p);
    EXPECT_EQ(RowNames(p), (std::vector<std::string>{"Website", "E-mail"}));
    EXPECT_EQ(p->panelObject()->Find("title/Text")->GetComponent<engine::Text>()->text(), "Contact us");
    EXPECT_EQ(p->panelObject()->transform()->localScale().x, 1);
    // The web row opens its link; the e-mail row copies its address with the panel's own toast.
    engine::Device::ClearCalls();
    ASSERT_TRUE(TapObject(p->contone->gameObject()->GetChild(0)->Find("urlNameText")));
    world.Step(2);
    // This has to be an ASSERT: the next line takes the last recorded call, which does not exist
    // if the list is empty.
    ASSERT_EQ(engine::Device::CountCalls("OpenUrl"), 1u);
    EXPECT_EQ(engine::Device::Calls().back().args.at(0), "https://dressup-studio.example.com/");
    ASSERT_TRUE(TapObject(p->contone->gameObject()->GetChild(1)->Find("urlNameText")));
    world.Step(2);
    EXPECT_EQ(engine::Device::Clipboard(), "hello@dressup-studio.example.com");
    EXPECT_EQ(ToastText(), "Copied! Share it with a friend!");
}

TEST_F(ScreensWorld, ContactMailRowRunsTheCopyHandlerFirstThenItsOwn) {
    engine::Launch().language = "ChineseSimplified";
    Boot();
    auto* p = dynamic_cast<ContactPanel*>(Open("ContactPanel"));
    ASSERT_TRUE(p);
    ASSERT_EQ(RowNames(p), (std::vector<std::string>{"官方网站", "邮箱"}));
    engine::Device::ClearCalls();
    ASSERT_TRUE(TapObject(p->contone->gameObject()->GetChild(1)->Find("urlNameText")));
    world.Step(2);
    // Both handlers write the same address, so only the call count shows that two of them ran.
    EXPECT_EQ(engine::Device::CountCalls("SetClipboard"), 2u);
    EXPECT_EQ(engine::Device::Clipboard(), "hello@dressup-studio.example.com");
    EXPECT_EQ(ToastText(), "已复制，快去分享吧！");  // the row's own toast comes last
}

struct ContactButtonCase {
    const char* button;
    const char* preference;  // written 1, or null
    bool opensHub;
};
class ContactButtons : public ScreensWorld, public ::testing::WithParamInterface<ContactButtonCase> {};

TEST_P(ContactButtons, CloseThePanelAndOnlyCloseOpensTheHub) {
    // The probe replaces the hub with a panel that just records its openings, which OpenCount
    // reads below.
    Probe<kMakerPanel>();
    Boot();
    auto* p = Open("ContactPanel");
    ASSERT_TRUE(TapIn(p, GetParam().button));
    world.Step(2);
    EXPECT_FALSE(IsOpen("ContactPanel"));
    EXPECT_EQ(OpenCount("MakerPanel"), GetParam().opensHub ? 1 : 0);
    if (GetParam().preference) {
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GetParam().preference, 0), 1);
    }
    // The sum catches a button that sets both flags: nextText must give 0 + 1 = 1, while closeBtn
    // must leave 0 + 0 = 0.
    EXPECT_EQ(ContactPanel::NeverTip() + ContactPanel::TodayNotTip(), GetParam().preference ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Buttons, ContactButtons,
                         ::testing::Values(ContactButtonCase{"nextText", "welcomeTodayNotTip", false},
                                           ContactButtonCase{"neverText", "welcomeNeverTip", false},
                                           ContactButtonCase{"closeBtn", nullptr, true}));

TEST_F(ScreensWorld, OpenContactBtnOpensThePanelFromAnyButton) {
    Boot();
    engine::GameObject* start = TitleChild("BG/StartButton");
    ASSERT_TRUE(start);
    start->AddComponent<OpenContactBtn>();
    // The new component gets one frame to start before its button is tapped.
    world.Step(1);
    ASSERT_TRUE(world.Tap(start->Path()));
    world.Step(2);
    EXPECT_TRUE(IsOpen("ContactPanel"));
}

TEST_F(ScreensWorld, ContactRowsOfAnotherGameOrLinksWithoutALinkAreLeftOut) {
    Boot();
    auto* p = dynamic_cast<ContactPanel*>(Open("ContactPanel"));
    ASSERT_TRUE(p);
    struct Case {
        int game;
        bool formLink;
        const char* link;
        bool shown;
    };
    // An empty link matters only to a row marked formLink: the same empty link is shown with false
    // and left out with true. The last case would pass the link rule, so only its game can keep it
    // out.
    for (Case c : {Case{0, true, "https://dressup-studio.example.com/", true}, Case{0, false, "", true},
                   Case{0, true, "", false}, Case{int(ContactPanel::GameName::lumet), false, "", false}}) {
        // Rows pile up in the same container from case to case, so each case counts only its own
        // difference.
        int before = p->contone->childCount();
        ContactItemData row;
        row.locaGame = c.game;
        row.formLink = c.formLink;
        row.arriveLink = c.link;
        row.icon = "no-such-icon";  // shows an empty icon
        p->AddContactRow(row);
        EXPECT_EQ(p->contone->childCount() - before, c.shown ? 1 : 0) << c.game << " " << c.formLink << " " << c.link;
    }
}
