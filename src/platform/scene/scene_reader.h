#pragma once
// Reads a scene or a template file, with its includes and placed templates, into a validated
// description. The object tree is read first and field values after it, once every object is
// known, so that references may point anywhere in the tree.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/json.h"
#include "platform/scene/scene_desc.h"
#include "platform/scene/scene_tree.h"

namespace eng::scene {

class SceneReader {
 public:
  // Prepared templates by name, read (if need be) below the files of `chain`; nullptr while that
  // template is being read itself (a cycle).
  using TemplateSource = std::function<std::shared_ptr<const SceneDesc>(
      std::string_view name, const std::vector<std::string>& chain)>;
  // `outer`: the files whose placements lead to this read, outermost first; empty for a scene
  // or template prepared for itself.
  SceneReader(std::filesystem::path directory, TemplateSource templates,
              std::vector<std::string> outer = {});

  // One read per reader.
  SceneDesc readScene(std::string_view name);
  SceneDesc readTemplate(std::string_view name);

 private:
  enum class Kind { Scene, Template };
  struct PendingComponent {
    int object;
    int component;  // in tables_.components
    const json::Value* entry;
    const std::string* file;
  };

  struct Loaded {
    const json::Value* document = nullptr;
    bool missing = false;
  };

  // The parsed document, or nullptr: when the file is missing (`missing` set, nothing reported)
  // or when it is not valid JSON (reported). Each file is read and parsed once.
  const json::Value* load(const std::string& file, bool& missing);
  void record(const FileStamp& stamp);
  bool templateExists(std::string_view name);
  std::vector<std::string> templateNames() const;

  void readObjectList(const json::Value& document, const std::string& file, int parent);
  void readEntry(const json::Value& entry, const std::string& file, int parent);
  void readObject(const json::Value& entry, const std::string& file, int parent);
  void readInclude(const json::Value& entry, const std::string& file, int parent);
  void placeTemplate(const json::Value& entry, const std::string& file, int parent);
  void readComponentType(const json::Value& entry, const std::string& file, int object);
  // Keys shared by object entries and template placements; false when `key` is none of them.
  bool readSharedKey(const json::Value::Member& member, const std::string& file, int parent,
                     const std::string& path, ObjectDesc& object);
  std::string readName(const json::Value& value, const std::string& file, int parent);
  void splice(const SceneDesc& templ, ObjectDesc root, int parent);
  SceneDesc finish();

  // False, after reporting it, when `next` (an include or a placed template with `below` levels
  // inside it) would nest deeper than kMaxNesting under the current chain.
  bool withinNesting(const std::string& file, json::Position position, const std::string& here,
                     const std::string& what, const std::string& next, int below);
  // False, after reporting it and stopping the read, when `adding` more objects would make more
  // than kMaxSceneObjects.
  bool withinObjectLimit(size_t adding, const std::string& file, json::Position position,
                         const std::string& here, const std::string& what,
                         const std::string* placed);

  void error(std::string_view file, json::Position position, std::string_view objectPath,
             std::string message);
  std::string parentPath(int parent) const {
    return parent < 0 ? std::string() : std::string(tree_.path(parent));
  }

  std::filesystem::path directory_;
  TemplateSource templates_;
  Kind kind_ = Kind::Scene;
  SceneTree tree_;
  SceneTables tables_;
  std::vector<SceneError> errors_;
  std::vector<FileStamp> stamps_;
  std::unordered_set<std::string> stamped_;
  std::deque<json::Document> documents_;  // alive until the fields are read
  std::unordered_map<std::string, Loaded> loaded_;
  std::deque<std::string> fileNames_;  // stable names for pending components
  std::vector<std::string> chain_;     // the outer files, then this read's file and its includes
  int outerFiles_ = 0;
  int nesting_ = 0;
  bool tooDeepWhereRead_ = false;
  bool stopped_ = false;  // at the object limit: nothing more is read
  std::unordered_set<std::string> templatesWithErrorsReported_;
  std::vector<PendingComponent> pending_;
};

}  // namespace eng::scene
