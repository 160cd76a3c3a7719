#pragma once
// Text assets: the raw bytes of a .txt, .json or .bytes file (tables, skeleton data, attachment lists).
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TextAsset {
public:
    std::string name;
    std::string bytes;  // the file as stored, no decoding

    std::string_view text() const { return bytes; }
};
using TextAssetPtr = std::shared_ptr<TextAsset>;

}  // namespace engine
