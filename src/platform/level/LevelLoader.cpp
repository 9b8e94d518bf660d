#include "platform/level/LevelLoader.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/DumpContext.h"
#include "platform/level/Fields.h"
#include "platform/level/JsonText.h"

namespace gemshaft {
namespace {

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Reports keys of `j` that are not in `known`, listing the known ones.
void CheckKeys(const Json& j, std::initializer_list<std::string_view> known, LoadContext& ctx) {
  for (const auto& [key, value] : j.items()) {
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    std::string names;
    for (std::string_view k : known) names += (names.empty() ? "" : ", ") + std::string(k);
    ctx.Error("unknown key \"" + key + "\"; keys are " + names);
  }
}

const char kPrefabHolderName[] = "(prefab templates)";

// The parsed text; a discarded value after reporting why it is not level data's JSON.
Json Parse(const std::string& text, const std::string& file, LoadContext& ctx) {
  std::string problem;
  Json json = ParseJsonText(text, problem);
  if (json.is_discarded()) ctx.ErrorAt(file, problem);
  return json;
}

}  // namespace

struct LevelLoader::Staged {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};
  std::vector<std::unique_ptr<Component>> components;
  std::vector<bool> enabled;
  std::deque<Staged> children;  // a deque: growing it keeps the places of the staged objects
  GameObject* built = nullptr;
};

struct LevelLoader::Pending {
  Pending(std::string file, std::string prefab, Assets& assets)
      : file(std::move(file)), prefabName(std::move(prefab)), ctx(this->file, assets, errors) {}

  std::string file;        // as messages name it
  std::string prefabName;  // set for a prefab file
  std::string text;
  bool haveText = false;
  int steps = 0;
  bool namesRefused = false;  // an object's name was refused: paths to it would be reported missing for its sake
  // The file, then the area files it includes, in the order their objects join the scene.
  struct Part {
    std::string file;
    Json json;
  };
  std::vector<Part> parts;
  std::vector<std::string> errors;
  LoadContext ctx;
  std::deque<Staged> roots;
  // Where each reference of ctx points, found while staging.
  struct Target {
    Staged* object = nullptr;     // an object of this file
    Object* component = nullptr;  // a component of this file (not yet in the runtime)
    Ref<Object> outside;          // a prefab template or one of its components
  };
  std::vector<Target> targets;
  // The prefab instances staged, numbered from 1 by their place here: a reference written in one looks for
  // its path in the instance first ("Maker/Out" is the instance's own Out), then in the instances around it,
  // then in the scene.
  struct InstanceScope {
    Staged* root;
    std::string prefab;
    size_t outer;  // 0: the scene
  };
  std::vector<InstanceScope> instances;
  GameObject* root = nullptr;  // a prefab's template once built
};

void LevelLoader::PendingDeleter::operator()(Pending* pending) const {
  delete pending;
}

LevelLoader::LevelLoader(Runtime& runtime) : runtime_(runtime) {
  RegisterPlatformComponents(components_);
}
LevelLoader::~LevelLoader() = default;

// ---- steps -------------------------------------------------------------------------------------------------------

LevelLoader::PendingLoad LevelLoader::Begin(const std::string& file) {
  return PendingLoad(new Pending(dataDirectory_ + "/" + file, {}, runtime_.assets()));
}

int LevelLoader::StepsDone(const Pending& pending) {
  return pending.steps;
}

const std::vector<std::string>& LevelLoader::Errors(const Pending& pending) {
  return pending.errors;
}

int LevelLoader::Step(Pending& pending) {
  if (pending.ctx.failed() || pending.steps == kSteps) return pending.steps;
  switch (pending.steps) {
    case 0:
      if (!pending.haveText && !ReadFile(pending.file, pending.text)) {
        pending.ctx.Error("the file cannot be read");
        break;
      }
      pending.parts.push_back({pending.file, Parse(pending.text, pending.file, pending.ctx)});
      pending.text.clear();
      if (pending.prefabName.empty()) ReadIncludes(pending);
      break;
    case 1:
      Stage(pending);
      break;
    default:
      Build(pending);
      break;
  }
  return ++pending.steps;
}

std::vector<std::string> LevelLoader::LoadScene(const std::string& file) {
  PendingLoad pending = Begin(file);
  while (Step(*pending) < kSteps && !pending->ctx.failed()) {
  }
  return pending->errors;
}

