/*
 * Builds tweens for interface widgets and hands them to Launch with the widget as target. Colours,
 * alphas and slider values go through ValueCore, which reads the start through the getter when the
 * tween starts and writes blended values through the setter. Typed text has a core of its own:
 * Startup works out where the string may be cut, and Apply picks a prefix by progress.
 */
#include "engine/tween/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::tween {
namespace detail {
namespace {

// The rich-text tags the Text widget understands; any other '<' is an ordinary character.
bool IsTag(std::string_view body) {
    // The size checks ask for at least one character after the '=', so a bare "color=" is typed
    // out as ordinary text.
    return body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/color" || body == "/size" ||
           (body.starts_with("color=") && body.size() > 6) || (body.starts_with("size=") && body.size() > 5);
}

int CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray byte counts as one character rather than swallowing its neighbours
}

// ends[n]: the byte length of the prefix with n visible characters and the tags that follow the n-th
// (ends[0] = 0: nothing typed yet, leading tags come with the first character).
std::vector<size_t> TypingStops(const std::string& text, bool richText) {
    // For "a<b>c</b>" the stops come out as {0, 4, 9}: 'a' takes "<b>" with it, and 'c' takes
    // "</b>".
    std::vector<size_t> ends{0};
    size_t i = 0;
    bool anyChar = false;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string::npos && IsTag(std::string_view(text).substr(i + 1, close - i - 1))) {
                i = close + 1;
                // Before the first character the only entry is ends[0], which has to stay 0, so a
                // leading tag just moves i on.
                if (anyChar) ends.back() = i;  // the tag joins the character before it
                continue;
            }
        }
        // The min keeps a multi-byte character cut off at the end of the string from pushing a
        // stop past the text.
        i = std::min(text.size(), i + size_t(CodePointLength(static_cast<unsigned char>(text[i]))));
        ends.push_back(i);
        anyChar = true;
    }
    return ends;
}

// Has no start value to read, so unlike ValueCore it does not look at `relative`.
class TypeCore : public LeafCore {
public:
    Ref<Text> text;
    std::string to;
    bool richText = true;

protected:
    void Startup() override {
        stops_ = TypingStops(to, richText);
        // No count equals -1, so the first Apply writes even for zero characters and clears the
        // widget's old text.
        shown_ = -1;
    }
    void Apply(float eased) override {
        if (!text) return;
        // Eased progress may leave 0..1 with an overshooting ease; the test and the clamp keep n a
        // valid index into stops_.
        const int total = int(stops_.size()) - 1;
        // A hair over the exact share, so the n-th character shows on the step that reaches n/total.
        const int n = eased >= 1 ? total : std::clamp(int(std::floor(eased * total + 1e-4f)), 0, total);
        // Many steps fall within the same character, and those leave the widget alone.
        if (n == shown_) return;
        shown_ = n;
        text->SetText(to.substr(0, stops_[size_t(n)]));
    }

private:
    std::vector<size_t> stops_;
    int shown_ = -1;
};

}  // namespace

}  // namespace detail

using detail::Launch;
using detail::MakeValue;
using detail::Missing;

// The closures hold a Ref and test it on every call. Alpha is blended along with the other
// channels, so a DOFade running on the same graphic writes the same alpha.
Tween DOColor(Graphic* graphic, Color to, float duration) {
    if (!graphic) return Missing("DOColor");
    Ref<Graphic> g(graphic);
    return Launch(MakeValue<Color>([g] { return g ? g->color() : Color{}; },
                                   [g](const Color& c) {
                                       if (g) g->SetColor(c);
                                   },
                                   to, duration),
                  graphic);
}

Tween DOFade(Graphic* graphic, float alpha, float duration) {
    if (!graphic) return Missing("DOFade");
    Ref<Graphic> g(graphic);
    return Launch(MakeValue<float>([g] { return g ? g->alpha() : 0.0f; },
                                   [g](const float& a) {
                                       if (g) g->SetAlpha(a);
                                   },
                                   alpha, duration),
                  graphic);
}

Tween DOFade(CanvasGroup* group, float alpha, float duration) {
    if (!group) return Missing("DOFade");
    Ref<CanvasGroup> g(group);
    return Launch(MakeValue<float>([g] { return g ? g->alpha() : 0.0f; },
                                   [g](const float& a) {
                                       if (g) g->SetAlpha(a);
                                   },
                                   alpha, duration),
                  group);
}

Tween DOValue(Slider* slider, float to, float duration, bool snapping) {
    if (!slider) return Missing("DOValue");
    Ref<Slider> s(slider);
    return Launch(MakeValue<float>([s] { return s ? s->value() : 0.0f; },
                                   [s, snapping](const float& v) {
                                       // Only the written value is rounded, not the blend: from 0
                                       // to 3, progress 0.4 gives 1.2 and sets 1, while 0.5 gives
                                       // 1.5 and sets 2. A target of 2.6 ends on 3.
                                       if (s) s->SetValue(snapping ? std::round(v) : v);
                                   },
                                   to, duration),
                  slider);
}

Tween DOText(Text* text, std::string to, float duration, bool richText) {
    if (!text) return Missing("DOText");
    auto core = std::make_shared<detail::TypeCore>();
    core->text = text;
    core->to = std::move(to);
    core->richText = richText;
    // The same rule as in MakeValue: a negative, infinite or NaN duration becomes 0.
    core->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    return Launch(core, text);
}

}  // namespace engine::tween
