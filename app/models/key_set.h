#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace app {

// A logical key, independent of the keyboard layout and of the modifiers held.
using KeyId = std::int64_t;

// The keys of one shortcut. Compared as a set, but it keeps the order in which
// the keys were added: that is the order in which it is stored and shown.
class KeySet {
public:
    KeySet() = default;
    KeySet(std::initializer_list<KeyId> keys) { insertAll(keys); }
    explicit KeySet(const std::vector<KeyId>& keys) { insertAll(keys); }

    // Adds the key at the end; false when it was already there.
    bool insert(KeyId key) {
        if (contains(key)) {
            return false;
        }
        m_keys.push_back(key);
        return true;
    }

    // Removes the key; the others keep their order.
    void erase(KeyId key) { std::erase(m_keys, key); }

    bool contains(KeyId key) const { return std::ranges::find(m_keys, key) != m_keys.end(); }
    bool empty() const noexcept { return m_keys.empty(); }
    std::size_t size() const noexcept { return m_keys.size(); }
    // The keys in the order they were added.
    const std::vector<KeyId>& keys() const noexcept { return m_keys; }

    friend bool operator==(const KeySet& left, const KeySet& right) {
        return left.size() == right.size() && std::ranges::all_of(left.m_keys, [&right](KeyId key) {
                   return right.contains(key);
               });
    }

    // Independent of the order, as equality is.
    std::size_t hash() const noexcept {
        std::size_t combined = 0;
        for (KeyId key : m_keys) {
            combined += std::hash<KeyId>{}(key)*0x9E3779B97F4A7C15ULL;
        }
        return combined;
    }

private:
    template <class Keys>
    void insertAll(const Keys& keys) {
        for (KeyId key : keys) {
            insert(key);
        }
    }

    std::vector<KeyId> m_keys;
};

// "[97, 4294967296]": the ids in their order, for the state container's observer.
inline std::string toString(const KeySet& keys) {
    std::string text = "[";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(keys.keys()[i]);
    }
    return text + "]";
}

struct KeySetHash {
    std::size_t operator()(const KeySet& keys) const noexcept { return keys.hash(); }
};

}  // namespace app
