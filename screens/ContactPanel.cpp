/*
 * Builds the contact panel from packaged text files and opens it from a button. OnInit picks the
 * text file for the current language, Inited binds the buttons, loads the contact rows and then
 * instantiates one view for each row that fits the language group and the game, and OnShowed makes
 * the result visible. Click handlers outlive the code that adds them, so they hold copies or
 * engine::Ref handles, and the copy toast finds its text through the static _ins. The three
 * preference pairs share one read helper that also creates a missing key.
 */
#include "screens/ContactPanel.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/tables/LanguageCodes.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tables/TableManager.h"
#include "framework/tools/Tools.h"
#include "screens/ScreenUi.h"

namespace {
constexpr const char* kName = "ContactPanel";

// The JSON objects of a packaged text: every line but the first and the last.
template <class F>
void ForEachLine(const std::string& path, F&& onObject) {
    // A missing file is logged and onObject is not called, so the caller's container simply stays
    // empty.
    auto text = engine::Resources::Load<engine::TextAsset>(path);
    if (!text) {
        engine::Log::Error("ContactPanel: no text \"" + path + "\"");
        return;
    }
    for (auto& [line, piece] : Zelt::TableManager::RowLines(text->text())) {
        // With exceptions turned off, malformed JSON yields a discarded value, which is not an
        // object either, so broken lines and lines of another JSON type both end in the same log
        // and skip.
        auto j = nlohmann::json::parse(piece, nullptr, false);
        if (!j.is_object()) {
            engine::Log::Error("ContactPanel: \"" + path + "\" line " + std::to_string(line) + " is not a JSON object");
            continue;
        }
        // A field that cannot be mapped costs only its own row: the error is logged with the line
        // number and the loop goes on. Other exceptions pass through to the caller.
        try {
            onObject(line, j);
        } catch (const Zelt::JsonMapError& e) {
            engine::Log::Error("ContactPanel: \"" + path + "\" line " + std::to_string(line) + ": " + e.what());
        }
    }
}

// Reading has a side effect: a missing key is stored as `written`, while this first call returns
// `yielded`. For SaveDay on the 14th, the first read stores 14 and returns 0, and the next read
// returns 14.
int ReadOrWrite(const char* key, int written, int yielded) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        engine::PlayerPrefs::SetInt(key, written);
        return yielded;
    }
    return engine::PlayerPrefs::GetInt(key, 0);
}
}  // namespace

void ContactItemData::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    Zelt::ReadMember(j, "locaGame", locaGame);
    Zelt::ReadMember(j, "icon", icon);
    Zelt::ReadMember(j, "socialname", socialname);
    Zelt::ReadMember(j, "linkName", linkName);
    Zelt::ReadMember(j, "formLink", formLink);
    Zelt::ReadMember(j, "arriveLink", arriveLink);
    Zelt::ReadMember(j, "country", country);
}

void ContactLanData::ReadJson(const nlohmann::json& j) {
    // The ID under which BuildContactRows files the row is inherited and not read here, so it
    // depends on this base call.
    JsonBase::ReadJson(j);
    Zelt::ReadMember(j, "text", text);
}

// --- One row ---

ContactItem::ContactItem(engine::GameObject* row, const ContactItemData& data) {
    using namespace screens;
    if (!row) return;
    // An empty icon name clears the sprite, so the template's own picture does not remain on the
    // row.
    if (auto* icon = ComponentAt<engine::Image>("contactItem", row, "icon"))
        icon->SetSprite(data.icon.empty() ? nullptr : engine::Resources::Load<engine::Sprite>("Sprite/" + data.icon));
    if (auto* t = ComponentAt<engine::Text>("contactItem", row, "nameText")) t->SetText(data.socialname);
    auto* link = ComponentAt<engine::Text>("contactItem", row, "urlNameText");
    if (link) link->SetText(data.linkName);
    // The button sits on the same object as the link text. Without it the row is still filled in
    // but gets no tap handler.
    auto* button = ComponentAt<engine::Button>("contactItem", row, "urlNameText");
    if (!button) return;
    if (data.socialname == ContactPanel::kMailName) {
        // The handler reads the text shown at the moment of the tap, and the Ref turns null if the
        // row has been destroyed by then.
        engine::Ref<engine::Text> text = link;
        button->onClick.AddListener([text] {
            if (engine::Text* t = text.get(); t && !t->text().empty()) Zelt::Tools::CopyString(t->text());
            Zelt::Tools::ShowToast(Zelt::Tools::GetLanguage(ContactPanel::kMailCopiedTextId));
        });
    }
    // The handler keeps its own copy because `data` refers to an entry of contactDic, which
    // LoadContacts clears.
    ContactItemData copy = data;
    button->onClick.AddListener([copy] {
        if (copy.formLink) {
            Zelt::Tools::OpenURL(copy.arriveLink);
            return;
        }
        Zelt::Tools::CopyString(copy.linkName);
        // The panel is looked up at tap time. If it is gone, the toast text is empty and no stale
        // pointer is followed.
        ContactPanel* panel = ContactPanel::_ins.get();
        Zelt::Tools::ShowToast(panel ? panel->PanelText(ContactPanel::kCopiedTextId) : std::string());
    });
}

