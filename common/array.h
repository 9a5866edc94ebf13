/*
 * Stores elements in one malloc block whose first _size slots hold constructed objects, the rest
 * being raw memory. Adding builds elements with placement new and removing calls destructors by
 * hand, so _size has to match the constructed slots. When the block is too small, the elements go
 * to a new one, which makes earlier pointers, references and iterators invalid. Copying duplicates
 * the elements, while moving hands over the block and leaves the source empty.
 */
#ifndef COMMON_ARRAY_H
#define COMMON_ARRAY_H

// Growable array. Capacity grows to the smallest power of two that is at
// least 8 and at least the needed size; storage comes from malloc, and a
// failed allocation is a fatal host error.

#include "common/textconsole.h"

#include <cstdlib>
#include <initializer_list>
#include <new>
#include <utility>

#define ARRAY_ASSERT(cond) TARVEX_ASSERT_IN("./common/array.h", cond)

namespace Common {

template<class T>
class Array {
public:
	typedef T *iterator;
	typedef const T *const_iterator;
	typedef T value_type;
	typedef uint32_t size_type;

	Array() = default;
	explicit Array(size_type count) { resize(count); }
	Array(size_type count, const T &value) { reserve(count); for (size_type i = 0; i < count; ++i) push_back(value); }
	Array(std::initializer_list<T> list) { reserve(static_cast<size_type>(list.size())); for (const T &v : list) push_back(v); }
	template<class It>
	Array(It first, It last) { for (; first != last; ++first) push_back(*first); }
	Array(const Array &other) { assignFrom(other); }
	Array(Array &&other) noexcept : _capacity(other._capacity), _size(other._size), _storage(other._storage) {
		other._capacity = other._size = 0;
		other._storage = nullptr;
	}
	~Array() { freeStorage(_storage, _size); }

	Array &operator=(const Array &other) {
		// Without this test, clear would destroy the source's elements when an array is assigned
		// to itself.
		if (this != &other) {
			clear();
			assignFrom(other);
		}
		return *this;
	}
	Array &operator=(Array &&other) noexcept {
		if (this != &other) {
			freeStorage(_storage, _size);
			_capacity = other._capacity;
			_size = other._size;
			_storage = other._storage;
			other._capacity = other._size = 0;
			other._storage = nullptr;
		}
		return *this;
	}

	void push_back(const T &value) {
		if (_size < _capacity) {
			new (_storage + _size) T(value);
			++_size;
			return;
		}
		// The value may live inside our own storage: copy it before reallocating.
		T copy(value);
		// A full array of 8 asks for 9 and gets 16; one reserved at 5 goes to 8.
		growTo(roundUpCapacity(_size + 1));
		new (_storage + _size) T(std::move(copy));
		++_size;
	}
	void push_back(T &&value) {
		if (_size < _capacity) {
			new (_storage + _size) T(std::move(value));
			++_size;
			return;
		}
		// The value may live inside our own storage: take it before reallocating.
		T taken(std::move(value));
		growTo(roundUpCapacity(_size + 1));
		new (_storage + _size) T(std::move(taken));
		++_size;
	}
	void push_back(const Array &other) { insert_at(_size, other.begin(), other.end()); }

	void pop_back() { ARRAY_ASSERT(_size > 0); --_size; _storage[_size].~T(); }

	T &operator[](size_type idx) { ARRAY_ASSERT(idx < _size); return _storage[idx]; }
	const T &operator[](size_type idx) const { ARRAY_ASSERT(idx < _size); return _storage[idx]; }
	T &front() { return operator[](0); }
	const T &front() const { return operator[](0); }
	// On an empty array _size - 1 wraps to the largest index, which the bounds check rejects.
	T &back() { return operator[](_size - 1); }
	const T &back() const { return operator[](_size - 1); }

	void insert_at(size_type idx, const T &value) { insert_at(idx, &value, &value + 1); }

