#ifndef COMMON_HASHMAP_H
#define COMMON_HASHMAP_H

// Open-addressing hash map with a perturbed probe sequence.
//
// Capacity is a power of two, at least 16. A slot is empty, holds the
// deleted marker, or points to a node from the map's own pool (whose first
// page, room for 10 nodes, lives inside the map, as do the slots of the
// least capacity). The load limit of two
// thirds counts deleted markers too. Iteration runs over the slots in order,
// so it follows the hash values and the map's history, not insertion order;
// detection code that takes "the first" entry while iterating depends on it.

#include "common/func.h"
#include "common/memorypool.h"
#include "common/textconsole.h"

#include <cstdint>
#include <new>
#include <type_traits>

#define HASHMAP_ASSERT(cond) TARVEX_ASSERT_IN("./common/hashmap.h", cond)

namespace Common {

template<class Key, class Val, class HashFunc = Hash<Key>, class EqualFunc = EqualTo<Key>>
class HashMap {
public:
	typedef uint32_t size_type;

	struct Node {
		const Key _key;
		Val _value;
		explicit Node(const Key &key) : _key(key), _value() {}
		Node(const Node &other) = default;
	};

private:
	// A key type other than Key that both functors take directly.
	template<class K>
	static constexpr bool Transparent = !std::is_same_v<std::remove_cvref_t<K>, Key> && requires {
		typename HashFunc::is_transparent;
		typename EqualFunc::is_transparent;
	};

	static const size_type HASHMAP_PERTURB_SHIFT = 5;
	static const size_type HASHMAP_MIN_CAPACITY = 16;
	// Grow by four while small, by two from this capacity on.
	static const size_type HASHMAP_GROWTH_THRESHOLD = 500;
	// Load limit: (size + deleted) * HASHMAP_LOADFACTOR_DENOMINATOR > capacity * HASHMAP_LOADFACTOR_NUMERATOR.
	static const size_type HASHMAP_LOADFACTOR_NUMERATOR = 2;
	static const size_type HASHMAP_LOADFACTOR_DENOMINATOR = 3;
	static const size_type HASHMAP_MEMORYPOOL_SIZE = 10;

	static Node *dummyNode() { return reinterpret_cast<Node *>(static_cast<uintptr_t>(1)); }
#define HASHMAP_DUMMY_NODE (dummyNode())

	ObjectPool<Node, HASHMAP_MEMORYPOOL_SIZE> _nodePool;
	Val _defaultVal;
	// The slots of a map of the least capacity, so that a map that stays
	// small (most stay empty) costs no allocation.
	Node *_inlineSlots[HASHMAP_MIN_CAPACITY];
	Node **_storage;
	size_type _mask;
	size_type _size;
	size_type _deleted;
	HashFunc _hash;
	EqualFunc _equal;

	template<class NodeType, class MapType>
	class IteratorImpl {
		friend class HashMap;
		template<class N, class M>
		friend class IteratorImpl;

	public:
		IteratorImpl() : _idx(0), _hashmap(nullptr) {}
		// Only towards the const iterator: an unconstrained conversion both
		// ways would make comparisons of mixed iterators ambiguous.
		template<class N, class M>
			requires std::is_const_v<NodeType>
		IteratorImpl(const IteratorImpl<N, M> &other) : _idx(other._idx), _hashmap(other._hashmap) {}

		NodeType &operator*() const { return *deref(); }
		NodeType *operator->() const { return deref(); }
		bool operator==(const IteratorImpl &o) const { return _idx == o._idx && _hashmap == o._hashmap; }
		bool operator!=(const IteratorImpl &o) const { return !(*this == o); }
		IteratorImpl &operator++() {
			TARVEX_ASSERT_IN("./common/hashmap.h", _hashmap);
			do {
				++_idx;
			} while (_idx <= _hashmap->_mask && (!_hashmap->_storage[_idx] || _hashmap->_storage[_idx] == _hashmap->dummyNode()));
			return *this;
		}
		IteratorImpl operator++(int) { IteratorImpl old = *this; ++*this; return old; }

	private:
		IteratorImpl(size_type idx, MapType *hashmap) : _idx(idx), _hashmap(hashmap) {}
		NodeType *deref() const {
			HASHMAP_ASSERT(_hashmap != nullptr);
			HASHMAP_ASSERT(_idx <= _hashmap->_mask);
			Node *node = _hashmap->_storage[_idx];
			HASHMAP_ASSERT(node != nullptr);
			HASHMAP_ASSERT(node != HASHMAP_DUMMY_NODE);
			return node;
		}

		size_type _idx;
		MapType *_hashmap;
	};

public:
	typedef IteratorImpl<Node, HashMap> iterator;
	typedef IteratorImpl<const Node, const HashMap> const_iterator;

