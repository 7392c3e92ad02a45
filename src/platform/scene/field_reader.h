#pragma once
// Reads the field values of component entries by their reflected types, resolving references
// against the finished scene tree. Every problem is added to the error list; reading goes on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/json.h"
#include "platform/scene/scene_tree.h"

namespace eng::scene {

class FieldReader {
 public:
  using TemplateExists = std::function<bool(std::string_view name)>;
  // Fields, entries and values are added to `tables`, whose components are those of `tree`.
  FieldReader(const SceneTree& tree, SceneTables& tables, TemplateExists templateExists,
              std::vector<SceneError>& errors);

  // Reads every member of a component entry except "type" and "enabled" into the fields of
  // tables.components[component], and reports required references it leaves out.
  void readComponent(const json::Value& entry, int component, std::string_view file,
                     std::string_view objectPath);

 private:
  // Where the value being read is, for messages.
  struct Site {
    std::string_view file;
    std::string_view objectPath;
    std::string_view component;
    std::string field;  // "waves[2].spawn"
    Site at(std::string_view suffix) const;
  };
  // What the declaring field adds to its type.
  struct Constraints {
    bool optional = false;
    const FieldInfo* numbers = nullptr;  // its positive and range apply to the numbers read
  };

  bool read(const json::Value& v, const TypeDesc& type, Constraints constraints, const Site& site,
            PreparedValue& out);
  bool readNumber(const json::Value& v, const TypeDesc& type, Constraints constraints,
                  const Site& site, PreparedValue& out);
  bool readEnum(const json::Value& v, const TypeDesc& type, const Site& site, PreparedValue& out);
  bool readReference(const json::Value& v, const TypeDesc& type, Constraints constraints,
                     const Site& site, PreparedValue& out);
  bool readArray(const json::Value& v, const TypeDesc& type, Constraints constraints,
                 const Site& site, PreparedValue& out);
  bool readRecord(const json::Value& v, const TypeDesc& type, const Site& site, PreparedValue& out);
  void readEventList(const json::Value& v, const Site& site, PreparedField& out);
  bool readEntry(const json::Value& v, const Site& site, PreparedEntry& out);

  // -1 after reporting the problem.
  int resolveObject(std::string_view path, json::Position position, const Site& site);
  int componentOf(int object, const ClassInfo& type) const;
  // The named component type, or nullptr after reporting it.
  const ClassInfo* componentType(std::string_view name, json::Position position, const Site& site);
  // Required references among `fields` that are not in `given`.
  void reportMissingRequired(const std::vector<const FieldInfo*>& fields,
                             const std::vector<std::string_view>& given, json::Position position,
                             const Site& site);

  // Appends values read together (elements, record values, arguments) as one range.
  TableRange addValues(std::vector<PreparedValue>& values);
  const ComponentDesc& componentAt(int object, int index) const;

  bool fail(const Site& site, json::Position position, std::string message);
  bool mismatch(const json::Value& v, const TypeDesc& type, const Site& site);

  const SceneTree& tree_;
  SceneTables& tables_;
  TemplateExists templateExists_;
  std::vector<SceneError>& errors_;
};

}  // namespace eng::scene
