/*
 * Hands the kept callback to a zero-delay timer and empties the slot, so a second close does not
 * run it again.
 */
#include "framework/panels/LeaveRequest.h"

#include "engine/time/Routine.h"

namespace Zelt {

void LeaveRequest::PanelClosed() {
    if (auto left = std::move(left_)) {
        left_ = nullptr;
        engine::After(0, std::move(left));
    }
}

}  // namespace Zelt
