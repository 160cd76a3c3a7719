// artgen: draws the character's content at build time. From the catalogue tables it writes, under the
// generated folder:
//   artgen/thumb/10001/            the body: skeleton data, material and sprites (bundle "thumb/10001")
//   artgen/thumb/<id>/             one skeleton data per wardrobe item and face (bundle "thumb/<id>")
//   artgen/thumb/<path>/           thumbnails of each category's group, motion, pose and face icons
//   artgen/thumb/DressSelectIcon/  the category tab icons
//   StreamingAssets/SpineDressJson/SpineFileList and one attachment list per id
//   artgen/item/<id>/              every scene item's picture (bundle "item/<id>"), SceneArt.cpp
//   artgen/thumb/<room path>/      scene thumbnails and "RoomSelectIcon" tab icons, SceneArt.cpp
//   Resources/UI/Start, UI/Room    the title screen's and the scene element frame's sprites
// The build packs each folder with the bundle packer. Output depends only on the sources and tables.
//
//   artgen --content DIR --out GENERATED_DIR
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/artgen/GuideArt.h"
#include "app/artgen/Render.h"
#include "app/artgen/GuideWindowsArt.h"
#include "app/artgen/GoldArt.h"
#include "app/artgen/RewardArt.h"
#include "app/artgen/Rig.h"
#include "app/artgen/SceneArt.h"
#include "app/artgen/ScreensArt.h"
#include "app/artgen/Wardrobe.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonData.h"

namespace fs = std::filesystem;
using namespace artgen;
using OJson = nlohmann::ordered_json;

namespace {

// Names of the skeleton data and material assets inside every character and item group.
constexpr const char* kSkeletonAsset = "SkeletonData";
constexpr const char* kMaterialAsset = "SkeletonMaterial";
// This string is both the body's folder under artgen/thumb and the name handed to ParseInMemory
// for the body.
constexpr const char* kBodyGroup = "10001";
constexpr int kThumbSize = 128;
constexpr int kTabIconSize = 96;
// These values equal what CategoryOf takes from an item id: 104001 / 1000 % 100 = 4, Eyes.
// Categories 0 (motions) and 1 (skin colours) are tested as plain numbers in Run.
enum Category { FrontHair = 2, BackHair = 3, Eyes = 4, Brows = 5, Mouth = 6, Face = 7, Hat = 8, Glasses = 15, Earring = 16 };
// For these categories the item's thumbnail is drawn on a dressed head and with a narrower margin.
// Other items are drawn alone.
const std::set<int> kOnTheHead{FrontHair, BackHair, Eyes, Brows, Mouth, Face, Hat, Glasses, Earring};

// Derives from std::runtime_error so that the std::exception handlers in ParallelFor and main
// catch it and keep its text.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Rows of a line-per-row table: every line but the first and the closing one.
std::vector<nlohmann::json> ReadTable(const fs::path& content, const std::string& name) {
    fs::path file = content / "Resources" / "Table" / (name + ".txt");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Failure("cannot read " + file.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // The stream is binary, so files with CRLF endings keep the '\r'. Without this step a
        // blank last line would not count as empty when trailing blanks are dropped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<nlohmann::json> rows;
    // Skips the first and the last remaining line: of 5 lines, indexes 1 to 3 are rows. Trailing
    // blanks must be gone by now, or the closing line would be parsed as a row. Writing i + 1 <
    // size rather than i < size - 1 keeps an empty file from wrapping the unsigned size; it yields
    // no rows.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        // With exceptions turned off, a syntax error gives a discarded value, which is not an
        // object, so bad syntax and non-object rows share one error. A line must be a complete
        // object by itself; even a trailing comma fails. The message counts lines from one.
        auto j = nlohmann::json::parse(lines[i], nullptr, false);
        if (!j.is_object()) throw Failure(file.string() + ":" + std::to_string(i + 1) + ": not a JSON object");
        rows.push_back(std::move(j));
    }
    return rows;
}

// A missing key and a value that is not an integer (a string, or 1.0) both give dflt, so callers
// can't tell them from a real 0.
int Int(const nlohmann::json& row, const char* key, int dflt = 0) {
    auto it = row.find(key);
    return it != row.end() && it->is_number_integer() ? it->get<int>() : dflt;
}
// As with Int, a missing key or a value of another type gives an empty string. Callers that need
// the value must test for that.
std::string Str(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    // One check after the write is enough to notice a failed open too, because writing to a stream
    // that did not open leaves it in the failed state.
    if (!out) throw Failure("cannot write " + file.string());
}

// Workers of ParallelFor call this at the same time, so it keeps no shared state. It is also the
// writer handed to many of the Draw functions at the end of Run, which gives them the same error
// reports.
void WritePng(const fs::path& file, const engine::Texture& tex) {
    std::vector<std::uint8_t> bytes;
    if (!engine::EncodePng(tex, bytes)) throw Failure("cannot encode " + file.string());
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw Failure("cannot write " + file.string());
}

// A skeleton group: export text, material and the sprites of its attachments.
void WriteGroup(const fs::path& dir, const OJson& skeleton, const std::vector<Art>& arts) {
    fs::create_directories(dir);
    WriteText(dir / (std::string(kSkeletonAsset) + ".json"), skeleton.dump(1));
    WriteText(dir / (std::string(kMaterialAsset) + ".material.json"), "{\"name\": \"SkeletonGraphic\"}\n");
    // The sprite's file name is the attachment's name. An attachment without a texture gets no
    // file.
    for (auto& a : arts)
        if (a.painted.texture) WritePng(dir / (a.name + ".png"), *a.painted.texture);
}

// Runs fn(i) for i in [0, n) on a few threads; the first failure is rethrown.
template <class F>
void ParallelFor(std::size_t n, F fn) {
    // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives one
    // worker, since with none the loop would silently do nothing.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    std::atomic<std::size_t> next{0};
    std::mutex m;
    std::string error;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // The atomic increment hands each index to one worker. With n = 3 the workers draw 0,
            // 1 and 2, and whoever draws 3 or more stops.
            for (std::size_t i; (i = next++) < n;) {
                try {
                    fn(i);
                } catch (const std::exception& e) {
                    // The lock guards error, which keeps the failure that came first in time, not
                    // the one with the lowest index. Setting next to n stops new work, while calls
                    // already running finish. An exception not derived from std::exception would
                    // leave the thread function and end the program, so fn must not throw one.
                    std::lock_guard lock(m);
                    if (error.empty()) error = e.what();
                    next = n;
                }
            }
        });
    // Joining first means error can be read without the lock and nothing captured by reference is
    // still in use. Only the message survives: the rethrown exception is a Failure whatever its
    // first type was.
    for (auto& t : pool) t.join();
    if (!error.empty()) throw Failure(error);
}

