/*
 * Turns a sprite's pixel rect into canvas sizes and texture coordinates, builds sprites over a
 * whole texture, and overlays JSON metadata on an existing sprite. ApplySpriteMetadata works on a
 * copy: ParseMetadata checks each field and writes it there, and the copy replaces the caller's
 * sprite only once every field has passed. The fields are read in a fixed order, because the
 * border is measured against the rect settled just before it.
 */
#include "engine/core/FileRead.h"
#include "engine/assets/Sprite.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

Vector2 Sprite::nativeSize(float referencePixelsPerUnit) const {
    // A 200-pixel-wide rect at 50 pixels per unit and a reference of 100 has scale 2 and is 400
    // units wide. Zero or negative pixelsPerUnit falls back to scale 1.
    float scale = pixelsPerUnit > 0 ? referencePixelsPerUnit / pixelsPerUnit : 1.0f;
    return {rect.width * scale, rect.height * scale};
}

Vector2 Sprite::uvMin() const {
    // Without pixels to divide by, this and uvMax give the corners of a full texture.
    if (!texture || texture->empty()) return {0, 1};
    // rect.y counts up from the bottom but v counts down from the top, hence the subtraction. With
    // y 0 and height 64 in a 256-pixel-high texture, v is 1 here and 0.75 in uvMax.
    return {rect.x / float(texture->width), 1.0f - rect.y / float(texture->height)};
}

Vector2 Sprite::uvMax() const {
    if (!texture || texture->empty()) return {1, 0};
    return {rect.xMax() / float(texture->width), 1.0f - rect.yMax() / float(texture->height)};
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->rect = {0, 0, float(texture->width), float(texture->height)};
    // The texture's name must be read before the next line moves the pointer away.
    s->name = name.empty() && texture ? texture->name : std::move(name);
    s->texture = std::move(texture);
    return s;
}

namespace {

// Reads an array of `n` finite numbers at `key`; false with `error` when present but malformed.
template <std::size_t N>
bool ReadNumbers(const nlohmann::json& j, const char* key, float (&out)[N], bool& present, std::string& error) {
    // An absent key returns true with `present` false and `out` unwritten, so callers test
    // `present` before using the numbers.
    present = false;
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != N) {
        error = std::string("\"") + key + "\" must be an array of " + std::to_string(N) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const auto& v = (*it)[i];
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            error = std::string("\"") + key + "\" must be an array of " + std::to_string(N) + " numbers";
            return false;
        }
        out[i] = v.get<float>();
    }
    present = true;
    return true;
}

// Parses and checks metadata against a texture of w x h pixels; fills `out` (which starts as the full rect).
bool ParseMetadata(std::string_view text, int w, int h, Sprite& out, std::string& error) {
    if (!JsonDepthWithin(text)) {
        error = "sprite metadata is " + JsonTooDeepMessage();
        return false;
    }
    // With exceptions off, malformed text gives a discarded value, which the next test reports.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "sprite metadata is not a JSON object";
        return false;
    }
    bool present = false;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) {
            error = "\"name\" must be a string";
            return false;
        }
        out.name = it->get<std::string>();
    }
    float r[4];
    if (!ReadNumbers(j, "rect", r, present, error)) return false;
    if (present) {
        // Touching the edge is allowed: in a texture 256 wide, x 200 with width 56 passes and
        // width 57 fails.
        if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > float(w) || r[1] + r[3] > float(h)) {
            error = "\"rect\" lies outside the " + std::to_string(w) + "x" + std::to_string(h) + " texture";
            return false;
        }
        out.rect = {r[0], r[1], r[2], r[3]};
    }
    float p[2];
    if (!ReadNumbers(j, "pivot", p, present, error)) return false;
    if (present) out.pivot = {p[0], p[1]};
    float b[4];
    if (!ReadNumbers(j, "border", b, present, error)) return false;
    if (present) {
        // Order is left, bottom, right, top; opposite sides may meet but not overlap. A rect 100
        // wide takes left 60 with right 40, not 41.
        if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > out.rect.width ||
            b[1] + b[3] > out.rect.height) {
            error = "\"border\" does not fit inside the sprite's rect";
            return false;
        }
        out.border = {b[0], b[1], b[2], b[3]};
    }
    if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        if (!it->is_number() || !(it->get<double>() > 0) || !std::isfinite(it->get<double>())) {
            error = "\"pixelsPerUnit\" must be a number above 0";
            return false;
        }
        out.pixelsPerUnit = it->get<float>();
    }
    return true;
}

}  // namespace

bool ApplySpriteMetadata(Sprite& sprite, std::string_view json, std::string& error) {
    int w = sprite.texture ? sprite.texture->width : 0;
    int h = sprite.texture ? sprite.texture->height : 0;
    Sprite tmp = sprite;
    // Metadata without "rect" therefore yields the full texture, even if the sprite had a smaller
    // rect; other absent fields keep the sprite's values.
    tmp.rect = {0, 0, float(w), float(h)};
    if (!ParseMetadata(json, w, h, tmp, error)) return false;
    sprite = std::move(tmp);
    return true;
}

}  // namespace engine
