/*
 * Holds one process-wide set of tutorial calls, empty until Install replaces the whole set.
 */
#include "framework/panels/GuideHandOver.h"

namespace Zelt {

GuideHandOver& GuideHandOver::Current() {
    static GuideHandOver current;
    return current;
}

void GuideHandOver::Install(GuideHandOver handOver) { Current() = std::move(handOver); }

}  // namespace Zelt