engine::Color ColourOf(const std::string& hex) {
    engine::Color c = engine::Color::white();
    engine::ParseHexColor(hex, c);
    return c;
}

// Goes through the shared slot table to find the names with this tint, and skips those that the
// given skeleton does not have.
void TintSlots(engine::Skeleton& sk, Tint which, engine::Color c) {
    for (auto& s : Slots())
        if (s.tint == which)
            if (auto* slot = sk.FindSlot(s.name)) slot->color = c;
}

// A round pastel badge behind a tab icon.
engine::TexturePtr Badge(const engine::Texture& icon, unsigned colour) {
    Picture p;
    // The circle is laid out for a 96-unit square, where its 92-unit diameter leaves room for the
    // outline. The paint scale is then 96 / 96 = 1 and follows kTabIconSize if that changes.
    p.Add({Circle({0, 0}, 46), Hex(colour), Shade(Hex(colour), 0.8f), 3});
    Painted badge = Paint(p, float(kTabIconSize) / 96.f);
    auto out = engine::Texture::Create(kTabIconSize, kTabIconSize, "tab");
    // Source-over blending with colour not premultiplied by alpha. Half-opaque over opaque gives
    // oa = 0.5 + 1 * 0.5 = 1 and a colour midway between the two. Where oa is 0 the colour is set
    // to 0 to avoid dividing by zero.
    auto blend = [&](const engine::Texture& src, int ox, int oy) {
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x) {
                int tx = x + ox, ty = y + oy;
                // Offsets can be negative: a 128-pixel source on the 96-pixel tab starts at -16.
                // Pixels outside are dropped, which crops it evenly.
                if (tx < 0 || ty < 0 || tx >= out->width || ty >= out->height) continue;
                const std::uint8_t* s = src.pixel(x, y);
                std::uint8_t* d = out->pixel(tx, ty);
                float sa = s[3] / 255.f, da = d[3] / 255.f, oa = sa + da * (1 - sa);
                for (int c = 0; c < 3; ++c)
                    d[c] = oa > 0 ? std::uint8_t((s[c] * sa + d[c] * da * (1 - sa)) / oa + 0.5f) : 0;
                d[3] = std::uint8_t(oa * 255 + 0.5f);
            }
    };
    // The badge must go down before the icon, as each blend lays its source over what is there. An
    // 80-pixel icon lands at offset 8.
    blend(*badge.texture, (kTabIconSize - badge.texture->width) / 2, (kTabIconSize - badge.texture->height) / 2);
    blend(icon, (kTabIconSize - icon.width) / 2, (kTabIconSize - icon.height) / 2);
    return out;
}

