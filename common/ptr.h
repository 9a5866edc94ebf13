/*
 * Shares ownership of one object among copies by a plain, non-atomic count, so threads sharing a
 * pointee must not copy or drop references at the same time without a lock. Construction from a
 * raw pointer starts the count at 1; copies raise it, moves hand their reference over, and
 * destruction lowers it. Assignment and reset() swap with a temporary, whose destructor then drops
 * the old reference. The three fields are either all set or all null.
 */
#ifndef COMMON_PTR_H
#define COMMON_PTR_H

// Reference-counted pointer: a separately allocated counter, a deletion
// object that owns the pointee, and the raw pointer. The last reference to
// go frees the counter and destroys the deletion object, which deletes the
// pointee through its own (virtual) destructor.

#include "common/textconsole.h"

#include <utility>

namespace Common {

struct SharedPtrDeletionInternal {
	virtual ~SharedPtrDeletionInternal() = default;
};

// T is the type of the raw pointer first passed in, so a SharedPtr to a base class still deletes
// the object as its derived type.
template<class T>
struct SharedPtrDeletionImpl : SharedPtrDeletionInternal {
	explicit SharedPtrDeletionImpl(T *ptr) : _ptr(ptr) {}
	~SharedPtrDeletionImpl() override { delete _ptr; }
	T *_ptr;
};

template<class T, class Deleter>
struct SharedPtrDeletionDeleterImpl : SharedPtrDeletionInternal {
	SharedPtrDeletionDeleterImpl(T *ptr, Deleter d) : _ptr(ptr), _deleter(d) {}
	// Not reached for a null pointer, since SharedPtr creates no deletion object then.
	~SharedPtrDeletionDeleterImpl() override { _deleter(_ptr); }
	T *_ptr;
	Deleter _deleter;
};

template<class T>
class SharedPtr {
	// Lets the converting copy read the private fields of a SharedPtr to another type.
	template<class T2>
	friend class SharedPtr;

public:
	typedef int RefValue;

	SharedPtr() = default;
	SharedPtr(std::nullptr_t) {}
	// Wrap a raw pointer only once: a second SharedPtr made from it would start its own count and
	// delete the object again. Copy the existing SharedPtr instead.
	template<class T2>
	explicit SharedPtr(T2 *p) : _refCount(p ? new RefValue(1) : nullptr), _deletion(p ? new SharedPtrDeletionImpl<T2>(p) : nullptr), _pointer(p) {}
	template<class T2, class Deleter>
	SharedPtr(T2 *p, Deleter d) : _refCount(p ? new RefValue(1) : nullptr), _deletion(p ? new SharedPtrDeletionDeleterImpl<T2, Deleter>(p, d) : nullptr), _pointer(p) {}

	SharedPtr(const SharedPtr &r) : _refCount(r._refCount), _deletion(r._deletion), _pointer(r._pointer) { retain(); }
	template<class T2>
	SharedPtr(const SharedPtr<T2> &r) : _refCount(r._refCount), _deletion(r._deletion), _pointer(r._pointer) { retain(); }
	// The count stays as it is; clearing `r` keeps its destructor from dropping the reference just
	// taken.
	SharedPtr(SharedPtr &&r) noexcept : _refCount(r._refCount), _deletion(r._deletion), _pointer(r._pointer) {
		r._refCount = nullptr;
		r._deletion = nullptr;
		r._pointer = nullptr;
	}
	~SharedPtr() { release(); }

	// Taking `r` by value makes self-assignment harmless, as the copy holds an extra reference
	// until the swap is done.
	SharedPtr &operator=(SharedPtr r) {
		std::swap(_refCount, r._refCount);
		std::swap(_deletion, r._deletion);
		std::swap(_pointer, r._pointer);
		return *this;
	}

	T &operator*() const { TARVEX_ASSERT_IN("./common/ptr.h", this->_pointer); return *_pointer; }
	T *operator->() const { TARVEX_ASSERT_IN("./common/ptr.h", this->_pointer); return _pointer; }
	T *get() const { return _pointer; }
	explicit operator bool() const { return _pointer != nullptr; }
	// False for an empty pointer, whose count is 0.
	bool unique() const { return refCount() == 1; }
	RefValue refCount() const { return _refCount ? *_refCount : 0; }
	void reset() { SharedPtr().swap(*this); }
	void swap(SharedPtr &other) {
		std::swap(_refCount, other._refCount);
		std::swap(_deletion, other._deletion);
		std::swap(_pointer, other._pointer);
	}

	template<class T2>
	bool operator==(const SharedPtr<T2> &r) const { return _pointer == r.get(); }

private:
	void retain() {
		if (_refCount)
			++*_refCount;
	}
	// With two holders, the first call lowers the count to 1 and deletes nothing; the second
	// reaches 0 and frees both objects.
	void release() {
		if (_refCount && --*_refCount == 0) {
			delete _refCount;
			delete _deletion;
		}
		_refCount = nullptr;
		_deletion = nullptr;
		_pointer = nullptr;
	}

	RefValue *_refCount = nullptr;
	SharedPtrDeletionInternal *_deletion = nullptr;
	T *_pointer = nullptr;
};

} // namespace Common

#endif
