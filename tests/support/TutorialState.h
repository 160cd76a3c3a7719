#pragma once
// The tutorial's state a test boots with. A fresh install starts the tutorial, so every test that boots the
// game and is not about the tutorial sets the finished state first: the save file's "GuideIsFinished" true
// and the preference "GuideNextID" 0 (and the live registry's flag when it is already awake).
#include "engine/core/Scene.h"
#include "engine/storage/SaveFile.h"
#include "framework/storage/VessaData.h"
#include "tutorial/guide/GuideEvent.h"

namespace tutorialstate {

inline void SetFinished() {
    engine::SaveFile::Default().SetBool("GuideIsFinished", true);
    Zelt::VessaData::Instance().SetInt("GuideNextID", 0);
    // Looked up without the singleton, which would log when the start scene is not built yet.
    if (auto* registry = engine::FindObjectOfType<GuideEvent>()) registry->IsFinished = true;
}

}  // namespace tutorialstate
