// Per-node metadata values: a bool, a whole number, a real, a pair of reals, a text, a record
// or a handle to another node.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/record.hpp"
#include "engine/render/geometry.hpp"
#include "engine/scene/node_ref.hpp"

namespace engine {

using MetaValue = std::variant<std::monostate, bool, std::int64_t, double, Vec2, std::string, Record, NodeRef<Node>>;

}  // namespace engine