LevelLoader::PendingLoad LevelLoader::BeginText(std::string_view text, const std::string& file) {
  PendingLoad pending(new Pending(file, {}, runtime_.assets()));
  pending->text = text;
  pending->haveText = true;
  return pending;
}

std::vector<std::string> LevelLoader::LoadSceneText(std::string_view text, const std::string& file) {
  PendingLoad pending = BeginText(text, file);
  while (Step(*pending) < kSteps && !pending->ctx.failed()) {
  }
  return pending->errors;
}

void LevelLoader::ReadIncludes(Pending& pending) {
  LoadContext& ctx = pending.ctx;
  const Json& j = pending.parts[0].json;
  if (ctx.failed() || !j.is_object() || !j.contains("include")) return;
  const Json include = j["include"];  // a copy: the list of parts grows below
  auto scope = ctx.Pointer("include");
  if (!include.is_array()) {
    ctx.Expected("an array of area files and folders (\"scenes/workshop/\")", include);
    return;
  }
  std::vector<std::string> files = {pending.file};
  auto add = [&](std::string file) {
    std::string text;
    if (std::find(files.begin(), files.end(), file) != files.end()) {
      ctx.Error(file + " is included twice");
    } else if (!ReadFile(file, text)) {
      ctx.Error(file + " cannot be read");
    } else {
      pending.parts.push_back({file, Parse(text, file, ctx)});
    }
    files.push_back(std::move(file));
  };
  for (size_t i = 0; i < include.size(); ++i) {
    auto at = ctx.Pointer(i);
    const Json& entry = include[i];
    if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
      ctx.Expected("a file or folder under the data folder", entry);
      continue;
    }
    const std::string& name = entry.get_ref<const std::string&>();
    std::string path = dataDirectory_ + "/" + name;
    if (name.back() != '/') {
      add(std::move(path));
      continue;
    }
    // A folder brings its .json files in name order, so an area is added without touching a shared list.
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(path, error)) {
      if (e.path().extension() == ".json") found.push_back(path + e.path().filename().string());
    }
    if (error) ctx.Error("the folder " + path + " cannot be read");
    std::sort(found.begin(), found.end());
    for (std::string& file : found) add(std::move(file));
  }
}

// ---- staging -----------------------------------------------------------------------------------------------------

void LevelLoader::Stage(Pending& pending) {
  if (loading_.empty()) failed_.clear();
  LoadContext& ctx = pending.ctx;
  if (!pending.prefabName.empty()) {
    StageObject(pending.parts[0].json, pending.roots.emplace_back(), pending, pending.prefabName, nullptr, {});
  }
  for (size_t part = 0; pending.prefabName.empty() && part < pending.parts.size(); ++part) {
    auto file = ctx.InFile(pending.parts[part].file);
    const Json& j = pending.parts[part].json;
    const bool top = part == 0;
    if (!j.is_object()) {
      ctx.Expected("an object with an \"objects\" array", j);
      continue;
    }
    CheckKeys(j,
              top ? std::initializer_list<std::string_view>{"objects", "include"}
                  : std::initializer_list<std::string_view>{"objects"},
              ctx);
    auto objects = j.find("objects");
    if (objects == j.end() && top && j.contains("include")) continue;
    if (objects == j.end() || !objects->is_array()) {
      ctx.Error("a scene needs an \"objects\" array");
      continue;
    }
    auto scope = ctx.Pointer("objects");
    for (size_t i = 0; i < objects->size(); ++i) {
      auto at = ctx.Pointer(i);
      StageObject((*objects)[i], pending.roots.emplace_back(), pending, {}, nullptr, {});
    }
  }
  pending.parts.clear();
  Resolve(pending);
}

namespace {

const Json kNoKeys = Json::object();

// A name is one step of a path: "/" inside it would make the object unreachable by any path.
// False when the name is refused.
bool ParseName(const Json& j, std::string& name, LoadContext& ctx) {
  auto scope = ctx.Pointer("name");
  if (j.is_string() &&
      (j.get_ref<const std::string&>().empty() || j.get_ref<const std::string&>().find('/') != std::string::npos)) {
    ctx.Expected("a name that is not empty and holds no \"/\" (paths put it between names)", j);
    return false;
  }
  size_t before = ctx.errorCount();
  FieldCodec<std::string>::Parse(name, j, ctx);
  return ctx.errorCount() == before;
}

// Reports what a component's own checks find, at the current place.
void CheckComponent(const ComponentType& type, const std::string& typeName, Component& component, LoadContext& ctx) {
  LevelChecks problems;
  type.Check(component, problems);
  auto at = ctx.Field("(" + typeName + ")");
  for (const LevelProblem& p : problems) {
    auto scope = ctx.Field("." + p.field);
    ctx.Error(p.text);
  }
}

}  // namespace

