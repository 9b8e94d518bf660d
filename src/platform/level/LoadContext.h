// Where the loader is in a level file while fields parse themselves: the file, the JSON path and the field path
// for messages, every problem found so far, and the references that wait until the whole file is built.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Ref.h"

namespace gemshaft {

class Component;
class GameObject;

// Level files keep their keys in the order written, so dumps read like the files they came from.
using Json = nlohmann::ordered_json;

// A key as a JSON path writes it ("Out/Tray" is "Out~1Tray").
std::string EscapePointer(std::string_view key);

class LoadContext {
 public:
  // The prefab instance a message about its prefab file was found in: the instance's object path from the top and
  // where the outermost instance around it is written in the file being loaded. Empty outside instances.
  struct InstanceNote {
    std::string path;      // "Row/RingMaker"
    std::string placedAt;  // "scenes/w.json: /objects/2"
  };
  // How a reference field takes its target once the target is known.
  struct Binding {
    void* slot;                                                          // the Ref<T> being filled in
    void (*assign)(void* slot, Object* target);                          // stores the target
    Object* (*pick)(const std::vector<std::unique_ptr<Component>>& on);  // the wanted component; null: the object
    std::string (*typeName)();                                           // the wanted component class, for messages
  };
  // A reference written in the file: an object path from the file's top, or a prefab by name.
  struct Reference {
    std::string path;
    std::string prefab;
    std::string place;  // "file: /json/path (Type).field", where a problem with it is reported
    InstanceNote note;  // the instance it was written in, for that message
    Binding binding;
    size_t instance;  // the prefab instance it was written in (its path is looked for there first); 0: none
  };

  LoadContext(std::string file, Assets& assets, std::vector<std::string>& errors)
      : file_(std::move(file)), assets_(&assets), errors_(&errors) {}
  LoadContext(const LoadContext&) = delete;
  LoadContext& operator=(const LoadContext&) = delete;

  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  // The prefab instance being read, named after messages about what its prefab file says.
  const InstanceNote& note() const { return note_; }
  // Path of the object being read from the scene's top ("Workshop/RingMaker"), for messages.
  const std::string& objectPath() const { return objectPath_; }
  Assets& assets() const { return *assets_; }

  // Reports a problem at the current place. A problem is said once: the same text at the same place found again
  // (in the prefab file of every instance) is counted but adds no line.
  void Error(std::string_view text);
  // "must be <expected>, got <value>".
  void Expected(std::string_view expected, const Json& got);
  // Reports a problem at another place of the current instance (a file's parse error), or where a reference was
  // written.
  void ErrorAt(const std::string& place, std::string_view text);
  void ErrorAt(const Reference& ref, std::string_view text);
  // Marks this file as not loadable without a message of its own (a prefab it uses has reported its problems).
  void MarkFailed() { failed_ = true; }
  // Takes over the problems of another file this one needs (a prefab it names), but those said here already.
  void Adopt(const LoadContext& other);
  bool failed() const { return failed_; }
  // Problems found so far, those said before included.
  size_t errorCount() const { return found_; }
  std::string Place() const;

  // Extends the JSON path ("/objects/4") or the field path ("(BuyNewThing).cost") until the scope ends.
  class Scope {
   public:
    Scope(std::string& text, std::string_view part) : text_(text), length_(text.size()) { text_ += part; }
    ~Scope() { text_.resize(length_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::string& text_;
    size_t length_;
  };
  [[nodiscard]] Scope Pointer(std::string_view key) { return Scope(pointer_, "/" + EscapePointer(key)); }
  [[nodiscard]] Scope Pointer(size_t index) { return Scope(pointer_, "/" + std::to_string(index)); }
  [[nodiscard]] Scope Field(std::string_view part) { return Scope(field_, part); }

  [[nodiscard]] Scope ObjectPath(std::string_view name) {
    return Scope(objectPath_, (objectPath_.empty() ? "" : "/") + std::string(name));
  }
  // Places the messages elsewhere until the scope ends: another file (an area file of a scene, a prefab an
  // instance is made of) or back in the scene at an instance's overrides.
  class FileScope {
   public:
    FileScope(LoadContext& ctx, InstanceNote note, std::string file, std::string pointer);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

   private:
    LoadContext& ctx_;
    InstanceNote note_;
    std::string file_;
    std::string pointer_;
  };
  [[nodiscard]] FileScope InFile(std::string file) { return FileScope(*this, note_, std::move(file), {}); }
  [[nodiscard]] FileScope At(InstanceNote note, std::string file, std::string pointer) {
    return FileScope(*this, std::move(note), std::move(file), std::move(pointer));
  }

  // The prefab instance whose objects are being read (numbered by the loader from 1); 0 outside instances.
  size_t instance() const { return instance_; }
  void SetInstance(size_t instance) { instance_ = instance; }

  // Reads a reference value (a path, {"prefab": name} or null) and keeps it for resolving after the build.
  void AddReference(const Json& value, Binding binding);
  std::vector<Reference>& references() { return references_; }

 private:
  std::string file_;
  Assets* assets_;
  std::vector<std::string>* errors_;
  std::string pointer_;
  std::string field_;
  InstanceNote note_;
  std::string objectPath_;
  size_t instance_ = 0;
  bool failed_ = false;
  size_t found_ = 0;
  // Each line said, after the place and text it was said for.
  std::vector<std::pair<std::string, std::string>> said_;
  std::vector<Reference> references_;

  void Say(const std::string& place, std::string_view text, const InstanceNote& note);
  bool Said(const std::string& said) const;
};

// A value as messages show it: its JSON text, cut short when long.
std::string Show(const Json& value);

}  // namespace gemshaft
