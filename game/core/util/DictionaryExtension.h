#pragma once

#include <utility>

namespace Library::Extensions {

struct DictionaryExtension {
  // Replaces the value of a present key, else adds the pair.
  template <class Map, class K, class V>
  static void AddSafe(Map& dictionary, const K& key, V&& value) {
    dictionary.insert_or_assign(key, std::forward<V>(value));
  }
  // The key's value, or the default when the key is absent.
  template <class Map, class K, class V>
  static typename Map::mapped_type GetSafe(const Map& dictionary, const K& key, const V& defaultValue) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? typename Map::mapped_type(defaultValue) : it->second;
  }
};

}  // namespace Library::Extensions
