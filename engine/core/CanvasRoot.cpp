/*
 * Builds the UI root and its four stretched layers in the current scene, or gives null when there
 * is no scene.
 */
#include "engine/core/CanvasRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace engine {

GameObject* CreateCanvasRoot() {
    Scene* s = CurrentScene();
    if (!s) return nullptr;
    // Makes repeated calls harmless; an existing root is returned as it is, its layers unchecked.
    if (GameObject* existing = s->FindRoot("CanvasRoot")) return existing;
    GameObject* root = GameObject::Create("CanvasRoot");
    RectTransform* rt = root->transform();
    rt->SetSizeDelta({kReferenceWidth, kReferenceHeight});
    rt->SetAnchoredPosition({kReferenceWidth / 2, kReferenceHeight / 2});
    // The array order is the order in which the layers are created under the root.
    for (const char* name : {"Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"}) {
        GameObject* layer = GameObject::Create(name, root);
        RectTransform* l = layer->transform();
        l->SetAnchorMin({0, 0});
        l->SetAnchorMax({1, 1});
        l->SetSizeDelta({0, 0});
    }
    return root;
}

}  // namespace engine