void LevelLoader::StageProperties(const Json& j, Staged& out, LoadContext& ctx) {
  auto value = [&](const char* key, auto& member) {
    if (auto it = j.find(key); it != j.end()) {
      auto scope = ctx.Pointer(key);
      FieldCodec<std::remove_reference_t<decltype(member)>>::Parse(member, *it, ctx);
    }
  };
  value("tag", out.tag);
  value("active", out.active);
  value("position", out.position);
  value("rotation", out.rotation);
  value("scale", out.scale);
  if (auto it = j.find("layer"); it != j.end()) {
    auto scope = ctx.Pointer("layer");
    int layer = 0;
    FieldCodec<int>::Parse(layer, *it, ctx);
    if (layer < 0 || layer > 31) {
      ctx.Expected("a layer from 0 to 31", *it);
    } else {
      out.layer = layer;
    }
  }
}

// What the scene says about one instance of a prefab: changes to the objects the prefab file holds.
struct LevelLoader::Instance {
  struct Override {
    std::string path;     // of the object inside the prefab, from its root ("" is the root)
    const Json* block;    // {"position": ..., "fields": {"Type": {...}}, "children": [...], ...}
    std::string pointer;  // where the block is in the scene file
    bool used = false;
  };
  // An instance that the prefab places inside itself, by its path in the prefab (counted through the instances
  // between): an override of this instance that reaches in and finds nothing missed inside that prefab.
  struct Nested {
    std::string path;
    std::string prefab;
    bool read = false;  // its file was read: when it was not, that is the one problem to report
  };
  std::string prefab;
  LoadContext::InstanceNote outside;  // the note of the place the instance is written in, for messages there
  std::string file;
  std::vector<Override> overrides;
  Instance* outer = nullptr;  // the instance whose prefab places this one; null when a scene does
  std::string relative;       // this instance's path inside the outer one's prefab
  std::vector<Nested> nested;

  Override* Find(const std::string& path) {
    for (Override& o : overrides) {
      if (o.path == path) return &o;
    }
    return nullptr;
  }
};

