#pragma once
// The framework's callbacks are the engine's comparable Action (engine/core/Action.h): a listener is removed
// by handing the same (target, method) pair, function or key again, and one bound to a freed engine or
// Tracked object reads as gone.
#include "engine/core/Action.h"

namespace Zelt {

using engine::Action;

// Shorthand for binding a member function: Zelt::Bind(this, &MakerPanel::OnGoldChange).
template <class T, class U, class... Args>
Action<Args...> Bind(T* target, void (U::*method)(Args...)) {
    return Action<Args...>(target, method);
}

}  // namespace Zelt
