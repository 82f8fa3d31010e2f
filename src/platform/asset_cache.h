// Assets by name with a life cycle: loaded on first use, kept while something alive names them, released
// in one sweep after the frame that retired them. One cache per kind (textures, text, clips, templates).
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sj {

template <class Key, class Value> class AssetCache {
public:
    // The asset under key; on first use `load()` makes it (an empty optional: it could not be loaded).
    // A failed key is remembered, so its one log line is not repeated every frame; that list grows only
    // with names the data gets wrong, never with what the child looks at.
    template <class Load> Value* get(const Key& key, Load&& load) {
        if (auto it = loaded_.find(key); it != loaded_.end()) return &it->second;
        if (failed_.contains(key)) return nullptr;
        std::optional<Value> v = load();
        if (!v) { failed_.insert(key); return nullptr; }
        return &loaded_.emplace(key, std::move(*v)).first->second;
    }

    // Releases every asset that `inUse(key)` no longer claims; returns how many went.
    template <class InUse> size_t release(InUse&& inUse) { return take(inUse).size(); }
    // The same, handing the released assets over (to be used again) instead of dropping them.
    template <class InUse> std::vector<Value> take(InUse&& inUse) {
        std::vector<Value> out;
        for (auto it = loaded_.begin(); it != loaded_.end();) {
            if (inUse(it->first)) { ++it; continue; }
            out.push_back(std::move(it->second));
            it = loaded_.erase(it);
        }
        return out;
    }

    bool known(const Key& key) const { return loaded_.contains(key) || failed_.contains(key); }   // loaded or failed
    const Value* find(const Key& key) const {
        auto it = loaded_.find(key);
        return it == loaded_.end() ? nullptr : &it->second;
    }
    size_t size() const { return loaded_.size(); }
    std::vector<Key> keys() const {
        std::vector<Key> out;
        for (const auto& [k, v] : loaded_) out.push_back(k);
        return out;
    }

private:
    std::map<Key, Value> loaded_;
    std::set<Key> failed_;
};

} // namespace sj
