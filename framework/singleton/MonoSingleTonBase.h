#pragma once
// The one scene component of type T: found in the scene on first use and kept while it lives.
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"

template <class T>
class MonoSingleTonBase : public engine::Component {
public:
    static T* Instance() {
        if (T* live = Stored().get()) return live;
        std::lock_guard<std::mutex> guard(Lock());
        engine::Scene* scene = engine::CurrentScene();
        std::vector<T*> found;
        if (scene) found = scene->FindObjectsOfType<T>(false);
        if (found.empty()) {
            engine::Log::Error("没有全局的单利对象，返回值为Nulll");
            return nullptr;
        }
        // Two or more: nothing is stored and nothing is returned (the editor-only message is not shown).
        if (found.size() > 1) return nullptr;
        Stored() = engine::Ref<T>(found.front());
        return found.front();
    }

private:
    struct Found {
        engine::Ref<T> instance;
    };
    // Per engine, like the plain singletons: a new engine searches its own scene.
    static engine::Ref<T>& Stored() { return engine::CurrentServices().template Get<Found>().instance; }
    static std::mutex& Lock() {
        static std::mutex m;
        return m;
    }
};
