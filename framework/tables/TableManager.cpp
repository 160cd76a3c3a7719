/*
 * Splits table text into numbered rows, fetches a table's text and words the position used in
 * messages. RowLines returns views into the text it is given, so that text must outlive the rows.
 * ReadText throws TableLoadError when the asset is not found.
 */
#include "framework/tables/TableManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace Zelt {

std::vector<std::pair<int, std::string_view>> TableManager::RowLines(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        auto nl = text.find('\n', start);
        std::string_view piece = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        pieces.push_back(piece);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    // The closing line is the last non-empty one: trailing line feeds add nothing.
    while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    std::vector<std::pair<int, std::string_view>> rows;
    // Leaves out the first and last lines: A, B, C, D give (2, B) and (3, C), numbered from 1 as
    // in the file. Testing i + 1 < size avoids the unsigned wrap of size - 1 when no pieces
    // remain.
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) rows.emplace_back(int(i) + 1, pieces[i]);
    return rows;
}

std::string TableManager::ReadText(std::string_view path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) throw TableLoadError("table \"" + std::string(path) + "\" not found");
    return asset->bytes;
}

std::string TableManager::Where(std::string_view path, int line) {
    return "table \"" + std::string(path) + "\" line " + std::to_string(line);
}

}  // namespace Zelt
