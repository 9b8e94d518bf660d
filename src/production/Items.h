// The item kinds the machines make, each told by its tag and kept in its own pool between uses.
#pragma once

#include "frame/PooledItem.h"

namespace gemshaft {

class Diamond final : public PooledItem<&GameComponents::diamondPool> {};
class MeltedDiamond final : public PooledItem<&GameComponents::meltedDiamondPool> {};
class Ring final : public PooledItem<&GameComponents::ringPool> {};
class Necklace final : public PooledItem<&GameComponents::necklacePool> {};
class Earring final : public PooledItem<&GameComponents::earringPool> {};

}  // namespace gemshaft
