#pragma once
// What a panel that takes PanelBase::RequestLeave keeps: the asker's `left`, run one frame after the panel's
// own close has run its course (that close may open the hub first), and never when the player stays.
#include <functional>
#include <utility>

namespace Zelt {

class LeaveRequest {
public:
    void Keep(std::function<void()> left) { left_ = std::move(left); }
    // From the panel's OnClosed.
    void PanelClosed();

private:
    std::function<void()> left_;
};

}  // namespace Zelt
