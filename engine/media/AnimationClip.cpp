// Animation clip model: JSON form, curve evaluation and the event range query.
#include "engine/core/FileRead.h"
#include "engine/media/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Turns a clip's JSON into curves and events sorted by time, writes a clip back as JSON, and
// answers what playback asks: a curve's value at a time and the events due in a time range. Text
// passes a depth check and the parser before FromJson walks the tree. The parsing helpers throw on
// bad input, and FromJson turns that into a null result with a message, so no half-built clip gets
// out. Evaluate and EventsInRange both depend on the sorted order, so code that fills a clip by
// hand must keep it.
struct PropertyName {
    ClipProperty property;
    std::string_view name;
};
// Both name lookups scan this table. A new ClipProperty value needs a row here, or it is written
// as "?" and cannot be parsed back.
constexpr PropertyName kProperties[] = {
    {ClipProperty::AnchoredPositionX, "anchoredPosition.x"},
    {ClipProperty::AnchoredPositionY, "anchoredPosition.y"},
    {ClipProperty::ScaleX, "scale.x"},
    {ClipProperty::ScaleY, "scale.y"},
    {ClipProperty::Rotation, "rotation"},
    {ClipProperty::Alpha, "alpha"},
    {ClipProperty::Active, "active"},
};

// Thrown by the helpers and caught in FromJson, so a fault deep inside one key ends the whole
// parse. It does not derive from std::exception and needs its own catch clause.
struct ParseError {
    std::string text;
};

float Number(const nlohmann::json& j, const char* what) {
    if (!j.is_number()) throw ParseError{std::string(what) + " is not a number"};
    // The finiteness test must follow the conversion: 1e39 is a valid JSON number but lies beyond
    // float's range and turns into infinity here.
    float v = j.get<float>();
    if (!std::isfinite(v)) throw ParseError{std::string(what) + " is not finite"};
    return v;
}

// Returns true for a stepped key and false for a linear one. A missing mode arrives as JSON null
// and takes the fallback, so an explicit null in the file means the same.
bool ParseMode(const nlohmann::json& j, bool fallback) {
    if (j.is_null()) return fallback;
    if (!j.is_string()) throw ParseError{"\"mode\" is not a string"};
    auto m = j.get<std::string>();
    if (m == "constant") return true;
    if (m == "linear") return false;
    throw ParseError{"unknown key mode \"" + m + "\" (linear or constant)"};
}

// Accepts [time, value], [time, value, mode] or an object with the same parts. A key without a
// mode of its own inherits the curve's.
Keyframe ParseKey(const nlohmann::json& k, bool curveConstant) {
    Keyframe key;
    key.constant = curveConstant;
    if (k.is_array()) {
        if (k.size() < 2 || k.size() > 3) throw ParseError{"a key array is [time, value] or [time, value, mode]"};
        key.time = Number(k[0], "key time");
        key.value = Number(k[1], "key value");
        if (k.size() == 3) key.constant = ParseMode(k[2], curveConstant);
    } else if (k.is_object()) {
        if (!k.contains("time")) throw ParseError{"a key has no \"time\""};
        if (!k.contains("value")) throw ParseError{"a key has no \"value\""};
        key.time = Number(k["time"], "key time");
        const auto& v = k["value"];
        // Booleans are accepted in the object form only, so an "active" key can say true instead
        // of 1; the array form takes numbers.
        key.value = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : Number(v, "key value");
        key.constant = ParseMode(k.value("mode", nlohmann::json()), curveConstant);
    } else {
        throw ParseError{"a key is neither an object nor an array"};
    }
    return key;
}

}  // namespace

std::string_view ClipPropertyName(ClipProperty p) {
    for (auto& e : kProperties)
        if (e.property == p) return e.name;
    return "?";
}

// Leaves `out` untouched when the name is unknown.
bool ParseClipProperty(std::string_view name, ClipProperty& out) {
    for (auto& e : kProperties)
        if (e.name == name) {
            out = e.property;
            return true;
        }
    return false;
}