void LevelLoader::StageObject(const Json& j, Staged& out, Pending& pending, const std::string& prefabName,
                              Instance* instance, const std::string& relative) {
  LoadContext& ctx = pending.ctx;
  if (!j.is_object()) {
    ctx.Expected("an object", j);
    return;
  }
  if (prefabName.empty() && j.contains("prefab")) {
    StageInstance(j, out, pending, instance, relative);
    return;
  }
  CheckKeys(j, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"}, ctx);
  if (auto it = j.find("name"); it != j.end()) {
    if (!ParseName(*it, out.name, ctx)) {
      pending.namesRefused = true;
    } else if (!prefabName.empty() && out.name != prefabName) {
      auto scope = ctx.Pointer("name");
      ctx.Expected("the prefab's own name \"" + prefabName + "\"", *it);
    }
  } else if (!prefabName.empty()) {
    out.name = prefabName;
  } else {
    ctx.Error("an object needs a \"name\"");
  }
  StageProperties(j, out, ctx);

  // The overrides of this object, innermost first: the one of the instance it is in, then those of the instances
  // around that one, which reach it by its path through the inner prefab ("Sign/Label"). Their keys replace the
  // prefab's and each other's in that order; their fields replace the fields one by one.
  struct Layer {
    Instance* instance;
    Instance::Override* over;
    std::string path;  // of the object inside that instance's prefab
    const Json* fields = nullptr;
    const Json* classes = nullptr;
    std::vector<std::string> overridden;  // component types whose fields this override has set
    std::vector<std::string> reclassed;   // component types this override has made as another class
  };
  std::vector<Layer> layers;
  std::string inside = relative;
  for (Instance* in = instance; in != nullptr; in = in->outer) {
    if (Instance::Override* o = in->Find(inside)) layers.push_back({in, o, inside, nullptr, nullptr, {}, {}});
    inside = in->relative + (inside.empty() ? "" : "/" + inside);
  }
  auto atLayer = [&](const Layer& layer, const std::string& pointer = {}) {
    return ctx.At(layer.instance->outside, layer.instance->file, layer.over->pointer + pointer);
  };
  for (Layer& layer : layers) {
    layer.over->used = true;
    auto at = atLayer(layer);
    const Json& block = *layer.over->block;
    if (auto it = block.find("name"); it != block.end())
      if (!ParseName(*it, out.name, ctx)) pending.namesRefused = true;
    StageProperties(block, out, ctx);
    // The override's changes to components, keyed by the component types.
    auto byType = [&](const char* key, std::string_view expected) -> const Json* {
      auto it = block.find(key);
      if (it == block.end()) return nullptr;
      if (it->is_object()) return &*it;
      auto scope = ctx.Pointer(key);
      ctx.Expected(expected, *it);
      return nullptr;
    };
    layer.fields = byType("fields", "an object of components' fields by type ({\"Spawner\": {\"delay\": 2}})");
    layer.classes =
        byType("classes", "an object of classes by the prefab's class ({\"RingMaker\": \"NecklaceMaker\"})");
  }
  auto path = ctx.ObjectPath(out.name);

  if (auto it = j.find("components"); it != j.end()) {
    auto scope = ctx.Pointer("components");
    if (!it->is_array()) ctx.Expected("an array of components", *it);
    for (size_t i = 0; it->is_array() && i < it->size(); ++i) {
      auto at = ctx.Pointer(i);
      const Json& c = (*it)[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        ctx.Expected("a component {\"type\": name, \"enabled\": true, \"fields\": {...}}", c);
        continue;
      }
      CheckKeys(c, {"type", "enabled", "fields"}, ctx);
      const std::string& written = c["type"].get_ref<const std::string&>();
      std::string typeName = written;
      const ComponentType* type = components_.Find(typeName);
      if (type == nullptr) {
        ctx.Error("unknown component type \"" + typeName + "\"");
        continue;
      }
      // The first component of a type may be made as a sibling class (the necklace maker from the ring maker's
      // prefab): the family's fields read the same, only the behaviour differs. Each override names the class
      // as the overrides inside it have left it, and its fields by the class it makes.
      std::vector<std::string> seenAs(layers.size());
      bool refused = false;
      for (size_t k = 0; k < layers.size() && !refused; ++k) {
        Layer& layer = layers[k];
        if (layer.classes != nullptr && layer.classes->contains(typeName) &&
            std::find(layer.reclassed.begin(), layer.reclassed.end(), typeName) == layer.reclassed.end()) {
          layer.reclassed.push_back(typeName);
          auto place = atLayer(layer, "/classes/" + EscapePointer(typeName));
          const Json& named = (*layer.classes)[typeName];
          const ComponentType* sibling =
              named.is_string() ? components_.Find(named.get_ref<const std::string&>()) : nullptr;
          if (sibling == nullptr) {
            ctx.Expected("the name of a component class", named);
            refused = true;
          } else if (type->base() == KeyOf<Component>() || !sibling->Is(type->base())) {
            ctx.Error(named.get<std::string>() + " cannot stand in for " + typeName +
                      ": an instance may only make a component as another class of the same base class");
            refused = true;
          } else {
            type = sibling;
            typeName = named.get<std::string>();
          }
        }
        seenAs[k] = typeName;
      }
      if (refused) continue;
      std::unique_ptr<Component> component = type->Create();
      bool enabled = true;
      if (auto e = c.find("enabled"); e != c.end()) {
        auto key = ctx.Pointer("enabled");
        FieldCodec<bool>::Parse(enabled, *e, ctx);
      }
      // The first component of a type takes each override's fields for that type.
      std::vector<const Json*> sets(layers.size(), nullptr);
      size_t last = layers.size();  // the outermost override that sets fields of this component
      for (size_t k = 0; k < layers.size(); ++k) {
        Layer& layer = layers[k];
        if (layer.fields != nullptr && layer.fields->contains(seenAs[k]) &&
            std::find(layer.overridden.begin(), layer.overridden.end(), seenAs[k]) == layer.overridden.end()) {
          sets[k] = &(*layer.fields)[seenAs[k]];
          layer.overridden.push_back(seenAs[k]);
          last = k;
        }
      }
      // Each field is read once, from where it is finally written, so a replaced reference is never looked for.
      Json kept;
      auto finalOnes = [&](const Json& written, size_t from) -> const Json& {
        if (!written.is_object()) return written;
        bool replaced = false;
        for (size_t k = from; k < sets.size(); ++k) replaced = replaced || (sets[k] != nullptr && sets[k]->is_object());
        if (!replaced) return written;
        kept = written;
        for (size_t k = from; k < sets.size(); ++k) {
          if (sets[k] == nullptr || !sets[k]->is_object()) continue;
          for (const auto& [key, value] : sets[k]->items()) kept.erase(key);
        }
        return kept;
      };
      // A component whose fields were refused holds defaults in their place: its checks would only report those.
      const size_t errorsBefore = ctx.errorCount();
      if (auto f = c.find("fields"); f != c.end()) {
        // Named as the file writes it: a mistake there is the same one whatever class an instance made.
        auto field = ctx.Field("(" + written + ")");
        ParseFields(type->fields(), *component, finalOnes(*f, 0), ctx);
      }
      for (size_t k = 0; k < layers.size(); ++k) {
        if (sets[k] == nullptr) continue;
        auto place = atLayer(layers[k], "/fields/" + EscapePointer(seenAs[k]));
        auto field = ctx.Field("(" + seenAs[k] + ")");
        ParseFields(type->fields(), *component, finalOnes(*sets[k], k + 1), ctx);
      }
      if (ctx.errorCount() == errorsBefore) {
        if (last < layers.size()) {
          auto place = atLayer(layers[last], "/fields/" + EscapePointer(seenAs[last]));
          CheckComponent(*type, typeName, *component, ctx);
        } else {
          CheckComponent(*type, typeName, *component, ctx);
        }
      }
      out.components.push_back(std::move(component));
      out.enabled.push_back(enabled);
    }
  }
  for (const Layer& layer : layers) {
    auto unmatched = [&](const Json* named, const std::vector<std::string>& matched, const std::string& key) {
      for (const auto& [typeName, value] : (named != nullptr ? *named : kNoKeys).items()) {
        if (std::find(matched.begin(), matched.end(), typeName) != matched.end()) continue;
        auto at = atLayer(layer, "/" + key + "/" + EscapePointer(typeName));
        const std::string& prefab = layer.instance->prefab;
        ctx.Error("\"" + (layer.path.empty() ? prefab : layer.path) + "\" of prefab \"" + prefab + "\" has no " +
                  typeName + " component");
      }
    };
    unmatched(layer.classes, layer.reclassed, "classes");
    unmatched(layer.fields, layer.overridden, "fields");
  }

  if (auto it = j.find("children"); it != j.end()) {
    auto scope = ctx.Pointer("children");
    if (!it->is_array()) {
      ctx.Expected("an array of objects", *it);
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        auto at = ctx.Pointer(i);
        const Json& child = (*it)[i];
        // An instance without a name is named after its prefab, and overrides reach it by that name.
        std::string name;
        for (const char* key : {"name", "prefab"}) {
          if (name.empty() && child.is_object() && child.contains(key) && child[key].is_string()) name = child[key];
        }
        StageObject(child, out.children.emplace_back(), pending, {}, instance,
                    relative.empty() ? name : relative + "/" + name);
      }
    }
  }
  // Extra children the overrides add; they belong to the instance, so their references look there first too.
  for (const Layer& layer : layers) {
    if (!layer.over->block->contains("children")) continue;
    auto at = atLayer(layer, "/children");
    const Json& extra = (*layer.over->block)["children"];
    if (!extra.is_array()) {
      ctx.Expected("an array of objects", extra);
      continue;
    }
    for (size_t i = 0; i < extra.size(); ++i) {
      auto index = ctx.Pointer(i);
      StageObject(extra[i], out.children.emplace_back(), pending, {}, nullptr, {});
    }
  }
}

