/*
 * Hands out fixed-size chunks from pages, keeping free ones on a single list threaded through the
 * chunks' own first bytes. allocChunk pops the head, asking for a page only when the list is
 * empty, and freeChunk pushes onto it. Destroying the pool releases its own pages even if chunks
 * are still in use, and runs no destructors on their contents.
 */
#include "common/memorypool.h"

#include <cstdlib>

namespace Common {

MemoryPool::MemoryPool(size_t chunkSize) : _chunkSize(roundedChunkSize(chunkSize)) {}

MemoryPool::~MemoryPool() {
	while (_pages) {
		Page *next = _pages->next;
		if (_pages->owned)
			std::free(_pages->start);
		// The embedded record is part of the pool; the others came from new.
		if (_pages != &_ownerPage)
			delete _pages;
		_pages = next;
	}
}

void MemoryPool::addPage(char *start, size_t chunks, bool owned) {
	Page *page = &_ownerPage;
	if (owned || _ownerPageUsed)
		page = new Page;
	else
		_ownerPageUsed = true;
	*page = Page{start, chunks, owned, _pages};
	_pages = page;
	++_pageCount;
	// Pushing from last to first makes the page's chunks come out in ascending address order.
	for (size_t i = chunks; i-- > 0;) {
		void *chunk = start + i * _chunkSize;
		*static_cast<void **>(chunk) = _freeList;
		_freeList = chunk;
	}
}

void MemoryPool::addPageToPool(void *page, size_t size) {
	// A remainder too small for a chunk goes unused: 100 bytes at 32 per chunk give 3 chunks.
	size_t chunks = size / _chunkSize;
	if (chunks)
		addPage(static_cast<char *>(page), chunks, false);
}

void MemoryPool::allocPage() {
	size_t chunks = _nextPageChunks;
	char *start = static_cast<char *>(std::malloc(chunks * _chunkSize));
	if (!start)
		::error("Common::MemoryPool: failure to allocate %u bytes", static_cast<unsigned>(chunks * _chunkSize));
	addPage(start, chunks, true);
	// Pages grow 8, 16, 32 and so on up to 1024 chunks, then stay at that size.
	if (_nextPageChunks < 1024)
		_nextPageChunks *= 2;
}

void *MemoryPool::allocChunk() {
	if (!_freeList)
		allocPage();
	void *chunk = _freeList;
	_freeList = *static_cast<void **>(chunk);
	return chunk;
}

void MemoryPool::freeChunk(void *ptr) {
	*static_cast<void **>(ptr) = _freeList;
	_freeList = ptr;
}

void MemoryPool::freeUnusedPages() {
	// Count the free chunks of each allocated page; a page whose chunks are
	// all free goes back to the system, and its chunks leave the free list.
	for (Page **link = &_pages; *link;) {
		Page *page = *link;
		char *begin = page->start;
		char *end = begin + page->chunks * _chunkSize;
		size_t freeCount = 0;
		if (page->owned)
			for (void *c = _freeList; c; c = *static_cast<void **>(c))
				if (static_cast<char *>(c) >= begin && static_cast<char *>(c) < end)
					++freeCount;
		if (!page->owned || freeCount != page->chunks) {
			link = &page->next;
			continue;
		}
		// The links live inside the page itself, so its chunks must be unlinked before the memory
		// is freed.
		void **prev = &_freeList;
		while (*prev) {
			char *c = static_cast<char *>(*prev);
			if (c >= begin && c < end)
				*prev = *reinterpret_cast<void **>(c);
			else
				prev = reinterpret_cast<void **>(c);
		}
		std::free(page->start);
		*link = page->next;
		delete page;
		--_pageCount;
	}
}

} // namespace Common
