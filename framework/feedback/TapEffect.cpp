/*
 * Builds one tap animation from a template and replays it on the same objects. Build has to
 * succeed first, because it fills the refs that Play works from. Play is a coroutine that copies
 * those refs, resets what an earlier run left behind, places the root at the pointer and starts
 * its tweens without awaiting them. Its two timed waits only decide when the fades begin.
 */
#include "framework/feedback/TapEffect.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/time/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "framework/loader/AssetsPath.h"

namespace Zelt {

namespace tw = engine::tween;

bool TapEffect::Build(engine::GameObject* parent) {
    const std::string path = AssetsPath::ClickEffect;
    auto asset = engine::Resources::Load<engine::TemplateAsset>(path);
    engine::GameObject* root = asset ? asset->Instantiate(parent) : nullptr;
    if (!root) {
        engine::Log::Error("TapEffect: no template \"" + path + "\"");
        return false;
    }
    effectRoot = root;
    auto imageOf = [root](int i) -> engine::Image* {
        engine::GameObject* c = root->GetChild(i);
        return c ? c->GetComponent<engine::Image>() : nullptr;
    };
    engine::GameObject* one = root->Find("img_1");
    engine::GameObject* two = root->Find("img_2");
    firstImage = one ? one->GetComponent<engine::Image>() : nullptr;
    secondImage = two ? two->GetComponent<engine::Image>() : nullptr;
    sparkImages.clear();
    // Sparks are taken by index while the rings are found by name, so the template has to keep the
    // rings as its first two children. Children without an image are skipped.
    for (int i = 2; i < root->childCount(); ++i)
        if (engine::Image* img = imageOf(i)) sparkImages.emplace_back(img);
    float h = float(engine::Screen::height());
    root->transform()->SetPosition({h, h, 0});
    return true;
}

void TapEffect::SetActive(bool show) {
    if (engine::GameObject* g = effectRoot.get()) g->SetActive(show);
}

engine::Routine TapEffect::Play(TapEffect* effect, bool realTime) {
    // Copies: the routine outlives nothing it does not check.
    engine::Ref<engine::Image> first = effect ? effect->firstImage : nullptr;
    engine::Ref<engine::Image> second = effect ? effect->secondImage : nullptr;
    engine::Ref<engine::GameObject> root = effect ? effect->effectRoot : nullptr;
    std::vector<engine::Ref<engine::Image>> sparks = effect ? effect->sparkImages : std::vector<engine::Ref<engine::Image>>{};
    // The second ring and the sparks are optional and tested at each use; only the first ring and
    // the root are required.
    if (!first || !root) co_return;
    // Tweens must run on the same clock as the waits below, or a changed time scale would pull the
    // fades apart from the movement.
    auto timed = [realTime](tw::Tween t) {
        if (realTime) t.SetUnscaledTime(true);
        return t;
    };
    // A new tap may arrive while tweens of the last one still run on these images. Rewinding comes
    // before the start values are set, so that it cannot overwrite them.
    for (engine::Image* img : {first.get(), second.get()}) {
        if (!img) continue;
        tw::Rewind(img);
        tw::Rewind(img->transform());
    }
    engine::Vector2 world = engine::ScreenToWorld(engine::Input::PointerPosition());
    root->transform()->SetPosition({world.x, world.y, 0});

    for (auto& ref : sparks) {
        engine::Image* spark = ref.get();
        if (!spark) continue;
        engine::RectTransform* rt = spark->transform();
        tw::Rewind(spark);
        tw::Rewind(rt);
        rt->SetLocalPosition({0, 0, 0});
        spark->SetColor(engine::Color::white());
        float s = engine::Random::Range(0.3f, 1.0f);
        rt->SetLocalScale({s, s, 1});
        // The spark's up vector turned by a whole number of degrees.
        float angle = float(engine::Random::Range(0, 360)) * 3.14159265f / 180.0f;
        float rot = rt->localRotation() * 3.14159265f / 180.0f;
        engine::Vector2 up{-std::sin(rot), std::cos(rot)};
        // Rotates up by angle. With rot 0 and angle 90 degrees, up is (0, 1) and dir becomes (-1,
        // 0), so a distance of 200 sends the spark to local (-200, 0).
        engine::Vector2 dir{up.x * std::cos(angle) - up.y * std::sin(angle), up.x * std::sin(angle) + up.y * std::cos(angle)};
        float distance = float(engine::Random::Range(150, 250));
        timed(tw::DOLocalMove(rt, {dir.x * distance, dir.y * distance, 0}, 1.2f));
    }
    engine::Color half = engine::Color::white();
    half.a = 0.5f;
    first->transform()->SetPosition(root->transform()->position());
    first->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    first->SetColor(half);
    timed(tw::DOScale(first->transform(), 1.0f, 1.0f));
    if (engine::Image* img = second.get()) {
        img->transform()->SetLocalScale({0, 0, 0});
        img->SetColor(engine::Color::white());
        timed(tw::DOScale(img->transform(), 1.0f, 1.0f));
    }

    if (realTime) co_await engine::RealSeconds{0.7f};
    else co_await engine::Seconds{0.7f};
    // The pointers are read from the refs again after the wait, since the images may have been
    // destroyed meanwhile.
    for (engine::Image* img : {first.get(), second.get()})
        if (img) timed(tw::DOFade(img, 0.0f, 0.3f));

    if (realTime) co_await engine::RealSeconds{0.15f};
    else co_await engine::Seconds{0.15f};
    // Sparks start fading at 0.85 s and end at 1.0 s, together with the rings (0.7 + 0.3), so the
    // last part of their 1.2 s flight is not seen.
    for (auto& ref : sparks)
        if (engine::Image* spark = ref.get()) timed(tw::DOFade(spark, 0.0f, 0.15f));
}

}  // namespace Zelt