void LevelLoader::StageInstance(const Json& j, Staged& out, Pending& pending, Instance* outer,
                                const std::string& relative) {
  LoadContext& ctx = pending.ctx;
  CheckKeys(j,
            {"prefab", "name", "tag", "layer", "active", "position", "rotation", "scale", "classes", "fields",
             "children", "overrides"},
            ctx);
  const Json& named = j["prefab"];
  if (!named.is_string() || named.get_ref<const std::string&>().empty()) {
    auto scope = ctx.Pointer("prefab");
    ctx.Expected("the name of a prefab in " + dataDirectory_ + "/prefabs/", named);
    return;
  }
  const std::string& prefab = named.get_ref<const std::string&>();
  Instance instance{prefab, ctx.note(), ctx.file(), {{"", &j, ctx.pointer()}}, outer, relative, {}};
  // The instances around this one note where it sits in their prefabs.
  std::vector<std::pair<Instance*, size_t>> noted;
  std::string inside = relative;
  for (Instance* in = outer; in != nullptr; inside = in->relative + "/" + inside, in = in->outer) {
    noted.emplace_back(in, in->nested.size());
    in->nested.push_back({inside, prefab});
  }
  if (auto it = j.find("overrides"); it != j.end()) {
    auto scope = ctx.Pointer("overrides");
    if (!it->is_object()) ctx.Expected("an object of changes by object path inside the prefab", *it);
    for (const auto& [path, block] : (it->is_object() ? *it : kNoKeys).items()) {
      auto at = ctx.Pointer(path);
      if (!block.is_object() || path.empty()) {
        ctx.Expected("an object path inside the prefab with an object of changes", Json{{path, block}});
        continue;
      }
      CheckKeys(block,
                {"name", "tag", "layer", "active", "position", "rotation", "scale", "classes", "fields", "children"},
                ctx);
      instance.overrides.push_back({path, &block, ctx.pointer()});
    }
  }

  auto scope = ctx.Pointer("prefab");
  if (auto it = std::find(loading_.begin(), loading_.end(), prefab); it != loading_.end()) {
    std::string cycle;
    for (; it != loading_.end(); ++it) cycle += *it + " -> ";
    ctx.Error("prefab cycle " + cycle + prefab);
    return;
  }
  std::string file = dataDirectory_ + "/prefabs/" + prefab + ".json";
  std::string text;
  if (!ReadFile(file, text)) {
    ctx.Error("no prefab \"" + prefab + "\" (" + file + " cannot be read)");
    return;
  }
  // Messages about what the prefab file says are said at their place in it, once for all its instances, naming
  // the first instance they were found in.
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : prefab;
  LoadContext::InstanceNote note{
      ctx.objectPath() + (ctx.objectPath().empty() ? "" : "/") + name,
      instance.outside.path.empty() ? instance.file + ": " + instance.overrides[0].pointer : instance.outside.placedAt};
  bool refusedInside = false;
  {
    auto in = ctx.At(std::move(note), file, {});
    Json json = Parse(text, file, ctx);
    if (json.is_discarded()) return;
    for (auto [in, index] : noted) in->nested[index].read = true;
    pending.instances.push_back({&out, prefab, ctx.instance()});
    size_t outer = ctx.instance();
    ctx.SetInstance(pending.instances.size());
    loading_.push_back(prefab);
    const bool refusedBefore = std::exchange(pending.namesRefused, false);
    StageObject(json, out, pending, prefab, &instance, {});
    refusedInside = pending.namesRefused;
    pending.namesRefused = refusedBefore || refusedInside;
    loading_.pop_back();
    ctx.SetInstance(outer);
  }
  // A name refused inside the prefab is the cause of every override of its object that finds nothing.
  for (const Instance::Override& o : instance.overrides) {
    if (o.used || refusedInside) continue;
    // An override that reaches into an instance the prefab places missed inside that instance's prefab.
    const Instance::Nested* into = nullptr;
    for (const Instance::Nested& n : instance.nested) {
      const bool at = o.path.compare(0, n.path.size(), n.path) == 0 &&
                      (o.path.size() == n.path.size() || o.path[n.path.size()] == '/');
      if (at && (into == nullptr || n.path.size() > into->path.size())) into = &n;
    }
    if (into != nullptr && !into->read) continue;  // that instance's own problem is the one to report
    std::string text = "prefab \"" + prefab + "\" has no object \"" + o.path + "\"";
    if (into != nullptr && o.path.size() > into->path.size()) {
      text += ": \"" + into->path + "\" is an instance of prefab \"" + into->prefab + "\", which has no object \"" +
              o.path.substr(into->path.size() + 1) + "\"";
    }
    auto at = ctx.At(instance.outside, instance.file, o.pointer);
    ctx.Error(text);
  }
}

