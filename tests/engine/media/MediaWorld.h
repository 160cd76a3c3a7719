/*
 * Builds a new world for each test and resets the engine-wide state that would otherwise carry
 * over: content path, loaded resources, recorded audio and time scale. A derived fixture that
 * overrides SetUp or TearDown must call the base version too.
 */
#pragma once
// The shared TestWorld, plus what the media tests need: frames stepped at a chosen dt, the recording audio
// device emptied, resources read from tests/fixtures/media.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/media/Media.h"
#include "engine/time/Clock.h"
#include "engine/time/Engine.h"
#include "support/TestWorld.h"

class MediaWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::TestWorld>();
        std::string content = DRESSUP_FIXTURES;
        content.append("/media");
        engine::Paths::SetContentPath(content);
        engine::Resources::UnloadAll();
        engine::RegisterMediaComponents();
        device = &engine::AudioDevice::UseNull();
        device->Clear();
    }
    void TearDown() override {
        // The world goes first, so its objects are gone before the resources are unloaded.
        world.reset();
        engine::Resources::UnloadAll();
        engine::Time::SetTimeScale(1);
    }
    // Frames(5, 0.1f) is five ticks of 0.1, not one of 0.5.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world->engine().Tick(dt);
    }
    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

    std::unique_ptr<engine::testing::TestWorld> world;
    engine::NullAudioDevice* device = nullptr;
};
