/*
 * Looks up a property's reference path: a missing key quietly gives empty, while a value of
 * another type gives empty after an error.
 */
#include "engine/core/Properties.h"

namespace engine::props_detail {

std::string RefPath(const nlohmann::json& in, const char* key, TemplateContext& ctx) {
    auto it = in.find(key);
    if (it == in.end()) return {};
    if (!it->is_string()) {
        std::string message = "property \"";
        message.append(key).append("\" must be a path");
        ctx.Error(message);
        return {};
    }
    return it->get<std::string>();
}

}  // namespace engine::props_detail