namespace {
// The object at `path` below `roots`. A step that two siblings' names match sets `ambiguous` to the path up to it:
// which of them is meant is then a guess, so the reference is refused rather than bound to the first.
template <class Nodes>
typename Nodes::value_type* FindStaged(Nodes& roots, std::string_view path, std::string& ambiguous) {
  using Node = typename Nodes::value_type;
  Nodes* level = &roots;
  Node* at = nullptr;
  const std::string_view whole = path;
  while (true) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    auto named = [&](const Node& n) { return n.name == part; };
    auto it = std::find_if(level->begin(), level->end(), named);
    if (it == level->end()) return nullptr;
    if (std::find_if(std::next(it), level->end(), named) != level->end()) {
      ambiguous = whole.substr(0, static_cast<size_t>(part.end() - whole.begin()));
      return nullptr;
    }
    at = &*it;
    if (slash == std::string_view::npos) return at;
    path = path.substr(slash + 1);
    level = &at->children;
  }
}
}  // namespace

LevelLoader::Staged* LevelLoader::Find(Pending& pending, const LoadContext::Reference& ref, std::string& ambiguous) {
  for (size_t at = ref.instance; at != 0; at = pending.instances[at - 1].outer) {
    const Pending::InstanceScope& in = pending.instances[at - 1];
    std::string_view path = ref.path;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    if (first != in.prefab && first != in.root->name) continue;
    if (slash == std::string_view::npos) return in.root;
    if (Staged* found = FindStaged(in.root->children, path.substr(slash + 1), ambiguous)) return found;
    if (!ambiguous.empty()) {
      ambiguous = std::string(first) + "/" + ambiguous;
      return nullptr;
    }
  }
  return FindStaged(pending.roots, ref.path, ambiguous);
}

