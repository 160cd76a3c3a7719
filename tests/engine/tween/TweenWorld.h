/*
 * Gives each tween test an engine world of its own and two ways to advance it: Step at the world's
 * fixed pace, StepDt with a chosen frame length. The creation helpers are static, so free
 * functions can use them, but only while a fixture's world is alive.
 */
#pragma once
// A headless world stepped at 0.1 s a frame, with helpers to make objects to animate.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Clock.h"
#include "support/TestWorld.h"

namespace tweentest {

struct TweenWorld : ::testing::Test {
    engine::testing::TestWorld world{engine::testing::TestWorld::Options{.dt = 0.1f, .canvasRoot = false}};

    static engine::GameObject* NewObject(std::string name = "Box", engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(std::move(name), parent);
    }
    static engine::RectTransform* NewRect(std::string name = "Box", engine::GameObject* parent = nullptr) {
        return NewObject(std::move(name), parent)->transform();
    }
    void Step(int frames = 1) { world.Step(frames); }
    void StepDt(float dt) { world.engine().Tick(dt); }
    static std::int64_t Frame() { return engine::Time::frameCount(); }
};

}  // namespace tweentest