// Works in stages that depend on each other: read the tables, write the body and item groups,
// parse the same JSON back, pose and draw with it, then write the pictures. Problems are thrown,
// so a return means success.
int Run(const fs::path& content, const fs::path& outRoot) {
    // --- The catalogue ---
    auto dress = ReadTable(content, "deploy_dressup");
    auto paths = ReadTable(content, "filepath");
    auto faces = ReadTable(content, "deploy_face");
    auto motions = ReadTable(content, "deploy_animation");
    auto poses = ReadTable(content, "deploy_pose");
    auto colours = ReadTable(content, "total_color");
    std::map<int, std::string> colourById;
    // When an ID occurs twice the later row wins, here and in pathByCategory. A row without an
    // integer ID is filed under 0.
    for (auto& c : colours) colourById[Int(c, "ID")] = Str(c, "colorLabel");
    std::map<int, nlohmann::json> pathByCategory;
    for (auto& p : paths) pathByCategory[Int(p, "ID")] = p;

    fs::path art = outRoot / "artgen";
    fs::path lists = outRoot / "StreamingAssets" / "SpineDressJson";
    // Clears these folders so that files of ids no longer in the catalogue don't linger. It comes
    // after the tables are read, so an unreadable table leaves the earlier output in place.
    fs::remove_all(art / "thumb");
    fs::remove_all(lists);

    // --- The body ---
    std::vector<Art> bodyArts = BodyArt();
    OJson animations = BodyAnimations();
    OJson bodyJson = SkeletonJson(bodyArts, true, &animations);
    // Motion and pose names from the tables are looked up in the body's animations and also become
    // icon file names. Checking them here stops the run before the body group is written.
    std::set<std::string> animationNames;
    for (auto& n : AnimationNames(animations)) animationNames.insert(n);
    for (auto& m : motions)
        if (!animationNames.count(Str(m, "aminName")))
            throw Failure("motion " + std::to_string(Int(m, "ID")) + " names no body animation: " + Str(m, "aminName"));
    for (auto& p : poses)
        if (!animationNames.count(Str(p, "poseName")))
            throw Failure("pose " + std::to_string(Int(p, "ID")) + " names no body animation: " + Str(p, "poseName"));
    WriteGroup(art / "thumb" / kBodyGroup, bodyJson, bodyArts);
    auto bodyData = ParseInMemory(bodyJson, bodyArts, kBodyGroup);
    if (!bodyData) throw Failure("the body skeleton does not parse");

    // --- Items and faces with skeletons ---
    std::vector<int> ids;
    for (auto& row : dress) {
        int cat = Int(row, "BigEquipTypeID");
        // Motion rows (0) and skin colours (1) have no skeleton of their own, so they need no
        // recipe. Their pictures are made later from the body.
        if (cat != 0 && cat != 1) ids.push_back(Int(row, "ID"));
    }
    for (auto& f : faces) ids.push_back(Int(f, "ID"));
    // Both vectors get their full size before the workers start. Each worker then touches only
    // index i, so no lock is needed; growing them inside the loop would break that. Ids must be
    // unique across both tables, or two workers would write the same folder.
    std::vector<std::vector<Art>> itemArts(ids.size());
    std::vector<OJson> itemJson(ids.size());
    ParallelFor(ids.size(), [&](std::size_t i) {
        const Recipe* r = FindRecipe(ids[i]);
        if (!r) throw Failure("no art for item " + std::to_string(ids[i]));
        itemArts[i] = DrawItem(*r);
        if (itemArts[i].empty()) throw Failure("item " + std::to_string(ids[i]) + " drew nothing");
        for (auto& a : itemArts[i])
            if (!FindSlot(a.slot)) throw Failure("item " + std::to_string(ids[i]) + " dresses an unknown slot " + a.slot);
        // Must run before the JSON, sprites and attachment list are made, since they all follow
        // this order. Being stable, it keeps DrawItem's order among attachments of the same slot.
        std::stable_sort(itemArts[i].begin(), itemArts[i].end(),
                         [](const Art& a, const Art& b) { return SlotOrder(a.slot) < SlotOrder(b.slot); });
        itemJson[i] = SkeletonJson(itemArts[i], false, nullptr);
        WriteGroup(art / "thumb" / std::to_string(ids[i]), itemJson[i], itemArts[i]);
        OJson list{{"ID", ids[i]}, {"attachList", OJson::array()}};
        // The key is spelled "soltname" in the output, so a reader of these lists has to use that
        // spelling.
        for (auto& a : itemArts[i]) list["attachList"].push_back({{"soltname", a.slot}, {"attachname", a.name}});
        WriteText(lists / std::to_string(ids[i]), list.dump());
    });
    // Reached only when all workers succeeded, so the index names no id whose list failed to
    // write. Wardrobe items come first, then faces.
    WriteText(lists / "SpineFileList", OJson{{"fileList", ids}}.dump());

    std::map<int, engine::SkeletonDataPtr> itemData;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto d = ParseInMemory(itemJson[i], itemArts[i], std::to_string(ids[i]));
        if (!d) throw Failure("item " + std::to_string(ids[i]) + " skeleton does not parse");
        itemData[ids[i]] = d;
    }

    // --- Thumbnails and icons, drawn with the engine from the same data ---
    engine::Skeleton sk(bodyData);
    // Resets the shared skeleton first, so nothing from the previous picture carries over. Ids are
    // put on in the order given, and an id without skeleton data is skipped.
    auto dressed = [&](const std::vector<int>& outfit) {
        sk.SetToSetupPose();
        for (int id : outfit)
            if (auto it = itemData.find(id); it != itemData.end()) Dress(sk, *it->second);
    };
    std::vector<int> defaults;
    // The default outfit is the DeleteID of each listed category's filepath row. A category with
    // no row, or with a DeleteID of 0, adds nothing.
    for (int cat : {3, 2, 4, 5, 6, 9, 10, 14})
        if (auto it = pathByCategory.find(cat); it != pathByCategory.end() && Int(it->second, "DeleteID"))
            defaults.push_back(Int(it->second, "DeleteID"));
    const engine::Color clear{0, 0, 0, 0};
    auto groupDir = [&](int cat) {
        auto it = pathByCategory.find(cat);
        if (it == pathByCategory.end()) throw Failure("no filepath row for category " + std::to_string(cat));
        return art / "thumb" / Str(it->second, "path");
    };
    struct Pending {
        fs::path file;
        engine::TexturePtr tex;
    };
    // Drawing shares the one skeleton sk and so runs one picture after another. The finished
    // textures are collected here so that encoding and writing can be spread over threads later.
    std::vector<Pending> pngs;
    std::map<int, engine::TexturePtr> firstOfCategory;
    auto motionIcon = [&](const std::string& anim, float t) {
        dressed(defaults);
        PoseAt(sk, anim, t);
        return DrawFitted(sk, kThumbSize, kThumbSize, clear, 0.04f);
    };
    // Motions: a frame from the middle of each; the wardrobe's motion rows show the motion they are bound to.
    std::vector<std::pair<std::string, engine::TexturePtr>> motionIcons;
    for (auto& m : motions) {
        std::string name = Str(m, "aminName");
        const engine::Animation* a = bodyData->FindAnimation(name);
        // A 2-second motion is caught at 0.9 seconds. The found animation is needed only for its
        // length.
        auto tex = motionIcon(name, a ? a->duration * 0.45f : 0);
        motionIcons.push_back({name, tex});
        pngs.push_back({groupDir(0) / (name + ".png"), tex});
    }
    for (auto& p : poses) {
        std::string name = Str(p, "poseName");
        pngs.push_back({groupDir(0) / (name + ".png"), motionIcon(name, 1.0f)});
    }
    for (auto& f : faces) {
        int id = Int(f, "ID");
        std::vector<int> look;
        // Of the default outfit only the hair is kept; the face item is then added last, and the
        // default eyes, brows and mouth stay out of its way.
        for (int d : defaults)
            if (CategoryOf(d) == 2 || CategoryOf(d) == 3) look.push_back(d);
        look.push_back(id);
        dressed(look);
        // Hides the body and limbs after dressing, so the fitted picture frames the head.
        // rfind(prefix, 0) == 0 is a "starts with" test, so it catches every slot whose name
        // begins with arm, hand or leg.
        for (auto& s : sk.slots())
            if (s->name().rfind("arm", 0) == 0 || s->name().rfind("hand", 0) == 0 || s->name().rfind("leg", 0) == 0 ||
                s->name() == "body")
                s->SetAttachment(nullptr);
        PoseAt(sk, "", 0);
        pngs.push_back({groupDir(0) / (std::to_string(id) + ".png"), DrawFitted(sk, kThumbSize, kThumbSize, clear, 0.04f)});
    }
    int animRow = 0;
    for (auto& row : dress) {
        int id = Int(row, "ID"), cat = Int(row, "BigEquipTypeID");
        engine::TexturePtr tex;
        if (cat == 0) {
            if (motionIcons.empty()) throw Failure("motion rows are missing");
            // Motion rows are matched to motions by position, not by id: the first row shows the
            // first motion. Surplus rows reuse the last one; with 3 motions, a fifth row still
            // takes index 2.
            tex = motionIcons[std::size_t(std::min<int>(animRow++, int(motionIcons.size()) - 1))].second;
        } else if (cat == 1) {
            // A skin colour: the head and shoulders in that colour.
            sk.SetToSetupPose();
            // Strips the figure to head, neck and body, so the picture shows the skin without hair
            // or face.
            for (auto& s : sk.slots())
                if (s->name() != "head" && s->name() != "neck" && s->name() != "body") s->SetAttachment(nullptr);
            TintSlots(sk, Tint::Skin, ColourOf(colourById[Int(row, "colorId")]));
            PoseAt(sk, "", 0);
            // A fixed view instead of a fitted one gives every skin colour the same framing.
            tex = DrawView(sk, {-150, 430, 300, 300}, kThumbSize, kThumbSize, clear);
        } else {
            auto it = itemData.find(id);
            if (it == itemData.end()) throw Failure("item " + std::to_string(id) + " has no skeleton");
            sk.SetToSetupPose();
            ClearSlots(sk);
            if (kOnTheHead.count(cat)) {
                // Hair, face parts and head wear read best on a head with the default face and hair.
                sk.SetAttachment("head", "head");
                for (int d : defaults) {
                    int dc = CategoryOf(d);
                    // Leaves out the default of the item's own category, clothing (categories
                    // above Mouth), and the front hair under a hat. With the default categories 3,
                    // 2, 4, 5, 6, 9, 10 and 14, a hat is shown with 3, 4, 5 and 6, and eyes with
                    // 3, 2, 5 and 6.
                    if (dc == cat || dc > Mouth || (cat == Hat && dc == FrontHair)) continue;
                    // Unlike dressed, this does not skip unknown ids: at() throws when a default
                    // has no skeleton data, and the run ends with an error.
                    Dress(sk, *itemData.at(d));
                }
            }
            Dress(sk, *it->second);
            PoseAt(sk, "", 0);
            tex = DrawFitted(sk, kThumbSize, kThumbSize, clear, kOnTheHead.count(cat) ? 0.03f : 0.08f);
        }
        pngs.push_back({groupDir(cat) / (std::to_string(id) + ".png"), tex});
        // Table order decides the tab icon: the first row of a category supplies it.
        if (!firstOfCategory.count(cat)) firstOfCategory[cat] = tex;
    }
    // Tab icons: each category's first item on a badge; the motion tab shows a cheering figure.
    const unsigned badges[] = {0xFFE3A3, 0xFFD8C8, 0xFFD6E8, 0xE8DAFF, 0xD6F0FF, 0xDDF5E4, 0xFFE9D6,
                               0xFFD6E0, 0xFFF1C2, 0xD8ECFF, 0xE2F7D9, 0xFFDDF0, 0xE6E0FF, 0xFFE6CC,
                               0xD6F5F0, 0xFFF0D6, 0xF5DDFF, 0xDDEFFF, 0xFFE0E0};
    for (auto& [cat, row] : pathByCategory) {
        engine::TexturePtr icon;
        if (cat == 0) {
            dressed(defaults);
            PoseAt(sk, "pose2", 1.0f);
            // Drawn at 80 pixels straight away, so the shrinking step below leaves it alone.
            icon = DrawFitted(sk, 80, 80, clear, 0.02f);
        } else if (auto it = firstOfCategory.find(cat); it != firstOfCategory.end()) {
            icon = it->second;
        }
        // A category without rows gets no tab icon, and its picName is not required either.
        if (!icon) continue;
        // Shrink the thumbnail to fit the badge.
        engine::Texture small = *icon;
        if (icon->width > 80) {
            auto s = engine::Texture::Create(80, 80);
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 80; ++x) {
                    float acc[4] = {0, 0, 0, 0};
                    float fx = x * float(icon->width) / 80, fy = y * float(icon->height) / 80;
                    int n = 0;
                    // Averages a small box of source pixels. From 128 to 80 the step is 1.6:
                    // target 0 covers sources 0 and 1, target 1 covers 1 and 2, so boxes may
                    // overlap. The size test keeps the last box inside the picture.
                    for (int sy = int(fy); sy < int(fy + float(icon->height) / 80 + 0.5f) && sy < icon->height; ++sy)
                        for (int sx = int(fx); sx < int(fx + float(icon->width) / 80 + 0.5f) && sx < icon->width; ++sx) {
                            const std::uint8_t* p = icon->pixel(sx, sy);
                            float a = p[3] / 255.f;
                            // Colours are weighted by alpha, so transparent pixels don't darken
                            // the edges.
                            for (int c = 0; c < 3; ++c) acc[c] += p[c] * a;
                            acc[3] += a;
                            ++n;
                        }
                    std::uint8_t* d = s->pixel(x, y);
                    for (int c = 0; c < 3; ++c) d[c] = acc[3] > 0 ? std::uint8_t(acc[c] / acc[3] + 0.5f) : 0;
                    // Alpha is the plain mean over the n samples: two opaque pixels out of four
                    // give 2 / 4 * 255 + 0.5, stored as 128. The colour above was divided by the
                    // alpha sum instead, so it stays that of the two opaque pixels.
                    d[3] = n ? std::uint8_t(acc[3] / n * 255 + 0.5f) : 0;
                }
            small = *s;
        }
        std::string pic = Str(row, "picName");
        if (pic.empty()) throw Failure("category " + std::to_string(cat) + " has no picName");
        // 19 is the length of badges and must change with it. Category 19 would start again at the
        // first colour.
        pngs.push_back({art / "thumb" / "DressSelectIcon" / (pic + ".png"), Badge(small, badges[std::size_t(cat) % 19])});
    }
    // Entries are written at the same time, so each needs a file path of its own. Motion, pose and
    // face icons share category 0's folder, so their names must differ.
    ParallelFor(pngs.size(), [&](std::size_t i) { WritePng(pngs[i].file, *pngs[i].tex); });
    // Every category's group exists as a bundle, even one that is empty so far.
    for (auto& [cat, row] : pathByCategory) fs::create_directories(art / "thumb" / Str(row, "path"));
    // The scene catalogue and the title screen.
    auto parallel = [](std::size_t n, const std::function<void(std::size_t)>& fn) { ParallelFor(n, fn); };
    // ParallelFor is a template and can't be passed as a value, so the lambda wraps it in a form
    // the scene code can take.
    DrawSceneArt(content, outRoot, WritePng, parallel);
    DrawTitleArt(outRoot, WritePng);
    DrawMotionTipArt(outRoot, WritePng);
    DrawHubArt(outRoot, WritePng);
    DrawStudioArt(outRoot, WritePng);
    DrawGachaArt(outRoot, WritePng);
    DrawPhotoArt(outRoot, WritePng);
    DrawPartnerArt(outRoot, WritePng);
    // The reward windows and the task screens.
    DrawRewardArt(art, outRoot / "Resources");
    DrawScreensArt(outRoot / "Resources");
    DrawGuideWindowsArt(outRoot, WritePng);  // the tutorial windows
    // The gold windows and the sign-in calendar.
    DrawGoldArt(outRoot, WritePng);
    DrawGuideArt(outRoot, WritePng);  // the tutorial overlay's pictures
    // Written last, so a fresh stamp means the run got through every step. The number counts items
    // and faces with skeletons, not motion rows or skin colours.
    WriteText(art / "artgen.stamp", std::to_string(ids.size()) + " items\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content, out;
    // Arguments are read in pairs. An unknown flag is skipped along with its value, a last flag
    // without a value is ignored, and a repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--content") content = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
    }
    if (content.empty() || out.empty()) {
        std::fprintf(stderr, "usage: artgen --content DIR --out GENERATED_DIR\n");
        // Exit code 2 marks wrong usage, 1 a failed run and 0 success, so a build script can tell
        // them apart.
        return 2;
    }
    try {
        return Run(content, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
