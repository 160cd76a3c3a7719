#pragma once
// The contact panel "Prefabs/ContactPanel": one row per way to reach the game's makers (a web page, an
// e-mail address, ...), read from the packaged texts "Data/commune" and "Data/party_language_<language>" and
// filtered by the language group and the game. Tapping a row's link text opens the link or copies a text with
// a toast. Besides the close button (back to the hub) it has a not-today and a never-again button.
// `OpenContactBtn` on any button opens it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"
#include "framework/tables/FrameworkRows.h"
#include "framework/tables/JsonBase.h"
#include "framework/tables/KeyedTable.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class TemplateAsset;
class Text;
}  // namespace engine

// One row of "Data/commune".
class ContactItemData : public Zelt::JsonBase {
public:
    int locaGame = 0;        // 0: every game, else a ContactPanel::GameName
    std::string icon;        // the sprite "Sprite/" + icon
    std::string socialname;  // channel name; "邮箱" marks the e-mail row
    std::string linkName;    // the link text, copied when the row is not a link
    bool formLink = false;   // true: a tap opens arriveLink
    std::string arriveLink;
    int country = 0;         // 1 Chinese, 2 English and every other language, 3 Traditional Chinese
    void ReadJson(const nlohmann::json& j) override;
};

// One row of a panel text file.
class ContactLanData : public Zelt::JsonBase {
public:
    std::string text;
    void ReadJson(const nlohmann::json& j) override;
};

// The view of one shown row; what it needs later lives in its click handlers.
class ContactItem {
public:
    ContactItem(engine::GameObject* row, const ContactItemData& data);
};

class ContactPanel : public Zelt::PanelBase {
public:
    enum class GameName { common = 0, brovan = 1, lumet = 2, wendle = 3 };

    // --- Fields, in declaration order ---
    GameName gameName = GameName::common;
    std::map<int, ContactItemData> contactDic;  // by line number, from 1
    std::map<int, ContactLanData> LanguageDic;
    Zelt::KeyedTable<int, Zelt::LanguageJsonObject> LanguageData;
    std::vector<std::string> lanStr;
    bool isAutoShow = false;
    engine::Ref<engine::ScrollRect> scrollRect;  // "ScrollView"
    std::shared_ptr<engine::TemplateAsset> go;   // "Prefabs/contactItem"
    engine::Ref<engine::RectTransform> contone;  // "ScrollView/Viewport/Content"

    // The panel built last: the rows read the copy toast's text through it.
    static engine::Ref<ContactPanel> _ins;

    // --- Preferences ---
    static int NeverTip();     // "welcomeNeverTip"; a missing key is written as 0
    static void NeverTip(int v);
    static int TodayNotTip();  // "welcomeTodayNotTip"; a missing key is written as 0
    static void TodayNotTip(int v);
    static int SaveDay();      // "welcomeDay"; a missing key is written as today's day of the month, read as 0
    static void SaveDay(int v);

    void OnInit() override;
    void Inited() override;
    void OnShowed() override;

    // The panel text file and language group of the current language.
    static std::string PanelTextPath(int languageCode);
    static int LanguageGroup(int languageCode);

    void LoadContacts();
    void BuildContactRows();
    void AddContactRow(const ContactItemData& row);
    // LanguageDic's text `id` (empty when the file has none).
    std::string PanelText(int id) const;

    void OnNextClick();   // not today
    void OnNeverClick();  // never again
    void OnCloseClick();  // back to the hub
    void ClosePanel();

    static constexpr const char* kMailName = "邮箱";
    static constexpr int kTitleTextId = 9091;
    static constexpr int kCopiedTextId = 9090;
    static constexpr int kMailCopiedTextId = 10093;
};

// On any button: once its object is first active, a tap opens the contact panel.
class OpenContactBtn : public engine::Component {
public:
    std::string_view TypeName() const override { return "OpenContactBtn"; }
    // Start: the first frame the object is active, when every component of the object exists.
    void Start() override;
};
