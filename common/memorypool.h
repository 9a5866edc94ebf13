#ifndef COMMON_MEMORYPOOL_H
#define COMMON_MEMORYPOOL_H

// Fixed-size chunk allocator: the node store of the hash map. Pages are
// either handed in by the owner (addPageToPool) or allocated by the pool with
// a growing number of chunks; freeUnusedPages returns wholly free pages that
// the pool allocated itself.

#include "common/api.h"
#include "common/textconsole.h"

#include <cstddef>
#include <new>

namespace Common {

class TARVEX_API MemoryPool {
public:
	static const size_t kChunkAlignment = alignof(std::max_align_t);

	explicit MemoryPool(size_t chunkSize);
	~MemoryPool();
	MemoryPool(const MemoryPool &) = delete;
	MemoryPool &operator=(const MemoryPool &) = delete;

	// A page of the owner's memory; it is never freed by the pool.
	void addPageToPool(void *page, size_t size);
	void *allocChunk();
	void freeChunk(void *ptr);
	void freeUnusedPages();

	size_t getChunkSize() const { return _chunkSize; }
	size_t pageCount() const { return _pageCount; }

	static constexpr size_t roundedChunkSize(size_t size) {
		size_t n = size < sizeof(void *) ? sizeof(void *) : size;
		return (n + kChunkAlignment - 1) / kChunkAlignment * kChunkAlignment;
	}

protected:
	size_t _chunkSize;

private:
	struct Page {
		char *start;
		size_t chunks;
		bool owned;
		Page *next;
	};

	void addPage(char *start, size_t chunks, bool owned);
	void allocPage();

	void *_freeList = nullptr;
	Page *_pages = nullptr;
	// The record of the first page the owner hands in, so that a pool whose
	// nodes fit in the owner's page (most maps') costs no allocation.
	Page _ownerPage = {};
	bool _ownerPageUsed = false;
	size_t _pageCount = 0;
	size_t _nextPageChunks = 8;
};

// A pool for objects of type T with room for its first N objects inside
// itself, so that small users need no allocation at all.
template<class T, size_t N>
class ObjectPool : public MemoryPool {
public:
	static constexpr size_t REAL_CHUNK_SIZE = MemoryPool::roundedChunkSize(sizeof(T));

	ObjectPool() : MemoryPool(sizeof(T)) {
		TARVEX_ASSERT_IN("./common/memorypool.h", REAL_CHUNK_SIZE == _chunkSize);
		addPageToPool(_storage, sizeof(_storage));
	}

private:
	alignas(MemoryPool::kChunkAlignment) unsigned char _storage[N * REAL_CHUNK_SIZE];
};

} // namespace Common

// Placement allocation from a pool, checked against the pool's chunk size.
inline void *operator new(size_t nbytes, Common::MemoryPool &pool) {
	TARVEX_ASSERT_IN("./common/memorypool.h", nbytes <= pool.getChunkSize());
	return pool.allocChunk();
}

inline void operator delete(void *p, Common::MemoryPool &pool) {
	pool.freeChunk(p);
}

#endif
