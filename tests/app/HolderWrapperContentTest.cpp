/*
 * Searches the shipped JSON content for holder components that stand outside an IOWrapper and
 * fails with the path of each one found. LoneHoldersIn picks the object trees out of a file,
 * FindLoneHolders walks each tree with a flag inherited from the ancestors, and HasComponent
 * answers for a single node. One test proves the search on a small fixture, the other runs it over
 * the content folders; no game world is started.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// The one-object holders whose record names no template: the room can rebuild them only as a part
// of a wrapper, which keeps their records among its parts'.
constexpr const char* kWrappedHolders[] = {"Chair_Beach", "IOHanger", "IOBallStand"};

bool HasComponent(const nlohmann::json& node, std::string_view type) {
  // The shape is checked before the key is read, because indexing a const JSON object with an
  // absent key is undefined; a node without a component array simply has none.
  if (!node.is_object() || !node.contains("components") || !node["components"].is_array()) return false;
  for (const auto& c : node["components"])
    if (c.is_object() && c.value("type", "") == type) return true;
  return false;
}

// The paths of the holders in the object tree that stand outside every wrapper.
void FindLoneHolders(const nlohmann::json& node, bool wrapped, const std::string& where, std::vector<std::string>& out) {
  if (!node.is_object()) return;
  const std::string here = where + "/" + node.value("name", "?");
  // The test uses the flag from the ancestors, not the node's own components: a holder that
  // carries IOWrapper itself is still reported unless a wrapper stands above it.
  for (const char* holder : kWrappedHolders)
    if (HasComponent(node, holder) && !wrapped) out.push_back(here + " (" + holder + ")");
  // Once true it stays true for the whole subtree, so a holder may sit at any depth below its
  // wrapper.
  const bool inside = wrapped || HasComponent(node, "IOWrapper");
  if (node.contains("children") && node["children"].is_array())
    for (const auto& child : node["children"]) FindLoneHolders(child, inside, here, out);
}

std::vector<std::string> LoneHoldersIn(const nlohmann::json& file, const std::string& name) {
  std::vector<std::string> out;
  // Templates get their asset path in the report, while scene objects below get just the file
  // name; a file may have either list, both or neither.
  if (file.contains("assets") && file["assets"].is_array())
    for (const auto& asset : file["assets"])
      if (asset.is_object() && asset.value("kind", "") == "template" && asset.contains("object"))
        FindLoneHolders(asset["object"], false, name + ":" + asset.value("path", "?"), out);
  if (file.contains("objects") && file["objects"].is_array())
    for (const auto& object : file["objects"]) FindLoneHolders(object, false, name, out);
  return out;
}

TEST(HolderWrapperContentTest, AHolderStandingAloneIsFoundAndOneInAWrapperPasses) {
  const auto alone = nlohmann::json::parse(R"({"assets": [
      {"path": "Templates/Chair", "kind": "template", "object": {"name": "Chair", "components": [{"type": "Chair_Beach"}]}},
      {"path": "Templates/Corner", "kind": "template", "object": {"name": "Corner", "components": [{"type": "IOWrapper"}],
       "children": [{"name": "Hanger", "components": [{"type": "IOHanger"}]},
                    {"name": "Stand", "components": [{"type": "IOBallStand"}]}]}}]})");
  // The chair's path is built from "fixture:Templates/Chair", then "/Chair" for the node, then its
  // component. Corner's wrapper sets the flag for both children, so they add nothing.
  EXPECT_EQ(LoneHoldersIn(alone, "fixture"), std::vector<std::string>{"fixture:Templates/Chair/Chair (Chair_Beach)"});
}

TEST(HolderWrapperContentTest, EveryShippedBeachChairHangerAndBallStandIsPartOfAWrapper) {
  std::vector<std::string> lone;
  for (const char* folder : {"assetbundles", "bundles", "scenes"})
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TOVIK_CONTENT) / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      // With exceptions turned off, broken JSON comes back as a discarded value, and the assertion
      // can name the file.
      const auto file = nlohmann::json::parse(in, nullptr, false);
      ASSERT_FALSE(file.is_discarded()) << entry.path();
      // Findings are gathered over all folders first, so one run lists every offender.
      for (auto& found : LoneHoldersIn(file, entry.path().filename().string())) lone.push_back(found);
    }
  EXPECT_TRUE(lone.empty()) << "standing alone, they save records the room cannot rebuild: " << testing::PrintToString(lone);
}

}  // namespace
