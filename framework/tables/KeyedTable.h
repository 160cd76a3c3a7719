#pragma once
// A keyed container that walks its entries in the order they were added (a table's file order) and finds an
// entry by key in constant time. Screens build their buttons and lists "in table order", so the order of the
// rows in the file is what the player sees; lookups by id stay hash lookups.
//
// The interface is the part of std::map the game uses: entries are std::pair<const K, V>, iterators and
// references stay valid until their own entry is erased, operator[] appends a missing key at the end.
#include <cstddef>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Zelt {

template <class K, class V>
class KeyedTable {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;
    using size_type = std::size_t;

    KeyedTable() = default;
    KeyedTable(std::initializer_list<value_type> entries) {
        for (auto& e : entries) emplace(e.first, e.second);
    }
    KeyedTable(const KeyedTable& o) : entries_(o.entries_) { Reindex(); }
    KeyedTable(KeyedTable&& o) noexcept = default;  // list nodes move with their iterators
    KeyedTable& operator=(const KeyedTable& o) {
        if (this != &o) {
            entries_ = o.entries_;
            Reindex();
        }
        return *this;
    }
    KeyedTable& operator=(KeyedTable&& o) noexcept = default;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.cbegin(); }
    const_iterator cend() const { return entries_.cend(); }

    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : it->second;
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.cend() : const_iterator(it->second);
    }
    size_type count(const K& key) const { return index_.count(key); }
    bool contains(const K& key) const { return index_.count(key) > 0; }

    V& at(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("KeyedTable::at: no such key");
        return it->second->second;
    }
    const V& at(const K& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("KeyedTable::at: no such key");
        return it->second->second;
    }
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // Appends (key, value) unless the key is present; the present entry keeps its place and value.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto it = index_.find(key); it != index_.end()) return {it->second, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        auto last = std::prev(entries_.end());
        index_.emplace(key, last);
        return {last, true};
    }
    template <class M>
    std::pair<iterator, bool> emplace(const K& key, M&& value) {
        return try_emplace(key, std::forward<M>(value));
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
    // Replaces the value of a present key in place; appends a new one.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto r = try_emplace(key, std::forward<M>(value));
        if (!r.second) r.first->second = std::forward<M>(value);
        return r;
    }

    iterator erase(const_iterator pos) {
        index_.erase(pos->first);
        return entries_.erase(pos);
    }
    iterator erase(iterator pos) { return erase(const_iterator(pos)); }
    size_type erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        entries_.erase(it->second);
        index_.erase(it);
        return 1;
    }

    // Same entries in the same order.
    friend bool operator==(const KeyedTable& a, const KeyedTable& b) { return a.entries_ == b.entries_; }

private:
    void Reindex() {
        index_.clear();
        index_.reserve(entries_.size());
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }

    std::list<value_type> entries_;
    std::unordered_map<K, iterator> index_;
};

}  // namespace Zelt