// Needs keys sorted by time. A curve without keys gives 0; FromJson rejects such curves, but one
// built in code may have none.
float ClipCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Last key at or before `time`.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave `time` strictly between the first and last key, so the search stops
    // neither at begin() nor at end() and both neighbours exist.
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    // The mode of the earlier key governs the whole segment. Active steps even when its keys are
    // marked linear, and the time comparison keeps the division below from a zero span.
    if (a.constant || property == ClipProperty::Active || b.time <= a.time) return a.value;
    // With keys (1, 10) and (3, 20), time 1.5 gives t = 0.25 and a value of 12.5.
    float t = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * t;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string fallbackName,
                                                       std::string* error) {
    try {
        if (!j.is_object()) throw ParseError{"a clip is a JSON object"};
        auto clip = std::make_shared<AnimationClip>();
        clip->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : fallbackName;
        if (auto w = j.find("wrap"); w != j.end()) {
            std::string mode = w->is_string() ? w->get<std::string>() : std::string();
            if (mode == "once") clip->wrap = ClipWrap::Once;
            else if (mode == "loop") clip->wrap = ClipWrap::Loop;
            else if (mode == "clampForever") clip->wrap = ClipWrap::ClampForever;
            else throw ParseError{"unknown \"wrap\" (once, loop or clampForever)"};
        }
        // Collects the latest key or event time as the default length. Starting at 0 keeps that
        // length from going negative when all key times are negative.
        float lastTime = 0;
        if (auto c = j.find("curves"); c != j.end()) {
            if (!c->is_array()) throw ParseError{"\"curves\" is not an array"};
            for (const auto& cj : *c) {
                if (!cj.is_object()) throw ParseError{"a curve is not an object"};
                ClipCurve curve;
                if (auto p = cj.find("path"); p != cj.end()) {
                    if (!p->is_string()) throw ParseError{"a curve's \"path\" is not a string"};
                    curve.path = p->get<std::string>();
                }
                // A "property" of another JSON type makes value() throw a library exception, which
                // the second catch clause turns into an error message.
                std::string prop = cj.value("property", std::string());
                if (!ParseClipProperty(prop, curve.property))
                    throw ParseError{"unknown property \"" + prop + "\""};
                // Active curves default to constant and all others to linear, unless the curve
                // names a mode.
                bool constant = ParseMode(cj.value("mode", nlohmann::json()), curve.property == ClipProperty::Active);
                auto k = cj.find("keys");
                if (k == cj.end() || !k->is_array() || k->empty())
                    throw ParseError{"curve \"" + curve.path + "\" " + prop + " has no keys"};
                for (const auto& kj : *k) curve.keys.push_back(ParseKey(kj, constant));
                // Files may list keys in any order. The stable sort keeps file order for equal
                // times, which makes a jump: with keys (0, 0), (1, 0), (1, 5), (2, 5) the value
                // stays 0 up to time 1 and is 5 from there on.
                std::stable_sort(curve.keys.begin(), curve.keys.end(),
                                 [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
                // Reads the last key after sorting and before the curve is moved away.
                lastTime = std::max(lastTime, curve.keys.back().time);
                clip->curves.push_back(std::move(curve));
            }
        }
        if (auto e = j.find("events"); e != j.end()) {
            if (!e->is_array()) throw ParseError{"\"events\" is not an array"};
            for (const auto& ej : *e) {
                if (!ej.is_object()) throw ParseError{"an event is not an object"};
                AnimationEvent ev;
                if (!ej.contains("time")) throw ParseError{"an event has no \"time\""};
                ev.time = Number(ej["time"], "event time");
                auto f = ej.find("function");
                if (f == ej.end() || !f->is_string() || f->get<std::string>().empty())
                    throw ParseError{"an event names no \"function\""};
                ev.functionName = f->get<std::string>();
                if (auto s = ej.find("string"); s != ej.end()) {
                    if (!s->is_string()) throw ParseError{"an event's \"string\" is not a string"};
                    ev.stringParameter = s->get<std::string>();
                }
                if (auto n = ej.find("number"); n != ej.end()) ev.numberParameter = Number(*n, "event number");
                if (ev.time < 0) throw ParseError{"event \"" + ev.functionName + "\" has a negative time"};
                lastTime = std::max(lastTime, ev.time);
                clip->events.push_back(std::move(ev));
            }
            // Stable, so events sharing a time fire in the order the file lists them.
            std::stable_sort(clip->events.begin(), clip->events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        // An explicit length wins even when it is shorter than the last key or event; Animator
        // does not play past it, so later events stay silent.
        if (auto l = j.find("length"); l != j.end()) {
            clip->length = Number(*l, "\"length\"");
            if (clip->length < 0) throw ParseError{"\"length\" is negative"};
        } else {
            clip->length = lastTime;
        }
        return clip;
    } catch (const ParseError& e) {
        if (error) *error = e.text;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJsonText(std::string_view text, std::string fallbackName,
                                                           std::string* error) {
    if (!JsonDepthWithin(text)) {
        if (error) *error = JsonTooDeepMessage();
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value instead of a
    // throw.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    return FromJson(j, std::move(fallbackName), error);
}

nlohmann::json AnimationClip::ToJson() const {
    nlohmann::json j;
    j["name"] = name;
    j["length"] = length;
    j["wrap"] = wrap == ClipWrap::Loop ? "loop" : wrap == ClipWrap::ClampForever ? "clampForever" : "once";
    auto& cs = j["curves"] = nlohmann::json::array();
    for (const auto& c : curves) {
        nlohmann::json cj;
        cj["path"] = c.path;
        cj["property"] = std::string(ClipPropertyName(c.property));
        auto& ks = cj["keys"] = nlohmann::json::array();
        // Each key carries its mode explicitly, so no curve-level "mode" has to be written for the
        // clip to read back the same.
        for (const auto& k : c.keys) ks.push_back({k.time, k.value, k.constant ? "constant" : "linear"});
        cs.push_back(std::move(cj));
    }
    auto& es = j["events"] = nlohmann::json::array();
    for (const auto& e : events) {
        nlohmann::json ej{{"time", e.time}, {"function", e.functionName}};
        // Empty strings and zero numbers are left out because they equal the defaults that
        // FromJson leaves in place.
        if (!e.stringParameter.empty()) ej["string"] = e.stringParameter;
        if (e.numberParameter != 0) ej["number"] = e.numberParameter;
        es.push_back(std::move(ej));
    }
    return j;
}

// Appends to `out` without clearing it. The pointers refer to elements of `events`, so the clip
// must stay alive and its event list unchanged while they are in use.
void AnimationClip::EventsInRange(float from, float to, bool includeTo,
                                  std::vector<const AnimationEvent*>& out) const {
    for (const auto& e : events) {
        if (e.time < from) continue;
        // Ending the scan here is correct only because events are sorted by time.
        if (e.time > to || (e.time == to && !includeTo)) break;
        out.push_back(&e);
    }
}

}  // namespace engine
