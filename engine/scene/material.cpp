// Material parameters.
#include "engine/scene/material.hpp"

namespace engine {

// Looks up a material's parameters by name, with typed getters built on param. Each getter returns
// its fallback both when the name is absent and when the stored value has another type; nothing is
// converted, so param_real on a stored bool gives the fallback.
const MaterialParam* Material::param(std::string_view name) const {
    auto found = params_.find(name);
    return found == params_.end() ? nullptr : &found->second;
}

bool Material::param_bool(std::string_view name, bool fallback) const {
    const MaterialParam* p = param(name);
    if (const bool* value = p ? std::get_if<bool>(p) : nullptr) return *value;
    return fallback;
}

double Material::param_real(std::string_view name, double fallback) const {
    const MaterialParam* p = param(name);
    if (const double* value = p ? std::get_if<double>(p) : nullptr) return *value;
    return fallback;
}

Vec2 Material::param_pair(std::string_view name, Vec2 fallback) const {
    const MaterialParam* p = param(name);
    if (const Vec2* value = p ? std::get_if<Vec2>(p) : nullptr) return *value;
    return fallback;
}

}  // namespace engine
