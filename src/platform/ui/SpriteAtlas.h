// Looks up the sprites of one atlas by name among the runtime's assets, as the game picks pictures by name
// (reward icons, item pictures on the truck's board).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Assets.h"
#include "platform/ui/Sprite.h"

namespace gemshaft {

class SpriteAtlas {
 public:
  SpriteAtlas(const Assets& assets, std::string name) : assets_(&assets), name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // The sprite of that name when it belongs to this atlas, else nullptr.
  Sprite* GetSprite(std::string_view spriteName) const {
    Sprite* s = assets_->Get<Sprite>(spriteName);
    return s != nullptr && s->atlas == name_ ? s : nullptr;
  }

 private:
  const Assets* assets_;
  std::string name_;
};

}  // namespace gemshaft
