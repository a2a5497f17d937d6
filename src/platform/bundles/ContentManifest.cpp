#include "platform/bundles/ContentManifest.h"

#include "platform/json/Json.h"

namespace bundles {

namespace {

bool NamesOneFolder(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

json::Result<ContentManifest> ContentManifest::Parse(std::string_view text) {
    json::Result<ContentManifest> read = json::Read<ContentManifest>(text);
    if (!read) return read;
    if (read->scene.empty()) return json::Error{"scene: the scene name is empty"};
    for (std::size_t i = 0; i < read->bundles.size(); ++i) {
        const BundleEntry& bundle = read->bundles[i];
        const std::string where = "bundles[" + std::to_string(i) + "]";
        if (!NamesOneFolder(bundle.id)) return json::Error{where + ".id: \"" + bundle.id + "\" cannot name a folder"};
        if (!NamesOneFolder(bundle.hash)) {
            return json::Error{where + ".hash: \"" + bundle.hash + "\" cannot name a folder"};
        }
        if (bundle.size < 0) return json::Error{where + ".size: negative"};
    }
    return read;
}

std::string ContentManifest::ToJson() const {
    return json::Write(*this);
}

}  // namespace bundles