// --- The panel ---

engine::Ref<ContactPanel> ContactPanel::_ins;

int ContactPanel::NeverTip() { return ReadOrWrite("welcomeNeverTip", 0, 0); }
void ContactPanel::NeverTip(int v) { engine::PlayerPrefs::SetInt("welcomeNeverTip", v); }
int ContactPanel::TodayNotTip() { return ReadOrWrite("welcomeTodayNotTip", 0, 0); }
void ContactPanel::TodayNotTip(int v) { engine::PlayerPrefs::SetInt("welcomeTodayNotTip", v); }
// The stored value is only the day of the month, from 1 to 31, so the same day of two different
// months compares equal.
int ContactPanel::SaveDay() { return ReadOrWrite("welcomeDay", engine::Time::LocalNow().tm_mday, 0); }
void ContactPanel::SaveDay(int v) { engine::PlayerPrefs::SetInt("welcomeDay", v); }

// Both Chinese and ChineseSimplified use the one Chinese file, and a language without a case of
// its own falls back to English. French, for example, gets the English text here and group 2 from
// LanguageGroup.
std::string ContactPanel::PanelTextPath(int code) {
    using Zelt::SystemLanguage;
    if (code == int(SystemLanguage::ChineseSimplified) || code == int(SystemLanguage::Chinese))
        return "Data/party_language_Chinese";
    if (code == int(SystemLanguage::ChineseTraditional)) return "Data/party_language_ChineseTraditional";
    return "Data/party_language_English";
}

// The cases must stay in step with PanelTextPath; otherwise the panel would show one language's
// texts beside another group's contacts.
int ContactPanel::LanguageGroup(int code) {
    using Zelt::SystemLanguage;
    if (code == int(SystemLanguage::ChineseSimplified) || code == int(SystemLanguage::Chinese)) return 1;
    if (code == int(SystemLanguage::ChineseTraditional)) return 3;
    return 2;
}

void ContactPanel::OnInit() {
    path = "Prefabs/ContactPanel";
    std::string texts = PanelTextPath(Zelt::LanguageManager::Instance().TargetLanguage);
    // A table that fails to load is logged and does not stop the panel; a title missing from
    // LanguageData is shown as an empty string.
    try {
        Zelt::TableManager::Instance().LoadTable(texts, LanguageData);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ContactPanel: ") + e.what());
    }
}

void ContactPanel::Inited() {
    using namespace screens;
    _ins = this;
    engine::GameObject* root = panelObject();
    if (root) {
        root->SetActive(true);
        root->transform()->SetLocalScale({0, 0, 0});  // invisible until shown
    }
    scrollRect = ComponentAt<engine::ScrollRect>(kName, root, "ScrollView");
    // Scrolling stays off while the panel has zero scale; OnShowed turns it on again.
    if (auto* s = scrollRect.get()) s->SetEnabled(false);
    // The handlers capture a Ref and not `this`, so a click that arrives after the panel is
    // destroyed does nothing.
    engine::Ref<ContactPanel> self = this;
    OnClick(kName, root, "nextText", [self] { if (ContactPanel* p = self.get()) p->OnNextClick(); });
    OnClick(kName, root, "neverText", [self] { if (ContactPanel* p = self.get()) p->OnNeverClick(); });
    OnClick(kName, root, "closeBtn", [self] { if (ContactPanel* p = self.get()) p->OnCloseClick(); });
    if (auto* t = ComponentAt<engine::Text>(kName, root, "title/Text")) {
        // The title comes from LanguageData, filled in OnInit, because LanguageDic is filled only
        // by BuildContactRows further down.
        auto it = LanguageData.find(kTitleTextId);
        t->SetText(it != LanguageData.end() ? it->second.text : std::string());
    }
    // The contacts must be loaded first, since BuildContactRows walks contactDic.
    LoadContacts();
    BuildContactRows();
}