void LevelLoader::Resolve(Pending& pending) {
  // A refused name is the cause of every reference to its object that would fail now: report it alone.
  if (pending.namesRefused) return;
  LoadContext& ctx = pending.ctx;
  auto& refs = ctx.references();
  pending.targets.resize(refs.size());
  for (size_t i = 0; i < refs.size(); ++i) {
    const LoadContext::Reference& ref = refs[i];
    Pending::Target& target = pending.targets[i];
    const LoadContext::Binding& b = ref.binding;
    if (!ref.prefab.empty()) {
      GameObject* prefab = PrefabFor(ref.prefab, &ref, ctx);
      if (prefab == nullptr) continue;
      Object* picked = b.pick == nullptr ? prefab : b.pick(prefab->components());
      if (picked == nullptr) {
        ctx.ErrorAt(ref, "prefab \"" + ref.prefab + "\" has no " + b.typeName() + " component");
      }
      target.outside = picked;
      continue;
    }
    std::string ambiguous;
    Staged* object = Find(pending, ref, ambiguous);
    if (!ambiguous.empty()) {
      ctx.ErrorAt(ref, "\"" + ambiguous + "\" names more than one object; give the one \"" + ref.path +
                           "\" means a name its siblings do not share");
    } else if (object == nullptr) {
      ctx.ErrorAt(ref, "no object at \"" + ref.path + "\"");
    } else if (b.pick == nullptr) {
      target.object = object;
    } else if ((target.component = b.pick(object->components)) == nullptr) {
      ctx.ErrorAt(ref, "\"" + ref.path + "\" has no " + b.typeName() + " component");
    }
  }
}

// ---- prefabs -----------------------------------------------------------------------------------------------------

GameObject* LevelLoader::Prefab(const std::string& name, std::vector<std::string>& errors) {
  if (loading_.empty()) failed_.clear();
  LoadContext ctx({}, runtime_.assets(), errors);
  return PrefabFor(name, nullptr, ctx);
}

GameObject* LevelLoader::PrefabFor(const std::string& name, const LoadContext::Reference* from, LoadContext& ctx) {
  if (auto it = prefabs_.find(name); it != prefabs_.end() && it->second) return it->second.get();
  if (std::find(failed_.begin(), failed_.end(), name) != failed_.end()) {
    ctx.MarkFailed();
    return nullptr;
  }
  if (auto it = std::find(loading_.begin(), loading_.end(), name); it != loading_.end()) {
    std::string cycle;
    for (; it != loading_.end(); ++it) cycle += *it + " -> ";
    if (from == nullptr) {
      ctx.ErrorAt(dataDirectory_ + "/prefabs/" + name + ".json", "prefab cycle " + cycle + name);
    } else {
      ctx.ErrorAt(*from, "prefab cycle " + cycle + name);
    }
    return nullptr;
  }
  Pending pending(dataDirectory_ + "/prefabs/" + name + ".json", name, runtime_.assets());
  if (!ReadFile(pending.file, pending.text)) {
    if (from == nullptr) {
      ctx.ErrorAt(pending.file, "the file cannot be read");
    } else {
      ctx.ErrorAt(*from, "no prefab \"" + name + "\" (" + pending.file + " cannot be read)");
    }
    failed_.push_back(name);
    return nullptr;
  }
  pending.haveText = true;
  loading_.push_back(name);
  while (Step(pending) < kSteps && !pending.ctx.failed()) {
  }
  loading_.pop_back();
  if (pending.ctx.failed()) {
    ctx.Adopt(pending.ctx);
    failed_.push_back(name);
    return nullptr;
  }
  prefabs_[name] = pending.root;
  return pending.root;
}

