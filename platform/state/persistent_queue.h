#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "platform/state/text_form.h"

namespace state {

// An immutable sequence that grows at the back and shrinks at the front in
// constant time. Each value sees only its own window [begin, end) of a
// storage that successive values share: appending to the newest value adds to
// the storage without copying, and no value ever sees an element change. So
// the server log stays cheap to replace however long it gets.
template <class T>
class PersistentQueue {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const std::deque<T>* storage, std::size_t index)
            : m_storage(storage), m_index(index) {}

        // By index, so that appends to the shared storage made while a value
        // is being walked cannot invalidate the walk.
        reference operator*() const { return (*m_storage)[m_index]; }
        pointer operator->() const { return &(*m_storage)[m_index]; }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator previous = *this;
            ++m_index;
            return previous;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const std::deque<T>* m_storage = nullptr;
        std::size_t m_index = 0;
    };

    PersistentQueue() = default;

    std::size_t size() const noexcept { return m_end - m_begin; }
    bool empty() const noexcept { return m_end == m_begin; }
    const T& operator[](std::size_t index) const { return (*m_storage)[m_begin + index]; }
    const T& front() const { return (*m_storage)[m_begin]; }
    const T& back() const { return (*m_storage)[m_end - 1]; }
    const_iterator begin() const { return const_iterator(m_storage.get(), m_begin); }
    const_iterator end() const { return const_iterator(m_storage.get(), m_end); }

    // This sequence followed by the value.
    PersistentQueue pushedBack(T value) const {
        PersistentQueue next = *this;
        const bool ownsTheTail = m_storage && m_end == m_storage->size();
        // Elements dropped from the front are let go once they outnumber the
        // live ones, which keeps the storage within twice the longest window.
        const bool worthCompacting = m_begin > 32 && m_begin > size();
        if (!ownsTheTail || worthCompacting) {
            next.m_storage = std::make_shared<std::deque<T>>(begin(), end());
            next.m_begin = 0;
            next.m_end = size();
        }
        next.m_storage->push_back(std::move(value));
        ++next.m_end;
        return next;
    }

    // This sequence without its first element; it must not be empty.
    PersistentQueue poppedFront() const {
        if (size() == 1) {
            return PersistentQueue();
        }
        PersistentQueue next = *this;
        ++next.m_begin;
        return next;
    }

    friend bool operator==(const PersistentQueue& left, const PersistentQueue& right) {
        if (left.size() != right.size()) {
            return false;
        }
        if (left.m_storage == right.m_storage && left.m_begin == right.m_begin) {
            return true;
        }
        for (std::size_t index = 0; index < left.size(); ++index) {
            if (!(left[index] == right[index])) {
                return false;
            }
        }
        return true;
    }

private:
    std::shared_ptr<std::deque<T>> m_storage;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

template <class T>
std::string toString(const PersistentQueue<T>& values) {
    return listText(values);
}

}  // namespace state