	// Inserts [first, last) before position idx.
	void insert_at(size_type idx, const T *first, const T *last) {
		T *pos = _storage + idx;
		ARRAY_ASSERT(_storage <= pos && pos <= _storage + _size);
		ARRAY_ASSERT(first <= last);
		const size_type n = static_cast<size_type>(last - first);
		if (!n)
			return;
		const size_type newSize = _size + n;
		// Inserting elements of this same array takes the copying path even with room to spare,
		// because shifting the tail would move the source range.
		const bool rangeIsOurs = _storage && first >= _storage && first < _storage + _size;
		if (newSize > _capacity || rangeIsOurs) {
			size_type newCapacity = newSize <= 8 ? 8 : roundUpCapacity(newSize);
			T *fresh = allocate(newCapacity);
			// Copied, not moved: the range may point into the old block, which has to stay intact
			// until the copies are done.
			for (size_type i = 0; i < idx; ++i)
				new (fresh + i) T(_storage[i]);
			for (size_type i = 0; i < n; ++i)
				new (fresh + idx + i) T(first[i]);
			for (size_type i = idx; i < _size; ++i)
				new (fresh + n + i) T(_storage[i]);
			freeStorage(_storage, _size);
			_storage = fresh;
			_capacity = newCapacity;
			_size = newSize;
			return;
		}
		// Room enough: move the tail up, then copy the range into the gap.
		for (size_type i = _size; i-- > idx;) {
			// Going backwards keeps each target slot raw. With _size 5, idx 2 and n 2, slot 4 goes
			// to 6, 3 to 5, then 2 to the vacated 4, leaving 2 and 3 for the range.
			new (_storage + i + n) T(std::move(_storage[i]));
			_storage[i].~T();
		}
		for (size_type i = 0; i < n; ++i)
			new (_storage + idx + i) T(first[i]);
		_size = newSize;
	}

	T remove_at(size_type idx) {
		ARRAY_ASSERT(idx < _size);
		T value(std::move(_storage[idx]));
		// Closes the gap in order by move assignment; pop_back then destroys the moved-from last
		// slot.
		for (size_type i = idx; i + 1 < _size; ++i)
			_storage[i] = std::move(_storage[i + 1]);
		pop_back();
		return value;
	}

	// Gives the block back too, so capacity drops to 0; resize(0) destroys the elements but keeps
	// the block.
	void clear() {
		freeStorage(_storage, _size);
		_storage = nullptr;
		_size = _capacity = 0;
	}

	void reserve(size_type newCapacity) {
		if (newCapacity > _capacity)
			growTo(newCapacity);
	}

	void resize(size_type newSize) {
		// Takes the exact size without rounding up: resize(5) on an empty array gives capacity 5.
		// At most one of the loops below does anything.
		reserve(newSize);
		for (size_type i = _size; i < newSize; ++i)
			new (_storage + i) T();
		for (size_type i = newSize; i < _size; ++i)
			_storage[i].~T();
		_size = newSize;
	}

	bool empty() const { return _size == 0; }
	size_type size() const { return _size; }
	size_type capacity() const { return _capacity; }
	T *data() { return _storage; }
	const T *data() const { return _storage; }

	iterator begin() { return _storage; }
	iterator end() { return _storage + _size; }
	const_iterator begin() const { return _storage; }
	const_iterator end() const { return _storage + _size; }

	bool operator==(const Array &other) const {
		if (_size != other._size)
			return false;
		for (size_type i = 0; i < _size; ++i)
			if (!(_storage[i] == other._storage[i]))
				return false;
		return true;
	}
	bool operator!=(const Array &other) const { return !(*this == other); }

private:
	static size_type roundUpCapacity(size_type needed) {
		size_type capacity = 8;
		while (capacity < needed)
			capacity <<= 1;
		return capacity;
	}

	static T *allocate(size_type count) {
		T *storage = static_cast<T *>(std::malloc(sizeof(T) * count));
		if (!storage)
			::error("Common::Array: failure to allocate %u bytes", static_cast<unsigned>(sizeof(T) * count));
		return storage;
	}

	// count is the number of constructed elements, not the capacity. An array without storage
	// passes null, which free ignores.
	static void freeStorage(T *storage, size_type count) {
		for (size_type i = 0; i < count; ++i)
			storage[i].~T();
		std::free(storage);
	}

	// newCapacity has to be at least _size, which push_back and reserve ensure.
	void growTo(size_type newCapacity) {
		T *fresh = allocate(newCapacity);
		for (size_type i = 0; i < _size; ++i)
			new (fresh + i) T(std::move(_storage[i]));
		freeStorage(_storage, _size);
		_storage = fresh;
		_capacity = newCapacity;
	}

	// Expects no storage here, since _storage is overwritten without being freed: the copy
	// constructor starts empty and operator= calls clear first. Capacity is copied as well, except
	// from an empty source, which leaves nothing allocated.
	void assignFrom(const Array &other) {
		if (!other._size)
			return;
		_storage = allocate(other._capacity);
		_capacity = other._capacity;
		for (size_type i = 0; i < other._size; ++i)
			new (_storage + i) T(other._storage[i]);
		_size = other._size;
	}

	size_type _capacity = 0;
	size_type _size = 0;
	T *_storage = nullptr;
};

} // namespace Common

#endif