	HashMap() : _defaultVal() { initEmpty(HASHMAP_MIN_CAPACITY); }
	HashMap(const HashMap &map) : _defaultVal() { assign(map); }
	~HashMap() {
		releaseNodes();
		freeSlots(_storage);
	}

	HashMap &operator=(const HashMap &map) {
		if (this == &map)
			return *this;
		releaseNodes();
		freeSlots(_storage);
		assign(map);
		return *this;
	}

	bool contains(const Key &key) const { return isNode(_storage[lookup(key)]); }
	// With functors that declare is_transparent, a key of another type (a
	// plain C string for a map of strings, say) is looked up as it is,
	// without building a Key for every probe.
	template<class K>
		requires Transparent<K>
	bool contains(const K &key) const { return isNode(_storage[probe(key)]); }

	Val &operator[](const Key &key) { return getOrCreateVal(key); }
	const Val &operator[](const Key &key) const { return getVal(key); }

	Val &getOrCreateVal(const Key &key) {
		// The lookup may grow the storage: index it only afterwards.
		const size_type ctr = lookupAndCreateIfMissing(key);
		return _storage[ctr]->_value;
	}

	// The stored value, or the map's default value when the key is absent.
	const Val &getVal(const Key &key) const {
		Node *node = _storage[lookup(key)];
		return isNode(node) ? node->_value : _defaultVal;
	}
	const Val &getValOrDefault(const Key &key) const { return getVal(key); }
	Val getValOrDefault(const Key &key, const Val &defaultVal) const {
		Node *node = _storage[lookup(key)];
		return isNode(node) ? node->_value : defaultVal;
	}
	bool tryGetVal(const Key &key, Val &out) const {
		Node *node = _storage[lookup(key)];
		if (!isNode(node))
			return false;
		out = node->_value;
		return true;
	}

	void setVal(const Key &key, const Val &val) { getOrCreateVal(key) = val; }

	void erase(const Key &key) { eraseSlot(lookup(key)); }
	void erase(iterator entry) {
		if (entry._hashmap == this)
			eraseSlot(entry._idx);
	}

	void clear(bool shrinkArray = false) {
		releaseNodes();
		for (size_type ctr = 0; ctr <= _mask; ++ctr)
			_storage[ctr] = nullptr;
		_nodePool.freeUnusedPages();
		if (shrinkArray && _mask + 1 > HASHMAP_MIN_CAPACITY) {
			freeSlots(_storage);
			initEmpty(HASHMAP_MIN_CAPACITY);
		}
		_size = 0;
		_deleted = 0;
	}

	size_type size() const { return _size; }
	bool empty() const { return _size == 0; }
	// Number of slots; exposed so tests can follow the growth rule.
	size_type capacity() const { return _mask + 1; }
	size_type deletedCount() const { return _deleted; }

	iterator begin() { return iterator(firstSlot(), this); }
	iterator end() { return iterator(_mask + 1, this); }
	const_iterator begin() const { return const_iterator(firstSlot(), this); }
	const_iterator end() const { return const_iterator(_mask + 1, this); }
	iterator find(const Key &key) {
		size_type ctr = lookup(key);
		return isNode(_storage[ctr]) ? iterator(ctr, this) : end();
	}
	const_iterator find(const Key &key) const {
		size_type ctr = lookup(key);
		return isNode(_storage[ctr]) ? const_iterator(ctr, this) : end();
	}
	template<class K>
		requires Transparent<K>
	iterator find(const K &key) {
		size_type ctr = probe(key);
		return isNode(_storage[ctr]) ? iterator(ctr, this) : end();
	}
	template<class K>
		requires Transparent<K>
	const_iterator find(const K &key) const {
		size_type ctr = probe(key);
		return isNode(_storage[ctr]) ? const_iterator(ctr, this) : end();
	}

	// The slot at which a probe for the key stops: the node with that key, or
	// the first empty slot. Deleted markers are passed over.
	size_type lookup(const Key &key) const { return probe(key); }