// Undoes the hiding done in Inited: full scale, front of its layer, scrolling enabled.
void ContactPanel::OnShowed() {
    PanelBase::OnShowed();
    if (engine::GameObject* root = panelObject()) {
        root->transform()->SetLocalScale({1, 1, 1});
        root->SetAsLastSibling();  // above the layer's other panels
    }
    if (auto* s = scrollRect.get()) s->SetEnabled(true);
}

void ContactPanel::LoadContacts() {
    contactDic.clear();
    int i = 0;
    ForEachLine("Data/commune", [&](int, const nlohmann::json& j) {
        ContactItemData row;
        row.ReadJson(j);
        // The key counts accepted rows, not file lines: if the second of three lines is rejected,
        // the others get keys 1 and 2. ReadJson runs before the increment, so a row that throws
        // uses no key. Ordered keys keep the file's order on screen.
        contactDic[++i] = std::move(row);
    });
}

void ContactPanel::BuildContactRows() {
    using namespace screens;
    // The loader is optional; when it is absent or returns nothing, the template comes from the
    // packaged resources. If both fail, AddContactRow skips every row.
    if (auto& loader = Zelt::LoaderManager::Instance().loader) go = loader->LoadPrefab("Prefabs/contactItem");
    if (!go) go = engine::Resources::Load<engine::TemplateAsset>("Prefabs/contactItem");
    if (!go) engine::Log::Error("ContactPanel: no row template \"Prefabs/contactItem\"");
    if (auto* c = Child(kName, panelObject(), "ScrollView/Viewport/Content")) contone = c->transform();
    int code = Zelt::LanguageManager::Instance().TargetLanguage;
    std::string texts = PanelTextPath(code);
    lanStr.clear();
    LanguageDic.clear();
    // lanStr keeps the raw text of each line, including lines that ForEachLine then rejects as
    // JSON.
    if (auto text = engine::Resources::Load<engine::TextAsset>(texts))
        for (auto& [line, piece] : Zelt::TableManager::RowLines(text->text())) lanStr.emplace_back(piece);
    ForEachLine(texts, [&](int, const nlohmann::json& j) {
        ContactLanData row;
        row.ReadJson(j);
        // row.ID is still intact here, because std::move is only a cast and the assignment runs
        // after the key is evaluated. When an ID occurs twice, the later line wins.
        LanguageDic[row.ID] = std::move(row);
    });
    int group = LanguageGroup(code);
    for (auto& [line, row] : contactDic)
        if (row.country == group) AddContactRow(row);
}

void ContactPanel::AddContactRow(const ContactItemData& row) {
    // With gameName common (0) only rows marked 0 pass; with lumet (2) rows marked 0 or 2 pass.
    bool forThisGame = row.locaGame == int(gameName) || row.locaGame == 0;
    // A link row without a link to open would do nothing when tapped.
    bool usable = !row.arriveLink.empty() || !row.formLink;
    if (!forThisGame || !usable || !go || !contone) return;
    engine::GameObject* copy = engine::Instantiate(*go, contone->gameObject());
    // The ContactItem may end with this scope, since its constructor has already filled the row
    // and given the handlers all they need.
    ContactItem item(copy, row);
}

std::string ContactPanel::PanelText(int id) const {
    auto it = LanguageDic.find(id);
    return it != LanguageDic.end() ? it->second.text : std::string();
}

// Only the flag is stored here; nothing in this function reads it back.
void ContactPanel::OnNextClick() {
    TodayNotTip(1);
    ClosePanel();
}
void ContactPanel::OnNeverClick() {
    NeverTip(1);
    ClosePanel();
}
void ContactPanel::OnCloseClick() {
    // The hub is opened before this panel closes. If it is not registered, a warning is logged and
    // the panel closes all the same.
    if (Zelt::PanelTypes::Has("MakerPanel")) Zelt::PanelController::Instance().OpenByName("MakerPanel", {0});
    else engine::Log::Warning("ContactPanel: the home hub MakerPanel is not available");
    ClosePanel();
}
void ContactPanel::ClosePanel() { Zelt::PanelController::Instance().Close(kName); }

// --- The opener ---

void OpenContactBtn::Start() {
    // The component must sit on the same object as the button it serves.
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("OpenContactBtn: \"" + gameObject()->name() + "\" has no button");
        return;
    }
    button->onClick.AddListener([] {
        // Registration is checked at each tap, so a build without the panel gets a button that
        // does nothing.
        if (Zelt::PanelTypes::Has(kName)) Zelt::PanelController::Instance().OpenByName(kName, {});
    });
}
