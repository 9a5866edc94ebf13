/*
 * Stores copies of values in separately allocated nodes linked in a circle through an anchor
 * embedded in the list, so an empty list is an anchor pointing at itself and end handling needs no
 * null checks. Iterators are bare node pointers: begin() is the anchor's successor and end() is
 * the anchor, which carries no value. Additions go through the single-element insert and
 * individual removals through erase, while clear frees the whole chain at once. Inserting leaves
 * existing iterators valid; erasing invalidates only those on the erased node.
 */
#ifndef COMMON_LIST_H
#define COMMON_LIST_H

// Doubly linked list: a ring of nodes whose anchor is the list object itself.

#include "common/textconsole.h"

#include <cstddef>

namespace Common {

namespace ListInternal {

// Holding links without a value lets the anchor join the ring without constructing a T.
struct NodeBase {
	NodeBase *_prev = nullptr;
	NodeBase *_next = nullptr;
};

template<class T>
struct Node : NodeBase {
	T _data;
	explicit Node(const T &x) : _data(x) {}
};

template<class T>
struct Iterator {
	NodeBase *_node = nullptr;

	Iterator() = default;
	explicit Iterator(NodeBase *node) : _node(node) {}

	T &operator*() const {
		TARVEX_ASSERT_IN("./common/list_intern.h", _node);
		// The cast holds only for element nodes: end() passes the null check but points at the
		// anchor, so it must not be dereferenced.
		return static_cast<Node<T> *>(_node)->_data;
	}
	T *operator->() const { return &operator*(); }
	Iterator &operator++() { TARVEX_ASSERT_IN("./common/list_intern.h", _node); _node = _node->_next; return *this; }
	Iterator operator++(int) { Iterator t = *this; ++*this; return t; }
	// Because the ring closes, stepping back from end() reaches the last element.
	Iterator &operator--() { TARVEX_ASSERT_IN("./common/list_intern.h", _node); _node = _node->_prev; return *this; }
	Iterator operator--(int) { Iterator t = *this; --*this; return t; }
	bool operator==(const Iterator &o) const { return _node == o._node; }
	bool operator!=(const Iterator &o) const { return _node != o._node; }
};

} // namespace ListInternal

template<class T>
class List {
public:
	typedef ListInternal::Iterator<T> iterator;
	typedef ListInternal::Iterator<T> const_iterator;
	typedef T value_type;
	typedef size_t size_type;

	List() { _anchor._prev = _anchor._next = &_anchor; }
	List(const List &other) : List() { insert(end(), other.begin(), other.end()); }
	~List() { clear(); }
	List &operator=(const List &other) {
		if (this != &other) {
			clear();
			insert(end(), other.begin(), other.end());
		}
		return *this;
	}

	void push_front(const T &element) { insert(begin(), element); }
	void push_back(const T &element) { insert(end(), element); }

	// Links a new node in before pos.
	void insert(iterator pos, const T &element) {
		ListInternal::NodeBase *newNode = new ListInternal::Node<T>(element);
		TARVEX_ASSERT_IN("./common/list.h", newNode);
		newNode->_next = pos._node;
		// The new node's own links come first, since the next two lines reach its neighbours
		// through them. In an empty list both neighbours are the anchor.
		newNode->_prev = pos._node->_prev;
		newNode->_prev->_next = newNode;
		newNode->_next->_prev = newNode;
	}

	template<class It>
	void insert(iterator pos, It first, It last) {
		for (; first != last; ++first)
			insert(pos, *first);
	}

	iterator erase(iterator pos) {
		ListInternal::NodeBase *node = pos._node;
		// Popping an empty list arrives here with the anchor, which was never allocated.
		TARVEX_ASSERT_IN("./common/list.h", node != &_anchor);
		ListInternal::NodeBase *next = node->_next;
		node->_prev->_next = next;
		next->_prev = node->_prev;
		delete static_cast<ListInternal::Node<T> *>(node);
		return iterator(next);
	}

	void remove(const T &val) {
		// erase already returns the successor, so only the non-matching branch advances.
		for (iterator i = begin(); i != end();)
			i = (*i == val) ? erase(i) : ++i;
	}

	void pop_front() { erase(begin()); }
	void pop_back() { erase(iterator(_anchor._prev)); }

	T &front() { return *begin(); }
	const T &front() const { return *begin(); }
	T &back() { return *iterator(_anchor._prev); }
	const T &back() const { return *iterator(_anchor._prev); }

	// Counts by walking the ring, so empty() is the cheaper test for emptiness.
	size_type size() const {
		size_type n = 0;
		for (const ListInternal::NodeBase *cur = _anchor._next; cur != &_anchor; cur = cur->_next)
			++n;
		return n;
	}
	bool empty() const { return _anchor._next == &_anchor; }

	void clear() {
		ListInternal::NodeBase *cur = _anchor._next;
		while (cur != &_anchor) {
			ListInternal::NodeBase *next = cur->_next;
			delete static_cast<ListInternal::Node<T> *>(cur);
			cur = next;
		}
		_anchor._prev = _anchor._next = &_anchor;
	}

	iterator begin() { return iterator(_anchor._next); }
	iterator end() { return iterator(&_anchor); }
	const_iterator begin() const { return iterator(const_cast<ListInternal::NodeBase *>(_anchor._next)); }
	const_iterator end() const { return iterator(const_cast<ListInternal::NodeBase *>(&_anchor)); }

private:
	ListInternal::NodeBase _anchor;
};

} // namespace Common

#endif