	size_type lookupAndCreateIfMissing(const Key &key) {
		const uint32_t hash = _hash(key);
		size_type ctr = hash & _mask;
		bool seenDeleted = false;
		size_type firstDeleted = 0;
		for (uint32_t perturb = hash;; perturb >>= HASHMAP_PERTURB_SHIFT) {
			Node *node = _storage[ctr];
			if (node == nullptr)
				break;
			if (node == HASHMAP_DUMMY_NODE) {
				if (!seenDeleted) {
					seenDeleted = true;
					firstDeleted = ctr;
				}
			} else if (_equal(node->_key, key)) {
				return ctr;
			}
			ctr = (5 * ctr + perturb + 1) & _mask;
		}

		if (seenDeleted) {
			ctr = firstDeleted;
			--_deleted;
		}
		_storage[ctr] = new (_nodePool) Node(key);
		HASHMAP_ASSERT(_storage[ctr] != nullptr);
		++_size;

		const size_type capacity = _mask + 1;
		if ((_size + _deleted) * HASHMAP_LOADFACTOR_DENOMINATOR > capacity * HASHMAP_LOADFACTOR_NUMERATOR) {
			expandStorage(capacity < HASHMAP_GROWTH_THRESHOLD ? capacity * 4 : capacity * 2);
			ctr = lookup(key);
			HASHMAP_ASSERT(_storage[ctr] != nullptr);
		}
		return ctr;
	}

private:
	static bool isNode(const Node *node) { return node != nullptr && node != HASHMAP_DUMMY_NODE; }

	// lookup() for a key of any type the functors take.
	template<class K>
	size_type probe(const K &key) const {
		const uint32_t hash = _hash(key);
		size_type ctr = hash & _mask;
		for (uint32_t perturb = hash;; perturb >>= HASHMAP_PERTURB_SHIFT) {
			Node *node = _storage[ctr];
			if (node == nullptr)
				break;
			if (node != HASHMAP_DUMMY_NODE && _equal(node->_key, key))
				break;
			ctr = (5 * ctr + perturb + 1) & _mask;
		}
		return ctr;
	}

	size_type firstSlot() const {
		size_type ctr = 0;
		while (ctr <= _mask && !isNode(_storage[ctr]))
			++ctr;
		return ctr;
	}

	// Empty slots for `capacity` entries: the map's own for the least capacity.
	Node **newSlots(size_type capacity) {
		if (capacity == HASHMAP_MIN_CAPACITY) {
			for (Node *&slot : _inlineSlots)
				slot = nullptr;
			return _inlineSlots;
		}
		Node **slots = new (std::nothrow) Node *[capacity]();
		HASHMAP_ASSERT(slots != nullptr);
		return slots;
	}
	void freeSlots(Node **slots) {
		if (slots != _inlineSlots)
			delete[] slots;
	}

	void initEmpty(size_type capacity) {
		_mask = capacity - 1;
		_storage = newSlots(capacity);
		_size = 0;
		_deleted = 0;
	}

	void freeNode(Node *node) {
		node->~Node();
		_nodePool.freeChunk(node);
	}

	void releaseNodes() {
		for (size_type ctr = 0; ctr <= _mask; ++ctr)
			if (isNode(_storage[ctr]))
				freeNode(_storage[ctr]);
	}

	void eraseSlot(size_type ctr) {
		Node *node = _storage[ctr];
		if (!isNode(node))
			return;
		freeNode(node);
		_storage[ctr] = HASHMAP_DUMMY_NODE;
		--_size;
		++_deleted;
	}

	void expandStorage(size_type newCapacity) {
		HASHMAP_ASSERT(newCapacity > _mask + 1);
		const size_type old_size = _size;
		const size_type old_mask = _mask;
		Node **old_storage = _storage;

		_size = 0;
		_deleted = 0;
		_mask = newCapacity - 1;
		_storage = newSlots(newCapacity);

		// Reinsert every node at the first empty slot of its probe sequence;
		// keys are unique, so no equality test is needed.
		for (size_type ctr = 0; ctr <= old_mask; ++ctr) {
			Node *node = old_storage[ctr];
			if (!isNode(node))
				continue;
			const uint32_t hash = _hash(node->_key);
			size_type idx = hash & _mask;
			for (uint32_t perturb = hash; _storage[idx] != nullptr; perturb >>= HASHMAP_PERTURB_SHIFT)
				idx = (5 * idx + perturb + 1) & _mask;
			_storage[idx] = node;
			++_size;
		}
		HASHMAP_ASSERT(_size == old_size);
		freeSlots(old_storage);
	}

	void assign(const HashMap &map) {
		_mask = map._mask;
		_storage = newSlots(_mask + 1);
		_size = 0;
		_deleted = 0;
		// Slot-for-slot copy, no rehash: the copy iterates like the original.
		for (size_type ctr = 0; ctr <= _mask; ++ctr) {
			Node *node = map._storage[ctr];
			if (node == HASHMAP_DUMMY_NODE) {
				_storage[ctr] = HASHMAP_DUMMY_NODE;
				++_deleted;
			} else if (node != nullptr) {
				_storage[ctr] = new (_nodePool) Node(*node);
				HASHMAP_ASSERT(_storage[ctr] != nullptr);
				++_size;
			}
		}
		HASHMAP_ASSERT(_size == map._size);
		HASHMAP_ASSERT(_deleted == map._deleted);
	}
#undef HASHMAP_DUMMY_NODE
};

} // namespace Common

#endif