GameObject& LevelLoader::PrefabHolder() {
  if (!holder_) {
    GameObject& holder = runtime_.CreateGameObject(kPrefabHolderName);
    runtime_.DontDestroyOnLoad(holder);
    holder.SetActive(false);
    holder_ = holder;
  }
  return *holder_;
}

// ---- building ----------------------------------------------------------------------------------------------------

void LevelLoader::Build(Pending& pending) {
  Runtime::Scope current(runtime_);  // loads run with their runtime as the current one, as frames do
  Runtime::ActivationBatch batch(runtime_);
  GameObject* parent = pending.prefabName.empty() ? nullptr : &PrefabHolder();
  for (Staged& root : pending.roots) BuildObject(root, parent);
  if (!pending.prefabName.empty()) pending.root = pending.roots[0].built;
  auto& refs = pending.ctx.references();
  for (size_t i = 0; i < refs.size(); ++i) {
    const Pending::Target& t = pending.targets[i];
    Object* target = t.object != nullptr ? t.object->built : t.component != nullptr ? t.component : t.outside.get();
    refs[i].binding.assign(refs[i].binding.slot, target);
  }
  for (Staged& root : pending.roots) runtime_.TakeRoomIn(*root.built);
  pending.roots.clear();
}

GameObject& LevelLoader::BuildObject(Staged& staged, GameObject* parent) {
  GameObject& o = runtime_.CreateGameObject(std::move(staged.name), parent != nullptr ? &parent->transform() : nullptr);
  o.SetTag(std::move(staged.tag));
  o.SetLayer(staged.layer);
  o.transform().SetLocalPosition(staged.position);
  o.transform().SetLocalRotation(staged.rotation);
  o.transform().SetLocalScale(staged.scale);
  if (!staged.active) o.SetActive(false);
  for (size_t i = 0; i < staged.components.size(); ++i) {
    Component& c = o.AddComponent(std::move(staged.components[i]));
    if (!staged.enabled[i]) c.SetEnabled(false);
  }
  for (Staged& child : staged.children) BuildObject(child, &o);
  staged.built = &o;
  return o;
}

// ---- dumping -----------------------------------------------------------------------------------------------------

Json LevelLoader::Dump(const Scene& scene, bool withState) const {
  Json objects = Json::array();
  for (const Transform* root : scene.roots) {
    const GameObject& o = root->gameObject();
    if (&o != holder_.get() && !o.destroyed()) objects.push_back(DumpObject(o, withState));
  }
  return Json{{"objects", std::move(objects)}};
}

Json LevelLoader::Dump(const GameObject& tree, bool withState) const {
  return DumpObject(tree, withState);
}

Json LevelLoader::DumpObject(const GameObject& o, bool withState) const {
  DumpContext dc(holder_.get());
  const Transform& t = o.transform();
  Json out = Json::object();
  out["name"] = o.name();
  out["tag"] = o.tag();
  out["layer"] = o.layer();
  out["active"] = o.activeSelf();
  out["position"] = FieldCodec<Vector3>::Dump(t.localPosition(), dc);
  out["rotation"] = FieldCodec<Quaternion>::Dump(t.localRotation(), dc);
  out["scale"] = FieldCodec<Vector3>::Dump(t.localScale(), dc);
  Json components = Json::array();
  for (const auto& c : o.components()) {
    if (c->destroyed()) continue;
    const std::string* name = components_.NameOf(c->componentType());
    Json entry = Json::object();
    entry["type"] = name != nullptr ? *name : std::string(c->componentType().className());
    entry["enabled"] = c->enabled();
    entry["fields"] = DumpFields(c->componentType().fields(), *c, dc);
    if (withState && !c->componentType().state().empty()) {
      entry["state"] = DumpFields(c->componentType().state(), *c, dc);
    }
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  Json children = Json::array();
  for (const Transform* child : t.children()) {
    if (!child->gameObject().destroyed()) children.push_back(DumpObject(child->gameObject(), withState));
  }
  out["children"] = std::move(children);
  return out;
}

}  // namespace gemshaft
