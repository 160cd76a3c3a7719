#pragma once
// Paths of the test skeletons in tests/fixtures/skeleton.
#include <string>

inline std::string SkeletonFixture(const std::string& rel) {
    std::string path = DRESSUP_FIXTURES;
    path += "/skeleton/";
    path += rel;
    return path;
}
