#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ordelle {

// A map that keeps its keys in the order they were first added, as the
// registry, the shortcut store and their stored forms need. Replacing the value
// of a key that is already there keeps its place (and the key as first given:
// for key sets, which compare as sets, that keeps the first order of the keys).
// Lookups walk the entries: the maps of this program hold a few hundred
// entries at most.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            insertOrAssign(entry.first, entry.second);
        }
    }

    void insertOrAssign(Key key, Value value) {
        if (const auto found = position(m_entries, key); found != m_entries.end()) {
            found->second = std::move(value);
            return;
        }
        m_entries.emplace_back(std::move(key), std::move(value));
    }

    // Removes the key and its value; the others keep their order. False when
    // the key was not there.
    bool erase(const Key& key) {
        const auto found = position(m_entries, key);
        if (found == m_entries.end()) {
            return false;
        }
        m_entries.erase(found);
        return true;
    }

    // Adds an entry at the end without looking for the key first: for a caller that knows the
    // key is not there yet.
    void appendNew(Key key, Value value) {
        m_entries.emplace_back(std::move(key), std::move(value));
    }
    void reserve(std::size_t count) { m_entries.reserve(count); }

    // The value of the key, or nullptr when it is not there.
    const Value* find(const Key& key) const {
        const auto found = position(m_entries, key);
        return found == m_entries.end() ? nullptr : &found->second;
    }
    bool contains(const Key& key) const { return find(key) != nullptr; }
    const Value& at(const Key& key) const {
        const Value* value = find(key);
        if (value == nullptr) {
            throw std::out_of_range("The key is not in the map.");
        }
        return *value;
    }

    std::size_t size() const noexcept { return m_entries.size(); }
    bool empty() const noexcept { return m_entries.empty(); }
    const_iterator begin() const noexcept { return m_entries.begin(); }
    const_iterator end() const noexcept { return m_entries.end(); }

    // Equal when the same entries come in the same order.
    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    // Shared by the const and the changing lookups.
    template <class Entries>
    static auto position(Entries& entries, const Key& key) {
        return std::ranges::find_if(entries,
                                    [&key](const Entry& entry) { return entry.first == key; });
    }

    std::vector<Entry> m_entries;
};

}  // namespace ordelle
